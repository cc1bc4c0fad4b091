#pragma once
// Suites of the day book on the database: a session at firm 1 (SessionDbTest) with the accounts,
// openings, voucher rows and cash sales each test puts, and the worked day every engine test
// starts from.
//
// The worked day (firm 1, 05/04/2018; a firm without commission, edition "", Cash Sale Here on,
// the cash book with Check1 and Check2 ticked):
//   accounts  CA3 CASH, P9 RAMESH (J62), C1 SHYAM (J61, no family), B1 STATE BANK (J1),
//             S1 GUPTA (C54), X1 RENT, X2 INTEREST RECD
//   opening   CA3 of firm 1: 5000
//   before    02/04 CR 1 CA3 <- P9 1000 disc 10; 03/04 CP 1 S1 <- CA3 300; sale1 03/04 cash sale 200
//   the day   CR 2 CA3 <- P9 400 "part" (stored marked, to show the rewrite), CR 3 CA3 <- C1 600,
//             BR 1 B1 <- C1 250, CP 2 S1 <- CA3 150, JEC 1 X1 <- X2 80; sale1 cash sales 300 and 400
// By hand: opening 5000 + 1010 - 300 + 200 = 5910; the marks make CR 3 and the BR collections
// (850) and CR 2 a plain receipt; receipts 5910 + 850 + 700 + 400 + 80 = 7940, payments
// 250 + 150 + 80 = 480, closing 7460.

#include <QString>

#include <array>
#include <vector>

#include "accounts/day_book.h"
#include "platform/db.h"
#include "support/session_db_test.h"

namespace kv::test {

// A row of a firm's book as the voucher book writes it: debit_amt = credit_amt = amt.
struct CashRow {
  QString vdate{}, type{};
  long long voc_no = 0;
  QString debit_acc{}, dname{}, credit_acc{}, cname{};
  double amt = 0, disc = 0, extra = 0;
  std::array<double, 5> d{};  // d1..d5
  int udhar = 0;
  QString narration{};
  int firm = 0;  // the discount's firm position
};

template <class Suite>
class DayBookTest : public SessionDbTest<Suite> {
 protected:
  using SessionDbTest<Suite>::c;

  static inline const QString kDay = "05/04/2018";

  void Account(const QString& code, const QString& name, const QString& group = {}, const QString& family = {}) {
    platform::InsertRow(c(), "tbl_client",
                        {{"code", platform::P(code)},
                         {"name", platform::P(name)},
                         {"client_group", platform::P(group)},
                         {"family_code", platform::P(family)}});
  }
  void OpeningOf(const QString& code, int firm, double amount) {
    platform::InsertRow(
        c(), "client_open",
        {{"client_id", platform::P(code)}, {"firm", platform::P(firm)}, {"amount", platform::P(amount)}});
  }
  long long Voucher(const CashRow& r, int book = 1) {
    using platform::P;
    platform::InsertRow(c(), platform::FirmTable("cash", book),
                        {{"vdate", P(r.vdate)},
                         {"type", P(r.type)},
                         {"voc_no", P(r.voc_no)},
                         {"debit_acc", P(r.debit_acc)},
                         {"dname", P(r.dname)},
                         {"credit_acc", P(r.credit_acc)},
                         {"cname", P(r.cname)},
                         {"debit_amt", P(r.amt)},
                         {"credit_amt", P(r.amt)},
                         {"disc", P(r.disc)},
                         {"extra", P(r.extra)},
                         {"d1", P(r.d[0])},
                         {"d2", P(r.d[1])},
                         {"d3", P(r.d[2])},
                         {"d4", P(r.d[3])},
                         {"d5", P(r.d[4])},
                         {"udhar", P(r.udhar)},
                         {"narration", P(r.narration)},
                         {"firm", P(r.firm)}});
    return c().lastInsertId();
  }
  // a cash sale line (client CASHSALE) of a firm's sale table
  void CashSale(const QString& date, double net, double amt = 0, double comm = 0, int firm = 1) {
    using platform::P;
    platform::InsertRow(
        c(), platform::FirmTable("sale", firm),
        {{"date", P(date)}, {"client_code", P("CASHSALE")}, {"net_amt", P(net)}, {"amt", P(amt)}, {"comm", P(comm)}});
  }
  // the stored marks of firm 1's book, by voucher (type and number), in id order
  std::vector<std::pair<QString, int>> Marks() {
    std::vector<std::pair<QString, int>> out;
    for (const auto& r : c().query("SELECT `type`, `voc_no`, `udhar` FROM `cash1` ORDER BY `id`"))
      out.emplace_back(r.text("type") + " " + r.text("voc_no"), static_cast<int>(r.integer("udhar")));
    return out;
  }

