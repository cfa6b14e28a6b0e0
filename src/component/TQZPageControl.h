#pragma once
// A page control that refuses to leave a page while one of its data sources
// is editing, or the first page while the master query is empty.
#include "QZComponent.h"

#include <QPointer>
#include <QTabWidget>

#include <array>
#include <functional>

namespace qz {
class DataSource;
class DataSet;
}

class TQZPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TQZPageControl(QWidget* parent = nullptr);

    std::array<QPointer<qz::DataSource>, 7> DataSources; // DataSource1 ... DataSource7
    QPointer<qz::DataSet> QyMaster;
    qz::TColor Color = 0;

    // The window's own test before a page change: set allow to false to refuse.
    std::function<void(bool& allow)> OnChanging;

    // Installs the control's own test in front of OnChanging.
    void HookChanging();
    // True when the page may change now (the test of HookChanging).
    bool CanChange();
    // Changes the page through the test, as a click on a tab does.
    bool RequestPage(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hooked_ = false;
    std::function<void(bool&)> saved_;
};
