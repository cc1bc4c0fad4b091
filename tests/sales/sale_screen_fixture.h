#pragma once
// The daily entry screen opened through the registry on a started program, on a stored
// arrival of two lots with the buyers, agents and packings its lists offer.

#include <gtest/gtest.h>

#include <QTest>

#include "core/session.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/grid.h"
#include "sales/frm_bikri.h"
#include "sales/frm_daily.h"
#include "sales/screens.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

namespace kv::test {

template <class Suite>
class SaleScreenSuite : public AppSuite<Suite> {
 protected:
  using AppSuite<Suite>::app;

  void SetUp() override {
    sales::RegisterScreens(*app->session);
    app->session->login.fin_year = "20182019";
    app->session->login.caption_fin_year = "2018-2019";
    app->session->login.user_name = "RAVI";
    db().exec(
        "INSERT INTO tbl_client (code, name, client_group, catg, short_code) VALUES "
        "('F001', 'RAM LAL', 'C54', '', 'RL'), ('B001', 'GUPTA TRADERS', 'J61', '', ''), "
        "('B002', 'AGGARWAL', 'J61', '', ''), ('P001', 'PETTY ONE', 'J611', '', ''), "
        "('A001', 'MOHAN AGENT', 'C55', '', '')");
    db().exec("INSERT INTO item (name, rate_type) VALUES ('POTATO', 1), ('ONION', 1)");
    db().exec("INSERT INTO packing (name, brd_per_bag) VALUES ('BAG', 2), ('CRATE BIG', 0)");
    // arrival 501: 100 bags in two lots
    db().exec(
        "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, TRUCK_NO, lot_no, tot_exp) VALUES "
        "(501, '12/10/2018', 'F001', 'RAM LAL', 'HR55 A 1', 100, 500)");
    db().exec(
        "INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, unique_code, comm_ret, packing) "
        "VALUES (501, 'RAM LAL', 'POTATO', 'A1', 60, 60, 3000, 3000, '501-L1', 1, 'BAG'), "
        "(501, 'RAM LAL', 'ONION', 'B2', 40, 40, 2000, 2000, '501-L2', 2, 'BAG')");
    app->session->settings.load(db());
  }

  platform::Connection& db() { return app->session->db(); }
  QString Value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return db().scalar(sql, params).value_or("<null>");
  }
  long long Count(const QString& table) { return Value("SELECT COUNT(*) FROM " + table).toLongLong(); }

  // the screen in a mode, as a menu item opens it
  sales::frm_daily* Open(const QString& mode = "sale") {
    app->session->handover.entry_table = mode;
    return OpenScreen<sales::frm_daily>(app->screens, "frm_daily");
  }
  // the screen with arrival 501 open
  sales::frm_daily* OpenArrival(const QString& mode = "sale") {
    sales::frm_daily* w = Open(mode);
    if (!w) return nullptr;
    w->txt_set_no->setText("501");
    EXPECT_TRUE(w->txt_set_no_Enter()) << app->dialogs.texts().join(" | ");
    return w;
  }
  // the bikri screen as the daily screen's "&Bikri" opens it: the daily screen's mode and the
  // arrival's number in its box (opened by Enter there)
  sales::frm_bikri* OpenBikri(const QString& arrival = "501", const QString& mode = "sale", bool from_multi = false) {
    auto* w =
        qobject_cast<sales::frm_bikri*>(app->screens.open("frm_bikri", core::BikriOpening{arrival, mode, from_multi}));
    EXPECT_NE(w, nullptr);
    if (w) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  // the bikri screen with arrival 501 open (the daily screen's mode "sale")
  sales::frm_bikri* OpenBikriArrival(const QString& mode = "sale") {
    sales::frm_bikri* w = OpenBikri("501", mode);
    if (!w) return nullptr;
    EXPECT_TRUE(w->txt_set_no_Enter()) << app->dialogs.texts().join(" | ");
    return w;
  }
  // a line's boxes filled: the buyer, lot (row of the lot list), bags, gross weight and rate
  static void TypeLine(sales::SaleEntryForm* w, const QString& buyer, int lot, const QString& bags, const QString& gwt,
                       const QString& rate) {
    platform::SelectCode(w->cmb_client_name, buyer);
    w->cmb_stock->setCurrentIndex(lot);
    w->txt_qty->setText(bags);
    w->txt_gwt->setText(gwt);
    w->txt_rate->setText(rate);
  }
};

}  // namespace kv::test
