#include "QZUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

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

QString Seam::openFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString Seam::saveFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner, caption, folder, filter);
}

QString Seam::existingFolder(QWidget* owner, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner, caption, folder);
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
