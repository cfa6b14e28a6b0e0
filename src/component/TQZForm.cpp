/*
 * Runs the life of a window: FormCreate once, FormShow on a fresh show, FormCloseQuery and
 * FormClose on closing, and FormDestroy once at the end, with the modal result kept alongside.
 * CloseWith, accept(), reject() and the title-bar box all end up in closeEvent, which alone
 * decides whether the window may go. When QZChild is set, the show, close query, key and destroy
 * steps reach the handlers through its hooks, so ConfigureChild or StartChild has to run before
 * the first show. The rest builds the shared layouts and buttons, hands rights, dates and colours
 * to queries and data sources, and gives pop-ups their add, edit, save and cancel steps.
 */
#include "TQZForm.h"

#include "QZDataSet.h"
#include "QZDataSource.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "QZWindowOwner.h"
#include "TQZDataSource.h"
#include "TFindFormDialog.h"
#include "TQZEdit.h"
#include "TQZQuery.h"

#include <QDate>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QToolButton>

TQZForm::TQZForm(QWidget* owner) : QDialog(owner)
{
    setFont(QZWindowFont());
}

TQZForm::~TQZForm()
{
    // Sources are switched off before FormDestroy and before they lose their data sets. Inside
    // this destructor virtual calls no longer reach a derived class, so RunDestroy finds only the
    // FormDestroy of this class here; a derived override runs when RunDestroy is called earlier,
    // as closeEvent does for caFree.
    SilenceSources();
    RunDestroy();
    // Sources let go of their data sets while every component still exists:
    // a data set deleted later would otherwise make its source walk a window
    // whose children are half gone.
    for (QObject* c : qz::componentsOf(this))
        if (auto* source = qobject_cast<qz::DataSource*>(c))
            source->setDataSet(nullptr);
}

void TQZForm::SilenceSources()
{
    // From a destructor on, the window's handlers on its sources belong to a
    // part of the object that is already destroyed: the closing data sets
    // tell nobody.
    for (QObject* c : qz::componentsOf(this))
        if (auto* source = qobject_cast<qz::DataSource*>(c))
            source->setEnabled(false);
}

void TQZForm::EnsureCreated()
{
    if (created_)
        return;
    // Set before the call, so that a FormCreate which shows the window does not start itself again
    // from setVisible. FormCreate is virtual and must run after the constructors have finished,
    // which is why Create calls this on the complete object.
    created_ = true;
    FormCreate();
}

void TQZForm::StartChild()
{
    if (!QZChild)
        return;
    // The hooks capture this window and call its virtual handlers, so derived overrides are
    // reached. They are in place before Start, and from then on setVisible and closeEvent leave
    // these steps to the controller.
    QZChild->OnShow = [this] { FormShow(); };
    QZChild->OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    QZChild->OnDestroy = [this] { FormDestroy(); };
    QZChild->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) { FormKeyDown(key, mods); };
    QZChild->Start();
}

void TQZForm::RunDestroy()
{
    // With caFree the handlers run from closeEvent and the destructor comes here a second time;
    // the flag makes that second call do nothing.
    if (destroyRun_)
        return;
    destroyRun_ = true;
    if (QZChild)
        QZChild->HandleDestroy();
    else
        qz::guarded([this] { FormDestroy(); });
}

void TQZForm::setVisible(bool visible)
{
    // A window built with plain new instead of Create gets its FormCreate here, at its first show.
    if (visible && !created_) {
        created_ = true;
        qz::guarded([this] { FormCreate(); });
    }
    // Hiding, or showing what is already visible, runs no FormShow. This also covers a FormCreate
    // that has just shown the window itself: the outer call finds it visible and FormShow is not
    // repeated.
    if (!visible || isVisible()) {
        if (visible)
            modalResult_ = mrNone;
        QDialog::setVisible(visible);
        return;
    }
    // Clears the result of the previous showing, so a reused window does not report an old mrOk.
    modalResult_ = mrNone;
    // The window it belongs to (its parent's, or the one it is opened from),
    // which it is placed over and kept in front of.
    owner_ = qz::ui::OwnerOf(this);
    QDialog::setVisible(true);
    if (!QZChild)
        qz::guarded([this] { FormShow(); });
}

