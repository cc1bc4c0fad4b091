#include "accounts/voucher_book.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "accounts/voucher_rules.h"
#include "core/balance_sql.h"
#include "core/money.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::P;
using platform::Param;

namespace {

// A type code of the books (trimmed, upper case); anything else is a fault of the caller.
QString TypeCode(const QString& type) {
  const QString t = type.trimmed().toUpper();
  for (const char* known : kVoucherTypes)
    if (t == QLatin1String(known)) return t;
  throw std::invalid_argument("not a voucher type: " + type.toStdString());
}

void CheckDate(const QString& vdate) {
  if (!platform::ParseDmy(vdate)) throw VoucherRefused({"Please Enter Proper Date ", "Invalid Date"});
}

Param Amount(double rupees) { return core::AmountParam(rupees, platform::Rounding::HalfAwayFromZero); }

// "?, ?, ?" for the values (ids or texts), each bound in params
template <class Values>
QString Marks(const Values& values, std::vector<Param>& params) {
  QStringList marks;
  for (const auto& v : values) {
    marks << "?";
    params.push_back(P(v));
  }
  return marks.join(", ");
}

bool IsSubPartyCode(const QString& vdate_r) {
  const QString t = vdate_r.trimmed().toUpper();
  return !t.isEmpty() && t != "MIX";
}

VoucherLine LineOf(const platform::Row& r) {
  VoucherLine l;
  l.id = r.integer("id");
  l.debit_acc = r.text("debit_acc");
  l.credit_acc = r.text("credit_acc");
  l.dname = r.text("dname");
  l.cname = r.text("cname");
  l.f_acc = r.text("f_acc");
  l.debit_amt = r.decimal("debit_amt");
  l.credit_amt = r.decimal("credit_amt");
  l.disc = r.decimal("disc");
  l.extra = r.decimal("extra");
  for (size_t i = 0; i < l.d.size(); ++i) l.d[i] = r.decimal("d" + std::to_string(i + 1));
  l.firm = static_cast<int>(r.integer("firm"));
  l.comp = static_cast<int>(r.integer("comp"));
  l.ref_no = r.text("ref_no");
  l.narration = r.text("narration");
  l.balance = r.text("balance");
  l.vdate_stamp = r.text("vdate_stamp");
  l.vdate_r = r.text("vdate_r");
  l.nift_date = r.text("nift_date");
  l.exchange = r.text("exchange");
  l.udhar = static_cast<int>(r.integer("udhar"));
  l.multi = static_cast<int>(r.integer("multi"));
  l.no_rec = static_cast<int>(r.integer("no_rec"));
  l.sno = static_cast<int>(r.integer("sno"));
  l.vdate = r.text("vdate");
  return l;
}

// The renumbering's mapping of one book: per type t, each voucher's old number, the number it
// gets and whether it is kept (a marked voucher of a keepMarked series). The vouchers of a type
// are numbered in (earliest date, lowest id) order; the window over (k1, k0) counts the kept
// numbers below each new number in one pass, so the n-th voucher gets the n-th number no kept
// voucher holds.
QString RenumberMapSql(const QString& table, const QStringList& types, const QStringList& keep,
                       std::vector<Param>& params) {
  const QString marked = "MAX(`udhar` <> 0) = 1";
  QString sql =
      "SELECT t, old_no, new_no, kept FROM ("
      "SELECT t, voc_no AS old_no, kept, "
      "rn + SUM(kept) OVER (PARTITION BY t ORDER BY k1, k0 ROWS UNBOUNDED PRECEDING) AS new_no FROM ("
      "SELECT t, voc_no, ROW_NUMBER() OVER (PARTITION BY t ORDER BY dk, mid) AS rn, "
      "ROW_NUMBER() OVER (PARTITION BY t ORDER BY dk, mid) AS k1, 1 AS k0, 0 AS kept FROM ("
      "SELECT UPPER(TRIM(`type`)) AS t, `voc_no`, MIN(" +
      core::DmyDateSql("`vdate`") + ") AS dk, MIN(`id`) AS mid FROM " + table + " WHERE UPPER(TRIM(`type`)) IN (" +
      Marks(types, params) + ") GROUP BY UPPER(TRIM(`type`)), `voc_no`";
  if (!keep.isEmpty()) sql += " HAVING NOT (t IN (" + Marks(keep, params) + ") AND " + marked + ")";
  sql += ") g";
  if (!keep.isEmpty()) {
    sql +=
        " UNION ALL "
        "SELECT t, voc_no, 0, voc_no - ROW_NUMBER() OVER (PARTITION BY t ORDER BY voc_no) + 1, 0, 1 FROM ("
        "SELECT UPPER(TRIM(`type`)) AS t, `voc_no` FROM " +
        table + " WHERE UPPER(TRIM(`type`)) IN (" + Marks(keep, params) +
        ") AND `voc_no` > 0 GROUP BY UPPER(TRIM(`type`)), `voc_no` HAVING " + marked + ") k";
  }
  sql += ") u) m";
  return sql;
}

}  // namespace

