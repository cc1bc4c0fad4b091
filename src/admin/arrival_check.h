#pragma once
// The arrival totals check of one firm: recomputes every lot's total expenses from its
// expense heads, then sets each arrival's gross sale beside the sum of its sale lines and
// its header expenses beside the sum of its lots' expenses. Also the labour correction that
// copies a figure from the correction table `pfce` into firm 3's lot rows.

#include <QString>
#include <optional>
#include <vector>

namespace kv::platform { class Connection; }

namespace kv::admin {

// One arrival number that has a header, lots or sale lines. A figure is empty where the
// arrival has no row to take it from; a difference only where the two figures differ (a
// missing figure counting as 0).
struct ArrivalCheckLine {
  long long stk_no = 0;
  std::optional<QString> gross_sale, sale_total, sale_diff;
  std::optional<QString> header_exp, lot_exp, exp_diff;
};

struct ArrivalCheckResult {
  long long last_no = 0;  // the largest arrival number of the three tables (0 when none)
  std::vector<ArrivalCheckLine> lines;  // arrival numbers from 1 in order
};

class ArrivalTotalsCheck {
 public:
  ArrivalTotalsCheck(platform::Connection& db, int firmNo) : db_(db), firm_(firmNo) {}

  // Recomputes tot_exp of every lot row and reads the comparison, in one transaction.
  ArrivalCheckResult run() const;

  // For each row of `pfce` in arrival-number order: the lot rows of firm 3 with that
  // arrival number get transport and post 0 and majuri = exp1 (tot_exp is left as it
  // is). All in one transaction. Returns the number of correction rows read.
  int labourCorrection() const;

 private:
  platform::Connection& db_;
  int firm_;
};

// An amount as the check shows it: the database's decimal text without the zeros after the
// second decimal place ("1234.50000" -> "1234.50", "0.00500" -> "0.005").
QString CheckAmountText(const QString& decimalText);

}  // namespace kv::admin
