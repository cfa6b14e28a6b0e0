#pragma once
// The root of the framework's windows: the Delphi-like life cycle (create
// once, show, close query, close action, destroy), the modal result, buttons
// pressed by function keys, navigation and tool-bar helpers shared by every
// base form.
#include "TQZChild.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSize>

#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QFrame;
class QPushButton;
class QToolButton;

namespace qz {
class DataSet;
}

class TFindFormDialog;
class TQZQuery;
class TQZDataSource;

class TQZForm : public QDialog {
    Q_OBJECT
public:
    // The pop-up windows' buttons are all of one size.
    static constexpr QSize kPanelButtonSize{76, 27};

    enum CloseAction { caHide, caFree };
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    explicit TQZForm(QWidget* owner = nullptr);
    ~TQZForm() override;

    // Creates a window and runs its FormCreate chain.
    template <class T, class... A> static T* Create(A&&... args)
    {
        T* form = new T(std::forward<A>(args)...);
        form->EnsureCreated();
        return form;
    }
    // Runs FormCreate once (also done before the first show).
    void EnsureCreated();

    // The controller of the window; null for windows without one.
    TQZChild* QZChild = nullptr;

    // Handlers a derived window overrides, calling the inherited one first.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
    virtual void FormClose(CloseAction& action) { (void)action; }
    virtual void FormDestroy() {}
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers mods)
    {
        (void)key;
        (void)mods;
    }

    // Closes the window with this modal result (the close checks apply).
    void CloseWith(int modalResult);
    int ModalResultValue() const { return modalResult_; }

    // Gives a button its click handler (the handler runs guarded).
    void OnClick(QAbstractButton* button, std::function<void()> handler);
    bool HasHandler(QAbstractButton* button) const;
    // The handler a button runs; empty when it has none.
    std::function<void()> ClickHandler(QAbstractButton* button) const { return handlers_.value(button); }
    // What a function key does: clicks the button only when it is enabled,
    // visible (when asked) and has a handler. True when it was clicked.
    bool PressButton(QAbstractButton* button, bool testVisible = true);

    // Navigation on a data set: promptEmpty says "没有数据记录" on an empty set.
    enum NavStep { navFirst, navPrior, navNext, navLast };
    static void Navigate(qz::DataSet* dataSet, NavStep step, bool promptEmpty);

    // The rights' buttons: each right governs its own button.
    static void EnableRightButtons(const TRightFlags& rights, QAbstractButton* add, QAbstractButton* edit,
                                   QAbstractButton* del, QAbstractButton* print);
    // The logon values and the work date into a query; `full` also sets the
    // computer's date and the database name (the list bases do, pop-ups do not).
    static void PrepareQueryFor(TQZQuery& query, bool full);
    // The rights and colours into a data source, which then switches its buttons.
    static void PrepareDataSourceFor(TQZDataSource& source, const TRightFlags& rights);

    // A button of the pop-ups' size in row `row` (0 = top) of the button panel.
    static QPushButton* AddPanelButton(QFrame* panel2, const QString& name, const QString& caption,
                                       bool visible = true, int row = 0);

    void setVisible(bool visible) override;
    void done(int result) override;

    // A window that fills the main window's client area: the size the main
    // window gives its child windows, less `heightLess` and 10 in width
    // (nothing while no main window has said its size).
    void FillMainClientArea(int heightLess = 35);
    // Places the shown window over the window it belongs to: centred across
    // it, its frame `top` pixels below the top of that window's client area,
    // on the screen.
    void PlaceOverOwner(int top);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Connects the controller's hooks to this window's handlers and starts it.
    void StartChild();
    // A query of this window over the whole of `table` on the book, not yet
    // opened; a definition table ("SYS_...") in its field order.
    TQZQuery* TableQuery(const QString& table, const QString& objectName = QString());
    // The find dialog "FindFormDialog" of a list: its caption, the table of
    // its "全部数据" button, and the window's value pickers.
    TFindFormDialog* AddFindDialog(const QString& caption, const QString& allDataTable,
                                   std::function<void(QString& value, QString& id, QString& field)> pick);
    // A tool button with the hand cursor, named and captioned.
    QToolButton* AddToolButton(QWidget* bar, const QString& name, const QString& caption, bool visible = true,
                               int tag = 0);
    void RunDestroy();
    // Turns the window's data sources off before a destructor closes their data sets.
    void SilenceSources();
    // The window's layout with a tool bar on top and a client area under it.
    void BuildToolBarLayout(QFrame*& coolBar, QFrame*& toolBar, QWidget*& client);
    // Closes the tool bar's row of buttons.
    static void EndToolBar(QFrame* toolBar);
    // A pop-up's layout: the editing area Panel1 over the button row Panel2.
    void BuildPopLayout(QFrame*& panel1, QFrame*& panel2);
    // The record steps "首条", "前条", "下条", "末条" of the editor and bill windows.
    void AddStepButtons(QFrame* panel2, int row, QPushButton*& first, QPushButton*& prior, QPushButton*& next,
                        QPushButton*& last);
    // Presses the button of a function key; true (and key := 0) when it did.
    bool PressForKey(int& key, std::initializer_list<std::pair<int, QAbstractButton*>> keys, bool testVisible = true);
    // The controller from the program-wide settings, then started.
    void ConfigureChild();
    // The window's edited query "Query" (cached updates through its update
    // object) and its data source "DS".
    void CreateEditQuery(TQZQuery*& query, TQZDataSource*& source, qz::UpdateSql* update);
    // A data source of the window named `name`: no auto edit, colours by state.
    TQZDataSource* AddEditSource(const QString& name);
    // Tool-bar actions on a closed data set end silently.
    static TQZQuery& RequireActive(TQZQuery* query);
    // The record cycle of the pop-up windows on their one data set: add and
    // edit start from a fresh work date, save lets the control being left
    // write its text first, OK needs a record.
    static void PopAddRecord(TQZQuery* query, bool& adding);
    static void PopEditRecord(TQZQuery* query);
    static void PopDeleteRecord(TQZQuery* query);
    static void PopSaveRecord(TQZQuery* query, QWidget* focusSink);
    // A save first refuses what a number editor of `window` holds that cannot
    // be stored, by the editor's caption (the message shown): true then.
    static bool RefuseNumberEditors(QWidget* window);
    static void PopCancelRecord(TQZQuery* query);
    void PopChooseRecord(TQZQuery* query);
    void keyPressEvent(QKeyEvent* event) override;

private:
    QHash<QAbstractButton*, std::function<void()>> handlers_;
    QPointer<QWidget> owner_;
    int modalResult_ = mrNone;
    bool created_ = false;
    bool inClose_ = false;
    bool destroyRun_ = false;
};
