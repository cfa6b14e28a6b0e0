#pragma once
// The deletion of old data: every order up to a year with its lines, bills,
// receipts and gifts, or all business data; one transaction, the attached
// files after it, then the tables packed.
#include "QZBulkDelete.h"
#include "TQZBaseForm.h"
#include "TQZKeyDialog.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class TQZEdit;
class TQZThread;

namespace qz::shell {

// Every folder's steps for the scope: orders, receipts, bills and gifts up
// to a year; for all data the clients with their gifts, affairs and
// contacts, the orders, receipts, bills and the products.
std::vector<BulkDeleteStep> BusinessDataDeletion(const DataDeletionScope& scope);

// Runs them in one transaction and removes the deleted rows' attached files
// once it has committed. Throws on a database error, every row and file kept.
void DeleteBusinessData(Database& db, const DataDeletionScope& scope);

} // namespace qz::shell

// "删除年份输入窗口": a year of four digits.
class TYearForm : public TQZKeyDialog {
    Q_OBJECT
public:
    explicit TYearForm(QWidget* owner = nullptr);

    QLabel* Label1;         // "删除年份"
    TQZEdit* QZEdit1;       // the year
    QPushButton* Button_ok; // "确定"
    QPushButton* Button_Close;

    void FormShow() override;
    void Button_okClick();
    int Year() const;
};

// "数据删除选择窗口".
class TDeleteDataForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TDeleteDataForm(QWidget* owner = nullptr);
    ~TDeleteDataForm() override;

    QRadioButton* RadioButton0; // up to a year
    QRadioButton* RadioButton1; // all business data
    QPushButton* Button_ok;     // "确定"
    QPushButton* Button_Close;  // "关闭"

    void FormShow() override;
    void Button_okClick();
    // The year dialog, made on first use and kept with its last entry.
    TYearForm& YearForm();

private:
    void run(const qz::DataDeletionScope& scope);

    std::unique_ptr<TYearForm> yearForm_;
    TQZThread* progress_ = nullptr;
};
