#pragma once
// What the small one-input dialogs share: a caption label and one input
// above "确定" and "关闭", OK = 1 and cancel = 2, and the button Esc presses.
#include <QDialog>

class QLabel;
class QPushButton;

class TQZInputDialog : public QDialog {
    Q_OBJECT
public:
    enum { mrOk = 1, mrCancel = 2 };

    QLabel* Label1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    virtual void Button_okClick() { done(mrOk); }
    virtual void Button_CloseClick() { done(mrCancel); }

    // The window's close box cancels.
    void reject() override { done(mrCancel); }

protected:
    // escapeIsOk: Esc presses "确定" (as these dialogs were designed), else "关闭".
    TQZInputDialog(QWidget* parent, const QString& caption, const QString& label, QWidget* input, bool escapeIsOk);
    void keyPressEvent(QKeyEvent* event) override;
    // Refuses OK with the message and puts the focus back into the input.
    void refuse(const QString& message);

    QWidget* input_;
    bool escapeIsOk_;
};
