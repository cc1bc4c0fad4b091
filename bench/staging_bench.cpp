// Times the staging table the bill prints fill: 10,000 dbill rows written as one batch,
// then 10,000 more one at a time (each target: under a second).
//
// Needs no database; the staging files go to a temporary folder.

#include <QCoreApplication>
#include <QTemporaryDir>

#include "timing.h"
#include "platform/staging.h"

using namespace kv;

namespace {

// a bill line as the bill screens stage it
QVariantMap BillLine(int i) {
  return {{"inv_no", i},
          {"inv_date", "15/10/2018"},
          {"cust_name", "RAMESH KUMAR & SONS"},
          {"mit_name", "APPLE"},
          {"qty", 10},
          {"rate", 1250.5},
          {"amt", i * 1.5},
          {"majuri", 50},
          {"comm", 75},
          {"comp_name", "Kelvora Traders"}};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  constexpr int kRows = 10000;
  std::vector<QVariantMap> batch;
  for (int i = 0; i < kRows; ++i) batch.push_back(BillLine(i));
  const auto run = [&](bool oneByOne) {
    QTemporaryDir dir;
    platform::StagingStore store(dir.path());
    platform::DbfTable dbill = store.table("dbill");
    if (oneByOne) {
      return bench::Time([&] {
        dbill.zap();
        for (const QVariantMap& row : batch) dbill.insert(row);
      });
    }
    return bench::Time([&] {
      dbill.zap();
      dbill.insert(batch);
    });
  };
  std::printf("5 runs, median and best\n");
  bench::ReportAgainstTarget("dbill: 10,000 rows in one batch", run(false), 1000);
  bench::ReportAgainstTarget("dbill: 10,000 rows one at a time", run(true), 1000);
  return 0;
}
