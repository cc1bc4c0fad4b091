#pragma once
// The landing consoles: small menu windows that stand in for the main menu for
// particular users (trial balance work, the shop's daily work, the bikri desk),
// and the wait panel shown during long updates.

#include <QWidget>
#include <functional>
#include <vector>

#include "app/menu.h"
#include "core/screen.h"

namespace kv::app {

class Console : public core::Screen {
  Q_OBJECT
 public:
  // mainHidden tells whether the main window is hidden: closing the console then
  // ends the program rather than leaving it running with no window
  Console(core::Session& s, const QString& name, const QString& caption, std::vector<MenuItem> items,
          std::function<bool()> mainHidden);

  // the only window left: closing it ends the program (every screen with its questions)
  bool queryClose() override;

 private:
  std::function<bool()> mainHidden_;
};

// Registers "trial", "dukan", "e1l" and "bikri_only".
void RegisterConsoles(core::Session& s, std::function<bool()> mainHidden);

// The wait panel: a small frameless panel centred on the screen while a long update
// runs; input to the program's windows is blocked while it shows.
class WaitPanel {
 public:
  WaitPanel();
  ~WaitPanel();
  WaitPanel(const WaitPanel&) = delete;
  WaitPanel& operator=(const WaitPanel&) = delete;
  QWidget* widget() const { return panel_; }

 private:
  QWidget* panel_;
};

}  // namespace kv::app
