#pragma once
// The shared text routines (amount in words, fixed-width text, cell names, the
// financial-year date check, leading numbers, dd/mm/yyyy dates, the amount format)
// live with the platform layers, which print and export with them; the rest of the
// program reaches them under these names.

#include "platform/text.h"

namespace kv::core {

using platform::AmountInWords;
using platform::DateInFinYear;
using platform::ExcelCellRef;
using platform::FormatAmount;
using platform::FormatDmy;
using platform::NumberInWords;
using platform::PadText;
using platform::ParseDmy;
using platform::RepeatText;
using platform::RoundHalfEven;
using platform::VbVal;

}  // namespace kv::core
