// Times the sale screen on the benchmarks' year (bench_year.h), beside the statements underneath.
//
// The actions: saving one sale line on a lot of an arrival (SaleEntryActions::saveLine: header
// and lot locked, the line inserted, the lot and the header recounted from the books, the
// arrival read back for the screen) and opening that arrival (open + load), beside the bare SQL
// that does the same writes and reads.
//
// A day on one screen: frm_daily opened offscreen on an arrival of its own (real widgets, no
// dialog shown: the delete question is answered Yes), then the day's lines typed and added, a
// tenth of them loaded from the grid, changed and updated, a twentieth deleted from the grid,
// each kind timed (total and mean) beside the same statements run through the store without
// the screen: the same values, one transaction each as the actions run them. --day-lines N
// sets the day's lines: 200 by default, so that the routine runs stay short (the day of
// 2,000 lines takes minutes: bench/run sale_bench --day-lines 2000).
//
// The lines saved are taken out at the end and the arrival recounted by the posting rule, the
// day's arrival and the masters it added are removed (with --keep the year stays); the year is
// dropped unless --keep.

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "bench_year.h"
#include "core/session.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/grid.h"
#include "sales/frm_daily.h"
#include "sales/sale_actions.h"
#include "sales/sale_profile.h"
#include "sales/screens.h"
#include "stock/stock_posting.h"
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

// ------------------------------------------------------------------ a day on one screen

constexpr const char* kDayDate = "16/10/2018";

// the kinds of action of the day, in the order they are typed
enum Kind { kAdd, kChange, kDelete, kKinds };
constexpr const char* kKindNames[kKinds] = {"add a line", "change a line", "delete a line"};

// what the actions of one kind took
struct Tally {
  std::vector<double> seconds;  // each action's, in order
  long long statements = 0;     // counted by the server for all of them
  double painting = 0;          // on the screen: the painting after the actions, in all

  double total(size_t from = 0, size_t to = SIZE_MAX) const {
    double t = 0;
    for (size_t i = from; i < std::min(to, seconds.size()); ++i) t += seconds[i];
    return t;
  }
  double mean(size_t from = 0, size_t to = SIZE_MAX) const {
    const size_t n = std::min(to, seconds.size()) - std::min(from, seconds.size());
    return n == 0 ? 0 : total(from, to) / static_cast<double>(n);
  }
  double statementsEach() const {
    return seconds.empty() ? 0 : static_cast<double>(statements) / static_cast<double>(seconds.size());
  }
};
using DayTally = std::array<Tally, kKinds>;

// what the screen saved, for the store to save the same again
struct DayWrites {
  struct Change {
    long long old_lot;
    sales::LineRow row;  // as saved, with the screen's id
  };
  std::vector<sales::LineRow> added;  // in the order added, with the screen's ids
  std::vector<Change> changed;
  std::vector<sales::LineRow> deleted;  // as they were stored
};

// The day's arrival: the number after the year's highest, four lots of `lines` bags each (the
// day takes at most a tenth of that from a lot), and the masters its lists need where the year
// has none (an item, a packing, an agent, a petty customer), each marked so that it is taken out again.
struct DayArrival {
  long long stk_no = 0;
  bool item = false, packing = false, agent = false, petty = false;  // added for the day
};

