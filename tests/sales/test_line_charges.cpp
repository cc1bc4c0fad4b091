// The line-charge rules, run on a line as the boxes would hold it. One table: each case changes
// the base line or the context and names what the boxes must show afterwards.
#include "sales/line_charges.h"
#include "sales/sale_profile.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/ui.h"  // readable texts in failures

using namespace kv::sales;
using kv::core::Edition;

namespace {

QDate Dmy(int d, int m, int y) { return QDate(y, m, d); }

// bags 10, gross 1000, katt 1 per bag, rate 20
LineFigures BaseLine() {
  LineFigures f;
  f.bags = 10;
  f.gwt = 1000;
  f.katt = 1;
  f.rate = 20;
  return f;
}

// MTAX 1, COMM 6, USER 0.5, DAL 1, LBRL 3, LBRT 1; a line of 15/08/2018; every tick off
ChargeContext BaseContext() {
  ChargeContext cx;
  cx.date = Dmy(15, 8, 2018);
  cx.rates.mtax_rate = 1;
  cx.rates.comm_rate = 6;
  cx.rates.user_rate = 0.5;
  cx.rates.dal_rate = 1;
  cx.rates.lbrl_rate = 3;
  cx.rates.lbrt_rate = 1;
  return cx;
}

// bags 10, gross 520, katt 2, rate 10; MTAX 1, COMM 6, USER 0; a packing chosen; mandi tax
// and commission on
void ZwxLine(LineFigures& f, ChargeContext& cx) {
  cx.rules = ChargeRules::Zwx;
  f.gwt = 520;
  f.katt = 2;
  f.rate = 10;
  cx.rates.user_rate = 0;
  cx.packing_bardana = 0;
  cx.mtax_on = cx.comm_on = true;
}

// 10 bags issued at 45 a bag; 10 bags received back at 50 a bag, other 20
void TransferLine(LineFigures& f, ChargeContext& cx) {
  cx.rules = ChargeRules::Transfer;
  f.gwt = 0;
  f.katt = 0;
  f.rate = 45;
  f.mtax = 10;     // bags received
  f.comm = 0;      // net weight received
  f.bardana = 50;  // rate received
  f.other = 20;
}

// mandi tax, commission and Tax on, bardana 2 a bag from the packing
void FullLine(LineFigures&, ChargeContext& cx) {
  cx.mtax_on = cx.comm_on = cx.tax_ticked = true;
  cx.brd_chk = true;
  cx.packing_bardana = 2;
}

struct Case {
  const char* name;
  std::function<void(LineFigures&, ChargeContext&)> given;
  std::function<void(const ChargeResult&)> expect;
};

const Case kCases[] = {
    {"PlainLine", [](LineFigures&, ChargeContext&) {},
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.nwt, "990");
       EXPECT_EQ(r.f.nwt, 990);
       EXPECT_EQ(r.text.amt, "19800.00");
       EXPECT_EQ(r.rate_caption, "Rate");
       EXPECT_EQ(r.text.mtax, "0");
       EXPECT_EQ(r.text.comm, "0");
       EXPECT_EQ(r.text.user_charge, "0");
       EXPECT_EQ(r.text.dal, "0");
       EXPECT_EQ(r.text.lbr, std::nullopt);
       EXPECT_EQ(r.text.tulai, std::nullopt);
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Green);
       EXPECT_EQ(r.text.net, "19800.00");
       EXPECT_EQ(r.warning, std::nullopt);
       EXPECT_EQ(r.profit, std::nullopt);
     }},
    {"AgentSettingPer40", [](LineFigures&, ChargeContext& cx) { cx.agent_setting = true; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "495.00");
       EXPECT_EQ(r.rate_caption, "Rate/40");
     }},
    {"RateType2Per40", [](LineFigures&, ChargeContext& cx) { cx.lot_rate_type = 2; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "495.00");
       EXPECT_EQ(r.rate_caption, "Rate/40");
     }},
    {"AgentAndRateType2DivideOnce",
     [](LineFigures&, ChargeContext& cx) {
       cx.agent_setting = true;
       cx.lot_rate_type = 2;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.amt, "495.00"); }},
    {"NoWeightRateByBags",
     [](LineFigures& f, ChargeContext&) {
       f.gwt = 0;
       f.katt = 0;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.nwt, "0");
       EXPECT_EQ(r.text.amt, "200.00");
       EXPECT_EQ(r.rate_caption, std::nullopt);
       EXPECT_EQ(r.text.net, "200.00");
     }},
    {"NegativeNetWeightKeepsAmount",
     [](LineFigures& f, ChargeContext&) {
       f.katt = 150;
       f.amt = 777;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.nwt, "-500");
       EXPECT_EQ(r.text.amt, "777.00");
       EXPECT_EQ(r.rate_caption, std::nullopt);
       EXPECT_EQ(r.text.net, "777.00");
     }},
    {"HalfPaisaRoundsAway",
     [](LineFigures& f, ChargeContext&) {
       f.bags = 1;
       f.gwt = 0;
       f.katt = 0;
       f.rate = 2.675;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "2.68");
       EXPECT_EQ(r.f.amt, 2.68);
     }},
    {"TypedLabourPerBag", [](LineFigures& f, ChargeContext&) { f.lbr_chg = 2; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.lbr, "20");
       EXPECT_EQ(r.text.net, "19820.00");
     }},
    {"LoadTulaiReplacesTypedLabour",
     [](LineFigures& f, ChargeContext& cx) {
       f.lbr_chg = 2;
       cx.load_tulai = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.lbr, "30");
       EXPECT_EQ(r.text.tulai, "10");
       EXPECT_EQ(r.text.net, "19840.00");
     }},
    {"TypedLabourAndTulaiKept",
     [](LineFigures& f, ChargeContext&) {
       f.lbr = 11;
       f.tulai = 4;
       f.other = 5;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.lbr, std::nullopt);
       EXPECT_EQ(r.text.tulai, std::nullopt);
       EXPECT_EQ(r.text.net, "19820.00");
     }},
    {"UserChargeSecondHalf2014",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.date = Dmy(15, 8, 2014);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.user_charge, "99");
       EXPECT_EQ(r.text.net, "19899.00");
     }},
    {"NoUserChargeFirstHalf2015",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.date = Dmy(15, 3, 2015);
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.user_charge, "0"); }},
    {"NoUserChargeMay2015",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.date = Dmy(15, 5, 2015);
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.user_charge, "0"); }},
    {"UserChargeFirstHalf2016",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.date = Dmy(15, 3, 2016);
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.user_charge, "99"); }},
    {"NoUserChargeOnPurchaseArrival",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.purchase_arrival = true;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.user_charge, "0"); }},
    {"NoUserChargeWithoutTax", [](LineFigures&, ChargeContext& cx) { cx.mtax_on = true; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.user_charge, "0");
       EXPECT_EQ(r.text.mtax, "198.00");
     }},
    {"MtaxLowRateBeforeJuly2015",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(30, 6, 2015);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "1.98");
       EXPECT_EQ(r.warning, ChargeWarning::MtaxLowRate);
       EXPECT_EQ(r.text.net, "19801.98");
     }},
    {"MtaxLowRateWarningOff",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(30, 6, 2015);
       cx.mtax_warning_off = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "1.98");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"MtaxFullRateFromJuly2015",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(1, 7, 2015);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"MtaxLowRateOnlyWithTaxTick",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = true;
       cx.date = Dmy(30, 6, 2015);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"MtaxBefore2013EndsAtLowRate",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(1, 6, 2013);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "1.98");
       EXPECT_EQ(r.warning, ChargeWarning::MtaxLowRate);
     }},
    {"NoDateNoDateRules",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = QDate();
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.text.user_charge, "99");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"Commission", [](LineFigures&, ChargeContext& cx) { cx.comm_on = true; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.comm, "1188.00");
       EXPECT_EQ(r.text.net, "20988.00");
     }},
    {"NoDalaliAtFirstAgent",
     [](LineFigures&, ChargeContext& cx) {
       cx.agent_setting = true;
       cx.agent_index = 0;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.dal, "0"); }},
    {"DalaliOnChosenAgent",
     [](LineFigures&, ChargeContext& cx) {
       cx.agent_setting = true;
       cx.agent_index = 1;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.dal, "4.95");
       EXPECT_EQ(r.text.net, "499.95");
     }},
    {"NoDalaliWithoutAgentSetting", [](LineFigures&, ChargeContext& cx) { cx.agent_index = 1; },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.dal, "0"); }},
    {"DalaliAlwaysInEdition", [](LineFigures&, ChargeContext& cx) { cx.dalali_always = true; },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.dal, "198.00"); }},
    {"BardanaFromPacking",
     [](LineFigures&, ChargeContext& cx) {
       cx.brd_chk = true;
       cx.packing_bardana = 2;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, "20");
       EXPECT_EQ(r.bardana_mark, BardanaMark::Red);
       EXPECT_EQ(r.text.net, "19820.00");
     }},
    {"BardanaTickWithoutPacking",
     [](LineFigures& f, ChargeContext& cx) {
       cx.brd_chk = true;
       f.bardana = 7;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Green);
       EXPECT_EQ(r.text.net, "19807.00");
     }},
    {"EditedLineKeepsBardana",
     [](LineFigures& f, ChargeContext& cx) {
       cx.brd_chk = true;
       cx.packing_bardana = 2;
       cx.editing = true;
       f.bardana = 35;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Keep);
       EXPECT_EQ(r.text.net, "19835.00");
     }},
    {"TypedBardanaWithoutTick",
     [](LineFigures& f, ChargeContext& cx) {
       cx.packing_bardana = 2;
       f.bardana = 7;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Green);
     }},
    {"ImportedAmountIsGross",
     [](LineFigures&, ChargeContext& cx) {
       cx.mtax_on = cx.comm_on = cx.tax_ticked = true;
       cx.imported = true;
       cx.imported_amount = 10000;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.gross, 10000);
       EXPECT_EQ(r.text.user_charge, "50");
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.text.net, "10050.00");
     }},
    {"ImportedTickWithoutAmount",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.imported = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.gross, 19800);
       EXPECT_EQ(r.text.user_charge, "0");
       EXPECT_EQ(r.text.net, "19800.00");
     }},
    {"ImportedAmountWithoutTick",
     [](LineFigures&, ChargeContext& cx) {
       cx.tax_ticked = true;
       cx.imported_amount = 10000;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.gross, 10000);
       EXPECT_EQ(r.text.user_charge, "99");
       EXPECT_EQ(r.text.net, "10099.00");
     }},
    {"FullLine", FullLine,
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.text.comm, "1188.00");
       EXPECT_EQ(r.text.user_charge, "99");
       EXPECT_EQ(r.text.bardana, "20");
       EXPECT_EQ(r.gross, 21186);
       EXPECT_EQ(r.text.net, "21305.00");
       EXPECT_EQ(r.f.net, 21305);
     }},
    {"NetRate",
     [](LineFigures& f, ChargeContext& cx) {
       FullLine(f, cx);
       cx.net_rate = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "21285");
       EXPECT_EQ(r.f.amt, 21285);
       EXPECT_EQ(r.text.mtax, "0");
       EXPECT_EQ(r.text.comm, "0");
       EXPECT_EQ(r.text.user_charge, "0");
       EXPECT_EQ(r.f.mtax + r.f.comm + r.f.user_charge, 0);
       EXPECT_EQ(r.text.net, "21305.00");
     }},
    {"RateZero", [](LineFigures& f, ChargeContext&) { f.rate = 0; },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, ".00");
       EXPECT_EQ(r.text.net, ".00");
     }},

    {"ZwxWorkedLine", ZwxLine,
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.nwt, "500");
       EXPECT_EQ(r.text.amt, "5000.00");
       EXPECT_EQ(r.text.bardana, "30");
       EXPECT_EQ(r.bardana_mark, BardanaMark::Red);
       EXPECT_EQ(r.text.mtax, "50.30");
       EXPECT_EQ(r.text.comm, "301.80");
       EXPECT_EQ(r.text.user_charge, "0");
       EXPECT_EQ(r.text.dal, "50.30");
       EXPECT_DOUBLE_EQ(r.gross, 5382.1);
       EXPECT_EQ(r.text.net, "5432.40");
     }},
    {"ZwxUserChargeOnBase",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.tax_ticked = true;
       cx.rates.user_rate = 0.5;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.user_charge, "25.15");
       EXPECT_EQ(r.text.net, "5457.55");
     }},
    {"ZwxDalaliIgnoresSharedRate",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.rates.dal_rate = 5;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.dal, "50.30"); }},
    {"ZwxBefore2013EndsAtLowRate",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.tax_ticked = true;
       cx.date = Dmy(1, 6, 2013);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, ".50");
       EXPECT_EQ(r.warning, ChargeWarning::MtaxLowRate);
       EXPECT_EQ(r.text.net, "5382.60");
     }},
    {"ZwxFullRateFromJuly2015",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.tax_ticked = true;
       cx.date = Dmy(1, 7, 2015);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "50.30");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"ZwxImportedAmountReplacesSubtotal",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.imported = true;
       cx.imported_amount = 4000;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.gross, 4000);
       EXPECT_EQ(r.text.net, "4050.30");
     }},
    {"ZwxEditedLineKeepsBardana",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.editing = true;
       f.bardana = 12;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Keep);
       EXPECT_EQ(r.text.mtax, "50.12");
       EXPECT_EQ(r.text.dal, "50.12");
     }},
    {"ZwxNoPackingNoBardana",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.packing_bardana.reset();
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Green);
       EXPECT_EQ(r.text.dal, "50.00");
     }},
    {"ZwxIgnoresNetRate",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       cx.net_rate = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "5000.00");
       EXPECT_EQ(r.text.mtax, "50.30");
     }},
    {"ZwxNoWeightRateByBags",
     [](LineFigures& f, ChargeContext& cx) {
       ZwxLine(f, cx);
       f.bags = 5;
       f.gwt = 0;
       f.katt = 0;
       f.rate = 100;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "500.00");
       EXPECT_EQ(r.rate_caption, std::nullopt);
     }},

    {"TransferProfit", TransferLine,
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "450.00");
       EXPECT_EQ(r.text.net, "520.00");
       EXPECT_EQ(r.profit, 70);
       EXPECT_EQ(r.profit_text, "Profit          70.00");
       // the received figures stay as typed; nothing of the sale's charges is figured
       EXPECT_EQ(r.text.mtax, std::nullopt);
       EXPECT_EQ(r.text.comm, std::nullopt);
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.text.dal, std::nullopt);
       EXPECT_EQ(r.text.user_charge, std::nullopt);
       EXPECT_EQ(r.rate_caption, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Keep);
     }},
    {"TransferReceivedByWeightPer40",
     [](LineFigures& f, ChargeContext& cx) {
       TransferLine(f, cx);
       f.comm = 200;
       f.bardana = 10;
       f.other = 0;
       cx.agent_setting = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "450.00");
       EXPECT_EQ(r.text.net, "50.00");
       EXPECT_EQ(r.profit, -400);
       EXPECT_EQ(r.profit_text, "Profit          -400.00");
     }},
    {"TransferNegativeWeightReceivesNothing",
     [](LineFigures& f, ChargeContext& cx) {
       TransferLine(f, cx);
       f.comm = -1;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.net, "20.00");
       EXPECT_EQ(r.profit, -430);
     }},
    {"TransferIssuedIgnoresRateType",
     [](LineFigures& f, ChargeContext& cx) {
       TransferLine(f, cx);
       f.gwt = 1000;
       f.katt = 1;
       f.rate = 20;
       cx.lot_rate_type = 2;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.amt, "19800.00"); }},
    {"TransferTypedLabour",
     [](LineFigures& f, ChargeContext& cx) {
       TransferLine(f, cx);
       f.lbr_chg = 2;
       cx.load_tulai = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.lbr, "20");
       EXPECT_EQ(r.text.tulai, std::nullopt);
     }},
    // the bikri copy: no caption, no rate type, no user charge; dalali by the agent's place
    {"BikriPlainLine",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.lot_rate_type = 2;
       cx.tax_ticked = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.nwt, "990");
       EXPECT_EQ(r.text.amt, "19800.00");
       EXPECT_EQ(r.rate_caption, std::nullopt);
       EXPECT_EQ(r.text.user_charge, std::nullopt);
       EXPECT_EQ(r.text.net, "19800.00");
     }},
    {"BikriPer40WithAgent",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.agent_setting = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "495.00");
       EXPECT_EQ(r.rate_caption, std::nullopt);
     }},
    {"BikriFirstAgentNoDalali",
     [](LineFigures& f, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.agent_setting = true;
       cx.agent_index = 0;
       f.rate = 5000 * 40 / 990.0;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.amt, "5000.00");
       EXPECT_EQ(r.text.dal, "0");
     }},
    {"BikriChosenAgentDalali",
     [](LineFigures& f, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.agent_setting = true;
       cx.agent_index = 2;
       f.rate = 5000 * 40 / 990.0;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.dal, "50.00");
       EXPECT_EQ(r.text.net, "5050.00");
     }},
    {"BikriDalaliNeedsTheAgentSetting",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.agent_index = 2;
       cx.dalali_always = true;
     },
     [](const ChargeResult& r) { EXPECT_EQ(r.text.dal, "0"); }},
    {"BikriMtax2014NormalRate",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(1, 1, 2014);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"BikriMtaxNoLowRateBefore2015",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(30, 6, 2015);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"BikriMtaxOldRate",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.mtax_on = cx.tax_ticked = true;
       cx.date = Dmy(1, 8, 2013);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "316.80");
       EXPECT_EQ(r.warning, ChargeWarning::MtaxOldRate);
       EXPECT_EQ(r.text.net, "20116.80");
     }},
    {"BikriMtaxOldRateSilenced",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.mtax_on = cx.tax_ticked = true;
       cx.mtax_warning_off = true;
       cx.date = Dmy(1, 8, 2013);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "316.80");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"BikriMtaxOldRateNeedsTheTick",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.mtax_on = true;
       cx.date = Dmy(1, 8, 2013);
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.mtax, "198.00");
       EXPECT_EQ(r.warning, std::nullopt);
     }},
    {"BikriPackingBardanaOnce",
     [](LineFigures&, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.packing_bardana = 1.5;
       cx.comm_on = true;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, "15");
       EXPECT_EQ(r.bardana_mark, BardanaMark::RedBack);
       EXPECT_EQ(r.text.comm, "1188.00");
       EXPECT_EQ(r.text.net, "21003.00");
     }},
    {"BikriChangedLineKeepsBardana",
     [](LineFigures& f, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.packing_bardana = 1.5;
       cx.editing = true;
       f.bardana = 7;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.bardana, std::nullopt);
       EXPECT_EQ(r.bardana_mark, BardanaMark::Keep);
       EXPECT_EQ(r.text.net, "19807.00");
     }},
    {"BikriLabourTulaiAndOther",
     [](LineFigures& f, ChargeContext& cx) {
       cx.rules = ChargeRules::BikriCopy;
       cx.load_tulai = true;
       f.other = 5;
     },
     [](const ChargeResult& r) {
       EXPECT_EQ(r.text.lbr, "30");
       EXPECT_EQ(r.text.tulai, "10");
       EXPECT_EQ(r.text.net, "19845.00");
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineChargesTest : public testing::TestWithParam<Case> {};

TEST_P(LineChargesTest, BoxesAfterTheRun) {
  LineFigures f = BaseLine();
  ChargeContext cx = BaseContext();
  GetParam().given(f, cx);
  GetParam().expect(CalcLineCharges(f, cx));
}

INSTANTIATE_TEST_SUITE_P(Cases, LineChargesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LineCharges, MtaxWarningText) {
  const WarningText w = WarningFor(ChargeWarning::MtaxLowRate);
  EXPECT_EQ(w.text, "Warning For this entry Mandi tax will be charged\r Mandi Tax = .01 %\rShow this Messege again");
  EXPECT_EQ(w.title, "Mandi Tax Percentage");
  const WarningText old = WarningFor(ChargeWarning::MtaxOldRate);
  EXPECT_EQ(old.text, "Warning For this entry Mandi tax will be charged\r Mandi Tax = 1.6 %\rShow this Messege again");
  EXPECT_EQ(old.title, "Mandi Tax Percentage");
}

TEST(LineCharges, RulesByEditionAndMode) {
  struct Row {
    const char* edition;
    const char* mode;
    ChargeRules rules;
  } rows[] = {
      {"", "sale", ChargeRules::Standard},    {"", "bikri", ChargeRules::Standard},
      {"", "trans", ChargeRules::Standard},   {"", "CARETI", ChargeRules::Standard},
      {"", "LOAD", ChargeRules::Transfer},    {"", " load ", ChargeRules::Transfer},
      {"ZWX", "sale", ChargeRules::Zwx},      {"ZWX", "trans", ChargeRules::Zwx},
      {"ZWX", "load", ChargeRules::Transfer}, {"zwx", "sale", ChargeRules::Standard},
      {"QW", "sale", ChargeRules::Standard},
  };
  for (const Row& row : rows) {
    const auto mode = CaptureMode(row.mode);
    ASSERT_TRUE(mode) << row.mode;
    EXPECT_EQ(ChargeRulesFor(Edition(row.edition), *mode), row.rules) << row.edition << " " << row.mode;
  }
  // the bikri screen: its own rules in any edition, the transfer rules for a loading opener
  struct BikriRow {
    const char* edition;
    const char* opener;
    ChargeRules rules;
  } bikri[] = {
      {"", "sale", ChargeRules::BikriCopy},   {"ZWX", "sale", ChargeRules::BikriCopy},
      {"", "BIKRI", ChargeRules::BikriCopy},  {"", " load ", ChargeRules::Transfer},
      {"ZWX", "LOAD", ChargeRules::Transfer},
  };
  for (const BikriRow& row : bikri) {
    EXPECT_EQ(ChargeRulesFor(Edition(row.edition), BikriModeOf(row.opener), LineRules::BikriCopy), row.rules)
        << row.edition << " " << row.opener;
  }
}

}  // namespace
