#pragma once
// The rules of the day's bill print and SMS that need neither the database nor a widget: the
// kind filter and the statement of the print's read, each line's bill number, the bills the
// marks leave out, the print order, the staged rows and the SMS text.

#include <QString>
#include <QVariantMap>
#include <optional>
#include <string>
#include <vector>

#include "billing/bill_print.h"
#include "billing/bill_rules.h"

namespace kv::billing {

// The print's read over our own table names: the kind's lines of one day (bound), each with its
// bill's change row (a cash bill by its line id, a SPECIAL bill by its trading kind, a buyer's
// bill by its code alone), in line-id order.
QString PrintLinesSql(const std::string& sale, const std::string& changes, PrintKind kind);

// The number a line prints under: the change's text, else the change's number, else the
// number generated onto the line; 0 prints as nothing.
QString LineBillNo(const PrintLine& l);

// The line belongs to a bill of its day the list marked "N" (any case, blanks ignored): a cash
// bill by its line id, a SPECIAL bill by its trading kind, a buyer's bill by the code.
bool DroppedByMarks(const PrintLine& l, const std::vector<MarkedBill>& marks);

// Bill-number order: by the leading number of LineBillNo (9 before 10, "" first), each bill's
// lines kept together (bills of one number by their first line id), lines by id.
void PrintOrder(std::vector<PrintLine>& lines);

// The staged rows of a run in the order given, one per line; sno is the bill's place in the
// run (1, 2, ...) the templates group on. The words ("company") are the caller's.
std::vector<QVariantMap> BillRows(const std::vector<PrintLine>& lines, const RunHeader& header);

// the sum of the lines' net amounts
double RunTotal(const std::vector<PrintLine>& lines);

// "Sale Detail for date = <day> is (<item>/<bags>/<net wt>/<rate>-<branch>),...   Net Amt
// <total> Thanks <firm>"
QString BillSmsText(const QString& day, const std::vector<PrintLine>& lines, double total, const QString& branch,
                    const QString& firm_name);

// the party code of the run when every line has the same one (trimmed); nothing otherwise
std::optional<QString> SinglePartyOf(const std::vector<PrintLine>& lines);

// the most characters two SMS messages of the sale-entry screens carry
inline constexpr int kSmsMostChars = 340;

}  // namespace kv::billing
