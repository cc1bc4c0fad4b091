#include "sales/bikri_issue.h"

#include "platform/text.h"

namespace kv::sales {

namespace {

Refusal Tell(const char* text) {
  return {QString::fromLatin1(text), QStringLiteral("Bikri Transfer Status"), platform::Icon::Information,
          Refusal::Focus::None};
}

bool SameAmount(double a, double b) {
  using platform::Rounding;
  return platform::RoundDecimal(a, 6, Rounding::HalfAwayFromZero) ==
         platform::RoundDecimal(b, 6, Rounding::HalfAwayFromZero);
}

}  // namespace

std::optional<Refusal> IssueBikriRefusal(double expense_total, double bikri_net, double net_sale, bool pending) {
  if (expense_total == 0) return Tell("You cant transfer Bikri to Party Ledger without Expenses");
  if (bikri_net > 0 && !SameAmount(bikri_net, net_sale))
    return Tell("You cant transfer Bikri to Party Ledger Sale and Bikri Amount Not Match");
  if (pending) return Tell("You cant transfer Pending Arrival to Party Ledger ");
  return std::nullopt;
}

}  // namespace kv::sales
