#pragma once
// The firms of a year database (table `company`): the details the office keeps for bills
// and reports, and the columns the login reads to offer a firm and give it its firm number
// (priority + 1), its switches and its own database. Changes that would leave the login
// unable to offer the firms are refused.

#include <QString>
#include <QStringList>
#include <optional>

namespace kv::platform { class Connection; }

namespace kv::masters {

// The business types, by the position stored in cont_type.
inline const QStringList kBusinessTypes{"Commision Agent",
                                        "Traders",
                                        "Commision agent + Trader",
                                        "Recovery Agency",
                                        "Recovery Agency + traders",
                                        "Recovery Agency + traders + Commision Agent",
                                        "Order Booker"};

// The columns the login reads; only the administrator changes them.
struct FirmLogin {
  std::optional<int> priority;  // firm number - 1; nothing: no firm number
  bool active = false;
  std::optional<int> catg;      // 1 commission firm; 1 or more shows loading
  QString list_no;              // own database prefix; empty: none (stored Null)
  QString allow;                // "1": own bill templates
  QString branch_code;          // empty: none (stored Null)
};

struct Firm {
  QString code, name, address1, address2, address3, city, state, phone, email;
  QString tin, pan, ser_tax_no, type;
  std::optional<int> cont_type;  // Null reads as nothing
  QString cntc_prsn, reference, intr_name1, intr_name2, intr_name3;
  FirmLogin login;
};

// The code as it is stored and looked up: trimmed, in capitals.
QString FirmCode(const QString& typed);

// " Next Available Series " and the count of codes that begin with the trimmed code plus
// one; empty when the code is blank or ends with a digit.
QString FirmSeriesHint(platform::Connection& db, const QString& typed);

// The firm of that code (trimmed, in capitals).
std::optional<Firm> FindFirm(platform::Connection& db, const QString& code);

// Names of the states in use (active = 1), by name.
QStringList ActiveStateNames(platform::Connection& db);

// Why the login columns of a firm are refused; empty when they can be saved.
// `code` is the firm they belong to (its other rows are compared with it).
QString CheckFirmLogin(platform::Connection& db, const QString& code, const FirmLogin& login);
// The priority typed in a box: empty for none; nothing in `error` when it is a whole number.
std::optional<int> ParsePriority(const QString& text, QString* error);

enum class FirmSave { Inserted, Updated, NotFound, Refused };

// Saves the firm: a new row when `isNew`, otherwise the row of its code. A new row has
// the brokerage details empty; an existing row keeps them. The login columns are written
// only when `writeLogin` is set and they pass CheckFirmLogin (else Refused with the
// reason in `refusal`); without it a new row takes the column defaults and an existing
// row keeps its own. Throws DbError.
FirmSave SaveFirm(platform::Connection& db, const Firm& f, bool isNew, bool writeLogin, QString* refusal = nullptr);

}  // namespace kv::masters
