#pragma once
// The rights an owner gives each user on the users screen (table `user_rights`, one row per
// user), and the screens each right governs. The session knows the logged-in user's rights
// (Session::may) and the screen registry refuses to open a screen whose right he lacks.

#include <QString>
#include <any>
#include <array>
#include <cstddef>
#include <optional>

namespace kv::platform {
class Connection;
}

namespace kv::core {

// The twelve rights of the users screen, in the order of its boxes.
enum class Right {
  Ledger,                // m1 "Ledger": the account master
  Item,                  // m2 "Item": the item list
  Packing,               // m3 "Packing": the packing list
  AccountGroup,          // m4 "Account Group"
  ArrivalEntry,          // s1 "Arrival Entry"
  SaleEntry,             // s2 "Sale Entry"
  BikriEntry,            // s3 "Bikri Entry"
  Payments,              // c1 "Payments": cash and bank payment vouchers
  Receipts,              // c2 "Recipts": cash, bank and petty-cash receipt vouchers, the receipt screen
  Contra,                // c3 "Contra": contra vouchers
  ArrivalSaleAnalysis,   // r1 "Arrrival && Sale Analysis": the arrival registers
  PurchaseSaleAnalysis,  // r2 "Purchase && Sale Analysisi"
};
inline constexpr std::size_t kRightCount = 12;

// The column of `user_rights` that holds each right, in the order of Right.
inline constexpr std::array<const char*, kRightCount> kRightColumns{"m1", "m2", "m3", "m4", "s1", "s2",
                                                                    "s3", "c1", "c2", "c3", "r1", "r2"};

// One user's rights, in the order of Right: true where granted.
using UserRights = std::array<bool, kRightCount>;

inline bool Grants(const UserRights& rights, Right right) { return rights[static_cast<std::size_t>(right)]; }

// The refusal of a screen the user may not use.
inline constexpr const char* kNotAuthorised = "You are not authorise to use this module";

// The key of a user's rights row: the name trimmed and upper-cased, as the login takes it.
QString RightsKey(const QString& name);

// The rights row of a user: a right is granted where its column holds 1, as the users screen
// ticks its box. Nothing when the user has no row, also when the year database has no rights
// table at all.
std::optional<UserRights> ReadUserRights(platform::Connection& db, const QString& name);

// The right needed to open a screen; nothing when the screen needs none. `args` are the typed
// values handed over with the open request (the list master's list decides between Item and
// Packing); `entryTable` is the entry mode the screen will take (the daily entry screen is a
// sale entry in mode "sale", a bikri entry in mode "bikri", and needs no right as a stock
// transfer).
std::optional<Right> RightToOpen(const QString& screen, const std::any& args, const QString& entryTable);

// The right a voucher type needs on the voucher screen, which books vouchers of every type:
// receipts (CR, BR; a petty-cash receipt is a CR), payments (CP, BP), contra (CT). Journals and
// bikri receipts need none.
std::optional<Right> VoucherTypeRight(const QString& type);

}  // namespace kv::core
