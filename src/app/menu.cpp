#include "app/menu.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include "core/firm_data.h"
#include "core/guarded.h"
#include "core/handovers.h"
#include "core/session.h"
#include "core/text.h"

namespace kv::app {

using platform::Icon;

// ------------------------------------------------------------------ common steps

void MenuActions::EntryHandover(const QString& table) {
  s_.handover.entry_table = table;
  s_.handover.sell_from_arrival = false;
  s_.handover.sell_packing.clear();
}

void MenuActions::ArrivalHandover(bool multiFarmer) {
  s_.settings.setLiveFlag("multi_farmer", multiFarmer);
  s_.handover.party_picked = false;
}

void MenuActions::Open(const QString& screen) { s_.screens.open(screen); }

void MenuActions::FixSize(const QString& screen) {
  if (QWidget* w = s_.screens.create(screen)) {
    // a fixed single border: the screen cannot be resized
    if (w->layout()) w->layout()->setSizeConstraint(QLayout::SetFixedSize);
    else w->setFixedSize(w->size());
  }
}

void MenuActions::OpenFixed(const QString& screen) {
  FixSize(screen);
  Open(screen);
}

void MenuActions::ListMaster(const QString& kind, const QString& windowCaption, const QString& nameCaption,
                             const QString& frameCaption) {
  s_.screens.open("frm_entry",
                  core::ListMasterOpen{core::ListKindFrom(kind), windowCaption, nameCaption, frameCaption});
}

void MenuActions::BalanceReport(const QString& mode) {
  s_.handover.balance_mode = mode;
  Open("frm_balance");
}

void MenuActions::OpenCashBook() {
  Open(s_.settings.agent() || s_.settings.edition().agentCashBook() ? "aNEWCASHBK" : "gNEWCASHBK");
}

bool MenuActions::loggedIn() const { return !s_.login.login_user.isEmpty(); }

// ------------------------------------------------------------------ items

void MenuActions::StockArrival() { ArrivalHandover(false); Open("stk_arrival"); }

void MenuActions::SaleEntry() { EntryHandover("sale"); OpenFixed("frm_daily"); }

void MenuActions::SaleMulti() {
  ArrivalHandover(true);
  s_.handover.bulk_print_mode = false;
  s_.handover.entry_table = "SALE";
  Open("multi_arrival");
}

void MenuActions::BikriMult() {
  ArrivalHandover(true);
  s_.handover.bulk_print_mode = true;
  s_.handover.entry_table = "bikri";
  Open("multi_bikri_module");
}

void MenuActions::Purchase() { EntryHandover("pur"); Open("pur_new"); }
void MenuActions::TradingSale() { EntryHandover("sale"); Open("frm_trading"); }
void MenuActions::Loading() { EntryHandover("load"); Open("frm_loading"); }

void MenuActions::OrderBook() {
  EntryHandover("sale");
  const int n = s_.firm.firm_no;
  const bool orderFirm = n >= 1 && n <= core::FirmState::kMaxFirms && core::VbVal(s_.firm.firm_cont_types[n]) == 6;
  Open(orderFirm ? "order" : "sale");
}

void MenuActions::NewSalePicture() { EntryHandover("sale"); Open("sale_new"); }

void MenuActions::ArrivalAnalysisPicture() {
  Open(s_.login.edition.purchaseArrivalAnalysis() ? "parrival" : "arrival");
}

void MenuActions::PurSaleAnalysis(bool writeLog) {
  if (!s_.screens.open("pur_analysis") || !writeLog) return;
  core::ActivityLogEntry entry;
  entry.user = s_.login.login_user;
  entry.date = s_.clock.today().toString("dd/MM/yyyy");
  entry.time = s_.clock.now().time().toString("HH:mm:ss");
  entry.action = "New Entry";
  entry.moduleId = "37";
  entry.moduleName = "Purchase Sale analysis";
  entry.remark = "No Remark";
  core::Guarded(s_.dialogs, "menu (Pur-Sale Analysis)", [&] { core::WriteActivityLog(s_.db(), entry); });
}

void MenuActions::Bills() {
  s_.handover.bill_reprint = false;
  EntryHandover("bill");
  Open("ncbill");
}

void MenuActions::TabStock() { ArrivalHandover(false); Open("tabstock1"); }

void MenuActions::AccountMaster() {
  s_.handover.party_form_caller = 1;
  Open("frm_client");
}

void MenuActions::Users() {
  if (s_.login.is_admin) Open("frm_user_ryts");
  else s_.dialogs.message("You are not authorise to use this module", "Access Denied", Icon::Information);
}

void MenuActions::NotAuthorised() { s_.dialogs.message("You are not authorise to use this module"); }

// The Setup and Company Details captions open their screens for the administrator
// only, as their pictures refuse everyone.
void MenuActions::SetupCaption() {
  if (!s_.login.is_admin) return NotAuthorised();
  s_.login.setup_first_load = false;
  Open("setup");
}

void MenuActions::CompanyCaption() {
  if (!s_.login.is_admin) return NotAuthorised();
  Open("company");
}

void MenuActions::CrateEntry(const QString& mode) { EntryHandover(mode); OpenFixed("caret_entry"); }

void MenuActions::TransferOutward() {
  s_.handover.entry_table = "trans";
  s_.handover.sell_from_arrival = false;
  s_.handover.sell_packing.clear();
  FixSize("frm_daily");
  s_.screens.open("frm_daily", core::DailyEntryOpening{.hideStockGrid = true, .caption = {}});
}

void MenuActions::TransferInward() {
  // the screen opens in the mode the sale-entry screen last worked in (the sale book at first)
  EntryHandover(s_.handover.last_sale_entry_mode.isEmpty() ? QString("sale") : s_.handover.last_sale_entry_mode);
  s_.screens.open("frm_daily", core::DailyEntryOpening{.hideStockGrid = false, .caption = "Stock Transfer Inward From cold"});
}

void MenuActions::LoadingReceive() {
  s_.handover.entry_table = "LOAD";
  s_.handover.sell_from_arrival = false;
  s_.handover.sell_packing.clear();
  OpenFixed("load_Rec");
}

void MenuActions::CashBook(int kind) {
  s_.handover.cashbook_kind = kind;
  OpenCashBook();
}

void MenuActions::OpeningBalances() {
  s_.handover.entry_table = "open";
  s_.handover.sell_from_arrival = false;
  Open("opening");
}

void MenuActions::PrevProfit() {
  s_.handover.entry_table = "open_prf";
  s_.handover.sell_from_arrival = false;
  Open("prf_open");
}

void MenuActions::LedgerPicture() {
  s_.handover.ledger_open_party.clear();
  s_.handover.cash_party_mode = false;
  Open(s_.login.edition.billWiseLedgerPicture() ? "led_bill" : "led_wqz");
}

void MenuActions::LedgerCaption() {
  const core::Edition& edition = s_.login.edition;
  if (edition.twoFirmLedger()) {
    Open("led_xw");
    s_.handover.cash_party_mode = false;
  } else if (edition.editionLedger()) {
    Open("led_wqz");
    s_.handover.cash_party_mode = false;
  } else {
    s_.handover.cash_party_mode = false;
    Open("ledger");
  }
}

void MenuActions::SubLedger() {
  s_.handover.petty_ledger_mode = host_.isChecked && host_.isChecked("gsub_led_bikri");
  Open("led_sub");
}

void MenuActions::ManagementPicture() {
  if (s_.login.user_name == "MASTER" || s_.login.user_name == "ADMIN") Open("management");
}

void MenuActions::Corrections() { EntryHandover("sale"); Open("correction"); }

void MenuActions::ColdStockArrival() {
  ArrivalHandover(false);
  s_.screens.open("stk_arrival", core::ArrivalOpening{.qualityCaption = "Chamber"});
}

void MenuActions::ColdSale() { EntryHandover("sale"); Open("sale_cold"); }

void MenuActions::Accounting() {
  s_.handover.voucher_from_ledger = false;
  Open("voucher");
}

void MenuActions::LedgerHotKey(const QString& screen) {
  s_.handover.ledger_open_party.clear();
  Open(screen);
}

bool MenuActions::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (key) {
    case Qt::Key_F1: host_.showLoginFace(); return true;
    case Qt::Key_Escape: host_.closeWindow(); return true;
    default: break;
  }
  if (!loggedIn()) return false;
  if (key == Qt::Key_F8) { LedgerHotKey("led_bill"); return true; }
  if (key == Qt::Key_F12) { LedgerHotKey("led_int"); return true; }
  if (m != Qt::ControlModifier) return false;
  switch (key) {
    case Qt::Key_Y: AccountMaster(); return true;
    case Qt::Key_F: Open("search"); return true;
    case Qt::Key_T: Open("led_crt_amt"); return true;
    case Qt::Key_L: LedgerPicture(); return true;
    case Qt::Key_D: Open("gen_rep"); return true;
    case Qt::Key_I: CrateEntry("CARETI"); return true;
    case Qt::Key_R: CrateEntry("CARETR"); return true;
    case Qt::Key_A: StockArrival(); return true;
    case Qt::Key_S: SaleEntry(); return true;
    case Qt::Key_B:
      s_.dialogs.message("Please Select Another Option", "Access Denied", Icon::Critical);
      return true;
    case Qt::Key_M: SaleMulti(); return true;
    case Qt::Key_U: BikriMult(); return true;
    case Qt::Key_N: ArrivalAnalysisPicture(); return true;
    case Qt::Key_H: Open("led_out"); return true;
    case Qt::Key_O: Open("ledger_mandi"); return true;
    default: return false;
  }
}

