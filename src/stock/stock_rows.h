#pragma once
// The one mapper of the columns every screen reading arrival headers and lots takes
// (HeaderColumns, LotColumns): the arrival screen's store and the sale screens' store read them
// through it into their own rows, which add the columns each needs besides.

#include <string_view>

#include "stock/arrival_types.h"

namespace kv::platform {
class Row;
}

namespace kv::stock {

// The shared lot columns of a row that names them as the lot book does (comm_ret,
// unique_code, ...).
void ReadLotColumns(const platform::Row& r, LotColumns& lot);
// The shared header columns of a row that names them as the header book does, each with
// prefix in front (a statement that reads the header beside other rows names them apart).
void ReadHeaderColumns(const platform::Row& r, HeaderColumns& header, std::string_view prefix = {});

}  // namespace kv::stock
