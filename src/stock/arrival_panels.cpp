#include "stock/arrival_panels.h"

#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/grid.h"
#include "platform/text.h"

namespace kv::stock {

using platform::MakeAt;

double BoxNumber(const QString& text) { return platform::VbVal(text); }

void SetBoxText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

// ------------------------------------------------------------------ header

void ArrivalHeaderPanel::build(QWidget* form, const ArrivalProfile& profile) {
  profile_ = &profile;
  lbl_s_no = MakeAt<QLabel>(form, "lbl_s_no", 120, 120, 1100, 285, "Arrival No");
  txt_s_no = MakeAt<QLineEdit>(form, "txt_s_no", 1260, 90, 1200, 315);
  lbl_date = MakeAt<QLabel>(form, "lbl_date", 2580, 120, 600, 285, "Date");
  txt_date = MakeAt<platform::DateBox>(form, "txt_date", 3180, 90, 1300, 315);
  lbl_gpn = MakeAt<QLabel>(form, "lbl_gpn", 4600, 120, 1200, 285, "Gate Pass No");
  txt_gpn = MakeAt<QLineEdit>(form, "txt_gpn", 5820, 90, 1400, 315);
  txt_gpn->setMaxLength(100);
  lbl_station = MakeAt<QLabel>(form, "lbl_station", 7340, 120, 800, 285, "Station");
  txt_station = MakeAt<QLineEdit>(form, "txt_station", 8160, 90, 2000, 315);
  txt_station->setMaxLength(100);
  Stframe = MakeAt<QGroupBox>(form, "Stframe", 8160, 420, 2400, 2400, "Station");
  List1 = MakeAt<QListWidget>(Stframe, "List1", 60, 240, 2280, 1700);
  Command9 = MakeAt<QPushButton>(Stframe, "Command9", 60, 1980, 900, 345, "Ok");
  Stframe->hide();

  Shape2 = MakeAt<QFrame>(form, "Shape2", 60, 420, 5760, 720);
  Shape2->setFrameShape(QFrame::Box);
  Shape2->lower();  // behind the lists it frames
  const int lefts[4] = {120, 3000, 5880, 8760};
  for (int i = 0; i < 4; ++i) {
    const HeaderParty& p = profile.parties[i];
    party_labels[i] = MakeAt<QLabel>(form, p.label, lefts[i], 480, 2760, 285, p.caption);
    party_lists[i] = MakeAt<QComboBox>(form, p.list, lefts[i], 760, 2760, 315);
  }
  lbl_tno = MakeAt<QLabel>(form, "lbl_tno", 11640, 480, 1400, 285, "Truck No");
  txt_tno = MakeAt<QLineEdit>(form, "txt_tno", 11640, 760, 1400, 315);
  txt_tno->setMaxLength(50);

  MULTI_frame = MakeAt<QGroupBox>(form, "MULTI_frame", 13200, 60, 2700, 1100, "Arrival type");
  multi_party = MakeAt<QCheckBox>(MULTI_frame, "multi_party", 60, 240, 2500, 255, "Multi Party");
  Exp_all_party = MakeAt<QCheckBox>(MULTI_frame, "Exp_all_party", 60, 500, 2500, 255, "Expense All Party Seperate");
  bill_all_party = MakeAt<QCheckBox>(MULTI_frame, "bill_all_party", 60, 760, 2500, 255, "billing all Sub-Party");
  MULTI_frame->hide();
  // the single screen: the purchase switch in the arrival type's place, the tax frame beside it
  chk_pur = MakeAt<QCheckBox>(form, "chk_pur", 13200, 60, 1200, 255, "Purchase");
  pur_frame = MakeAt<QGroupBox>(form, "pur_frame", 13200, 315, 1300, 800);
  opt_in = MakeAt<QRadioButton>(pur_frame, "opt_in", 60, 120, 1150, 255, "Local");
  opt_out = MakeAt<QRadioButton>(pur_frame, "opt_out", 60, 420, 1150, 255, "Outside");
  opt_in->setChecked(true);
  pur_frame->hide();
  TAX_FRAME = MakeAt<QGroupBox>(form, "TAX_FRAME", 14580, 60, 1500, 1000, "Apply");
  mandi_tax = MakeAt<QCheckBox>(TAX_FRAME, "mandi_tax", 60, 280, 1380, 255, " Mandi Tax");
  commision = MakeAt<QCheckBox>(TAX_FRAME, "commision", 60, 600, 1380, 255, "Commision");

  op_remark = MakeAt<QPushButton>(form, "op_remark", 16200, 90, 1100, 345, "Remark");
  rframe = MakeAt<QGroupBox>(form, "rframe", 12000, 1200, 5300, 900);
  txt_remark = MakeAt<QLineEdit>(rframe, "txt_remark", 60, 240, 4000, 315);
  txt_remark->setMaxLength(255);
  Command10 = MakeAt<QPushButton>(rframe, "Command10", 4140, 210, 1000, 345, "Okay");
  rframe->hide();
  exp_refresh = MakeAt<QCheckBox>(form, "exp_refresh", 16200, 500, 1100, 255, "Check2");

  gqty = MakeAt<QLabel>(form, "gqty", 120, 6420, 2000, 285, "Tot Bag = ");
  gwt = MakeAt<QLabel>(form, "gwt", 2200, 6420, 2200, 285, "Tot Wt. = ");
  gsale = MakeAt<QLabel>(form, "gsale", 4500, 6420, 2200, 285);
  exp = MakeAt<QLabel>(form, "exp", 6800, 6420, 2200, 285);
  nsale = MakeAt<QLabel>(form, "nsale", 9100, 6420, 2200, 285);
}

std::optional<PartyChoice> ArrivalHeaderPanel::choice(int i) const {
  if (list_hidden[i]) return std::nullopt;
  QComboBox* c = party_lists[i];
  if (c->currentIndex() < 0) return PartyChoice{};
  return PartyChoice{platform::CurrentCode(c), c->currentText()};
}

std::vector<QWidget*> ArrivalHeaderPanel::chain() const {
  return {txt_s_no,       txt_date,       txt_gpn,        txt_station, party_lists[0],
          party_lists[1], party_lists[2], party_lists[3], txt_tno};
}

// ------------------------------------------------------------------ lots

void LotEntryPanel::build(QWidget* form) {
  const int top = 1200, box = 1480;
  lbl_prty = MakeAt<QLabel>(form, "lbl_prty", 120, top, 2000, 285, "Sub Party");
  cmb_prty = MakeAt<QComboBox>(form, "cmb_prty", 120, box, 2000, 315);
  lbl_sym = MakeAt<QLabel>(form, "lbl_sym", 120, top, 1800, 285, "Item/Zince");
  cmb_sym = MakeAt<QComboBox>(form, "cmb_sym", 120, box, 1800, 315);
  lbl_lno = MakeAt<QLabel>(form, "lbl_lno", 2000, top, 1300, 285, "Lot No/Marka");
  txt_lno = MakeAt<QLineEdit>(form, "txt_lno", 2000, box, 1300, 315);
  txt_lno->setMaxLength(70);
  lbl_qty = MakeAt<QLabel>(form, "lbl_qty", 3380, top, 900, 285, "Bags/Nug");
  txt_qty = MakeAt<QLineEdit>(form, "txt_qty", 3380, box, 900, 315);
  lbl_wt = MakeAt<QLabel>(form, "lbl_wt", 4360, top, 1100, 285, "Weight");
  txt_wt = MakeAt<QLineEdit>(form, "txt_wt", 4360, box, 1100, 315);
  lbl_pkg = MakeAt<QLabel>(form, "lbl_pkg", 5540, top, 1500, 285, "Packing");
  cmb_pkg = MakeAt<QComboBox>(form, "cmb_pkg", 5540, box, 1500, 315);
  lbl_qlty = MakeAt<QLabel>(form, "lbl_qlty", 7120, top, 1300, 285, "Quality");
  cmb_qlty = MakeAt<QComboBox>(form, "cmb_qlty", 7120, box, 1300, 315);
  lbl_crate = MakeAt<QLabel>(form, "lbl_crate", 8500, top, 1300, 285, "Crate type");
  crate_type = MakeAt<QComboBox>(form, "crate_type", 8500, box, 1300, 315);
  lbl_crate->hide();
  crate_type->hide();
  lbl_pur_rate = MakeAt<QLabel>(form, "lbl_pur_rate", 9880, top, 1000, 285, "Pur. Rate");
  pur_rate = MakeAt<QLineEdit>(form, "pur_rate", 9880, box, 1000, 315);
  lbl_pur_amt = MakeAt<QLabel>(form, "lbl_pur_amt", 10960, top, 1200, 285, "Amount");
  pur_amt = MakeAt<QLineEdit>(form, "pur_amt", 10960, box, 1200, 315);
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_pur_rate, pur_rate, lbl_pur_amt, pur_amt}) w->hide();

  Command1 = MakeAt<QPushButton>(form, "Command1", 12240, box - 30, 1200, 375, "&Add Item");
  Command8 = MakeAt<QPushButton>(form, "Command8", 13500, box - 30, 1300, 375, "Add && S&ell");
  cmd_update = MakeAt<QPushButton>(form, "cmd_update", 12240, box - 30, 1200, 375, "Update Entry");
  cmd_delete = MakeAt<QPushButton>(form, "cmd_delete", 13500, box - 30, 1300, 375, "Delete Item");
  mnusell = MakeAt<QPushButton>(form, "mnusell", 14860, box - 30, 1200, 375, "&Sell Item");

  grid_show = MakeAt<platform::FlexGrid>(form, "grid_show", 120, 1920, 11900, 4400);
  showAdding(true);
}

