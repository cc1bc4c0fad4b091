#include "support/statement_count.h"

#include "platform/db.h"

namespace kv::test {

namespace {

long long Questions(platform::Connection& c) {
  return c.query("SHOW SESSION STATUS LIKE 'Questions'").first().integer("Value");
}

// what one bound statement adds to the count on this connection (the driver may prepare
// and execute it as two), and what one reading of the count adds
struct Calibration {
  long long reading = 0, per_statement = 1;
};

Calibration Calibrate(platform::Connection& c) {
  Calibration k;
  const long long a = Questions(c);
  const long long b = Questions(c);
  k.reading = b - a;
  c.scalar("SELECT ?", {platform::P(1)});
  const long long d = Questions(c);
  k.per_statement = std::max(1LL, d - b - k.reading);
  return k;
}

}  // namespace

long long StatementsOf(platform::Connection& c, const std::function<void()>& fn) {
  const Calibration k = Calibrate(c);
  const long long before = Questions(c);
  fn();
  const long long after = Questions(c);
  return (after - before - k.reading) / k.per_statement;
}

}  // namespace kv::test