DayArrival MakeDayArrival(platform::Connection& c, long long lines) {
  DayArrival a;
  platform::Transaction t(c);
  a.stk_no = c.scalar("SELECT COALESCE(MAX(stk_no), 0) + 1 FROM stock11").value_or("1").toLongLong();
  c.exec(
      "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, truck_no, lot_no, tot_exp, f_date_stamp) "
      "VALUES (?, ?, 'F00007', 'PARTY 7', 'HR55 A 1', ?, 0, '0')",
      {P(a.stk_no), P(kDayDate), P(4 * lines)});
  c.exec(
      "INSERT INTO stock21 (s_no, `date`, party, sub_code, item, lot_no, bag, bal_qty, wt, bal_wt, unique_code, "
      "comm_ret, packing) SELECT ?, ?, 'PARTY 7', 'F00007', 'POTATO', CONCAT('L', seq), ?, ?, ? * 50, ? * 50, "
      "CONCAT(?, '-L', seq), seq, 'BAG' FROM seq_1_to_4",
      {P(a.stk_no), P(kDayDate), P(lines), P(lines), P(lines), P(lines), P(QString::number(a.stk_no))});
  const auto missing = [&](const char* sql) { return !c.scalar(sql).has_value(); };
  if ((a.item = missing("SELECT 1 FROM item WHERE name = 'POTATO'")))
    c.exec("INSERT INTO item (name, rate_type) VALUES ('POTATO', 1)");
  if ((a.packing = missing("SELECT 1 FROM packing WHERE name = 'BAG'")))
    c.exec("INSERT INTO packing (name, brd_per_bag) VALUES ('BAG', 2)");
  if ((a.agent = missing("SELECT 1 FROM tbl_client WHERE client_group = 'C55'")))
    c.exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('AG001', 'BENCH AGENT', 'C55')");
  if ((a.petty = missing("SELECT 1 FROM tbl_client WHERE client_group = 'J611'")))
    c.exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('PT001', 'BENCH PETTY', 'J611')");
  t.commit();
  return a;
}

void RemoveDayArrival(platform::Connection& c, const DayArrival& a) {
  platform::Transaction t(c);
  c.exec("DELETE FROM sale1 WHERE stk_no = ?", {P(a.stk_no)});
  c.exec("DELETE FROM stock21 WHERE s_no = ?", {P(a.stk_no)});
  c.exec("DELETE FROM stock11 WHERE stk_no = ?", {P(a.stk_no)});
  if (a.item) c.exec("DELETE FROM item WHERE name = 'POTATO'");
  if (a.packing) c.exec("DELETE FROM packing WHERE name = 'BAG'");
  if (a.agent) c.exec("DELETE FROM tbl_client WHERE code = 'AG001' AND client_group = 'C55'");
  if (a.petty) c.exec("DELETE FROM tbl_client WHERE code = 'PT001' AND client_group = 'J611'");
  t.commit();
}

// the arrival as it was before the day: its lines out, its lots and header recounted
void UndoDay(platform::Connection& c, int firm, long long n) {
  platform::Transaction t(c);
  c.exec("DELETE FROM sale1 WHERE stk_no = ?", {P(n)});
  stock::StockPosting posting(c, firm);
  posting.recountAllLots(n);
  posting.recountHeader(n, stock::kSaleBook);
  t.commit();
}

// buyer i of the year's first 200 (bench_year.cpp: party p is a buyer when (p - 1) % 10 < 6)
QString BuyerCode(long long i) { return QString("B%1").arg((i / 6) * 10 + i % 6 + 1, 5, 10, QChar('0')); }

// one action on the screen with what it paints afterwards; painting: the painting's share added
double OnScreen(const std::function<void()>& action, double* painting = nullptr) {
  const double handler = Seconds(action);
  const double paint = Seconds([] { QCoreApplication::processEvents(); });
  if (painting) *painting += paint;
  return handler + paint;
}

// The screen did what was asked and said nothing but `expected` (the delete question).
void Check(bool done, const char* what, long long i, QStringList& shown, const QStringList& expected = {}) {
  if (done && shown == expected) {
    shown.clear();
    return;
  }
  throw std::runtime_error(std::string("the screen stopped at ") + what + " " + std::to_string(i + 1) + ": " +
                           shown.join(" | ").toStdString());
}

