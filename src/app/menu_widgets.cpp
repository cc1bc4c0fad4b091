#include "app/menu_widgets.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/screens.h"

namespace kv::app {

void ClickLabel::mousePressEvent(QMouseEvent* e) {
  emit pressed();
  QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  emit released();
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled()) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

void ClickLabel::enterEvent(QEnterEvent* e) {
  emit hovered();
  QLabel::enterEvent(e);
}

QString ShownCaption(const QString& stored) {
  return QString(stored).replace("&&", "\x01").remove('&').replace("\x01", "&");
}

QPixmap TilePicture(const QString& caption, int size, const QColor& colour) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.setPen(colour.darker(130));
  p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QString text = caption;
  text.remove('&');
  QString initials;
  for (const QString& w : text.split(QRegularExpression("[^A-Za-z0-9+]+"), Qt::SkipEmptyParts))
    if (initials.size() < 2) initials += w.at(0).toUpper();
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(size / 3);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initials.isEmpty() ? QString("•") : initials);
  return pm;
}

QWidget* MakeMenuItemWidget(const MenuItem& item, const platform::ScreenRegistry& screens, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName("item_" + (item.picture.isEmpty() ? item.captionControl : item.picture));
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(2);
  static const QColor palette[] = {QColor(0, 102, 153), QColor(0, 128, 96), QColor(153, 76, 0), QColor(102, 51, 153),
                                   QColor(170, 40, 60), QColor(30, 110, 170)};
  const QColor colour = palette[qHash(item.caption) % 6];
  if (!item.picture.isEmpty()) {
    auto* pic = new ClickLabel(box);
    pic->setObjectName(item.picture);
    pic->setPixmap(TilePicture(item.caption.isEmpty() ? item.picture : item.caption, 56, colour));
    pic->setAlignment(Qt::AlignCenter);
    pic->setCursor(item.onPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
    pic->setToolTip(ShownCaption(item.caption));
    if (item.onPicture) QObject::connect(pic, &ClickLabel::clicked, pic, item.onPicture);
    lay->addWidget(pic, 0, Qt::AlignHCenter);
  }
  if (!item.captionControl.isEmpty()) {
    auto* cap = new ClickLabel(box);
    cap->setObjectName(item.captionControl);
    cap->setText(ShownCaption(item.caption));
    cap->setAlignment(Qt::AlignCenter);
    cap->setWordWrap(true);
    if (item.onCaption) {
      cap->setCursor(Qt::PointingHandCursor);
      QObject::connect(cap, &ClickLabel::clicked, cap, item.onCaption);
    }
    lay->addWidget(cap);
  }
  if (!item.checkBox.isEmpty()) {
    auto* chk = new QCheckBox(item.checkCaption, box);
    chk->setObjectName(item.checkBox);
    lay->addWidget(chk, 0, Qt::AlignHCenter);
  }
  bool built = item.screens.isEmpty();
  for (const QString& s : item.screens) built = built || screens.has(s);
  box->setEnabled(built);
  if (!built) box->setToolTip("Not available in this version");
  box->setVisible(!item.hidden);
  return box;
}

}  // namespace kv::app
