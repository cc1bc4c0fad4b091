// The voucher book on the server: posting by every type, numbers under two connections, line
// changes that never lose a line, whole-voucher saves, re-dating, line counts, the credit-customer
// marks and the year's renumbering — each write one transaction under its type's number lock.
#include "accounts/voucher_book.h"

#include <gtest/gtest.h>

#include <map>

#include "accounts/voucher_rules.h"
#include "core/numbers.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"

using namespace kv;
using namespace kv::accounts;
using platform::P;

namespace {

const QString kDay = "01/10/2018";

// A stored row as the tests read it back.
struct StoredRow {
  long long id = 0, voc_no = 0;
  QString type, mtype, vdate, debit_acc, credit_acc, dname, cname, f_acc, narration, balance;
  double debit_amt = 0, credit_amt = 0, disc = 0;
  int udhar = 0, firm = 0, multi = 0, sno = 0, no_rec = 0;
};

class VoucherBookTest : public test::SessionDbTest<VoucherBookTest> {
 protected:
  VoucherBook Book1(Book b = Book::Main) { return VoucherBook(c(), 1, b); }

  void Account(const QString& code, const QString& group, const std::optional<QString>& family = QString()) {
    platform::InsertRow(c(), "tbl_client",
                        {{"code", P(code)},
                         {"name", P("NAME " + code)},
                         {"client_group", P(group)},
                         {"family_code", family ? P(*family) : platform::Null()}});
  }
  // a line between the book account and a party, on the type's sides, of one amount
  static VoucherLine Line(const QString& type, const QString& party, double amount, double disc = 0,
                          const QString& book = "CA3") {
    VoucherLine l;
    const bool receipt = SideOf(type) == Side::Receipt;
    (receipt ? l.debit_acc : l.credit_acc) = book;
    (receipt ? l.dname : l.cname) = "NAME " + book;
    (receipt ? l.credit_acc : l.debit_acc) = party;
    (receipt ? l.cname : l.dname) = "NAME " + party;
    l.f_acc = book;
    l.debit_amt = l.credit_amt = amount;
    l.disc = disc;
    l.multi = 1;
    l.narration = "N " + party;
    return l;
  }
  static PostRequest Request(const QString& type, long long number, std::vector<VoucherLine> lines,
                             NumberRule rule = NumberRule::Allocate, std::vector<long long> ids = {}) {
    PostRequest r;
    r.head = {type, {}, kDay};
    r.number = number;
    r.rule = rule;
    r.voucher_ids = std::move(ids);
    r.lines = std::move(lines);
    return r;
  }
  Posted Post(const QString& type, long long number, std::vector<QString> parties, double amount = 100) {
    std::vector<VoucherLine> lines;
    for (const QString& p : parties) lines.push_back(Line(type, p, amount));
    return Book1().post(Request(type, number, lines));
  }
  // a row put straight into the book, for fixtures the book itself would not write
  long long Raw(long long voc_no, const QString& type, const QString& vdate, int udhar = 0, long long id = 0,
                int sno = 1, const std::string& table = "cash1") {
    const bool receipt = SideOf(type) == Side::Receipt;
    platform::ColumnValues v{{"voc_no", P(voc_no)},
                             {"type", P(type)},
                             {"mtype", P(type)},
                             {"vdate", P(vdate)},
                             {"udhar", P(udhar)},
                             {"sno", P(sno)},
                             {"debit_acc", P(receipt ? "CA3" : "C01")},
                             {"credit_acc", P(receipt ? "C01" : "CA3")},
                             {"debit_amt", P(10.0)},
                             {"credit_amt", P(10.0)}};
    if (id > 0) v.push_back({"id", P(id)});
    platform::InsertRow(c(), table, v);
    return id > 0 ? id : c().lastInsertId();
  }
  std::vector<StoredRow> Rows(const QString& where = "1", const std::vector<platform::Param>& params = {},
                              const std::string& table = "cash1") {
    std::vector<StoredRow> out;
    for (const auto& r : c().query(
             "SELECT * FROM " + platform::QuotedName(table) + " WHERE " + where + " ORDER BY `sno`, `id`", params)) {
      StoredRow s;
      s.id = r.integer("id");
      s.voc_no = r.integer("voc_no");
      s.type = r.text("type");
      s.mtype = r.text("mtype");
      s.vdate = r.text("vdate");
      s.debit_acc = r.text("debit_acc");
      s.credit_acc = r.text("credit_acc");
      s.dname = r.text("dname");
      s.cname = r.text("cname");
      s.f_acc = r.text("f_acc");
      s.narration = r.text("narration");
      s.balance = r.text("balance");
      s.debit_amt = r.decimal("debit_amt");
      s.credit_amt = r.decimal("credit_amt");
      s.disc = r.decimal("disc");
      s.udhar = static_cast<int>(r.integer("udhar"));
      s.firm = static_cast<int>(r.integer("firm"));
      s.multi = static_cast<int>(r.integer("multi"));
      s.sno = static_cast<int>(r.integer("sno"));
      s.no_rec = static_cast<int>(r.integer("no_rec"));
      out.push_back(s);
    }
    return out;
  }
  std::vector<StoredRow> Voucher(const QString& type, long long no, const std::string& table = "cash1") {
    return Rows("`type` = ? AND `voc_no` = ?", {P(type), P(no)}, table);
  }
  std::vector<int> Snos(const QString& type, long long no) {
    std::vector<int> out;
    for (const StoredRow& r : Voucher(type, no)) out.push_back(r.sno);
    return out;
  }
  long long Count(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return c().scalar(sql, params).value_or("0").toLongLong();
  }
  // what the whole book holds: id -> (voc_no, type, sno, vdate, no_rec)
  std::map<long long, std::tuple<long long, QString, int, QString, int>> Snapshot() {
    std::map<long long, std::tuple<long long, QString, int, QString, int>> out;
    for (const StoredRow& r : Rows()) out[r.id] = {r.voc_no, r.type, r.sno, r.vdate, r.no_rec};
    return out;
  }
  static QString ConnectionId(platform::Connection& db) { return db.scalar("SELECT CONNECTION_ID()").value_or(""); }
  // true once the connection `id` waits for a named lock, as seen from `watcher`
  static bool WaitsForLock(platform::Connection& watcher, const QString& id) {
    return QTest::qWaitFor(
        [&] {
          return watcher.scalar(
                     "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND STATE = 'User lock'",
                     {P(id)}) == QString("1");
        },
        20000);
  }
  static void ExpectRefused(const std::function<void()>& write, const QString& text) {
    try {
      write();
      ADD_FAILURE() << "not refused: " << text.toStdString();
    } catch (const VoucherRefused& r) {
      EXPECT_EQ(r.refusal.text, text);
    }
  }
  const QString changed = VoucherChangedRefusal().text;
};

// ---- posting

TEST_F(VoucherBookTest, PostingByEveryTypeStoresTheWorkedRow) {
  Account("C61", "J61");
  struct Case {
    const char* type;
    bool petty;
    double credit, debit, disc;
    double stored;
    int udhar;
  } cases[] = {
      {"CR", false, 1000, 0, 25, 975, 1}, {"BR", false, 1000, 0, 25, 975, 1}, {"JED", false, 1000, 0, 25, 975, 1},
      {"CP", false, 0, 500, 10, 500, 0},  {"BP", false, 0, 500, 10, 500, 0},  {"CT", false, 0, 500, 10, 500, 0},
      {"JEC", false, 0, 500, 10, 500, 0}, {"JEB", false, 0, 500, 0, 500, 0},  {"CR", true, 1000, 0, 25, 975, 1},
  };
  for (const Case& k : cases) {
    const bool receipt = SideOf(k.type) == Side::Receipt;
    LineInput in;
    in.type = k.type;
    in.book_code = "CA3";
    in.book_name = "CASH";
    in.party_code = "C61";
    in.party_name = "RAM";
    in.party_group = "J61";
    in.credit = k.credit;
    in.debit = k.debit;
    in.disc = k.disc;
    in.firm_no = 1;
    const std::string table = k.petty ? "pcash1" : "cash1";
    const Posted p = VoucherBook(c(), 1, k.petty ? Book::Petty : Book::Main)
                         .post(Request(k.type, 1, {BuildVoucherLine(in), BuildVoucherLine(in)}));
    ASSERT_EQ(p.ids.size(), 2u) << k.type;
    EXPECT_EQ(p.number, 1) << k.type << " numbered apart per type and book";
    const auto rows = Voucher(k.type, 1, table);
    ASSERT_EQ(rows.size(), 2u) << k.type;
    for (int i = 0; i < 2; ++i) {
      const StoredRow& r = rows[i];
      const std::string what = std::string(k.type) + (k.petty ? " petty" : "") + " line " + std::to_string(i + 1);
      EXPECT_EQ(r.id, p.ids[i]) << what;
      EXPECT_EQ(r.debit_acc, receipt ? "CA3" : "C61") << what;
      EXPECT_EQ(r.credit_acc, receipt ? "C61" : "CA3") << what;
      EXPECT_EQ(r.dname, receipt ? "CASH" : "RAM") << what;
      EXPECT_EQ(r.cname, receipt ? "RAM" : "CASH") << what;
      EXPECT_EQ(r.f_acc, "CA3") << what;
      EXPECT_EQ(r.debit_amt, k.stored) << what;
      EXPECT_EQ(r.credit_amt, k.stored) << what;
      EXPECT_EQ(r.disc, k.disc) << what;
      EXPECT_EQ(r.udhar, k.udhar) << what;
      EXPECT_EQ(r.firm, 1) << what;
      EXPECT_EQ(r.multi, 1) << what;
      EXPECT_EQ(r.sno, i + 1) << what;
      EXPECT_EQ(r.type, k.type) << what;
      EXPECT_EQ(r.mtype, k.type) << what;
      EXPECT_EQ(r.vdate, kDay) << what;
    }
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `cash1`"), 16);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `pcash1`"), 2);
}

