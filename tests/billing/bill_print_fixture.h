#pragma once
// One day of firm 1's sale lines as the day's bills print them (12/10/2018):
//   cash bills   ids 3, 7, 9 (net 100.00, 250.50, 49.50; generated 41, 42, 43; bill 7 changed to "12A")
//   BANSAL B1    ids 10-14, five lines (net 10, 20, 30, 40, 50.25; generated 44)
//   GOEL B2      id 15, one line (net 60; generated 45)
//   SPECIAL      PURSALE ids 20, 21 (generated 46, changed to 50), COLD id 22 (47), kind '' id 23 (0)
// and a line of B1 on 13/10/2018 (id 30).
#include <QString>

#include "billing/bill_print.h"
#include "core/session.h"
#include "platform/db.h"
#include "support/session_db_test.h"

namespace kv::test {

template <class Suite>
class BillPrintTest : public SessionDbTest<Suite> {
 protected:
  using SessionDbTest<Suite>::c;
  using SessionDbTest<Suite>::session;

  static constexpr const char* kDay = "12/10/2018";

  BillPrintTest() {
    session->firm.company_name = "GUPTA TRADERS";
    session->firm.company_address1 = "SHOP 12, NEW SABZI MANDI";
    session->firm.branch_codes[1] = "MB";
    client("B1", "BANSAL FRUIT CO", "9876543210");
    client("B2", "GOEL & SONS", "9812345678");
    line(3, kDay, "CASHSALE", "CASH", "POTATO", 10, 500, 0.2, 10, 100, 41);
    line(7, kDay, "CASHSALE", "CASH", "ONION", 5, 250, 0.5, 1.002, 250.5, 42);
    line(9, kDay, "CASHSALE", "CASH", "GARLIC", 1, 49.5, 0, 1, 49.5, 43);
    const double b1_net[] = {10, 20, 30, 40, 50.25};
    for (int i = 0; i < 5; ++i) line(10 + i, kDay, "B1", "BANSAL FRUIT CO", "POTATO", 1, 10, 0, 1, b1_net[i], 44);
    line(15, kDay, "B2", "GOEL & SONS", "ONION", 6, 60, 0, 1, 60, 45);
    line(20, kDay, "SPECIAL", "OWN PURCHASE", "POTATO", 2, 20, 0, 1, 20, 46, "PURSALE");
    line(21, kDay, "SPECIAL", "OWN PURCHASE", "POTATO", 3, 30, 0, 1, 30, 46, "PURSALE");
    line(22, kDay, "SPECIAL", "OWN COLD", "POTATO", 4, 40, 0, 1, 40, 47, "COLD");
    line(23, kDay, "SPECIAL", "UNKNOWN KIND", "POTATO", 5, 50, 0, 1, 50, 0, "");
    line(30, "13/10/2018", "B1", "BANSAL FRUIT CO", "POTATO", 9, 90, 0, 1, 90, 48);
    change(kDay, "CASHSALE", 7, "", 12, "12A");
    change(kDay, "SPECIAL", 0, "PURSALE", 50, "");
  }

  void client(const char* code, const char* name, const char* mobile) {
    platform::InsertRow(
        c(), "tbl_client",
        {{"code", platform::P(code)}, {"name", platform::P(name)}, {"short_code", platform::P(mobile)}});
  }
  void line(long long id, const char* date, const char* code, const char* name, const char* item, double bag,
            double nwt, double dwt, double rate, double net, long long billno, const char* kind = "") {
    using platform::P;
    platform::InsertRow(c(), "sale1",
                        {{"id", P(id)},
                         {"date", P(date)},
                         {"client_code", P(code)},
                         {"name", P(name)},
                         {"item_code", P(item)},
                         {"pkg_code", P("JUTE")},
                         {"bag", P(bag)},
                         {"gwt", P(nwt + bag)},
                         {"nwt", P(nwt)},
                         {"dwt", P(dwt)},
                         {"rate", P(rate)},
                         {"amt", P(net)},
                         {"net_amt", P(net)},
                         {"billno", P(billno)},
                         {"pursale_type", P(kind)}});
  }
  void change(const char* date, const char* code, long long sale_id, const char* kind, long long billno,
              const char* text) {
    using platform::P;
    platform::InsertRow(c(), "b2_1",
                        {{"date", P(date)},
                         {"client_code", P(code)},
                         {"sale_id", P(sale_id)},
                         {"firm", P(kind)},
                         {"billno", P(billno)},
                         {"new_billno", P(text)}});
  }
  std::vector<QVariantMap> staged() { return session->staging().table("s_Detail").rows(); }
  void leaveOver() {
    session->staging().table("s_Detail").zap();
    session->staging().table("s_Detail").insert(QVariantMap{{"mit_name", "LEFT OVER"}});
  }
  QStringList stagedNames() {
    QStringList out;
    for (const auto& r : staged()) out << r.value("mit_name").toString().trimmed();
    return out;
  }
};

// a bill of the list with its mark
inline billing::MarkedBill Mark(const char* date, const char* code, long long sale_id, const char* kind,
                                const char* mark) {
  return {{date, code, sale_id, kind}, mark};
}

}  // namespace kv::test