LotInput LotEntryPanel::input() const {
  LotInput in;
  in.party = cmb_prty->currentText();
  in.party_code = platform::CurrentCode(cmb_prty);
  in.item = cmb_sym->currentText();
  in.lot_no = txt_lno->text();
  in.lot_no_required = !txt_lno->isHidden();
  in.bags_text = txt_qty->text();
  in.weight_text = txt_wt->text();
  in.packing = cmb_pkg->currentText();
  in.quality = cmb_qlty->currentText();
  in.crate_type = crate_type->currentText();
  in.pur_rate = BoxNumber(pur_rate->text());
  in.pur_amt = BoxNumber(pur_amt->text());
  return in;
}

std::vector<QWidget*> LotEntryPanel::chain() const {
  return {cmb_prty, cmb_sym, txt_lno, txt_qty, txt_wt, cmb_pkg, cmb_qlty, crate_type, pur_rate};
}

void LotEntryPanel::setHeadings(bool purchase_shown) {
  std::vector<platform::FlexGrid::Column> cols = {{"S.no.", 500}, {"", 0},       {"Item", 1500},   {"Lot No"},
                                                  {"Bag"},        {"Wt."},       {"Packing"},      {"Quality"},
                                                  {"Crate"},      {"unique", 0}, {"Gross Sale", 0}};
  const char* hidden[] = {"Tot. Exp",
                          "Net Sale",
                          "Majuri",
                          "Post",
                          "Sutli",
                          "bank Exp",
                          "Transport",
                          "Misc",
                          "Adv.",
                          "cold_bhada",
                          "cold_majuri",
                          "cold_truck_load",
                          "cold_truck_unload",
                          "interst",
                          "bardana",
                          "Agent_chg",
                          " ",
                          "",
                          "id",
                          ""};
  for (const char* h : hidden) cols.push_back({h, 0});
  cols.push_back({"Pur Rate", purchase_shown ? 1000 : 0});
  cols.push_back({"Amount", purchase_shown ? 1000 : 0});
  grid_show->setColumns(cols);
}