TEST_F(VoucherBookTest, AmountsStoredToThePaisa) {
  VoucherLine l = Line("CP", "C01", 100.005);
  l.disc = 2.675;
  l.d = {1.005, 0, 0, 0, 12.5, 0, 0};
  Book1().post(Request("CP", 0, {l}));
  const auto rows = c().query("SELECT `debit_amt`, `credit_amt`, `disc`, `d1`, `d5` FROM `cash1`");
  const platform::Row r = rows.first();
  EXPECT_EQ(r.text("debit_amt"), "100.01");
  EXPECT_EQ(r.text("credit_amt"), "100.01");
  EXPECT_EQ(r.text("disc"), "2.68");
  EXPECT_EQ(r.text("d1"), "1.01");
  EXPECT_EQ(r.text("d5"), "12.50");
}

TEST_F(VoucherBookTest, RefusalsWriteNothing) {
  Post("CP", 1, {"C01"});
  const auto before = Snapshot();
  VoucherLine off = Line("CP", "C02", 100);
  off.credit_amt = 99;
  VoucherLine noParty = Line("CP", "", 100);
  struct Case {
    const char* what;
    PostRequest request;
    QString text;
  } cases[] = {
      {"unbalanced", Request("CP", 0, {Line("CP", "C02", 5), off}),
       "Debit and Credit amounts of the voucher do not match (line 2)"},
      {"no party", Request("CP", 0, {noParty}), "Please Select Account Name properly Again"},
      {"no date",
       [] {
         PostRequest r = Request("CP", 0, {Line("CP", "C02", 5)});
         r.head.vdate = "2018-10-01";
         return r;
       }(),
       "Please Enter Proper Date "},
  };
  for (const Case& k : cases)
    EXPECT_EQ(test::StatementsOf(c(), [&] { ExpectRefused([&] { Book1().post(k.request); }, k.text); }), 0) << k.what;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(c().inTransaction());
}

