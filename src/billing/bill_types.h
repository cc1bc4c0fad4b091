#pragma once
// The buyers' bills of a day: what names a bill, the rows of the day's bill list, and what
// numbering the day's bills gives back. Plain data; no database, no widgets.

#include <QString>
#include <optional>
#include <vector>

namespace kv::billing {

// The bills of a print run, and of a marking in the list: cash sales (one bill per line),
// buyers' bills (every line of a buyer), the firm's own trading (one bill per kind).
enum class PrintKind { Cash, Credit, Purchase };

// One bill exactly: its day, its code (CASHSALE, a buyer, SPECIAL), the cash line's id (0
// otherwise) and the trading kind of a SPECIAL bill ('' otherwise).
struct BillKey {
  QString date, client_code;
  long long sale_id = 0;
  QString firm;
  bool operator==(const BillKey&) const = default;
};

// A row of the day's bill list.
struct ListedBill {
  BillKey key;
  QString amt;  // the net amount as the list stores it ("150.25")
  QString name, new_billno, city, ctcl;
  QString mark;  // "Y", "N" or empty: the screen's marks, never stored
  long long billno = 0;
  int tot_item = 0;
  bool operator==(const ListedBill&) const = default;
};

// One day's numbers on the sale lines: the lowest and the highest.
struct DayRange {
  QString date;  // dd/mm/yyyy
  long long lo = 0, hi = 0;
  bool operator==(const DayRange&) const = default;
};

// What numbering a day did in one firm: whether the firm had lines that day, the first
// number given (the firm's highest before, plus one) and the firm's next free number after.
struct FirmNumbering {
  int firm = 0;
  bool had_lines = false;
  long long start = 0, next = 0;
  bool operator==(const FirmNumbering&) const = default;
};
struct DayNumbering {
  QString day;
  std::vector<FirmNumbering> firms;
};

// A number typed for a bill: its leading whole number (0 when none) and the text itself.
struct TypedNo {
  long long billno = 0;
  QString text;
  bool operator==(const TypedNo&) const = default;
};

// The highest number of a book and the date of the row holding it.
struct NumberTop {
  long long billno = 0;
  QString date;
};

// The starting number the list proposes, and the date beside it (nothing: leave it).
struct Proposal {
  long long start = 1;
  std::optional<QString> date;
  bool operator==(const Proposal&) const = default;
};

}  // namespace kv::billing
