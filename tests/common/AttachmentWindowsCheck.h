#pragma once
// The attachment windows of one record kind as its design has them: the
// list's size and buttons, what a double click does, the editor's size, its
// title, note and order editors, and the title's button while the row is only
// shown; both windows whole on the screen.
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectAttachmentForm.h"
#include "TestSupport.h"
#include "WindowFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

struct AttachmentWindowsShape {
    QSize list;             // a zero height: the width alone is fixed, the opener fixes the height
    bool fixedList = true;
    bool doubleClickOpens = true;
    QSize editor;           // the editor's client area; a zero side is not checked
    int titleWidth = 0;     // the title and note editors; 0: not checked
    int orderWidth = 0;     // 0: not checked
    int orderLength = 4;
    // While the row is only shown, the title's button: off and doing nothing,
    // off with Alt+Down browsing, or on and browsing.
    enum Browse { Inert, ClickKey, Opens } browse = Opens;
};

// With QZ_WINDOW_SCREENSHOTS=folder a window checked is saved there as CLASS.png.
inline void shootAttachmentWindow(QWidget& w)
{
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(w.metaObject()->className())
                      + QStringLiteral(".png"));
}

// `list`, shown, lists one row with a title; `seam` answers the windows.
// The choice "操作选择窗口" of browse or export is what opening means here.
inline void ExpectAttachmentWindows(TSelectAttachmentForm& list, ScriptedSeam& seam, const AttachmentWindowsShape& shape)
{
    const QString choice = QStringLiteral("操作选择窗口");
    auto opened = [&](const std::function<void()>& act) {
        seam.modalTitles.clear();
        act();
        QApplication::processEvents();
        return seam.modalTitles == std::vector<QString>{choice};
    };
    QApplication::processEvents();
    ASSERT_EQ(list.Query->recordCount(), 1);

    if (shape.list.height() > 0)
        EXPECT_EQ(list.size(), shape.list);
    else
        EXPECT_EQ(list.width(), shape.list.width());
    if (shape.fixedList)
        EXPECT_EQ(list.minimumWidth(), list.maximumWidth()) << "a list of fixed size";
    if (shape.fixedList && shape.list.height() > 0)
        EXPECT_EQ(list.minimumHeight(), list.maximumHeight()) << "a list of fixed size";
    if (!shape.fixedList)
        EXPECT_NE(list.minimumSize(), list.maximumSize()) << "a list the clerk sizes";
    for (QPushButton* b : {list.button_add, list.button_edit, list.button_delete, list.button_save, list.button_cancel,
                           list.button_find, list.button_close})
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
    for (QPushButton* b : {list.button_Ok, list.Button_Print})
        EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
    EXPECT_EQ(windowFitFaults(&list), QStringList{});
    shootAttachmentWindow(list);

    QTableView* view = list.DBGrid->view();
    EXPECT_EQ(opened([&] { emit view->doubleClicked(view->model()->index(0, 0)); }), shape.doubleClickOpens)
        << "a double click on the list";
    EXPECT_TRUE(opened([&] { QTest::mouseClick(list.button_find, Qt::LeftButton); })) << "the list's browse button";

    bool editorShown = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
        editor.show();
        QApplication::processEvents();
        editorShown = true;
        EXPECT_TRUE(editor.EditDataSet->editing());
        if (shape.editor.width() > 0)
            EXPECT_EQ(editor.width(), shape.editor.width()) << "the editor's client width";
        if (shape.editor.height() > 0)
            EXPECT_EQ(editor.height(), shape.editor.height()) << "the editor's client height";
        if (shape.titleWidth > 0) {
            EXPECT_EQ(editor.QZDBComboEdit1->width(), shape.titleWidth) << "the title editor";
            EXPECT_EQ(editor.QZDBEdit_NOTE->width(), shape.titleWidth) << "the note editor";
        }
        if (shape.orderWidth > 0)
            EXPECT_EQ(editor.QZDBEdit_ORDER->width(), shape.orderWidth) << "the order editor";
        EXPECT_EQ(editor.QZDBEdit_ORDER->MaxLength(), shape.orderLength);
        EXPECT_EQ(windowFitFaults(&editor), QStringList{});
        shootAttachmentWindow(editor);

        QTest::mouseClick(editor.button_cancel, Qt::LeftButton); // the row only shown now
        EXPECT_FALSE(editor.EditDataSet->editing());
        QToolButton* button = editor.QZDBComboEdit1->button();
        EXPECT_EQ(button->isEnabled(), shape.browse == AttachmentWindowsShape::Opens) << "the title's button";
        if (shape.browse == AttachmentWindowsShape::Opens)
            EXPECT_TRUE(opened([&] { QTest::mouseClick(button, Qt::LeftButton); })) << "the title's button";
        editor.QZDBComboEdit1->setFocus();
        EXPECT_EQ(opened([&] { QTest::keyClick(editor.QZDBComboEdit1, Qt::Key_Down, Qt::AltModifier); }),
                  shape.browse != AttachmentWindowsShape::Inert)
            << "Alt+Down on the title";
        EXPECT_EQ(opened([&] { editor.QZDBComboEdit1->OnButtonClick(); }), shape.browse != AttachmentWindowsShape::Inert)
            << "the title's button handler";
        editor.hide();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list.button_edit, Qt::LeftButton);
    EXPECT_TRUE(editorShown);
}

// The same for each list class of `Lists`, made, `prepare`d and shown.
template <class... Lists, class Prepare>
void ExpectEachAttachmentList(ScriptedSeam& seam, const AttachmentWindowsShape& shape, Prepare prepare)
{
    auto check = [&](auto* made) {
        std::unique_ptr<std::remove_pointer_t<decltype(made)>> list(made);
        SCOPED_TRACE(list->windowTitle().toStdString());
        prepare(*list);
        list->show();
        ExpectAttachmentWindows(*list, seam, shape);
    };
    (check(TQZForm::Create<Lists>()), ...);
}

} // namespace qz::test