void TQZForm::FillMainClientArea(int heightLess)
{
    // With a main client area of 1024 by 700 and heightLess 35 the window is fixed at 1014 by 665.
    // Both sizes stay untouched while either one is still zero.
    if (gMainClientWidth > 0 && gMainClientHeight > 0)
        setFixedSize(gMainClientWidth - 10, gMainClientHeight - heightLess);
}

void TQZForm::PlaceOverOwner(int top)
{
    // owner_ is filled by setVisible and turns null when that window is deleted; the main window
    // then takes its place, and without one the screen area does.
    QWidget* over = owner_ ? owner_.data() : TQZChild::MainWindow();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect client = over ? TQZChild::ClientAreaOf(over) : area;
    const QMargins decoration = TQZChild::Decoration(this);
    const int frameWidth = width() + decoration.left() + decoration.right();
    const QRect across = over ? over->frameGeometry() : area;
    // The decoration is counted in, so the frame is centred and not just the contents: over an
    // owner frame starting at 100 and 1000 wide, a frame of 600 goes to 100 + (1000 - 600) / 2 =
    // 300. The vertical position is taken from the owner's client area, not from its frame.
    const QPoint at(across.left() + (across.width() - frameWidth) / 2, client.top() + top);
    if (QZChild)
        QZChild->PlaceFrame(area, at);
    else
        move(TQZChild::FitFrame(area, decoration, at, size(), minimumSize()).topLeft());
}

void TQZForm::CloseWith(int modalResult)
{
    // Stored before close(), because closeEvent reads it while close() is still running.
    modalResult_ = modalResult;
    close();
}

void TQZForm::done(int result)
{
    // While closeEvent is inside QDialog::done, a further done() goes straight to the base class
    // instead of starting the close checks again.
    if (inClose_) {
        QDialog::done(result);
        return;
    }
    // accept() and reject() go through the close checks too.
    CloseWith(result == QDialog::Rejected ? int(mrCancel) : result);
}

void TQZForm::closeEvent(QCloseEvent* event)
{
    // Starts as true, so a handler that leaves it alone lets the window close.
    bool canClose = true;
    qz::guarded([&] {
        if (QZChild)
            QZChild->HandleCloseQuery(canClose);
        else
            FormCloseQuery(canClose);
    });
    if (!canClose) {
        event->ignore();
        // A refused close forgets its result; otherwise an mrOk from CloseWith would be reported
        // when the window is later closed by its title bar.
        modalResult_ = mrNone;
        return;
    }
    CloseAction action = caHide;
    qz::guarded([&] { FormClose(action); });
    event->accept();
    // Closing by the title bar sets no result beforehand, so mrNone counts as a cancel.
    const int result = modalResult_ == mrNone ? int(mrCancel) : modalResult_;
    inClose_ = true;
    QDialog::done(result); // hides the window and ends a modal loop with the result
    inClose_ = false;
    if (action == caFree) {
        // FormDestroy runs now, while the object is complete and derived overrides can still be
        // reached. The deletion itself waits for the event loop, since this function is still
        // working on the object.
        RunDestroy();
        deleteLater();
    }
}

TQZQuery* TQZForm::TableQuery(const QString& table, const QString& objectName)
{
    auto* q = new TQZQuery(this);
    if (!objectName.isEmpty())
        q->setObjectName(objectName);
    q->setDatabaseName(DbName());
    // The name goes into the statement as it stands: SYS_X gives "SELECT * FROM SYS_X ORDER BY
    // FIELD_ORDER". The prefix test is case-sensitive, and a table with the prefix needs a
    // FIELD_ORDER column.
    q->setSql(QStringLiteral("SELECT * FROM ") + table
              + (table.startsWith(QLatin1String("SYS_")) ? QStringLiteral(" ORDER BY FIELD_ORDER") : QString()));
    return q;
}

TFindFormDialog* TQZForm::AddFindDialog(const QString& caption, const QString& allDataTable,
                                        std::function<void(QString& value, QString& id, QString& field)> pick)
{
    auto* find = new TFindFormDialog(this);
    find->setObjectName(QStringLiteral("FindFormDialog"));
    find->Caption = caption;
    find->AllDataSql = allDataTable; // offers "全部数据"
    find->PopupWindow = std::move(pick);
    return find;
}

