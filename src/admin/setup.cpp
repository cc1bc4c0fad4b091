#include "admin/setup.h"

#include "admin/arrival_recount.h"
#include "admin/check_screens.h"
#include "admin/merge.h"
#include "admin/maintenance.h"
#include "admin/schema_upgrade.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/controls.h"
#include "platform/fit.h"
#include "platform/geometry.h"
#include "platform/window.h"

namespace kv::admin {

using platform::FieldKind;
using platform::Icon;

namespace {

using platform::MakeAt;

struct CheckSetting {
  QCheckBox* setup::*member;
  const char* control;
  const char* column;
  const char* caption;
};

// the check boxes, in the order of the row's columns
const CheckSetting kChecks[] = {
    {&setup::iscode, "iscode", "code", "Code Required"},
    {&setup::netwt, "netwt", "nwt", "Net Wt Req"},
    {&setup::agent, "agent", "agent", "Agent"},
    {&setup::cold, "cold", "cold", "Cold"},
    {&setup::sender, "sender", "sender", "Sender"},
    {&setup::transport, "transport", "transport", "Transport"},
    {&setup::quality, "quality", "quality", "Quality"},
    {&setup::Load_tulai, "Load_tulai", "lab_tulai_sep", "Load Tulai Seperate"},
    {&setup::load_tulai_auto, "load_tulai_auto", "lab_tulai_auto", "Load Tulai Automatic"},
    {&setup::multi_farmer, "multi_farmer", "multi_farmer", "Multi Farmer Required"},
    {&setup::cash_here, "cash_here", "cash_sale_here", "Cash Sale Here"},
    {&setup::lotno, "lotno", "lotno", "Lotno"},
    {&setup::comm_agency, "comm_agency", "comm_agency", "Commision Agency"},
    {&setup::discount, "discount", "disc_voc", "Show discount in voucher"},
    {&setup::chk_stk_manual, "chk_stk_manual", "stk_manual", "Stock No Manual"},
    {&setup::sub_farmer_bikri, "sub_farmer_bikri", "sub_bikri", "S-Farmer Stat from Bikri"},
    {&setup::chk_show_billno, "chk_show_billno", "billno_show", "Show Bill No"},
    {&setup::caret_ind, "caret_ind", "caret_ind", "Caret in Individual Firm"},
    {&setup::rokad_asitis, "rokad_asitis", "rokad_asitis", "Show Udhar Collectrion as it is"},
    {&setup::stk_Exp_seperate, "stk_Exp_seperate", "stk_Exp_seperate", "Stock Exp Seperate"},
    {&setup::majuri_two, "majuri_two", "majuri_two", "Majuri Has Seperate two Accounts"},
    {&setup::f_caret_sale_only, "f_caret_sale_only", "f_caret_sale_only", "Farmer Caret Entry  from Sale only"},
    {&setup::cash_sale_manual, "cash_sale_manual", "cash_sale_manual", "Cash Sale Manual Feed"},
    {&setup::cash_disc_2, "cash_disc_2", "cash_disc_2", "Flat Cash Discount 2%"},
    {&setup::load_cust, "load_cust", "load_cust", "Loading Customer Seperate"},
    {&setup::round_off, "round_off", "round_off", "Round off "},
    {&setup::user_right, "user_right", "user_right", "user rights"},
    {&setup::cashsaledisc, "cashsaledisc", "cashsaledisc", "Cash Sale discount 2% auto IN Cash Book"},
};

// the maintenance commands of the screen: control, caption, in the operations frame,
// what a click does
struct MaintenanceCommand {
  const char* control;
  const char* caption;
  bool operations;
  std::function<void(core::Session&, setup&)> run;
};

const std::vector<MaintenanceCommand>& MaintenanceCommands() {
  using S = core::Session;
  static const std::vector<MaintenanceCommand> list = {
      // the administrator's frame
      {"Command12", "Blank", true, [](S& s, setup&) { ClearAllTransactions(s); }},
      {"Command3", "Data Corrupt Report", true,
       [](S& s, setup&) {
         if (AskAccessCode(s, "Password")) s.screens.open("data_corrupt");
       }},
      {"Command5", "Cash 2% set", true, [](S& s, setup&) { SetCashDiscount(s); }},
      {"Command27", "Opening", true, [](S& s, setup&) { FixOpenings(s); }},
      {"Command25", "F_Date_Stamp", true, [](S& s, setup&) { StampSaleBikriTotals(s); }},
      {"Command23", "date_r", true, [](S& s, setup&) { StampLastSaleDates(s); }},
      {"Command18", "update_load_c_name", true, [](S& s, setup&) { FillLoadCustomerNames(s); }},
      {"Command13", "cash load", true, [](S& s, setup&) { ClearCashBuyers(s); }},
      {"Command8", "Stk Exp Update", true, [](S& s, setup&) { UpdateArrivalExpenses(s); }},
      {"Command10", "Sale Type", true, [](S& s, setup&) { SetSaleTypes(s); }},
      {"Command2", "Command2", true, [](S& s, setup&) { FillAgentCodes(s); }},
      {"Command19", "Query", true, [](S& s, setup& w) { RunFreeQuery(s, w.Text1->text()); }},
      // beside the settings
      {"Command7", "Merge Accounts", false,
       [](S& s, setup& w) {
         if (MergeAccessGranted(s)) s.screens.open("merge");
         w.close();  // right code or not, the settings screen closes
       }},
      {"Command34", "stk_exp_all_table_recreate", false, [](S& s, setup&) { RecreateArrivalExpenseTables(s); }},
      {"Command33", "stk exp all", false,
       [](S& s, setup& w) { RefillArrivalExpenses(s, [&w](const QString& last) { w.setWindowTitle(last); }); }},
      {"Command28", "New update(XW)", false, [](S& s, setup&) { CountBagsSold(s); }},
      {"Command17", "Xw Error", false,
       [](S& s, setup& w) {
         QStringList found;
         w.xwlist->clear();
         RepairArrivalsWithoutLots(s, found);
         w.xwlist->addItems(found);
       }},
      {"Command53", "bikri +sale mis", false, [](S& s, setup&) { FillBikriLotExpenses(s); }},
      {"Command59", "Maintenance", false, [](S& s, setup&) { AlignAccountGroups(s); }},
      {"Command61", "All code", false, [](S& s, setup&) { RemoveUnusedCustomers(s); }},
      {"Command21", "Repair", false, [](S& s, setup&) { RepairTables(s); }},
      {"Command52", "Command52", false, [](S& s, setup&) { RemoveDuplicateAdvanceSources(s); }},
  };
  return list;
}

}  // namespace

setup::setup(core::Session& s) : core::Screen(s, "Setup Module") {
  BuildControls();
  // a screen opened after it was closed starts from the stored row
  LoadSettings();
  ShowValues();
  platform::CentreOnScreen(this);
}

void setup::BuildControls() {
  // taller than a small screen has room for: the form scrolls
  QWidget* page = platform::ScrollingPage(this, 15000, 10500);

  // the check boxes in two columns of fourteen
  int i = 0;
  for (const CheckSetting& c : kChecks) {
    auto* box = MakeAt<QCheckBox>(page, c.control, i < 14 ? 120 : 3720, 120 + (i % 14) * 300, 3480, 285, c.caption);
    this->*c.member = box;
    checks_[c.column] = box;
    const QString column = c.column;
    connect(box, &QCheckBox::toggled, this, [this, column](bool on) {
      if (!filling_) s_.settings.setLiveFlag(column, on);
    });
    ++i;
  }

  auto text = [this](QWidget* parent, const char* name, const char* column, int maxLength, int left, int top,
                     int width) {
    auto* e = MakeAt<QLineEdit>(parent, name, left, top, width, 315);
    e->setMaxLength(maxLength);  // the width of the row's column
    texts_[column] = e;
    const QString col = column;
    connect(e, &QLineEdit::textChanged, this, [this, col](const QString& t) {
      if (!filling_) s_.settings.setLive(col, t);
    });
    return e;
  };

  lbl_load = MakeAt<QLabel>(page, "lbl_load", 120, 4560, 1000, 285, "Load");
  load = text(page, "load", "lab_chg", 20, 1200, 4530, 1200);
  lbl_tulai = MakeAt<QLabel>(page, "lbl_tulai", 2640, 4560, 1000, 285, "tulai");
  tulai = text(page, "tulai", "tulai_chg", 20, 3720, 4530, 1200);
  round_paise = text(page, "round_paise", "round_paise", 20, 5040, 4530, 1200);
  round_paise->setToolTip("Round off above paise");

  lbl_ent_style = MakeAt<QLabel>(page, "lbl_ent_style", 120, 5010, 1000, 285, "Entry Style");
  ent_style = MakeAt<QComboBox>(page, "ent_style", 1200, 4980, 1800, 315);
  ent_style->addItems({"General", "Multi", "Bill", "G+M", "All"});
  connect(ent_style, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) s_.settings.setLive("entry_Style", QString::number(index));
  });

  // the rate is changed with the parameter editor only
  lbl_mtax = MakeAt<QLabel>(page, "lbl_mtax", 3240, 5010, 1000, 285, "Mandi Tax");
  txt_mtax = MakeAt<QLineEdit>(page, "txt_mtax", 4320, 4980, 1200, 315);
  txt_mtax->setReadOnly(true);

  Command1 = MakeAt<QPushButton>(page, "Command1", 120, 5640, 1320, 420, "&Apply");
  Command4 = MakeAt<QPushButton>(page, "Command4", 1560, 5640, 1320, 420, "E&xit");
  Command46 = MakeAt<QPushButton>(page, "Command46", 3000, 5640, 1320, 420, "Parameter");
  Command6 = MakeAt<QPushButton>(page, "Command6", 4440, 5640, 1320, 420, "Error Report");
  connect(Command1, &QPushButton::clicked, this, &setup::Command1_Click);
  setExitButton(Command4);
  connect(Command46, &QPushButton::clicked, this, &setup::Command46_Click);
  connect(Command6, &QPushButton::clicked, this, &setup::Command6_Click);

  op_frame = MakeAt<QGroupBox>(page, "op_frame", 7320, 120, 7560, 6000);
  firm_code = text(op_frame, "firm_code", "firm_code", 20, 240, 300, 1680);
  tot_firms = text(op_frame, "tot_firms", "total_firm", 10, 2040, 300, 1200);

  // the upgrade and maintenance commands: four columns in the frame, five a row
  // below the settings
  int inFrame = 0, outside = 0;
  auto place = [&](const char* control, const char* caption, bool operations) {
    QPushButton* b;
    if (operations) {
      b = MakeAt<QPushButton>(op_frame, control, 240 + (inFrame % 4) * 1800, 840 + (inFrame / 4) * 420, 1740, 390,
                              caption);
      ++inFrame;
    } else {
      b = MakeAt<QPushButton>(page, control, 120 + (outside % 5) * 1800, 6240 + (outside / 5) * 420, 1740, 390,
                              caption);
      ++outside;
    }
    return b;
  };
  for (const UpgradeCommand& c : UpgradeCommands()) {
    QPushButton* b = place(c.control, c.caption, c.operations);
    upgrades[c.control] = b;
    const QString control = c.control;
    connect(b, &QPushButton::clicked, this, [this, control] { Upgrade_Click(control); });
  }
  for (const MaintenanceCommand& c : MaintenanceCommands()) {
    QPushButton* b = place(c.control, c.caption, c.operations);
    commands[c.control] = b;
    const QString control = c.control;
    connect(b, &QPushButton::clicked, this, [this, control] { Command_Click(control); });
  }
  Text1 = MakeAt<QLineEdit>(op_frame, "Text1", 240, 840 + ((inFrame + 3) / 4) * 420 + 60, 7080, 315);
  xwlist = MakeAt<QListWidget>(page, "xwlist", 9240, 6240, 1680, 2400);

  // the charges and the round-off are amounts, the number of firms a whole number; the tulai
  // box's kind follows the edition (activated)
  flow().on(load).kind(FieldKind::Amount);
  flow().on(round_paise).kind(FieldKind::Amount);
  flow().on(tot_firms).kind(FieldKind::Whole);
}

