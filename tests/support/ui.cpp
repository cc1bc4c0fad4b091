#include "support/ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "platform/grid.h"

namespace kv::test {

bool FocusOn(QWidget* w, Qt::FocusReason why) {
  w->setFocus(why);
  return QTest::qWaitFor([w] { return w->hasFocus(); });
}

void Focus(QWidget* w) { EXPECT_TRUE(FocusOn(w)) << "no focus on " << w->objectName().toStdString(); }

void WaitFocus(QWidget* w) {
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); })) << "no focus on " << w->objectName().toStdString();
}

void Type(QWidget* w, const QString& text) {
  Focus(w);
  QTest::keyClicks(w, text);
}

void Retype(QLineEdit* box, const QString& text) {
  Focus(box);
  box->selectAll();
  QTest::keyClicks(box, text);
}

void ClearAndType(QLineEdit* box, const QString& text) {
  box->clear();
  QTest::keyClicks(box, text);
}

void DeleteAndType(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
  if (QWidget* f = QApplication::focusWidget()) QTest::keyRelease(f, key, modifiers);
}

void Enter() { Key(Qt::Key_Return); }

void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* otherwise) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : otherwise;
  QTest::keyClick(target, key, modifiers);
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

void ClickChild(QWidget* parent, const QString& name) {
  auto* w = parent->findChild<QWidget*>(name);
  ASSERT_NE(w, nullptr) << name.toStdString();
  ASSERT_TRUE(w->isEnabled()) << name.toStdString();
  Click(w);
}

QStringList GridColumn(const platform::FlexGrid* grid, int col, int first, int last) {
  if (last < 0) last = grid->rows() - 1;
  QStringList r;
  for (int i = first; i <= last; ++i) r << grid->textMatrix(i, col);
  return r;
}

QStringList GridRow(const platform::FlexGrid* grid, int row, int cols) {
  if (cols < 0) cols = grid->cols();
  QStringList r;
  for (int c = 0; c < cols; ++c) r << grid->textMatrix(row, c);
  return r;
}

QStringList Items(const QComboBox* combo) {
  QStringList r;
  for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
  return r;
}

QStringList Items(const QListWidget* list) {
  QStringList r;
  for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
  return r;
}

bool IsShown(const QWidget* w) { return w->isVisibleTo(w->window()); }

bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

}  // namespace kv::test