// ---- numbering

TEST_F(VoucherBookTest, ProposedNumbers) {
  EXPECT_EQ(Book1().proposeNumber("CP"), 1);
  for (int i = 1; i <= 7; ++i) Raw(i, "CP", kDay);
  EXPECT_EQ(Book1().proposeNumber("CP"), 8);
  EXPECT_EQ(Book1().proposeNumber("CR"), 1);
  for (int n : {1, 2, 9}) Raw(n, "BR", kDay);
  EXPECT_EQ(Book1().proposeNumber("BR"), 10);
  EXPECT_EQ(Book1(Book::Petty).proposeNumber("CP"), 1);
  EXPECT_EQ(Post("BR", 0, {"C01"}).number, 10);
  EXPECT_EQ(Post("BR", 5, {"C01"}).number, 5);  // a free number proposed is used
}

TEST_F(VoucherBookTest, TwoUsersProposingOneNumberGetTwo) {
  for (int i = 1; i <= 7; ++i) Raw(i, "CP", kDay);
  auto other = anotherSession();
  VoucherBook mine = Book1(), theirs(other->db(), 1);
  ASSERT_EQ(mine.proposeNumber("CP"), 8);
  ASSERT_EQ(theirs.proposeNumber("CP"), 8);
  const Posted a = mine.post(Request("CP", 8, {Line("CP", "C01", 10)}));
  const Posted b = theirs.post(Request("CP", 8, {Line("CP", "C02", 20)}));
  EXPECT_EQ(a.number, 8);
  EXPECT_FALSE(a.number_changed);
  EXPECT_EQ(b.number, 9);
  EXPECT_TRUE(b.number_changed);
  EXPECT_EQ(Voucher("CP", 8).size(), 1u);
  EXPECT_EQ(Voucher("CP", 9).size(), 1u);
}

TEST_F(VoucherBookTest, APostWaitsForAnotherUsersOpenVoucherAndNumbersAfterIt) {
  for (int i = 1; i <= 7; ++i) Raw(i, "CP", kDay);
  auto other = anotherSession();
  VoucherBook theirs(other->db(), 1);
  std::optional<platform::Transaction> tx;
  auto lock = theirs.lockNumbers("CP");
  tx.emplace(other->db());
  theirs.post(Request("CP", 8, {Line("CP", "C02", 20)}));  // inside their open transaction

  Posted mine;
  platform::Connection& me = c();
  const QString myId = ConnectionId(me);
  test::BlockedAction posting([&] { mine = VoucherBook(me, 1).post(Request("CP", 8, {Line("CP", "C01", 10)})); });
  auto watcher = anotherSession();
  ASSERT_TRUE(WaitsForLock(watcher->db(), myId));
  tx->commit();
  lock.reset();
  EXPECT_EQ(posting.join(), "");
  EXPECT_EQ(mine.number, 9);
  EXPECT_TRUE(mine.number_changed);
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT `voc_no`) FROM `cash1` WHERE `type` = 'CP'"), 9);
}

TEST_F(VoucherBookTest, LinesAddedToAStoredVoucherKeepItsNumber) {
  const Posted first = Post("CP", 8, {"C01"});
  Post("CP", 9, {"C09"});
  const Posted added = Book1().post(Request("CP", 8, {Line("CP", "C02", 5)}, NumberRule::Existing, first.ids));
  EXPECT_EQ(added.number, 8);
  EXPECT_FALSE(added.number_changed);
  EXPECT_EQ(Snos("CP", 8), (std::vector<int>{1, 2}));

  // the loaded voucher is gone (its row deleted): a line is not added under its number
  Book1().deleteLine(first.ids[0]);
  Book1().deleteLine(added.ids[0]);
  Post("CP", 8, {"C07"});  // another user's voucher under the freed number
  ExpectRefused([&] { Book1().post(Request("CP", 8, {Line("CP", "C03", 5)}, NumberRule::Existing, first.ids)); },
                changed);
  EXPECT_EQ(Voucher("CP", 8).size(), 1u);
}

TEST_F(VoucherBookTest, TwoUsersAddingToOneVoucherNeverShareALineNumber) {
  const Posted first = Post("CP", 8, {"C01"});
  auto other = anotherSession();
  VoucherBook theirs(other->db(), 1);
  auto lock = theirs.lockNumbers("CP");
  std::optional<platform::Transaction> tx;
  tx.emplace(other->db());
  theirs.post(Request("CP", 8, {Line("CP", "C02", 5)}, NumberRule::Existing, first.ids));

  platform::Connection& me = c();
  const QString myId = ConnectionId(me);
  test::BlockedAction adding(
      [&] { VoucherBook(me, 1).post(Request("CP", 8, {Line("CP", "C03", 5)}, NumberRule::Existing, first.ids)); });
  auto watcher = anotherSession();
  ASSERT_TRUE(WaitsForLock(watcher->db(), myId));
  tx->commit();
  lock.reset();
  EXPECT_EQ(adding.join(), "");
  const auto rows = Voucher("CP", 8);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].debit_acc, "C02");
  EXPECT_EQ(rows[2].debit_acc, "C03");
  EXPECT_EQ(Snos("CP", 8), (std::vector<int>{1, 2, 3}));
}

