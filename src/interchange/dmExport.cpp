#include "interchange/dmExport.h"

#include <climits>

#include "data/dmCricket.h"

namespace th {

namespace {

const QString kMatchDetailsSql = QStringLiteral(
    "select HC.txBrief ClubHomeCode, HC.txDescription ClubHomeDesc, OC.txBrief ClubOppCode,\n"
    "  HC.txPresident ClubHomePresident, OC.txPresident ClubOppPresident,\n"
    "  OC.txDescription ClubOppDesc, M.rfVenue, V.txBrief VenueCode, V.txDescription VenueDesc,\n"
    "  M.dtStartDate, M.dtEndDate, M.txNotes, M.rfCalendar, CA.txBrief CalendarCode,\n"
    "  CA.txDescription CalendarDesc, G.txBrief GradeCode, G.txDescription GradeDesc, G.txGradeName,\n"
    "  S.txBrief SeasonCode, S.txDescription SeasonDesc, S.txYearPlayed, M.blTossWonByHomeTeam,\n"
    "  MT.inRunsPerNoBall inRunsperNoball, MT.inRunsPerWide, MT.inMaxOvers,\n"
    "  MT.inMaxOversPerBowler inMaxOversperBowler, MT.inMaxPlayer, MT.txBrief txBriefMT,\n"
    "  MT.txDescription txDescriptionMT, MT.blDisplayFreeHit, MT.blLimitedOvers, MT.inDlsG50\n"
    "from Match M\n"
    "  left outer join Club HC on HC.rfClub = M.rfClub_Home\n"
    "  left outer join Club OC on OC.rfClub = M.rfClub_Opposition\n"
    "  left outer join Grade G on G.rfGrade = M.rfGrade\n"
    "  left outer join Season S on S.rfSeason = G.rfSeason\n"
    "  left outer join Venue V on V.rfVenue = M.rfVenue\n"
    "  left outer join Calendar CA on CA.rfCalendar = M.rfCalendar\n"
    "  left outer join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
    "where M.rfMatch = :rfMatch");

const QString kMatchPlayersSql = QStringLiteral(
    "SELECT TP.*, P.*,  C.txBrief, C.txDescription FROM TeamPlayerMatch TP, Player P, Team T, Club C\n"
    "where T.rfMatch = :rfMatch and T.rfClub = C.rfClub and C.txBrief = :txBrief\n"
    "  and C.txDescription = :txDescription and TP.rfTeam = T.rfTeam and TP.rfPlayer = P.rfPlayer\n"
    "ORDER BY TP.rfTeam, TP.inBattingPos, TP.rfTeamPlayerMatch");

// Every innings, also one short of an umpire: it is part of the match, and penalties awarded in
// it would otherwise have nowhere to land on import.
const QString kInningsDetailsSql = QStringLiteral(
    "select U1.txFirstName Ump1FirstName, U1.txLastName Ump1LastName, U2.txFirstName Ump2FirstName,\n"
    "  U2.txLastName Ump2LastName, VE.txBrief, VE.txDescription, CBat.txBrief txBriefBat,\n"
    "  CBat.txDescription txDescriptionBat, CBowl.txBrief txBriefBowl, CBowl.txDescription txDescriptionBowl,\n"
    "  ST.txBrief txBriefState, ST.txDescription txDescriptionState, I.*\n"
    "from Innings I\n"
    "  left outer join VenueEnd VE on VE.rfVenueEnd = I.rfVenueEnd_Start\n"
    "  left outer join InningsState ST on ST.rfInningsState = I.rfInningsState\n"
    "  left outer join Umpire U1 on U1.rfUmpire = I.rfUmpire_First\n"
    "  left outer join Umpire U2 on U2.rfUmpire = I.rfUmpire_Second\n"
    "  left outer join Team TBat on TBat.rfTeam = I.rfTeam_Batting\n"
    "  left outer join Club CBat on CBat.rfClub = TBat.rfClub\n"
    "  left outer join Team TBowl on TBowl.rfTeam = I.rfTeam_Bowling\n"
    "  left outer join Club CBowl on CBowl.rfClub = TBowl.rfClub\n"
    "where I.rfMatch = :rfMatch\n"
    "order by I.rfInnings");

const QString kTeamPlayersSql = QStringLiteral(
    "SELECT TP.*, P.*, D.txBrief DismissCode, D.txDescription DismissDesc\n"
    "FROM TeamPlayer TP join Player P on TP.rfPlayer = P.rfPlayer\n"
    "  left outer join Dismissal D on D.rfDismissal = TP.rfDismissal\n"
    "WHERE TP.rfInnings = :rfInnings ORDER BY TP.rfTeam, TP.inBattingPos, TP.rfTeamPlayer");

const QString kGetPlayerSql = QStringLiteral(
    "select P.txFirstName, P.txLastName from TeamPlayer TP, Player P\n"
    "where TP.rfTeamPlayer = :rfTeamPlayer and TP.rfPlayer = P.rfPlayer");

const QString kBallsSql = QStringLiteral(
    "select O.inOver, O.blCompleted, B.*, PBat.txFirstName BatterFN, PBat.txLastName BatterLN,\n"
    "  PBowl.txFirstName BowlerFN, PBowl.txLastName BowlerLN, D.txBrief DismissCode,\n"
    "  D.txDescription DismissDesc, PF.txFirstName FielderFN, PF.txLastName FielderLN,\n"
    "  PN.txFirstName NotOutFN, PN.txLastName NotOutLN\n"
    "from \"OVER\" O join Ball B on B.rfOver = O.rfOver\n"
    "  left outer join Dismissal D on D.rfDismissal = B.rfDismissal\n"
    "  left outer join TeamPlayer TBat on TBat.rfTeamPlayer = B.rfTeamPlayer_Batter\n"
    "  left outer join Player PBat on PBat.rfPlayer = TBat.rfPlayer\n"
    "  left outer join TeamPlayer TBowl on TBowl.rfTeamPlayer = B.rfTeamPlayer_Bowler\n"
    "  left outer join Player PBowl on PBowl.rfPlayer = TBowl.rfPlayer\n"
    "  left outer join TeamPlayer TF on TF.rfTeamPlayer = B.rfTeamPlayer_Fielder\n"
    "  left outer join Player PF on PF.rfPlayer = TF.rfPlayer\n"
    "  left outer join TeamPlayer TN on TN.rfTeamPlayer = B.rfTeamPlayer_NotOutBatter\n"
    "  left outer join Player PN on PN.rfPlayer = TN.rfPlayer\n"
    "where O.rfInnings = :rfInnings\n"
    "Order by O.inOver, O.rfOver, B.inBallNo, B.rfBall");

const QString kInningsBallEventSql = QStringLiteral(
    "select IE.*, E.txBrief, E.txDescription from InningsBallEvent IE, Event E\n"
    "where IE.rfInnings = :rfInnings and IE.rfEvent = E.rfEvent\n"
    "order by IE.dtTimeStamp, IE.rfInningsBallEvent");

const QString kInningsEventSql = QStringLiteral(
    "select I.inInnings, C.txBrief, C.txDescription, IE.inPenalty, IE.rfBall, IE.txDescription EventDescription\n"
    "from InningsEvent IE join Innings I on I.rfInnings = IE.rfInnings\n"
    "  left outer join Team T on T.rfTeam = I.rfTeam_Batting\n"
    "  left outer join Club C on C.rfClub = T.rfClub\n"
    "where I.rfMatch = :rfMatch\n"
    "order by I.rfInnings, IE.rfBall");

const QString kInningsEventSrcSql = QStringLiteral(
    "select O.inOver, B.inBallNo, I.inInnings, C.txBrief, C.txDescription\n"
    "from Ball B join \"OVER\" O on O.rfOver = B.rfOver join Innings I on I.rfInnings = O.rfInnings\n"
    "  left outer join Team T on T.rfTeam = I.rfTeam_Batting\n"
    "  left outer join Club C on C.rfClub = T.rfClub\n"
    "where B.rfBall = :rfBall");

const QString kBallCountSql = QStringLiteral(
    "select count(*) from Ball B join \"OVER\" O on O.rfOver = B.rfOver join Innings I on I.rfInnings = O.rfInnings\n"
    "where I.rfMatch = :rfMatch");

std::optional<TDateTime> dt(const Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.asDateTime();
}

bool isKey(const Value& v) { return !v.isNull() && v.asInt() != 0; }

void code(const TXMLStandardType& node, const Query& q, const QString& brief, const QString& description) {
  node.set_txBrief(q.field(brief).asString());
  node.set_txDescription(q.field(description).asString());
}

}  // namespace

TdfmExport::TdfmExport(TdfmCricket& dm)
    : qryMatchDetails(dm.dbCricket, kMatchDetailsSql),
      qryMatchPlayers(dm.dbCricket, kMatchPlayersSql),
      qryVenueEnd(dm.dbCricket, QStringLiteral("select * from VenueEnd where rfVenue = :rfVenue order by rfVenueEnd")),
      qryCalendarDateRange(dm.dbCricket, QStringLiteral("select * from CalendarDateRange where rfCalendar = :rfCalendar "
                                                        "order by rfCalendarDateRange")),
      qryCalendarDay(dm.dbCricket, QStringLiteral("select * from CalendarDay where rfCalendarDateRange = "
                                                  ":rfCalendarDateRange order by inDayNo, rfCalendarDay")),
      qryCalendarDayHours(dm.dbCricket, QStringLiteral("select * from CalendarDayHours where rfCalendarDay = "
                                                       ":rfCalendarDay order by dtStartPeriod, rfCalendarDayHours")),
      qryInningsDetails(dm.dbCricket, kInningsDetailsSql),
      qryTeamPlayers(dm.dbCricket, kTeamPlayersSql),
      qryGetPlayer(dm.dbCricket, kGetPlayerSql),
      qryBalls(dm.dbCricket, kBallsSql),
      qryInningsBallEvent(dm.dbCricket, kInningsBallEventSql),
      qryInningsEvent(dm.dbCricket, kInningsEventSql),
      qryInningsEventSrc(dm.dbCricket, kInningsEventSrcSql),
      qryBallCount(dm.dbCricket, kBallCountSql),
      dm_(dm) {}

void TdfmExport::PlayerName(const TXMLNameType& node, const Value& rfTeamPlayer) {
  qryGetPlayer.close();
  qryGetPlayer.setParam(QStringLiteral("rfTeamPlayer"), rfTeamPlayer);
  qryGetPlayer.open();
  node.set_txFirstName(qryGetPlayer.field(QStringLiteral("txFirstName")).asString());
  node.set_txLastName(qryGetPlayer.field(QStringLiteral("txLastName")).asString());
}

void TdfmExport::Squad(const TXMLClub& club, int rfMatch) {
  // The side's result and points, when the match has them.
  Query team(dm_.dbCricket, QStringLiteral("select R.txBrief, R.txDescription, T.nmPoints from Team T join Club C on C.rfClub = T.rfClub "
                                           "left outer join Result R on R.rfResult = T.rfResult where T.rfMatch = :rfMatch "
                                           "and C.txBrief = :txBrief and C.txDescription = :txDescription"));
  team.setParam(QStringLiteral("rfMatch"), rfMatch);
  team.setParam(QStringLiteral("txBrief"), club.Name().txBrief());
  team.setParam(QStringLiteral("txDescription"), club.Name().txDescription());
  team.open();
  if (!team.isEmpty()) {
    if (!team.field(QStringLiteral("txBrief")).isNull())
      code(club.Result(), team, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
    if (!team.field(QStringLiteral("nmPoints")).isNull()) club.set_nmPoints(team.field(QStringLiteral("nmPoints")).asDouble());
  }
  // Selected by the code and description just written, as read back from the document.
  qryMatchPlayers.close();
  qryMatchPlayers.setParam(QStringLiteral("rfMatch"), rfMatch);
  qryMatchPlayers.setParam(QStringLiteral("txBrief"), club.Name().txBrief());
  qryMatchPlayers.setParam(QStringLiteral("txDescription"), club.Name().txDescription());
  qryMatchPlayers.open();
  auto list = club.MatchPlayer();
  const Query& q = qryMatchPlayers;
  for (int r = 0; r < q.recordCount(); ++r) {
    qryMatchPlayers.setRecNo(r);
    const TXMLTeamPlayersType mp = list.Add();
    mp.set_inBattingPos(q.field(QStringLiteral("inBattingPos")).asInt());
    mp.set_blSubstitute(q.field(QStringLiteral("blSubstitute")).asInt());
    mp.set_blCaptain(q.field(QStringLiteral("blCaptain")).asInt());
    mp.set_blViceCaptain(q.field(QStringLiteral("blViceCaptain")).asInt());
    mp.set_blWicketKeeper(q.field(QStringLiteral("blWicketKeeper")).asInt());
    const TXMLPlayerType p = mp.Player();
    p.set_txFirstName(q.field(QStringLiteral("txFirstName")).asString());
    p.set_txLastName(q.field(QStringLiteral("txLastName")).asString());
    p.set_txAddress1(q.field(QStringLiteral("txAddress1")).asString());
    p.set_txAddress2(q.field(QStringLiteral("txAddress2")).asString());
    p.set_txSuburb(q.field(QStringLiteral("txSuburb")).asString());
    p.set_txPostCode(q.field(QStringLiteral("txPostCode")).asString());
    p.set_txTelephone(q.field(QStringLiteral("txTelephone")).asString());
    p.set_txBattingStance(q.field(QStringLiteral("txBattingStance")).asString());
    p.set_blActive(q.field(QStringLiteral("blActive")).asInt());
    p.set_biPicture(q.field(QStringLiteral("biPicture")).asBlob());
    squadPlayers_.insert(q.field(QStringLiteral("rfPlayer")).asInt());
  }
}

TXMLMatchDocument TdfmExport::Build(int rfMatch, const TProgress& progress) {
  qryMatchDetails.close();
  qryMatchDetails.setParam(QStringLiteral("rfMatch"), rfMatch);
  qryMatchDetails.open();
  if (qryMatchDetails.isEmpty()) throw XmlError(QStringLiteral("There is no match with the key %1").arg(rfMatch));
  dm_.qryControlRecord.close();
  dm_.qryControlRecord.open();

  int total = 0, done = 0;
  if (progress) {
    qryBallCount.close();
    qryBallCount.setParam(QStringLiteral("rfMatch"), rfMatch);
    qryBallCount.open();
    total = qryBallCount.fieldByIndex(0).asInt();
    if (!progress(0, total)) throw Cancelled();
  }

  TXMLMatchDocument doc;
  squadPlayers_.clear();
  const TXMLMatch m = doc.Match();
  const Query& md = qryMatchDetails;
  auto f = [&md](const char* name) { return md.field(QString::fromLatin1(name)); };

  m.set_txVersion(dm_.qryControlRecord.field(QStringLiteral("txVersion")).asString());
  const TXMLSeason season = m.Season();
  season.set_txYearPlayed(f("txYearPlayed").asString());
  season.set_txBrief(f("SeasonCode").asString());
  season.set_txDescription(f("SeasonDesc").asString());
  const TXMLGrade grade = m.Grade();
  grade.set_txGradeName(f("txGradeName").asString());
  grade.set_txBrief(f("GradeCode").asString());
  grade.set_txDescription(f("GradeDesc").asString());

  code(m.Club_Home().Name(), md, QStringLiteral("ClubHomeCode"), QStringLiteral("ClubHomeDesc"));
  m.Club_Home().set_txPresident(f("ClubHomePresident").asString());
  const TXMLMatchType mt = m.MatchType();
  mt.set_txBrief(f("txBriefMT").asString());
  mt.set_txDescription(f("txDescriptionMT").asString());
  mt.set_inMaxOvers(f("inMaxOvers").asInt());
  mt.set_inMaxOverperBowler(f("inMaxOversperBowler").asInt());
  mt.set_inRunsperNoBall(f("inRunsperNoball").asInt());
  mt.set_inRunsPerWide(f("inRunsPerWide").asInt());
  mt.set_inMaxPlayer(f("inMaxPlayer").asInt());
  mt.set_blDisplayFreeHit(f("blDisplayFreeHit").asInt());
  mt.set_blLimitedOvers(f("blLimitedOvers").asInt());
  if (!f("inDlsG50").isNull()) mt.set_inDlsG50(f("inDlsG50").asInt());
  Squad(m.Club_Home(), rfMatch);
  code(m.Club_Opposition().Name(), md, QStringLiteral("ClubOppCode"), QStringLiteral("ClubOppDesc"));
  m.Club_Opposition().set_txPresident(f("ClubOppPresident").asString());
  Squad(m.Club_Opposition(), rfMatch);

  const TXMLVenue venue = m.Venue();
  code(venue.Name(), md, QStringLiteral("VenueCode"), QStringLiteral("VenueDesc"));
  qryVenueEnd.close();
  qryVenueEnd.setParam(QStringLiteral("rfVenue"), f("rfVenue"));
  qryVenueEnd.open();
  auto ends = venue.VenueEnds();
  for (int r = 0; r < qryVenueEnd.recordCount(); ++r) {
    qryVenueEnd.setRecNo(r);
    code(ends.Add(), qryVenueEnd, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
  }

  m.set_blTossWonByHomeTeam(f("blTossWonByHomeTeam").asInt());

  const TXMLCalendar cal = m.Calendar();
  code(cal.Name(), md, QStringLiteral("CalendarCode"), QStringLiteral("CalendarDesc"));
  qryCalendarDateRange.close();
  qryCalendarDateRange.setParam(QStringLiteral("rfCalendar"), f("rfCalendar"));
  qryCalendarDateRange.open();
  auto ranges = cal.CalendarDateRange();
  for (int r = 0; r < qryCalendarDateRange.recordCount(); ++r) {
    qryCalendarDateRange.setRecNo(r);
    const Query& q = qryCalendarDateRange;
    const TXMLCalendarDateRange range = ranges.Add();
    range.set_blExceptionDay(q.field(QStringLiteral("blExceptionDay")).asString().trimmed().toInt());
    range.set_dtStartDate(dt(q.field(QStringLiteral("dtStartDate"))));
    range.set_dtEndDate(dt(q.field(QStringLiteral("dtEndDate"))));
    range.set_txDescription(q.field(QStringLiteral("txDescription")).asString());
    qryCalendarDay.close();
    qryCalendarDay.setParam(QStringLiteral("rfCalendarDateRange"), q.field(QStringLiteral("rfCalendarDateRange")));
    qryCalendarDay.open();
    auto days = range.CalendarDay();
    for (int d = 0; d < qryCalendarDay.recordCount(); ++d) {
      qryCalendarDay.setRecNo(d);
      const TXMLCalendarDay day = days.Add();
      day.set_inDayNo(qryCalendarDay.field(QStringLiteral("inDayNo")).asInt());
      day.set_blPlayingDay(qryCalendarDay.field(QStringLiteral("blPlayingDay")).asString().trimmed().toInt());
      qryCalendarDayHours.close();
      qryCalendarDayHours.setParam(QStringLiteral("rfCalendarDay"), qryCalendarDay.field(QStringLiteral("rfCalendarDay")));
      qryCalendarDayHours.open();
      auto periods = day.CalendarDayHours();
      for (int h = 0; h < qryCalendarDayHours.recordCount(); ++h) {
        qryCalendarDayHours.setRecNo(h);
        const TXMLCalendarDayHours period = periods.Add();
        auto timeOf = [](const Value& v) -> std::optional<TDateTime> {
          if (v.isNull()) return std::nullopt;
          return timePart(v.asDateTime());
        };
        period.set_dtStartPeriod(timeOf(qryCalendarDayHours.field(QStringLiteral("dtStartPeriod"))));
        period.set_dtEndPeriod(timeOf(qryCalendarDayHours.field(QStringLiteral("dtEndPeriod"))));
        period.set_txDescription(qryCalendarDayHours.field(QStringLiteral("txDescription")).asString());
      }
    }
  }

  m.set_txNotes(f("txNotes").asString());
  m.set_dtStartDate(dt(f("dtStartDate")));
  m.set_dtEndDate(dt(f("dtEndDate")));

  qryInningsDetails.close();
  qryInningsDetails.setParam(QStringLiteral("rfMatch"), rfMatch);
  qryInningsDetails.open();
  auto inningsList = m.Innings();
  for (int r = 0; r < qryInningsDetails.recordCount(); ++r) {
    qryInningsDetails.setRecNo(r);
    const Query& q = qryInningsDetails;
    auto v = [&q](const char* name) { return q.field(QString::fromLatin1(name)); };
    const TXMLInnings inn = inningsList.Add();
    const Value rfInnings = v("rfInnings");
    inn.set_inInnings(v("inInnings").asInt());
    inn.Umpire_First().set_txFirstName(v("Ump1FirstName").asString());
    inn.Umpire_First().set_txLastName(v("Ump1LastName").asString());
    inn.Umpire_Second().set_txFirstName(v("Ump2FirstName").asString());
    inn.Umpire_Second().set_txLastName(v("Ump2LastName").asString());
    code(inn.VenueEnd(), q, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
    code(inn.Team_Batting().Club(), q, QStringLiteral("txBriefBat"), QStringLiteral("txDescriptionBat"));
    code(inn.Team_Bowling().Club(), q, QStringLiteral("txBriefBowl"), QStringLiteral("txDescriptionBowl"));
    inn.set_txNote(v("txNote").asString());
    code(inn.InningsState(), q, QStringLiteral("txBriefState"), QStringLiteral("txDescriptionState"));
    inn.set_dtComputerTimeStamp(dt(v("dtComputerTimeStamp")));
    inn.set_dtInningsTimeStamp(dt(v("dtInningsTimeStamp")));
    inn.set_blStopClock(v("blStopClock").asInt());
    inn.set_blSetClock(v("blSetClock").asInt());
    inn.set_dtSetClockTimeStamp(dt(v("dtSetClockTimeStamp")));
    inn.set_blSummary(v("blSummary").asInt());
    inn.set_blDraft(v("blDraft").asInt());
    inn.set_dtInningsEnd(dt(v("dtInningsEnd")));
    inn.set_inByes(v("inByes").asInt());
    inn.set_inLegByes(v("inLegByes").asInt());
    inn.set_inWides(v("inWides").asInt());
    inn.set_inNoBalls(v("inNoBalls").asInt());
    inn.set_inPenalties(v("inPenalties").asInt());
    inn.set_inTargetScore(v("inTargetScore").asInt());
    inn.set_inTargetOvers(v("inTargetOvers").asInt());
    inn.set_inScore(v("inScore").asInt());
    inn.set_inWickets(v("inWickets").asInt());
    inn.set_bl50(v("bl50").asInt());
    inn.set_bl100(v("bl100").asInt());
    inn.set_bl150(v("bl150").asInt());
    inn.set_bl200(v("bl200").asInt());
    inn.set_bl250(v("bl250").asInt());
    inn.set_bl300(v("bl300").asInt());

    // a. Both sides of the innings.
    qryTeamPlayers.close();
    qryTeamPlayers.setParam(QStringLiteral("rfInnings"), rfInnings);
    qryTeamPlayers.open();
    auto batting = inn.Team_Batting().TeamPlayers();
    auto bowling = inn.Team_Bowling().TeamPlayers();
    for (int t = 0; t < qryTeamPlayers.recordCount(); ++t) {
      qryTeamPlayers.setRecNo(t);
      const Query& p = qryTeamPlayers;
      auto c = [&p](const char* name) { return p.field(QString::fromLatin1(name)); };
      const bool isBatting = c("rfTeam").asInt() == v("rfTeam_Batting").asInt();
      const TXMLTeamPlayersType tp = isBatting ? batting.Add() : bowling.Add();
      const TXMLPlayerType pl = tp.Player();
      pl.set_txFirstName(c("txFirstName").asString());
      pl.set_txLastName(c("txLastName").asString());
      pl.set_txAddress1(c("txAddress1").asString());
      pl.set_txAddress2(c("txAddress2").asString());
      pl.set_txSuburb(c("txSuburb").asString());
      pl.set_txPostCode(c("txPostCode").asString());
      pl.set_txTelephone(c("txTelephone").asString());
      pl.set_txBattingStance(c("txBattingStance").asString());
      pl.set_blActive(c("blActive").asInt());
      // A squad member's picture travels with the squad; one only in an innings team's here.
      if (!squadPlayers_.contains(c("rfPlayer").asInt())) pl.set_biPicture(c("biPicture").asBlob());
      tp.set_inBattingPos(c("inBattingPos").asInt());
      tp.set_inBowlingPos(c("inBowlingPos").asInt());
      tp.set_dtTimeIn(dt(c("dtTimeIn")));
      tp.set_dtTimeOut(dt(c("dtTimeOut")));
      // Only a mark that is set is written, so documents without hand-set times read as before.
      if (c("blTimeInCorrected").asFlag()) tp.set_blTimeInCorrected(1);
      if (c("blTimeOutCorrected").asFlag()) tp.set_blTimeOutCorrected(1);
      tp.set_blCaptain(c("blCaptain").asInt());
      tp.set_blViceCaptain(c("blViceCaptain").asInt());
      tp.set_blSubstitute(c("blSubstitute").asInt());
      tp.set_blWicketKeeper(c("blWicketKeeper").asInt());
      tp.set_inRunsScored(c("inRunsScored").asInt());
      tp.set_inBallsFaced(c("inBallsFaced").asInt());
      tp.set_in4(c("in4").asInt());
      tp.set_in6(c("in6").asInt());
      tp.set_rfDismissal(c("rfDismissal").asInt());
      if (isKey(c("rfDismissal")))
        code(tp.Dismissal(), p, QStringLiteral("DismissCode"), QStringLiteral("DismissDesc"));
      tp.set_bl50(c("bl50").asInt());
      tp.set_bl100(c("bl100").asInt());
      tp.set_bl150(c("bl150").asInt());
      tp.set_bl200(c("bl200").asInt());
      const Value bowler = c("rfTeamPlayer_Bowler"), fielder = c("rfTeamPlayer_Fielder"),
                  notOut = c("rfTeamPlayer_NotOut_Batter");
      if (isKey(bowler)) PlayerName(tp.Player_Bowler(), bowler);
      if (isKey(fielder)) PlayerName(tp.Player_fielder(), fielder);
      if (isKey(notOut)) PlayerName(tp.Player_NotOut_Batter(), notOut);
      tp.set_inRunsScored_NotOut_Batter(c("inRunsScored_NotOut_Batter").asInt());
      tp.set_inFOW(c("inFOW").asInt());
      tp.set_inWicketNo(c("inWicketNo").asInt());
      if (!c("ftOvers").isNull()) tp.set_ftOvers(c("ftOvers").asDouble());
      tp.set_inMaidens(c("inMaidens").asInt());
      tp.set_inWides(c("inWides").asInt());
      tp.set_inNoBalls(c("inNoBalls").asInt());
      tp.set_inRuns(c("inRuns").asInt());
      tp.set_dtTimeIn_Summary(dt(c("dtTimeIn_Summary")));
      tp.set_dtTimeOut_Summary(dt(c("dtTimeOut_Summary")));
    }

    // b. Overs with their balls. The counter starts where no over number can be, so that an
    // over numbered 0 still gets its element.
    qryBalls.close();
    qryBalls.setParam(QStringLiteral("rfInnings"), rfInnings);
    qryBalls.open();
    auto overs = inn.Over();
    std::optional<int> currentOver;
    TXMLOver over;
    TXMLBallList balls;
    const Query& b = qryBalls;
    const int cOver = b.fieldIndex(QStringLiteral("inOver")), cCompleted = b.fieldIndex(QStringLiteral("blCompleted"));
    for (int i = 0; i < b.recordCount(); ++i) {
      qryBalls.setRecNo(i);
      if (progress && !progress(++done, total)) throw Cancelled();
      auto c = [&b](const char* name) { return b.field(QString::fromLatin1(name)); };
      const int overNo = b.fieldByIndex(cOver).asInt();
      if (!currentOver || *currentOver != overNo) {
        over = overs.Add();
        balls = over.Ball();
        currentOver = overNo;
        over.set_inOver(overNo);
        over.set_blCompleted(b.fieldByIndex(cCompleted).asInt());
      }
      const TXMLBall ball = balls.Add();
      ball.Player_Batter().set_txFirstName(c("BatterFN").asString());
      ball.Player_Batter().set_txLastName(c("BatterLN").asString());
      ball.Player_Bowler().set_txFirstName(c("BowlerFN").asString());
      ball.Player_Bowler().set_txLastName(c("BowlerLN").asString());
      if (isKey(c("rfTeamPlayer_Fielder"))) {
        ball.Player_Fielder().set_txFirstName(c("FielderFN").asString());
        ball.Player_Fielder().set_txLastName(c("FielderLN").asString());
      }
      if (isKey(c("rfTeamPlayer_NotOutBatter"))) {
        ball.Player_NotOut_Batter().set_txFirstName(c("NotOutFN").asString());
        ball.Player_NotOut_Batter().set_txLastName(c("NotOutLN").asString());
      }
      ball.set_inBallNo(c("inBallNo").asInt());
      ball.set_inRuns(c("inRuns").asInt());
      ball.set_inByes(c("inByes").asInt());
      // A ball without a recorded direction or strength (an imported one) has no element for it.
      if (!c("inAngle").isNull()) ball.set_inAngle(c("inAngle").asInt());
      ball.set_inWide(c("inWide").asInt());
      ball.set_inLegBye(c("inLegBye").asInt());
      ball.set_inNoBall(c("inNoBall").asInt());
      if (!c("inPower").isNull()) ball.set_inPower(c("inPower").asInt());
      code(ball.Dismissal(), b, QStringLiteral("DismissCode"), QStringLiteral("DismissDesc"));
      if (isKey(c("rfDismissal"))) ball.set_rfDismissal(c("rfDismissal").asInt());
      ball.set_blNonStrikerOut(c("blNonStrikerOut").asInt());
      ball.set_blPenalty(c("blPenalty").asInt());
      ball.set_blFreeHit(c("blFreeHit").asInt());
      ball.set_dtTimeStamp(dt(c("dtTimeStamp")));
      ball.set_ftTimeOffset(c("ftTimeOffset").asDouble());
    }

    // c. Timed notes.
    qryInningsBallEvent.close();
    qryInningsBallEvent.setParam(QStringLiteral("rfInnings"), rfInnings);
    qryInningsBallEvent.open();
    auto notes = inn.InningsBallEvent();
    for (int n = 0; n < qryInningsBallEvent.recordCount(); ++n) {
      qryInningsBallEvent.setRecNo(n);
      const Query& e = qryInningsBallEvent;
      const TXMLInningsBallEvent note = notes.Add();
      code(note.Event(), e, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
      note.set_txLongDescription(e.field(QStringLiteral("txLongDescription")).asString());
      if (!e.field(QStringLiteral("inRevisedOvers")).isNull())
        note.set_inRevisedOvers(e.field(QStringLiteral("inRevisedOvers")).asInt());
      note.set_dtTimeStamp(dt(e.field(QStringLiteral("dtTimeStamp"))));
      const Value rfBall = e.field(QStringLiteral("rfBall"));
      int overNo = -1, ballNo = -1;
      if (isKey(rfBall)) {
        qryInningsEventSrc.close();
        qryInningsEventSrc.setParam(QStringLiteral("rfBall"), rfBall);
        qryInningsEventSrc.open();
        if (!qryInningsEventSrc.isEmpty()) {
          overNo = qryInningsEventSrc.field(QStringLiteral("inOver")).asInt();
          ballNo = qryInningsEventSrc.field(QStringLiteral("inBallNo")).asInt();
        }
      }
      note.set_inOver(overNo);
      note.set_inBallNo(ballNo);
      note.set_biPicture(e.field(QStringLiteral("biPicture")).asBlob());
    }
  }

  // Penalty events of the match's innings.
  qryInningsEvent.close();
  qryInningsEvent.setParam(QStringLiteral("rfMatch"), rfMatch);
  qryInningsEvent.open();
  auto events = m.Event();
  for (int r = 0; r < qryInningsEvent.recordCount(); ++r) {
    qryInningsEvent.setRecNo(r);
    const Query& q = qryInningsEvent;
    const TXMLEvent ev = events.Add();
    const TXMLDestinationInnings dest = ev.DestinationEvent().DestinationInnings();
    dest.set_inInnings(q.field(QStringLiteral("inInnings")).asInt());
    code(dest.Club(), q, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
    ev.set_inPenalty(q.field(QStringLiteral("inPenalty")).asInt());
    ev.set_txDescription(q.field(QStringLiteral("EventDescription")).asString());
    qryInningsEventSrc.close();
    qryInningsEventSrc.setParam(QStringLiteral("rfBall"), q.field(QStringLiteral("rfBall")));
    qryInningsEventSrc.open();
    const Query& s = qryInningsEventSrc;
    const TXMLSourceEvent src = ev.SourceEvent();
    src.set_inOver(s.field(QStringLiteral("inOver")).asInt());
    src.set_inBallNo(s.field(QStringLiteral("inBallNo")).asInt());
    src.SourceInnings().set_inInnings(s.field(QStringLiteral("inInnings")).asInt());
    code(src.SourceInnings().Club(), s, QStringLiteral("txBrief"), QStringLiteral("txDescription"));
  }
  return doc;
}

bool TdfmExport::Export(int rfMatch, const QString& fileName, const TProgress& progress) {
  if (fileName.isEmpty()) return false;
  TXMLMatchDocument doc;
  try {
    doc = Build(rfMatch, progress);
  } catch (const Cancelled&) {
    return false;
  }
  doc.Save(fileName);
  return true;
}

}  // namespace th
