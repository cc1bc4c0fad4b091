#include "app/login.h"

#include <QThread>

#include "core/dbnames.h"
#include "core/guarded.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/text.h"

namespace kv::app {

using platform::Icon;
using platform::P;

const std::vector<core::CompanyListEntry>& LoginService::LoadCompanyList() {
  companies_ = core::LoadCompanyList(s_.db(), s_.dialogs);
  core::FillFirmArrays(s_, companies_);
  return companies_;
}

void LoginService::PickCompany(int index) {
  if (index < 0 || index >= static_cast<int>(companies_.size())) return;
  const auto& c = companies_[static_cast<size_t>(index)];
  s_.firm.picked_company_code = c.code;
  s_.firm.firm_no = c.firmNo();
  s_.firm.company_name = c.name;
}

void LoginService::SetYearsFromToday() {
  QDate t = s_.clock.today();
  s_.login.start_year = t.month() > 3 ? t.year() : t.year() - 1;
  s_.login.end_year = s_.login.start_year + 1;
}

bool LoginService::SwitchDatabase(const QString& dbName) {
  try {
    if (!core::IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
    // the connection is replaced only once the new one is open
    s_.db().open(s_.connectionFor(dbName));
    return true;
  } catch (const std::exception& e) {
    s_.dialogs.message(QString::fromStdString(e.what()), "Database", Icon::Critical);
    return false;
  }
}

bool LoginService::ReloadYearData() {
  try {
    s_.reloadYearData();
    return true;
  } catch (const core::SettingsError& e) {
    s_.dialogs.message(QString::fromStdString(e.what()), "Settings", Icon::Critical);
  } catch (const platform::DbError& e) {
    s_.dialogs.message(QString::fromStdString(e.what()), "Database", Icon::Critical);
  }
  return false;
}

LoginOutcome LoginService::Login(const LoginRequest& r) {
  core::LoginState& L = s_.login;
  QString dbName = core::YearDbName(L.db_prefix, r.yearPair);
  L.other_db_name.clear();
  if (!L.db_prefix.trimmed().isEmpty() && L.edition.twoFirmLayout()) {
    core::SisterDb sister = core::XwSisterDb(L.db_prefix, r.yearPair);
    L.sister_firm_digit = sister.sister_firm_digit;
    L.first_of_two_firms = sister.first_of_two_firms;
    L.other_db_name = sister.other_db_name;
    try {
      s_.db2().open(s_.connectionFor(sister.other_db_name));
    } catch (const std::exception& e) {
      s_.dialogs.message(QString::fromStdString(e.what()), "Database", Icon::Critical);
      return LoginOutcome::NotConnected;
    }
  }
  if (!SwitchDatabase(dbName)) return LoginOutcome::NotConnected;
  L.fin_year = r.yearPair;
  L.login_fin_year = L.caption_fin_year = r.yearPair;
  L.from_date = r.fromDate;
  L.to_date = r.toDate;
  L.user_name = r.user;
  L.special_user = r.user.trimmed().toUpper() == "KORVEL";
  if (r.user.toUpper() == "E1L") {  // untrimmed on purpose: " E1L" keeps the typed dates
    L.from_date = "01/04/1980";
    L.to_date = "01/04/2025";
  }
  if (!ReloadYearData()) return LoginOutcome::Refused;
  return CompleteLogin(r);
}

bool LoginService::CheckUser(const QString& user, const QString& password) {
  auto rs = s_.db().query("SELECT id, password FROM `user` WHERE UPPER(TRIM(name)) = UPPER(TRIM(?))", {P(user)});
  for (const auto& row : rs) {
    const QString stored = row.text("password");
    if (core::VerifyPassword(password, stored)) return true;
    // a row written by an older version holds the password itself: accept it once
    // and store the hash in its place
    if (core::IsLegacyPassword(stored) && !stored.isEmpty() &&
        core::NormalisePassword(stored) == core::NormalisePassword(password)) {
      s_.db().exec("UPDATE `user` SET password = ? WHERE id = ?",
                   {P(core::HashPassword(password)), P(row.integer("id"))});
      return true;
    }
  }
  return false;
}

LoginOutcome LoginService::CompleteLogin(const LoginRequest& r) {
  core::LoginState& L = s_.login;
  std::optional<core::UserRights> rights;
  try {
    if (!CheckUser(r.user, r.password)) {
      s_.dialogs.message("Invalid User", "Login Attempt Failed", Icon::Critical);
      return LoginOutcome::Rejected;
    }
    // the rights kept beside the user, before the firm may move the connection elsewhere
    rights = core::ReadUserRights(s_.db(), r.user);
    core::SetExchangeTables(s_);
    core::LoadParameters(s_.db(), s_.rates, s_.dialogs);
    core::LoadReportCaptions(s_.db(), s_.captions, s_.dialogs);
    s_.firm.company_code = s_.firm.picked_company_code;
    core::CompanyRecord rec = core::LoadCompany(s_, r.yearPair);
    if (!rec.found) {
      s_.screens.open("company");
    } else if (rec.ownDatabase) {
      // the firm keeps its books in a database of its own
      if (!SwitchDatabase(*rec.ownDatabase)) return LoginOutcome::NotConnected;
      if (!ReloadYearData()) return LoginOutcome::Refused;
    }
  } catch (const platform::DbError& e) {
    s_.dialogs.message(QString::fromStdString(e.what()), "Database", Icon::Critical);
    return LoginOutcome::Refused;
  }
  L.start_year = r.yearPair.left(4).toInt();
  L.end_year = r.yearPair.mid(4, 4).toInt();
  L.is_admin = r.user.trimmed().toUpper() == "ADMIN";
  L.login_user = r.user.trimmed().toUpper();
  L.user_rights = rights;
  s_.firm.login_firm_no = s_.firm.firm_no;
  return LoginOutcome::Accepted;
}

// ------------------------------------------------------------------ landing

LandingFacts LandingFactsOf(const core::Session& s) {
  LandingFacts f;
  f.user = s.login.login_user;
  f.edition = s.login.edition;
  f.commissionFirm = s.firm.is_commission_firm;
  const int n = s.firm.firm_no;
  if (n >= 1 && n <= core::FirmState::kMaxFirms) f.contractType = core::VbVal(s.firm.firm_cont_types[n]);
  f.computerMessage = s.login.sms_message;
  return f;
}

LandingAction LandingAction::open(const QString& screen, const QString& entryTable) {
  LandingAction a;
  a.screen = screen;
  a.entryTable = entryTable;
  return a;
}

LandingAction LandingAction::just(Kind kind) {
  LandingAction a;
  a.kind = kind;
  return a;
}

LandingAction LandingAction::end(const QString& text, const QString& title, platform::Icon icon) {
  LandingAction a = just(Kind::End);
  a.text = text;
  a.title = title;
  a.icon = icon;
  return a;
}

std::vector<LandingAction> DecideLanding(const LandingFacts& f) {
  using A = LandingAction;
  using Kind = A::Kind;
  std::vector<LandingAction> r;
  const QString& u = f.user;
  // a landing user bound to the commission firm: any other firm ends the program
  auto commissionFirmOnly = [&] {
    if (f.commissionFirm) return true;
    r.push_back(A::end("Please Open Commission Firm Only", "Wrong Firm Selection", platform::Icon::Information));
    return false;
  };

  // order-booking firm: the order book opens at once, and the rules still run
  if (f.contractType == 6) {
    LandingAction order = A::open("order", "sale");
    order.freshSale = true;
    r.push_back(order);
  }

  // single rules: the first that matches decides
  if (u == "VX" && f.edition.vxLandsOnMultiFirmOutstanding()) {
    if (commissionFirmOnly()) r.push_back(A::open("outstand_new"));
    return r;
  }
  struct Single {
    const char* user;
    const char* screen;
    const char* entryTable;
    bool hideMain;
  };
  static const Single kSingle[] = {{"QV", "challan", "Challan", false}, {"CASH", "challan_summ", "sale_summ", false},
                                   {"TRIAL", "trial", "", false},       {"ZQ", "dukan", "", true},
                                   {"YV", "dukan", "", true},           {"E1L", "e1l", "", true},
                                   {"JQV", "bikri_only", "", true}};
  for (const Single& one : kSingle)
    if (u == one.user) {
      r.push_back(A::open(one.screen, one.entryTable));
      if (one.hideMain) r.push_back(A::just(Kind::HideMainWindow));
      return r;
    }

  // A computer tied to the user NUK serves nobody else. Checked before the combined
  // rules, so no screen opens only to be closed again.
  if (f.computerMessage.trimmed().toUpper() == "NUK" && u != "NUK") {
    r.push_back(A::end("This computer is reserved for one user. Please log in on another computer.", "Access Denied",
                       platform::Icon::Critical));
    return r;
  }

  // combined rules: every match opens its screen
  if (u == "VX" || u == "TORVAN") {
    if (!commissionFirmOnly()) return r;
    r.push_back(A::open(f.edition.singleFirmOutstanding() ? "outstand" : "outstand_new"));
  }
  if (u == "TEVO" || u == "TORVAN" || u == "DOV") {
    if (!commissionFirmOnly()) return r;
    r.push_back(A::open("out_caret"));
  }
  if (u == "NUK") {
    if (!commissionFirmOnly()) return r;
    r.push_back(A::just(Kind::HideMainWindow));
    r.push_back(A::just(Kind::MarkCrateView));
    LandingAction summary = A::open("caret_summ");
    summary.cratesFromMenu = true;
    r.push_back(summary);
  }
  if (u == "ACC" && f.edition.twoFirmLedger()) {
    if (!commissionFirmOnly()) return r;
    r.push_back(A::open("led_xw"));
  }

  // this edition works as a commission agency for this run (not saved)
  if (f.edition.commissionAgencyForRun()) r.push_back(A::just(Kind::CommissionAgency));
  return r;
}

bool RunLanding(core::Session& s, const LandingHost& host) {
  using Kind = LandingAction::Kind;
  for (const LandingAction& a : DecideLanding(LandingFactsOf(s))) {
    switch (a.kind) {
      case Kind::Open:
        if (!a.entryTable.isEmpty()) s.handover.entry_table = a.entryTable;
        if (a.freshSale) {
          s.handover.sell_from_arrival = false;
          s.handover.sell_packing.clear();
        }
        if (a.cratesFromMenu) s.handover.crate_summ_from_entry = false;
        s.screens.open(a.screen);
        break;
      case Kind::HideMainWindow:
        host.hideMainWindow();
        break;
      case Kind::MarkCrateView:
        core::Guarded(s.dialogs, "landing", [&] { s.db().exec("UPDATE `caret_view` SET mark = 1"); });
        break;
      case Kind::End:
        s.dialogs.message(a.text, a.title, a.icon);
        s.endProgram();
        return false;
      case Kind::CommissionAgency:
        s.settings.setLiveFlag("comm_agency", true);
        break;
    }
  }
  return true;
}

}  // namespace kv::app
