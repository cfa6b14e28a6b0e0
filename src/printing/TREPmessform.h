#pragma once
// The processing window the report run time shows while it writes the pages
// of a preview: "正在处理：" and "第 n 页".
#include <QDialog>

class QLabel;

class TREPmessform : public QDialog {
    Q_OBJECT
public:
    explicit TREPmessform(QWidget* owner = nullptr);
    QLabel* Label1; // the page number

    // Shows the number of the page being written (repainted at once).
    void ShowPageNumber(int page);
};