// ------------------------------------------------------------------ the table

std::vector<MenuItem> BuildMenu(MenuActions& a) {
  auto frame = [&a](const QString& f) { return [&a, f] { a.host().showMenuFrame(f); }; };
  auto open = [&a](const QString& s) { return [&a, s] { a.Open(s); }; };
  auto bal = [&a](const QString& m) { return [&a, m] { a.BalanceReport(m); }; };
  std::function<void()> none;
  const QStringList balance{"frm_balance"};

  std::vector<MenuItem> m;
  auto add = [&m](MenuItem i) { m.push_back(std::move(i)); };

  // left column: the category tiles
  add({"menu_left", "Masters", "pic_Label56", "Label56", frame("master_frame"), frame("master_frame")});
  add({"menu_left", "Arrival && Sales", "pic_Label73", "Label73", frame("daily_transactions"), frame("daily_transactions")});
  add({"menu_left", "Crate Entries", "pic_Label75", "Label75", frame("crates_frame"), frame("crates_frame")});
  add({"menu_left", "Cold Store Sale", "", "Label33", none, frame("cold_sale_frame")});
  add({"menu_left", "Stock Transfer", "pic_Label77", "Label77", frame("stkframe"), none});
  add({"menu_left", "Accounting", "Image80", "Label76", [&a] { a.Accounting(); }, none, {"voucher"}});
  add({"menu_left", "Daily Reports", "pic_Label12", "Label12", frame("reportframe"), none});

  // bottom bar
  add({"low_frame", "Financial Reports", "pic_financial", "lbl_financial", frame("financial_frame"), none});
  add({"low_frame", "Management Repotrs", "Image65", "lbl_manage", open("manage"), none, {"manage"}});
  add({"low_frame", "&Quit", "img_quit", "lbl_quit", [&a] { a.host().quitNow(); }, none});
  for (const char* c : {"Messaging Services", "Web Services", "Customer Service", "Mobile Connectivity"}) {
    MenuItem i{"low_frame", c, QString("pic_") + QString(c).remove(' '), QString("lbl_") + QString(c).remove(' ')};
    i.hidden = true;
    add(i);
  }

  // arrival and sales
  const QString d = "daily_transactions";
  add({d, "Stock &Arrival", "Image15", "Label14", [&a] { a.StockArrival(); }, [&a] { a.StockArrival(); }, {"stk_arrival"}});
  add({d, "&Sale Entry", "sale_image", "Label16", [&a] { a.SaleEntry(); }, [&a] { a.SaleEntry(); }, {"frm_daily"}});
  add({d, "Sale &Multi", "Image19", "Label32", [&a] { a.SaleMulti(); }, none, {"multi_arrival"}});
  add({d, "Bikri M&ult", "Image44", "Label51", [&a] { a.BikriMult(); }, [&a] { a.BikriMult(); }, {"multi_bikri_module"}});
  add({d, "Purchase", "Image3", "Label7", [&a] { a.Purchase(); }, none, {"pur_new"}});
  add({d, "Sale", "img_sale", "Label59", [&a] { a.TradingSale(); }, [&a] { a.TradingSale(); }, {"frm_trading"}});
  add({d, "Loading", "img_load", "mnuorder", [&a] { a.Loading(); }, none, {"frm_loading"}});
  add({d, "Order Book", "order_image", "Label40", [&a] { a.OrderBook(); }, [&a] { a.OrderBook(); }, {"order", "sale"}});
  add({d, "New Sale", "Image28", "Label35", [&a] { a.NewSalePicture(); }, bal("P"), {"sale_new", "frm_balance"}});
  add({d, "Arrival a&Nalysis", "img_mtm", "Label23", [&a] { a.ArrivalAnalysisPicture(); }, open("arrival"),
       {"arrival", "parrival"}});
  add({d, "Pur-Sale Analysis", "Image18", "Label22", [&a] { a.PurSaleAnalysis(true); }, [&a] { a.PurSaleAnalysis(false); },
       {"pur_analysis"}});
  add({d, "Bills", "Image23", "Label62", [&a] { a.Bills(); }, [&a] { a.Bills(); }, {"ncbill"}});
  add({d, "", "tabstock", "", [&a] { a.TabStock(); }, none, {"tabstock1"}});

  // masters
  const QString ms = "master_frame";
  add({ms, "&Ledger", "Image51", "cap_client", [&a] { a.AccountMaster(); }, [&a] { a.AccountMaster(); }, {"frm_client"}});
  add({ms, "Account Group", "Image2", "Label8", open("frm_accgroup"), none, {"frm_accgroup"}});
  add({ms, "&Items", "Image8", "Label2", [&a] { a.ListMaster("item", "Item Module", "Item Module", "Items"); }, none,
       {"frm_entry"}});
  add({ms, "&Packing type", "Image6", "Label4",
       [&a] { a.ListMaster("packing", "Packing", "Packing Module", "Packing types"); }, none, {"frm_entry"}});
  add({ms, "&Quality Types", "Image12", "Label11", [&a] { a.ListMaster("quality", "Quality", "Quality Module", "Quality"); },
       none, {"frm_entry"}});
  add({ms, "&City Master", "Image5", "Label5",
       [&a] { a.ListMaster("region", "Region Module", "Enter Region Name", "Region"); }, none, {"frm_entry"}});
  add({ms, "&Users", "Image7", "Label6", [&a] { a.Users(); }, none, {"frm_user_ryts"}});
  add({ms, "Setup", "Image11", "Label10", [&a] { a.NotAuthorised(); }, [&a] { a.SetupCaption(); }, {"setup"}});
  add({ms, "Company Details", "Image10", "Label9", [&a] { a.NotAuthorised(); }, [&a] { a.CompanyCaption(); }, {"company"}});
  {
    MenuItem sym{ms, "&Symbol", "img_symbol", "lbl_symbol"};
    sym.hidden = true;
    add(sym);
  }

  // crates
  const QString cr = "crates_frame";
  add({cr, "", "Image9", "", [&a] { a.ListMaster("crate", "Crate Module", "Crates Module", "Crates"); }, none, {"frm_entry"}});
  add({cr, "Crate &Issue", "Image46", "Label52", [&a] { a.CrateEntry("CARETI"); }, [&a] { a.CrateEntry("CARETI"); },
       {"caret_entry"}});
  add({cr, "Crate &Receive", "Image47", "Label53", [&a] { a.CrateEntry("CARETR"); }, [&a] { a.CrateEntry("CARETR"); },
       {"caret_entry"}});
  add({cr, "Crate &Open", "Image17", "Label30", [&a] { a.CrateEntry("CARETO"); }, [&a] { a.CrateEntry("CARETO"); },
       {"caret_entry"}});
  add({cr, "Party Ledger", "Image21", "Label1", open("led_Crt"), none, {"led_Crt"}});
  add({cr, "Crate/Marka Balance", "Image38", "Label58", open("caret_bal"), none, {"caret_bal"}});
  add({cr, "Stock Register", "Image1", "Label19", open("crt_stk"), open("crt_stk"), {"crt_stk"}});
  {
    MenuItem all{cr, "All Balance", "Image78", "all_bal", [&a] { a.host().allBalance(); }, [&a] { a.host().allBalance(); }};
    all.checkBox = "Newf";
    all.checkCaption = "New Format";
    add(all);
  }

  // stock transfer
  const QString st = "stkframe";
  add({st, "Transfer Outward", "Image43", "Label25", [&a] { a.TransferOutward(); }, none, {"frm_daily"}});
  add({st, "Transfer Inward", "Image42", "Label21", [&a] { a.TransferInward(); }, none, {"frm_daily"}});
  add({st, "Balance Report", "Image76", "Label47", none, none});
  add({st, "Loading Send", "Image75", "Label27", [&a] { a.ArrivalHandover(false); a.Open("stk_load"); },
       [&a] { a.ArrivalHandover(false); a.Open("stk_load"); }, {"stk_load"}});
  add({st, "Loading Receive", "Image32", "Label20", [&a] { a.LoadingReceive(); }, none, {"load_Rec"}});
  add({st, "Balance Report", "Image77", "Label50", open("frm_prf_loss"), none, {"frm_prf_loss"}});

  // financial
  const QString fi = "financial_frame";
  const QStringList books{"aNEWCASHBK", "gNEWCASHBK"};
  add({fi, "Ca&sh Book", "Image35", "Label41", [&a] { a.CashBook(1); }, [&a] { a.CashBook(1); }, books});
  add({fi, "&Bank book", "Image40", "Label44", [&a] { a.CashBook(2); }, none, books});
  add({fi, "&Journal Book", "Image37", "Label43", [&a] { a.CashBook(3); }, none, books});
  add({fi, "&Check List", "Image26", "Label45", open("ACC_LIST"), open("ACC_LIST"), {"ACC_LIST"}});
  add({fi, "&Opening", "Image25", "Label63", [&a] { a.OpeningBalances(); }, [&a] { a.OpeningBalances(); }, {"opening"}});
  add({fi, "Prev Prf", "openprf", "", [&a] { a.PrevProfit(); }, none, {"prf_open"}});
  add({fi, "&Ledger", "Image36", "Label42", [&a] { a.LedgerPicture(); }, [&a] { a.LedgerCaption(); },
       {"led_bill", "led_wqz", "led_xw", "ledger"}});
  {
    MenuItem sub{fi, "Sub Led", "petty_led_mage", "Label57", [&a] { a.SubLedger(); }, [&a] { a.SubLedger(); }, {"led_sub"}};
    sub.checkBox = "gsub_led_bikri";
    sub.checkCaption = "Bikri";
    add(sub);
  }

  // daily reports
  const QString rp = "reportframe";
  add({rp, "Daily Reports", "Image24", "Label17", open("gen_rep"), open("gen_rep"), {"gen_rep"}});
  add({rp, "Bulk  Beejak Printing", "Image16", "Label39", open("bulk_print"), open("gen_rep"), {"bulk_print", "gen_rep"}});
  add({rp, "Management Reports", "Image30", "Label46", [&a] { a.ManagementPicture(); }, open("gen_rep"),
       {"management", "gen_rep"}});
  add({rp, "Caret+Amt Ledger", "Image20", "Label54", open("led_crt_amt"), none, {"led_crt_amt"}});
  add({rp, "Corrections", "Image29", "Label36", [&a] { a.Corrections(); }, [&a] { a.Corrections(); }, {"correction"}});

  // cold store
  const QString co = "cold_sale_frame";
  add({co, "Reports", "", "Label74", none, bal("R"), balance});
  add({co, "Stock &Arrival", "Image55", "Label81", [&a] { a.ColdStockArrival(); }, none, {"stk_arrival"}});
  add({co, "Sales Entry", "dsale", "Label82", [&a] { a.ColdSale(); }, none, {"sale_cold"}});
  add({co, "Caret+Amt Ledger", "Image39", "Label49", bal("R"), [&a] { a.SaleMulti(); }, {"frm_balance", "multi_arrival"}});
  add({co, "Corrections", "Image31", "Label38", bal("P"), bal("B"), balance});

  return m;
}

}  // namespace kv::app
