#include "core/edition.h"

namespace kv::core {

bool Edition::twoFirmLayout() const { return is("XW"); }
bool Edition::twoFirmLedger() const { return is("XW"); }
bool Edition::vxLandsOnMultiFirmOutstanding() const { return is("XW"); }
bool Edition::purchaseArrivalAnalysis() const { return is("XW"); }
bool Edition::loginAsksPeriod() const { return is("XW"); }
bool Edition::bikriLotExpenses() const { return is("XW"); }
bool Edition::arrivalDateFromLastSaved() const { return is("XW"); }
bool Edition::creditedArrivalClosedToSale() const { return is("XW"); }
bool Edition::transportExpenseFirst() const { return is("XW"); }

bool Edition::arrivalStampsBikriTotal() const {
  const QString code = code_.trimmed().toUpper();
  return code == QLatin1String("XW") || code == QLatin1String("XJV");
}

bool Edition::tulaiBoxIsVoucherNo() const { return is("XW") || is("WQZ"); }

bool Edition::billWiseLedgerPicture() const { return is("WQZ"); }
bool Edition::editionLedger() const { return is("WQZ"); }
bool Edition::singleFirmOutstanding() const { return is("WQZ"); }
bool Edition::expensesOfCompletedLots() const { return is("WQZ"); }
bool Edition::crateLastSaleDate() const { return is("WQZ"); }

bool Edition::labourFromItemWeight() const { return is("JZ"); }
bool Edition::labourFromLoadWithoutPost() const { return is("QW"); }
bool Edition::dalaliOnEverySaleLine() const { return is("QW"); }
bool Edition::saleGrossFromLotWeight() const { return is("XQ"); }
bool Edition::crateGatePassWholePacking() const { return is("JX"); }
bool Edition::crateGatePassFirmSheet() const { return is("JX"); }
bool Edition::bikriMarkaKeptAfterSave() const { return is("JX"); }
bool Edition::purchaseNetAddsExpenses() const { return is("ZWX"); }
bool Edition::saleChargesOnBardanaBase() const { return is("ZWX"); }

bool Edition::agentCashBook() const { return is("XVW"); }
bool Edition::hindiMailCaption() const { return is("ZJQ"); }
bool Edition::arrivalBoxTicksEntryOptions() const { return is("ZJQ"); }
bool Edition::firmsBeyondSeven() const { return is("ZYX"); }
bool Edition::miscExpenseIsCommission() const { return is("WZ"); }
bool Edition::commissionAgencyForRun() const { return is("dddQJ"); }
bool Edition::roundedDayBills() const { return is("L-WQZ") || is("QJ"); }

}  // namespace kv::core
