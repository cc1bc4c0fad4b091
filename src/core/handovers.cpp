#include "core/handovers.h"

#include <QLatin1String>

namespace kv::core {

namespace {

struct ListInfo {
  ListKind kind;
  const char* table;
};
constexpr ListInfo kLists[] = {{ListKind::Item, "item"},
                               {ListKind::Packing, "packing"},
                               {ListKind::Quality, "quality"},
                               {ListKind::Region, "region"},
                               {ListKind::Crate, "crate"}};

}  // namespace

std::optional<ListKind> ListKindFrom(const QString& text) {
  const QString t = text.trimmed();
  for (const ListInfo& i : kLists)
    if (t.compare(QLatin1String(i.table), Qt::CaseInsensitive) == 0) return i.kind;
  return std::nullopt;
}

const char* ListTable(ListKind kind) {
  for (const ListInfo& i : kLists)
    if (i.kind == kind) return i.table;
  return "";
}

}  // namespace kv::core
