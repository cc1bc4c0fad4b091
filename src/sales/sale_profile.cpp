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
    if (mode.upper(b.upper)) return CapturedMode{mode, b.mode, b.crate, b.base};
  }
  return std::nullopt;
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
    p.panels.expense = PanelState::Absent;
    p.panels.rate = PanelState::Absent;
    p.panels.gate_pass = PanelState::Live;
  }
  return p;
}

}  // namespace kv::sales
