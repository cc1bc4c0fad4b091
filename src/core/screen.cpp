#include "core/screen.h"

namespace kv::core {

Screen::Screen(Session& s, const QString& caption, QWidget* parent) : platform::Screen(parent), s_(s) {
  if (!caption.isEmpty()) setWindowTitle(caption);
  flow().setDialogs(&s.dialogs);
}

QString Screen::context() const { return objectName() + " (" + windowTitle() + ")"; }

void TellFailure(platform::Dialogs& dialogs, const QString& context, const std::exception& e) {
  platform::LogFailure(context, e);
  const platform::Failure f = platform::DescribeFailure(e);
  dialogs.message(f.text, f.title, f.icon);
}

}  // namespace kv::core
