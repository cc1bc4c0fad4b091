#include "stock/arrival_sms_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/guarded.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/keyflow.h"
#include "platform/screens.h"
#include "sms/sms_panel.h"
#include "stock/arrival_rules.h"
#include "stock/arrival_store.h"

namespace kv::stock {

using platform::MakeAt;

ArrivalSmsBox::ArrivalSmsBox(core::Session& s, const ArrivalProfile& profile, platform::Screen& host, QWidget* area)
    : QFrame(area ? area : &host), s_(s), profile_(profile) {
  setObjectName("sms_box");
  platform::SetGeometryTwips(this, 0, 0, 5400, 1020);
  sms_check = MakeAt<QCheckBox>(this, "sms_check", 0, 30, 255, 255);
  mbl_text = MakeAt<QLineEdit>(this, "mbl_text", 300, 0, 1800, 315);
  Command11 = MakeAt<QPushButton>(this, "Command11", 2220, 0, 1200, 375, "Send SMS");
  txt_sms = MakeAt<QPlainTextEdit>(this, "txt_sms", 0, 420, 5400, 600);
  txt_sms->hide();
  smsframe = new sms::SmsPanel(s, profile.sms.panel_screen, &host);

  connect(sms_check, &QCheckBox::clicked, this, &ArrivalSmsBox::sms_check_Click);
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  // an empty number is let through: the panel sends what it is given
  host.flow().on(mbl_text).kind(platform::FieldKind::Mobile).onKeyUp([this] { mbl_text_KeyUp(); });
}

void ArrivalSmsBox::sms_check_Click() {
  if (!source_) return;
  bool numeric = false;
  const long long n = source_().stk_no_text.trimmed().toLongLong(&numeric);
  if (!numeric) return;  // no arrival has lines under such a number
  std::optional<std::pair<double, double>> sums;
  if (!core::Guarded(s_.dialogs, "Arrival SMS", [&] {
        ArrivalStore store(s_.db(), profile_, s_.firm.firm_no);
        if (profile_.sms.totals == SmsPolicy::Totals::Lines) {
          sums = store.lineBagsAndWeight(n);
        } else if (const LotSums lots = store.lotSums(n); lots.count > 0) {
          sums = std::pair{lots.bags, lots.weight};
        }
      }))
    return;
  if (!sums) return;  // nothing counted: the figures of the last click stay
  bags_ = sums->first;
  weight_ = sums->second;
}

void ArrivalSmsBox::mbl_text_KeyUp() {
  const ArrivalSmsFigures f = source_ ? source_() : ArrivalSmsFigures{};
  txt_sms->setPlainText(ArrivalSmsText(f.truck, f.date, bags_, weight_, f.net_sale, s_.firm.company_name));
  txt_sms->show();
}

int ArrivalSmsBox::Command11_Click() {
  const int sent = smsframe->AskAndSendSms(mbl_text->text(), txt_sms->toPlainText());
  txt_sms->hide();
  txt_sms->clear();
  return sent;
}

}  // namespace kv::stock
