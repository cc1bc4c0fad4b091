#include "sales/crate_gate_pass.h"

#include <algorithm>

#include "core/edition.h"
#include "core/print.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "platform/text.h"

namespace kv::sales {

namespace {

using platform::P;

constexpr int kSheetFirms = 7;  // the sheet has a column group for each of firms 1 to 7

// the sheet's column of a crate type's column number: 1, 2, or 3 for 3 and above
int SheetSlot(int column) { return std::min(column, 3); }

QString SheetColumn(int firm, int slot) { return QChar::fromLatin1(char('A' + firm - 1)) + QString::number(slot); }

QString PartyLabel(const GateGroup& g) {
  switch (g.source) {
    case GateGroup::Source::Party:
      return g.key;
    case GateGroup::Source::Loading:
      return g.account ? "*" + *g.account : QStringLiteral("XX");
    case GateGroup::Source::Cash:
      return g.key.trimmed().isEmpty() ? QStringLiteral("#Cash Sale ..") : "#" + g.key;
  }
  return g.key;
}

}  // namespace

const char* GateKindBook(GateKind kind) {
  switch (kind) {
    case GateKind::Sale:
      return "sale";
    case GateKind::Issue:
      return "careti";
    case GateKind::Receive:
      return "caretr";
    case GateKind::Opening:
      return "careto";
  }
  return "sale";
}

QString GateKindTitle(GateKind kind) {
  switch (kind) {
    case GateKind::Sale:
      return QStringLiteral("Sale Details");
    case GateKind::Issue:
      return QStringLiteral("Crate Issue Details");
    case GateKind::Receive:
      return QStringLiteral("Crate Receive Details");
    case GateKind::Opening:
      return QStringLiteral("Crate Opening Details");
  }
  return {};
}

GatePassRules GatePassRulesFor(const GatePassRequest& request, const core::Edition& edition) {
  GatePassRules r;
  r.kind = request.kind;
  r.all_firms = request.all_firms;
  r.whole_packing = request.kind != GateKind::Sale || edition.crateGatePassWholePacking();
  r.firm_sheet = request.all_firms && edition.crateGatePassFirmSheet();
  return r;
}

GatePassRows GatePassRowsOf(const std::vector<GateGroup>& groups, const std::vector<CrateType>& types,
                            const GatePassRules& rules) {
  GatePassRows out;
  out.dbill.reserve(groups.size());
  for (const GateGroup& g : groups) {
    const QString packing = rules.whole_packing ? g.packing : g.packing.mid(6, 40).toUpper();
    QVariantMap row{{"cust_name", PartyLabel(g)}, {"packing", packing}, {"qty", g.bags}};
    if (g.source == GateGroup::Source::Loading) row.insert("rate1", g.firm);
    out.dbill.push_back(row);

    // the sheet has the sale kind's rows only, and only for the firms it has columns for
    if (!rules.firm_sheet || rules.kind != GateKind::Sale || g.firm < 1 || g.firm > kSheetFirms) continue;
    const QString name = packing.trimmed().toUpper();
    std::optional<int> column;
    for (const CrateType& t : types)
      if (t.name == name) column = t.column;  // the last of equal names decides
    if (!column || *column < 1) continue;
    QVariantMap sheet{{"name", PartyLabel(g)}};
    for (int slot = 1; slot <= 3; ++slot)
      sheet.insert(SheetColumn(g.firm, slot), slot == SheetSlot(*column) ? g.bags : 0.0);
    out.sheet.push_back(sheet);
  }
  return out;
}

QString GatePassTitle(GateKind kind, const QString& date, const std::optional<QString>& branch_code) {
  QString title = GateKindTitle(kind) + "     Date =    " + date;
  if (branch_code) title += " Firm  " + *branch_code;
  return title;
}

std::vector<int> GatePassFirms(bool all_firms, int firm_no) {
  if (!all_firms) return {firm_no};
  std::vector<int> firms;
  for (int f = 1; f <= kSheetFirms; ++f) firms.push_back(f);
  return firms;
}

QString NoCrateTypesText() { return QStringLiteral("No Crate defined"); }

std::vector<CrateType> CrateGatePass::crateTypes(platform::Connection& db) {
  const platform::Recordset rs =
      db.query("SELECT `name`, `brd_per_bag` FROM `packing` WHERE UPPER(TRIM(`name`)) LIKE 'CRATE%' ORDER BY `id`");
  std::vector<CrateType> types;
  types.reserve(rs.size());
  for (const platform::Row r : rs)
    types.push_back({r.text("name").trimmed().toUpper(), platform::WholePart(r.decimal("brd_per_bag"))});
  return types;
}

std::vector<GateGroup> CrateGatePass::groups(platform::Connection& db, GateKind kind, int firm, const QString& date) {
  const QString book = platform::FirmTableSql(GateKindBook(kind), firm);
  const QString day = " WHERE `date` = ? AND UPPER(`pkg_code`) LIKE 'CRATE%' AND ";
  // a loading customer's account name: NULL when there is no such account, '' for one without a name
  const QString sql =
      "SELECT 1 AS src, `name` AS k, NULL AS acc, `pkg_code` AS pkg, SUM(`bag`) AS bags FROM " + book + day +
      "`client_code` NOT IN ('SPECIAL', 'CASHSALE', 'LOAD') GROUP BY `name`, `pkg_code` "
      "UNION ALL SELECT 2, g.`load_cust`, (SELECT COALESCE(c.`name`, '') FROM `tbl_client` c WHERE c.`code` = "
      "g.`load_cust` ORDER BY c.`id` LIMIT 1), g.`pkg_code`, g.bags FROM (SELECT `load_cust`, `pkg_code`, "
      "SUM(`bag`) AS bags FROM " +
      book + day +
      "((`client_code` = 'SPECIAL' AND `pursale_type` = 'LOAD') OR `client_code` = 'LOAD') "
      "GROUP BY `load_cust`, `pkg_code`) g "
      "UNION ALL SELECT 3, `cash_name`, NULL, `pkg_code`, SUM(`bag`) FROM " +
      book + day + "`client_code` = 'CASHSALE' GROUP BY `cash_name`, `pkg_code` ORDER BY src, k, pkg";
  const platform::Recordset rs = db.query(sql, {P(date), P(date), P(date)});
  std::vector<GateGroup> groups;
  groups.reserve(rs.size());
  for (const platform::Row r : rs) {
    GateGroup g;
    g.source = static_cast<GateGroup::Source>(r.integer("src") - 1);
    g.firm = firm;
    g.key = r.text("k");
    g.account = r.optText("acc");
    g.packing = r.text("pkg");
    g.bags = r.decimal("bags");
    groups.push_back(std::move(g));
  }
  return groups;
}

CrateGatePass::Outcome CrateGatePass::print(platform::PrintJob& job, const GatePassRequest& request) {
  const GatePassRules rules = GatePassRulesFor(request, s_.login.edition);
  // the sheet is emptied first, also when there turns out to be no crate type
  if (rules.firm_sheet) s_.staging().table("CRALL").zap();
  const std::vector<CrateType> types = crateTypes(s_.db());
  if (types.empty()) {
    s_.dialogs.message(NoCrateTypesText());
    return Outcome::NoCrateTypes;
  }
  std::vector<GateGroup> all;
  for (int firm : GatePassFirms(request.all_firms, s_.firm.firm_no)) {
    std::vector<GateGroup> g = groups(s_.db(), request.kind, firm, request.date);
    all.insert(all.end(), std::make_move_iterator(g.begin()), std::make_move_iterator(g.end()));
  }
  const GatePassRows rows = GatePassRowsOf(all, types, rules);

  core::StagedPrint pass;
  pass.table = "dbill";
  pass.rows = rows.dbill;
  pass.header = core::FirmHeader::None;
  pass.stamps = {{"comp_name", s_.firm.company_name}, {"address1", request.date}};
  if (!rules.firm_sheet) {
    const std::optional<QString> branch =
        request.all_firms ? std::nullopt : std::optional<QString>(s_.firm.branch_codes.at(s_.firm.firm_no));
    pass.report = kGatePassReport;
    pass.formulas = {"mtype = '" + GatePassTitle(request.kind, request.date, branch) + "'"};
    return core::PrintStaged(s_, job, pass) ? Outcome::Printed : Outcome::NotPrinted;
  }
  // the sheet: its template looked up before anything is staged, dbill staged beside it
  job.setReportFileName(kGatePassSheetReport);
  if (!job.templateAvailable()) return Outcome::NotPrinted;
  core::StageRows(s_, pass);
  core::StagedPrint sheet;
  sheet.table = "CRALL";
  sheet.rows = rows.sheet;
  sheet.header = core::FirmHeader::None;
  sheet.report = kGatePassSheetReport;
  sheet.formulas = {"MDATE = '" + request.date + "'"};
  return core::PrintStaged(s_, job, sheet) ? Outcome::Printed : Outcome::NotPrinted;
}

}  // namespace kv::sales
