// Attachment list and editor windows and their file actions.
#include "TSelectAttachmentForm.h"

#include "QZDataFiles.h"
#include "QZDialect.h"
#include "QZErrorHandler.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZRecordSteps.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {

QString quoted(const QString& title) { return QLatin1Char('"') + title + QLatin1Char('"'); }

// Once the transaction has ended: the stored file of `id` goes unless its row
// is there (a rolled-back delete keeps both, a failed insert leaves neither).
void removeFileWithoutRow(qz::Database& db, const qz::AttachmentKind& kind, const QString& id, const QString& path)
{
    // Everything but the database is captured by value, as the callback can run after the caller
    // has cleared its own path; the database has to outlive the callback.
    db.afterTransaction([&db, kind, id, path] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kind.table + QStringLiteral(" WHERE ") + kind.idColumn()
                          + QStringLiteral(" = :ID"),
                      {{QStringLiteral("ID"), id}})
                .toInt()
            == 0)
            qz::removeAttachmentFile(path);
    });
}

// The owner's two captions a blank apart; a heading in one part stands alone.
QString heading(const QString& first, const QString& second)
{
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

// The editor's title: never typed into, its button as the kind has it while
// the row is only shown (the data source turns it off then).
class AttachmentTitleEdit final : public TQZDBComboEdit {
public:
    AttachmentTitleEdit(qz::BrowseTitleButton browse, QWidget* parent) : TQZDBComboEdit(parent), browse_(browse) {}
    void SetButtonEnabled(bool on) override
    {
        // For the Opens kind a request to turn the button off is overridden, so the file of a row
        // that is only shown can still be opened with a click.
        TQZDBComboEdit::SetButtonEnabled(on || browse_ == qz::BrowseTitleButton::Opens);
    }

protected:
    // Steps in only for the ClickKey kind, while the button is off and a click key is set. With
    // the button on, the base class deals with the key as usual.
    bool acceptKey(QKeyEvent* e) override
    {
        // The click key runs the button's handler with the button off too.
        if (browse_ == qz::BrowseTitleButton::ClickKey && !ButtonEnabled() && !ClickKey().isEmpty()
            && QKeySequence(e->keyCombination()) == ClickKey()) {
            if (OnButtonClick)
                qz::guarded(OnButtonClick);
            // The key has done its work and is not passed on to the base class.
            return false;
        }
        return TQZDBComboEdit::acceptKey(e);
    }

private:
    qz::BrowseTitleButton browse_;
};

} // namespace

// ---- actions

QString AttachmentActions::current(TQZQuery& query, const QString& column) const
{
    // A missing column reads as empty text, the same as a row without an attachment.
    qz::Field* f = query.findField(column);
    return f ? f->asString() : QString();
}

// Only picks the file: its name goes into the title field and its full path into pending_, where
// SaveRecord finds it. Each early return leaves both as they were, so an earlier choice survives a
// cancelled dialog or a refused file.
void AttachmentActions::AttachDocument(TQZQuery& query)
{
    const QString noun = kind_.noun();
    const QString oldTitle = current(query, kind_.titleColumn());
    if (!oldTitle.isEmpty()
        && !AskYesNo(QStringLiteral("以前保存的") + noun + quoted(oldTitle) + QStringLiteral("将被新选的") + noun
                     + QStringLiteral("替换，是否继续")))
        return; // the row, its title and its file stay as they were
    // The title field is written further down, so a row that is only shown goes into edit first.
    // An empty set has no row to attach to.
    if (query.state() == qz::DataSetState::Browse) {
        if (query.isEmpty())
            return;
        query.EditRecord();
    }
    const QString chosen = qz::ui::seam().openFileName(
        window_, QString(), QString(), kind_.pictures ? QStringLiteral("BMP JPG JPEG (*.BMP *.bmp *.JPG *.jpg *.JPEG *.jpeg)") : QString());
    if (chosen.isEmpty())
        return;
    const QString name = qz::files::baseName(chosen);
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择要保存的") + noun);
        return;
    }
    if (kind_.pictures) {
        // The part after the last dot decides, in capitals: "scan.old.jpg" gives ".JPG" and
        // passes, while "scan" gives "." and is refused.
        const QString ext = QStringLiteral(".") + QFileInfo(name).suffix().toUpper();
        if (!QStringList{".BMP", ".JPG", ".JPEG"}.contains(ext) || !name.contains(QLatin1Char('.'))) {
            ShowPrompt(QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式"));
            return;
        }
    }
    // Making the folder now reports a failure at the time of choosing, before the title changes,
    // and not only at the save.
    const QString folder = qz::files::dataFileFolder();
    if (!qz::files::ensureFolder(folder)) {
        ShowPrompt(QStringLiteral("文件夹 ") + folder + QStringLiteral(" 建立过程发生错误"));
        return;
    }
    // The file is stored with the row by its save, under the checks of every
    // save; nothing is written before, and a cancel keeps the old file and title.
    pending_ = chosen;
    query.fieldByName(kind_.titleColumn())->setValue(name);
}