bool setup::LoadSettings() {
  return guard([&] {
    s_.settings.load(s_.db());
    s_.login.edition = s_.settings.edition();
    s_.rates.mtax_rate = core::VbVal(s_.settings.mtaxText());
  });
}

void setup::ShowValues() {
  filling_ = true;
  for (const auto& [column, box] : checks_) box->setChecked(s_.settings.flag(column));
  // a box that already shows its value is left alone: the caret stays where the user left it
  for (const auto& [column, box] : texts_)
    if (box->text() != s_.settings.value(column)) box->setText(s_.settings.value(column));
  const int style = s_.settings.entryStyle();
  ent_style->setCurrentIndex(style >= 0 && style < ent_style->count() ? style : 0);
  txt_mtax->setText(QString::number(core::VbVal(s_.settings.mtaxText())));
  filling_ = false;
}

void setup::activated() {
  // other screens may have changed a setting for this run meanwhile
  ShowValues();
  op_frame->setVisible(s_.login.is_admin);
  const bool voucherNo = s_.login.edition.tulaiBoxIsVoucherNo();
  lbl_tulai->setText(voucherNo ? "voc No" : "tulai");
  const FieldKind tulaiKind = voucherNo ? FieldKind::Whole : FieldKind::Amount;
  if (tulaiKind != tulai_kind_) flow().on(tulai).kind(tulai_kind_ = tulaiKind);
}

void setup::Command1_Click() {
  if (!flow().fieldsAcceptable()) return;
  if (!guard([&] { s_.settings.save(s_.db()); })) return;
  s_.dialogs.message("Applied", "System Parameters", Icon::Information);
  close();
}

void setup::Command46_Click() { s_.screens.open("frm_parameter"); }

void setup::Command6_Click() { s_.screens.open("error"); }

void setup::Upgrade_Click(const QString& control) {
  guard([&] {
    UpgradeContext ctx{s_.db(), s_.dialogs, s_.settings, s_.firm.firm_no};
    RunUpgrade(control, ctx);
  });
}

void setup::Command_Click(const QString& control) {
  for (const MaintenanceCommand& c : MaintenanceCommands())
    if (control == c.control) {
      c.run(s_, *this);
      return;
    }
}

bool setup::queryClose() {
  if (!s_.ending) LoadSettings();
  return true;
}

}  // namespace kv::admin
