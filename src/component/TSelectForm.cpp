/*
 * Shows the rows of Query_Select in a grid and ends with mrOk or mrCancel. The query has to be
 * open before the dialog is shown, because FormShow balances the column widths only for an active
 * query. Keys and double clicks are routed through the two buttons, so each result has a single
 * path. PickEmployeeFindValue stands apart: it runs another picker and returns its result through
 * reference parameters.
 */
#include "TSelectForm.h"

#include "QZDialect.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TQZAppPopForm.h"
#include "TQZNDBGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TSelectForm::TSelectForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("数据选择窗口"));
    resize(640, 420);
    Query_Select = new qz::Query(this);
    Query_Select->setObjectName(QStringLiteral("Query_Select"));
    Source_Select = new qz::DataSource(this);
    Source_Select->setObjectName(QStringLiteral("Source_Select"));
    Source_Select->setDataSet(Query_Select);
    DBGrid = new TQZNDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->FullRows = true;
    DBGrid->SetDataSource(Source_Select);
    Button_OK = new QPushButton(QStringLiteral("确认[F3]"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true);
    Button_Cancel = new QPushButton(QStringLiteral("关闭[F12]"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Button_OK);
    row->addWidget(Button_Cancel);
    layout->addLayout(row);
    connect(Button_OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(DBGrid->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (Query_Select->active() && !Query_Select->isEmpty())
            Button_OK->click();
    });
}

// The child objects are deleted after this body, so the query closes while the grid and source
// attached to it still exist.
TSelectForm::~TSelectForm() { Query_Select->close(); }

void TSelectForm::BalanceWidths(std::vector<int>& widths)
{
    const int n = int(widths.size());
    if (n == 0)
        return;
    int sum = 0;
    for (int w : widths)
        sum += w;
    // Nearest integers with halves to the even neighbour.
    if (sum < 102) {
        // Example: widths 10, 20 and 30 lack 42, so d = 42 / 3 - 1 = 13 and they become 23, 33 and
        // 43, 99 in all.
        const int d = int(std::nearbyint(double(102 - sum) / n - 1));
        for (int& w : widths)
            w += d;
        return;
    }
    // Wide columns give up more steps than narrow ones. Example: 60, 60 and 12 exceed 102 by 30,
    // so d = 9; 60 is above 6 * 9 and loses 18, while 12 is not above 27 and stays, giving 42, 42
    // and 12.
    const int d = int(std::nearbyint(double(sum - 102) / n - 1));
    for (int& w : widths) {
        if (w > 10 * d)
            w -= 4 * d;
        else if (w > 8 * d)
            w -= 3 * d;
        else if (w > 6 * d)
            w -= 2 * d;
        else if (w > 3 * d)
            w -= d;
    }
}

void TSelectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSelectForm::FormShow()
{
    if (Query_Select->active()) {
        std::vector<int> widths;
        const QList<qz::Field*> fields = Query_Select->fields();
        for (qz::Field* f : fields)
            widths.push_back(f->displayWidth());
        BalanceWidths(widths);
        for (int i = 0; i < fields.size(); ++i)
            fields[i]->setDisplayWidth(widths[size_t(i)]);
        DBGrid->SetLayoutApplied(false);
        DBGrid->ApplyLayout();
    }
    DBGrid->view()->setFocus();
}

void TSelectForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
    case Qt::Key_Return:
    case Qt::Key_Enter: Button_OK->click(); return;
    case Qt::Key_F12: Button_Cancel->click(); return;
    // Esc gets here; QDialog turns it into reject(), which the class overrides to end with
    // mrCancel.
    default: QDialog::keyPressEvent(event);
    }
}

int PickEmployeeFindValue(TQZAppPopForm* picker, QString& value, QString& condition)
{
    if (!picker)
        return 0;
    ForceFocus(picker);
    // When the picker is cancelled or has no row, value and condition keep what they held; the
    // result is 0 either way and does not tell.
    if (qz::ui::execModal(*picker) == 1 && picker->Query->active() && !picker->Query->isEmpty()) {
        value = picker->Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString();
        // The one quoting helper, without its opening quote.
        condition = qz::Dialect::quoteText(value).mid(1);
    }
    return 0;
}