void AttachmentActions::SaveRecord(TQZQuery& query)
{
    if (!query.editing())
        return;
    // Without a newly chosen file there is nothing to tie to the row, so the plain save is enough
    // and no outer transaction is opened.
    if (pending_.isEmpty()) {
        query.SaveRecord();
        return;
    }
    // The row and its file in one step: the file goes in place, under the id
    // the save settled on, when the save's transaction commits; a save that
    // fails keeps the file and title stored before, and the file waits.
    qz::Database& db = query.database();
    const QString message = kind_.noun() + QStringLiteral("保存过程发生错误");
    // Another desk writing meanwhile, or the book out of reach, as the
    // transaction opens or commits: said as the save says it.
    auto refused = [&message](const qz::EDBEngineError& e) {
        // A refusal with a known wording is shown in that wording; any other error gets the
        // general message for this kind of attachment.
        const QString prompt = RefusalPrompt(e);
        ShowPrompt(prompt.isEmpty() ? message : prompt);
        qz::Abort();
    };
    // Held in an optional so that opening can be caught in its own try block while the transaction
    // lives on to the commit. Leaving the method early destroys it uncommitted.
    std::optional<qz::Transaction> tx;
    try {
        tx.emplace(db);
    } catch (const qz::EDBEngineError& e) {
        refused(e);
    }
    // Runs inside the transaction opened above. If it throws, pending_ is still set and the next
    // attempt saves the same file.
    query.SaveRecord();
    // The id is read after the save, since a new row may get its final id only there. Reading it
    // earlier could put the file under a different name than the row's.
    const QString target = qz::attachmentPath(kind_, current(query, kind_.idColumn()));
    if (target.isEmpty() || !qz::putAttachmentFileAtCommit(db, pending_, target, message)) {
        // Shown after the transaction has ended, so it is not held open while the message waits
        // for the user.
        db.afterTransaction([message] { ShowError(message); });
        qz::Abort(); // rolled back: the row is as it was typed, new or changed
    }
    try {
        tx->commit();
    } catch (const qz::EDBEngineError& e) {
        refused(e); // rolled back with the commit: the stored file stays
    }
    // Forgotten only after a successful commit; every failure above leaves the choice in place for
    // another save.
    pending_.clear();
}