void LotEntryPanel::showAdding(bool adding) {
  Command1->setVisible(adding);
  cmd_update->setVisible(!adding);
  cmd_delete->setVisible(!adding);
  mnusell->setVisible(!adding);
}

bool LotEntryPanel::crateChosen() const { return cmb_pkg->currentText().trimmed().toUpper() == "CRATE"; }

// ------------------------------------------------------------------ expenses

void ExpensePanel::build(QWidget* form) {
  exp_frame = MakeAt<QGroupBox>(form, "exp_frame", 12120, 2200, 5200, 4450);
  chk_exp = MakeAt<QCheckBox>(form, "chk_exp", 12120, 1920, 2000, 255, "E x p e n s e");
  chk_exp->setChecked(true);
  struct Spec {
    QLineEdit** box;
    const char* name;
    const char* label;
    const char* caption;
  };
  const Spec specs[] = {
      {&mjr_Exp, "mjr_Exp", "lbl_exp1", "Majuri"},
      {&post_exp, "post_exp", "lbl_exp2", "Post"},
      {&sutli_exp, "sutli_exp", "lbl_exp3", "Sutli/Safai"},
      {&bank_Exp, "bank_Exp", "lbl_exp4", "Bank Exp"},
      {&interest, "interest", "lbl_exp5", "Interest"},
      {&bardana, "bardana", "lbl_exp7", "Bardana"},
      {&tran_exp, "tran_exp", "lbl_exp8", "Transport"},
      {&misc_exp, "misc_exp", "lbl_exp6", "Misc Exp"},
      {&adv_Exp, "adv_Exp", "lbl_exp9", "Advance"},
      {&cold_bhada, "cold_bhada", "lbl_exp10", "Cold  Bhada"},
      {&cold_majuri, "cold_majuri", "lbl_exp11", "Cold  Majuri"},
      {&cold_load, "cold_load", "lbl_exp12", "Cold Trnsp Chg"},
      {&cold_unload, "cold_unload", "lbl_exp13", "Cold Tran adv"},
      {&agent_chg, "agent_chg", "lbl_exp14", "Agent chg"},
  };
  int top = 240;
  for (const Spec& s : specs) {
    QLabel* l = MakeAt<QLabel>(exp_frame, s.label, 60, top + 15, 1500, 285, s.caption);
    *s.box = MakeAt<QLineEdit>(exp_frame, s.name, 1620, top, 1300, 285);
    if (QString(s.label) == "lbl_exp1") lbl_exp1 = l;
    if (QString(s.label) == "lbl_exp6") lbl_exp6 = l;
    top += 295;
  }
}

