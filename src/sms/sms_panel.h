#pragma once
// The SMS panel every sending screen carries: the frame with the number, the text,
// Send and Quit, the modem log beside it, and the modem port (sms/modem.h).
//
// A host screen makes one panel with its own screen name, which chooses the pauses of
// its sends and its way of splitting long texts, places the frame and the log, and
// sends either through AskAndSendSms (the "SMS Permission" question and the split of
// its family) or, for screens that send without asking, by filling the two boxes and
// calling btnSend_Click:
//
//   sms_panel = new sms::SmsPanel(s, "stk_arrival", this);      // frame "smsframe"
//   platform::SetGeometryTwips(sms_panel, 120, 6000, 6000, 2000);
//   platform::SetGeometryTwips(sms_panel->txtLog, 6240, 6000, 3000, 2000);
//   ...
//   void stk_arrival::Command11_Click() {
//     sms_panel->AskAndSendSms(mbl_text->text(), txt_sms->toPlainText());
//     txt_sms->hide();
//   }
//
// While a send runs, the four controls are disabled and the host window refuses to close.
// Quit closes the host screen (with its own closing questions) and hides the panel; on a
// working screen, whose typing must not be lost with a Quit, it only hides the panel
// (setQuitAction(SmsPanel::QuitAction::HidePanel)).

#include <QFrame>
#include <QString>
#include <optional>

#include "sms/modem.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv::core { class Session; }

namespace kv::sms {

class SmsPanel : public QFrame {
  Q_OBJECT
 public:
  // host: the screen the frame and the log are placed on; hostScreen: its screen name;
  // frameName: the frame's name on that screen.
  SmsPanel(core::Session& s, const QString& hostScreen, QWidget* host, const QString& frameName = "smsframe");
  ~SmsPanel() override;

  enum class QuitAction { CloseHost, HidePanel };
  void setQuitAction(QuitAction action) { quit_ = action; }

  QLabel* lblNumber = nullptr;       // "Mobile No"
  QLineEdit* txtNumber = nullptr;
  QLabel* lblMessage = nullptr;      // "Message:"
  QPlainTextEdit* txtMessage = nullptr;
  QPushButton* btnSend = nullptr;    // "Send"
  QPushButton* btnQuit = nullptr;    // "Quit"; disabled while a send runs
  QPlainTextEdit* txtLog = nullptr;  // the modem log; a child of the host, placed by it
  ModemPort* MSComm1 = nullptr;

  // Sends the text of txtMessage to the number in txtNumber (both as they stand). Port
  // failures are shown ("Error: <n> - <description>") and the panel is usable again.
  // True when every byte went to the port; false on a port failure or when a send is
  // already running.
  bool btnSend_Click();
  // "Quit": closes the host screen and hides the panel, or only hides the panel on a working
  // screen; nothing while a send runs
  void btnQuit_Click();

  // The host family's question and split: fills the boxes, shows the frame, asks
  // "Want to Send SMS to this Person" ("SMS Permission", Yes/No) as the family does,
  // sends each part answered Yes, hides the frame. Returns the messages sent.
  int AskAndSendSms(const QString& number, const QString& text);

  // txtMessage as the modem gets it: each line break typed is CR LF
  QString MessageText() const;
  void setMessageText(const QString& text);

  bool sending() const { return sending_; }
  const QString& hostScreen() const { return host_screen_; }
  SmsSplit split() const { return split_; }
  // a test's own pause routine (sms/modem.h ModemPort::setWaiter)
  void setWaiter(ModemPort::Waiter w) { MSComm1->setWaiter(std::move(w)); }

  // appends one log line: date and time, a blank, the text, CR LF
  void ModemLog(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(QWidget* host);
  void SetControlsEnabled(bool on);

  core::Session& s_;
  QString host_screen_;
  SmsSplit split_;
  QString given_text_, shown_text_;  // the text last put in by code, and as the box shows it
  bool sending_ = false;
  QuitAction quit_ = QuitAction::CloseHost;
  QWidget* guarded_ = nullptr;  // the window refusing to close during the send
};

}  // namespace kv::sms
