#include "sales/sale_profile.h"

namespace kv::sales {

std::optional<CapturedMode> CaptureMode(const QString& text) {
  struct Book {
    const char* upper;
    EntryMode mode;
    CrateKind crate;
    const char* base;
  };
  static const Book kBooks[] = {
      {"SALE", EntryMode::Sale, CrateKind::None, "sale"},
      {"BIKRI", EntryMode::Bikri, CrateKind::None, "bikri"},
      {"TRANS", EntryMode::Trans, CrateKind::None, "trans"},
      {"LOAD", EntryMode::Load, CrateKind::None, "load"},
      {"CARETI", EntryMode::Crate, CrateKind::Issue, "careti"},
      {"CARETR", EntryMode::Crate, CrateKind::Receive, "caretr"},
      {"CARETO", EntryMode::Crate, CrateKind::Opening, "careto"},
  };
  const ModeText mode{text};
  for (const Book& b : kBooks) {
    if (mode.upper(b.upper)) return CapturedMode{mode, b.mode, b.crate, b.base, std::nullopt};
  }
  return std::nullopt;
}

CapturedMode DailyModeOf(const QString& text) {
  if (auto m = CaptureMode(text)) return *m;
  return *CaptureMode("sale");
}

SaleEntryProfile DailyProfile(const CapturedMode& mode) {
  SaleEntryProfile p;
  if (mode.bikri()) p.posting = StockPosting::None;
  if (mode.crateMode()) {
    p.lots = LotSource::CratePlaceholder;
    p.posting = StockPosting::None;
    p.lot_key = LotKeyRule::Placeholder99;
    // farmers by default; the "All" option offers every account
    p.buyers = {"C54", false, "3"};
    p.panels.lot_strip = PanelState::Absent;
    p.panels.lot_grid = PanelState::Absent;
    p.panels.balance = PanelState::Absent;
    p.panels.ratios = PanelState::Absent;
    p.panels.bikri_button = PanelState::Absent;
    p.panels.bill = PanelState::Absent;
    p.panels.expense = PanelState::Absent;
    p.panels.rate = PanelState::Absent;
    p.panels.gate_pass = PanelState::Live;
  }
  return p;
}

CapturedMode BikriModeOf(const QString& text) {
  return CapturedMode{ModeText{text}, EntryMode::Bikri, CrateKind::None, "bikri", ModeText{"bikri"}};
}

SaleEntryProfile BikriProfile(const CapturedMode&) {
  SaleEntryProfile p;
  p.screen = "frm_bikri";
  p.posting = StockPosting::None;
  p.buyers = {"J61", false, "3"};
  p.lines = LineRules::BikriCopy;
  p.grid = GridRules::BikriCopy;
  p.caption = CaptionRule::FixedBikri;
  p.hot_keys = HotKeys::EntryOnly;
  p.layout = LayoutRules::BikriCopy;
  p.bill = BillVariant::BikriCopy;
  p.quit_question = false;
  p.multi_party_check = false;
  p.no_sale_stops_opening = false;
  p.no_sale_title = "No Sale Found";
  p.avg_rate_rule = AvgRateRule::EmptyWhenNoWeight;
  p.blank_buyer_message = true;
  p.sub_parties = PartyList{"C541", false, ""};
  p.panels.lot_grid = PanelState::Absent;
  p.panels.grid_options = PanelState::Absent;
  p.panels.expense = PanelState::Absent;
  p.panels.rate = PanelState::Absent;
  p.panels.gate_pass = PanelState::Absent;
  p.panels.balance = PanelState::Absent;
  p.panels.ratios = PanelState::Absent;
  p.panels.bikri_button = PanelState::Absent;
  p.panels.stock_refresh = PanelState::Absent;
  return p;
}

}  // namespace kv::sales