std::vector<QLineEdit*> ExpensePanel::boxes() const {
  return {mjr_Exp,  post_exp, sutli_exp,  bank_Exp,    interest,  bardana,     tran_exp,
          misc_exp, adv_Exp,  cold_bhada, cold_majuri, cold_load, cold_unload, agent_chg};
}

ExpenseHeads ExpensePanel::heads() const {
  ExpenseHeads h;
  h.majuri = BoxNumber(mjr_Exp->text());
  h.post = BoxNumber(post_exp->text());
  h.sutli = BoxNumber(sutli_exp->text());
  h.bank_exp = BoxNumber(bank_Exp->text());
  h.interst = BoxNumber(interest->text());
  h.bardana = BoxNumber(bardana->text());
  h.transport = BoxNumber(tran_exp->text());
  h.misc = BoxNumber(misc_exp->text());
  h.advance = BoxNumber(adv_Exp->text());
  h.cold_bhada = BoxNumber(cold_bhada->text());
  h.cold_majuri = BoxNumber(cold_majuri->text());
  h.cold_truck_load = BoxNumber(cold_load->text());
  h.cold_truck_unload = BoxNumber(cold_unload->text());
  h.agent_charge = BoxNumber(agent_chg->text());
  return h;
}

void ExpensePanel::setFromCells(const QStringList& cells) {
  // grid columns 13..26: majuri, post, sutli, bank, transport, misc, advance, cold bhada, cold
  // majuri, cold truck load, cold truck unload, interest, bardana, agent charge
  QLineEdit* const order[] = {mjr_Exp,    post_exp,    sutli_exp, bank_Exp,    tran_exp, misc_exp, adv_Exp,
                              cold_bhada, cold_majuri, cold_load, cold_unload, interest, bardana,  agent_chg};
  for (int i = 0; i < 14; ++i) SetBoxText(order[i], 13 + i < cells.size() ? cells[13 + i] : QString());
}

