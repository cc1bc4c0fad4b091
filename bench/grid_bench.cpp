// Times the grid the screens show on a large listing: 15,000 rows of 20 columns
// filled cell by cell, banded and painted once (the target: under two seconds).
//
// Needs no database; bench/run runs it offscreen.

#include <QApplication>

#include "timing.h"
#include "platform/grid.h"

using namespace kv;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int kRows = 15000, kCols = 20;
  const bench::Timing fill = bench::Time([] {
    platform::FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    grid.setRows(kRows + 1);
    grid.setCols(kCols);
    for (int c = 0; c < kCols; ++c) grid.setTextMatrix(0, c, QStringLiteral("Head %1").arg(c));
    // a ledger's cells: a date, a party, amounts
    for (int r = 1; r <= kRows; ++r) {
      grid.setTextMatrix(r, 0, QStringLiteral("%1/10/2018").arg(1 + r % 28, 2, 10, QChar('0')));
      grid.setTextMatrix(r, 1, QStringLiteral("PARTY %1").arg(r % 500));
      for (int c = 2; c < kCols; ++c) grid.setTextMatrix(r, c, QString::number(r * 1.25 + c, 'f', 2));
    }
    platform::BandGridRows(grid, 0, 0);
    QCoreApplication::processEvents();
  });
  std::printf("5 runs, median and best\n");
  bench::ReportAgainstTarget("FlexGrid 15,000 x 20 filled, banded, painted", fill, 2000);
  return 0;
}