// Asks whether to view or export, then works from the stored file found through the row's id. The
// title serves only for messages and for proposing or building a file name.
void AttachmentActions::OpenOrExportDocument(TQZQuery& query, const QString& exportError)
{
    const QString noun = kind_.noun();
    const bool none = !query.active() || query.isEmpty();
    const QString title = none ? QString() : current(query, kind_.titleColumn());
    if (none && !kind_.pictures)
        return;
    // An empty title stands for a row without a file. Pictures say so; documents just return.
    if (title.isEmpty()) {
        if (kind_.pictures)
            ShowPrompt(QStringLiteral("没有保存的图片"));
        return;
    }
    const bool pictures = kind_.pictures;
    // The two kinds offer their choices in opposite order: 1 views a picture but exports a
    // document.
    const int choice = pictures ? ChooseOf2(QStringLiteral("浏览图片"), QStringLiteral("导出图片"), QStringLiteral("操作选择窗口"))
                                : ChooseOf2(QStringLiteral("导出电子文档"), QStringLiteral("浏览电子文档"),
                                            QStringLiteral("操作选择窗口"));
    // Any other answer is taken as closing the choice, and nothing happens.
    if (choice != 1 && choice != 2)
        return;
    // Brings both orders to one flag: choice 2 gives true for pictures and false for documents.
    const bool exporting = pictures ? choice == 2 : choice == 1;
    const QString stored = qz::attachmentPath(kind_, current(query, kind_.idColumn()));
    // An empty result means no readable file, whether the row has no path or the file is gone.
    const QString source = stored.isEmpty() ? QString() : qz::attachmentFileToRead(stored);
    const QString missing = quoted(title) + noun + QStringLiteral("不存在");
    const bool present = !source.isEmpty();
    if (exporting) {
        // The target is asked for first; a missing source is reported only once the user has
        // chosen where to export.
        const QString target =
            qz::ui::seam().saveFileName(window_, QString(), qz::files::cleanFileName(title), QString());
        if (target.isEmpty())
            return;
        if (!present)
            ShowPrompt(missing);
        else if (qz::files::copyReplacing(source, target))
            ShowDone(noun + QStringLiteral("成功导出到：") + target);
        else
            ShowPrompt(exportError);
        return;
    }
    if (!present) {
        ShowPrompt(missing);
        return;
    }
    // A private copy under a cleaned name: the title never reaches a path.
    const QString folder = qz::files::privateTempFolder();
    const QString copy = folder + QLatin1Char('/') + qz::files::cleanFileName(title);
    // The folder is tested before the copy is tried, because an empty one would turn the path into
    // "/" plus the name. Both failures give the same message.
    if (folder.isEmpty() || !qz::files::copyReplacing(source, copy)) {
        ShowPrompt(noun + QStringLiteral("复制错误"));
        return;
    }
    if (pictures) {
        ShowPicture(QStringLiteral("图片显示窗口"), copy, title);
        return;
    }
    if (qz::files::isLauncherType(copy)) {
        // setPermissions replaces the whole set, which leaves the copy readable and writable for
        // its owner without an execute permission. The question then decides whether it is opened
        // at all.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        if (!AskYesNo(quoted(title) + QStringLiteral("是可以执行的程序文件，打开它会运行其中的程序，是否继续打开")))
            return;
    }
    qz::OpenWithAssociatedProgram(copy);
}

// ---- list window

TSelectAttachmentForm::TSelectAttachmentForm(const qz::AttachmentKind& kind, QWidget* owner)
    : TQZAppPopForm(owner), kind_(kind), actions_(kind_, this)
{
    setWindowTitle(kind_.listCaption);
    const qz::AttachmentWindows& windows = kind_.windows;
    // Three cases: a list that can be resized from its starting size, one fixed in both
    // directions, and one fixed only in width when the height is 0.
    if (!windows.fixedList)
        resize(windows.list);
    else if (windows.list.height() > 0)
        setFixedSize(windows.list);
    else
        setFixedWidth(windows.list.width());
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // Index 0 puts the heading before whatever the base window has placed in the panel. The cast
    // needs that layout to be a box layout.
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, Label1);
    button_find->setText(kind_.pictures ? QStringLiteral("浏览图片") : QStringLiteral("浏览电子文档"));
    button_Ok->hide();
    Button_Print->hide();
    OnClick(button_find, [this] { button_findClick(); });
}