void TQZForm::OnClick(QAbstractButton* button, std::function<void()> handler)
{
    if (!button)
        return;
    // A button is connected once only. Its slot looks the handler up at click time, so a later
    // OnClick replaces the handler and does not make one click run two.
    const bool had = handlers_.contains(button);
    handlers_.insert(button, std::move(handler));
    if (!had)
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            auto it = handlers_.constFind(button);
            if (it != handlers_.constEnd() && *it)
                qz::guarded(*it);
        });
}

bool TQZForm::HasHandler(QAbstractButton* button) const
{
    auto it = handlers_.constFind(button);
    return it != handlers_.constEnd() && bool(*it);
}

bool TQZForm::PressButton(QAbstractButton* button, bool testVisible)
{
    if (!button || !button->isEnabled() || !HasHandler(button))
        return false;
    // isVisibleTo(this) asks whether the button would show if this window did, so a hidden button
    // or a hidden panel around it counts, but not the state of the window itself.
    if (testVisible && !button->isVisibleTo(this))
        return false;
    // The handler is called directly and clicked() is not emitted, so other slots connected to the
    // button do not run. The copy keeps the function alive even if it replaces its own entry
    // meanwhile.
    const auto handler = handlers_.value(button);
    qz::guarded(handler);
    return true;
}

void TQZForm::Navigate(qz::DataSet* ds, NavStep step, bool promptEmpty)
{
    if (!ds || !ds->active() || ds->isEmpty()) {
        if (promptEmpty)
            ShowPrompt(QStringLiteral("没有数据记录"));
        return;
    }
    switch (step) {
    case navFirst: ds->first(); break;
    case navLast: ds->last(); break;
    case navPrior:
        // The move comes first and bof() is asked afterwards, so the message speaks of where the
        // move ended; navNext does the same with eof().
        ds->prior();
        if (ds->bof())
            ShowPrompt(QStringLiteral("已到第一个纪录"));
        break;
    case navNext:
        ds->next();
        if (ds->eof())
            ShowPrompt(QStringLiteral("已到最后一个纪录"));
        break;
    }
}

QToolButton* TQZForm::AddToolButton(QWidget* bar, const QString& name, const QString& caption, bool visible, int tag)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the control being edited, so the click alone does not make that
    // control write its text. PopSaveRecord therefore moves the focus itself.
    b->setFocusPolicy(Qt::NoFocus);
    qz::setTag(b, tag);
    if (bar->layout())
        bar->layout()->addWidget(b);
    b->setVisible(visible);
    return b;
}

void TQZForm::EnableRightButtons(const TRightFlags& rights, QAbstractButton* add, QAbstractButton* edit,
                                 QAbstractButton* del, QAbstractButton* print)
{
    const std::pair<QAbstractButton*, bool> buttons[] = {
        {add, rights.Add}, {edit, rights.Edit}, {del, rights.Delete}, {print, rights.Print}};
    // A window passes null for a button it does not have.
    for (const auto& [button, right] : buttons)
        if (button)
            button->setEnabled(right);
}

void TQZForm::PrepareQueryFor(TQZQuery& query, bool full)
{
    // Joins year and month around a one-character separator: a work date of "2024-05-17" gives
    // "2024" + "05" = "202405".
    query.YearMonth = gWorkDate.left(4) + gWorkDate.mid(5, 2);
    query.UserName = gCurrentUserName;
    query.WorkDate = gWorkDate;
    query.ColorOnFocus = gFocusColor;
    query.SqlType = gSqlType;
    if (full) {
        query.Today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        query.setDatabaseName(DbName());
        // Amounts and prices show the decimals of the sales kinds unless the
        // window gave the data set its own (the stock's, a bill's).
        if (!query.shownDecimalsRule())
            ShowKindDecimals(query, ReadNumberDecimals());
    }
}

namespace {

// Climbs from the object itself through its parents to the first widget and returns the top-level
// window of that widget. Queries and sources are not widgets, so this is how they are matched to a
// window; null means there is no widget above.
QWidget* windowOf(const QObject* o)
{
    for (; o; o = o->parent())
        if (auto* w = qobject_cast<const QWidget*>(o))
            return w->window();
    return nullptr;
}

} // namespace