// ---- load

TEST_F(VoucherBookTest, LoadReadsALongVoucherInTwoStatements) {
  Account("S01", "C541");
  Account("S02", "C541");
  std::vector<VoucherLine> lines;
  for (int i = 0; i < 95; ++i) {
    VoucherLine l = Line("BP", QString("F%1").arg(i, 3, 10, QChar('0')), i + 1);
    l.vdate_r = i % 3 == 0 ? "S01" : i % 3 == 1 ? "s02 " : "MIX";
    lines.push_back(l);
  }
  const Posted p = Book1().post(Request("BP", 4, lines));
  // out of order on the server: line numbers decide, then ids
  c().exec("UPDATE `cash1` SET `sno` = 200 - `sno` WHERE `id` IN (?, ?)", {P(p.ids[0]), P(p.ids[1])});

  LoadedVoucher v;
  EXPECT_EQ(test::StatementsOf(c(), [&] { v = Book1().load("BP", 4); }), 2);
  ASSERT_EQ(v.lines.size(), 95u);
  EXPECT_EQ(v.lines[0].id, p.ids[2]);
  EXPECT_EQ(v.lines[93].id, p.ids[1]);
  EXPECT_EQ(v.lines[94].id, p.ids[0]);
  EXPECT_EQ(v.lines[0].debit_acc, "F002");
  EXPECT_EQ(v.lines[0].debit_amt, 3);
  EXPECT_EQ(v.lines[0].vdate, kDay);
  EXPECT_EQ(v.sub_names, (std::map<QString, QString>{{"S01", "NAME S01"}, {"S02", "NAME S02"}}));
  EXPECT_EQ(v.ids().size(), 95u);

  const auto cells = VoucherGridCells(v.lines, "BP", v.sub_names);
  EXPECT_EQ(cells.size(), 106u);
  EXPECT_EQ(cells[3][16], "NAME S02");  // F004: "s02 ", another case and a blank
  EXPECT_EQ(cells[3][17], "s02 ");
  EXPECT_EQ(cells[1][16], "");  // F002: MIX

  // a voucher without sub-parties: one statement; a number with no rows: nothing
  Post("CP", 1, {"C01"});
  EXPECT_EQ(test::StatementsOf(c(), [&] { EXPECT_EQ(Book1().load("CP", 1).lines.size(), 1u); }), 1);
  EXPECT_TRUE(Book1().load("CP", 2).lines.empty());
}

// ---- changing and deleting lines

TEST_F(VoucherBookTest, AChangedLineGoesLastAndTheLinesAreNumberedAgain) {
  const Posted p = Post("CP", 3, {"C01", "C02", "C03"});
  Post("CP", 4, {"C09"});
  const Posted r = Book1().replaceLine(p.ids[1], {"CP", {}, "02/10/2018"}, 3, Line("CP", "C22", 250, 5));
  ASSERT_EQ(r.ids.size(), 1u);
  EXPECT_NE(r.ids[0], p.ids[1]);
  EXPECT_EQ(r.number, 3);
  const auto rows = Voucher("CP", 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, p.ids[0]);
  EXPECT_EQ(rows[1].id, p.ids[2]);
  EXPECT_EQ(rows[2].id, r.ids[0]);
  EXPECT_EQ(rows[2].debit_acc, "C22");
  EXPECT_EQ(rows[2].debit_amt, 250);
  EXPECT_EQ(rows[2].vdate, "02/10/2018");
  EXPECT_EQ(Snos("CP", 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Snos("CP", 4), (std::vector<int>{1}));
}

TEST_F(VoucherBookTest, AChangedLineIsNeverLostWhenItsRepostFails) {
  const Posted p = Post("CP", 3, {"C01", "C02"});
  const auto before = Snapshot();
  VoucherLine tooLong = Line("CP", QString(101, 'X'), 10);  // the account column holds 100
  VoucherLine unbalanced = Line("CP", "C02", 10);
  unbalanced.debit_amt = 11;
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"work alongside fails",
       [&] {
         Book1().replaceLine(p.ids[0], {"CP", {}, kDay}, 3, Line("CP", "C05", 10),
                             [](platform::Connection&, long long) { throw platform::DbError("refused"); });
       }},
      {"the new row fails",
       [&] {
         Book1().replaceLine(p.ids[0], {"CP", {}, kDay}, 3, tooLong);
       }},
      {"the new row is unbalanced",
       [&] {
         Book1().replaceLine(p.ids[0], {"CP", {}, kDay}, 3, unbalanced);
       }},
      {"the date is no date",
       [&] {
         Book1().replaceLine(p.ids[0], {"CP", {}, "31/02/2018"}, 3, Line("CP", "C05", 1));
       }},
  };
  for (const Case& k : cases) {
    EXPECT_ANY_THROW(k.change()) << k.what;
    EXPECT_EQ(Snapshot(), before) << k.what;
    EXPECT_FALSE(c().inTransaction()) << k.what;
  }
}

