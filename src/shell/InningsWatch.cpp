#include "shell/InningsWatch.h"

#include <QStringList>

#include "data/Database.h"
#include "data/dmCricket.h"

namespace th {

namespace {
// Counts and sums over the innings' rows; any saved, edited or deleted ball moves one of them.
// The balls are reached from the innings' overs by an outer join, taken in the order written, so
// the poll never scans BALL whatever the index statistics say.
const char* const kStampSql =
    "select\n"
    "  (select count(*) || '/' || coalesce(max(B.rfBall), 0) || '/' ||\n"
    "          coalesce(sum(B.inRuns + B.inByes + B.inLegBye + B.inWide + B.inNoBall + coalesce(B.rfDismissal, 0) * 7\n"
    "                       + B.rfTeamPlayer_Batter + B.rfTeamPlayer_Bowler + B.inBallNo), 0)\n"
    "     from Over O left outer join Ball B on B.rfOver = O.rfOver\n"
    "     where O.rfInnings = :rfInnings and B.rfBall is not null) as BALLS,\n"
    "  (select count(*) || '/' || coalesce(sum(O.blCompleted), 0) from Over O where O.rfInnings = :rfInnings) as OVERS,\n"
    "  (select count(*) || '/' || coalesce(sum(E.inPenalty), 0) from InningsEvent E where E.rfInnings = :rfInnings) as EVENTS,\n"
    "  (select coalesce(I.rfInningsState, 0) || '/' || coalesce(I.inScore, 0) || '/' || coalesce(I.inWickets, 0) || '/' ||\n"
    "          coalesce(I.blStopClock, 0) || '/' || coalesce(cast(I.dtInningsEnd as varchar(30)), '')\n"
    "     from Innings I where I.rfInnings = :rfInnings) as INN\n"
    "from rdb$database";
}  // namespace

TInningsWatch::TInningsWatch(TdfmCricket& dm) : query_(std::make_unique<Query>(dm.dbCricket, QString::fromLatin1(kStampSql))) {}

TInningsWatch::~TInningsWatch() = default;

QString TInningsWatch::Plan() { return query_->plan(); }

QString TInningsWatch::Stamp(int rfInnings) {
  query_->setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  query_->close();
  query_->open();
  QStringList parts;
  for (const QString& c : query_->fieldNames()) parts << query_->field(c).asString();
  return parts.join(u'|');
}

}  // namespace th
