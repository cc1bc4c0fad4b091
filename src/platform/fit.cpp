#include "platform/fit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/geometry.h"

namespace kv::platform {

namespace {

constexpr const char* kPageScroll = "page_scroll";
constexpr int kGap = 2;        // kept between a widened caption and the control beside it
constexpr int kEdgeRoom = 8;   // at most this much room is kept at the right edge of what grows
constexpr int kTitleBar = 32;  // a window manager's title bar
constexpr int kBorder = 4;     // and its borders

bool InLayout(const QLayout* layout, const QWidget* w) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) return true;
    if (InLayout(item->layout(), w)) return true;
  }
  return false;
}

bool PlacedByLayout(const QWidget* w) { return w->parentWidget() && InLayout(w->parentWidget()->layout(), w); }

bool IsViewport(const QWidget* w) {
  auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
  return area && area->viewport() == w;
}

// the controls placed beside w in what holds it
QList<QWidget*> Siblings(const QWidget* w) {
  QList<QWidget*> r;
  for (QObject* o : w->parentWidget()->children()) {
    auto* s = qobject_cast<QWidget*>(o);
    if (s && s != w && !s->isWindow()) r << s;
  }
  return r;
}

int RightOf(const QRect& g) { return g.x() + g.width(); }

bool SameRow(const QRect& a, const QRect& b) {
  return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// the furthest right any control in w reaches
int ContentRight(const QWidget* w) {
  int right = 0;
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c && !c->isWindow()) right = std::max(right, RightOf(c->geometry()));
  }
  return right;
}

void Widen(QWidget* w, int d, bool towardsLeft);

// w's contents reached further right (from contentRight): w grows so that they show, keeping
// the room it had at its right edge
void GrowToContents(QWidget* w, int contentRightBefore) {
  const int slack = w->width() - contentRightBefore;
  const int after = ContentRight(w);
  const int over = slack >= 0 ? after + std::min(slack, kEdgeRoom) - w->width() : after - contentRightBefore;
  if (over > 0) Widen(w, over, false);
}

void Widen(QWidget* w, int d, bool towardsLeft) {
  if (d <= 0) return;
  if (w->isWindow()) {
    w->resize(w->width() + d, w->height());
    return;
  }
  QWidget* holder = w->parentWidget();
  if (!holder) return;
  if (PlacedByLayout(w)) {  // the layout hands the room on
    Widen(holder, d, false);
    return;
  }
  const QRect g = w->geometry();
  if (IsViewport(holder)) {  // a page that scrolls
    w->resize(g.width() + d, g.height());
    return;
  }
  const QList<QWidget*> siblings = Siblings(w);
  const int contentBefore = ContentRight(holder);
  // the free room beside it in its row; controls hidden for now take no room
  int leftEdge = 0, rightEdge = std::max(holder->width(), RightOf(g));
  for (const QWidget* s : siblings) {
    const QRect sg = s->geometry();
    if (s->isHidden() || !SameRow(g, sg)) continue;
    if (sg.x() >= RightOf(g) - 1)
      rightEdge = std::min(rightEdge, sg.x() - std::min(kGap, sg.x() - RightOf(g)));
    else if (RightOf(sg) <= g.x() + 1)
      leftEdge = std::max(leftEdge, RightOf(sg) + std::min(kGap, g.x() - RightOf(sg)));
  }
  const int roomRight = std::max(0, rightEdge - RightOf(g));
  const int roomLeft = std::max(0, g.x() - leftEdge);
  if (towardsLeft && roomLeft >= d) {
    w->setGeometry(g.x() - d, g.y(), g.width() + d, g.height());
    return;
  }
  if (roomRight < d) {
    // everything from its right edge on moves right as one column
    const int shift = d - roomRight;
    for (QWidget* s : siblings)
      if (s->x() >= RightOf(g) - 1) s->move(s->x() + shift, s->y());
  }
  w->resize(g.width() + d, g.height());
  GrowToContents(holder, contentBefore);
}

bool RightAligned(const QWidget* w) {
  auto* l = qobject_cast<const QLabel*>(w);
  return l && (l->alignment() & Qt::AlignRight);
}

// the window's page that scrolls, if it is built on one
QScrollArea* PageScroll(QWidget* window) {
  return window->findChild<QScrollArea*>(kPageScroll, Qt::FindDirectChildrenOnly);
}

// a window on a scrolling page: as big as its page while the screen has room for it, and on
// the screen
void SizeToPage(QWidget* window, QScrollArea* scroll) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen || !scroll->widget()) return;
  const QRect area = screen->availableGeometry();
  // the window manager's frame: as it is once shown, and at least a title bar and borders
  QMargins frame(kBorder, kTitleBar, kBorder, kBorder);
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins m = handle->frameMargins();
    frame = QMargins(std::max(m.left(), frame.left()), std::max(m.top(), frame.top()),
                     std::max(m.right(), frame.right()), std::max(m.bottom(), frame.bottom()));
  }
  const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
  const int border = 2 * scroll->frameWidth();
  QSize want = scroll->widget()->size() + QSize(border, border);
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  if (want.height() > room.height()) want.rwidth() += bar;
  if (want.width() > room.width()) want.rheight() += bar;
  window->resize(want.boundedTo(room));
  QPoint at = window->pos();
  at.setX(std::max(area.x(), std::min(at.x(), area.x() + room.width() - window->width())));
  at.setY(std::max(area.y(), std::min(at.y(), area.y() + room.height() - window->height())));
  window->move(at);
}

}  // namespace

int CaptionShortfall(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    const QString text = l->text();
    if (text.isEmpty() || l->wordWrap() || Qt::mightBeRichText(text)) return 0;
    const int needed = l->fontMetrics().size(l->buddy() ? Qt::TextShowMnemonic : 0, text).width();
    const int room = l->contentsRect().width() - 2 * l->margin();
    return std::max(0, needed - room);
  }
  auto* b = qobject_cast<const QAbstractButton*>(w);
  if (!b || b->text().isEmpty()) return 0;
  QStyle::SubElement contents;
  if (qobject_cast<const QCheckBox*>(b))
    contents = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<const QRadioButton*>(b))
    contents = QStyle::SE_RadioButtonContents;
  else if (qobject_cast<const QPushButton*>(b))
    contents = QStyle::SE_PushButtonContents;
  else
    return 0;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  int room = b->style()->subElementRect(contents, &opt, b).width();
  if (contents == QStyle::SE_PushButtonContents && !b->icon().isNull()) room -= b->iconSize().width() + 4;
  const int needed = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
  return std::max(0, needed - room);
}

void FitToText(QWidget* window) {
  QList<QWidget*> captions;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || PlacedByLayout(w)) continue;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) captions << w;
  }
  // left to right, so that a column moved along is fitted after the one before it
  std::stable_sort(captions.begin(), captions.end(), [window](const QWidget* a, const QWidget* b) {
    return a->mapTo(window, QPoint()).x() < b->mapTo(window, QPoint()).x();
  });
  for (QWidget* w : captions) Widen(w, CaptionShortfall(w), RightAligned(w));
  if (QScrollArea* scroll = PageScroll(window)) SizeToPage(window, scroll);
}

QWidget* ScrollingPage(QWidget* window, int widthTwips, int heightTwips) {
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(kPageScroll);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName("page");
  page->resize(Twips(widthTwips), Twips(heightTwips));
  scroll->setWidget(page);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  window->resize(page->size());
  return page;
}

}  // namespace kv::platform