// Sets up what stays the same while the window lives: column descriptions, the duplicate check,
// the grid's layout keys and the delete handlers. What depends on the owner record is left to
// LoadRows.
void TSelectAttachmentForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    Query->SetTableName(kind_.table);
    UpdateSQL1 = qz::tableUpdateSql(kind_.table);
    const auto field = qz::fieldOf;
    FieldsData.clear();
    if (OrderColumn)
        FieldsData.push_back(field(kind_.orderColumn(), QStringLiteral("序号"), "N", true, true));
    // Titles and notes may hold 255 characters; their columns show the usual length.
    auto shortened = [](TFieldsData f) {
        // Only the display width changes; the length that may be entered is not touched.
        f.DisplayWidth = 30;
        return f;
    };
    FieldsData.push_back(shortened(field(kind_.titleColumn(), kind_.pictures ? QStringLiteral("图片名称") : QStringLiteral("文档题目"),
                                         "C", true, true)));
    FieldsData.push_back(shortened(field(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false)));
    FieldsData.push_back(field(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false));
    FieldsData.push_back(field(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false));
    FieldsData.push_back(field(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false));
    FieldsData.push_back(field(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false));
    FieldsData.push_back(field(kind_.ownerColumn, kind_.ownerColumn, "C", false, true));
    FieldsData.push_back(field(kind_.idColumn(), QStringLiteral("纪录编号重复"), "C", false, true));
    // The query and the grid are given the same list of descriptions, so a column added above
    // reaches both.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);

    TCheckData check;
    check.Fields[0].FieldName = check.Fields[0].ColumnName = kind_.idColumn();
    check.Fields[0].TypeLetter = QStringLiteral("C");
    check.TriggerField = kind_.idColumn();
    // The prefix stops at WHERE, leaving the condition to be added. Finding a row means the id is
    // taken, which is why FailWhenFound is set.
    check.SqlPrefix = QStringLiteral("SELECT ") + kind_.idColumn() + QStringLiteral(" FROM ") + kind_.table
                      + QStringLiteral(" WHERE ");
    check.Message = QStringLiteral("纪录编号重复");
    check.FailWhenFound = true;
    CheckData = {check};
    Query->SetCheckData(&CheckData);

    DBGrid->LayoutTable = kind_.layoutTable;
    DBGrid->LayoutFormName = kind_.layoutForm;
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;

    // The stored file goes only once its row is deleted for good.
    Query->BeforeDelete = [this](qz::DataSet& ds) {
        // The path has to be worked out before the delete, while the fields still belong to the
        // row. Every delete sets it anew, so a path left by one that failed is not used for the
        // next; a row without a title gives an empty path.
        qz::Field* title = ds.findField(kind_.titleColumn());
        qz::Field* id = ds.findField(kind_.idColumn());
        pendingFile_ = title && id && !title->asString().isEmpty() ? qz::attachmentPath(kind_, id->asString()) : QString();
    };
    Query->AfterDelete = [this](qz::DataSet&) {
        if (pendingFile_.isEmpty())
            return;
        // After the commit; rolled back, the row and its file stay.
        removeFileWithoutRow(Query->database(), kind_, QFileInfo(pendingFile_).fileName(), pendingFile_);
        pendingFile_.clear();
    };
}

void TSelectAttachmentForm::FormShow()
{
    // The entries have fixed places: LoadRows writes the condition of entry 3 by its index, so the
    // order number has to stay there. They are filled at each show and so take the current user
    // name and work date.
    InsertData.assign(4, TInsertData{});
    InsertData[0] = {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}};
    InsertData[1] = {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}};
    InsertData[2] = {kind_.idColumn(), QStringLiteral("纪录编号"), {}, 0, {}, {}, QStringLiteral("T"), kind_.prefix};
    InsertData[3] = {kind_.orderColumn(), QStringLiteral("序号"), {}, 0, {}, {}, QStringLiteral("C"), {}};
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    // The insert and edit rules are in place before the base class shows the window, and the rows
    // are read last.
    TQZAppPopForm::FormShow();
    LoadRows();
}

// Reads the attachments of the owner in OwnerRecordId. It runs at the first show and again
// whenever a stepping list moves to another record, so everything that depends on the owner is set
// here.
void TSelectAttachmentForm::LoadRows()
{
    // The heading and the counter follow the owner, which a list stepping
    // through its opener's records changes.
    Label1->setText(heading(OwnerCaption1, OwnerCaption2));
    if (InsertData.size() > 3) // counted over this owner's rows only
        InsertData[3].Where =
            QStringLiteral(" ") + kind_.ownerColumn + QStringLiteral(" = ") + qz::Dialect::quoteText(OwnerRecordId);
    Query->CloseData();
    // The grid shows the columns in the order of their descriptions.
    QStringList columns;
    for (const TFieldsData& f : FieldsData)
        columns << f.FieldName;
    // The table's remaining columns follow the described ones, each once: descriptions B, A and a
    // table A, B, C select B, A, C.
    for (const qz::ColumnDef& c : qz::attachmentTable(kind_).columns)
        if (!columns.contains(c.name))
            columns << c.name;
    // Rows with the same order number are sorted by title. The owner id goes in as a parameter and
    // not as part of the text.
    Query->setSql(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + kind_.table
                  + QStringLiteral(" WHERE ") + kind_.ownerColumn
                  + QStringLiteral(" = :OWNER ORDER BY ") + kind_.orderColumn() + QLatin1Char(',') + kind_.titleColumn());
    Query->setParam(QStringLiteral("OWNER"), OwnerRecordId);
    Query->OpenData();
}

