// The sale-entry form's buyer side (the code box, the party search, the balance, the lists and
// their messages), the entries grid's options and orders, and the mode the screen works in.

#include <QEvent>
#include <QKeyEvent>
#include <functional>
#include <utility>

#include "core/balances.h"
#include "core/session.h"
#include "masters/party_pick.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/grid.h"
#include "platform/text.h"
#include "sales/sale_form.h"

namespace kv::sales {

using platform::Icon;
using platform::MakeAt;

namespace {

// the buyer list's account group for the balance
const QString kBuyersGroup = "J61";

// A hook on another object's events; true from the hook swallows the event.
class EventHook : public QObject {
 public:
  EventHook(QObject* parent, std::function<bool(QEvent*)> hook) : QObject(parent), hook_(std::move(hook)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override { return hook_(e) || QObject::eventFilter(watched, e); }

 private:
  std::function<bool(QEvent*)> hook_;
};

// While the entries grid shows the other book of the sale/bikri pair its rows are not this
// book's lines: neither opened for change nor deleted from here.
class OtherBookGuard : public QObject {
 public:
  OtherBookGuard(QObject* parent, const bool& active) : QObject(parent), active_(active) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!active_) return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonDblClick) return true;
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  const bool& active_;
};

}  // namespace

// ------------------------------------------------------------------ controls

void SaleEntryForm::BuildPartyControls() {
  cmb_search = MakeAt<QComboBox>(this, "cmb_search", 13850, 480, 1500, 375);
  cmb_search->addItems({"", "Lot No", "Marka", "Party", "Item"});
  cmb_search->setCurrentIndex(-1);
  Option4 = MakeAt<QRadioButton>(this, "Option4", 15400, 480, 1000, 375, "Look1");
  Option5 = MakeAt<QRadioButton>(this, "Option5", 16450, 480, 1000, 375, "Look2");
  actype = MakeAt<QFrame>(this, "actype", 13575, 2760, 1990, 375);
  Option2 = MakeAt<QRadioButton>(actype, "Option2", 0, 0, 1000, 375, "Farmer");
  Option3 = MakeAt<QRadioButton>(actype, "Option3", 1000, 0, 990, 375, "All");
}

void SaleEntryForm::DeclarePartyFlow() {
  flow().on(txt_clnt_code).onEnter([this] {
    txt_clnt_code_Enter();
    return true;
  });
  flow().on(txt_clnt_code).onKey(Qt::Key_F2, [this] {
    if (!s_.screens.has("frm_client")) return;
    s_.handover.party_form_caller = 1;
    s_.screens.open("frm_client");
  });
  flow().on(txt_clnt_code).onKey(Qt::Key_F3, [this] {
    // the sub-farmers' search; nothing of it comes back to this screen
    search_list_ = nullptr;
    masters::OpenPartySearch(s_, "2");
  });
  flow().on(cmb_client_name).onKey(Qt::Key_F2, [this] { PartySearch(cmb_client_name); });
  flow().on(Cash_name).onKey(Qt::Key_F2, [this] { PartySearch(Cash_name); });
  flow().on(cmb_client_name).onKey(Qt::Key_Escape, [this] { cmb_client_name_Esc(); });
  flow().on(cmb_client_name).afterLeave([this] { cmb_client_name_LostFocus(); });
  flow().on(cmb_search).onEnter([this] {
    cmb_search_Enter();
    return true;
  });
}

