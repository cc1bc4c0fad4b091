#include "admin/maintenance.h"

#include <functional>
#include <set>

#include "core/edit_lock.h"
#include "core/guarded.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"

namespace kv::admin {

using platform::Connection;
using platform::FirmTable;
using platform::Icon;
using platform::P;
using platform::Param;

bool TableExists(Connection& c, const std::string& table) {
  return c.scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = ?",
                  {P(table)})
             .value_or("0") != "0";
}

namespace {

bool ColumnExists(Connection& c, const std::string& table, const std::string& column) {
  return c.scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                  "AND table_name = ? AND column_name = ?",
                  {P(table), P(column)})
             .value_or("0") != "0";
}

}  // namespace

void ShowError(core::Session& s, const std::exception& e) { core::TellFailure(s.dialogs, "Maintenance", e); }

Outcome InTransaction(core::Session& s, const std::function<void(Connection&)>& body) {
  try {
    Connection& c = s.db();
    platform::Transaction t(c);
    body(c);
    t.commit();
    return Outcome::Done;
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
}

namespace {

// "?, ?, ?" for n values
std::string Placeholders(size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
  return out;
}

}  // namespace

bool RequireAdministrator(core::Session& s) {
  if (s.login.is_admin) return true;
  s.dialogs.message("Only the administrator may run this command.", "Maintenance", Icon::Exclamation);
  return false;
}

bool AskAccessCode(core::Session& s, const QString& title) {
  const QString typed = s.dialogs.input("Enter Password", title, true);
  return !typed.isEmpty() && core::EditLockAccepts(s.config, typed);
}

// ---------------------------------------------------------------- clearing

Outcome ClearAllTransactions(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  if (!AskAccessCode(s)) return Outcome::Refused;
  s.dialogs.message(QString::fromStdString(s.db().params().redacted()), "");
  if (!s.dialogs.yes("confirm", "DEl")) return Outcome::Cancelled;

  // the transaction books of every firm; a book this database does not keep is passed over
  static const char* const kBooks[] = {"sale", "bikri", "cash",      "stock1", "stock2", "careti", "caretr",
                                       "trans", "b1_",  "b2_", "exp_ratio", "l",      "load",   "stk_exp"};
  return InTransaction(s, [](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      for (const char* base : kBooks) {
        const std::string table = FirmTable(base, n);
        if (TableExists(c, table)) c.exec("DELETE FROM `" + table + "`");
      }
    c.exec("DELETE FROM client_open");
  });
}

// ---------------------------------------------------------------- merge

bool MergeAccessGranted(core::Session& s) {
  return RequireAdministrator(s) && AskAccessCode(s);
}

std::vector<AccountEntry> MergeAccountList(core::Session& s) {
  std::vector<AccountEntry> out;
  try {
    for (const auto& r : s.db().query("SELECT code, name FROM tbl_client ORDER BY name"))
      out.push_back({r.text("code"), r.text("name")});
  } catch (const std::exception& e) {
    ShowError(s, e);
  }
  return out;
}

Outcome MergeAccounts(core::Session& s, const QString& retained_code, const QStringList& merge_codes) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  // an empty code would pull in every entry booked without an account
  QStringList codes;
  for (const QString& code : merge_codes)
    if (!code.isEmpty() && !codes.contains(code)) codes << code;
  if (retained_code.isEmpty() || codes.isEmpty()) {
    s.dialogs.message("Select the account to retain and the accounts to merge.", "Merge Account", Icon::Exclamation);
    return Outcome::Cancelled;
  }

  struct Column {
    const char* table;
    const char* column;
  };
  static const Column kColumns[] = {{"sale", "client_code"}, {"careti", "client_code"}, {"caretr", "client_code"},
                                    {"cash", "debit_acc"},   {"cash", "credit_acc"},    {"stock1", "g_ldgr"},
                                    {"stock2", "sub_code"}};
  const Outcome outcome = InTransaction(s, [&](Connection& c) {
    std::vector<Param> merged;
    for (const QString& code : codes) merged.push_back(P(code));
    const QString in = QString::fromStdString(" IN (" + Placeholders(codes.size()) + ")");
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      for (const Column& col : kColumns)
        platform::UpdateRows(c, FirmTable(col.table, n), {{col.column, P(retained_code)}},
                             platform::QuotedName(col.column) + in, merged);
    for (const QString& code : codes)
      if (code != retained_code) platform::UpdateRows(c, "tbl_client", {{"catg", P("H")}}, "code = ?", {P(code)});
  });
  if (outcome == Outcome::Done) s.dialogs.message("Merged ", "Merge Account", Icon::Information);
  return outcome;
}

