#pragma once
// Building a screen's controls: each is a real widget whose object name is its
// control name, placed in twips.
#include <utility>

#include "platform/geometry.h"

class QWidget;

namespace kv::platform {

// new W(args..., parent) named name
template <typename W, typename... A>
W* Make(QWidget* parent, const char* name, A&&... args) {
  auto* w = new W(std::forward<A>(args)..., parent);
  w->setObjectName(name);
  return w;
}

// the same, placed at left, top with width and height (twips)
template <typename W, typename... A>
W* MakeAt(QWidget* parent, const char* name, int left, int top, int width, int height, A&&... args) {
  W* w = Make<W>(parent, name, std::forward<A>(args)...);
  SetGeometryTwips(w, left, top, width, height);
  return w;
}

}  // namespace kv::platform
