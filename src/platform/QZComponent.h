#pragma once
// What the framework reads of any component of a window: its name, its tag,
// and the windows' component lists in creation order.
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

namespace qz {

// Colours stay Delphi TColor integers ($00BBGGRR) where they are stored.
using TColor = quint32;
inline QColor toQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline TColor fromQColor(const QColor& c) { return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16); }
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBtnFace = 0xF0F0F0;
inline constexpr TColor clActiveCaption = 0xD1B499; // the title bar of an active window: red 153, green 180, blue 209

// The tag of a component (a dynamic property; 0 when never set).
int tagOf(const QObject* o);
void setTag(QObject* o, int tag);

// Every component of a window, depth first in creation order (the window itself excluded).
QList<QObject*> componentsOf(const QObject* owner);
// The first component of that exact (case-sensitive) name.
QObject* findComponent(const QObject* owner, const QString& name);

} // namespace qz
