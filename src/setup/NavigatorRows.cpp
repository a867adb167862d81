#include "setup/NavigatorRows.h"

#include "data/dmCricket.h"

namespace th {

QString GroupCaption(int level) {
  switch (level) {
    case nlSeasons: return QStringLiteral("Seasons");
    case nlGrades: return QStringLiteral("Grades");
    case nlMatches: return QStringLiteral("Matches");
    case nlInningsGroup: return QStringLiteral("Innings");
    default: return QString();
  }
}

std::vector<TNodeRow> SeasonRows(TdfmCricket& dm) {
  Dataset& q = dm.qrySeason;
  q.close();
  q.open();
  std::vector<TNodeRow> rows;
  for (int r = 0; r < q.recordCount(); ++r)
    rows.push_back({q.fieldAt(r, QStringLiteral("rfSeason")).asInt(), q.fieldAt(r, QStringLiteral("txDescription")).asString(),
                    q.fieldAt(r, QStringLiteral("txYearPlayed")).asString()});
  return rows;
}

std::optional<TInningsPath> InningsPathOf(TdfmCricket& dm, int rfInnings) {
  if (rfInnings <= 0) return std::nullopt;
  Query q(dm.dbCricket, QStringLiteral("select G.rfSeason, M.rfGrade, I.rfMatch from Innings I join Match M on M.rfMatch = "
                                       "I.rfMatch join Grade G on G.rfGrade = M.rfGrade where I.rfInnings = :rfInnings"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  if (q.isEmpty()) return std::nullopt;
  return TInningsPath{q.field(QStringLiteral("rfSeason")).asInt(), q.field(QStringLiteral("rfGrade")).asInt(),
                      q.field(QStringLiteral("rfMatch")).asInt(), rfInnings};
}

std::vector<TNodeRow> ChildRows(TdfmCricket& dm, int parentLevel, int parentKey) {
  std::vector<TNodeRow> rows;
  auto read = [&](Dataset& q, const char* param, auto caption, const char* key) {
    q.close();
    q.setParam(QString::fromLatin1(param), Value(parentKey));
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
      const QString text = caption(q, r);
      rows.push_back({q.fieldAt(r, QString::fromLatin1(key)).asInt(), text, text});
    }
  };
  switch (parentLevel) {
    case nlSeason:
      read(dm.qryGrade, "rfSeason", [](Query& q, int r) { return q.fieldAt(r, QStringLiteral("txDescription")).asString(); },
           "rfGrade");
      break;
    case nlGrade:
      read(dm.qryMatch, "rfGrade",
           [](Query& q, int r) {
             return q.fieldAt(r, QStringLiteral("Home")).asString() + QStringLiteral(" V ") +
                    q.fieldAt(r, QStringLiteral("Opp")).asString() + QStringLiteral(" At ") +
                    q.fieldAt(r, QStringLiteral("Venue")).asString();
           },
           "rfMatch");
      break;
    case nlMatch:
      read(dm.qryInnings, "rfMatch",
           [](Query& q, int r) {
             return q.fieldAt(r, QStringLiteral("inInnings")).asString() + QStringLiteral(" of ") +
                    q.fieldAt(r, QStringLiteral("txDescription")).asString();
           },
           "rfInnings");
      break;
    default: break;
  }
  return rows;
}

}  // namespace th
