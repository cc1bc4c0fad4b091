#pragma once
// The rules of the buyers' bills that need neither database nor widgets: the bill list's cells
// and numbers, the starting number proposed, numbers typed by hand, the firms and days a
// numbering covers and the statement that numbers a day, the check of the days' number ranges,
// the list's marks, and the kind filter every statement over the bills shares.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "billing/bill_types.h"

namespace kv::billing {

// The codes of the bills that are not a buyer's: a cash sale, and the firm's own trading.
inline const QString kCashCode = QStringLiteral("CASHSALE");
inline const QString kSpecialCode = QStringLiteral("SPECIAL");

// The kinds of the firm's own trading, in their bill order (PURSALE, COLD, LOAD).
std::vector<QString> TradeKinds();

// The condition choosing a kind's sale lines, over the sale-line columns of `alias` (a table
// alias of our own, or empty): cash sales; buyers' lines (neither cash nor SPECIAL); every
// SPECIAL line. No parameters.
QString KindWhere(PrintKind kind, const QString& alias = {});
// `column` IN (?, ?, ?): the trading kinds that make bills, bound in TradeKinds' order.
QString TradeKindIn(const QString& column);

// ---- the bill list

// The 16 cells of a list row: 0 row, 1 code, 2 name, 3 amount, 4 kind, 5 bill number shown,
// 6 cash line id, 7 lines, 8 mark, 11 city, 12 the account's mark flag in capitals; the rest
// empty.
QStringList ListCells(const ListedBill& b, int row);
// The number a bill shows: the typed text when it has one (blanks are none), else its number
// ("0" when it has none).
QString ShownBillNo(long long billno, const QString& new_billno);
// Whether a shown number is a number (its leading number above 0).
bool Numbered(const QString& shown);

// The starting number to propose: one past the higher of the highest typed number and the
// highest number the lines were given, with that row's date; 1 and no date when neither
// book has one.
Proposal ProposeStart(std::optional<NumberTop> changes, std::optional<NumberTop> lines);

// ---- numbers typed for a bill

// The leading whole number of the text (0 when it starts with none) and the text as typed.
TypedNo TypedBillNo(const QString& text);
// A stored change as the edit box shows it: its text, else its number.
QString StoredBillNoText(long long billno, const QString& new_billno);
// The leading whole number of a shown number (0 when none): the print's order.
long long LeadingBillNo(const QString& shown);

// ---- numbering

// The firms a numbering covers: 1 to the firms the settings name, 1 to 3 when they name one
// or none.
std::vector<int> FirmsToNumber(int total_firms);
// The statement numbering one day's bills in `table` (our own sale-line table name), binds:
// the first number, the trading kinds (3), the day, the trading kinds (3). The bills take
// first, first + 1, ... without a gap: cash sales by line id, buyers by code, then the
// trading kinds in their order; every line of a bill one number. Lines of other days, and
// SPECIAL lines of no trading kind, are not touched.
QString DayNumberingSql(const std::string& table);
// The days from first to last as dd/mm/yyyy (none when first is after last).
std::vector<QString> BillDays(QDate first, QDate last);

// The day-by-day check of the numbers: 6 cells a row (0 empty, 1 row, 2 date, 3 lowest,
// 4 highest, 5 status): "Okay" when the next day starts right after this day's highest,
// else "Not Okay"; the last day has no status.
std::vector<QStringList> FullViewRows(const std::vector<DayRange>& days);

// ---- marks of the list ("Y", "N" or empty)

// "Y" on the bills of the kind, empty on the others.
std::vector<QString> MarksForKind(const std::vector<QString>& codes, PrintKind kind);
// "Y" on the bills of the chosen city (blanks and case aside), "N" on the others.
std::vector<QString> MarksForCity(const std::vector<QString>& cities, const QString& chosen);
// "Y" where the account's flag says YES, "N" elsewhere.
std::vector<QString> MarksForFlag(const std::vector<QString>& flags);
// Space on a row: "Y" becomes "N", anything else "Y".
QString ToggleMark(const QString& mark);
// The paper a kind prints on by default.
QString PaperForKind(PrintKind kind);

}  // namespace kv::billing