// The caller owns the new window; openEditor deletes it after use.
TEditAttachmentForm* TSelectAttachmentForm::CreateEditor() { return TQZForm::Create<TEditAttachmentForm>(kind_); }

// The editor works on the list's own query, so it changes the row the list stands on and needs no
// copying back.
void TSelectAttachmentForm::openEditor(bool adding)
{
    TEditAttachmentForm* editor = CreateEditor();
    editor->EditDataSet = Query;
    editor->Rights = Rights;
    editor->OwnerRecordId = OwnerRecordId;
    editor->OwnerCaption1 = OwnerCaption1;
    editor->OwnerCaption2 = OwnerCaption2;
    // Exactly one of the two is set, and the editor's FormShow starts the matching action from it.
    editor->AddOnShow = adding;
    editor->EditOnShow = !adding;
    qz::ui::execModal(*editor);
    delete editor;
}

void TSelectAttachmentForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    openEditor(true);
}

void TSelectAttachmentForm::button_editClick()
{
    // An empty list is reported before the right is checked, as there is no row the right could
    // apply to.
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(kind_.emptyListMessage);
        return;
    }
    RequireRight(Rights, rkEdit);
    openEditor(false);
}

void TSelectAttachmentForm::button_findClick()
{
    actions_.OpenOrExportDocument(*Query, kind_.pictures ? QStringLiteral("图片文件复制错误") : QStringLiteral("电子文档复制错误"));
}

void TSelectAttachmentForm::DBGridDblClick()
{
    // Kinds without this setting ignore the double click; the others act as if the view button had
    // been pressed.
    if (kind_.windows.doubleClickOpens)
        button_findClick();
}

// ---- list stepping through its opener's records

TSelectRecordAttachmentForm::TSelectRecordAttachmentForm(const qz::AttachmentKind& kind, QString recordIdColumn, Heading heading,
                                                         QWidget* owner)
    : TSelectAttachmentForm(kind, owner), recordIdColumn_(std::move(recordIdColumn)), heading_(std::move(heading))
{
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    OnClick(button1_first, [this] { StepRecord(navFirst); });
    OnClick(button1_prior, [this] { StepRecord(navPrior); });
    OnClick(button1_next, [this] { StepRecord(navNext); });
    OnClick(button1_last, [this] { StepRecord(navLast); });
}

void TSelectRecordAttachmentForm::FormShow()
{
    // Has to come first: the base class loads the rows by the owner id and shows the captions
    // taken here.
    takeRecord();
    TSelectAttachmentForm::FormShow(); // the rules, then the attachments
}

void TSelectRecordAttachmentForm::takeRecord()
{
    // With no opener, a closed set or no rows, the id and heading become empty, so nothing of the
    // previous record remains.
    const bool has = Records && Records->active() && !Records->isEmpty();
    const qz::Field* id = has ? Records->findField(recordIdColumn_) : nullptr;
    OwnerRecordId = id ? id->asString() : QString();
    OwnerCaption1 = has && heading_ ? heading_(*Records) : QString();
    // The heading function supplies the whole text in one part, and an empty second part keeps
    // heading() from adding a blank.
    OwnerCaption2.clear();
}

void TSelectRecordAttachmentForm::OpenRecordDocuments()
{
    // The insert rules from FormShow stay; LoadRows only points their counter at the new owner.
    takeRecord();
    LoadRows();
}

void TSelectRecordAttachmentForm::StepRecord(NavStep step)
{
    qz::StepThroughRecords(Records, step, [this] { OpenRecordDocuments(); });
}

