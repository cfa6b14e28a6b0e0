#include "TDateForm.h"

#include "QZErrors.h"
#include "QZUi.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* stepButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}
} // namespace

TDateForm::TDateForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DateForm"));
    setWindowTitle(QStringLiteral("日期选择窗口"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    SpeedButton1 = stepButton(this, "SpeedButton1", QStringLiteral("<<"));
    PrevMonthBtn = stepButton(this, "PrevMonthBtn", QStringLiteral("<"));
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    NextMonthBtn = stepButton(this, "NextMonthBtn", QStringLiteral(">"));
    SpeedButton2 = stepButton(this, "SpeedButton2", QStringLiteral(">>"));

    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    // Chinese day names and no week numbers, whatever the machine's locale.
    Calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar->setNavigationBarVisible(false);
    Calendar->setGridVisible(true);
    Calendar->setStyleSheet(QStringLiteral("QCalendarWidget QAbstractItemView { background: white; }"));

    button_ok = new QPushButton(QStringLiteral("确定[F3]"), this);
    button_ok->setObjectName(QStringLiteral("button_ok"));
    button_ok->setDefault(true);
    button_close = new QPushButton(QStringLiteral("关闭[F4]"), this);
    button_close->setObjectName(QStringLiteral("button_close"));

    auto* top = new QHBoxLayout;
    top->addWidget(SpeedButton1);
    top->addWidget(PrevMonthBtn);
    top->addWidget(TitleLabel, 1);
    top->addWidget(NextMonthBtn);
    top->addWidget(SpeedButton2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button_ok);
    bottom->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Calendar, 1);
    layout->addLayout(bottom);

    connect(PrevMonthBtn, &QToolButton::clicked, this, [this] { PrevMonthBtnClick(); });
    connect(NextMonthBtn, &QToolButton::clicked, this, [this] { NextMonthBtnClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] { showTitle(); });
    // Double click (and Enter) on a day confirms.
    connect(Calendar, &QCalendarWidget::activated, this, [this] { button_ok->click(); });
    connect(button_ok, &QPushButton::clicked, this, [this] { done(qz::ui::Ok); });
    connect(button_close, &QPushButton::clicked, this, [this] { done(qz::ui::Cancel); });
    // The window sees F3 and F4 before its controls.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, button_ok, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, button_close, &QPushButton::click);
}

QDate TDateForm::CalendarDate() const { return Calendar->selectedDate(); }

void TDateForm::SetCalendarDate(const QDate& date)
{
    Calendar->setSelectedDate(date);
    Calendar->setCurrentPage(date.year(), date.month());
    showTitle();
}

void TDateForm::PrevMonthBtnClick() { SetCalendarDate(CalendarDate().addMonths(-1)); }
void TDateForm::NextMonthBtnClick() { SetCalendarDate(CalendarDate().addMonths(1)); }
void TDateForm::SpeedButton1Click() { SetCalendarDate(CalendarDate().addYears(-1)); }
void TDateForm::SpeedButton2Click() { SetCalendarDate(CalendarDate().addYears(1)); }

void TDateForm::showTitle() { TitleLabel->setText(CalendarDate().toString(QStringLiteral("yyyy-MM-dd"))); }

void TDateForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showTitle();
    // The arrow keys move the day at once.
    Calendar->setFocus();
}

void TDateForm::reject() { done(qz::ui::Cancel); }
