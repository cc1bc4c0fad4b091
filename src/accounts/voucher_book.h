#pragma once
// The voucher book: the one writer of a firm's book rows (cash{n}, or the petty book pcash{n}).
// Screens and other subsystems post, change and delete voucher rows only through it; readers keep
// their own SELECTs over the columns of kVoucherColumns.
//
// Numbers: a voucher's number is given at its first write, under the number lock of its book and
// type (core::NumberAllocator's rule: WorkTableLockName(db, "<book table>.voc_no.<type>")). Every
// write of rows of a type holds that lock for its transaction, so a renumbering never commits
// between a screen's load and its write, and two users never share a number or a line number.
// A caller that wraps a write in its own Transaction takes lockNumbers(type) first, before it.
//
// Every write is one transaction (joining the caller's when one is open) and throws
// VoucherRefused, with nothing written, where the user is to be told why; database failures come
// as platform::DbError, rolled back.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "accounts/voucher_types.h"
#include "core/numbers.h"
#include "platform/db.h"

namespace kv::accounts {

// The refusal of a write to a voucher that another user changed since it was loaded.
Refusal VoucherChangedRefusal();

// A voucher as loaded: its rows in line order, and the names of the sub-party codes its rows carry.
struct LoadedVoucher {
  std::vector<VoucherLine> lines;        // ORDER BY sno, id
  std::map<QString, QString> sub_names;  // code as stored in tbl_client -> name
  std::vector<long long> ids() const;
};

// A voucher the screen has loaded: writes to it act on these rows, and are refused when one of
// them now carries another number or type (a renumbering came between) or none is left.
struct LoadedKey {
  QString type;
  long long number = 0;
  std::vector<long long> ids;
};

class VoucherBook {
 public:
  VoucherBook(platform::Connection& db, int firm, Book book = Book::Main);

  std::string table() const { return table_; }

  // The number to propose for a new voucher: the highest of the type in this book + 1, 1 when
  // none. Takes no lock: the number is given at the post.
  long long proposeNumber(const QString& type);
  // The number lock of a type (recursive on the connection), held while the allocator lives.
  // Throws DbError when another user holds it beyond timeoutSeconds.
  std::unique_ptr<core::NumberAllocator> lockNumbers(const QString& type, int timeoutSeconds = 30);

  // Work done inside the book's transaction, after the lock and before the rows are written (the
  // bikri receipts, shares re-pointed, a caller's own rows); it sees the voucher's number.
  using Alongside = std::function<void(platform::Connection&, long long number)>;

  // Writes the request's lines as one voucher: a new one (Allocate: the number proposed when no
  // row of the type holds it, else the next free one, number_changed then set) or lines added to
  // a stored one (Existing: refused when none of voucher_ids is still in it). The lines are
  // numbered after the voucher's last stored line. Refused before anything is written when a
  // line is not balanced (CheckBalanced) or the date is no dd/mm/yyyy date.
  Posted post(const PostRequest& request, const Alongside& alongside = {});
  // Deletes row `id` of voucher (head.type, number) and writes `line` in its place at the end of
  // the voucher, then numbers the voucher's lines 1..n; all or nothing. `before` runs first (the
  // old line's bikri receipt undone, the new one recorded). Refused when the row is gone or now
  // belongs to another voucher.
  Posted replaceLine(long long id, const VoucherHead& head, long long number, const VoucherLine& line,
                     const Alongside& before = {});
  // Deletes row `id` and numbers its voucher's remaining lines 1..n; refused when the row is gone.
  void deleteLine(long long id);

  // The rows of a voucher in line order (one statement) and the names of their sub-party codes
  // (one more statement, only when a row carries one).
  LoadedVoucher load(const QString& type, long long number);

  // Save of a loaded voucher: its rows moved to the number, date and book account given, with
  // the amounts made equal to the stored amount, the narration copied into balance, the line
  // count and the multi mark, and the lines numbered 1..n in their order. A number held by
  // another voucher of the type is refused ("Voucher No %1 is already used"). Rows another user
  // added to the voucher after the load keep their values; on the same number they are numbered
  // with the loaded lines, by their place.
  struct Rewrite {
    QString vdate;
    long long number = 0;
    QString book_acc, book_name;
  };
  void rewrite(const LoadedKey& loaded, const Rewrite& r);
  // Every row of the loaded voucher takes the date.
  void redate(const LoadedKey& loaded, const QString& vdate);
  // Every row of the loaded voucher takes the line count.
  void writeLineCount(const LoadedKey& loaded, int lines);

  // The credit-customer marks of the whole book: 1 where the credited account is a customer the
  // rule names, 0 elsewhere (a mark 2 of the ledgers included). One statement, in one
  // transaction under the lock WorkTableLockName(db, "<book table>.udhar").
  enum class UdharRule {
    CreditJ61NotLoading,  // a J61 customer whose family code is not LOADING
    CreditJ61,            // any J61 customer
    CreditJ61OrJ612,      // a J61 or J612 customer
  };
  void setUdharMarks(UdharRule rule);

  // The year's renumbering of whole vouchers (the rows of one number and type) per series: each
  // type numbered 1, 2, … in the order of the vouchers' earliest date, then lowest id. With
  // keepMarked a voucher with a marked row (udhar not 0) keeps its number, and the numbers given
  // pass over every number so kept. The sub-party shares follow their voucher. One transaction,
  // under the number locks of the series' types (taken in kVoucherTypes order, each waited for
  // up to lockTimeoutSeconds; one not had: refused, nothing changed). Other types stay as they are.
  struct RenumberSeries {
    QString type;
    bool keepMarked = false;
  };
  struct RenumberResult {
    long long renumbered = 0;  // vouchers whose number changed
    long long kept = 0;        // marked vouchers that kept their number
    bool operator==(const RenumberResult&) const = default;
  };
  RenumberResult renumberVouchers(const std::vector<RenumberSeries>& series, int lockTimeoutSeconds = 10);

 private:
  // the voucher's lines numbered 1..n in (sno, id) order, one statement
  void renumberLines(const QString& type, long long number);
  // refused unless a loaded row is still in the loaded voucher and none is in another
  void checkLoaded(const LoadedKey& loaded);
  long long lastLineNo(const QString& type, long long number);
  long long insertLine(const VoucherLine& line, const VoucherHead& head, long long number, int sno);

  platform::Connection& db_;
  int firm_;
  Book book_;
  std::string table_;
};

}  // namespace kv::accounts
