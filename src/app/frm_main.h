#pragma once
// The main window: the login face (firm, user, password, year, effective dates) and
// the menu face (the tiles of the left column, the bottom bar and one of seven menu
// frames at a time).

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <memory>

#include "app/login.h"
#include "app/menu.h"
#include "app/menu_widgets.h"
#include "platform/report.h"
#include "platform/screens.h"

namespace kv::core { class Session; }
namespace kv::platform { class DateBox; }

namespace kv::app {

// The program's main window: not a screen of the registry (nothing opens it by name and it
// outlives every screen), but it keeps its keys, its keyboard flow and its quit question on
// the screen base. It is owned by whoever made it: closing it does not delete it.
class frm_main : public platform::Screen {
  Q_OBJECT
 public:
  explicit frm_main(core::Session& s);
  ~frm_main() override;

  // the login panel's controls
  QComboBox* cmb_company = nullptr;
  QLineEdit* tuname = nullptr;
  QLineEdit* tpass = nullptr;
  QComboBox* cmb_fin = nullptr;
  platform::DateBox* gdate1 = nullptr;
  platform::DateBox* gdate2 = nullptr;
  QComboBox* cmb_lang = nullptr;
  QPushButton* Command1 = nullptr;  // "&x"
  QPushButton* Command2 = nullptr;  // "&Login"
  QPushButton* Command3 = nullptr;  // "E&xit"
  QProgressBar* progress1 = nullptr;
  QTimer* Timer1 = nullptr;
  QFrame* login_frame = nullptr;
  QFrame* menu_left = nullptr;
  QFrame* low_frame = nullptr;
  QLabel* cap1 = nullptr;
  QLabel* cap2 = nullptr;
  QLabel* myimage = nullptr;
  QFrame* top_shape = nullptr;
  std::map<QString, QFrame*> frames;

  // handlers
  void Command2_Click();
  void Timer1_Timer();
  void cmb_company_Click(int index);
  void Form_Activate();
  void all_bal_Click();

  // frame switching
  void ShowMenuFrame(const QString& frame);
  void HideMenuFrames();
  void HideMenuFramesForLogin();
  void PlaceMenuFrames();
  // F1: back to the login face; every open screen is closed first (each with its
  // own questions), so nothing is left open on the database of the previous login
  void ShowLoginFace();
  // the frame shown now, empty when none
  QString shownFrame() const;

  MenuActions& actions() { return *actions_; }
  LoginService& loginService() { return login_; }
  // the window's print control (the all-balance report)
  platform::PrintJob& crep() { return *crep_; }

  // "Are you sure you want to quit?"; Yes ends the program (every screen with its questions).
  // No question while the program is already ending.
  bool queryClose() override;

 protected:
  // Form_Activate runs on every activation of the window, its own message boxes included
  void changeEvent(QEvent* e) override;

 private:
  void BuildLoginFace();
  void BuildMenuFace();
  void Form_Load();
  void SetCaption(const QString& years);
  void SetBackground(const QColor& c);
  // the focus in the user box with its text selected, so a name typed replaces it
  void FocusUserName();
  void ShowMenuFace();
  bool KeyDown(QKeyEvent* e);
  QWidget* control(const QString& name) const;
  // whether the check box of that name beside a menu item is ticked
  bool ticked(const QString& name) const;

  core::Session& s_;
  LoginService login_;
  std::unique_ptr<MenuActions> actions_;
  std::unique_ptr<platform::PrintJob> crep_;
};


}  // namespace kv::app
