#pragma once
// Controls of a screen placed at their twips positions, with the object name the
// screen's code and tests find them by. Every screen builds its controls with these.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "platform/geometry.h"

namespace kv::platform {

// names and places a control: (left, top, width, height) in twips
template <typename W>
W* Place(W* w, const QString& name, int left, int top, int width, int height) {
  w->setObjectName(name);
  SetGeometryTwips(w, left, top, width, height);
  return w;
}

inline QLabel* AddCaption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                          int height = 285) {
  return Place(new QLabel(text, parent), name, left, top, width, height);
}

inline QLineEdit* AddEdit(QWidget* parent, const QString& name, int left, int top, int width, int height = 315) {
  return Place(new QLineEdit(parent), name, left, top, width, height);
}

inline QComboBox* AddCombo(QWidget* parent, const QString& name, int left, int top, int width, int height = 315) {
  return Place(new QComboBox(parent), name, left, top, width, height);
}

inline QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width, int height = 375) {
  return Place(new QPushButton(caption, parent), name, left, top, width, height);
}

inline QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                           int height = 285) {
  return Place(new QCheckBox(caption, parent), name, left, top, width, height);
}

}  // namespace kv::platform
