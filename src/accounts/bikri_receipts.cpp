#include "accounts/bikri_receipts.h"

#include "core/money.h"

namespace kv::accounts {

using platform::P;

namespace {
platform::Param Amount(double rupees) { return core::AmountParam(rupees, platform::Rounding::HalfAwayFromZero); }
}  // namespace

BikriReceipts::BikriReceipts(platform::Connection& db) : db_(db) {}

bool BikriReceipts::dayExists(const QString& party, const QString& day) {
  return !db_.query("SELECT 1 FROM `l1` WHERE `date` = ? AND `client_code` = ? LIMIT 1", {P(day), P(party)}).empty();
}

std::optional<double> BikriReceipts::received(const QString& party, const QString& day,
                                              const std::optional<BikriDay>& except) {
  const auto rows = db_.query(
      "SELECT `client_code`, `date`, `rec_date`, `amt` FROM `l3` WHERE `date` = ? AND "
      "`client_code` = ? ORDER BY `id`",
      {P(day), P(party)});
  for (const auto& r : rows) {
    const bool own = except &&
                     except->party.trimmed().compare(r.text("client_code").trimmed(), Qt::CaseInsensitive) == 0 &&
                     except->day == r.text("date") && except->received == r.text("rec_date");
    if (!own) return r.decimal("amt");
  }
  return std::nullopt;
}

void BikriReceipts::forget(const QString& party, const QString& day) {
  db_.exec("DELETE FROM `l3` WHERE `date` = ? AND `client_code` = ?", {P(day), P(party)});
}

void BikriReceipts::record(const BikriDay& d) {
  platform::Transaction tx(db_);
  platform::InsertRow(
      db_, "l3",
      {{"client_code", P(d.party)}, {"date", P(d.day)}, {"rec_date", P(d.received)}, {"amt", Amount(d.amount)}});
  db_.exec("UPDATE `l1` SET `bikri` = ?, `bikri_r_date` = ? WHERE `client_code` = ? AND `date` = ?",
           {Amount(d.amount), P(d.received), P(d.party), P(d.day)});
  tx.commit();
}

void BikriReceipts::undo(const BikriDay& d) {
  platform::Transaction tx(db_);
  db_.exec("UPDATE `l1` SET `bikri_r_date` = '', `bikri` = 0 WHERE `client_code` = ? AND `date` = ?",
           {P(d.party), P(d.day)});
  db_.exec("DELETE FROM `l3` WHERE `client_code` = ? AND `date` = ? AND `rec_date` = ?",
           {P(d.party), P(d.day), P(d.received)});
  tx.commit();
}

}  // namespace kv::accounts
