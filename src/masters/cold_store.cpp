#include "masters/cold_store.h"

#include <cmath>

#include "core/session.h"
#include "core/text.h"
#include "platform/db.h"

namespace kv::masters {

using platform::P;

std::optional<double> MovementQuantity(const QString& qtyText, const QString& dateText) {
  const double q = core::VbVal(qtyText);
  if (q == 0 || !std::isfinite(q) || !core::ParseDmy(dateText)) return std::nullopt;
  return q;
}

namespace {

QString Number(double v) { return QString::number(v, 'g', 15); }

}  // namespace

std::vector<QStringList> BuildMovementGrid(const platform::Recordset& rows) {
  std::vector<QStringList> grid;
  if (rows.empty()) return grid;
  const QStringList blank(kMovementGridCols, QString());
  grid.push_back({"Sno", "Cold Store Name", "Date", "Lot No", "Marka", "Send", "Receive", "Packing", "Id", "Balance"});

  QString lot = rows.first().text("lot_id");
  double totalSent = 0, totalReceived = 0;
  for (platform::Row row : rows) {
    if (row.text("lot_id") != lot) {
      grid.push_back(blank);  // a blank row between two lots: the balance starts again
      lot = row.text("lot_id");
    }
    QStringList cells = blank;
    cells[1] = row.text("name");
    cells[2] = row.text("date");
    cells[3] = row.text("lot_id");
    cells[4] = row.text("marka");
    cells[7] = row.text("pkg_code");
    cells[8] = row.text("id");
    double sent = 0, received = 0;
    if (row.decimal("bag") > 0) {
      sent = row.decimal("bag");
      cells[5] = Number(sent);
    }
    if (row.decimal("gwt") > 0) {
      received = row.decimal("gwt");
      cells[6] = Number(received);
    }
    totalSent += sent;
    totalReceived += received;
    cells[9] = Number(core::VbVal(grid.back()[9]) + sent - received);
    grid.push_back(cells);
  }
  grid.push_back(blank);
  QStringList total = blank;
  total[1] = "Grand Total";
  total[5] = Number(totalSent);
  total[6] = Number(totalReceived);
  total[9] = Number(totalSent - totalReceived);
  grid.push_back(total);
  grid.push_back(blank);
  return grid;
}

ColdStoreBook::ColdStoreBook(platform::Connection& db, int firmNo)
    : db_(db), table_(platform::FirmTable("load", firmNo)) {}

std::vector<ColdStoreAccount> ColdStoreBook::coldStores() {
  std::vector<ColdStoreAccount> out;
  for (platform::Row r : db_.query("SELECT code, name FROM tbl_client WHERE client_group = 'C58' ORDER BY name"))
    if (!r.isNull("name")) out.push_back({r.text("code"), r.text("name")});
  return out;
}

QStringList ColdStoreBook::packings() {
  QStringList out;
  for (platform::Row r : db_.query("SELECT name FROM packing ORDER BY name"))
    if (!r.isNull("name")) out << r.text("name");
  return out;
}

QStringList ColdStoreBook::lotsOf(long long stkNo) {
  QStringList out;
  for (platform::Row r : db_.query("SELECT DISTINCT lot_id FROM `" + table_ + "` WHERE stk_no = ?", {P(stkNo)}))
    out << r.text("lot_id");
  return out;
}

long long ColdStoreBook::record(const ColdMovement& m) {
  platform::InsertRow(db_, table_,
                      {{"client_code", P(m.client_code)},
                       {"name", P(m.name)},
                       {"date", P(m.date)},
                       {"lot_id", P(m.lot_id)},
                       {"pkg_code", P(m.pkg_code)},
                       {"marka", P(m.marka)},
                       {"bag", P(m.send ? m.qty : 0.0)},
                       {"gwt", P(m.send ? 0.0 : m.qty)},
                       {"stk_no", P(m.stk_no)}});
  return db_.lastInsertId();
}

bool ColdStoreBook::remove(long long id) {
  return db_.exec("DELETE FROM `" + table_ + "` WHERE id = ?", {P(id)}) > 0;
}

platform::Recordset ColdStoreBook::movements(long long stkNo) {
  return db_.query("SELECT * FROM `" + table_ + "` WHERE stk_no = ? ORDER BY lot_id, STR_TO_DATE(date, '%d/%m/%Y')",
                   {P(stkNo)});
}

bool ShowColdForm(core::Session& s, const QString& arrivalText) {
  const double arrival = core::VbVal(arrivalText);
  if (!(arrival > 0) || !std::isfinite(arrival)) return false;
  return s.screens.open("cold_form", ColdFormOpen{std::llround(arrival)}) != nullptr;
}

}  // namespace kv::masters
