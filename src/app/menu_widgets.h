#pragma once
// Widgets of the menu items: a picture tile with its caption under it, clickable
// captions, and the check box some items carry. Shared by the main window and the
// landing consoles.

#include <QLabel>
#include <QWidget>

#include "app/menu.h"

namespace kv::platform { class ScreenRegistry; }

namespace kv::app {

// A caption or picture that acts on a click.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();
  void pressed();
  void released();
  void hovered();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
};

// A caption as stored ("&" marks the access key, "&&" is one ampersand) as it is shown.
QString ShownCaption(const QString& stored);

// a tile picture drawn from the caption (no image files ship with the program)
QPixmap TilePicture(const QString& caption, int size, const QColor& colour);

// Builds an item: the picture above its caption (and the check box, when it has one).
// The item is disabled while none of its screens is built.
QWidget* MakeMenuItemWidget(const MenuItem& item, const platform::ScreenRegistry& screens, QWidget* parent);

}  // namespace kv::app