Refusal VoucherChangedRefusal() {
  return {"This voucher was changed by another user. It is loaded again.", "Voucher Changed"};
}

std::vector<long long> LoadedVoucher::ids() const {
  std::vector<long long> out;
  out.reserve(lines.size());
  for (const VoucherLine& l : lines) out.push_back(l.id);
  return out;
}

VoucherBook::VoucherBook(platform::Connection& db, int firm, Book book)
    : db_(db), firm_(firm), book_(book), table_(BookTable(book, firm)) {}

long long VoucherBook::proposeNumber(const QString& type) {
  const auto top = db_.scalar("SELECT MAX(`voc_no`) FROM " + platform::QuotedName(table_) + " WHERE `type` = ?",
                              {P(type.trimmed().toUpper())});
  return (top ? top->toLongLong() : 0) + 1;
}

std::unique_ptr<core::NumberAllocator> VoucherBook::lockNumbers(const QString& type, int timeoutSeconds) {
  const QString t = type.trimmed().toUpper();
  return std::make_unique<core::NumberAllocator>(db_, table_, "voc_no", t, "`type` = ?", std::vector<Param>{P(t)},
                                                 timeoutSeconds);
}

long long VoucherBook::lastLineNo(const QString& type, long long number) {
  const auto top = db_.scalar("SELECT MAX(`sno`) FROM " + platform::QuotedName(table_) +
                                  " WHERE `voc_no` = ? AND `type` = ? LOCK IN SHARE MODE",
                              {P(number), P(type)});
  return top ? top->toLongLong() : 0;
}

long long VoucherBook::insertLine(const VoucherLine& l, const VoucherHead& head, long long number, int sno) {
  platform::ColumnValues v{{"voc_no", P(number)},
                           {"vdate", P(head.vdate)},
                           {"type", P(head.type)},
                           {"mtype", P(head.mtype.isEmpty() ? head.type : head.mtype)},
                           {"debit_acc", P(l.debit_acc)},
                           {"credit_acc", P(l.credit_acc)},
                           {"dname", P(l.dname)},
                           {"cname", P(l.cname)},
                           {"f_acc", P(l.f_acc)},
                           {"debit_amt", Amount(l.debit_amt)},
                           {"credit_amt", Amount(l.credit_amt)},
                           {"disc", Amount(l.disc)},
                           {"extra", Amount(l.extra)}};
  for (size_t i = 0; i < l.d.size(); ++i) v.push_back({"d" + std::to_string(i + 1), Amount(l.d[i])});
  v.push_back({"firm", P(l.firm)});
  if (l.comp) v.push_back({"comp", P(*l.comp)});
  v.push_back({"ref_no", P(l.ref_no)});
  v.push_back({"narration", P(l.narration)});
  v.push_back({"balance", P(l.balance)});
  v.push_back({"udhar", P(l.udhar)});
  v.push_back({"vdate_stamp", P(l.vdate_stamp)});
  v.push_back({"vdate_r", P(l.vdate_r)});
  v.push_back({"nift_date", P(l.nift_date)});
  v.push_back({"sno", P(sno)});
  if (l.no_rec) v.push_back({"no_rec", P(*l.no_rec)});
  v.push_back({"multi", P(l.multi)});
  v.push_back({"exchange", P(l.exchange)});
  platform::InsertRow(db_, table_, v);
  return db_.lastInsertId();
}

