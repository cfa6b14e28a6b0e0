#pragma once
// How the statistics tests answer a window's find dialog, sort question and
// employee picker, pick a tree node, press a key and close the print chooser,
// as the user does.
#include "StatsBook.h"
#include "TQZFindForm.h"
#include "TSelectPrintTableForm.h"
#include "TQZTreeView.h"
#include "TSelectEmployeeForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace statstest {

// Confirms the find dialog with "全部数据".
inline std::function<int(QDialog&)> allData()
{
    return [](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        f.show();
        QTest::mouseClick(f.Button_AllData, Qt::LeftButton);
        return f.result();
    };
}

// One condition: the field of `caption`, the relation, the typed value
// (none: the value button's picker gives it).
inline std::function<int(QDialog&)> findBy(const char* caption, const char* relation, const char* value,
                                           QStringList* offered = nullptr)
{
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        f.show();
        if (offered)
            for (int i = 0; i < f.FieldComboBox->count(); ++i)
                *offered << f.FieldComboBox->itemText(i);
        // The dialog keeps the last find's conditions: they go first.
        while (f.ConditionList->count() > 0) {
            f.ConditionList->setCurrentRow(0);
            QTest::mouseClick(f.Button_Clear, Qt::LeftButton);
        }
        const int field = f.FieldComboBox->findText(QString::fromUtf8(caption));
        EXPECT_GE(field, 0) << caption;
        f.FieldComboBox->setCurrentIndex(field);
        emit f.FieldComboBox->activated(field);
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QString::fromUtf8(relation)));
        if (!value)
            QTest::mouseClick(f.ButtonEditButton, Qt::LeftButton);
        else if (f.ValueComboBox->isVisible())
            f.ValueComboBox->setCurrentText(QString::fromUtf8(value));
        else
            f.TextEdit->setText(QString::fromUtf8(value));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    };
}

// Answers the employee picker with the employee of `id`, by F3.
inline std::function<int(QDialog&)> pickEmployee(const char* id)
{
    return [=](QDialog& d) {
        auto& picker = dynamic_cast<TSelectEmployeeForm&>(d);
        picker.show();
        EXPECT_TRUE(picker.Query_Select->locate(QStringLiteral("EMPLOYEE_ID"), {QString::fromLatin1(id)}));
        QTest::keyClick(&picker, Qt::Key_F3);
        return picker.result();
    };
}

inline Offered& lastSortOffer()
{
    static Offered offered;
    return offered;
}

// Answers the sort question with item `index` (-1 closes it), keeping what it offered.
inline std::function<int(QDialog&)> sortBy(int index, QStringList* items = nullptr)
{
    auto answer = choose(index, &lastSortOffer());
    return [answer, items](QDialog& d) {
        const int result = answer(d);
        EXPECT_EQ(lastSortOffer().title, QStringLiteral("排序方式选择"));
        if (items)
            *items = lastSortOffer().items;
        return result;
    };
}

// A function key as the user presses it: at the control that has the focus.
inline void pressIn(QWidget* window, int key)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key(key));
}

// Presses "打印F11" and closes the chooser it opens, which must be of
// `printIndex` over `rows` with the field `field` to design with; the rows
// the list held then (-1: no chooser, -2: the list was not open).
inline int printedRows(QWidget* window, const TQZQuery& rows, const QString& printIndex, const QString& field, ScriptedSeam& seam)
{
    int printed = -1;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        EXPECT_EQ(chooser.PrintIndex, printIndex);
        EXPECT_EQ(chooser.PrintDataSet.data(), &rows);
        EXPECT_NE(rows.findField(field), nullptr) << field.toStdString();
        printed = rows.active() ? rows.recordCount() : -2;
        return int(QDialog::Rejected);
    });
    pressIn(window, Qt::Key_F11);
    EXPECT_TRUE(seam.modalHandlers.empty());
    seam.modalHandlers.clear();
    return printed;
}

// Selects the node of code `id` ("G001": the root), expanding its parents.
inline void selectNode(TQZTreeView* tree, const char* id)
{
    const QString code = QString::fromLatin1(id);
    for (int n = 3; n < code.size(); n += 3)
        if (QTreeWidgetItem* node = tree->FindNode(code.left(n)))
            node->setExpanded(true);
    QTreeWidgetItem* node = code == QLatin1String("G001") ? tree->RootNode() : tree->FindNode(code);
    ASSERT_NE(node, nullptr) << id;
    tree->setCurrentItem(node);
}

} // namespace statstest