// The day typed on the screen: `lines` lines added, every tenth line changed (its bags 2 -> 3)
// and a twentieth as many deleted.
DayTally ScreenDay(BenchSession& bench, sales::frm_daily* w, long long lines, DayWrites& writes) {
  platform::Connection& c = bench.s.db();
  QStringList& shown = bench.dialogs.shown;
  shown.clear();
  DayTally t;
  const int lots = w->cmb_stock->count();
  t[kAdd].statements = StatementsOf(c, [&] {
    for (long long i = 0; i < lines; ++i) {
      w->txt_date->setText(kDayDate);
      platform::SelectCode(w->cmb_client_name, BuyerCode(i % 200));
      w->cmb_stock->setCurrentIndex(static_cast<int>(i % lots));
      w->txt_qty->setText("2");
      w->txt_gwt->setText("100");
      w->txt_rate->setText("20");
      const size_t before = w->shownLines().size();
      t[kAdd].seconds.push_back(OnScreen([&] { w->cmd_submit_Click(); }, &t[kAdd].painting));
      Check(w->shownLines().size() == before + 1, "add", i, shown);
      writes.added.push_back(w->shownLines().back());
    }
  });
  t[kChange].statements = StatementsOf(c, [&] {
    for (long long k = 0; k < lines / 10; ++k) {
      const int row = static_cast<int>(1 + k * 10);
      const long long id = w->shownLines()[row - 1].id, old_lot = w->shownLines()[row - 1].stk_id;
      w->grid_show->setRow(row);
      t[kChange].seconds.push_back(OnScreen(
          [&] {
            w->grid_show_DblClick();
            w->txt_qty->setText("3");
            w->cmd_update_Click();
          },
          &t[kChange].painting));
      const sales::LineRow& saved = w->shownLines()[row - 1];
      Check(!w->editingLine() && saved.id == id && saved.bag == 3, "change", k, shown);
      writes.changed.push_back({old_lot, saved});
    }
  });
  bench.dialogs.yesNo = platform::Answer::Yes;
  const QStringList question{"Are u sure Want to delete Entry"};
  t[kDelete].statements = StatementsOf(c, [&] {
    for (long long k = 0; k < lines / 20; ++k) {
      const size_t before = w->shownLines().size();
      const int row = static_cast<int>(1 + (k * 19) % static_cast<long long>(before));
      writes.deleted.push_back(w->shownLines()[row - 1]);
      w->grid_show->setRow(row);
      t[kDelete].seconds.push_back(OnScreen([&] { w->grid_show_KeyDown(Qt::Key_Delete); }, &t[kDelete].painting));
      Check(w->shownLines().size() == before - 1, "delete", k, shown, question);
    }
  });
  bench.dialogs.yesNo = platform::Answer::Ok;
  return t;
}

// The same writes through the sale store and the posting rule, without the screen: each the
// statements its action runs, with the same values, in one transaction.
DayTally StoreDay(core::Session& s, long long n, const DayWrites& writes) {
  platform::Connection& c = s.db();
  sales::SaleStore store(c, s.firm.firm_no, *sales::CaptureMode("sale"));
  stock::StockPosting posting(c, s.firm.firm_no);
  std::map<long long, long long> ids;  // the screen's line id -> the id of the line saved again
  const auto post = [&](const std::vector<long long>& lots) {
    posting.recountLots(n, lots);
    posting.recountHeader(n, stock::kSaleBook);
    store.arrival(n);
  };
  DayTally t;
  t[kAdd].statements = StatementsOf(c, [&] {
    for (const sales::LineRow& l : writes.added)
      t[kAdd].seconds.push_back(Seconds([&] {
        platform::Transaction tr(c);
        store.lockHeader(n);
        store.lockLot(n, l.stk_id);
        ids[l.id] = store.insertLine(l);
        post({l.stk_id});
        tr.commit();
      }));
  });
  t[kChange].statements = StatementsOf(c, [&] {
    for (const DayWrites::Change& ch : writes.changed)
      t[kChange].seconds.push_back(Seconds([&] {
        platform::Transaction tr(c);
        const long long id = ids.at(ch.row.id);
        store.lockHeader(n);
        store.lockLot(n, ch.row.stk_id);
        store.lockLine(id);
        store.updateLine(id, ch.row);
        std::vector<long long> touched{ch.row.stk_id};
        if (ch.old_lot != ch.row.stk_id) touched.push_back(ch.old_lot);
        post(touched);
        tr.commit();
      }));
  });
  t[kDelete].statements = StatementsOf(c, [&] {
    for (const sales::LineRow& l : writes.deleted)
      t[kDelete].seconds.push_back(Seconds([&] {
        platform::Transaction tr(c);
        const long long id = ids.at(l.id);
        store.lockHeader(n);
        store.lockLine(id);
        store.deleteLine(id);
        post({l.stk_id});
        tr.commit();
      }));
  });
  return t;
}

