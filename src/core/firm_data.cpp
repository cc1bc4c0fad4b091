#include "core/firm_data.h"

#include <set>

#include "core/dbnames.h"
#include "core/session.h"
#include "core/print.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/staging.h"

namespace kv::core {

using platform::Icon;
using platform::P;

void LoadParameters(platform::Connection& db, Rates& rates, platform::Dialogs& dialogs) {
  const double keepInt = rates.int_rate;
  rates = Rates{};
  rates.int_rate = keepInt;
  auto rs = db.query("SELECT code, field_value FROM `parameter`");
  if (rs.empty()) {
    dialogs.message("No Parameters Defined", "Parameter Error", Icon::Critical);
    return;
  }
  struct Code { const char* code; double Rates::*field; };
  static const Code codes[] = {{"STAX", &Rates::stax_rate}, {"MTAX", &Rates::mtax_rate}, {"COMM", &Rates::comm_rate},
                               {"USER", &Rates::user_rate}, {"ORDER", &Rates::order_rate}, {"LBRU", &Rates::lbru_rate},
                               {"LBRL", &Rates::lbrl_rate}, {"LBRT", &Rates::lbrt_rate}, {"DAL", &Rates::dal_rate},
                               {"INT", &Rates::int_rate}};
  for (const auto& row : rs) {
    if (row.isNull("field_value")) continue;
    QString code = row.text("code").trimmed().toUpper();
    for (const Code& c : codes)
      if (code == c.code) rates.*(c.field) = VbVal(row.text("field_value"));
  }
  rates.loaded = true;
}

std::vector<CompanyListEntry> LoadCompanyList(platform::Connection& db, platform::Dialogs& dialogs) {
  std::vector<CompanyListEntry> list;
  std::set<int> taken;
  QStringList leftOut;
  for (const auto& row : db.query("SELECT * FROM `company` WHERE active = 1 ORDER BY priority")) {
    CompanyListEntry e;
    e.code = row.text("code");
    e.name = row.text("name");
    e.address1 = row.text("address1");
    e.cont_type = row.text("cont_type");
    e.intr_name1 = row.text("intr_name1");
    e.intr_name2 = row.text("intr_name2");
    e.intr_name3 = row.text("intr_name3");
    e.branch_code = row.optText("branch_code");
    e.priority = static_cast<int>(row.integer("priority"));
    // a firm without a priority has no firm number (it would read as 0 and take firm 1)
    if (row.isNull("priority") || e.firmNo() < 1 || e.firmNo() > FirmState::kMaxFirms ||
        !taken.insert(e.firmNo()).second) {
      leftOut << e.name;
      continue;
    }
    list.push_back(e);
  }
  if (!leftOut.isEmpty())
    dialogs.message("These active firms have no free firm number (priority 0 to 9, one firm each) and are not offered:\n" +
                        leftOut.join("\n"),
                    "Company Details", Icon::Exclamation);
  return list;
}

void FillFirmArrays(Session& s, const std::vector<CompanyListEntry>& list) {
  FirmState& f = s.firm;
  for (int i = 0; i <= FirmState::kMaxFirms; ++i) {
    f.firm_names[i].clear(); f.firm_addresses[i].clear(); f.firm_cont_types[i].clear();
    f.firm_intr_name1[i].clear(); f.firm_intr_name2[i].clear(); f.firm_intr_name3[i].clear();
  }
  for (auto& b : f.branch_codes) b.clear();
  for (auto& b : f.branch_names) b.clear();
  for (const auto& e : list) {
    const int n = e.firmNo();
    f.firm_names[n] = e.name;
    f.firm_addresses[n] = e.address1;
    f.firm_cont_types[n] = e.cont_type;
    f.firm_intr_name1[n] = e.intr_name1;
    f.firm_intr_name2[n] = e.intr_name2;
    f.firm_intr_name3[n] = e.intr_name3;
    if (e.branch_code) {
      f.branch_codes[n] = *e.branch_code;
      f.branch_names[n] = e.name;
    }
  }
}

CompanyRecord LoadCompany(Session& s, const QString& yearPair) {
  CompanyRecord r;
  FirmState& f = s.firm;
  f.firm_bill_template = false;
  auto rs = s.db().query("SELECT * FROM `company` WHERE code = ?", {P(f.company_code)});
  if (rs.empty()) {
    s.dialogs.message("No Company Defined", "Company Details", Icon::Critical);
    return r;
  }
  r.found = true;
  auto row = rs.first();
  auto copy = [&](const char* col, QString& target) {
    if (!row.isNull(col)) target = row.text(col);
  };
  copy("name", f.company_name);
  copy("address1", f.company_address1);
  copy("address2", f.company_address2);
  copy("address3", f.company_address3);
  copy("intr_name1", f.company_intr_name1);
  copy("intr_name2", f.company_intr_name2);
  copy("intr_name3", f.company_intr_name3);
  if (!row.isNull("allow")) f.firm_bill_template = row.text("allow") == "1";
  f.is_commission_firm = false;
  if (!row.isNull("catg")) {
    double catg = VbVal(row.text("catg"));
    f.is_commission_firm = catg == 1;
    f.loading_enabled = catg >= 1;
  }
  if (!row.isNull("list_no")) r.ownDatabase = ListNoDbName(row.text("list_no"), yearPair);
  return r;
}

void SetExchangeTables(Session& s) {
  ExchangeTables& t = s.exchange;
  const QString& x = s.login.exchange_name;
  if (x == "MCX") {
    s.dialogs.message("MCX");
    t = {"daily", "cash", "charges", "client_chg", "parameter", "daily_open_close", "bill_chg", "contract"};
    s.handover.entry_table = "bill";
  } else if (x == "NSE-FO") {
    t = {"daily3", "cash3", "charges3", "client_chg3", "parameter3", "daily_open_close3", "bill_chg3", "contract3"};
    s.handover.entry_table = "bill3";
  }
}

void LoadReportCaptions(platform::Connection& db, ReportCaptions& captions, platform::Dialogs& dialogs) {
  auto rs = db.query("SELECT sno, name FROM `rep_name` ORDER BY sno");
  if (rs.empty()) {
    dialogs.message("No Reports Name Defined", "Name Defination Error", Icon::Critical);
    return;
  }
  for (const auto& row : rs) {
    long long n = row.integer("sno");
    if (n >= 1 && n <= 9) captions.names[static_cast<size_t>(n)] = row.text("name");
  }
  captions.loaded = true;
}

void WriteActivityLog(platform::Connection& db, const ActivityLogEntry& entry) {
  platform::InsertRow(db, "logr",
                      {{"user", P(entry.user)},
                       {"date", P(entry.date)},
                       {"time", P(entry.time)},
                       {"action", P(entry.action)},
                       {"module_id", P(entry.moduleId)},
                       {"module_name", P(entry.moduleName)},
                       {"remark", P(entry.remark)}});
}

void SetBillHeader(Session& s) { s.staging().table("dbill").updateAll(FirmHeaderColumns(s, FirmHeader::BillContacts)); }

}  // namespace kv::core
