#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace kv::platform {

namespace {
QWidget* Parent() { return QApplication::activeWindow(); }
}

Answer QtDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
  QMessageBox box(Parent());
  box.setWindowTitle(title.isEmpty() ? appTitle_ : title);
  box.setText(text);
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); box.setDefaultButton(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); box.setDefaultButton(QMessageBox::Yes); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok);
  }
}

QString QtDialogs::input(const QString& prompt, const QString& title, bool masked) {
  bool ok = false;
  QString s = QInputDialog::getText(Parent(), title.isEmpty() ? appTitle_ : title, prompt,
                                    masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
  return ok ? s : QString();
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(Parent(), title, folder, filter);
}

QString QtDialogs::saveFile(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getSaveFileName(Parent(), title, folder, filter);
}

}  // namespace kv::platform