void TQZForm::PrepareDataSourceFor(TQZDataSource& source, const TRightFlags& rights)
{
    // The window's own data set refuses what these rights deny; a caller's
    // data set (an editor's) keeps the rights its own window gave it.
    auto* query = qobject_cast<TQZQuery*>(source.dataSet());
    // An editor's source may show a query that belongs to the list window. The two windows then
    // differ and the query keeps the rights of the list.
    if (query && windowOf(query) == windowOf(&source))
        query->Rights = rights;
    source.HookStateChange();
    source.RightAdd = rights.Add;
    source.RightEdit = rights.Edit;
    source.RightDelete = rights.Delete;
    source.RightPrint = rights.Print;
    source.RightCheck = rights.Verify;
    // Comes after the five flags, because it works from the values they hold at this moment.
    source.ApplyRights();
    source.EditColor = gEditColor;
    source.BrowseColor = gBrowseColor;
    source.ColorOnFocus = gFocusColor;
}

void TQZForm::BuildToolBarLayout(QFrame*& coolBar, QFrame*& toolBar, QWidget*& client)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    coolBar = new QFrame(this);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    auto* coolLayout = new QHBoxLayout(coolBar);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    toolBar = new QFrame(coolBar);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFocusPolicy(Qt::ClickFocus); // takes the focus on save, never in the tab order
    auto* barLayout = new QHBoxLayout(toolBar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    coolLayout->addWidget(toolBar);
    layout->addWidget(coolBar);
    client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the client area the spare height; the tool bar keeps its own.
    layout->addWidget(client, 1);
}

void TQZForm::EndToolBar(QFrame* toolBar)
{
    if (auto* l = qobject_cast<QHBoxLayout*>(toolBar->layout()))
        l->addStretch();
}

void TQZForm::BuildPopLayout(QFrame*& panel1, QFrame*& panel2)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setLayout(new QVBoxLayout);
    panel1->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel1, 1);
    panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFocusPolicy(Qt::ClickFocus); // takes the focus on save, never in the tab order
    // Starts without rows; AddPanelButton creates them when a button asks for one.
    auto* rows = new QVBoxLayout(panel2);
    rows->setContentsMargins(2, 4, 2, 4);
    rows->setSpacing(0);
    layout->addWidget(panel2);
}

QPushButton* TQZForm::AddPanelButton(QFrame* panel2, const QString& name, const QString& caption, bool visible,
                                     int row)
{
    // Rows of buttons side by side, centred, as the designs place them; a
    // window of 800 pixels holds seven or eight buttons a row.
    auto* rows = qobject_cast<QVBoxLayout*>(panel2->layout());
    // Adds the missing rows up to the wanted one, so row 1 on an empty panel creates rows 0 and 1.
    // The panel must have the QVBoxLayout from BuildPopLayout, holding nothing but these rows, as
    // the cast below relies on it.
    while (rows->count() <= row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addStretch();
        line->addStretch();
        rows->addLayout(line);
    }
    auto* line = static_cast<QHBoxLayout*>(rows->itemAt(row)->layout());
    auto* b = new QPushButton(caption, panel2);
    b->setObjectName(name);
    // In a dialog a push button is auto-default, and Enter in an edit field could press it.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(kPanelButtonSize);
    // Inserts before the closing stretch. The first button sees a count of 2 and goes to index 1,
    // the second a count of 3 and goes to index 2, so the buttons keep the order of the calls and
    // stay centred between the stretches.
    line->insertWidget(line->count() - 1, b);
    b->setVisible(visible);
    return b;
}

void TQZForm::AddStepButtons(QFrame* panel2, int row, QPushButton*& first, QPushButton*& prior, QPushButton*& next,
                             QPushButton*& last)
{
    first = AddPanelButton(panel2, QStringLiteral("button1_first"), QStringLiteral("首条"), true, row);
    prior = AddPanelButton(panel2, QStringLiteral("button1_prior"), QStringLiteral("前条"), true, row);
    next = AddPanelButton(panel2, QStringLiteral("button1_next"), QStringLiteral("下条"), true, row);
    last = AddPanelButton(panel2, QStringLiteral("button1_last"), QStringLiteral("末条"), true, row);
}

