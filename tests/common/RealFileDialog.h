#pragma once
// The program's real file dialog, looked at as a clerk sees it: a test's seam
// calls the real seam's chooser and, from the dialog's own event loop, gets
// the dialog once it is shown, and the files it lists under its filter.
#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QTimer>

#include <functional>

namespace qz::test {

// Runs `look` on the modal file dialog as soon as it is shown.
inline void whenFileDialogShows(std::function<void(QFileDialog&)> look)
{
    QTimer::singleShot(0, [look = std::move(look)]() mutable {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            look(*dialog);
        else
            whenFileDialogShows(std::move(look));
    });
}

// The names the dialog's list offers (greyed ones left out).
inline QStringList listedNames(QFileDialog& dialog)
{
    QStringList names;
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r) {
        const QModelIndex i = view->model()->index(r, 0, root);
        if (view->model()->flags(i) & Qt::ItemIsEnabled)
            names << i.data().toString();
    }
    return names;
}

} // namespace qz::test
