#include "QZUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>

namespace qz::ui {

Seam::~Seam() = default;

void setUpMessageBox(QMessageBox& box, const Message& m)
{
    box.setWindowTitle(m.caption);
    box.setText(m.text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (m.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (m.buttons) {
    case OkOnly: box.setStandardButtons(QMessageBox::Ok); break;
    case YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    // The program's own captions, whatever language Qt would pick.
    const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
        {QMessageBox::Ok, u"确定"}, {QMessageBox::Cancel, u"取消"}, {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}};
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which))
            b->setText(QString::fromUtf16(caption));
    // The box is sized to the text's exact advance; a glyph drawn a pixel
    // wider than it (hinting, a fallback face) lost its right edge. Room of
    // half a character beside the text keeps the last one whole.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QMargins m = label->contentsMargins();
        label->setContentsMargins(m.left(), m.top(), m.right() + label->fontMetrics().height() / 2, m.bottom());
    }
}

int Seam::message(const Message& m)
{
    QMessageBox box(m.owner ? m.owner : QApplication::activeWindow());
    setUpMessageBox(box, m);
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return Ok;
    }
}

int Seam::execModal(QDialog& dialog) { return dialog.exec(); }

namespace {

// Qt's own file dialog writes a file's size and date by the machine's locale,
// often plain C ("2.93 KiB", "28 Dec 2026 09:15"): here they follow the
// program's locale, the size as "2.93 kB", the date as the program writes
// dates, with the time. A folder's type is one Qt's Chinese translation lacks.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

class FileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn
                                                  && index.column() != kTypeColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kTypeColumn)
            return files->isDir(source) ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
        if (index.column() == kDateColumn)
            return files->lastModified(source).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
    }
};

// The filters go by their names, as the Windows dialogs show them ("备份文件",
// never its pattern); a filter of bare patterns is named by its patterns.
QString namedFilters(const QString& filter)
{
    if (filter.isEmpty())
        return filter;
    static const QRegularExpression named(QStringLiteral("^.*\\([^()]*\\)$"));
    QStringList entries = filter.split(QStringLiteral(";;"));
    for (QString& entry : entries) {
        entry = entry.trimmed();
        if (!named.match(entry).hasMatch())
            entry = entry + QStringLiteral(" (") + entry + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString chosenPath(QWidget* owner, const QString& caption, const QString& folder, const QString& filter,
                   QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    QFileDialog dialog(owner, caption, folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!filter.isEmpty())
        dialog.setNameFilter(namedFilters(filter));
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new FileColumns(&dialog));
    // The date with its time is wider than the column Qt gives it.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(kDateColumn, QHeaderView::ResizeToContents);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString Seam::openFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter)
{
    return chosenPath(owner, caption, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString Seam::saveFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter)
{
    return chosenPath(owner, caption, folder, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString Seam::existingFolder(QWidget* owner, const QString& caption, const QString& folder)
{
    return chosenPath(owner, caption, folder, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

namespace {
Seam*& current()
{
    static Seam* s = nullptr;
    return s;
}
} // namespace

Seam& seam()
{
    static Seam real;
    return current() ? *current() : real;
}

void setSeam(Seam* s) { current() = s; }

int message(const Message& m) { return seam().message(m); }

int execModal(QDialog& dialog) { return seam().execModal(dialog); }

} // namespace qz::ui