// Opens the list for the record the opener stands on. The caller's function creates the window,
// which is owned and destroyed here.
void ShowRecordAttachments(const std::function<TSelectRecordAttachmentForm*()>& create, qz::DataSet* records,
                           const TRightFlags& rights, bool view, QAbstractButton* button, const QString& emptyMessage)
{
    if (!records || !records->active() || records->isEmpty()) {
        ShowPrompt(emptyMessage);
        return;
    }
    // Keeps the button from opening a second list while this one is up.
    if (button)
        button->setEnabled(false);
    // Runs on every way out, also when creating or showing the window throws. The QPointer turns
    // null if the button is destroyed while the list is open.
    qz::Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    // Declared after the guard and so destroyed before it: the window is gone by the time the
    // button is enabled again.
    std::unique_ptr<TSelectRecordAttachmentForm> list(create());
    list->Rights = rights;
    // Takes the rights away from the list only; the caller's flags are const and stay as they are.
    if (view)
        list->Rights.Add = list->Rights.Edit = list->Rights.Delete = false;
    // Set before the window is shown, because its FormShow reads the current record from here.
    list->Records = records;
    ForceFocus(list.get());
    qz::ui::execModal(*list);
}

// ---- editor window

TEditAttachmentForm::TEditAttachmentForm(const qz::AttachmentKind& kind, QWidget* owner)
    : TQZBasePopEditShowForm(owner), kind_(kind), actions_(kind_, this)
{
    setWindowTitle(kind_.editCaption);
    const qz::AttachmentWindows& windows = kind_.windows;
    auto* grid = new QGridLayout;
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label1, 0, 0, 1, 2);
    // The kind's browse setting is passed to the title edit, which decides how its button and
    // click key behave on a row not being edited.
    QZDBComboEdit1 = new AttachmentTitleEdit(windows.browseTitle, Panel1);
    QZDBComboEdit1->setObjectName(QStringLiteral("QZDBComboEdit1"));
    QZDBComboEdit1->SetButtonHint(QStringLiteral("电子文件选择"));
    QZDBComboEdit1->SetDirectInput(false); // never typed into
    QZDBComboEdit1->SetClickKey(QKeySequence(Qt::ALT | Qt::Key_Down));
    QZDBComboEdit1->OnButtonClick = [this] { qz::guarded([this] { QZDBComboEdit1ButtonClick(); }); };
    QZDBEdit_NOTE = new TQZDBEdit(Panel1);
    QZDBEdit_NOTE->setObjectName(QStringLiteral("QZDBEdit_NOTE"));
    QZDBEdit_ORDER = new TQZDBEdit(Panel1);
    QZDBEdit_ORDER->setObjectName(QStringLiteral("QZDBEdit_ORDER"));
    QZDBEdit_ORDER->SetEditType(TEditTypes::etInteger);
    QZDBEdit_ORDER->SetMaxLength(windows.orderLength);
    // One width serves the title and the note; 0 leaves both to the layout.
    if (windows.titleWidth > 0)
        for (QWidget* w : {static_cast<QWidget*>(QZDBComboEdit1), static_cast<QWidget*>(QZDBEdit_NOTE)})
            w->setFixedWidth(windows.titleWidth);
    if (windows.orderWidth > 0)
        QZDBEdit_ORDER->setFixedWidth(windows.orderWidth);
    const std::pair<QString, QWidget*> rows[] = {
        {kind_.pictures ? QStringLiteral("图片名称") : QStringLiteral("文件名称"), QZDBComboEdit1},
        {QStringLiteral("备注"), QZDBEdit_NOTE},
        {QStringLiteral("序号"), QZDBEdit_ORDER}};
    // Row 0 holds the heading across both columns, so the fields take rows 1 to 3 in the order
    // listed above.
    int row = 1;
    for (const auto& [caption, editor] : rows) {
        auto* l = new QLabel(caption, Panel1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 0);
        // An editor of its own width stands at the left of its column.
        const bool sized = editor->minimumWidth() > 0 && editor->minimumWidth() == editor->maximumWidth();
        // A fixed width shows as equal minimum and maximum. Such an editor is aligned left; one
        // without a set width gets no alignment and fills its cell.
        grid->addWidget(editor, row++, 1, sized ? Qt::AlignLeft : Qt::Alignment());
    }
    Panel1->layout()->addItem(grid); // the panel has its layout already
    for (QPushButton* b : {Button_Print, button_Ok})
        b->hide();
    // With a width but no height only the width is fixed; without a width the window keeps its
    // usual size.
    if (windows.editor.width() > 0 && windows.editor.height() > 0)
        setFixedSize(windows.editor);
    else if (windows.editor.width() > 0)
        setFixedWidth(windows.editor.width());
}

