#pragma once
// The all-balance report: every party's crates per crate type, counted from the
// crate openings, the crates that went out with sale lines (to the buyer and to the
// cash buyer), the crate issues and the crate receipts.

#include <QString>
#include <vector>

namespace kv::core { class Session; }

namespace kv::app {

struct CrateBalanceLine {
  QString code, name, packing;  // packing: the crate type without its CRATE/CARATE/KRATE prefix
  double rec = 0, issue = 0, sale = 0;
  double qty() const { return sale + issue - rec; }
};

// The crate type shown for a packing code: the real prefix removed.
QString CrateTypeShown(const QString& pkgCode);

// The report's lines for the current firm (firms 1 to 7 with the commission-agency
// setting), optionally only the parties of one city (any letter case; a blank city is
// every city, parties without a city included). Parties whose
// name is empty or begins with "*" are left out; firm tables that do not exist are
// passed over.
std::vector<CrateBalanceLine> ComputeAllBalance(core::Session& s, const QString& city);

}  // namespace kv::app
