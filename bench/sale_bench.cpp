// Times the sale screen's busiest action on the benchmarks' year (bench_year.h), beside the
// bare SQL that does the same writes: saving one sale line on a lot of an arrival
// (SaleEntryActions::saveLine: header and lot locked, the line inserted, the lot and the header
// recounted from the books, the arrival read back for the screen) and opening that arrival
// (open + load). The lines saved are taken out at the end and the arrival recounted by the
// posting rule (with --keep it stays so); the year is dropped unless --keep.

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

#include "bench_year.h"
#include "core/session.h"
#include "platform/db.h"
#include "sales/sale_actions.h"
#include "sales/sale_profile.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

sales::LineDraft Line(long long lot) {
  sales::LineDraft d;
  d.date = "16/10/2018";
  d.client_code = "B00001";
  d.name = "PARTY 1";
  d.lot_id = lot;
  d.item = "POTATO";
  d.packing = "BAG";
  d.figures.bags = 2;
  d.figures.gwt = 100;
  d.figures.nwt = 100;
  d.figures.rate = 20;
  d.figures.amt = 2000;
  d.figures.net = 2000;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep, "sale_bench")) return 2;

  BenchSession bench;
  core::Session& s = bench.s;

  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    OpenYear(s, server, sizes);
    platform::Connection& c = s.db();
    const sales::CapturedMode mode = *sales::CaptureMode("sale");
    const sales::SaleEntryProfile profile = sales::DailyProfile(mode);
    sales::SaleEntryActions actions(s, profile, mode);

    // an arrival in the middle of the year, and its first lot
    const long long n = c.scalar("SELECT stk_no FROM stock11 ORDER BY stk_no LIMIT 1 OFFSET ?",
                                 {P(sizes.arrivals / 2)})
                            .value_or("0")
                            .toLongLong();
    const long long lot =
        c.scalar("SELECT MIN(id) FROM stock21 WHERE s_no = ?", {P(n)}).value_or("0").toLongLong();
    const long long first_id = c.scalar("SELECT COALESCE(MAX(id), 0) FROM sale1").value_or("0").toLongLong();
    std::printf("arrival %lld: %s sale lines of %s in the book\n\n%s\n", n,
                c.scalar("SELECT COUNT(*) FROM sale1 WHERE stk_no = ?", {P(n)}).value_or("0").toStdString().c_str(),
                Count(sizes.saleLines).c_str(), "5 runs each after a warm-up, median and best");

    const QString number = QString::number(n);
    const Timing open = Time([&] {
      actions.open(number);
      actions.load(n);
    });
    const Timing openBare = Time([&] {
      c.query("SELECT * FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1", {P(n)});
      c.query("SELECT * FROM stock21 WHERE s_no = ? ORDER BY comm_ret, id", {P(n)});
      c.query("SELECT * FROM sale1 WHERE stk_no = ? ORDER BY id", {P(n)});
    });
    ReportBeside("open an arrival (header, lots, lines)", open, openBare);

    const Timing save = Time([&] {
      const sales::SaveResult r = actions.saveLine(Line(lot), n);
      if (!r.done()) throw std::runtime_error("the line was refused: " + r.refused->text.toStdString());
    });
    // the bare writes of a line: the header and the lot locked, the line inserted, the lot's
    // and the header's bags raised by the line's
    const auto bareLineWrites = [&] {
      platform::Transaction t(c);
      c.query("SELECT id FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1 FOR UPDATE", {P(n)});
      c.query("SELECT id FROM stock21 WHERE id = ? AND s_no = ? FOR UPDATE", {P(lot), P(n)});
      platform::InsertRow(c, "sale1",
                          {{"stk_no", P(n)},
                           {"stk_id", P(lot)},
                           {"date", P("16/10/2018")},
                           {"client_code", P("B00001")},
                           {"bag", P(2.0)},
                           {"nwt", P(100.0)},
                           {"rate", P(20.0)},
                           {"amt", P(2000.0)}});
      c.exec("UPDATE stock21 SET sold = sold + 2, bal_qty = bal_qty - 2 WHERE id = ?", {P(lot)});
      c.exec(
          "UPDATE stock11 SET bag_sold = bag_sold + 2, gross_sale = gross_sale + 2000, net_sale = net_sale + 2000 "
          "WHERE stk_no = ? ORDER BY id LIMIT 1",
          {P(n)});
      t.commit();
    };
    const Timing saveBare = Time([&] { bareLineWrites(); });
    ReportBeside("save a line", save, saveBare);
    // the action also reads the lots and the header back for the screen
    const Timing saveBareRead = Time([&] {
      bareLineWrites();
      c.query("SELECT * FROM stock21 WHERE s_no = ? ORDER BY comm_ret, id", {P(n)});
      c.query("SELECT * FROM stock11 WHERE stk_no = ? ORDER BY id LIMIT 1", {P(n)});
    });
    ReportBeside("save a line, arrival read back", save, saveBareRead);

    const long long openStatements = StatementsOf(c, [&] {
      actions.open(number);
      actions.load(n);
    });
    const long long saveStatements = StatementsOf(c, [&] { actions.saveLine(Line(lot), n); });
    std::printf("\nstatements counted by the server: open %lld, save a line %lld\n", openStatements, saveStatements);

    {
      // the lines of the runs out
      platform::Transaction t(c);
      c.exec("DELETE FROM sale1 WHERE id > ?", {P(first_id)});
      t.commit();
    }
    actions.refreshLots(n);
    if (!keep) DropYear(s, server);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