TEST_F(VoucherBookTest, WritesToALineAnotherUserRemovedAreRefused) {
  const Posted p = Post("CP", 3, {"C01", "C02"});
  Post("CP", 4, {"C09"});
  auto other = anotherSession();
  VoucherBook(other->db(), 1).deleteLine(p.ids[0]);
  const auto before = Snapshot();
  ExpectRefused([&] { Book1().deleteLine(p.ids[0]); }, changed);
  ExpectRefused([&] { Book1().replaceLine(p.ids[0], {"CP", {}, kDay}, 3, Line("CP", "C05", 1)); }, changed);
  // a line of another voucher is not replaced under this one's number
  const auto ofFour = Voucher("CP", 4);
  ExpectRefused([&] { Book1().replaceLine(ofFour[0].id, {"CP", {}, kDay}, 3, Line("CP", "C05", 1)); }, changed);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Voucher("CP", 3).size(), 1u);
}

TEST_F(VoucherBookTest, DeletingALineNumbersTheRestOfItsVoucher) {
  const Posted p = Post("BR", 6, {"C01", "C02", "C03"});
  const Posted petty =
      VoucherBook(c(), 1, Book::Petty).post(Request("BR", 6, {Line("BR", "C01", 1), Line("BR", "C02", 1)}));
  Book1().deleteLine(p.ids[0]);
  EXPECT_EQ(Snos("BR", 6), (std::vector<int>{1, 2}));
  EXPECT_EQ(Voucher("BR", 6)[0].id, p.ids[1]);
  VoucherBook(c(), 1, Book::Petty).deleteLine(petty.ids[0]);
  EXPECT_EQ(Voucher("BR", 6, "pcash1").size(), 1u);
  EXPECT_EQ(Voucher("BR", 6).size(), 2u);
}

// ---- every save, change and delete is one transaction

TEST_F(VoucherBookTest, AFailingLineRenumberingUndoesTheWholeWrite) {
  const Posted p = Post("CP", 3, {"C01", "C02", "C03"});
  c().exec("UPDATE `cash1` SET `sno` = `sno` * 3");  // 3, 6, 9: a renumbering gives a first line again
  c().exec("ALTER TABLE `cash1` ADD CONSTRAINT `cash1_no_first_line` CHECK (`sno` <> 1)");
  const auto before = Snapshot();
  const LoadedKey loaded{"CP", 3, p.ids};
  struct Case {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"save",
       [&] {
         Book1().rewrite(loaded, {"05/10/2018", 12, "CA9", "OTHER CASH"});
       }},
      {"change",
       [&] {
         Book1().replaceLine(p.ids[0], {"CP", {}, kDay}, 3, Line("CP", "C05", 1));
       }},
      {"delete", [&] { Book1().deleteLine(p.ids[1]); }},
  };
  for (const Case& k : cases) {
    EXPECT_THROW(k.write(), platform::DbError) << k.what;
    EXPECT_EQ(Snapshot(), before) << k.what;
    EXPECT_FALSE(c().inTransaction()) << k.what;
  }
}

TEST_F(VoucherBookTest, EveryWriteOfATypeWaitsForItsNumberLock) {
  const Posted p = Post("CP", 3, {"C01", "C02"});
  const LoadedKey loaded{"CP", 3, p.ids};
  struct Case {
    const char* what;
    std::function<void(VoucherBook&)> write;
    std::function<bool()> done;
  } cases[] = {
      {"line count", [&](VoucherBook& b) { b.writeLineCount(loaded, 2); },
       [&] { return Voucher("CP", 3)[0].no_rec == 2; }},
      {"re-date", [&](VoucherBook& b) { b.redate(loaded, "03/10/2018"); },
       [&] { return Voucher("CP", 3)[0].vdate == "03/10/2018"; }},
      {"save",
       [&](VoucherBook& b) {
         b.rewrite(loaded, {"03/10/2018", 3, "CA9", "OTHER"});
       },
       [&] { return Voucher("CP", 3)[0].f_acc == "CA9"; }},
      {"post", [&](VoucherBook& b) { b.post(Request("CP", 0, {Line("CP", "C07", 1)})); },
       [&] { return Voucher("CP", 4).size() == 1; }},
      {"delete", [&](VoucherBook& b) { b.deleteLine(p.ids[1]); }, [&] { return Voucher("CP", 3).size() == 1; }},
  };
  auto other = anotherSession();
  platform::Connection& me = c();
  const QString myId = ConnectionId(me);
  for (const Case& k : cases) {
    auto held = VoucherBook(other->db(), 1).lockNumbers("CP");
    test::BlockedAction writing([&] {
      VoucherBook b(me, 1);
      k.write(b);
    });
    ASSERT_TRUE(WaitsForLock(other->db(), myId)) << k.what;
    held.reset();
    EXPECT_EQ(writing.join(), "") << k.what;
    EXPECT_TRUE(k.done()) << k.what;
  }
}

// ---- save, re-date, line count

