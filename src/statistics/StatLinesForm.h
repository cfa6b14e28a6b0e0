#pragma once
// The frame of a drill-down list of bill lines behind a summary row: 790 ×
// 450, only print, the four steps over the summary's rows and close; the
// row's title above the grid; the grid's per-user layout (in
// SYS_SHOW_SELL_ENDPRODUCT_TABLE unless told) with its footers. The window states its
// statement, columns and title.
#include "StatDrillDown.h"
#include "TQZAppPopForm.h"

class QLabel;

class TStatLinesForm : public TQZAppPopForm {
    Q_OBJECT
public:
    // Set by the opener before the show: the summary's rows, conditions and keys.
    qz::stats::TStatDrillDown Drill;

    QLabel* QZ3DLabel1;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

protected:
    TStatLinesForm(QWidget* owner, const QString& name, const QString& caption, const QString& layoutForm,
                   const QString& layoutTable = QStringLiteral("SYS_SHOW_SELL_ENDPRODUCT_TABLE"));
};
