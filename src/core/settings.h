#pragma once
// The installation's settings: the single row of the table `setup`, loaded at
// start-up and after every reconnection. Screens read it here; the settings screen
// edits and saves it.

#include <QString>
#include <map>
#include <stdexcept>

#include "core/edition.h"

namespace kv::platform { class Connection; }

namespace kv::core {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // Reads the `setup` row and the MTAX parameter. Throws SettingsError (with the
  // message to show) when the row or the MTAX parameter is missing.
  void load(platform::Connection& db);
  bool loaded() const { return loaded_; }

  // By name, for the settings screen that edits every column alike; the rest of the
  // program reads the named accessors below.
  // raw text of a column (case-insensitive name); empty when absent or NULL
  QString value(const QString& column) const;
  bool has(const QString& column) const;
  // a check box setting: ticked for any non-zero number
  bool flag(const QString& column) const;
  // a setting changed for this run only (not saved), e.g. the multi-farmer box
  void setLive(const QString& column, const QString& value);
  void setLiveFlag(const QString& column, bool on) { setLive(column, on ? "1" : "0"); }

  // the edition code as typed (firm_code), and the edition it names
  QString firmCode() const { return value("firm_code"); }
  Edition edition() const { return Edition(firmCode()); }
  // "Agent"
  bool agent() const { return flag("agent"); }
  // "Commision Agency"
  bool commAgency() const { return flag("comm_agency"); }
  // "Multi Farmer Required"
  bool multiFarmer() const { return flag("multi_farmer"); }
  // "Code Required"
  bool codeRequired() const { return flag("code"); }
  // "Caret in Individual Firm": crate positions count the current firm only
  bool cratesInOwnFirm() const { return flag("caret_ind"); }
  // "Stock Exp Seperate": arrival expenses kept apart in stk_exp
  bool separateStockExpenses() const { return flag("stk_Exp_seperate"); }
  // "Cash Sale Manual Feed"
  bool cashSaleManual() const { return flag("cash_sale_manual"); }
  // "Flat Cash Discount 2%"
  bool cashDiscountTwoPercent() const { return flag("cash_disc_2"); }
  // "Round off "
  bool roundOff() const { return flag("round_off"); }
  // "Round off above paise", as typed; core::RoundingThreshold reads it
  QString roundPaise() const { return value("round_paise"); }
  // the number of firms (total_firm): its leading number, whole, 0 to 10
  int totalFirms() const;
  // "Net Wt Req": the sale boxes take a tare weight
  bool netWeightRequired() const { return flag("netwt"); }
  // "Cold", "Sender", "Transport": the arrival header's cold store, sender and transporter lists
  bool coldStores() const { return flag("cold"); }
  bool senders() const { return flag("sender"); }
  bool transports() const { return flag("transport"); }
  // "Quality", "Lotno": the lot's quality and lot number boxes
  bool qualities() const { return flag("quality"); }
  bool lotNumbers() const { return flag("lotno"); }
  // the loading labour kept apart from the weighing (tulai) charge
  bool loadTulaiSeparate() const { return flag("lab_tulai_sep"); }
  // "Load": the labour charge per bag (lab_chg), its leading number
  double loadPerBag() const;
  // entry style list index: 0 General, 1 Multi, 2 Bill, 3 G+M, 4 All
  int entryStyle() const;
  QString mtaxText() const { return mtax_; }

  // Writes the settings the settings screen edits back into the `setup` row, from
  // the live values: the check boxes as 1 or 0 (multi_farmer and lotno as the text
  // "0" or "1"), the text boxes as typed, the entry style as its list index. The
  // optional user_right and cashsaledisc only when the row has them. Never writes
  // comm_agency_no, split_Date, led_type, language or the mandi tax. Throws DbError.
  void save(platform::Connection& db) const;

 private:
  std::map<QString, QString> values_;  // lower-case column name -> text
  QString mtax_;
  bool loaded_ = false;
};

}  // namespace kv::core
