#pragma once
// The rules of the voucher screens that need neither database nor widgets: what each type button
// shows, the amounts of a line, the account lists a type offers, the small field rules, the row a
// line's boxes make, the balance check every written row passes, the grid of a loaded voucher and
// the party balance captions.

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "accounts/voucher_types.h"
#include "platform/db.h"

namespace kv::accounts {

// ---- types, sides and amounts

// What a type button shows: the heading, its back colour (kept as it was when keepColour), and
// what it does to the sub-party check box.
struct TypeLook {
  QString heading;
  QColor colour;
  bool keepColour = false;
  enum SubClick { Enable, Disable, Keep } sub = Keep;
  bool operator==(const TypeLook&) const = default;
};
// The look of a type button by its name (cmd_cr, cmd_br, cmd_cp, cmd_bp, cmd_ct, cmd_jec, cmd_jed,
// Command1 the petty cash, Command3 the bikri); another name keeps everything.
TypeLook LookOf(const QString& button);

// An amount box's text: empty is 0; otherwise the whole trimmed text must be a plain decimal
// number ("12.5", "-200"); "1,000", "abc", "5x" are no amount.
std::optional<double> ParseAmount(const QString& text);

// A line's amounts: what the row stores (in both amount columns), its discount, and what the grid
// shows in the Debit or Credit column (the party's side: stored + discount). A receipt stores
// credit less discount; a payment stores the debit as typed (the credit box is not read).
struct LineAmounts {
  double stored = 0, disc = 0, shown = 0;
  bool operator==(const LineAmounts&) const = default;
};
LineAmounts AmountsOf(Side side, double credit, double debit, double disc);

// ---- account lists

// The accounts of one side of a list: client_group in `in`, or other than `notIn`; neither:
// every account.
struct GroupSet {
  QStringList in;
  QString notIn;
  bool operator==(const GroupSet&) const = default;
  // the condition over `column` (our own column reference), "" for every account
  QString where(const QString& column) const;
  std::vector<platform::Param> params() const;
};
// The book and party lists of a type. loads is false when no type is chosen (nothing is loaded).
struct GroupFilter {
  bool loads = true;
  GroupSet book, party;
  bool operator==(const GroupFilter&) const = default;
};
// The party filter box's entries: "<- All ->", "<- Customers ->", "<- Farmers ->".
enum AccTypeFilter { AllAccounts = 0, Customers = 1, Farmers = 2 };
// The lists of a type: petty mode narrows the parties to the petty customers, and the filter box
// wins over both the type and petty mode.
GroupFilter ListFilter(const QString& type, bool petty, int accType);

// One account of a list, with what the screen needs of it.
struct ListAccount {
  QString code, name, group, acc_group, family_code;
  long long tin_no = 0;  // TinNumber of its tin
};

// ---- field rules

// The discount of the first three per-firm boxes (empty is 0): 10, 5, "" give 15.
double DiscountSum(const QString& dsc0, const QString& dsc1, const QString& dsc2);
// The "Net Amt" reference box: the amount of the side shown less the discount, plain decimal.
QString NetAmtRef(Side side, double credit, double debit, double disc);
// The reference of the next line: a cash or bank receipt's numeric reference plus one ("105" to
// "106"); any other reference, and every other type's, stays.
QString NextReference(const QString& type, const QString& ref);
// The credit-customer mark of a posted line: 1 on a receipt-side line whose party is in J61.
int UdharMark(const QString& type, const QString& partyGroup);
// The firm a line's discount belongs to: the chosen branch's list position (-1 none) while the
// discount frame is shown, else the open firm's number.
int FirmColumn(bool discFrameShown, int chosenIndex, int firmNo);
// An account's tin read as a number: its leading whole number, 0 when it has none.
long long TinNumber(const QString& tin);
// Whether the type box may be left: its value read as a number lies in (0, 2].
bool TypeBoxAccepts(const QString& text);

// ---- the row of a line

// The values of the line boxes the posting reads, and the screen's state around them.
struct LineInput {
  QString type;                            // the voucher type
  QString book_code, book_name;            // the book account: code box and the name shown
  QString party_code, party_name;          // the line account: code box and the name shown
  QString party_group;                     // client_group of the line account
  QString ref, narration, balance;         // reference, narration, the disabled box kept in balance
  double credit = 0, debit = 0, disc = 0;  // the amount boxes and the discount, read
  bool disc_frame = false;                 // the discount frame is shown
  int firm_index = -1;                     // the firm list's chosen position (-1 none)
  int firm_no = 1;                         // the open firm
  int receipt_kind = 0;                    // 0 Kalam, 1 Advance
  bool neft = false;                       // NEFT ticked
  QString neft_date;
  bool sub_mode = false, sub_ticked = false;  // sub-party mode and its check box
  int sub_index = -1;                         // the sub-party list's chosen position (-1 none)
  std::array<double, 6> dsc{};                // the per-firm discount and interest boxes
};
// The row a line posts: the book account on its type's side, the party on the other, the amount
// of AmountsOf in both columns, the marks and the sub-party state. sno and vdate are the book's.
VoucherLine BuildVoucherLine(const LineInput& in);

// ---- the balance check

// The refusal for a row without both accounts, or whose two amounts differ by half a paisa or
// more ("every writer stores one value in both columns"); nothing when every row is balanced.
// With several rows the refusal names the first bad one by its place.
std::optional<Refusal> CheckBalanced(const std::vector<VoucherLine>& lines);

// ---- the grid of a loaded voucher

inline constexpr int kVoucherGridCols = 20;
// The grid's rows, heading row 0 included: max(100, lines + 11) rows of 20 cells. Row 0: the
// headings, column 1 "Debit ACC" or "Credit ACC" by the type's side; column 0 of rows 1 to 99 the
// row number. Each line: 1 line account, 2 its name, 3 reference, 4 (payment) or 5 (receipt)
// amount + discount "#########.#0", 6 discount, 7 net (the stored amount), 8 narration, 9 firm,
// 11 the book account, 12 id, 13 date, 14 "ADvance" on a cash or bank receipt's advance,
// 15 NEFT date, 16 and 17 the sub-party's name (from subNames, by code in any case) and code.
std::vector<QStringList> VoucherGridCells(const std::vector<VoucherLine>& lines, const QString& type,
                                          const std::map<QString, QString>& subNames = {});
// The voucher total the grid shows: the credit column's sum when it is not 0, else the debit
// column's, "#########.#0".
QString VoucherTotal(const std::vector<QStringList>& cells);
// The rows whose date cell is marked: a line whose date differs from the line before it.
std::vector<int> DateMarks(const std::vector<QStringList>& cells);

// ---- balance captions

// A stored balance: "1500.00 ( Dr )", "-250.50 ( Cr )", 0 ".00 ( Cr )".
QString StoredBalanceCaption(double balance);
// A computed balance, plain: "1234.5 ( Dr )", 0 "0 ( Cr )".
QString ComputedBalanceCaption(double balance);

// ---- small ones

// The type of the quick receipt by its account list's position: 0 cash "CR", others bank "BR".
QString ReceiptVocType(int position);
// Stepping the number box: Page Up to value - 1 from 2 on; Page Down to value + 1 below the first
// free number (none before a load found one).
std::optional<long long> NextFreeStep(long long value, long long freeNo, bool up);
// Whether an account group is the farmers' (whose payments split over sub-parties).
bool IsSubPartyGroup(const QString& accGroup);

}  // namespace kv::accounts