TEST_F(VoucherBookTest, SaveNumbersTheLinesAndMovesTheVoucher) {
  const long long a = Raw(5, "CP", kDay, 0, 0, 2), b = Raw(5, "CP", kDay, 0, 0, 9), cc = Raw(5, "CP", kDay, 0, 0, 5);
  c().exec(
      "UPDATE `cash1` SET `debit_amt` = 100, `credit_amt` = 0, `disc` = 5, `narration` = CONCAT('N', `id`), "
      "`udhar` = 1, `firm` = 2, `ref_no` = 'R'");
  const long long single = Raw(6, "CP", kDay);
  Raw(5, "CR", kDay);  // another type's voucher 5
  Book1().rewrite({"CP", 5, {a, b, cc}}, {"04/10/2018", 5, "CA9", "OTHER CASH"});
  const auto rows = Voucher("CP", 5);
  ASSERT_EQ(rows.size(), 3u);
  const long long order[] = {a, cc, b};
  for (int i = 0; i < 3; ++i) {
    const StoredRow& r = rows[i];
    EXPECT_EQ(r.id, order[i]);
    EXPECT_EQ(r.sno, i + 1);
    EXPECT_EQ(r.multi, 1);
    EXPECT_EQ(r.no_rec, 3);
    EXPECT_EQ(r.vdate, "04/10/2018");
    EXPECT_EQ(r.credit_acc, "CA9");
    EXPECT_EQ(r.cname, "OTHER CASH");
    EXPECT_EQ(r.f_acc, "CA9");
    EXPECT_EQ(r.debit_acc, "C01");  // the line's account stays
    EXPECT_EQ(r.debit_amt, 100);
    EXPECT_EQ(r.credit_amt, 100);
    EXPECT_EQ(r.disc, 5);
    EXPECT_EQ(r.udhar, 1);
    EXPECT_EQ(r.firm, 2);
    EXPECT_EQ(r.balance, r.narration);
    EXPECT_EQ(r.narration, "N" + QString::number(r.id));
  }
  Book1().rewrite({"CP", 6, {single}}, {kDay, 6, "CA3", "CASH"});
  EXPECT_EQ(Voucher("CP", 6)[0].multi, 0);
  EXPECT_EQ(Voucher("CP", 6)[0].no_rec, 1);
  EXPECT_EQ(Voucher("CR", 5)[0].vdate, kDay);

  // a receipt's book account is its debit side
  const Posted r = Post("BR", 2, {"C01"});
  Book1().rewrite({"BR", 2, r.ids}, {kDay, 2, "BK2", "OTHER BANK"});
  EXPECT_EQ(Voucher("BR", 2)[0].debit_acc, "BK2");
  EXPECT_EQ(Voucher("BR", 2)[0].dname, "OTHER BANK");
  EXPECT_EQ(Voucher("BR", 2)[0].credit_acc, "C01");
}

TEST_F(VoucherBookTest, SaveGivesEqualLinesTheirOwnNumbers) {
  const Posted p = Post("CP", 7, {"C01", "C01"});
  c().exec("UPDATE `cash1` SET `sno` = 4");
  Book1().rewrite({"CP", 7, p.ids}, {kDay, 7, "CA3", "CASH"});
  EXPECT_EQ(Snos("CP", 7), (std::vector<int>{1, 2}));
}

TEST_F(VoucherBookTest, SaveUnderAnotherNumber) {
  const Posted p = Post("CP", 7, {"C01", "C02"});
  Post("CP", 8, {"C08"});
  const auto before = Snapshot();
  ExpectRefused([&] { Book1().rewrite({"CP", 7, p.ids}, {kDay, 8, "CA3", "CASH"}); }, "Voucher No 8 is already used");
  EXPECT_EQ(Snapshot(), before);
  Book1().rewrite({"CP", 7, p.ids}, {kDay, 12, "CA3", "CASH"});
  EXPECT_TRUE(Voucher("CP", 7).empty());
  EXPECT_EQ(Voucher("CP", 12).size(), 2u);
}

TEST_F(VoucherBookTest, SaveKeepsALineAnotherUserAddedAfterTheLoad) {
  const Posted p = Post("CP", 7, {"C01", "C02"});
  const LoadedVoucher loaded = Book1().load("CP", 7);
  auto other = anotherSession();
  const Posted theirs =
      VoucherBook(other->db(), 1).post(Request("CP", 7, {Line("CP", "C03", 9)}, NumberRule::Existing, p.ids));
  Book1().rewrite({"CP", 7, loaded.ids()}, {"02/10/2018", 7, "CA9", "OTHER"});
  const auto rows = Voucher("CP", 7);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].id, theirs.ids[0]);
  EXPECT_EQ(rows[2].debit_acc, "C03");
  EXPECT_EQ(rows[2].f_acc, "CA3");  // theirs as they wrote it
  EXPECT_EQ(Snos("CP", 7), (std::vector<int>{1, 2, 3}));

  // a loaded line another user deleted: the save is refused whole
  VoucherBook(other->db(), 1).deleteLine(p.ids[1]);
  const auto before = Snapshot();
  ExpectRefused([&] { Book1().rewrite({"CP", 7, loaded.ids()}, {"03/10/2018", 7, "CA3", "CASH"}); }, changed);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(VoucherBookTest, RedateAndLineCountOfTheLoadedVoucher) {
  const Posted cp = Post("CP", 12, {"C01", "C02"});
  Post("CR", 12, {"C01"});
  Book1().redate({"CP", 12, cp.ids}, "15/07/2018");
  for (const StoredRow& r : Voucher("CP", 12)) EXPECT_EQ(r.vdate, "15/07/2018");
  EXPECT_EQ(Voucher("CR", 12)[0].vdate, kDay);
  const auto before = Snapshot();
  for (const char* bad : {"2018-07-15", "31/02/2019", "", "1/7/2018"})
    ExpectRefused([&] { Book1().redate({"CP", 12, cp.ids}, bad); }, "Please Enter Proper Date ");
  EXPECT_EQ(Snapshot(), before);

  Book1().writeLineCount({"CP", 12, cp.ids}, 2);
  for (const StoredRow& r : Voucher("CP", 12)) EXPECT_EQ(r.no_rec, 2);
  EXPECT_EQ(Voucher("CR", 12)[0].no_rec, 0);
}

