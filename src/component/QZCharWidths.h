#pragma once
// Widths counted in characters (field display widths, stored grid layouts)
// turned into pixels of the font that shows them, and back. A character is
// as wide as the font's widest digit, so dates and numbers never clip.
#include <QFont>

namespace qz {

// Room a cell keeps beside its text: 2 pixels left, 3 right, the grid line.
inline constexpr int kCellMargin = 6;

// Pixels of one character of this font.
int charPixels(const QFont& font);
// Width of a cell that shows `chars` characters.
int pixelsForChars(int chars, const QFont& font);
// The characters a cell of this width shows (nearest whole number, at least
// 0); the exact inverse of pixelsForChars.
int charsForPixels(double pixels, const QFont& font);

} // namespace qz
