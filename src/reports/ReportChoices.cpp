#include "reports/ReportChoices.h"

#include "data/dmCricket.h"

namespace th {

const QString kAllGrades = QStringLiteral("ALL GRADES");
const QString kAllClubs = QStringLiteral("ALL CLUBS");

QString KeyList(const QList<int>& keys) {
  QStringList t;
  for (int k : keys) t << QString::number(k);
  return t.join(u',');
}

QList<int> MatchKeysOf(const QString& matches) {
  QList<int> keys;
  for (const QString& k : matches.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int key = k.trimmed().toInt(&ok);
    if (ok) keys << key;
  }
  return keys;
}

namespace {

QList<ChoiceItem> items(Query& q) {
  q.open();
  QList<ChoiceItem> out;
  for (int r = 0; r < q.recordCount(); ++r)
    out.push_back({q.fieldAt(r, q.fieldNames()[0]).asInt(), q.fieldAt(r, q.fieldNames()[1]).asString()});
  return out;
}

// The grade condition of the player statements.
void gradeParams(Query& q, const QString& grade) {
  q.setParam(QStringLiteral("blAllGrades"), Value(grade == kAllGrades ? 1 : 0));
  q.setParam(QStringLiteral("txGrade"), Value(grade));
}

QString sideFilter(bool batting) {
  return batting ? QStringLiteral("  and I.rfTeam_batting = T.rfTeam\n") : QStringLiteral("  and I.rfTeam_bowling = T.rfTeam\n");
}

}  // namespace

QList<ChoiceItem> SeasonChoices(TdfmCricket& dm) {
  Query q(dm.dbCricket, QStringLiteral("select rfSeason, txDescription from Season order by txYearPlayed, rfSeason"));
  return items(q);
}

int SeasonOfGrade(TdfmCricket& dm, int rfGrade, QString* gradeName) {
  Query q(dm.dbCricket, QStringLiteral("select S.rfSeason, G.txDescription from Season S, Grade G "
                                       "where S.rfSeason = G.rfSeason and G.rfGrade = :rfGrade"));
  q.setParam(QStringLiteral("rfGrade"), Value(rfGrade));
  const QList<ChoiceItem> r = items(q);
  if (r.isEmpty()) return 0;
  if (gradeName) *gradeName = r.front().text;
  return r.front().key;
}

QStringList GradeChoices(TdfmCricket& dm, const QList<int>& seasons) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket, QStringLiteral("select distinct G.txDescription from Grade G where G.rfSeason in (%1)").arg(KeyList(seasons)));
  q.open();
  QStringList out;
  for (int r = 0; r < q.recordCount(); ++r) out << q.fieldAt(r, q.fieldNames()[0]).asString();
  return out;
}

QList<ChoiceItem> ClubChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket, QStringLiteral("select distinct C.rfClub, C.txDescription from Club C, Match M, Team T, Grade G\n"
                                       "where G.txDescription = :txDescription and G.rfGrade = M.rfGrade and M.rfMatch = T.rfMatch\n"
                                       "  and T.rfClub = C.rfClub and G.rfSeason in (%1)\n"
                                       "order by 2")
                            .arg(KeyList(seasons)));
  q.setParam(QStringLiteral("txDescription"), Value(grade));
  return items(q);
}

QList<ChoiceItem> MatchChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket,
          QStringLiteral("select M.rfMatch, S.txDescription || ' - ' || H.txDescription || ' V ' || O.txDescription txDescription\n"
                         "from Match M, Grade G, Club H, Club O, Season S\n"
                         "where G.txDescription = :txDescription and G.rfGrade = M.rfGrade\n"
                         "  and ((M.rfClub_Home = :Club) or (M.rfClub_Opposition = :Club))\n"
                         "  and M.rfClub_Home = H.rfClub and M.rfClub_Opposition = O.rfClub\n"
                         "  and G.rfSeason = S.rfSeason and S.rfSeason in (%1)\n"
                         "order by M.dtStartDate, M.rfMatch")
              .arg(KeyList(seasons)));
  q.setParam(QStringLiteral("txDescription"), Value(grade));
  q.setParam(QStringLiteral("Club"), Value(rfClub));
  return items(q);
}

