#include <gtest/gtest.h>

#include "core/firm_data.h"
#include "core/session.h"
#include "platform/staging.h"
#include "support/shared_app_test.h"

using namespace kv;

namespace {

class BillHeader : public test::AppSuite<BillHeader> {
 public:
  static constexpr bool kStarted = false;  // the tests start it
};

TEST_F(BillHeader, StampsEveryStagedRowWithTheFirm) {
  test::AppFixture& app = *app_;
  ASSERT_TRUE(app.start()) << app.startError.toStdString();
  auto& f = app.session->firm;
  f.company_name = "Sharma Traders";
  f.company_address1 = "Shop 12, New Mandi";
  f.company_address2 = "Azadpur";
  f.company_address3 = "Delhi";
  f.company_intr_name1 = "R. K. Sharma";
  f.company_intr_name2 = "98100 00000";
  f.company_intr_name3 = "Partner: S. Sharma";
  auto dbill = app.session->staging().table("dbill");
  dbill.zap();
  core::SetBillHeader(*app.session);  // an empty table: nothing to stamp, no failure
  EXPECT_EQ(dbill.recordCount(), 0);
  dbill.insert({{"inv_no", "R-1"}, {"amt", 500.0}});
  dbill.insert({{"inv_no", "R-2"}, {"amt", 250.0}});
  core::SetBillHeader(*app.session);
  const auto rows = app.session->staging().table("dbill").rows();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.value("comp_name").toString(), "Sharma Traders");
    EXPECT_EQ(r.value("add1").toString(), "Shop 12, New Mandi");
    EXPECT_EQ(r.value("add3").toString(), "Delhi");
    EXPECT_EQ(r.value("cont_r").toString(), "R. K. Sharma");
    EXPECT_EQ(r.value("cont_f").toString(), "98100 00000");
    EXPECT_EQ(r.value("cont_m").toString(), "Partner: S. Sharma");
  }
  EXPECT_EQ(rows[1].value("inv_no").toString(), "R-2");  // the print lines stay as staged
  EXPECT_DOUBLE_EQ(rows[1].value("amt").toDouble(), 250.0);
}

TEST_F(BillHeader, StartUpMakesEveryStagingTable) {
  test::AppFixture& app = *app_;
  ASSERT_TRUE(app.start()) << app.startError.toStdString();
  for (const QString& name : platform::StagingStore::names())
    EXPECT_TRUE(QFile::exists(app.session->staging().path(name))) << name.toStdString();
}

}  // namespace
