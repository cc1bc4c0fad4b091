#pragma once
// Twips, the unit every form position and size is given in, and the platform's colour numbers.
#include <QColor>
#include <QRect>

class QWidget;

namespace kv::platform {

// 1440 twips to the inch, 96 pixels to the inch: 15 twips to a pixel, rounded to the nearest.
int Twips(int tw);
QRect TwipsRect(int left, int top, int width, int height);
void SetGeometryTwips(QWidget* w, int left, int top, int width, int height);
// Moves w across (its top stays) so that its middle stands over the middle of box: left = the
// box's left + half its width - half w's width. Both are children of the same parent.
void CentreAcross(QWidget* w, const QWidget* box);

// Colour numbers are longs with red in the low byte, then green, then blue (255 is red,
// 65535 yellow, 14349263 the pale green RGB(207,243,218)). A number with the top bit set
// (&H8000000F) names a system colour, taken from the application's palette.
QColor FromVbColor(long bgr);
long ToVbColor(const QColor& c);

// Colours the screens name again and again.
inline constexpr long kVbWhite = 0xFFFFFF;
inline constexpr long kVbYellow = 0x00FFFF;
inline constexpr long kVbPaleGreen = 0xDAF3CF;
inline constexpr long kVbLightBlue = 0xFF8080;  // RGB(128,128,255)

}  // namespace kv::platform
