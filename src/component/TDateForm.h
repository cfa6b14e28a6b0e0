#pragma once
// The date picker: a calendar with month and year steps, F3 confirms, F4 closes.
#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

class TDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TDateForm(QWidget* parent = nullptr);

    QLabel* TitleLabel;
    QToolButton* PrevMonthBtn;
    QToolButton* NextMonthBtn;
    QToolButton* SpeedButton1; // one year back
    QToolButton* SpeedButton2; // one year forward
    QCalendarWidget* Calendar;
    QPushButton* button_ok;
    QPushButton* button_close;

    QDate CalendarDate() const;
    void SetCalendarDate(const QDate& date);

    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showTitle();
};
