#include "admin/checks.h"

#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"

namespace kv::admin {

using platform::Connection;
using platform::FirmTable;

std::vector<ArrivalGap> ArrivalNumberGaps(Connection& db, int firmNo) {
  std::vector<ArrivalGap> out;
  for (const auto& r : db.query("SELECT DISTINCT s_no FROM `" + FirmTable("stock2", firmNo) + "` ORDER BY s_no"))
    out.push_back({r.integer("s_no"), {}});
  for (size_t k = 0; k + 1 < out.size(); ++k) {
    QString missing;
    for (qlonglong v = out[k].stk_no + 1; v < out[k + 1].stk_no; ++v) missing += QString::number(v);
    out[k].missing = missing;
  }
  return out;
}

NameMismatches AccountNameMismatches(Connection& db, int firmNo) {
  const std::string cash = FirmTable("cash", firmNo);
  auto side = [&](const char* acc, const char* name, const char* amount) {
    std::vector<NameMismatch> rows;
    for (const auto& r : db.query(std::string("SELECT a.code, a.name, b.voc_no, b.") + acc + " AS acc_code, b." + name +
                                  " AS acc_name, b.type, b." + amount + " AS amount FROM tbl_client a, `" + cash +
                                  "` b WHERE b." + acc + " = a.code AND b." + name + " <> a.name ORDER BY b.id"))
      rows.push_back({r.text("code"), r.text("name"), r.text("type"), r.text("voc_no"), r.text("acc_code"),
                      r.text("acc_name"), r.text("amount")});
    return rows;
  };
  NameMismatches out;
  out.debit = side("debit_acc", "dname", "debit_amt");
  out.credit = side("credit_acc", "cname", "credit_amt");
  return out;
}

Outcome RepairVoucherAccountCodes(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  const std::string cash = FirmTable("cash", s.firm.firm_no);
  // a name that two accounts bear says nothing about which one is meant
  const std::string unique =
      "(SELECT TRIM(name) AS name, MIN(code) AS code FROM tbl_client GROUP BY TRIM(name) HAVING COUNT(*) = 1)";
  const Outcome r = InTransaction(s, [&](Connection& c) {
    c.exec("UPDATE `" + cash + "` a JOIN " + unique + " b ON TRIM(a.dname) = b.name SET a.debit_acc = b.code");
    c.exec("UPDATE `" + cash + "` a JOIN " + unique + " b ON TRIM(a.cname) = b.name SET a.credit_acc = b.code");
  });
  if (r == Outcome::Done) s.dialogs.message("Repaired", "");
  return r;
}

}  // namespace kv::admin
