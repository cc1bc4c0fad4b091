#pragma once
// The plain data of the voucher books, shared by the voucher book (the one writer of voucher
// rows), the voucher screens and every reader of the books (the day's cash book, the ledgers).
//
// A voucher is one or more rows of a firm's book (cash{n}, or the petty book pcash{n}) with one
// type and number; each row is one double entry: debit_acc debited and credit_acc credited by one
// amount, kept in both debit_amt and credit_amt, with the discount beside it.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::accounts {

enum class Book { Main, Petty };  // cash{n}, pcash{n}

// the book's table of a firm
std::string BookTable(Book book, int firm);

// the voucher types, in the one order in which several of their number locks are taken: cash
// receipt and payment, bank receipt and payment, contra, and the journals (credit, debit, bikri)
inline constexpr const char* kVoucherTypes[] = {"CR", "CP", "BR", "BP", "CT", "JEC", "JED", "JEB"};

// The side of the book a type posts on: CR, BR and JED debit the book account (receipts); every
// other type credits it (payments).
enum class Side { Receipt, Payment };
Side SideOf(const QString& type);

// every column of a book row, in the table's order (for named SELECTs and copies of rows)
extern const QStringList kVoucherColumns;

// One row: one double entry.
struct VoucherLine {
  long long id = 0;  // 0 for a row not yet written
  QString debit_acc, credit_acc, dname, cname, f_acc;
  double debit_amt = 0, credit_amt = 0, disc = 0, extra = 0;
  std::array<double, 7> d{};  // d1..d7
  int firm = 0;
  std::optional<int> comp;  // written only when set
  QString ref_no, narration, balance, vdate_stamp = "0", vdate_r, nift_date, exchange;
  int udhar = 0, multi = 0;
  std::optional<int> no_rec;
  int sno = 0;    // the line's place in its voucher, given by the book
  QString vdate;  // the voucher's date, given by the book from the head
};

// What every row of a voucher shares; mtype empty: the type.
struct VoucherHead {
  QString type, mtype, vdate;
};

// A new voucher's number, or lines added to a stored voucher.
enum class NumberRule { Allocate, Existing };

struct PostRequest {
  VoucherHead head;
  long long number = 0;  // Allocate: the number proposed (0: the next free); Existing: the voucher's
  NumberRule rule = NumberRule::Allocate;
  std::vector<long long> voucher_ids;  // Existing: the ids loaded with the voucher
  std::vector<VoucherLine> lines;      // one or more rows, in line order
};

struct Posted {
  long long number = 0;
  bool number_changed = false;  // the number proposed was taken meanwhile
  std::vector<long long> ids;
};

// A message the user is given in place of a write.
struct Refusal {
  QString text, title;
};

class VoucherRefused : public std::runtime_error {
 public:
  explicit VoucherRefused(Refusal r) : std::runtime_error(r.text.toStdString()), refusal(std::move(r)) {}
  Refusal refusal;
};

}  // namespace kv::accounts
