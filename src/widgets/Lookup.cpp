#include "widgets/Lookup.h"

namespace th {

LookupItems ReadLookup(Query& q, const QString& keyColumn, const QString& textColumn) {
  q.reopen();
  LookupItems items;
  const int key = q.fieldIndex(keyColumn);
  const int text = q.fieldIndex(textColumn);
  for (int r = 0; r < q.recordCount(); ++r) {
    const Value k = q.fieldAt(r, q.fieldNames().at(key));
    items << qMakePair(q.fieldAt(r, q.fieldNames().at(text)).asString(), k);
  }
  return items;
}

}  // namespace th