void ExpensePanel::clear() {
  for (QLineEdit* b : boxes()) SetBoxText(b, {});
}

// ------------------------------------------------------------------ purchase

void PurchasePanel::build(QWidget* form) {
  pur_exp = MakeAt<QGroupBox>(form, "pur_exp", 12120, 6700, 5200, 2300);
  Label20 = MakeAt<QLabel>(pur_exp, "Label20", 60, 255, 1500, 285, "Gross Amount");
  pur_gross = MakeAt<QLineEdit>(pur_exp, "pur_gross", 1620, 240, 1400, 285);
  Label21 = MakeAt<QLabel>(pur_exp, "Label21", 60, 555, 1500, 285, "Truck Exp");
  pur_truck = MakeAt<QLineEdit>(pur_exp, "pur_truck", 1620, 540, 1400, 285);
  txt_per1 = MakeAt<QLineEdit>(pur_exp, "txt_per1", 3100, 540, 600, 285);
  Label22 = MakeAt<QLabel>(pur_exp, "Label22", 60, 855, 1500, 285, "Majuri");
  pur_majuri = MakeAt<QLineEdit>(pur_exp, "pur_majuri", 1620, 840, 1400, 285);
  txt_per2 = MakeAt<QLineEdit>(pur_exp, "txt_per2", 3100, 840, 600, 285);
  MakeAt<QLabel>(pur_exp, "lbl_per1", 3760, 555, 300, 285, "%");
  MakeAt<QLabel>(pur_exp, "lbl_per2", 3760, 855, 300, 285, "%");
  Label23 = MakeAt<QLabel>(pur_exp, "Label23", 60, 1155, 1500, 285, "Other Exp");
  pur_other = MakeAt<QLineEdit>(pur_exp, "pur_other", 1620, 1140, 1400, 285);
  Label24 = MakeAt<QLabel>(pur_exp, "Label24", 60, 1455, 1500, 285, "Net Amount");
  pur_net = MakeAt<QLineEdit>(pur_exp, "pur_net", 1620, 1440, 1400, 285);
  rounded = MakeAt<QCheckBox>(pur_exp, "rounded", 60, 1800, 1400, 255, "Rounded");
  gcheck = MakeAt<QCheckBox>(pur_exp, "gcheck", 1620, 1800, 1400, 255, "Automatic");
  pur_exp->hide();
}

PurchaseInputs PurchasePanel::inputs(const ExpenseHeads& heads) const {
  PurchaseInputs in;
  in.gross = BoxNumber(pur_gross->text());
  in.truck = BoxNumber(pur_truck->text());
  in.majuri = BoxNumber(pur_majuri->text());
  in.other = BoxNumber(pur_other->text());
  in.per1 = BoxNumber(txt_per1->text());
  in.per2 = BoxNumber(txt_per2->text());
  in.rounded = rounded->isChecked();
  in.heads = heads;
  return in;
}

std::vector<QWidget*> PurchasePanel::chain() const { return {pur_gross, pur_truck, pur_majuri, pur_other}; }

void PurchasePanel::clear() {
  for (QLineEdit* b : {pur_gross, pur_truck, pur_majuri, pur_other, pur_net}) b->clear();
}

}  // namespace kv::stock
