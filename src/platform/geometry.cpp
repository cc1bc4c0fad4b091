#include "platform/geometry.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace kv::platform {

int Twips(int tw) { return static_cast<int>(std::lround(tw / 15.0)); }

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

void SetGeometryTwips(QWidget* w, int left, int top, int width, int height) {
  if (w) w->setGeometry(TwipsRect(left, top, width, height));
}

void CentreAcross(QWidget* w, const QWidget* box) {
  if (!w || !box) return;
  w->move(box->x() + box->width() / 2 - w->width() / 2, w->y());
}

namespace {
QColor SystemColour(int index) {
  const QPalette pal = QApplication::palette();
  switch (index) {
    case 5: return pal.color(QPalette::Base);              // window background
    case 8: return pal.color(QPalette::Text);              // window text
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 16: return pal.color(QPalette::Mid);              // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);            // button highlight
    case 24: return pal.color(QPalette::ToolTipBase);
    case 23: return pal.color(QPalette::ToolTipText);
    default: return pal.color(QPalette::Button);           // 15, button face, and the rest
  }
}
}  // namespace

QColor FromVbColor(long bgr) {
  const auto v = static_cast<unsigned long>(bgr) & 0xFFFFFFFFUL;
  if (v & 0x80000000UL) return SystemColour(static_cast<int>(v & 0xFF));
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

long ToVbColor(const QColor& c) {
  return static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
         (static_cast<long>(c.blue()) << 16);
}

}  // namespace kv::platform