void VoucherBook::renumberLines(const QString& type, long long number) {
  const QString t = platform::QuotedName(table_);
  db_.exec("UPDATE " + t + " c JOIN (SELECT `id`, ROW_NUMBER() OVER (ORDER BY `sno`, `id`) AS rn FROM " + t +
               " WHERE `voc_no` = ? AND `type` = ?) x ON c.`id` = x.`id` SET c.`sno` = x.rn",
           {P(number), P(type)});
}

void VoucherBook::checkLoaded(const LoadedKey& loaded) {
  if (loaded.ids.empty()) throw VoucherRefused(VoucherChangedRefusal());
  std::vector<Param> params{P(loaded.number), P(loaded.type), P(loaded.number), P(loaded.type)};
  const QString in = Marks(loaded.ids, params);
  const auto counts = db_.query(
      "SELECT COALESCE(SUM(`voc_no` = ? AND `type` = ?), 0) AS inside, "
      "COALESCE(SUM(NOT (`voc_no` = ? AND `type` = ?)), 0) AS outside FROM " +
          platform::QuotedName(table_) + " WHERE `id` IN (" + in + ") LOCK IN SHARE MODE",
      params);
  const platform::Row r = counts.first();
  if (r.integer("inside") == 0 || r.integer("outside") > 0) throw VoucherRefused(VoucherChangedRefusal());
}

Posted VoucherBook::post(const PostRequest& request, const Alongside& alongside) {
  if (request.lines.empty()) throw std::invalid_argument("a voucher is posted with at least one line");
  VoucherHead head = request.head;
  head.type = TypeCode(head.type);
  if (auto refusal = CheckBalanced(request.lines)) throw VoucherRefused(*refusal);
  CheckDate(head.vdate);

  const auto numbers = lockNumbers(head.type);
  platform::Transaction tx(db_);
  Posted out;
  if (request.rule == NumberRule::Allocate) {
    const core::TakenNumber taken = numbers->take(request.number);
    out.number = taken.number;
    out.number_changed = taken.changed;
  } else {
    out.number = request.number;
    checkLoaded({head.type, request.number, request.voucher_ids});
  }
  if (alongside) alongside(db_, out.number);
  long long sno = lastLineNo(head.type, out.number);
  for (const VoucherLine& line : request.lines)
    out.ids.push_back(insertLine(line, head, out.number, static_cast<int>(++sno)));
  tx.commit();
  return out;
}

Posted VoucherBook::replaceLine(long long id, const VoucherHead& given, long long number, const VoucherLine& line,
                                const Alongside& before) {
  VoucherHead head = given;
  head.type = TypeCode(head.type);
  if (auto refusal = CheckBalanced({line})) throw VoucherRefused(*refusal);
  CheckDate(head.vdate);

  const auto numbers = lockNumbers(head.type);
  platform::Transaction tx(db_);
  checkLoaded({head.type, number, {id}});
  if (before) before(db_, number);
  if (db_.exec("DELETE FROM " + platform::QuotedName(table_) + " WHERE `id` = ?", {P(id)}) == 0)
    throw VoucherRefused(VoucherChangedRefusal());
  Posted out;
  out.number = number;
  out.ids.push_back(insertLine(line, head, number, static_cast<int>(lastLineNo(head.type, number) + 1)));
  renumberLines(head.type, number);
  tx.commit();
  return out;
}

void VoucherBook::deleteLine(long long id) {
  const QString t = platform::QuotedName(table_);
  const auto row = db_.query("SELECT `type` FROM " + t + " WHERE `id` = ?", {P(id)});
  if (row.empty()) throw VoucherRefused(VoucherChangedRefusal());
  const QString type = row.first().text("type");
  const auto numbers = lockNumbers(type);
  platform::Transaction tx(db_);
  // read again under the lock: the row may have gone, or been renumbered, meanwhile
  const auto now = db_.query("SELECT `type`, `voc_no` FROM " + t + " WHERE `id` = ? FOR UPDATE", {P(id)});
  if (now.empty() || now.first().text("type").trimmed().toUpper() != type.trimmed().toUpper())
    throw VoucherRefused(VoucherChangedRefusal());
  const long long number = now.first().integer("voc_no");
  db_.exec("DELETE FROM " + t + " WHERE `id` = ?", {P(id)});
  renumberLines(type, number);
  tx.commit();
}