// ---------------------------------------------------------------- sale-line repairs

Outcome SetSaleTypes(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  return InTransaction(s, [](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
      const std::string sale = FirmTable("sale", n), stock = FirmTable("stock1", n);
      for (int flag : {1, 0})
        c.exec("UPDATE `" + sale + "` s JOIN `" + stock + "` k ON k.stk_no = s.stk_no SET s.sale_type = ? "
               "WHERE k.pur_flag = ?",
               {P(flag), P(flag)});
    }
  });
}

Outcome FillAgentCodes(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  // the two columns first where a book lacks them (a table change commits by itself,
  // so it cannot share the transaction), then the codes in one transaction
  try {
    Connection& c = s.db();
    for (const char* base : {"trans", "careti", "caretr", "load", "bikri", "sale"})
      for (int n = kFirstFirm; n <= kLastFirm; ++n) {
        const std::string table = FirmTable(base, n);
        if (!TableExists(c, table)) continue;
        if (!ColumnExists(c, table, "ag_code"))
          c.exec("ALTER TABLE `" + table + "` ADD `ag_code` VARCHAR(10) NOT NULL");
        if (!ColumnExists(c, table, "pkg_cd"))
          c.exec("ALTER TABLE `" + table + "` ADD `pkg_cd` VARCHAR(10) NOT NULL");
      }
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
  const Outcome outcome = InTransaction(s, [](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      c.exec("UPDATE `" + FirmTable("sale", n) + "` s JOIN tbl_client a "
             "ON LEFT(UPPER(TRIM(a.name)), 20) = LEFT(UPPER(TRIM(s.agent)), 20) "
             "SET s.ag_code = a.code WHERE TRIM(s.agent) <> ''");
  });
  if (outcome == Outcome::Done) s.dialogs.message("sdf", "");
  return outcome;
}

Outcome SetCashDiscount(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  if (!s.settings.cashDiscountTwoPercent()) return Outcome::Cancelled;
  return InTransaction(s, [](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      c.exec("UPDATE `" + FirmTable("sale", n) + "` SET disc = amt * 2 / 100 WHERE client_code = 'CASHSALE'");
  });
}

Outcome ClearCashBuyers(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  // every question first, each showing its statement; then the answered ones run
  std::vector<std::string> alters, updates;
  try {
    Connection& c = s.db();
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
      const std::string bills = FirmTable("b1_", n);
      if (TableExists(c, bills) && !ColumnExists(c, bills, "tot_item")) {
        const std::string sql = "ALTER TABLE `" + bills + "` ADD `tot_item` INT(10) NOT NULL";
        if (s.dialogs.yes(QString::fromStdString(sql), "D")) alters.push_back(sql);
      }
      const std::string sql = "UPDATE `" + FirmTable("sale", n) +
                              "` SET cash_code = '', cash_name = '' WHERE client_code <> 'CASHSALE'";
      if (s.dialogs.yes(QString::fromStdString(sql), "D")) updates.push_back(sql);
    }
    for (const std::string& sql : alters) c.exec(sql);
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
  if (alters.empty() && updates.empty()) return Outcome::Cancelled;
  return InTransaction(s, [&](Connection& c) {
    for (const std::string& sql : updates) c.exec(sql);
  });
}

Outcome FillLoadCustomerNames(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  return InTransaction(s, [](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      c.exec("UPDATE `" + FirmTable("sale", n) + "` s JOIN tbl_client a ON a.code = s.load_cust "
             "SET s.unique_code = a.name WHERE s.pursale_type = 'LOAD'");
  });
}

// ---------------------------------------------------------------- account clean-up

Outcome AlignAccountGroups(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  return InTransaction(s, [](Connection& c) {
    c.exec("UPDATE tbl_client a JOIN acgroup g ON g.ordno = a.client_group SET a.acc_group = g.parnam");
    c.exec("DELETE FROM tbl_client WHERE COALESCE(TRIM(code), '') = ''");
  });
}

Outcome RemoveUnusedCustomers(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  // balance marks the accounts the books name (1) until the balances are next rebuilt
  return InTransaction(s, [](Connection& c) {
    c.exec("UPDATE tbl_client SET balance = 0");
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
      const std::string used =
          "SELECT client_code FROM `" + FirmTable("sale", n) + "` UNION SELECT client_code FROM `" +
          FirmTable("careti", n) + "` UNION SELECT client_code FROM `" + FirmTable("caretr", n) +
          "` UNION SELECT client_code FROM `" + FirmTable("careto", n) + "` UNION SELECT debit_acc FROM `" +
          FirmTable("cash", n) + "` UNION SELECT credit_acc FROM `" + FirmTable("cash", n) + "`";
      c.exec("UPDATE tbl_client SET balance = 1 WHERE code IN (" + used + ")");
    }
    c.exec("UPDATE tbl_client SET balance = 1 WHERE code IN (SELECT client_id FROM client_open)");
    c.exec("DELETE FROM tbl_client WHERE balance = 0 AND client_group = 'J61'");
  });
}