  void WorkedDay() {
    Account("CA3", "CASH");
    Account("P9", "RAMESH", "J62");
    Account("C1", "SHYAM", "J61", "");
    Account("B1", "STATE BANK", "J1");
    Account("S1", "GUPTA", "C54");
    Account("X1", "RENT");
    Account("X2", "INTEREST RECD");
    OpeningOf("CA3", 1, 5000);
    Voucher({.vdate = "02/04/2018",
             .type = "CR",
             .voc_no = 1,
             .debit_acc = "CA3",
             .dname = "CASH",
             .credit_acc = "P9",
             .cname = "RAMESH",
             .amt = 1000,
             .disc = 10});
    Voucher({.vdate = "03/04/2018",
             .type = "CP",
             .voc_no = 1,
             .debit_acc = "S1",
             .dname = "GUPTA",
             .credit_acc = "CA3",
             .cname = "CASH",
             .amt = 300});
    CashSale("03/04/2018", 200);
    Voucher({.vdate = kDay,
             .type = "CR",
             .voc_no = 2,
             .debit_acc = "CA3",
             .dname = "CASH",
             .credit_acc = "P9",
             .cname = "RAMESH",
             .amt = 400,
             .udhar = 1,
             .narration = "part"});
    Voucher({.vdate = kDay,
             .type = "CR",
             .voc_no = 3,
             .debit_acc = "CA3",
             .dname = "CASH",
             .credit_acc = "C1",
             .cname = "SHYAM",
             .amt = 600});
    Voucher({.vdate = kDay,
             .type = "BR",
             .voc_no = 1,
             .debit_acc = "B1",
             .dname = "STATE BANK",
             .credit_acc = "C1",
             .cname = "SHYAM",
             .amt = 250});
    Voucher({.vdate = kDay,
             .type = "CP",
             .voc_no = 2,
             .debit_acc = "S1",
             .dname = "GUPTA",
             .credit_acc = "CA3",
             .cname = "CASH",
             .amt = 150});
    Voucher({.vdate = kDay,
             .type = "JEC",
             .voc_no = 1,
             .debit_acc = "X1",
             .dname = "RENT",
             .credit_acc = "X2",
             .cname = "INTEREST RECD",
             .amt = 80});
    CashSale(kDay, 300);
    CashSale(kDay, 400);
  }
  // the worked day's inputs
  static accounts::DayInputs WorkedInputs() {
    accounts::DayInputs in;
    in.date = kDay;
    in.firm = 1;
    in.kind = accounts::BookKind::Cash;
    in.combined = true;
    in.rewriteMarks = true;
    in.cashHere = true;
    return in;
  }
};

// The sheet's rows 1..lastRow as text: the receipts side's four cells, " # ", the payments
// side's four, each side "|"-joined.
inline std::vector<QString> SheetText(const accounts::DaySheet& s) {
  std::vector<QString> rows;
  for (const QStringList& cells : s.dataRows(s.lastRow()))
    rows.push_back(cells.mid(1, 4).join('|') + " # " + cells.mid(6, 4).join('|'));
  return rows;
}

}  // namespace kv::test