QList<NamedMatch> NamedMatches(TdfmCricket& dm, const QList<int>& keys, int rfClub) {
  QList<NamedMatch> out;
  if (keys.isEmpty()) return out;
  Query q(dm.dbCricket,
          QStringLiteral("select M.rfMatch, S.txDescription || ' - ' || H.txDescription || ' V ' || O.txDescription txDescription,\n"
                         "  G.txDescription txGrade, iif(M.rfClub_Home = :Club or M.rfClub_Opposition = :Club, 1, 0) blPlayed\n"
                         "from Match M join Grade G on G.rfGrade = M.rfGrade join Season S on S.rfSeason = G.rfSeason\n"
                         "  join Club H on H.rfClub = M.rfClub_Home join Club O on O.rfClub = M.rfClub_Opposition\n"
                         "where M.rfMatch in (%1)\n"
                         "order by M.dtStartDate, M.rfMatch")
              .arg(KeyList(keys)));
  q.setParam(QStringLiteral("Club"), Value(rfClub));
  q.open();
  for (int r = 0; r < q.recordCount(); ++r)
    out.push_back({{q.fieldAt(r, QStringLiteral("RFMATCH")).asInt(), q.fieldAt(r, QStringLiteral("TXDESCRIPTION")).asString()},
                   q.fieldAt(r, QStringLiteral("TXGRADE")).asString(),
                   q.fieldAt(r, QStringLiteral("BLPLAYED")).asInt() == 1});
  return out;
}

QStringList PlayerGradeChoices(TdfmCricket& dm, const QList<int>& seasons) {
  QStringList g = GradeChoices(dm, seasons);
  if (!seasons.isEmpty()) g << kAllGrades;
  return g;
}

QList<ChoiceItem> PlayerClubChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket, QStringLiteral("select distinct C.rfClub, cast(C.txDescription as varchar(40)) txDescription\n"
                                       "from Club C, Team T, Match M, Grade G\n"
                                       "where G.rfSeason in (%1)\n"
                                       "  and ((:blAllGrades = 1) or ((:blAllGrades = 0) and (:txGrade = G.txDescription)))\n"
                                       "  and G.rfGrade = M.rfGrade and M.rfMatch = T.rfMatch and T.rfClub = C.rfClub\n"
                                       "order by 2")
                            .arg(KeyList(seasons)));
  gradeParams(q, grade);
  QList<ChoiceItem> out = items(q);
  out.push_back({0, kAllClubs});
  return out;
}

QList<ChoiceItem> PlayerChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub, bool batting) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket, QStringLiteral("select distinct P.rfPlayer, trim(P.txFirstName || ' ' || P.txLastName) playerName,\n"
                                       "  P.txFirstName, P.txLastName\n"
                                       "from Grade G, Match M, Innings I, TeamPlayer TP, Player P, Team T\n"
                                       "where G.rfSeason in (%1)\n") .arg(KeyList(seasons)) +
                            sideFilter(batting) +
                            QStringLiteral("  and G.rfGrade = M.rfGrade\n"
                                           "  and ((:blAllGrades = 1) or ((:blAllGrades = 0) and (:txGrade = G.txDescription)))\n"
                                           "  and M.rfMatch = I.rfMatch\n"
                                           "  and (T.rfClub = :rfClub or :rfClub = 0)\n"
                                           "  and T.rfTeam = TP.rfTeam and TP.rfInnings = I.rfInnings\n"
                                           "  and TP.rfPlayer = P.rfPlayer\n"
                                           "order by P.txFirstName, P.txLastName"));
  gradeParams(q, grade);
  q.setParam(QStringLiteral("rfClub"), Value(rfClub));
  return items(q);
}

QList<ChoiceItem> PlayerMatchChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub, int rfPlayer,
                                     bool batting) {
  if (seasons.isEmpty()) return {};
  Query q(dm.dbCricket,
          QStringLiteral("select distinct M.rfMatch, S.txDescription || ' - ' || home.txDescription || ' V ' || opp.txDescription Match,\n"
                         "  M.dtStartDate\n"
                         "from Grade G, Match M, Innings I, Team T, Club home, Club Opp, TeamPlayer TP, Season S\n"
                         "where G.rfSeason in (%1)\n")
                  .arg(KeyList(seasons)) +
              sideFilter(batting) +
              QStringLiteral("  and S.rfSeason = G.rfSeason\n"
                             "  and ((:blAllGrades = 1) or ((:blAllGrades = 0) and (:txGrade = G.txDescription)))\n"
                             "  and G.rfGrade = M.rfGrade and M.rfMatch = I.rfMatch\n"
                             "  and M.rfClub_Home = home.rfClub and M.rfClub_Opposition = opp.rfClub\n"
                             "  and (T.rfClub = :rfClub or :rfClub = 0)\n"
                             "  and T.rfTeam = TP.rfTeam and TP.rfInnings = I.rfInnings and TP.rfPlayer = :rfPlayer\n"
                             "order by M.dtStartDate, M.rfMatch"));
  gradeParams(q, grade);
  q.setParam(QStringLiteral("rfClub"), Value(rfClub));
  q.setParam(QStringLiteral("rfPlayer"), Value(rfPlayer));
  return items(q);
}

}  // namespace th
