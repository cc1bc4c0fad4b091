#include "core/rights.h"

#include "core/handovers.h"
#include "platform/db.h"

namespace kv::core {

using platform::P;

namespace {

// The screens a right governs. A mode names the list a list master is handed, or the entry
// mode (exact, as the entry screens compare it); no mode: the screen in every mode.
struct ScreenRight {
  const char* screen;
  const char* mode;
  Right right;
};

// The list master takes its list from the open request only; the entry mode is no list.
constexpr const char* kListMaster = "frm_entry";

constexpr ScreenRight kScreenRights[] = {
    // masters
    {"frm_client", nullptr, Right::Ledger},
    {kListMaster, "item", Right::Item},
    {kListMaster, "packing", Right::Packing},
    {"frm_accgroup", nullptr, Right::AccountGroup},
    {"acc_grp", nullptr, Right::AccountGroup},
    // arrivals
    {"stk_arrival", nullptr, Right::ArrivalEntry},
    {"multi_arrival", nullptr, Right::ArrivalEntry},
    // sales
    {"frm_daily", "sale", Right::SaleEntry},
    {"sale", nullptr, Right::SaleEntry},
    {"sale1", nullptr, Right::SaleEntry},
    {"sale_new", nullptr, Right::SaleEntry},
    {"sale_cold", nullptr, Right::SaleEntry},
    {"frm_trading", nullptr, Right::SaleEntry},
    // bikri
    {"frm_daily", "bikri", Right::BikriEntry},
    {"multi_bikri_module", nullptr, Right::BikriEntry},
    {"frm_bikri", nullptr, Right::BikriEntry},
    {"load_Rec", nullptr, Right::BikriEntry},
    // receipts
    {"receipt_voc", nullptr, Right::Receipts},
    // analyses
    {"arrival", nullptr, Right::ArrivalSaleAnalysis},
    {"parrival", nullptr, Right::ArrivalSaleAnalysis},
    {"pur_analysis", nullptr, Right::PurchaseSaleAnalysis},
};

// The mode of an open request: the list handed to a list master, else the entry mode.
QString ModeOf(const QString& screen, const std::any& args, const QString& entryTable) {
  if (const auto* list = std::any_cast<ListMasterOpen>(&args)) return list->kind ? ListTable(*list->kind) : QString();
  return screen == QLatin1String(kListMaster) ? QString() : entryTable;
}

}  // namespace

QString RightsKey(const QString& name) { return name.trimmed().toUpper(); }

std::optional<UserRights> ReadUserRights(platform::Connection& db, const QString& name) {
  constexpr int kNoSuchTable = 1146;  // the server's "table doesn't exist"
  try {
    const platform::Recordset rs =
        db.query("SELECT * FROM `user_rights` WHERE UPPER(TRIM(name)) = ? ORDER BY id LIMIT 1", {P(RightsKey(name))});
    if (rs.empty()) return std::nullopt;
    const platform::Row row = rs.first();
    UserRights r{};
    for (std::size_t i = 0; i < kRightColumns.size(); ++i) r[i] = row.integer(kRightColumns[i]) == 1;
    return r;
  } catch (const platform::DbError& e) {
    if (e.native() != kNoSuchTable) throw;
    return std::nullopt;  // a year database from before rights were kept: nobody has a row
  }
}

std::optional<Right> RightToOpen(const QString& screen, const std::any& args, const QString& entryTable) {
  const QString mode = ModeOf(screen, args, entryTable);
  for (const ScreenRight& s : kScreenRights)
    if (screen == QLatin1String(s.screen) && (!s.mode || mode == QLatin1String(s.mode))) return s.right;
  return std::nullopt;
}

std::optional<Right> VoucherTypeRight(const QString& type) {
  if (type == "CR" || type == "BR") return Right::Receipts;
  if (type == "CP" || type == "BP") return Right::Payments;
  if (type == "CT") return Right::Contra;
  return std::nullopt;
}

}  // namespace kv::core
