#pragma once
// The program's shared state: one Session handed to every screen and routine.
// Field names are the names screens all over the system use for these values.
// Flags are bool (yes/no); counts and codes are int; amounts double; text QString.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/config.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/screens.h"
#include "platform/shell.h"

namespace kv::platform { class StagingStore; }

namespace kv::core {

// Login context, connections and names.
struct LoginState {
  QString server_address;
  QString db_prefix;          // first line of MYDATA.TXT, trimmed
  QString db_name;            // start-up database when MYDATA.TXT exists, else empty
  QString other_db_name;      // database that db2 addresses
  QString today;              // "dd/mm/yyyy"
  QString date_format = "dd/mm/yyyy";
  QString fin_year;           // chosen year pair, "20182019"
  QString login_fin_year;
  QString caption_fin_year;
  QString from_date, to_date; // effective dates, "dd/mm/yyyy"
  QString user_name;          // as typed
  QString login_user;         // trimmed, upper-cased; empty until a login succeeds
  QString sms_message;        // first line of sms/message.txt
  Edition edition;            // the settings' edition code, as loaded (not the live value)
  QString search_mode = "0";
  QString exchange_name;
  int sister_firm_digit = 0;
  int start_year = 0, end_year = 0;
  int comm_port = 9;
  int mtm_run_no = 1;
  int exchange_segment = 0;
  int exchange_id = 0;
  bool first_of_two_firms = false;
  bool is_admin = false;
  std::optional<UserRights> user_rights;  // the login user's rights row; nothing when he has none
  bool special_user = false;  // KORVEL
  bool setup_first_load = false;
};

// The chosen firm and the per-firm lists of the login panel. Arrays are indexed by
// firm number (1..10; index 0 unused), branch arrays by 1..20.
struct FirmState {
  static constexpr int kMaxFirms = 10;
  QString picked_company_code, company_code, company_name;
  QString company_address1, company_address2, company_address3;
  QString company_intr_name1, company_intr_name2, company_intr_name3;
  int firm_no = 1;
  int login_firm_no = 0;
  bool firm_bill_template = false;
  bool is_commission_firm = false;
  bool loading_enabled = false;
  std::array<QString, kMaxFirms + 1> firm_names, firm_addresses, firm_cont_types;
  std::array<QString, kMaxFirms + 1> firm_intr_name1, firm_intr_name2, firm_intr_name3;
  std::array<QString, 21> branch_codes, branch_names;
};

// Rate parameters (table `parameter`).
struct Rates {
  double stax_rate = 0, mtax_rate = 0, comm_rate = 0, user_rate = 0, order_rate = 0;
  double lbru_rate = 0, lbrl_rate = 0, lbrt_rate = 0, dal_rate = 0, int_rate = 0;
  bool loaded = false;  // false after an empty parameter table: entry screens refuse to work
};

// Table names of the broker screens' exchange set.
struct ExchangeTables {
  QString daily_table, cash_table, charges_table, client_chg_table, parameter_table;
  QString open_close_table, bill_chg_table, contract_table;
};

// Values one screen sets right before it opens another.
struct Handover {
  QString entry_table;  // compared with case: "SALE" is not "sale"
  QString new_party_code, new_party_name, new_party_group, last_party_code;
  QString sell_item_key, sell_packing, bikri_table, balance_mode;
  QString ledger_voucher_type, ledger_open_party, ledger_party_name, grid_party_code;
  QString out_party_code, out_party_name, outstanding_date, last_arrival_date;
  QString crate_party_code, crate_party_name, crate_party_filter, crate_summ_party;
  QString picked_code, picked_cell_text;
  QString last_sale_entry_mode;  // the mode the sale-entry screen last opened with (set by it only)
  int party_form_caller = 0;
  int cashbook_kind = 0;
  int ledger_voucher_no = 0;
  double picked_stock_id = 0, grid_voucher_amount = 0;
  bool party_picked = false, sell_from_arrival = false, bikri_from_multi = false;
  bool labour_charge_on = false, bill_reprint = false, bulk_print_mode = false;
  bool petty_ledger_mode = false, voucher_from_ledger = false, cash_party_mode = false;
  bool ledger_init_flag = false, use_form_firm = false, crate_summ_from_entry = false;
  bool crate_voucher_from_ledger = false, crate_text_next_line = false, crate_text_short_name = false;
};

// Captions of the nine general reports (table `rep_name`), index 1..9.
struct ReportCaptions {
  std::array<QString, 10> names{"", "Detail Report", "Summary", "Cash/Credit", " Sartau", "Desawar ",
                                "Mandi Tax ", "Customers", "Complete Arrivals", "Udhar Collection"};
  bool loaded = false;
};

class Session {
 public:
  Session(platform::Dialogs& dialogs, const platform::Clock& clock, platform::ScreenRegistry& screens,
          InstallConfig config);
  ~Session();

  platform::Dialogs& dialogs;
  const platform::Clock& clock;
  platform::ScreenRegistry& screens;
  InstallConfig config;

  // the main connection; every statement of every screen runs on it
  platform::Connection& db() { return *db_; }
  // the second connection (sister firm, next year); opened on demand
  platform::Connection& db2() { return *db2_; }

  // the desktop's viewers and the print preview; tests put a double in its place
  platform::Desktop& desktop() { return *desktop_; }
  void setDesktop(platform::Desktop& d) { desktop_ = &d; }

  LoginState login;
  FirmState firm;
  Rates rates;
  ExchangeTables exchange;
  Handover handover;
  Settings settings;
  ReportCaptions captions;

  // Whether the logged-in user has a right: the administrator has every right, and so has a
  // user without a rights row (offices that never set rights work as before); any other user
  // has what his row grants. The screen registry refuses the screens of a right he lacks
  // (core/rights.h names them) with "You are not authorise to use this module".
  bool may(Right right) const;
  // The refusal of a right told ("You are not authorise to use this module", "Access Denied").
  void tellNotAuthorised();
  // may(right), the refusal told when not
  bool mayOrTell(Right right);

  // After the main connection moved to another database: the rate parameters, the
  // settings, the edition code and the mandi tax of that database. Throws
  // SettingsError or DbError with the message to show.
  void reloadYearData();

  // the staging tables the prints read (.dbf files in the data folder's staging place)
  platform::StagingStore& staging();
  // a print control for a screen: templates from the data folder's report place
  // first, then the built-in ones; prints to the printer are kept as PDF files
  platform::PrintJob newPrintJob();

  // Connection parameters for a database of this installation.
  platform::ConnectionParams connectionFor(const QString& database) const;

  // Ends the program. Every open screen is asked to close first (each with its own
  // save question); returns false when one of them stays open.
  bool endProgram();
  // Set by the application (quits the event loop) or by tests (records the end).
  std::function<void()> onEndProgram;
  bool ended = false;
  bool ending = false;  // true while endProgram closes the screens

 private:
  std::unique_ptr<platform::Connection> db_, db2_;
  platform::Desktop* desktop_ = &platform::SystemDesktop::instance();
  std::unique_ptr<platform::StagingStore> staging_;
};

}  // namespace kv::core