void SaleEntryForm::ConnectPartyHandlers() {
  // after the Enter rules, so that the guard sees the grid's keys first
  for (QWidget* w : {static_cast<QWidget*>(grid_show), grid_show->viewport()})
    w->installEventFilter(new OtherBookGuard(this, grid_other_book_));
  connect(cmb_client_name, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    txt_clnt_code->setText(platform::CurrentCode(cmb_client_name));
    // the bikri copy's receive entry: the buyer's line starts at the lot's purchase rate
    if (profile_.layout != LayoutRules::BikriCopy || !mode_.loadUpper()) return;
    if (const LotRow* lot = ChosenLot()) {
      txt_rate->setText(platform::PlainNumber(lot->pur_rate));
      CalcLineCharges();
    }
  });
  if (trd_check) connect(trd_check, &QCheckBox::clicked, this, &SaleEntryForm::trd_check_Click);
  connect(Option2, &QRadioButton::clicked, this, &SaleEntryForm::LoadCustomerLists);
  connect(Option3, &QRadioButton::clicked, this, &SaleEntryForm::LoadCustomerLists);
  connect(Option4, &QRadioButton::clicked, this, &SaleEntryForm::Option4_Click);
  connect(Option5, &QRadioButton::clicked, this, &SaleEntryForm::Option5_Click);
  connect(donotrefresh, &QCheckBox::clicked, this, &SaleEntryForm::donotrefresh_Click);
  connect(showlast5, &QCheckBox::clicked, this, [this] {
    grid_read_again_ = true;
    FillEntriesGrid();
  });
  Label3->installEventFilter(new EventHook(this, [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) Label3_Click();
    return false;
  }));
  // an opener that brings the open screen forward may hand it another mode
  connect(&s_.screens, &platform::ScreenRegistry::opened, this, [this](const QString&, QWidget* screen) {
    if (screen != this) return;
    if (!opener_mode_taken_) TakeOpenersMode();
    opener_mode_taken_ = false;
  });
}

// ------------------------------------------------------------------ the buyer

