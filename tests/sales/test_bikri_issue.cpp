// "Issue Bikri" ticked: the three refusals in their order, and when the tick stays.
#include "sales/bikri_issue.h"

#include <gtest/gtest.h>

#include "support/ui.h"  // readable texts in failures

using namespace kv::sales;

namespace {

TEST(IssueBikri, RefusalsInTheirOrder) {
  const char* const kNoExpenses = "You cant transfer Bikri to Party Ledger without Expenses";
  const char* const kNoMatch = "You cant transfer Bikri to Party Ledger Sale and Bikri Amount Not Match";
  const char* const kPending = "You cant transfer Pending Arrival to Party Ledger ";
  struct Case {
    double expenses, bikri_net, net_sale;
    bool pending;
    const char* refusal;  // nullptr: the tick stays
  } const cases[] = {
      {0, 5000, 4000, true, kNoExpenses},  // no expenses comes first
      {0, 0, 0, false, kNoExpenses},
      {-10, 0, 0, false, nullptr},             // negative expenses pass
      {500, 4500.01, 4500, true, kNoMatch},    // a bikri that differs comes before pending
      {500, 4500, 4500.005, false, kNoMatch},  // compared exactly, not to the paisa
      {500, 0, 4500, true, kPending},          // no bikri: nothing to compare
      {500, -20, 4500, false, nullptr},
      {500, 4500, 4500, true, kPending},
      {500, 4500, 4500, false, nullptr},
      // a net sale worked out as gross less expenses is the amount the bikri label shows
      {123.45, 21181.65, 21305.1 - 123.45, false, nullptr},
      {0.7, 9999.29, 9999.99 - 0.7, false, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<Refusal> r = IssueBikriRefusal(c.expenses, c.bikri_net, c.net_sale, c.pending);
    SCOPED_TRACE(testing::Message() << c.expenses << " " << c.bikri_net << " " << c.net_sale << " " << c.pending);
    ASSERT_EQ(r.has_value(), c.refusal != nullptr);
    if (!r) continue;
    EXPECT_EQ(r->text, c.refusal);
    EXPECT_EQ(r->title, "Bikri Transfer Status");
    EXPECT_EQ(r->icon, kv::platform::Icon::Information);
  }
}

}  // namespace
