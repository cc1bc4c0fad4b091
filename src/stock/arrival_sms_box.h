#pragma once
// The arrival's sale message by SMS: a check box without caption that sums the arrival's sale
// lines, the mobile number box whose every key release writes the message anew, the message
// box (shown from then until the send) and "Send SMS", which sends through the screen's SMS
// panel with its question and split. The arrival screen tells the box what the message names
// through a source it sets once:
//
//   sms_box = new stock::ArrivalSmsBox(s_, profile_, *this, sms_area);  // also makes smsframe
//   platform::SetGeometryTwips(sms_box, ...);  // within sms_area
//   platform::SetGeometryTwips(sms_box->smsframe, ...);
//   platform::SetGeometryTwips(sms_box->smsframe->txtLog, ...);
//   sms_box->setSource([this] {
//     return stock::ArrivalSmsFigures{txt_s_no->text(), txt_tno->text(), txt_date->text(),
//                                     state_.arrival_net_sale};
//   });
//
// The bags and weight are those of the last click on the check box; they stay when another
// arrival is opened, until the box is clicked again (an arrival without lines keeps them too).

#include <QFrame>
#include <functional>

#include "stock/arrival_profile.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv::core {
class Session;
}
namespace kv::platform {
class Screen;
}
namespace kv::sms {
class SmsPanel;
}

namespace kv::stock {

// What the message names of the arrival on the screen.
struct ArrivalSmsFigures {
  QString stk_no_text;  // the arrival number box as it stands
  QString truck, date;  // the truck number and the arrival date as shown
  double net_sale = 0;  // the arrival's net sale as the net-sale label shows it
};

class ArrivalSmsBox : public QFrame {
  Q_OBJECT
 public:
  // Built on the host screen (inside area when given) with the SMS panel of the profile's
  // screen name on the host (hidden until a send); the host's keyboard flow takes the number
  // box's rules.
  ArrivalSmsBox(core::Session& s, const ArrivalProfile& profile, platform::Screen& host, QWidget* area = nullptr);

  void setSource(std::function<ArrivalSmsFigures()> source) { source_ = std::move(source); }

  // The check box: the bags and net weight of the arrival's sale lines, where it has any.
  void sms_check_Click();
  // The message of the arrival on the screen, put into txt_sms, which is shown.
  void mbl_text_KeyUp();
  // "Send SMS": the question, the send of each part through the panel, then the message box
  // hidden and emptied (the number stays). Returns the messages sent.
  int Command11_Click();

  double bags() const { return bags_; }
  double weight() const { return weight_; }

  QCheckBox* sms_check = nullptr;
  QLineEdit* mbl_text = nullptr;
  QPlainTextEdit* txt_sms = nullptr;
  QPushButton* Command11 = nullptr;   // "Send SMS"
  sms::SmsPanel* smsframe = nullptr;  // a child of the host, placed by it

 private:
  core::Session& s_;
  const ArrivalProfile& profile_;
  std::function<ArrivalSmsFigures()> source_;
  double bags_ = 0, weight_ = 0;  // of the last click on the check box
};

}  // namespace kv::stock