TEST_F(VoucherBookTest, WritesToALoadedVoucherRenumberedMeanwhileAreRefused) {
  // CP 5 dated after CP 9: the renumbering makes 9 -> 1... and 5 -> 3, another voucher takes 5
  Raw(9, "CP", "01/04/2018");
  Raw(2, "CP", "02/04/2018");
  const long long five = Raw(5, "CP", "03/04/2018");
  Raw(7, "CP", "04/04/2018");
  Raw(6, "CP", "05/04/2018");
  const LoadedKey loaded{"CP", 5, {five}};
  auto other = anotherSession();
  VoucherBook(other->db(), 1).renumberVouchers({{"CP"}});
  ASSERT_EQ(Voucher("CP", 3)[0].id, five);
  ASSERT_EQ(Voucher("CP", 5).size(), 1u);
  const auto before = Snapshot();
  ExpectRefused([&] { Book1().writeLineCount(loaded, 1); }, changed);
  ExpectRefused([&] { Book1().redate(loaded, "10/04/2018"); }, changed);
  ExpectRefused([&] { Book1().rewrite(loaded, {"10/04/2018", 5, "CA3", "CASH"}); }, changed);
  ExpectRefused([&] { Book1().post(Request("CP", 5, {Line("CP", "C09", 1)}, NumberRule::Existing, loaded.ids)); },
                changed);
  EXPECT_EQ(Snapshot(), before);
  // loaded again under its new number, the writes go through
  Book1().writeLineCount({"CP", 3, {five}}, 1);
  EXPECT_EQ(Voucher("CP", 3)[0].no_rec, 1);
}

// ---- credit-customer marks

TEST_F(VoucherBookTest, UdharMarksByRule) {
  Account("J61A", "J61", "");
  Account("J61L", "J61", "LOADING");
  Account("J612", "J612", "");
  Account("J61N", "J61", std::nullopt);  // no family code
  Account("J61C", "J61", "");
  struct Fixture {
    const char* debit;
    const char* credit;
    int before;
  } rows[] = {{"CA3", "J61A", 0}, {"CA3", "J61L", 0},  {"CA3", "J612", 0}, {"J61A", "CA3", 2},
              {"CA3", "J61N", 1}, {"CA3", "j61c ", 2}, {"CA3", "NONE", 1}};
  struct Case {
    VoucherBook::UdharRule rule;
    std::vector<int> marks;
  } cases[] = {
      {VoucherBook::UdharRule::CreditJ61NotLoading, {1, 0, 0, 0, 0, 1, 0}},
      {VoucherBook::UdharRule::CreditJ61, {1, 1, 0, 0, 1, 1, 0}},
      {VoucherBook::UdharRule::CreditJ61OrJ612, {1, 1, 1, 0, 1, 1, 0}},
  };
  for (const Case& k : cases) {
    c().exec("DELETE FROM `cash1`");
    for (const Fixture& f : rows)
      platform::InsertRow(c(), "cash1",
                          {{"voc_no", P(1)},
                           {"type", P("CR")},
                           {"debit_acc", P(f.debit)},
                           {"credit_acc", P(f.credit)},
                           {"udhar", P(f.before)}});
    Book1().setUdharMarks(k.rule);
    std::vector<int> marks;
    for (const auto& r : c().query("SELECT `udhar` FROM `cash1` ORDER BY `id`"))
      marks.push_back(static_cast<int>(r.integer("udhar")));
    EXPECT_EQ(marks, k.marks) << static_cast<int>(k.rule);
  }
  // petty rows are the petty book's
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `pcash1`"), 0);
}

TEST_F(VoucherBookTest, UdharMarksAreOneStatementWhateverTheRows) {
  Account("J61A", "J61", "");
  Raw(1, "CR", kDay);
  const long long few = test::StatementsOf(c(), [&] { Book1().setUdharMarks(VoucherBook::UdharRule::CreditJ61); });
  for (int i = 0; i < 60; ++i) Raw(i, "CR", kDay);
  const long long many = test::StatementsOf(c(), [&] { Book1().setUdharMarks(VoucherBook::UdharRule::CreditJ61); });
  EXPECT_EQ(few, many);
  // a failure leaves the old marks
  c().exec("UPDATE `cash1` SET `udhar` = 2");
  Raw(999, "CR", kDay, 2);  // the last row the statement reaches may not be 0
  c().exec("ALTER TABLE `cash1` ADD CONSTRAINT `cash1_last_marked` CHECK (`udhar` <> 0 OR `voc_no` <> 999)");
  EXPECT_THROW(Book1().setUdharMarks(VoucherBook::UdharRule::CreditJ61), platform::DbError);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `cash1` WHERE `udhar` <> 2"), 0);
}

// ---- the year's renumbering