LoadedVoucher VoucherBook::load(const QString& type, long long number) {
  QStringList columns;
  for (const QString& c : kVoucherColumns) columns << platform::QuotedName(c.toStdString());
  LoadedVoucher out;
  const auto rows = db_.query("SELECT " + columns.join(", ") + " FROM " + platform::QuotedName(table_) +
                                  " WHERE `voc_no` = ? AND `type` = ? ORDER BY `sno`, `id`",
                              {P(number), P(type.trimmed().toUpper())});
  QStringList codes;
  out.lines.reserve(rows.size());
  for (const auto& r : rows) {
    out.lines.push_back(LineOf(r));
    const QString sub = out.lines.back().vdate_r.trimmed();
    if (IsSubPartyCode(sub) && !codes.contains(sub, Qt::CaseInsensitive)) codes << sub;
  }
  if (!codes.isEmpty()) {
    std::vector<Param> params;
    const QString in = Marks(codes, params);
    for (const auto& r : db_.query("SELECT `code`, `name` FROM `tbl_client` WHERE `code` IN (" + in + ")", params))
      out.sub_names.emplace(r.text("code"), r.text("name"));
  }
  return out;
}

void VoucherBook::rewrite(const LoadedKey& given, const Rewrite& r) {
  LoadedKey loaded = given;
  loaded.type = TypeCode(loaded.type);
  CheckDate(r.vdate);
  if (r.book_acc.trimmed().isEmpty())
    throw VoucherRefused({"Please Select Account Name properly Again", "No Account Selected"});
  if (r.number <= 0) throw std::invalid_argument("a voucher number is 1 or more");

  const auto numbers = lockNumbers(loaded.type);
  platform::Transaction tx(db_);
  checkLoaded(loaded);
  if (r.number != loaded.number && !numbers->isFree(r.number))
    throw VoucherRefused({QString("Voucher No %1 is already used").arg(r.number), "Voucher No"});
  const bool receipt = SideOf(loaded.type) == Side::Receipt;
  const long long n = static_cast<long long>(loaded.ids.size());
  std::vector<Param> params{P(r.number),    P(r.vdate),       P(r.book_acc),
                            P(r.book_name), P(r.book_acc),    P(loaded.type),
                            P(loaded.type), P(n > 1 ? 1 : 0), P(n)};
  const QString in = Marks(loaded.ids, params);
  const long long matched =
      db_.exec("UPDATE " + platform::QuotedName(table_) + " SET `voc_no` = ?, `vdate` = ?, " +
                   (receipt ? "`debit_acc` = ?, `dname` = ?" : "`credit_acc` = ?, `cname` = ?") +
                   ", `f_acc` = ?, `type` = ?, `mtype` = ?, `credit_amt` = `debit_amt`, `balance` = `narration`, "
                   "`exchange` = '', `multi` = ?, `no_rec` = ? WHERE `id` IN (" +
                   in + ")",
               params);
  if (matched != n) throw VoucherRefused(VoucherChangedRefusal());
  renumberLines(loaded.type, r.number);
  tx.commit();
}

void VoucherBook::redate(const LoadedKey& given, const QString& vdate) {
  LoadedKey loaded = given;
  loaded.type = TypeCode(loaded.type);
  CheckDate(vdate);
  const auto numbers = lockNumbers(loaded.type);
  platform::Transaction tx(db_);
  checkLoaded(loaded);
  db_.exec("UPDATE " + platform::QuotedName(table_) + " SET `vdate` = ? WHERE `voc_no` = ? AND `type` = ?",
           {P(vdate), P(loaded.number), P(loaded.type)});
  tx.commit();
}

void VoucherBook::writeLineCount(const LoadedKey& given, int lines) {
  LoadedKey loaded = given;
  loaded.type = TypeCode(loaded.type);
  const auto numbers = lockNumbers(loaded.type);
  platform::Transaction tx(db_);
  checkLoaded(loaded);
  db_.exec("UPDATE " + platform::QuotedName(table_) + " SET `no_rec` = ? WHERE `voc_no` = ? AND `type` = ?",
           {P(lines), P(loaded.number), P(loaded.type)});
  tx.commit();
}

