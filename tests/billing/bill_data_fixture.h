#pragma once
// Suites of the buyers' bills' data: a session at firm 1 (SessionDbTest) with the accounts and
// sale lines each test puts, and the numbers and list rows read back.
#include <QString>
#include <map>
#include <vector>

#include "platform/db.h"
#include "support/session_db_test.h"

namespace kv::test {

// A sale line as the bills see it; id 0 lets the table give one.
struct SaleLine {
  QString date, client_code, pursale_type;
  double net_amt = 0;
  long long billno = 0;
  long long id = 0;
};

template <class Suite>
class BillDataTest : public SessionDbTest<Suite> {
 protected:
  using SessionDbTest<Suite>::c;

  void Account(const QString& code, const QString& name, const QString& city = {}, const QString& ctcl = {}) {
    platform::InsertRow(c(), "tbl_client",
                        {{"code", platform::P(code)}, {"name", platform::P(name)}, {"city", platform::P(city)},
                         {"ctcl", platform::P(ctcl)}});
  }
  // the fixed accounts every list names: cash sales and the firm's own trading
  void FixedAccounts() {
    Account("CASHSALE", "CASH SALE");
    Account("SPECIAL", "SPECIAL");
  }
  long long Line(const SaleLine& l, int firm = 1) {
    platform::ColumnValues v{{"date", platform::P(l.date)},
                             {"client_code", platform::P(l.client_code)},
                             {"pursale_type", platform::P(l.pursale_type)},
                             {"net_amt", platform::P(l.net_amt)},
                             {"billno", platform::P(l.billno)}};
    if (l.id > 0) v.push_back({"id", platform::P(l.id)});
    platform::InsertRow(c(), platform::FirmTable("sale", firm), v);
    return l.id > 0 ? l.id : c().lastInsertId();
  }
  // n lines of one kind of bill on the day
  void Lines(int n, const SaleLine& l, int firm = 1) {
    for (int i = 0; i < n; ++i) Line(l, firm);
  }
  // id -> billno of the firm's sale lines
  std::map<long long, long long> Numbers(int firm = 1) {
    std::map<long long, long long> out;
    for (const auto& r : c().query("SELECT `id`, `billno` FROM " + platform::FirmTableSql("sale", firm)))
      out[r.integer("id")] = r.integer("billno");
    return out;
  }
  // the bill numbers of the lines of a code (and kind), in id order
  std::vector<long long> NumbersOf(const QString& code, const QString& kind = {}, int firm = 1) {
    std::vector<long long> out;
    for (const auto& r : c().query("SELECT `billno` FROM " + platform::FirmTableSql("sale", firm) +
                                       " WHERE `client_code` = ? AND `pursale_type` = ? ORDER BY `id`",
                                   {platform::P(code), platform::P(kind)}))
      out.push_back(r.integer("billno"));
    return out;
  }
  long long Count(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return c().scalar(sql, params).value_or("0").toLongLong();
  }
};

}  // namespace kv::test