void ReportDay(long long lines, double openSeconds, const DayTally& screen, const DayTally& store) {
  std::printf("\na day on one screen: %s lines added, %s changed, %s deleted (one run each)\n", Count(lines).c_str(),
              Count(lines / 10).c_str(), Count(lines / 20).c_str());
  std::printf("%-36s %8.1f ms\n", "open the arrival on the screen", openSeconds * 1e3);
  std::printf("%-16s %7s   %-39s %-24s %6s   %s\n", "", "actions", "screen: total, each (painting each)",
              "store: total, each", "ratio", "statements each");
  for (int k = 0; k < kKinds; ++k) {
    const double n = static_cast<double>(std::max<size_t>(1, screen[k].seconds.size()));
    std::printf(
        "%-16s %7zu   %8.0f ms %7.2f ms (%6.2f ms)       %8.0f ms %7.2f ms    x%4.1f   screen %.1f, store %.1f\n",
        kKindNames[k], screen[k].seconds.size(), screen[k].total() * 1e3, screen[k].mean() * 1e3,
        screen[k].painting / n * 1e3, store[k].total() * 1e3, store[k].mean() * 1e3, screen[k].mean() / store[k].mean(),
        screen[k].statementsEach(), store[k].statementsEach());
  }
  const size_t n = screen[kAdd].seconds.size(), tenth = std::max<size_t>(1, n / 10);
  std::printf("%-16s first %zu: screen %.2f ms, store %.2f ms; last %zu: screen %.2f ms, store %.2f ms\n", "add a line",
              tenth, screen[kAdd].mean(0, tenth) * 1e3, store[kAdd].mean(0, tenth) * 1e3, tenth,
              screen[kAdd].mean(n - tenth) * 1e3, store[kAdd].mean(n - tenth) * 1e3);
  double all = 0, bare = 0;
  for (int k = 0; k < kKinds; ++k) {
    all += screen[k].total();
    bare += store[k].total();
  }
  std::printf("%-16s %9s %8.0f ms %10s   store %8.0f ms\n", "the whole day", "", all * 1e3, "", bare * 1e3);
}

// Takes --day-lines N out of the options; false (and a message) on a bad count.
bool TakeDayLines(int& argc, char** argv, long long& lines) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--day-lines") == 0) {
      if (i + 1 >= argc || (lines = std::atoll(argv[++i])) < 20) {
        std::fprintf(stderr, "--day-lines: at least 20 lines\n");
        return false;
      }
      continue;
    }
    argv[out++] = argv[i];
  }
  argc = out;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long dayLines = 200;
  if (!TakeDayLines(argc, argv, dayLines)) return 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep, "sale_bench")) return 2;

  BenchSession bench;
  core::Session& s = bench.s;
  sales::RegisterScreens(s);

  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    OpenYear(s, server, sizes);
    platform::Connection& c = s.db();
    const sales::CapturedMode mode = *sales::CaptureMode("sale");
    const sales::SaleEntryProfile profile = sales::DailyProfile(mode);
    sales::SaleEntryActions actions(s, profile, mode);

    // an arrival in the middle of the year, and its first lot
    const long long n = c.scalar("SELECT stk_no FROM stock11 ORDER BY stk_no LIMIT 1 OFFSET ?", {P(sizes.arrivals / 2)})
                            .value_or("0")
                            .toLongLong();
    const long long lot = c.scalar("SELECT MIN(id) FROM stock21 WHERE s_no = ?", {P(n)}).value_or("0").toLongLong();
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

    // the day, typed on the screen and then saved again through the store
    const DayArrival day = MakeDayArrival(c, dayLines);
    s.handover.entry_table = "sale";
    auto* w = qobject_cast<sales::frm_daily*>(s.screens.open("frm_daily"));
    if (!w) throw std::runtime_error("the sale screen did not open");
    w->txt_set_no->setText(QString::number(day.stk_no));
    bool opened = false;
    const double openSeconds = OnScreen([&] { opened = w->txt_set_no_Enter(); });
    Check(opened, "opening the arrival", 0, bench.dialogs.shown);
    DayWrites writes;
    const DayTally onScreen = ScreenDay(bench, w, dayLines, writes);
    delete w;
    UndoDay(c, s.firm.firm_no, day.stk_no);
    const DayTally throughStore = StoreDay(s, day.stk_no, writes);
    ReportDay(dayLines, openSeconds, onScreen, throughStore);
    RemoveDayArrival(c, day);

    if (!keep) DropYear(s, server);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
