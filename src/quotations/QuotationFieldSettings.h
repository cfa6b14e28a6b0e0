#pragma once
// "设 置" of the quotation windows: the quotation field designer, for the
// administrator only. Until the designer is part of the program a window of
// its caption stands in for it, which changes nothing.
#include <QDialog>

class QLabel;
class QPushButton;
class TQZNDBGrid;
class TQZQuery;

class TQuotationFieldStandInForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuotationFieldStandInForm(QWidget* parent = nullptr);

    TQZQuery* FieldDefQuery = nullptr; // the opener's open definition query
    bool Changed = false;              // definitions were changed and saved
    QLabel* Label1;
    QPushButton* Button_Close;
};

namespace qz::quotations {

// Refuses anyone but the administrator ("只有系统管理员才能设置"); otherwise shows
// the designer over the opener's definition query. True when definitions changed.
bool DesignQuotationFields(QWidget* owner, TQZQuery* definitions);
// The same; after a change the definitions are read again, `quotes` is
// closed and every user's layouts of the one-client grid go, and those of the
// list too when `alsoList`. The window then rebuilds its columns.
bool ChangeQuotationFields(QWidget* owner, TQZQuery& definitions, TQZQuery& quotes, TQZNDBGrid& grid, bool alsoList);

} // namespace qz::quotations