TEST_F(VoucherBookTest, RenumberingKeepsVouchersWholeInDateOrder) {
  struct Fixture {
    long long id, voc_no;
    const char* vdate;
    const char* type;
    int udhar;
    long long expected;
  } rows[] = {
      {1, 5, "02/04/2018", "CP", 0, 3},  {2, 5, "02/04/2018", "CP", 0, 3},  {3, 9, "01/04/2018", "CP", 0, 1},
      {12, 3, "1/4/2018", "CP", 0, 2},   {4, 1, "01/04/2018", "CR", 1, 1},  {20, 3, "09/04/2018", "CR", 1, 3},
      {6, 3, "01/04/2018", "CR", 0, 3},  {5, 2, "02/04/2018", "CR", 0, 2},  {7, 7, "03/04/2018", " cr", 0, 4},
      {21, 5, "09/04/2018", "CR", 1, 5}, {8, 4, "01/04/2018", "JEB", 0, 4}, {9, 1, "05/04/2018", "BR", 0, 1},
      {10, 1, "05/04/2018", "BR", 1, 1}, {11, 2, "04/04/2018", "BR", 0, 2},
  };
  for (const Fixture& f : rows) Raw(f.voc_no, f.type, f.vdate, f.udhar, f.id);
  Raw(9, "CP", "01/04/2018", 0, 30, 1, "pcash1");
  auto share = [&](long long vno, const char* vtype) {
    platform::InsertRow(c(), "sub_pmt1", {{"vno", P(vno)}, {"vtype", P(vtype)}});
    return c().lastInsertId();
  };
  const long long s5 = share(5, "CP"), s9 = share(9, "CP"), s7 = share(7, "CR"), s4 = share(4, "JEB");

  const auto result = Book1().renumberVouchers({{"CP"}, {"BP"}, {"JEC"}, {"JED"}, {"CT"}, {"CR", true}, {"BR", true}});
  for (const Fixture& f : rows)
    EXPECT_EQ(Count("SELECT `voc_no` FROM `cash1` WHERE `id` = ?", {P(f.id)}), f.expected) << "row " << f.id;
  EXPECT_EQ(Count("SELECT `voc_no` FROM `pcash1` WHERE `id` = 30"), 9);
  const std::pair<long long, long long> shares[] = {{s5, 3}, {s9, 1}, {s7, 4}, {s4, 4}};
  for (const auto& [id, vno] : shares)
    EXPECT_EQ(Count("SELECT `vno` FROM `sub_pmt1` WHERE `id` = ?", {P(id)}), vno) << id;
  // changed: CP 5, 9, 3 and CR 7; kept: CR 1, 3, 5 and BR 1
  EXPECT_EQ(result, (VoucherBook::RenumberResult{4, 4}));

  const auto after = Snapshot();
  EXPECT_EQ(Book1().renumberVouchers({{"CP"}, {"CR", true}, {"BR", true}}), (VoucherBook::RenumberResult{0, 4}));
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(VoucherBookTest, ARenumberingThatFailsChangesNothing) {
  Raw(9, "CP", "01/04/2018");
  Raw(7, "CP", "02/04/2018");
  Raw(7, "CP", "03/04/2018");
  platform::InsertRow(c(), "sub_pmt1", {{"vno", P(9)}, {"vtype", P("CP")}});
  c().exec("ALTER TABLE `cash1` ADD CONSTRAINT `cash1_no_voucher_two` CHECK (`voc_no` <> 2)");
  const auto before = Snapshot();
  EXPECT_THROW(Book1().renumberVouchers({{"CP"}}), platform::DbError);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Count("SELECT `vno` FROM `sub_pmt1`"), 9);  // the shares were moved first, and moved back
  EXPECT_FALSE(c().inTransaction());
}

TEST_F(VoucherBookTest, RenumberingWithoutKeepingNumbersEveryVoucher) {
  Raw(4, "CR", "02/04/2018", 1);
  Raw(8, "CR", "01/04/2018", 0);
  Raw(8, "CR", "03/04/2018", 1);
  EXPECT_EQ(Book1().renumberVouchers({{"CR"}}), (VoucherBook::RenumberResult{2, 0}));
  EXPECT_EQ(Snos("CR", 1).size(), 2u);
  EXPECT_EQ(Snos("CR", 2).size(), 1u);
  EXPECT_EQ(Book1().renumberVouchers({}), (VoucherBook::RenumberResult{}));
  c().exec("DELETE FROM `cash1`");
  EXPECT_EQ(Book1().renumberVouchers({{"CP"}, {"CR", true}}), (VoucherBook::RenumberResult{}));
}

TEST_F(VoucherBookTest, RenumberingWaitsForAPostInProgressAndNeverGivesANumberTwice) {
  Raw(9, "CP", "01/04/2018");
  Raw(7, "CP", "02/04/2018");
  Raw(7, "CP", "03/04/2018");
  auto other = anotherSession();
  VoucherBook theirs(other->db(), 1);
  auto lock = theirs.lockNumbers("CP");
  std::optional<platform::Transaction> tx;
  tx.emplace(other->db());
  const Posted posted = theirs.post(Request("CP", 0, {Line("CP", "C05", 1)}));  // CP 10, dated 01/10
  ASSERT_EQ(posted.number, 10);

  platform::Connection& me = c();
  const QString myId = ConnectionId(me);
  VoucherBook::RenumberResult result;
  test::BlockedAction renumbering([&] { result = VoucherBook(me, 1).renumberVouchers({{"CP"}}); });
  auto watcher = anotherSession();
  ASSERT_TRUE(WaitsForLock(watcher->db(), myId));
  tx->commit();
  lock.reset();
  EXPECT_EQ(renumbering.join(), "");
  EXPECT_EQ(result, (VoucherBook::RenumberResult{3, 0}));
  EXPECT_EQ(Snos("CP", 1).size(), 1u);
  EXPECT_EQ(Snos("CP", 2).size(), 2u);
  EXPECT_EQ(Voucher("CP", 3)[0].id, posted.ids[0]);
}

TEST_F(VoucherBookTest, RenumberingRefusedWhileAnotherUserHoldsALock) {
  Raw(9, "CP", "01/04/2018");
  Raw(3, "BR", "01/04/2018");
  const auto before = Snapshot();
  auto other = anotherSession();
  auto lock = VoucherBook(other->db(), 1).lockNumbers("BR");
  ExpectRefused([&] { Book1().renumberVouchers({{"CP"}, {"BR"}}, 0); }, "Another user is saving vouchers. Try again.");
  EXPECT_EQ(Snapshot(), before);
  // and the locks it had taken are given back
  auto cp = VoucherBook(other->db(), 1).lockNumbers("CP", 0);
  EXPECT_NE(cp, nullptr);
}

}  // namespace
