#include "TDirOpenForm.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZUi.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

TDirOpenForm::TDirOpenForm(QWidget* parent) : QDialog(parent), model_(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("DirOpenForm"));
    setWindowTitle(QStringLiteral("选择要保存的目录"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    resize(360, 400);

    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QString());

    Label1 = new QLabel(QStringLiteral("目录搜寻"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(drive.absoluteFilePath());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(".."));
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    Label2 = new QLabel(QStringLiteral("目录名称"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    button_ok = new QPushButton(QStringLiteral("确定"), this);
    button_ok->setObjectName(QStringLiteral("button_ok"));
    button_close = new QPushButton(QStringLiteral("取消"), this);
    button_close->setObjectName(QStringLiteral("button_close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(DriveComboBox1, 0, 1);
    layout->addWidget(SpeedButton1, 0, 2);
    layout->addWidget(DirectoryListBox1, 1, 0, 1, 3);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(Edit1, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    layout->addLayout(buttons, 3, 0, 1, 3);

    connect(DriveComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& drive) { SetDirectory(drive); });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showSelected(); });
    connect(DirectoryListBox1, &QTreeView::clicked, this, [this] { showSelected(); });
    // A typed folder is taken as it stands; the tree follows it when it exists.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        typing_ = true;
        SetDirectory(text.trimmed());
        typing_ = false;
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(button_ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { button_okClick(); }); });
    connect(button_close, &QPushButton::clicked, this, [this] { button_closeClick(); });

    SetDirectory(QDir::homePath());
}

void TDirOpenForm::SetDirectory(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    const QModelIndex index = model_->index(QDir::cleanPath(path));
    if (!index.isValid())
        return;
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    showSelected();
}

QString TDirOpenForm::SelectedPath() const
{
    const QModelIndex index = DirectoryListBox1->currentIndex();
    return index.isValid() ? model_->filePath(index) : QString();
}

void TDirOpenForm::showSelected()
{
    if (!typing_)
        Edit1->setText(SelectedPath());
}

void TDirOpenForm::SpeedButton1Click()
{
    const QModelIndex parent = DirectoryListBox1->currentIndex().parent();
    if (parent.isValid())
        SetDirectory(model_->filePath(parent));
}

void TDirOpenForm::button_okClick()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个目录"));
        return;
    }
    done(qz::ui::Ok);
}

void TDirOpenForm::button_closeClick() { done(qz::ui::Cancel); }

void TDirOpenForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Edit1->text().isEmpty())
        showSelected();
    if (DirectoryListBox1->currentIndex().isValid())
        DirectoryListBox1->scrollTo(DirectoryListBox1->currentIndex());
}

void TDirOpenForm::reject() { done(qz::ui::Cancel); }
