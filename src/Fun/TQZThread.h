#pragma once
// The progress window of long operations: an animation, up to three bars and
// "停止". The operation itself shows it, advances it between its blocks
// (pumping events) and closes it; nothing runs on another thread.
#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;
class QProgressBar;
class QTimer;
class QFrame;

enum class TOptionKind { crCopy, crDelete, crFind };

// A small painted animation in place of the shell's copy, delete and find clips.
class TQZAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TQZAnimate(QWidget* parent = nullptr);
    void SetKind(TOptionKind kind) { kind_ = kind; update(); }
    TOptionKind Kind() const { return kind_; }
    void Play();
    void StopPlaying();
    bool Playing() const;
    int Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TOptionKind kind_ = TOptionKind::crCopy;
    int frame_ = 0;
    QTimer* timer_;
};

class TThreadForm : public QDialog {
    Q_OBJECT
public:
    explicit TThreadForm(QWidget* parent = nullptr);

    QFrame* Panel1;
    TQZAnimate* Animate1;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QProgressBar* ProgressBar3;
    QPushButton* Button1; // "停止"
    bool StopRequested = false;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override {} // only Stop closes it
};

class TQZThread : public QObject {
    Q_OBJECT
public:
    explicit TQZThread(QObject* owner = nullptr);
    ~TQZThread() override;

    QString Caption;
    TOptionKind Kind = TOptionKind::crCopy;
    // Copy of the window's stop request, refreshed when ProgressBar1() is read
    // and by SetBar2Position.
    bool StopRequested = false;

    // Visibility of the bars: remembered for the next Start, applied at once
    // while shown; reading gives the shown bar's visibility.
    bool ProgressBar1();
    bool ProgressBar2() const;
    bool ProgressBar3() const;
    void SetProgressBar1(bool visible);
    void SetProgressBar2(bool visible);
    void SetProgressBar3(bool visible);
    bool Active() const { return active_; }

    void Start();
    void Stop();
    void SetBar1Position(int position);
    void SetBar1Max(int maximum);
    void SetBar2Position(int position);
    void SetBar2Max(int maximum);

    TThreadForm* Form() const { return form_; }

private:
    QProgressBar* bar(int n) const;
    bool visible_[3] = {false, false, false};
    int max1_ = 0, max2_ = 0;
    bool active_ = false;
    QPointer<TThreadForm> form_;
};