Outcome RepairTables(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  const Outcome deleted = InTransaction(s, [](Connection& c) {
    c.exec("DELETE FROM tbl_client WHERE COALESCE(LENGTH(code), 0) = 0 OR COALESCE(LENGTH(name), 0) = 0");
  });
  if (deleted != Outcome::Done) return deleted;
  // The books are InnoDB tables, which recover by themselves and have no server
  // repair; what is left is emptying the ledger work tables.
  try {
    Connection& c = s.db();
    for (const char* table : {"led_out", "led_outs"})
      if (TableExists(c, table)) c.exec(std::string("TRUNCATE TABLE `") + table + "`");
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
  return Outcome::Done;
}

Outcome FixOpenings(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  // the start of the open financial year, from its year pair "20182019"
  const QString firstDay = "01/04/" + s.login.fin_year.left(4);
  const bool haveYear = s.login.fin_year.size() == 8;
  return InTransaction(s, [&](Connection& c) {
    c.exec("UPDATE client_open SET date_r = '0' WHERE date_r = ''");
    c.exec("UPDATE client_open o JOIN tbl_client a ON a.code = o.client_id SET o.name = a.name");
    if (haveYear) c.exec("UPDATE client_open SET date_stamp = ?", {P(firstDay)});
  });
}

Outcome RemoveDuplicateAdvanceSources(core::Session& s) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  long long removed = 0;
  const Outcome outcome = InTransaction(s, [&](Connection& c) {
    // of each code the first row (lowest id) stays
    removed = c.exec("DELETE a FROM adv_src a JOIN adv_src b ON b.Adv_Src_Code = a.Adv_Src_Code AND b.id < a.id");
  });
  if (outcome != Outcome::Done) return outcome;
  if (removed == 0) return Outcome::Cancelled;
  s.dialogs.message("Over", "");
  return Outcome::Done;
}

Outcome RunFreeQuery(core::Session& s, const QString& statement) {
  if (!RequireAdministrator(s)) return Outcome::Refused;
  s.dialogs.message(statement, "");
  if (!s.dialogs.yes("update query", "Confirm Execute query")) return Outcome::Cancelled;
  try {
    if (statement.trimmed().isEmpty()) throw platform::DbError("The statement is empty.");
    s.db().exec(statement.toStdString());
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
  s.dialogs.message("Done", "Confirm Execute query", Icon::Information);
  return Outcome::Done;
}

}  // namespace kv::admin