void VoucherBook::setUdharMarks(UdharRule rule) {
  QString condition;
  std::vector<Param> params;
  switch (rule) {
    case UdharRule::CreditJ61NotLoading:
      condition = "b.`client_group` = ? AND b.`family_code` <> ?";
      params = {P("J61"), P("LOADING")};
      break;
    case UdharRule::CreditJ61:
      condition = "b.`client_group` = ?";
      params = {P("J61")};
      break;
    case UdharRule::CreditJ61OrJ612:
      condition = "b.`client_group` IN (?, ?)";
      params = {P("J61"), P("J612")};
      break;
  }
  platform::NamedLock lock(db_, core::WorkTableLockName(db_, table_ + ".udhar"));
  platform::Transaction tx(db_);
  // EXISTS, not a join: a code held twice in the accounts marks its rows once, by the rule
  db_.exec("UPDATE " + platform::QuotedName(table_) +
               " a SET a.`udhar` = CASE WHEN EXISTS (SELECT 1 FROM `tbl_client` b WHERE b.`code` = a.`credit_acc` "
               "AND " +
               condition + ") THEN 1 ELSE 0 END",
           params);
  tx.commit();
}

VoucherBook::RenumberResult VoucherBook::renumberVouchers(const std::vector<RenumberSeries>& series,
                                                          int lockTimeoutSeconds) {
  std::set<QString> wanted, keeping;
  for (const RenumberSeries& s : series) {
    const QString t = TypeCode(s.type);
    wanted.insert(t);
    if (s.keepMarked) keeping.insert(t);
  }
  if (wanted.empty()) return {};
  QStringList types, keep;
  std::vector<std::unique_ptr<core::NumberAllocator>> locks;
  for (const char* known : kVoucherTypes) {
    const QString t = known;
    if (!wanted.count(t)) continue;
    types << t;
    if (keeping.count(t)) keep << t;
    try {
      locks.push_back(lockNumbers(t, lockTimeoutSeconds));
    } catch (const platform::DbError& e) {
      if (e.fromDriver()) throw;
      throw VoucherRefused({"Another user is saving vouchers. Try again.", "Re-Generate  Voc No"});
    }
  }

  const QString table = platform::QuotedName(table_);
  core::DateReadingScope dates(db_);
  platform::Transaction tx(db_);
  RenumberResult result;
  {
    std::vector<Param> params;
    const QString map = RenumberMapSql(table, types, keep, params);
    const auto counts = db_.query(
        "SELECT COALESCE(SUM(kept = 0 AND old_no <> new_no), 0) AS renumbered, "
        "COALESCE(SUM(kept), 0) AS kept FROM (" +
            map + ") x",
        params);
    result = {counts.first().integer("renumbered"), counts.first().integer("kept")};
  }
  if (result.renumbered > 0) {
    if (book_ == Book::Main) {
      std::vector<Param> params;
      const QString map = RenumberMapSql(table, types, keep, params);
      db_.exec("UPDATE " + platform::FirmTableSql("sub_pmt", firm_) + " s JOIN (" + map +
                   ") m ON UPPER(TRIM(s.`vtype`)) = m.t AND s.`vno` = m.old_no AND m.kept = 0 AND m.old_no <> m.new_no "
                   "SET s.`vno` = m.new_no",
               params);
    }
    std::vector<Param> params;
    const QString map = RenumberMapSql(table, types, keep, params);
    // joined back by id, so the number being rewritten never drives the scan
    db_.exec("UPDATE " + table + " c JOIN (SELECT r.`id`, m.new_no FROM " + table + " r JOIN (" + map +
                 ") m ON UPPER(TRIM(r.`type`)) = m.t AND r.`voc_no` = m.old_no WHERE m.kept = 0 AND m.old_no <> "
                 "m.new_no) x ON c.`id` = x.`id` SET c.`voc_no` = x.new_no",
             params);
  }
  tx.commit();
  return result;
}

}  // namespace kv::accounts
