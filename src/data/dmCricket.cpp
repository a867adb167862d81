#include "data/dmCricket.h"

#include "data/SaveFailure.h"

#include "data/Schema.h"

#include <QFileInfo>
#include <QStringList>

#include "data/DatabaseFiles.h"
#include "data/DateTime.h"
#include "data/Settings.h"

namespace th {

namespace {

const QString kDatabaseNotFound = QStringLiteral("Database not Found - Please correct Registry Entry");
const QString kCouldNotSaveChanges = QStringLiteral("Could Not Save Changes - ");

// The insert, modify, delete and refresh statements of one table keyed by one column.
UpdateSql tableUpdate(const QString& table, const QString& key, const QStringList& columns,
                      const QString& refresh = QString()) {
  QStringList params, sets;
  for (const QString& c : columns) {
    params << QStringLiteral(":") + c;
    sets << c + QStringLiteral(" = :") + c;
  }
  UpdateSql up;
  up.insertSql = QStringLiteral("insert into %1 (%2)\nvalues (%3)").arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
  up.modifySql = QStringLiteral("update %1 set\n  %2\nwhere %3 = :OLD_%3").arg(table, sets.join(QStringLiteral(",\n  ")), key);
  up.deleteSql = QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(table, key);
  up.refreshSql = refresh.isEmpty() ? QStringLiteral("select * from %1 where %2 = :%2").arg(table, key) : refresh;
  return up;
}

QStringList cols(const char* list) { return QString::fromLatin1(list).simplified().split(u' '); }

// ---- Column lists of the edited tables ----
const char* kSeasonCols = "rfSeason txBrief txDescription txYearPlayed";
const char* kGradeCols = "rfGrade txBrief txDescription txGradeName rfSeason";
const char* kMatchCols =
    "rfMatch rfClub_Home rfClub_Opposition rfGrade rfVenue txNotes dtStartDate dtEndDate rfCalendar "
    "blTossWonByHomeTeam rfMatchType";
const char* kInningsCols =
    "rfInnings rfMatch inInnings rfTeam_Batting rfTeam_Bowling rfUmpire_First rfUmpire_Second "
    "rfVenueEnd_Start rfInningsState txNote dtComputerTimeStamp dtInningsTimeStamp blStopClock blSetClock "
    "dtSetClockTimeStamp blSummary blDraft dtInningsEnd inByes inLegByes inWides inNoBalls inPenalties "
    "bl50 bl100 bl150 bl200 bl250 bl300 inScore inWickets inTargetScore inTargetOvers";
const char* kOverCols = "rfOver rfInnings inOver blCompleted";
const char* kBallCols =
    "rfBall rfOver inBallNo rfTeamPlayer_Batter rfTeamPlayer_Bowler rfTeamPlayer_Fielder rfDismissal "
    "inRuns inByes inAngle inPower inWide inLegBye inNoBall rfTeamPlayer_NotOutBatter blNonStrikerOut "
    "blPenalty blFreeHit dtTimeStamp dtTimeOffset ftTimeOffset";
const char* kControlRecordCols =
    "rfControlRecord txVersion inMaxOversShown blRefreshOnEachBall inSubTotalsColor inGrandTotalColor "
    "inStatsColor inExtrasColor inBattersColor inBowlersColor inFOWColor inSubTotalsColorText "
    "inGrandTotalColorText inStatsColorText inExtrasColorText inBattersColorText inBowlersColorText "
    "inFOWColorText blAustralian blReminder";
const char* kTeamPlayerCols =
    "rfTeamPlayer rfTeam rfPlayer rfInnings inBattingPos inBowlingPos dtTimeIn dtTimeOut blSubstitute "
    "blCaptain blViceCaptain blWicketKeeper inRunsScored inBallsFaced in4 in6 rfDismissal "
    "rfTeamPlayer_Bowler rfTeamPlayer_Fielder rfTeamPlayer_NotOut_Batter inRunsScored_NotOut_Batter inFOW "
    "inWicketNo ftOvers inMaidens inWides inNoBalls inRuns dtTimeIn_Summary dtTimeOut_Summary bl50 bl100 "
    "bl150 bl200 blTimeInCorrected blTimeOutCorrected";
const char* kInningsBallEventCols =
    "rfInningsBallEvent rfInnings rfEvent rfBall dtTimeStamp txLongDescription biPicture inRevisedOvers";
const char* kEventCols = "rfEvent txBrief txDescription";

// ---- Statements ----
const QString kSeasonSql = QStringLiteral("select * from Season order by txYearPlayed");
const QString kGradeSql = QStringLiteral("select * from GRADE where rfSeason = :rfSeason order by txGradeName");

const QString kMatchSelect = QStringLiteral(
    "select M.*, HC.txDescription Home, OC.txDescription Opp, V.txDescription Venue\n"
    "from Match M\n"
    "  left outer join Club HC on HC.rfClub = M.rfClub_Home\n"
    "  left outer join Club OC on OC.rfClub = M.rfClub_Opposition\n"
    "  left outer join Venue V on V.rfVenue = M.rfVenue\n");
const QString kMatchSql = kMatchSelect + QStringLiteral("where M.rfGrade = :rfGrade\norder by M.dtStartDate, M.rfMatch");
const QString kMatchRefreshSql = kMatchSelect + QStringLiteral("where M.rfMatch = :rfMatch");

// Outer joins, so that an innings whose batting team is not yet known still shows (and can be
// deleted) in the navigator.
const QString kInningsSelect = QStringLiteral(
    "select I.*, C.txDescription, C.rfClub\n"
    "from Innings I\n"
    "  left outer join Team T on T.rfTeam = I.rfTeam_Batting\n"
    "  left outer join Club C on C.rfClub = T.rfClub\n");
const QString kInningsSql = kInningsSelect + QStringLiteral("where I.rfMatch = :rfMatch\norder by I.rfInnings");
const QString kInningsRefreshSql = kInningsSelect + QStringLiteral("where I.rfInnings = :rfInnings");

const QString kOverSql = QStringLiteral("select O.* from Over O where O.rfOver = :rfOver and O.rfInnings = :rfInnings");
const QString kBallSql = QStringLiteral("select B.* from Ball B where B.rfOver = :rfOver order by B.inBallNo");
const QString kControlRecordSql = QStringLiteral("select * from CONTROLRECORD");
const QString kTeamPlayerSql = QStringLiteral("select TP.* from TeamPlayer TP where TP.rfTeamPlayer = :rfTeamPlayer");
const QString kInningsBallEventSql = QStringLiteral(
    "select IE.* from InningsBallEvent IE where IE.rfInnings = :rfInnings\n"
    "order by IE.dtTimeStamp, IE.rfInningsBallEvent");
const QString kEventSql = QStringLiteral("select * from Event order by txBrief");
const QString kReportMatchesSql = QStringLiteral("select R.rfMatch from ReportMatchesTmp R");
const QString kDeleteReportMatchesSql = QStringLiteral("delete from ReportMatchesTmp");

// The players of one side of an innings. Outer joins are taken in the order written, so each
// read starts from the innings' key and goes down its indexes whatever the index statistics
// say (an inner join lets the optimiser start from PLAYER or TEAMPLAYER once they look cheap);
// the condition on P keeps the rows an inner join gives.
QString inningsSideSelect(const QString& columns, const char* team) {
  return QStringLiteral(
             "select TP.*, %1\n"
             "from Innings I\n"
             "  left outer join TeamPlayer TP on TP.rfInnings = I.rfInnings and TP.rfTeam = I.%2\n"
             "  left outer join Player P on P.rfPlayer = TP.rfPlayer\n"
             "where I.rfInnings = :rfInnings\n"
             "  and P.rfPlayer is not null\n")
      .arg(columns, QString::fromLatin1(team));
}

// The batting side's players; the last line is the ordering the summary card switches.
const QString kBattersBody =
    inningsSideSelect(QStringLiteral("trim(P.txFirstName || ' ' || P.txLastName) Batter, P.txBattingStance"), "rfTeam_Batting") +
    QStringLiteral("  and coalesce(TP.blSubstitute, 0) <> 1\n");
const QString kBattersOrderBatting = QStringLiteral("order by tp.inBattingPos");
const QString kBattersOrderWicket = QStringLiteral("order by inWicketNo");

const QString kBowlersSql = inningsSideSelect(QStringLiteral("trim(P.txFirstName || ' ' || P.txLastName) Bowler"), "rfTeam_Bowling") +
                            QStringLiteral("  and coalesce(TP.blSubstitute, 0) <> 1\norder by TP.inBowlingPos");

const QString kFieldersSql = inningsSideSelect(QStringLiteral("trim(P.txFirstName || ' ' || P.txLastName) Fielder"), "rfTeam_Bowling") +
                             QStringLiteral("order by TP.inBowlingPos");

// Inner joins to both umpires, both clubs, the venue and the match type: an innings without both
// umpires yields no row. The innings state is optional.
const QString kMatchDetailsSql = QStringLiteral(
    "select HC.txDescription Home, OC.txDescription Opp, V.txDescription Venue,\n"
    "  M.dtStartDate, M.dtEndDate, M.txNotes,\n"
    "  trim(coalesce(U1.txFirstName, '') || ' ' || coalesce(U1.txLastName, '')) Umpire1,\n"
    "  trim(coalesce(U2.txFirstName, '') || ' ' || coalesce(U2.txLastName, '')) Umpire2,\n"
    "  M.rfCalendar,\n"
    "  MT.inRunsPerNoBall, MT.inRunsPerWide, MT.inMaxOvers, MT.inMaxOversPerBowler, MT.inMaxPlayer,\n"
    "  MT.blDisplayFreeHit, MT.blLimitedOvers,\n"
    "  I.rfInningsState, I.dtComputerTimeStamp, I.dtInningsTimeStamp, I.txNote,\n"
    "  coalesce(S.txDescription, '') txDescriptionState,\n"
    "  I.blStopClock, I.blSetClock, I.dtSetClockTimeStamp, I.blSummary, I.dtInningsEnd,\n"
    "  I.rfMatch, I.inInnings, I.rfVenueEnd_Start, M.rfVenue, I.rfTeam_Batting, I.rfTeam_Bowling, I.rfInnings\n"
    "from Innings I\n"
    "  join Match M on M.rfMatch = I.rfMatch\n"
    "  join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
    "  join Club HC on HC.rfClub = M.rfClub_Home\n"
    "  join Club OC on OC.rfClub = M.rfClub_Opposition\n"
    "  join Venue V on V.rfVenue = M.rfVenue\n"
    "  join Umpire U1 on U1.rfUmpire = I.rfUmpire_First\n"
    "  join Umpire U2 on U2.rfUmpire = I.rfUmpire_Second\n"
    "  left outer join InningsState S on S.rfInningsState = I.rfInningsState\n"
    "where I.rfInnings = :rfInnings");

// Every read of an innings' balls starts from its overs (IX_OVER_INNINGS) and goes to their balls
// (IX_BALL_OVER) through outer joins, which are taken in the order written: an inner join lets
// the optimiser scan the whole of BALL when the statistics were measured on a smaller file. The
// condition on B keeps the rows an inner join gives (an over without balls gives none).
const QString kInningsBallsFrom = QStringLiteral(
    "from \"OVER\" O\n"
    "  left outer join Ball B on B.rfOver = O.rfOver\n");

const QString kScoresSql = QStringLiteral("select B.*, O.inOver, O.blCompleted, IE.inPenalty, IE.rfInnings\n") + kInningsBallsFrom +
                           QStringLiteral(
                               "  left outer join InningsEvent IE on IE.rfBall = B.rfBall\n"
                               "where O.rfInnings = :rfInnings and B.rfBall is not null\n"
                               "order by O.inOver, B.inBallNo");

const QString kScoresEventsSql = QStringLiteral("select IE.* from InningsEvent IE where IE.rfBall = :rfBall");

const QString kScoresEventsExtSql = QStringLiteral(
    "select IE.* from InningsEvent IE\n"
    "where IE.rfInnings = :rfInnings\n"
    "  and not exists (select 1 from Ball B, Over O\n"
    "                  where B.rfBall = IE.rfBall and O.rfOver = B.rfOver and O.rfInnings = :rfInnings)");

const QString kDismissalsSql = QStringLiteral("select * from Dismissal order by rfDismissal");

// The dismissal kinds a delivery allows, one line per case of the rule.
const QString kNewDismissalsSql = QStringLiteral(
    "select D.* from Dismissal D\n"
    "where (:blStriker = 1 and :inRuns = 0 and :inWide = 0 and :inNoBall = 0 and :inExtras = 0\n"
    "       and D.rfDismissal <> 13)\n"
    "   or (:blStriker = 1 and :inRuns <> 0 and D.rfDismissal in (5, 7, 8, 10))\n"
    "   or (:blStriker = 1 and :inWide <> 0 and :inExtras = 0 and D.rfDismissal in (3, 5, 6, 7, 8))\n"
    "   or (:blStriker = 1 and :inExtras <> 0 and D.rfDismissal in (5, 7, 8))\n"
    "   or (:blStriker = 1 and :inNoBall <> 0 and D.rfDismissal in (5, 7, 8, 10))\n"
    "   or (:blStriker = 0 and :inRuns = 0 and :inWide = 0 and :inNoBall = 0 and :inExtras = 0\n"
    "       and D.rfDismissal in (5, 7, 8, 9, 11, 12, 13))\n"
    "   or (:blStriker = 0 and (:inRuns <> 0 or :inNoBall <> 0 or :inExtras <> 0 or :inWide <> 0)\n"
    "       and D.rfDismissal in (5, 7, 8))\n"
    "order by D.rfDismissal");

// The innings' latest over that holds a ball, one row per ball with its bowler.
const QString kMaxOverSql = QStringLiteral("select O.rfOver, O.inOver NextOver, B.rfTeamPlayer_Bowler\n") + kInningsBallsFrom +
                            QStringLiteral(
    "where O.rfInnings = :rfInnings and B.rfBall is not null\n"
    "  and O.inOver = (select max(O2.inOver) from Over O2\n"
    "                  where O2.rfInnings = :rfInnings\n"
    "                    and exists (select 1 from Ball B2 where B2.rfOver = O2.rfOver))\n"
    "order by O.rfOver, B.inBallNo");

const QString kMaxBallSql = QStringLiteral("select max(B.inBallNo) NextBall from Ball B where B.rfOver = :rfOver");

// The ball at (inOver, inBallNo), or the latest one before it in playing order.
const QString kPrevBallSql = QStringLiteral(
    "select first 1 B.rfBall, O.inOver, B.inBallNo,\n"
    "  B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter,\n"
    "  coalesce(B.inRuns, 0) + coalesce(B.inLegBye, 0) + coalesce(B.inByes, 0) Runs,\n"
    "  B.rfDismissal, B.blNonStrikerOut, B.dtTimeStamp, B.ftTimeOffset\n") + kInningsBallsFrom + QStringLiteral(
    "where O.rfInnings = :rfInnings and B.rfBall is not null\n"
    "  and (O.inOver < :inOver or (O.inOver = :inOver and B.inBallNo <= :inBallNo))\n"
    "order by O.inOver desc, B.inBallNo desc");

const QString kBattersDismissalSql = QStringLiteral(
    "select B.rfBall, O.inOver, B.inBallNo, B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter\n"
    "from Ball B join Over O on O.rfOver = B.rfOver\n"
    "where O.rfInnings = :rfInnings\n"
    "  and (O.inOver > :inOver or (O.inOver = :inOver and B.inBallNo > :inBallNo))\n"
    "  and (B.rfTeamPlayer_Batter = :rfTeamPlayer or B.rfTeamPlayer_NotOutBatter = :rfTeamPlayer)\n"
    "order by O.inOver, B.inBallNo");

const QString kNotOutBattersSql = QStringLiteral(
    "select TP.*, trim(P.txFirstName || ' ' || P.txLastName) Batter, P.txBattingStance\n"
    "from TeamPlayer TP, Innings I, Player P\n"
    "where I.rfInnings = :rfInnings\n"
    "  and TP.rfInnings = I.rfInnings\n"
    "  and TP.rfTeam = I.rfTeam_Batting\n"
    "  and TP.rfPlayer = P.rfPlayer\n"
    "  and coalesce(TP.blSubstitute, 0) <> 1\n"
    "  and not exists (\n"
    "    select 1 from Ball B join Over O on O.rfOver = B.rfOver\n"
    "    where O.rfInnings = :rfInnings\n"
    "      and (O.inOver < :inOver or (O.inOver = :inOver and B.inBallNo < :inBallNo))\n"
    "      and B.rfDismissal not in (0, 12)\n"
    "      and ((B.rfTeamPlayer_Batter = TP.rfTeamPlayer and coalesce(B.blNonStrikerOut, 0) <> 1)\n"
    "        or (B.rfTeamPlayer_NotOutBatter = TP.rfTeamPlayer and B.blNonStrikerOut = 1)))\n"
    "order by TP.inBattingPos");

const QString kOverBowlerSql = QStringLiteral("select distinct B.rfTeamPlayer_Bowler\n") + kInningsBallsFrom +
                               QStringLiteral("where O.rfInnings = :rfInnings and O.inOver = :inOver and B.rfBall is not null");

const QString kBattersBallsSql = QStringLiteral(
    "select B.inRuns, B.inAngle, B.inPower, O.inOver, B.inWide, B.inNoBall from Ball B, Over O where "
    "B.rfTeamPlayer_Batter = :rfTeamPlayer and B.rfOver = O.rfOver and ((B.rfDismissal is null) or "
    "(B.rfdismissal not in (9,11,12,13))) and O.rfInnings = :rfInnings and B.rfBall not in (select rfBall "
    "from InningsEvent) order by O.inOver, B.inBallNo");

const QString kBowlersBallsSql = QStringLiteral(
    "select B.inRuns, B.inAngle, B.inPower, O.inOver, B.inWide, B.inNoBall, B.inByes, B.inLegBye, "
    "B.rfDismissal, B.blPenalty, B.blFreeHit, P.txBattingStance from Ball B, Over O, TeamPlayer TP, Player P "
    "where B.rfTeamPlayer_Bowler = :rfTeamPlayer and B.rfTeamPlayer_Batter = TP.rfTeamPlayer and "
    "TP.rfPlayer = P.rfPlayer and B.rfOver = O.rfOver and ((B.rfDismissal is null) or (B.rfdismissal not in "
    "(9,11,12,13))) and O.rfInnings = :rfInnings and B.rfBall not in (select rfBall from InningsEvent) order "
    "by O.inOver, B.inBallNo");

const QString kUmpireSql = QStringLiteral(
    "select U.*, trim(coalesce(U.txFirstName, '') || ' ' || coalesce(U.txLastName, '')) FullName\n"
    "from Umpire U order by U.txLastName");
const QString kInningsStateSql = QStringLiteral("select * from InningsState order by txDescription");
const QString kGetPlayerNameSql = QStringLiteral(
    "select TP.rfPlayer, trim(P.txFirstName || ' ' || P.txLastName) PlayerName\n"
    "from TeamPlayer TP, Player P\n"
    "where TP.rfTeamPlayer = :rfTeamPlayer and TP.rfPlayer = P.rfPlayer");
const QString kVenueEndSql = QStringLiteral("select * from VenueEnd where rfVenue = :rfVenue order by rfVenueEnd");

// Line 4 (index 3) names the side; SetMatchStatsSide switches it.
const QStringList kMatchStatsLines = {
    QStringLiteral("select distinct M.rfMatch, TP1.rfPlayer,  trim(P.txFirstName || ' ' || P.txLastName) PlayerName"),
    QStringLiteral("from Grade G, Match M, Innings I, Team T, Club home, Club Opp, Teamplayer TP, Season S, TeamPlayer TP1, Player P "),
    QStringLiteral("where"),
    QStringLiteral("  I.rfTeam_batting = T.rfTeam"),
    QStringLiteral("  and S.rfSeason = G.rfSeason"),
    QStringLiteral("  and G.rfgrade = M.rfgrade"),
    QStringLiteral("  and M.rfmatch = I.rfmatch"),
    QStringLiteral("  and M.rfclub_home = home.rfclub"),
    QStringLiteral("  and M.rfclub_opposition = opp.rfclub"),
    QStringLiteral("  and T.rfTeam = TP.rfTeam"),
    QStringLiteral("  and TP1.rfTeamPlayer = :rfTeamPlayer"),
    QStringLiteral("  and TP.rfPlayer = TP1.rfPlayer"),
    QStringLiteral("  and P.rfPlayer = TP1.rfPlayer"),
    QStringLiteral("order by M.dtstartdate;"),
};
const QString kMatchStatsBatting = QStringLiteral("  I.rfTeam_batting = T.rfTeam");
const QString kMatchStatsBowling = QStringLiteral("  I.rfTeam_bowling = T.rfTeam");

const QString kCalendarSql = QStringLiteral("select * from Calendar order by rfCalendar");

// The playing periods of a date in a calendar: every range holding the date, for its weekday.
const QString kDayHoursSelect = QStringLiteral(
    "select CDR.rfCalendarDateRange, CDR.blExceptionDay, CD.rfCalendarDay, CD.inDayNo,\n"
    "  CDH.rfCalendarDayHours, CDH.dtStartPeriod, CDH.dtEndPeriod, CDH.txDescription\n"
    "from CalendarDateRange CDR\n"
    "  join CalendarDay CD on CD.rfCalendarDateRange = CDR.rfCalendarDateRange\n"
    "  join CalendarDayHours CDH on CDH.rfCalendarDay = CD.rfCalendarDay\n"
    "where CDR.rfCalendar = :rfCalendar\n"
    "  and cast(CDR.dtStartDate as date) <= cast(:dtDate as date)\n"
    "  and cast(CDR.dtEndDate as date) >= cast(:dtDate as date)\n"
    "  and CD.inDayNo = :inDayNo\n");
// Only the time of day of a period counts, also for its order.
const QString kCalendarDayHoursSql = kDayHoursSelect + QStringLiteral(
    "order by case when CDR.blExceptionDay = '1' then 0 else 1 end, cast(CDH.dtStartPeriod as time),\n"
    "  CDH.rfCalendarDayHours");
const QString kCalendarDayHoursBaseSql = kDayHoursSelect + QStringLiteral(
    "  and coalesce(CDR.blExceptionDay, '0') <> '1'\n"
    "order by cast(CDH.dtStartPeriod as time), CDH.rfCalendarDayHours");

// The base range holding a date; the one reaching furthest first.
const QString kCalendarMaxDateSql = QStringLiteral(
    "select CDR.rfCalendarDateRange, CDR.dtStartDate, CDR.dtEndDate\n"
    "from CalendarDateRange CDR\n"
    "where CDR.rfCalendar = :rfCalendar\n"
    "  and coalesce(CDR.blExceptionDay, '0') <> '1'\n"
    "  and cast(CDR.dtStartDate as date) <= cast(:dtDate as date)\n"
    "  and cast(CDR.dtEndDate as date) >= cast(:dtDate as date)\n"
    "order by CDR.dtEndDate desc, CDR.rfCalendarDateRange");

// Exception ranges of a calendar having a day from dtFrom to dtTo.
const QString kExceptionDaysSql = QStringLiteral(
    "select CDR.rfCalendarDateRange, CDR.dtStartDate, CDR.dtEndDate\n"
    "from CalendarDateRange CDR\n"
    "where CDR.rfCalendar = :rfCalendar\n"
    "  and CDR.blExceptionDay = '1'\n"
    "  and cast(CDR.dtStartDate as date) <= cast(:dtTo as date)\n"
    "  and cast(CDR.dtEndDate as date) >= cast(:dtFrom as date)\n"
    "order by CDR.dtStartDate, CDR.rfCalendarDateRange");

// The value of `result` in the first row of `source` whose `key` column equals `key`.
Value lookup(const Query& source, const QString& keyField, const Value& key, const QString& result) {
  if (key.isNull() || !source.isOpen() || !source.hasField(keyField) || !source.hasField(result)) return Value();
  for (int r = 0; r < source.recordCount(); ++r)
    if (source.fieldAt(r, keyField) == key) return source.fieldAt(r, result);
  return Value();
}

}  // namespace

TdfmCricket::TdfmCricket(Prompter& prompter)
    : upSeason(tableUpdate(QStringLiteral("SEASON"), QStringLiteral("rfSeason"), cols(kSeasonCols))),
      upGrade(tableUpdate(QStringLiteral("GRADE"), QStringLiteral("rfGrade"), cols(kGradeCols))),
      upMatch(tableUpdate(QStringLiteral("MATCH"), QStringLiteral("rfMatch"), cols(kMatchCols), kMatchRefreshSql)),
      upInnings(tableUpdate(QStringLiteral("INNINGS"), QStringLiteral("rfInnings"), cols(kInningsCols), kInningsRefreshSql)),
      upOver(tableUpdate(QStringLiteral("OVER"), QStringLiteral("rfOver"), cols(kOverCols))),
      upBall(tableUpdate(QStringLiteral("BALL"), QStringLiteral("rfBall"), cols(kBallCols))),
      upControlRecord(tableUpdate(QStringLiteral("CONTROLRECORD"), QStringLiteral("rfControlRecord"), cols(kControlRecordCols))),
      upTeamPlayer(tableUpdate(QStringLiteral("TEAMPLAYER"), QStringLiteral("rfTeamPlayer"), cols(kTeamPlayerCols))),
      upqryInningsBallEvent(tableUpdate(QStringLiteral("INNINGSBALLEVENT"), QStringLiteral("rfInningsBallEvent"), cols(kInningsBallEventCols))),
      upqryEvent(tableUpdate(QStringLiteral("EVENT"), QStringLiteral("rfEvent"), cols(kEventCols))),
      upReportMatches{QStringLiteral("insert into ReportMatchesTmp (RFMATCH) values (:RFMATCH)"),
                      QStringLiteral("update ReportMatchesTmp set RFMATCH = :RFMATCH where RFMATCH = :OLD_RFMATCH"),
                      QStringLiteral("delete from ReportMatchesTmp where RFMATCH = :OLD_RFMATCH"),
                      QString()},
      qrySeason(dbCricket, kSeasonSql, upSeason),
      qryGrade(dbCricket, kGradeSql, upGrade),
      qryMatch(dbCricket, kMatchSql, upMatch),
      qryInnings(dbCricket, kInningsSql, upInnings),
      qryOver(dbCricket, kOverSql, upOver),
      qryBall(dbCricket, kBallSql, upBall),
      qryControlRecord(dbCricket, kControlRecordSql, upControlRecord),
      qryTeamPlayer(dbCricket, kTeamPlayerSql, upTeamPlayer),
      qryInningsBallEvent(dbCricket, kInningsBallEventSql, upqryInningsBallEvent),
      qryEvent(dbCricket, kEventSql, upqryEvent),
      qryReportMatches(dbCricket, kReportMatchesSql, upReportMatches),
      deleteReportMatches(dbCricket, kDeleteReportMatchesSql),
      qryBatters(dbCricket, kBattersBody + kBattersOrderBatting),
      qryBowlers(dbCricket, kBowlersSql),
      qryFielders(dbCricket, kFieldersSql),
      qryMatchDetails(dbCricket, kMatchDetailsSql),
      qryScores(dbCricket, kScoresSql),
      qryScoresEvents(dbCricket, kScoresEventsSql),
      qryScoresEventsExt(dbCricket, kScoresEventsExtSql),
      qryDismissals(dbCricket, kDismissalsSql),
      qryNewDismissals(dbCricket, kNewDismissalsSql),
      qryMaxOver(dbCricket, kMaxOverSql),
      qryMaxBall(dbCricket, kMaxBallSql),
      qryPrevBall(dbCricket, kPrevBallSql),
      qryBattersDismissal(dbCricket, kBattersDismissalSql),
      qryNotOutBatters(dbCricket, kNotOutBattersSql),
      qryOverBowler(dbCricket, kOverBowlerSql),
      qryBattersBalls(dbCricket, kBattersBallsSql),
      qryBowlersBalls(dbCricket, kBowlersBallsSql),
      qryUmpire(dbCricket, kUmpireSql),
      qryInningsState(dbCricket, kInningsStateSql),
      qryGetPlayerName(dbCricket, kGetPlayerNameSql),
      qryVenueEnd(dbCricket, kVenueEndSql),
      qryMatchStats(dbCricket, kMatchStatsLines.join(u'\n')),
      qryCalendar(dbCricket, kCalendarSql),
      qryCalendarDayHours(dbCricket, kCalendarDayHoursSql),
      qryCalendarDayHoursBase(dbCricket, kCalendarDayHoursBaseSql),
      qryCalendarMaxDate(dbCricket, kCalendarMaxDateSql),
      qryExceptionDays(dbCricket, kExceptionDaysSql),
      spNextID(dbCricket, QStringLiteral("NEXTID")),
      spDeleteSeason(dbCricket, QStringLiteral("DELETESEASON")),
      spDeleteGrade(dbCricket, QStringLiteral("DELETEGRADE")),
      spDeleteMatch(dbCricket, QStringLiteral("DELETEMATCH")),
      spDeleteInnings(dbCricket, QStringLiteral("DELETEINNINGS")),
      spDeleteOver(dbCricket, QStringLiteral("DELETEOVER")),
      spDeleteBall(dbCricket, QStringLiteral("DELETEBALL")),
      prompter_(prompter) {
  for (Query* q : std::initializer_list<Query*>{&qryOver, &qryControlRecord, &qryMatchDetails, &qryScores, &qryScoresEvents,
                   &qryScoresEventsExt, &qryMaxBall, &qryBattersDismissal, &qryBattersBalls, &qryBowlersBalls})
    q->setForwardOnly(true);

  for (Dataset* ds : std::initializer_list<Dataset*>{&qrySeason, &qryGrade, &qryMatch, &qryInnings, &qryOver, &qryBall})
    ds->onUpdateError = [this](Dataset& d, UpdateKind kind, const DatabaseError& e) { UpdateError(d, kind, e); };

  for (const char* name : {"Batter", "NonStriker", "Bowler", "Fielder", "Dismissed"})
    qryBall.addCalcField(QString::fromLatin1(name));
  qryBall.onCalcFields = [this](Query& q, std::vector<Value>& row) { qryBallCalcFields(q, row); };
}

TdfmCricket::~TdfmCricket() {
  try {
    Disconnect();
  } catch (...) {
  }
}

std::vector<std::pair<QString, Query*>> TdfmCricket::Queries() {
  return {
      {QStringLiteral("qrySeason"), &qrySeason},
      {QStringLiteral("qryGrade"), &qryGrade},
      {QStringLiteral("qryMatch"), &qryMatch},
      {QStringLiteral("qryInnings"), &qryInnings},
      {QStringLiteral("qryOver"), &qryOver},
      {QStringLiteral("qryBall"), &qryBall},
      {QStringLiteral("qryControlRecord"), &qryControlRecord},
      {QStringLiteral("qryTeamPlayer"), &qryTeamPlayer},
      {QStringLiteral("qryInningsBallEvent"), &qryInningsBallEvent},
      {QStringLiteral("qryEvent"), &qryEvent},
      {QStringLiteral("qryReportMatches"), &qryReportMatches},
      {QStringLiteral("deleteReportMatches"), &deleteReportMatches},
      {QStringLiteral("qryBatters"), &qryBatters},
      {QStringLiteral("qryBowlers"), &qryBowlers},
      {QStringLiteral("qryFielders"), &qryFielders},
      {QStringLiteral("qryMatchDetails"), &qryMatchDetails},
      {QStringLiteral("qryScores"), &qryScores},
      {QStringLiteral("qryScoresEvents"), &qryScoresEvents},
      {QStringLiteral("qryScoresEventsExt"), &qryScoresEventsExt},
      {QStringLiteral("qryDismissals"), &qryDismissals},
      {QStringLiteral("qryNewDismissals"), &qryNewDismissals},
      {QStringLiteral("qryMaxOver"), &qryMaxOver},
      {QStringLiteral("qryMaxBall"), &qryMaxBall},
      {QStringLiteral("qryPrevBall"), &qryPrevBall},
      {QStringLiteral("qryBattersDismissal"), &qryBattersDismissal},
      {QStringLiteral("qryNotOutBatters"), &qryNotOutBatters},
      {QStringLiteral("qryOverBowler"), &qryOverBowler},
      {QStringLiteral("qryBattersBalls"), &qryBattersBalls},
      {QStringLiteral("qryBowlersBalls"), &qryBowlersBalls},
      {QStringLiteral("qryUmpire"), &qryUmpire},
      {QStringLiteral("qryInningsState"), &qryInningsState},
      {QStringLiteral("qryGetPlayerName"), &qryGetPlayerName},
      {QStringLiteral("qryVenueEnd"), &qryVenueEnd},
      {QStringLiteral("qryMatchStats"), &qryMatchStats},
      {QStringLiteral("qryCalendar"), &qryCalendar},
      {QStringLiteral("qryCalendarDayHours"), &qryCalendarDayHours},
      {QStringLiteral("qryCalendarDayHoursBase"), &qryCalendarDayHoursBase},
      {QStringLiteral("qryCalendarMaxDate"), &qryCalendarMaxDate},
      {QStringLiteral("qryExceptionDays"), &qryExceptionDays},
  };
}

// ---------------------------------------------------------------------------------------------
void TdfmCricket::Connect(Connection::Access access) {
  Connect(Settings::read(Hive::Machine, QStringLiteral("Database")), access);
}

void TdfmCricket::Connect(const QString& database, Connection::Access access) {
  if (database.isEmpty() || (!isServerDatabase(database) && !QFileInfo(database).isFile()))
    throw DatabaseError(kDatabaseNotFound);
  Disconnect();
  try {
    dbCricket.attach(database, connectionUser(), connectionPassword(), access);
    trnCricket().start();
    requireCompleteSchema(dbCricket, database);
    // Before any statement is prepared, so that their plans use fresh statistics; within a
    // budget, so that a large file whose statistics are stale never holds up the start for long
    // (what is left is measured at the next start, after an import run or an upgrade).
    refreshStaleIndexStatistics(dbCricket, kStartupStatisticsBudgetMs);
    for (auto& [name, q] : Queries()) {
      q->close();
      q->prepare();
    }
    qryDismissals.open();
    qryCalendar.open();
    // What a creation, restore or backup killed in this folder left behind (part files of ended
    // processes) goes when the database is next opened for work; a reading open writes nothing.
    if (dbCricket.writable() && !isServerDatabase(database)) removeStalePartFiles(QFileInfo(database).absolutePath());
  } catch (...) {
    try {
      Disconnect();
    } catch (...) {
    }
    throw;
  }
}

std::vector<int> TdfmCricket::Reconnect() {
  holds.Forget();
  dbCricket.reattach();
  return holds.Retake();
}

QString TdfmCricket::ReadOnlyText() const {
  return QStringLiteral("%1 is open for reading only: changes cannot be saved").arg(dbCricket.databaseName());
}

void TdfmCricket::requireWritable() {
  if (ReadOnly()) throw DatabaseError(ReadOnlyText());
}

void TdfmCricket::Disconnect() {
  for (auto& [name, q] : Queries()) {
    q->close();
    q->unprepare();
  }
  for (StoredProc* sp : std::initializer_list<StoredProc*>{&spNextID, &spDeleteSeason, &spDeleteGrade, &spDeleteMatch, &spDeleteInnings,
                         &spDeleteOver, &spDeleteBall})
    sp->unprepare();
  holds.ReleaseAll();
  if (dbCricket.connected()) dbCricket.detach();
}

int TdfmCricket::NextID(const QString& table) {
  requireWritable();
  spNextID.setParam(QStringLiteral("TXTABLENAME"), Value(table.toUpper()));
  spNextID.execute();
  return spNextID.output(QStringLiteral("RF")).asInt();
}

// ---------------------------------------------------------------------------------------------
void TdfmCricket::UpdateError(Dataset& ds, UpdateKind, const DatabaseError& e) {
  prompter_.error(kCouldNotSaveChanges + ReasonOrServerText(ds, e));
  throw AbortError();
}

void TdfmCricket::rollbackQuietly() {
  try {
    dbCricket.rollbackRetaining();
  } catch (...) {
  }
}

void TdfmCricket::SaveRows(const std::vector<Dataset*>& datasets) {
  try {
    requireWritable();
    for (Dataset* ds : datasets) ds->post();
    dbCricket.apply(datasets);
  } catch (...) {
    for (Dataset* ds : datasets) {
      try {
        ds->cancelUpdates();
      } catch (...) {
      }
    }
    rollbackQuietly();
    throw;
  }
}

bool TdfmCricket::SaveRows(const std::vector<Dataset*>& datasets, const QString& failureText) {
  try {
    SaveRows(datasets);
    return true;
  } catch (const AbortError&) {
    return false;
  } catch (const DatabaseError& e) {
    QString text = e.message();
    for (Dataset* ds : datasets)
      if (ds->hasFailedRow()) text = ReasonOrServerText(*ds, e);
    prompter_.error(failureText + text);
    return false;
  } catch (const std::exception& e) {
    prompter_.error(failureText + QString::fromUtf8(e.what()));
    return false;
  }
}

bool TdfmCricket::DeleteCurrentRow(Dataset& dataset, const QString& failureText) {
  try {
    requireWritable();
    dataset.remove();
    dbCricket.apply({&dataset});
    return true;
  } catch (const std::exception& e) {
    try {
      dataset.cancelUpdates();
    } catch (...) {
    }
    rollbackQuietly();
    if (!failureText.isEmpty() && !dynamic_cast<const AbortError*>(&e)) {
      const auto* de = dynamic_cast<const DatabaseError*>(&e);
      prompter_.error(failureText + (de ? de->message() : QString::fromUtf8(e.what())));
    }
    return false;
  }
}

bool TdfmCricket::DeleteWithProcedure(StoredProc& proc, const QString& keyParam, int key, const QString& failureText) {
  try {
    requireWritable();
    trnCricket().start();
    proc.setParam(keyParam, Value(key));
    proc.execute();
    dbCricket.commitRetaining();
    return true;
  } catch (const DatabaseError& e) {
    rollbackQuietly();
    prompter_.error(failureText + e.message());
    return false;
  }
}

bool TdfmCricket::DeleteBall(int rfOver, int rfBall) {
  spDeleteBall.setParam(QStringLiteral("RFOVER"), Value(rfOver));
  return DeleteWithProcedure(spDeleteBall, QStringLiteral("RFBALL"), rfBall, QStringLiteral("Could not delete Ball - "));
}

// ---------------------------------------------------------------------------------------------
void TdfmCricket::SetMatchStatsSide(bool batting) {
  QStringList lines = kMatchStatsLines;
  lines[3] = batting ? kMatchStatsBatting : kMatchStatsBowling;
  const QString sql = lines.join(u'\n');
  if (qryMatchStats.sql() != sql) qryMatchStats.setSql(sql);
}

void TdfmCricket::SetBattersOrderByWicket(bool byWicket) {
  const QString sql = kBattersBody + (byWicket ? kBattersOrderWicket : kBattersOrderBatting);
  if (qryBatters.sql() != sql) qryBatters.setSql(sql);
}

// Look-ups into the innings' player lists and the dismissal kinds (the match time of a delivery
// is the clock's: BallMatchTimeText).
void TdfmCricket::qryBallCalcFields(Query& q, std::vector<Value>& row) {
  auto col = [&](const char* name) {
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 || static_cast<size_t>(i) >= row.size() ? Value() : row[static_cast<size_t>(i)];
  };
  const QString key = QStringLiteral("RFTEAMPLAYER");
  q.setRowValue(row, QStringLiteral("Batter"), lookup(qryBatters, key, col("RFTEAMPLAYER_BATTER"), QStringLiteral("Batter")));
  q.setRowValue(row, QStringLiteral("NonStriker"), lookup(qryBatters, key, col("RFTEAMPLAYER_NOTOUTBATTER"), QStringLiteral("Batter")));
  q.setRowValue(row, QStringLiteral("Bowler"), lookup(qryBowlers, key, col("RFTEAMPLAYER_BOWLER"), QStringLiteral("Bowler")));
  q.setRowValue(row, QStringLiteral("Fielder"), lookup(qryFielders, key, col("RFTEAMPLAYER_FIELDER"), QStringLiteral("Fielder")));
  q.setRowValue(row, QStringLiteral("Dismissed"),
                lookup(qryDismissals, QStringLiteral("RFDISMISSAL"), col("RFDISMISSAL"), QStringLiteral("txDescription")));
}

const QString& TdfmCricket::ScoresSql() { return kScoresSql; }
const QString& TdfmCricket::ScoresEventsExtSql() { return kScoresEventsExtSql; }

}  // namespace th