void TEditAttachmentForm::FormCreate()
{
    TQZBasePopEditShowForm::FormCreate();
    QZChild->RestoreTop = 160; // where the window goes back when restored
}

void TEditAttachmentForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    // The fields are bound before the add or edit action below starts, so the controls already
    // follow the row when it changes state.
    QZDBComboEdit1->SetDataSource(DS);
    QZDBComboEdit1->SetDataField(kind_.titleColumn());
    QZDBEdit_NOTE->SetDataSource(DS);
    QZDBEdit_NOTE->SetDataField(QStringLiteral("NOTE"));
    QZDBEdit_ORDER->SetDataSource(DS);
    QZDBEdit_ORDER->SetDataField(kind_.orderColumn());
    PlaceOverOwner(50);
    Label1->setText(heading(OwnerCaption1, OwnerCaption2));
    // Goes through this window's own handlers, which also drop a file left waiting. If both flags
    // are set, adding wins.
    if (AddOnShow)
        Button_addClick();
    else if (EditOnShow)
        button_editClick();
    // The action may not have opened the row, so the focus moves only when there is something to
    // edit.
    if (EditDataSet && EditDataSet->editing())
        QZDBComboEdit1->setFocus();
}

void TEditAttachmentForm::Button_addClick()
{
    // A file chosen for an earlier row must not be stored with the new one.
    actions_.ClearPending();
    TQZBasePopEditShowForm::Button_addClick();
    // The owner id ties the new row to its record; without it the list, which selects by owner,
    // would not show the row. It is written only if the base class has really started the row.
    if (EditDataSet && EditDataSet->editing())
        EditDataSet->fieldByName(kind_.ownerColumn)->setValue(OwnerRecordId);
}

void TEditAttachmentForm::button_editClick()
{
    // Editing starts without a waiting file, so saving only a note or an order number leaves the
    // stored file alone.
    actions_.ClearPending();
    TQZBasePopEditShowForm::button_editClick();
    QZDBComboEdit1->setFocus();
}

void TEditAttachmentForm::button_saveClick()
{
    if (!EditDataSet)
        return;
    // Blanks alone do not count as a title. The test comes before the save, so the row stays in
    // edit and the user can still choose a file.
    if (QZDBComboEdit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择要保存的") + (kind_.pictures ? QStringLiteral("图片文件") : QStringLiteral("电子文档")));
        QZDBComboEdit1->setFocus();
        return;
    }
    Panel2->setFocus(); // the last edit reaches its field
    // Saves through the actions and not the base class, so that a waiting file and its row are
    // committed together.
    actions_.SaveRecord(*EditDataSet);
}

void TEditAttachmentForm::button_cancelClick()
{
    // Drops the choice along with the typed changes; otherwise it would still be waiting at the
    // next save.
    actions_.ClearPending();
    TQZBasePopEditShowForm::button_cancelClick();
}

void TEditAttachmentForm::QZDBComboEdit1ButtonClick()
{
    if (!EditDataSet)
        return;
    // The same button has two uses: on a row in edit it chooses a file, on a row only shown it
    // views or exports the stored one. Inert kinds do nothing in the second case, while for
    // ClickKey kinds the click key leads here even with the button off.
    if (EditDataSet->editing())
        actions_.AttachDocument(*EditDataSet);
    else if (kind_.windows.browseTitle != qz::BrowseTitleButton::Inert)
        actions_.OpenOrExportDocument(*EditDataSet, kind_.pictures ? QStringLiteral("图片文件复制错误")
                                                                   : QStringLiteral("电子文档导出错误"));
}
