// Times the arrival screen's two busiest actions on the benchmarks' year (bench_year.h), each
// beside the bare SQL that does the same reads or writes: opening an arrival of 50 lots with
// 1,000 sale lines (ArrivalActions::open) and saving one more lot on it (ArrivalActions::addLot).
// The arrival is added to the year for the run and taken out again; the year is dropped at the
// end unless --keep.

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "bench_year.h"
#include "core/session.h"
#include "platform/db.h"
#include "stock/arrival_store.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

constexpr int kLots = 50, kLines = 1000;

stock::HeaderInput Header(long long n, bool is_new) {
  stock::HeaderInput h;
  h.stk_no = n;
  h.is_new = is_new;
  h.date = "15/10/2018";
  h.truck_no = "HR55 B 7";
  h.farmer = stock::PartyChoice{"F00007", "PARTY 7"};
  h.heads.majuri = 500;
  h.heads.transport = 1200;
  return h;
}

stock::LotInput Lot(int i) {
  stock::LotInput l;
  l.party = "PARTY 7";
  l.party_code = "F00007";
  l.item = i % 2 ? "POTATO" : "ONION";
  l.lot_no = "L" + QString::number(i);
  l.bags_text = "40";
  l.weight_text = "2000";
  l.packing = "BAG";
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep, "arrival_bench")) return 2;

  BenchSession bench;
  core::Session& s = bench.s;

  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    OpenYear(s, server, sizes);
    platform::Connection& c = s.db();
    const stock::ArrivalProfile profile = stock::StkArrivalProfile();
    stock::ArrivalActions actions(s, profile, stock::OpeningMode{});

    // one arrival of 50 lots through the actions, and 1,000 sale lines on its lots
    const long long n = actions.proposedNumber();
    for (int i = 1; i <= kLots; ++i) {
      const stock::ActionResult r = actions.addLot(Header(n, i == 1), Lot(i));
      if (!r.done()) throw std::runtime_error("the arrival's lot was refused: " + r.refused->text.toStdString());
    }
    c.exec(
        "INSERT INTO sale1 (stk_no, unique_code, client_code, bag, nwt, rate, amt, `date`) "
        "SELECT ?, l.unique_code, 'B00001', 1, 50, 20, 1000, '16/10/2018' FROM seq_1_to_" +
            std::to_string(kLines) +
            " q JOIN (SELECT unique_code, ROW_NUMBER() OVER (ORDER BY id) - 1 AS k FROM stock21 WHERE s_no = ?) l "
            "ON l.k = q.seq MOD " +
            std::to_string(kLots),
        {P(n), P(n)});
    std::printf("arrival %lld: %d lots, %s sale lines\n\n%s\n", n, kLots,
                c.scalar("SELECT COUNT(*) FROM sale1 WHERE stk_no = ?", {P(n)}).value_or("0").toStdString().c_str(),
                "5 runs each after a warm-up, median and best");

    const QString number = QString::number(n);
    const Timing open = Time([&] { actions.open(number); });
    const Timing openBare = Time([&] {
      c.query("SELECT MAX(stk_no) FROM stock11");
      c.query("SELECT * FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1", {P(n)});
      c.query("SELECT * FROM stock21 WHERE s_no = ? ORDER BY id", {P(n)});
    });
    ReportBeside("open an arrival (50 lots)", open, openBare);

    // each run adds one lot; the lots added are taken out after the timing
    int next = kLots;
    const Timing save = Time([&] {
      const stock::ActionResult r = actions.addLot(Header(n, false), Lot(++next));
      if (!r.done()) throw std::runtime_error("the lot was refused: " + r.refused->text.toStdString());
    });
    // the bare writes of a lot: the header locked, the lot inserted, the header's count raised
    const auto bareLotWrites = [&] {
      platform::Transaction t(c);
      c.query("SELECT id FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1 FOR UPDATE", {P(n)});
      platform::InsertRow(c, "stock21",
                          {{"s_no", P(n)},
                           {"unique_code", P("BARE")},
                           {"item", P("POTATO")},
                           {"bag", P(40.0)},
                           {"wt", P(2000.0)},
                           {"comm_ret", P(99)}});
      c.exec("UPDATE stock11 SET lot_no = lot_no + 40 WHERE stk_no = ? ORDER BY id LIMIT 1", {P(n)});
      t.commit();
    };
    const Timing saveBare = Time([&] { bareLotWrites(); });
    ReportBeside("save a lot (on 50 lots)", save, saveBare);
    // the action also reads the arrival back for the screen's grid
    const Timing saveBareRead = Time([&] {
      bareLotWrites();
      c.query("SELECT * FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1", {P(n)});
      c.query("SELECT * FROM stock21 WHERE s_no = ? ORDER BY id", {P(n)});
    });
    ReportBeside("save a lot, arrival read back", save, saveBareRead);

    const long long openStatements = StatementsOf(c, [&] { actions.open(number); });
    const long long saveStatements = StatementsOf(c, [&] { actions.addLot(Header(n, false), Lot(++next)); });
    std::printf("\nstatements counted by the server: open %lld, save a lot %lld\n", openStatements, saveStatements);

    {
      platform::Transaction t(c);
      c.exec("DELETE FROM stock21 WHERE s_no = ?", {P(n)});
      c.exec("DELETE FROM stock11 WHERE stk_no = ?", {P(n)});
      c.exec("DELETE FROM sale1 WHERE stk_no = ?", {P(n)});
      t.commit();
    }
    if (!keep) DropYear(s, server);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