void SaleEntryForm::txt_clnt_code_Enter() {
  const QString code = txt_clnt_code->text().trimmed();
  if (!code.isEmpty()) {
    std::optional<Coded> buyer;
    if (guard([&] { buyer = SaleStore(s_.db(), s_.firm.firm_no, mode_).buyerByCode(code); }) && buyer &&
        platform::IndexOfCode(cmb_client_name, buyer->code) >= 0)
      platform::SelectCode(cmb_client_name, buyer->code);
  }
  cmb_client_name->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::PartySearch(QComboBox* list) {
  const QString& mode = list == Cash_name ? profile_.petty.f2_search_mode : profile_.buyers.f2_search_mode;
  if (mode.isEmpty()) return;
  masters::PartyPick* pick = masters::OpenPartySearch(s_, mode);
  if (!pick) return;
  party_lookup_pending_ = true;
  search_list_ = list;
  connect(pick, &masters::PartyPick::added, this, [this](const QString& code) {
    // the lists read again with their choices kept; the new party chosen where F2 was pressed
    LoadCustomerLists();
    if (search_list_) platform::SelectCode(search_list_, code);
  });
}

void SaleEntryForm::cmb_client_name_LostFocus() {
  if (closing() || cmb_client_name->currentIndex() < 0) return;
  const QString code = platform::CurrentCode(cmb_client_name);
  txt_clnt_code->setText(code);
  // the balance as on the line's date (today while the box holds no date)
  QString as_on = txt_date->text().trimmed();
  if (!platform::ParseDmy(as_on)) as_on = s_.login.today;
  double balance = 0;
  if (!guard([&] {
        balance = core::PartyBalanceAsOn(s_.db(), {code, as_on, s_.firm.firm_no, kBuyersGroup},
                                         core::BalanceRulesOf(s_.settings, s_.login.edition));
      }))
    return;
  lbl_bal->setText(platform::PlainNumber(balance));
}

bool SaleEntryForm::cmb_client_name_Esc() {
  if (s_.dialogs.message("Realy Wants to Exit   Entry", "Exit Sale Enry", Icon::Question, platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return false;
  close();
  return true;
}

void SaleEntryForm::LoadCustomerLists() {
  std::vector<platform::CodedItem> buyers, petty, loading;
  const bool loading_apart = s_.settings.flag("load_cust");
  if (!guard([&] {
        SaleLists lists(s_.db(), s_.firm.firm_no);
        // the crate books: the profile's farmers, or every account under "All"
        if (mode_.crateMode() && Option3->isChecked())
          buyers = lists.allParties();
        else
          buyers = lists.parties(profile_.buyers);
        if (buyers.empty()) return;
        petty = lists.parties(profile_.petty);
        if (!petty.empty() && loading_apart) loading = lists.parties(profile_.loading);
      }))
    return;
  // an empty group leaves the lists as they were; the choices stay when they are read again
  if (buyers.empty()) {
    s_.dialogs.message("No Customer Available for Sale", "Customer not Found", Icon::Critical);
    return;
  }
  platform::RefillCodedCombo(cmb_client_name, buyers, true);
  platform::RefillCodedCombo(cmb_load_cust, buyers, false);
  if (petty.empty()) {
    s_.dialogs.message("No Petty Customer Available for Sale", "Customer not Found", Icon::Critical);
    return;
  }
  platform::RefillCodedCombo(Cash_name, petty, false);
  if (!loading_apart) return;
  if (loading.empty()) {
    s_.dialogs.message("No Loading Customer Available for Sale", "Loading Customer not Found", Icon::Critical);
    return;
  }
  platform::RefillCodedCombo(cmb_load_cust, loading, false);
}

void SaleEntryForm::activated() {
  if (profile_.layout == LayoutRules::BikriCopy) {
    // the marka is typed in the bikri mode only; the buyer is chosen by its code
    ShowLotSearch(false);
    chk_marka->setChecked(mode_.bikriUpper());
    txt_marka->setVisible(mode_.bikriUpper());
    LoadSubParties();
    trd_check->setChecked(false);
    trd_check_Click();
  }
  LoadCustomerLists();
  // the bikri copy's buyer list is out of sight: its code box shows the buyer chosen
  if (profile_.layout == LayoutRules::BikriCopy && cmb_client_name->currentIndex() >= 0)
    txt_clnt_code->setText(platform::CurrentCode(cmb_client_name));
  if (crate_Frame) crate_Frame->activated();
  // back with an arrival open: the other book's figures as they now are (the bikri screen may
  // have changed the copy meanwhile), without a message
  if (stk_no_ && (mode_.mode == EntryMode::Sale || mode_.mode == EntryMode::Bikri)) {
    OtherBookTotals other;
    if (guard([&] { other = SaleStore(s_.db(), s_.firm.firm_no, mode_).otherBookTotals(*stk_no_); }))
      ShowSaleBikriCheck(other);
  }
  // back from the party search: once to the buyer list
  if (!party_lookup_pending_) return;
  party_lookup_pending_ = false;
  if (cmb_client_name->isVisible() && cmb_client_name->isEnabled()) cmb_client_name->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::LoadSubParties() {
  if (!profile_.sub_parties) return;
  std::vector<platform::CodedItem> subs;
  if (!guard([&] { subs = SaleLists(s_.db(), s_.firm.firm_no).parties(*profile_.sub_parties); })) return;
  platform::RefillCodedCombo(cmb_prty, subs, true);
}

void SaleEntryForm::ShowSubParties(bool shown) {
  shown = shown && profile_.sub_parties.has_value();
  sub_label->setVisible(shown);
  cmb_prty->setVisible(shown);
  cmb_stock->setVisible(!shown);
  lbl_stock->setVisible(!shown);
}

// ------------------------------------------------------------------ the entries grid

std::optional<std::vector<LineRow>> SaleEntryForm::GridLines() {
  if (!stk_no_) return std::nullopt;
  const bool pair = mode_.mode == EntryMode::Sale || mode_.mode == EntryMode::Bikri;
  std::vector<LineRow> rows;
  if (pair && autobikri->isChecked()) {
    // the sale lines copied into the bikri copy once; the grid shows the other book
    SaveResult copied;
    if (!guard([&] { copied = actions_->autobikri(*stk_no_); })) return std::nullopt;
    autobikri->setChecked(false);
    if (copied.refused) {
      Tell(*copied.refused);
      return std::nullopt;
    }
    // the bikri copy's own grid shows the copy it now has
    const bool other_book = profile_.grid != GridRules::BikriCopy;
    if (!guard([&] {
          rows = SaleStore(s_.db(), s_.firm.firm_no, mode_)
                     .linesInOrder(*stk_no_, grid_order_, showlast5->isChecked(), other_book);
        }))
      return std::nullopt;
    grid_other_book_ = other_book;
    return rows;
  }
  // the lines in hand are this book's, in entry order, all of them
  const bool read = std::exchange(grid_read_again_, false);
  if (!read && !grid_other_book_ && grid_order_ == GridOrder::Entry && !showlast5->isChecked()) return std::nullopt;
  if (!guard([&] {
        rows = SaleStore(s_.db(), s_.firm.firm_no, mode_).linesInOrder(*stk_no_, grid_order_, showlast5->isChecked());
      }))
    return std::nullopt;
  grid_other_book_ = false;
  return rows;
}

void SaleEntryForm::cmb_search_Enter() {
  const int choice = cmb_search->currentIndex();
  grid_order_ = choice >= 1 && choice <= 4 ? static_cast<GridOrder>(choice) : GridOrder::Entry;
  grid_read_again_ = true;
  FillEntriesGrid();
  // the buyer's order shows the figures, the others the lot's columns
  if (grid_order_ == GridOrder::Party) {
    Option4->setChecked(true);
    Option4_Click();
  } else {
    Option5->setChecked(true);
    Option5_Click();
  }
}

void SaleEntryForm::Label3_Click() {
  grid_read_again_ = true;
  FillEntriesGrid();
}

void SaleEntryForm::Option4_Click() {
  for (int c : {1, 9, 10, 16, 17, 20, 22}) grid_show->setColWidthTwips(c, 1000);
  grid_show->setColWidthTwips(7, 0);
}

void SaleEntryForm::Option5_Click() {
  for (int c : {1, 9, 10, 16, 17, 20, 22}) grid_show->setColWidthTwips(c, 0);
  grid_show->setColWidthTwips(7, 1200);
  grid_show->setColWidthTwips(6, 1200);
  grid_show->setColWidthTwips(5, 800);
}

void SaleEntryForm::donotrefresh_Click() {
  const bool on = donotrefresh->isChecked();
  showlast5->setVisible(on);
  showlast5->setChecked(on);
  Frame3->setVisible(!on);
  bal_label->setVisible(!on);
  grid_show->setVisible(!on);
}

// ------------------------------------------------------------------ the arrival's faces

void SaleEntryForm::ShowHeaderFaces(const ArrivalOpening& opening) {
  gqty->clear();
  stklabel->clear();
  if (!opening.header) return;
  const ArrivalHeader& h = *opening.header;
  dtransport->setText(h.truck_no.isEmpty() ? h.transport : h.transport + "(" + h.truck_no + ")");
  // the farmer's mobile number is kept in the short code of the account
  if (opening.farmer_short_code) mbl_text->setText(*opening.farmer_short_code);
}

// ------------------------------------------------------------------ modes

void SaleEntryForm::LoadArrivalNumbers() {
  long long next = 1;
  if (!guard([&] { next = SaleStore(s_.db(), s_.firm.firm_no, mode_).nextEntryNumber(); })) return;
  txt_set_no->setText(QString::number(next));
}

bool SaleEntryForm::TakeOpenersMode() { return TakeOpenersMode(s_.handover.entry_table); }

bool SaleEntryForm::TakeOpenersMode(const QString& text) {
  opener_mode_taken_ = true;
  const CapturedMode wanted = mode_of_(text);
  if (wanted == mode_) return true;
  if (edit_id_) {
    s_.dialogs.message("Finish or cancel the line under change first", "Kelvora ", Icon::Information);
    return false;
  }
  mode_ = wanted;
  const SaleEntryProfile::Panels panels = profile_.panels;
  profile_ = profile_of_(mode_);
  if (profile_.panels != panels) RebuildPanels();
  actions_ = std::make_unique<SaleEntryActions>(s_, profile_, mode_);
  s_.handover.last_sale_entry_mode = mode_.text.raw;
  stk_no_.reset();
  header_.reset();
  lots_.clear();
  lines_.clear();
  packings_ = {};
  sell_from_arrival_ = false;
  grid_other_book_ = false;
  grid_order_ = GridOrder::Entry;
  cmb_search->setCurrentIndex(-1);
  for (QLineEdit* box : {txt_set_no, mbl_text}) box->clear();
  for (QLabel* face : {dfarmer, dtransport, stklabel, lbl_bal}) face->clear();
  cmb_stock->clear();
  cmb_stock->setEnabled(true);
  cmb_pkg->clear();
  cmb_pkg->setEnabled(true);
  stk_grid->fillRows({});
  ClearEntryFields();
  ShowEditing(false);
  Form_Load();
  txt_set_no->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace kv::sales
