#pragma once
// The stock arrival screen opened through the registry on a started program, with the
// parties, items and packings its lists offer, and helpers that type an arrival's lots.

#include <gtest/gtest.h>

#include <QTest>

#include "core/session.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/grid.h"
#include "stock/screens.h"
#include "stock/stk_arrival.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

namespace kv::test {

template <class Suite>
class ArrivalScreenSuite : public AppSuite<Suite> {
 protected:
  using AppSuite<Suite>::app;

  void SetUp() override {
    stock::RegisterScreens(*app->session);
    // what a login sets: the year the dates must fall in
    app->session->login.fin_year = "20182019";
    app->session->login.caption_fin_year = "2018-2019";
    app->session->login.user_name = "RAVI";
    db().exec(
        "INSERT INTO tbl_client (code, name, client_group, intr_per1, intr_per2) VALUES "
        "('F001', 'RAM LAL', 'C54', 0, 0), ('F002', 'SHYAM', 'C54', 4, 5), "
        "('S001', 'SENDER ONE', 'C57', 0, 0), ('C001', 'COLD ONE', 'C58', 0, 0), "
        "('T001', 'TRUCKS', 'C56', 0, 0), ('NO-SUB', 'NO SUB PARTY', 'C541', 0, 0), "
        "('B001', 'BUYER', 'J61', 0, 0)");
    db().exec("INSERT INTO item (name, rate_type) VALUES ('ONION', 1), ('POTATO', 1)");
    db().exec("INSERT INTO packing (name) VALUES ('BAG'), ('CRATE')");
    db().exec("INSERT INTO quality (name) VALUES ('A'), ('B')");
    // every header list and lot box shown
    db().exec("UPDATE `setup` SET sender = 1, cold = 1, transport = 1, lotno = '1', quality = 1");
    app->session->settings.load(db());
  }

  platform::Connection& db() { return app->session->db(); }
  QString Value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return db().scalar(sql, params).value_or("<null>");
  }

  stock::stk_arrival* Open() { return OpenScreen<stock::stk_arrival>(app->screens, "stk_arrival"); }

  // the lot boxes filled and "&Add Item" clicked
  static void TypeLot(stock::stk_arrival* w, const QString& item, const QString& lot_no, const QString& bags,
                      const QString& weight, const QString& packing = "BAG") {
    w->lot.cmb_sym->setCurrentIndex(w->lot.cmb_sym->findText(item));
    w->lot.txt_lno->setText(lot_no);
    w->lot.txt_qty->setText(bags);
    w->lot.txt_wt->setText(weight);
    w->lot.cmb_pkg->setCurrentIndex(w->lot.cmb_pkg->findText(packing));
    w->lot.cmb_qlty->setCurrentIndex(0);
  }
  static void ChooseHeaderParties(stock::stk_arrival* w, const char* farmer = "F001") {
    platform::SelectCode(w->header.party_lists[0], farmer);
    w->cmb_prty1_Click();
    platform::SelectCode(w->header.party_lists[1], "S001");
    platform::SelectCode(w->header.party_lists[2], "C001");
    platform::SelectCode(w->header.party_lists[3], "T001");
  }
  // a stored arrival of the lots given, through the screen
  void StoreArrival(stock::stk_arrival* w, const std::vector<std::array<QString, 4>>& lots) {
    ChooseHeaderParties(w);
    w->header.txt_tno->setText("HR55 A 1234");
    for (const auto& l : lots) {
      TypeLot(w, l[0], l[1], l[2], l[3]);
      ASSERT_TRUE(w->Command1_Click()) << app->dialogs.texts().join(" | ");
    }
  }
};

}  // namespace kv::test
