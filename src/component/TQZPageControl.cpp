/*
 * Guards the page changes of a tab widget. An event filter catches presses and wheel turns on the
 * tab bar, RequestPage serves callers in code, and both decide through CanChange. After
 * HookChanging that test looks at the data first and then asks the window's handler; before it,
 * the handler alone decides.
 */
#include "TQZPageControl.h"

#include "QZDataSource.h"
#include "QZFun.h"

#include <QMouseEvent>
#include <QTabBar>

TQZPageControl::TQZPageControl(QWidget* parent) : QTabWidget(parent)
{
    // A click on another tab asks first; a refused click is swallowed.
    tabBar()->installEventFilter(this);
    tabBar()->setFocusPolicy(Qt::NoFocus);
}

bool TQZPageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)) {
        int index = -1;
        if (event->type() == QEvent::MouseButtonPress)
            index = tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A wheel turn names no target tab, so it is tested every time; a press on the current tab
        // or beside the tabs passes untested.
        if (event->type() == QEvent::Wheel || (index >= 0 && index != currentIndex())) {
            bool allow = false;
            // allow starts false, so a test that does not reach its end refuses the change.
            qz::guarded([&] { allow = CanChange(); });
            if (!allow)
                return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void TQZPageControl::HookChanging()
{
    if (hooked_)
        return;
    hooked_ = true;
    // Set OnChanging before this call: once hooked, CanChange asks saved_ instead.
    saved_ = std::move(OnChanging);
    OnChanging = nullptr;
    setCursor(Qt::PointingHandCursor);
}

bool TQZPageControl::CanChange()
{
    if (hooked_) {
        for (const auto& source : DataSources) {
            if (source && source->dataSet() && source->dataSet()->editing()) {
                ShowPrompt(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
                return false;
            }
        }
        // An empty master holds the user on page 0 only; from page 2 the move is allowed without
        // asking saved_.
        if (QyMaster && QyMaster->isEmpty()) {
            if (currentIndex() == 0) {
                ShowPrompt(QStringLiteral("没有主档数据记录，不能改变页面"));
                return false;
            }
            return true;
        }
        bool allow = true;
        if (saved_)
            saved_(allow);
        return allow;
    }
    bool allow = true;
    if (OnChanging)
        OnChanging(allow);
    return allow;
}

bool TQZPageControl::RequestPage(int index)
{
    if (index == currentIndex())
        return true;
    if (!CanChange())
        return false;
    setCurrentIndex(index);
    return true;
}