bool TQZForm::PressForKey(int& key, std::initializer_list<std::pair<int, QAbstractButton*>> keys, bool testVisible)
{
    for (const auto& [k, button] : keys) {
        // The first entry with this key decides. If its button cannot be pressed, the key keeps
        // its value and later entries for the same key are not tried.
        if (k != key)
            continue;
        if (PressButton(button, testVisible)) {
            key = 0;
            return true;
        }
        return false;
    }
    return false;
}

void TQZForm::ConfigureChild()
{
    if (!QZChild)
        return;
    QZChild->DataBaseName = DbName();
    QZChild->Language = gLanguage;
    QZChild->Color = gBrowseColor;
    QZChild->LabelColor = gLabelColor;
    QZChild->EditColor = gEditColor;
    QZChild->ColorOnFocus = gFocusColor;
    QZChild->SqlType = gSqlType;
    // Last, so that the controller already has its database name, language and colours when it
    // starts.
    StartChild();
}

void TQZForm::CreateEditQuery(TQZQuery*& query, TQZDataSource*& source, qz::UpdateSql* update)
{
    query = new TQZQuery(this);
    query->setObjectName(QStringLiteral("Query"));
    query->setCachedUpdates(true);
    query->setUpdateObject(update);
    source = AddEditSource(QStringLiteral("DS"));
    source->setDataSet(query);
    // Query and source refer to each other: the source shows the query, and the query finds its
    // source through QZDS.
    query->QZDS = source;
}

TQZDataSource* TQZForm::AddEditSource(const QString& name)
{
    auto* source = new TQZDataSource(this);
    source->setObjectName(name);
    source->setAutoEdit(false);
    source->ActiveColor = true;
    return source;
}

TQZQuery& TQZForm::RequireActive(TQZQuery* query)
{
    if (!query || !query->active())
        qz::Abort();
    return *query;
}

void TQZForm::PopAddRecord(TQZQuery* query, bool& adding)
{
    TQZQuery& q = RequireActive(query);
    // The work date is refreshed before the record is made, and only once the query is known to be
    // open. The adding flag is set last, so it stays unchanged if AddRecord is left early.
    RefreshWorkDate();
    q.AddRecord();
    adding = true;
}

void TQZForm::PopEditRecord(TQZQuery* query)
{
    TQZQuery& q = RequireActive(query);
    // An empty set ends the edit quietly, before the work date is touched.
    if (q.isEmpty())
        return;
    RefreshWorkDate();
    q.EditRecord();
}

void TQZForm::PopDeleteRecord(TQZQuery* query)
{
    TQZQuery& q = RequireActive(query);
    if (!q.isEmpty())
        q.DeleteRecord();
}

void TQZForm::PopSaveRecord(TQZQuery* query, QWidget* focusSink)
{
    // Order matters: leaving the edited control makes it write its text, then the number editors
    // are checked, and only then is the record saved. With a null focusSink both the focus change
    // and the number check are skipped.
    if (focusSink)
        focusSink->setFocus();
    if (focusSink && RefuseNumberEditors(focusSink->window()))
        return;
    TQZQuery& q = RequireActive(query);
    // A query that is not in an edit state has nothing to save and is left alone.
    if (q.editing())
        q.SaveRecord();
}

bool TQZForm::RefuseNumberEditors(QWidget* window)
{
    TQZEdit* refused = nullptr;
    const QString refusal = qz::numberEditorsRefusal(window, &refused);
    if (refusal.isEmpty())
        return false;
    ShowPrompt(refusal);
    // Relies on numberEditorsRefusal having set the editor whenever it returns a text.
    refused->setFocus(); // where the clerk puts it right
    return true;
}

void TQZForm::PopCancelRecord(TQZQuery* query) { RequireActive(query).CancelRecord(); }

void TQZForm::PopChooseRecord(TQZQuery* query)
{
    // Unlike the other record actions, a closed or empty set gets a message here. With a record
    // chosen, the window still has to pass its close query before it ends with mrOk.
    if (!query || !query->active() || query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个记录"));
        return;
    }
    CloseWith(mrOk);
}

void TQZForm::keyPressEvent(QKeyEvent* event)
{
    // Windows with a controller get their keys from it (before the controls).
    if (!QZChild) {
        // The handler gets a copy of the key and sets it to 0 to say it has used it, as
        // PressForKey does; the event then goes no further.
        int key = event->key();
        qz::guarded([&] { FormKeyDown(key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // The framework's windows have no cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
