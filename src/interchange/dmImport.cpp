#include "interchange/dmImport.h"

#include "data/Schema.h"

#include <QStringList>

#include "data/SaveFailure.h"
#include "data/dmCricket.h"
#include "scoring/Delivery.h"

namespace th {

const QString kVersionDiffers = QStringLiteral("The Software Version of the Export differs from the current Version") +
                                QStringLiteral("\n") + QStringLiteral("Cannot Import this Match");
const QString kImportCompleted = QStringLiteral("Import Completed");

namespace {

UpdateSql inserts(const QString& table, const char* columns) {
  const QStringList cols = QString::fromLatin1(columns).simplified().split(u' ');
  QStringList params;
  for (const QString& c : cols) params << u':' + c;
  UpdateSql up;
  up.insertSql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
  return up;
}

const char* kSeasonCols = "rfSeason txBrief txDescription txYearPlayed";
const char* kGradeCols = "rfGrade txBrief txDescription txGradeName rfSeason";
const char* kCodeCols = "txBrief txDescription";
const char* kClubCols = "rfClub txBrief txDescription txPresident";
const char* kUmpireCols = "rfUmpire txFirstName txLastName";
const char* kVenueCols = "rfVenue txBrief txDescription";
const char* kVenueEndCols = "rfVenueEnd rfVenue txBrief txDescription";
const char* kCalendarCols = "rfCalendar txBrief txDescription";
const char* kRangeCols = "rfCalendarDateRange rfCalendar blExceptionDay dtStartDate dtEndDate txDescription";
const char* kDayCols = "rfCalendarDay rfCalendarDateRange inDayNo blPlayingDay";
const char* kHoursCols = "rfCalendarDayHours rfCalendarDay dtStartPeriod dtEndPeriod txDescription";
const char* kPlayerCols =
    "rfPlayer txFirstName txLastName txAddress1 txAddress2 txSuburb txPostCode txTelephone txBattingStance "
    "biPicture blActive";
const char* kMatchTypeCols =
    "rfMatchType txBrief txDescription inMaxOvers inMaxOversPerBowler inRunsPerNoBall inMaxPlayer inRunsPerWide "
    "blDisplayFreeHit blLimitedOvers inDlsG50";
const char* kMatchCols =
    "rfMatch rfClub_Home rfClub_Opposition rfGrade rfVenue txNotes dtStartDate dtEndDate rfCalendar "
    "blTossWonByHomeTeam rfMatchType";
const char* kTeamCols = "rfTeam rfClub rfMatch nmPoints rfResult";
const char* kSquadCols = "rfTeamPlayerMatch rfTeam rfPlayer inBattingPos blSubstitute blCaptain blViceCaptain blWicketKeeper";
const char* kInningsCols =
    "rfInnings rfMatch inInnings rfTeam_Batting rfTeam_Bowling rfUmpire_First rfUmpire_Second "
    "rfVenueEnd_Start rfInningsState txNote dtComputerTimeStamp dtInningsTimeStamp blStopClock blSetClock "
    "dtSetClockTimeStamp blSummary blDraft dtInningsEnd inByes inLegByes inWides inNoBalls inPenalties "
    "bl50 bl100 bl150 bl200 bl250 bl300 inScore inWickets inTargetScore inTargetOvers";
const char* kTeamPlayerCols =
    "rfTeamPlayer rfTeam rfPlayer rfInnings inBattingPos inBowlingPos dtTimeIn dtTimeOut blSubstitute "
    "blCaptain blViceCaptain blWicketKeeper inRunsScored inBallsFaced in4 in6 rfDismissal "
    "rfTeamPlayer_Bowler rfTeamPlayer_Fielder rfTeamPlayer_NotOut_Batter inRunsScored_NotOut_Batter inFOW "
    "inWicketNo ftOvers inMaidens inWides inNoBalls inRuns dtTimeIn_Summary dtTimeOut_Summary bl50 bl100 "
    "bl150 bl200 blTimeInCorrected blTimeOutCorrected";
const char* kOverCols = "rfOver rfInnings inOver blCompleted";
const char* kBallCols =
    "rfBall rfOver inBallNo rfTeamPlayer_Batter rfTeamPlayer_Bowler rfTeamPlayer_Fielder rfDismissal "
    "inRuns inByes inAngle inPower inWide inLegBye inNoBall rfTeamPlayer_NotOutBatter blNonStrikerOut "
    "blPenalty blFreeHit dtTimeStamp dtTimeOffset ftTimeOffset";
const char* kInningsEventCols = "rfInnings rfBall inPenalty txDescription";
const char* kNoteCols =
    "rfInningsBallEvent rfInnings rfEvent rfBall dtTimeStamp txLongDescription biPicture inRevisedOvers";

UpdateSql codeInserts(const QString& table) {
  return inserts(table, (QStringLiteral("rf%1 ").arg(table.at(0) + table.mid(1).toLower()) + QString::fromLatin1(kCodeCols)).toLatin1().constData());
}

Value dtValue(std::optional<TDateTime> t) { return t ? Value::dateTime(*t) : Value(); }
Value keyValue(int key) { return key > 0 ? Value(key) : Value(); }
QString nameKey(const TXMLNameType& n) { return n.txFirstName().trimmed() + QChar(0x1f) + n.txLastName().trimmed(); }
QString k(int a, const QString& rest) { return QString::number(a) + QChar(0x1f) + rest; }
QString k(int a, int b) { return QString::number(a) + QChar(0x1f) + QString::number(b); }
// Counts of a card (runs, balls, extras, wickets, figures): never negative, and far below what
// would overflow a season's sums.
constexpr int kMaxCount = 99999;
void checkCounts(const TXMLNode& node, std::initializer_list<const char*> names) {
  for (const char* n : names) node.integerIn(QString::fromLatin1(n), 0, kMaxCount);
}
bool emptyName(const TXMLNameType& n) { return n.txFirstName().trimmed().isEmpty() && n.txLastName().trimmed().isEmpty(); }
QString fullName(const TXMLNameType& n) { return (n.txFirstName().trimmed() + u' ' + n.txLastName().trimmed()).trimmed(); }
QString codeText(const TXMLStandardType& c) {
  const QString d = c.txDescription().trimmed();
  return d.isEmpty() ? c.txBrief().trimmed() : d;
}

// The row whose trimmed texts equal the trimmed keys, or -1.
int locateTrimmed(const Dataset& ds, const QStringList& fields, const QStringList& keys) {
  for (int r = 0; r < ds.recordCount(); ++r) {
    bool all = true;
    for (int i = 0; i < fields.size() && all; ++i) all = ds.fieldAt(r, fields[i]).asString().trimmed() == keys[i];
    if (all) return r;
  }
  return -1;
}

}  // namespace

TdfmImport::TdfmImport(TdfmCricket& dm)
    : qrySeason(dm.dbCricket, QStringLiteral("select * from Season order by txYearPlayed"), inserts(QStringLiteral("SEASON"), kSeasonCols)),
      qryGrade(dm.dbCricket, QStringLiteral("select * from GRADE where rfSeason = :rfSeason order by txGradeName"),
               inserts(QStringLiteral("GRADE"), kGradeCols)),
      qryClub(dm.dbCricket, QStringLiteral("select * from Club"), inserts(QStringLiteral("CLUB"), kClubCols)),
      qryUmpire(dm.dbCricket, QStringLiteral("select * from Umpire"), inserts(QStringLiteral("UMPIRE"), kUmpireCols)),
      qryVenue(dm.dbCricket, QStringLiteral("select * from Venue"), inserts(QStringLiteral("VENUE"), kVenueCols)),
      qryVenueEnd(dm.dbCricket, QStringLiteral("select * from VenueEnd where rfVenue = :rfVenue"),
                  inserts(QStringLiteral("VENUEEND"), kVenueEndCols)),
      qryDismissal(dm.dbCricket, QStringLiteral("select * from Dismissal"), codeInserts(QStringLiteral("DISMISSAL"))),
      qryEvent(dm.dbCricket, QStringLiteral("select * from Event"), codeInserts(QStringLiteral("EVENT"))),
      qryCalendar(dm.dbCricket, QStringLiteral("select * from Calendar"), inserts(QStringLiteral("CALENDAR"), kCalendarCols)),
      qryCalendarDateRange(dm.dbCricket, QStringLiteral("select * from CalendarDateRange where rfCalendar = :rfCalendar"),
                           inserts(QStringLiteral("CALENDARDATERANGE"), kRangeCols)),
      qryCalendarDay(dm.dbCricket, QStringLiteral("select * from CalendarDay where rfCalendarDateRange = :rfCalendarDateRange"),
                     inserts(QStringLiteral("CALENDARDAY"), kDayCols)),
      qryCalendarDayHours(dm.dbCricket, QStringLiteral("select * from CalendarDayHours where rfCalendarDay = :rfCalendarDay"),
                          inserts(QStringLiteral("CALENDARDAYHOURS"), kHoursCols)),
      qryPlayer(dm.dbCricket, QStringLiteral("select * from Player"), inserts(QStringLiteral("PLAYER"), kPlayerCols)),
      qryMatchType(dm.dbCricket, QStringLiteral("select * from MatchType"), inserts(QStringLiteral("MATCHTYPE"), kMatchTypeCols)),
      qryMatch(dm.dbCricket, QStringLiteral("select * from Match where rfMatch = :rfMatch"), inserts(QStringLiteral("MATCH"), kMatchCols)),
      qryTeam(dm.dbCricket, QStringLiteral("select * from Team where rfMatch = :rfMatch"), inserts(QStringLiteral("TEAM"), kTeamCols)),
      qryInningsState(dm.dbCricket, QStringLiteral("select * from InningsState"), codeInserts(QStringLiteral("INNINGSSTATE"))),
      qryResult(dm.dbCricket, QStringLiteral("select * from Result"), codeInserts(QStringLiteral("RESULT"))),
      qryMatchPlayer(dm.dbCricket,
                     // From the match's teams down, whatever the index statistics say (outer
                     // joins go in the order written; the condition on P keeps the inner rows).
                     QStringLiteral("select TP.*, P.txFirstName, P.txLastname from Team T "
                                    "left outer join TeamPlayerMatch TP on TP.rfTeam = T.rfTeam "
                                    "left outer join Player P on P.rfPlayer = TP.rfPlayer "
                                    "where T.rfMatch = :rfMatch and P.rfPlayer is not null"),
                     inserts(QStringLiteral("TEAMPLAYERMATCH"), kSquadCols)),
      qryInnings(dm.dbCricket, QStringLiteral("select * from Innings where rfMatch = :rfMatch"), inserts(QStringLiteral("INNINGS"), kInningsCols)),
      qryTeamPlayer(dm.dbCricket,
                    QStringLiteral("select TP.*, P.txFirstName, P.txLastname from TeamPlayer TP, Player P "
                                   "where TP.rfInnings = :rfInnings and TP.rfPlayer = P.rfPlayer"),
                    inserts(QStringLiteral("TEAMPLAYER"), kTeamPlayerCols)),
      qryOver(dm.dbCricket, QStringLiteral("select * from Over where rfInnings = :rfInnings"), inserts(QStringLiteral("OVER"), kOverCols)),
      qryBall(dm.dbCricket, QStringLiteral("select * from Ball where rfOver = :rfOver"), inserts(QStringLiteral("BALL"), kBallCols)),
      qryInningsEvent(dm.dbCricket, QStringLiteral("select * from InningsEvent where rfInnings = :rfInnings"),
                      inserts(QStringLiteral("INNINGSEVENT"), kInningsEventCols)),
      qryInningsBallEvent(dm.dbCricket, QStringLiteral("select * from InningsBallEvent where rfInnings = :rfInnings"),
                          inserts(QStringLiteral("INNINGSBALLEVENT"), kNoteCols)),
      qrySameMatch(dm.dbCricket,
                   QStringLiteral("select first 1 M.rfMatch from Match M where M.rfGrade = :rfGrade and M.rfClub_Home = :rfClub_Home "
                                  "and M.rfClub_Opposition = :rfClub_Opposition and M.rfVenue = :rfVenue "
                                  "and M.dtStartDate = :dtStartDate")),
      dm_(dm) {}

std::vector<Dataset*> TdfmImport::ApplyOrder() {
  return {&qrySeason,       &qryGrade,     &qryClub,        &qryUmpire,      &qryVenue,
          &qryVenueEnd,     &qryDismissal, &qryEvent,       &qryCalendar,    &qryCalendarDateRange,
          &qryCalendarDay,  &qryCalendarDayHours, &qryPlayer, &qryMatchType,  &qryMatch,
          &qryResult,       &qryTeam,         &qryInningsState, &qryMatchPlayer, &qryInnings,   &qryTeamPlayer,
          &qryOver,         &qryBall,      &qryInningsEvent, &qryInningsBallEvent};
}

void TdfmImport::FinishRun() { refreshStaleIndexStatistics(dm_.dbCricket); }

void TdfmImport::Open() {
  // Every dataset afresh: whatever a failed attempt left in a cache is gone.
  for (Dataset* ds : ApplyOrder()) ds->close();
  for (const char* p : {"rfSeason", "rfVenue", "rfCalendar", "rfCalendarDateRange", "rfCalendarDay", "rfMatch",
                        "rfInnings", "rfOver"}) {
    for (Dataset* ds : ApplyOrder()) ds->setParam(QString::fromLatin1(p), 0);
  }
  for (Dataset* ds : ApplyOrder()) ds->open();
  squad_.clear();
  inningsPlayers_.clear();
  inningsPlayerRow_.clear();
  innings_.clear();
  overs_.clear();
  balls_.clear();
  teams_.clear();
  rfMatch_ = rfVenue_ = 0;
}

void TdfmImport::Discard() {
  for (Dataset* ds : ApplyOrder()) {
    try {
      if (ds->isOpen()) {
        ds->cancel();
        ds->cancelUpdates();
      }
    } catch (...) {
    }
  }
  try {
    dm_.dbCricket.rollbackRetaining();
  } catch (...) {
  }
}

QString TdfmImport::DatabaseVersion() {
  dm_.qryControlRecord.close();
  dm_.qryControlRecord.open();
  return dm_.qryControlRecord.field(QStringLiteral("txVersion")).asString();
}

int TdfmImport::NewKey(const QString& table) { return dm_.NextID(table); }

int TdfmImport::FindOrCreateCode(Dataset& ds, const QString& table, const TXMLStandardType& node) {
  const QString brief = node.txBrief().trimmed(), description = node.txDescription().trimmed();
  const QString keyCol = QStringLiteral("rf") + table.at(0) + table.mid(1).toLower();
  const int row = locateTrimmed(ds, {QStringLiteral("txBrief"), QStringLiteral("txDescription")}, {brief, description});
  if (row >= 0) return ds.fieldAt(row, keyCol).asInt();
  const int key = NewKey(table);
  ds.append();
  ds.setField(keyCol, key);
  ds.setField(QStringLiteral("txBrief"), brief);
  ds.setField(QStringLiteral("txDescription"), description);
  ds.post();
  return key;
}

int TdfmImport::FindOrCreatePlayer(const TXMLPlayerType& p, bool withPicture) {
  const QString first = p.txFirstName().trimmed(), last = p.txLastName().trimmed();
  const int row = locateTrimmed(qryPlayer, {QStringLiteral("txFirstName"), QStringLiteral("txLastName")}, {first, last});
  if (row >= 0) return qryPlayer.fieldAt(row, QStringLiteral("rfPlayer")).asInt();
  const QByteArray picture = withPicture ? p.biPicture() : QByteArray();
  const int key = NewKey(QStringLiteral("PLAYER"));
  qryPlayer.append();
  qryPlayer.setField(QStringLiteral("rfPlayer"), key);
  qryPlayer.setField(QStringLiteral("txFirstName"), first);
  qryPlayer.setField(QStringLiteral("txLastName"), last);
  qryPlayer.setField(QStringLiteral("txAddress1"), p.txAddress1());
  qryPlayer.setField(QStringLiteral("txAddress2"), p.txAddress2());
  qryPlayer.setField(QStringLiteral("txSuburb"), p.txSuburb());
  qryPlayer.setField(QStringLiteral("txPostCode"), p.txPostCode());
  qryPlayer.setField(QStringLiteral("txTelephone"), p.txTelephone());
  qryPlayer.setField(QStringLiteral("txBattingStance"), p.txBattingStance());
  qryPlayer.setField(QStringLiteral("blActive"), static_cast<int>(p.blActive()));
  if (!picture.isEmpty()) qryPlayer.setField(QStringLiteral("biPicture"), Value::blob(picture));
  qryPlayer.post();
  return key;
}

int TdfmImport::FindOrCreateUmpire(const TXMLNameType& n) {
  // An innings short of an umpire stays short of one.
  if (emptyName(n)) return 0;
  const QString first = n.txFirstName().trimmed(), last = n.txLastName().trimmed();
  const int row = locateTrimmed(qryUmpire, {QStringLiteral("txFirstName"), QStringLiteral("txLastName")}, {first, last});
  if (row >= 0) return qryUmpire.fieldAt(row, QStringLiteral("rfUmpire")).asInt();
  const int key = NewKey(QStringLiteral("UMPIRE"));
  qryUmpire.append();
  qryUmpire.setField(QStringLiteral("rfUmpire"), key);
  qryUmpire.setField(QStringLiteral("txFirstName"), first);
  qryUmpire.setField(QStringLiteral("txLastName"), last);
  qryUmpire.post();
  return key;
}

int TdfmImport::Dismissal(qint64 fixedKey, const TXMLStandardType& node) {
  // Kinds 1 to 13 carry the scoring rules: they are the same rows in every database, whatever
  // they are called there.
  if (fixedKey >= 1 && fixedKey <= 13) return static_cast<int>(fixedKey);
  const bool named = !node.txBrief().trimmed().isEmpty() && !node.txDescription().trimmed().isEmpty();
  // A key of the other database's own kinds means nothing here without its code.
  if (fixedKey != 0 && !named)
    throw ImportError(QStringLiteral("%1: the dismissal kind %2 is unknown").arg(node.path()).arg(fixedKey));
  if (!named) return 0;
  return FindOrCreateCode(qryDismissal, QStringLiteral("DISMISSAL"), node);
}

void TdfmImport::SquadMember(int team, const TXMLTeamPlayersType& mp) {
  const TXMLPlayerType p = mp.Player();
  const QString key = k(team, nameKey(p));
  if (squad_.contains(key)) return;
  const int rf = NewKey(QStringLiteral("TEAMPLAYERMATCH"));
  const int player = FindOrCreatePlayer(p, true);
  qryMatchPlayer.append();
  qryMatchPlayer.setField(QStringLiteral("rfTeamPlayerMatch"), rf);
  qryMatchPlayer.setField(QStringLiteral("rfTeam"), team);
  qryMatchPlayer.setField(QStringLiteral("inBattingPos"), static_cast<int>(mp.inBattingPos()));
  qryMatchPlayer.setField(QStringLiteral("blSubstitute"), static_cast<int>(mp.blSubstitute()));
  qryMatchPlayer.setField(QStringLiteral("blCaptain"), static_cast<int>(mp.blCaptain()));
  qryMatchPlayer.setField(QStringLiteral("blViceCaptain"), static_cast<int>(mp.blViceCaptain()));
  qryMatchPlayer.setField(QStringLiteral("blWicketKeeper"), static_cast<int>(mp.blWicketKeeper()));
  qryMatchPlayer.setField(QStringLiteral("rfPlayer"), player);
  qryMatchPlayer.post();
  squad_.insert(key, rf);
}

int TdfmImport::TeamOfClub(const TXMLStandardType& club, const QString& where) {
  if (club.txBrief().trimmed().isEmpty() && club.txDescription().trimmed().isEmpty()) return 0;
  const int rfClub = FindOrCreateCode(qryClub, QStringLiteral("CLUB"), club);
  for (const Side& s : teams_)
    if (s.club == rfClub) return s.team;
  throw ImportError(QStringLiteral("%1: the club \"%2\" is not one of the match's two clubs").arg(where, EchoedValue(codeText(club))));
}

void TdfmImport::InningsPlayer(int team, int innings, const TXMLTeamPlayersType& tp) {
  const TXMLPlayerType p = tp.Player();
  const QString key = k(team, k(innings, nameKey(p)));
  if (inningsPlayers_.contains(key)) return;
  const int rf = NewKey(QStringLiteral("TEAMPLAYER"));
  Dataset& d = qryTeamPlayer;
  checkCounts(tp, {"inRunsScored", "inBallsFaced", "in4", "in6", "inRunsScored_NotOut_Batter", "inFOW", "inMaidens",
                   "inWides", "inNoBalls", "inRuns"});
  d.append();
  d.setField(QStringLiteral("rfTeamPlayer"), rf);
  d.setField(QStringLiteral("rfTeam"), team);
  d.setField(QStringLiteral("rfInnings"), innings);
  if (tp.inBattingPos() > 0) d.setField(QStringLiteral("inBattingPos"), static_cast<int>(tp.inBattingPos()));
  if (tp.inBowlingPos() > 0) d.setField(QStringLiteral("inBowlingPos"), static_cast<int>(tp.inBowlingPos()));
  d.setField(QStringLiteral("dtTimeIn"), dtValue(tp.dtTimeIn()));
  d.setField(QStringLiteral("dtTimeOut"), dtValue(tp.dtTimeOut()));
  // Documents written before the marks existed have no such elements: the times are the card's.
  const bool inByHand = tp.has(QStringLiteral("blTimeInCorrected")) && tp.blTimeInCorrected() == 1;
  const bool outByHand = tp.has(QStringLiteral("blTimeOutCorrected")) && tp.blTimeOutCorrected() == 1;
  d.setField(QStringLiteral("blTimeInCorrected"), Value(inByHand ? 1 : 0));
  d.setField(QStringLiteral("blTimeOutCorrected"), Value(outByHand ? 1 : 0));
  d.setField(QStringLiteral("dtTimeIn_Summary"), dtValue(tp.dtTimeIn_Summary()));
  d.setField(QStringLiteral("dtTimeOut_Summary"), dtValue(tp.dtTimeOut_Summary()));
  d.setField(QStringLiteral("blSubstitute"), static_cast<int>(tp.blSubstitute()));
  d.setField(QStringLiteral("blCaptain"), static_cast<int>(tp.blCaptain()));
  d.setField(QStringLiteral("blViceCaptain"), static_cast<int>(tp.blViceCaptain()));
  d.setField(QStringLiteral("blWicketKeeper"), static_cast<int>(tp.blWicketKeeper()));
  d.setField(QStringLiteral("bl50"), static_cast<int>(tp.bl50()));
  d.setField(QStringLiteral("bl100"), static_cast<int>(tp.bl100()));
  d.setField(QStringLiteral("bl150"), static_cast<int>(tp.bl150()));
  d.setField(QStringLiteral("bl200"), static_cast<int>(tp.bl200()));
  d.setField(QStringLiteral("inRunsScored"), static_cast<int>(tp.inRunsScored()));
  d.setField(QStringLiteral("inBallsFaced"), static_cast<int>(tp.inBallsFaced()));
  d.setField(QStringLiteral("in4"), static_cast<int>(tp.in4()));
  d.setField(QStringLiteral("in6"), static_cast<int>(tp.in6()));
  d.setField(QStringLiteral("rfDismissal"), keyValue(Dismissal(tp.rfDismissal(), tp.Dismissal())));
  d.setField(QStringLiteral("inRunsScored_NotOut_Batter"), static_cast<int>(tp.inRunsScored_NotOut_Batter()));
  d.setField(QStringLiteral("inFOW"), static_cast<int>(tp.inFOW()));
  if (tp.inWicketNo() >= 1) d.setField(QStringLiteral("inWicketNo"), static_cast<int>(tp.inWicketNo()));
  // A fielder who did not bowl has no overs (no bowling row); older documents always carry them.
  if (tp.has(QStringLiteral("ftOvers"))) d.setField(QStringLiteral("ftOvers"), tp.ftOvers());
  d.setField(QStringLiteral("inMaidens"), static_cast<int>(tp.inMaidens()));
  d.setField(QStringLiteral("inWides"), static_cast<int>(tp.inWides()));
  d.setField(QStringLiteral("inNoBalls"), static_cast<int>(tp.inNoBalls()));
  d.setField(QStringLiteral("inRuns"), static_cast<int>(tp.inRuns()));
  // A player only in innings teams carries his picture here; a squad member's came with the squad.
  d.setField(QStringLiteral("rfPlayer"), FindOrCreatePlayer(p, true));
  d.post();
  inningsPlayers_.insert(key, rf);
  inningsPlayerRow_.insert(key, d.recNo());
}

int TdfmImport::InningsPlayerKey(int team, int innings, const TXMLNameType& name) const {
  return inningsPlayers_.value(k(team, k(innings, nameKey(name))), 0);
}

TImportResult TdfmImport::ImportFile(const QString& fileName, const TProgress& progress) {
  TImportResult r;
  if (fileName.isEmpty()) {
    r.ok = true;
    return r;
  }
  try {
    return ImportDocument(TXMLMatchDocument::Load(fileName), progress);
  } catch (const XmlError& e) {
    r.message = e.message();
  }
  return r;
}

TImportResult TdfmImport::ImportDocument(const TXMLMatchDocument& doc, const TProgress& progress,
                                         const std::function<void(int)>& finish) {
  TImportResult r;
  alreadyPresent_ = false;
  try {
    r.rfMatch = Run(doc, progress, r.caption, finish);
    r.ok = true;
    return r;
  } catch (const Cancelled&) {
    r.cancelled = true;
    r.message = QStringLiteral("The import was cancelled; nothing was written");
  } catch (const XmlError& e) {
    r.message = e.message();
  } catch (const ImportError& e) {
    r.message = e.message();
    r.alreadyPresent = alreadyPresent_;
  } catch (const DatabaseError& e) {
    r.message = e.message();
  } catch (const std::exception& e) {
    r.message = QString::fromLocal8Bit(e.what());
  }
  Discard();
  return r;
}

int TdfmImport::Run(const TXMLMatchDocument& doc, const TProgress& progress, QString& caption,
                    const std::function<void(int)>& finish) {
  const TXMLMatch m = doc.Match();
  // 2. Version, before anything else is read.
  dm_.qryControlRecord.close();
  dm_.qryControlRecord.open();
  if (m.txVersion() != dm_.qryControlRecord.field(QStringLiteral("txVersion")).asString()) throw ImportError(kVersionDiffers);

  Open();
  const TXMLInningsList inningsList = m.Innings();
  int total = 0, done = 0;
  for (int i = 0; i < inningsList.Count(); ++i) {
    const TXMLOverList overs = inningsList[i].Over();
    for (int o = 0; o < overs.Count(); ++o) total += overs[o].Ball().Count();
  }
  if (progress && !progress(0, total)) throw Cancelled();

  // 3. Season.
  const TXMLSeason season = m.Season();
  const QString sBrief = season.txBrief().trimmed(), sDesc = season.txDescription().trimmed(),
                sYear = season.txYearPlayed().trimmed();
  int rfSeason = 0;
  const int sRow = locateTrimmed(qrySeason, {QStringLiteral("txBrief"), QStringLiteral("txDescription"), QStringLiteral("txYearPlayed")},
                                 {sBrief, sDesc, sYear});
  if (sRow >= 0) {
    rfSeason = qrySeason.fieldAt(sRow, QStringLiteral("rfSeason")).asInt();
  } else {
    rfSeason = NewKey(QStringLiteral("SEASON"));
    qrySeason.append();
    qrySeason.setField(QStringLiteral("rfSeason"), rfSeason);
    qrySeason.setField(QStringLiteral("txBrief"), sBrief);
    qrySeason.setField(QStringLiteral("txDescription"), sDesc);
    qrySeason.setField(QStringLiteral("txYearPlayed"), sYear);
    qrySeason.post();
  }
  // 4. Grade of that season.
  qryGrade.close();
  qryGrade.setParam(QStringLiteral("rfSeason"), rfSeason);
  qryGrade.open();
  const TXMLGrade grade = m.Grade();
  const QString gBrief = grade.txBrief().trimmed(), gDesc = grade.txDescription().trimmed(), gName = grade.txGradeName().trimmed();
  int rfGrade = 0;
  const int gRow = locateTrimmed(qryGrade, {QStringLiteral("txBrief"), QStringLiteral("txDescription"), QStringLiteral("txGradeName")},
                                 {gBrief, gDesc, gName});
  if (gRow >= 0) {
    rfGrade = qryGrade.fieldAt(gRow, QStringLiteral("rfGrade")).asInt();
  } else {
    rfGrade = NewKey(QStringLiteral("GRADE"));
    qryGrade.append();
    qryGrade.setField(QStringLiteral("rfGrade"), rfGrade);
    qryGrade.setField(QStringLiteral("rfSeason"), rfSeason);
    qryGrade.setField(QStringLiteral("txBrief"), gBrief);
    qryGrade.setField(QStringLiteral("txDescription"), gDesc);
    qryGrade.setField(QStringLiteral("txGradeName"), gName);
    qryGrade.post();
  }

  // ---- Match ----
  rfMatch_ = NewKey(QStringLiteral("MATCH"));
  // Clubs; a new club takes its president from the document.
  auto club = [&](const TXMLClub& c) {
    const int before = qryClub.recordCount();
    const int key = FindOrCreateCode(qryClub, QStringLiteral("CLUB"), c.Name());
    if (qryClub.recordCount() > before) {
      qryClub.setRecNo(qryClub.recordCount() - 1);
      qryClub.edit();
      qryClub.setField(QStringLiteral("txPresident"), c.txPresident());
      qryClub.post();
    }
    return key;
  };
  const int rfHome = club(m.Club_Home());
  const int rfOpp = club(m.Club_Opposition());

  // Venue, and its ends only when the venue is new.
  const TXMLVenue venue = m.Venue();
  const int venueRow = locateTrimmed(qryVenue, {QStringLiteral("txBrief"), QStringLiteral("txDescription")},
                                     {venue.Name().txBrief().trimmed(), venue.Name().txDescription().trimmed()});
  const bool newVenue = venueRow < 0;
  rfVenue_ = newVenue ? FindOrCreateCode(qryVenue, QStringLiteral("VENUE"), venue.Name())
                      : qryVenue.fieldAt(venueRow, QStringLiteral("rfVenue")).asInt();
  qryVenueEnd.close();
  qryVenueEnd.setParam(QStringLiteral("rfVenue"), rfVenue_);
  qryVenueEnd.open();
  auto venueEnd = [&](const TXMLStandardType& end) {
    // An empty end is no end: the innings' starting end stays unset.
    if (end.txBrief().trimmed().isEmpty() && end.txDescription().trimmed().isEmpty()) return 0;
    const int before = qryVenueEnd.recordCount();
    const int key = FindOrCreateCode(qryVenueEnd, QStringLiteral("VENUEEND"), end);
    if (qryVenueEnd.recordCount() > before) {
      qryVenueEnd.setRecNo(qryVenueEnd.recordCount() - 1);
      qryVenueEnd.edit();
      qryVenueEnd.setField(QStringLiteral("rfVenue"), rfVenue_);
      qryVenueEnd.post();
    }
    return key;
  };
  if (newVenue) {
    const TXMLStandardTypeList ends = venue.VenueEnds();
    for (int i = 0; i < ends.Count(); ++i) venueEnd(ends[i]);
  }

  // Calendar, with its ranges, days and periods only when it is new.
  const TXMLCalendar cal = m.Calendar();
  int rfCalendar = 0;
  const int calRow = locateTrimmed(qryCalendar, {QStringLiteral("txBrief"), QStringLiteral("txDescription")},
                                   {cal.Name().txBrief().trimmed(), cal.Name().txDescription().trimmed()});
  if (calRow >= 0) {
    rfCalendar = qryCalendar.fieldAt(calRow, QStringLiteral("rfCalendar")).asInt();
  } else {
    rfCalendar = FindOrCreateCode(qryCalendar, QStringLiteral("CALENDAR"), cal.Name());
    const TXMLCalendarDateRangeList ranges = cal.CalendarDateRange();
    for (int i = 0; i < ranges.Count(); ++i) {
      const TXMLCalendarDateRange range = ranges[i];
      const int rfRange = NewKey(QStringLiteral("CALENDARDATERANGE"));
      qryCalendarDateRange.append();
      qryCalendarDateRange.setField(QStringLiteral("rfCalendarDateRange"), rfRange);
      qryCalendarDateRange.setField(QStringLiteral("rfCalendar"), rfCalendar);
      qryCalendarDateRange.setField(QStringLiteral("dtStartDate"), dtValue(range.dtStartDate()));
      qryCalendarDateRange.setField(QStringLiteral("dtEndDate"), dtValue(range.dtEndDate()));
      qryCalendarDateRange.setField(QStringLiteral("blExceptionDay"), QString::number(range.blExceptionDay() == 1 ? 1 : 0));
      qryCalendarDateRange.setField(QStringLiteral("txDescription"), range.txDescription());
      qryCalendarDateRange.post();
      const TXMLCalendarDayList days = range.CalendarDay();
      for (int d = 0; d < days.Count(); ++d) {
        const TXMLCalendarDay day = days[d];
        const int rfDay = NewKey(QStringLiteral("CALENDARDAY"));
        qryCalendarDay.append();
        qryCalendarDay.setField(QStringLiteral("rfCalendarDay"), rfDay);
        qryCalendarDay.setField(QStringLiteral("rfCalendarDateRange"), rfRange);
        qryCalendarDay.setField(QStringLiteral("inDayNo"), static_cast<int>(day.inDayNo()));
        qryCalendarDay.setField(QStringLiteral("blPlayingDay"), QString::number(day.blPlayingDay() == 1 ? 1 : 0));
        qryCalendarDay.post();
        const TXMLCalendarDayHoursList periods = day.CalendarDayHours();
        for (int h = 0; h < periods.Count(); ++h) {
          const TXMLCalendarDayHours period = periods[h];
          qryCalendarDayHours.append();
          qryCalendarDayHours.setField(QStringLiteral("rfCalendarDayHours"), NewKey(QStringLiteral("CALENDARDAYHOURS")));
          qryCalendarDayHours.setField(QStringLiteral("rfCalendarDay"), rfDay);
          qryCalendarDayHours.setField(QStringLiteral("dtStartPeriod"), dtValue(period.dtStartPeriod()));
          qryCalendarDayHours.setField(QStringLiteral("dtEndPeriod"), dtValue(period.dtEndPeriod()));
          qryCalendarDayHours.setField(QStringLiteral("txDescription"), period.txDescription());
          qryCalendarDayHours.post();
        }
      }
    }
  }

  const std::optional<TDateTime> startDate = m.dtStartDate();
  // The same match (grade, clubs, venue, first day) is not taken twice.
  qrySameMatch.close();
  qrySameMatch.setParam(QStringLiteral("rfGrade"), rfGrade);
  qrySameMatch.setParam(QStringLiteral("rfClub_Home"), rfHome);
  qrySameMatch.setParam(QStringLiteral("rfClub_Opposition"), rfOpp);
  qrySameMatch.setParam(QStringLiteral("rfVenue"), rfVenue_);
  qrySameMatch.setParam(QStringLiteral("dtStartDate"), dtValue(startDate));
  qrySameMatch.open();
  caption = codeText(m.Club_Home().Name()) + QStringLiteral(" V ") + codeText(m.Club_Opposition().Name()) +
            QStringLiteral(" At ") + codeText(venue.Name());
  alreadyPresent_ = !qrySameMatch.isEmpty();
  if (alreadyPresent_)
    throw ImportError(QStringLiteral("The match %1 on %2 is already in this database").arg(EchoedValue(caption), startDate ? shortDate(*startDate) : QString()));

  // Match type.
  const TXMLMatchType type = m.MatchType();
  int rfMatchType = 0;
  const int typeRow = locateTrimmed(qryMatchType, {QStringLiteral("txBrief"), QStringLiteral("txDescription")},
                                    {type.txBrief().trimmed(), type.txDescription().trimmed()});
  if (typeRow >= 0) {
    rfMatchType = qryMatchType.fieldAt(typeRow, QStringLiteral("rfMatchType")).asInt();
  } else {
    rfMatchType = FindOrCreateCode(qryMatchType, QStringLiteral("MATCHTYPE"), type);
    // What a wide and a no-ball are worth, within what the match type window takes.
    type.integerIn(QStringLiteral("inRunsperNoBall"), 0, 5);
    type.integerIn(QStringLiteral("inRunsPerWide"), 0, 5);
    qryMatchType.setRecNo(qryMatchType.recordCount() - 1);
    qryMatchType.edit();
    qryMatchType.setField(QStringLiteral("inMaxOvers"), static_cast<int>(type.inMaxOvers()));
    qryMatchType.setField(QStringLiteral("inMaxOversPerBowler"), static_cast<int>(type.inMaxOverperBowler()));
    qryMatchType.setField(QStringLiteral("inRunsPerNoBall"), static_cast<int>(type.inRunsperNoBall()));
    qryMatchType.setField(QStringLiteral("inRunsPerWide"), static_cast<int>(type.inRunsPerWide()));
    qryMatchType.setField(QStringLiteral("inMaxPlayer"), static_cast<int>(type.inMaxPlayer()));
    qryMatchType.setField(QStringLiteral("blDisplayFreeHit"), static_cast<int>(type.blDisplayFreeHit()));
    qryMatchType.setField(QStringLiteral("blLimitedOvers"), static_cast<int>(type.blLimitedOvers()));
    // Absent from older documents: left empty, which the rain rule reads as club level.
    if (type.has(QStringLiteral("inDlsG50")))
      qryMatchType.setField(QStringLiteral("inDlsG50"), static_cast<int>(type.inDlsG50()));
    qryMatchType.post();
  }

  qryMatch.append();
  qryMatch.setField(QStringLiteral("rfMatch"), rfMatch_);
  qryMatch.setField(QStringLiteral("rfGrade"), rfGrade);
  qryMatch.setField(QStringLiteral("rfClub_Home"), rfHome);
  qryMatch.setField(QStringLiteral("rfClub_Opposition"), rfOpp);
  qryMatch.setField(QStringLiteral("txNotes"), m.txNotes());
  qryMatch.setField(QStringLiteral("dtStartDate"), dtValue(startDate));
  qryMatch.setField(QStringLiteral("dtEndDate"), dtValue(m.dtEndDate()));
  qryMatch.setField(QStringLiteral("rfVenue"), rfVenue_);
  qryMatch.setField(QStringLiteral("rfCalendar"), rfCalendar);
  qryMatch.setField(QStringLiteral("blTossWonByHomeTeam"), static_cast<int>(m.blTossWonByHomeTeam()));
  qryMatch.setField(QStringLiteral("rfMatchType"), rfMatchType);
  qryMatch.post();

  // Teams, home first, each with its squad.
  auto team = [&](int rfClub, const TXMLClub& c) {
    const int rfTeam = NewKey(QStringLiteral("TEAM"));
    qryTeam.append();
    qryTeam.setField(QStringLiteral("rfTeam"), rfTeam);
    qryTeam.setField(QStringLiteral("rfClub"), rfClub);
    qryTeam.setField(QStringLiteral("rfMatch"), rfMatch_);
    // The side's result and points: documents written before they travelled have neither.
    if (c.has(QStringLiteral("Result")) && !c.Result().txBrief().trimmed().isEmpty())
      qryTeam.setField(QStringLiteral("rfResult"), FindOrCreateCode(qryResult, QStringLiteral("RESULT"), c.Result()));
    if (c.has(QStringLiteral("nmPoints"))) qryTeam.setField(QStringLiteral("nmPoints"), c.nmPoints());
    qryTeam.post();
    teams_.push_back({rfTeam, rfClub});
    const TXMLTeamPlayersTypeList squad = c.MatchPlayer();
    for (int i = 0; i < squad.Count(); ++i) SquadMember(rfTeam, squad[i]);
  };
  team(rfHome, m.Club_Home());
  team(rfOpp, m.Club_Opposition());

  // ---- Innings ----
  for (int i = 0; i < inningsList.Count(); ++i) {
    const TXMLInnings inn = inningsList[i];
    const int inInnings = static_cast<int>(inn.inInnings());
    const QString where = QStringLiteral("Innings %1").arg(inInnings);
    const int rfInnings = NewKey(QStringLiteral("INNINGS"));
    const int batting = TeamOfClub(inn.Team_Batting().Club(), where);
    const int bowling = TeamOfClub(inn.Team_Bowling().Club(), where);
    const QString inningsKey = k(inInnings, QString::number(batting));
    if (innings_.contains(inningsKey)) throw ImportError(QStringLiteral("%1 of the same side is in the document twice").arg(where));
    innings_.insert(inningsKey, rfInnings);

    Dataset& d = qryInnings;
    d.append();
    d.setField(QStringLiteral("rfInnings"), rfInnings);
    d.setField(QStringLiteral("rfMatch"), rfMatch_);
    d.setField(QStringLiteral("inInnings"), inInnings);
    d.setField(QStringLiteral("rfTeam_Batting"), keyValue(batting));
    d.setField(QStringLiteral("rfTeam_Bowling"), keyValue(bowling));
    const QString note = inn.txNote();
    if (!note.isEmpty()) d.setField(QStringLiteral("txNote"), Value::blob(note.toUtf8()));
    if (!inn.InningsState().txBrief().trimmed().isEmpty())
      d.setField(QStringLiteral("rfInningsState"), FindOrCreateCode(qryInningsState, QStringLiteral("INNINGSSTATE"), inn.InningsState()));
    d.setField(QStringLiteral("dtComputerTimeStamp"), dtValue(inn.dtComputerTimeStamp()));
    d.setField(QStringLiteral("dtInningsTimeStamp"), dtValue(inn.dtInningsTimeStamp()));
    d.setField(QStringLiteral("dtSetClockTimeStamp"), dtValue(inn.dtSetClockTimeStamp()));
    d.setField(QStringLiteral("dtInningsEnd"), dtValue(inn.dtInningsEnd()));
    d.setField(QStringLiteral("blStopClock"), static_cast<int>(inn.blStopClock()));
    d.setField(QStringLiteral("blSetClock"), static_cast<int>(inn.blSetClock()));
    d.setField(QStringLiteral("blSummary"), static_cast<int>(inn.blSummary()));
    d.setField(QStringLiteral("blDraft"), static_cast<int>(inn.blDraft()));
    checkCounts(inn, {"inByes", "inLegByes", "inWides", "inNoBalls", "inPenalties", "inTargetScore", "inTargetOvers",
                      "inScore", "inWickets"});
    d.setField(QStringLiteral("inByes"), static_cast<int>(inn.inByes()));
    d.setField(QStringLiteral("inLegByes"), static_cast<int>(inn.inLegByes()));
    d.setField(QStringLiteral("inWides"), static_cast<int>(inn.inWides()));
    d.setField(QStringLiteral("inNoBalls"), static_cast<int>(inn.inNoBalls()));
    d.setField(QStringLiteral("inPenalties"), static_cast<int>(inn.inPenalties()));
    d.setField(QStringLiteral("inTargetScore"), static_cast<int>(inn.inTargetScore()));
    d.setField(QStringLiteral("inTargetOvers"), static_cast<int>(inn.inTargetOvers()));
    d.setField(QStringLiteral("inScore"), static_cast<int>(inn.inScore()));
    d.setField(QStringLiteral("inWickets"), static_cast<int>(inn.inWickets()));
    d.setField(QStringLiteral("bl50"), static_cast<int>(inn.bl50()));
    d.setField(QStringLiteral("bl100"), static_cast<int>(inn.bl100()));
    d.setField(QStringLiteral("bl150"), static_cast<int>(inn.bl150()));
    d.setField(QStringLiteral("bl200"), static_cast<int>(inn.bl200()));
    d.setField(QStringLiteral("bl250"), static_cast<int>(inn.bl250()));
    d.setField(QStringLiteral("bl300"), static_cast<int>(inn.bl300()));
    d.setField(QStringLiteral("rfUmpire_First"), keyValue(FindOrCreateUmpire(inn.Umpire_First())));
    d.setField(QStringLiteral("rfUmpire_Second"), keyValue(FindOrCreateUmpire(inn.Umpire_Second())));
    d.setField(QStringLiteral("rfVenueEnd_Start"), keyValue(venueEnd(inn.VenueEnd())));
    d.post();

    // Both sides; players named in an innings of a side without its club cannot be placed.
    const TXMLTeamPlayersTypeList batters = inn.Team_Batting().TeamPlayers();
    const TXMLTeamPlayersTypeList fielders = inn.Team_Bowling().TeamPlayers();
    if ((batters.Count() && !batting) || (fielders.Count() && !bowling))
      throw ImportError(QStringLiteral("%1 names players of a side without its club").arg(where));
    for (int t = 0; t < batters.Count(); ++t) InningsPlayer(batting, rfInnings, batters[t]);
    for (int t = 0; t < fielders.Count(); ++t) InningsPlayer(bowling, rfInnings, fielders[t]);
    // Dismissal links of the summary card: a name not found leaves the link empty.
    for (int t = 0; t < batters.Count(); ++t) {
      const TXMLTeamPlayersType tp = batters[t];
      const int row = inningsPlayerRow_.value(k(batting, k(rfInnings, nameKey(tp.Player()))), -1);
      if (row < 0) continue;
      auto link = [&](const char* element, int side) {
        if (!tp.has(QString::fromLatin1(element))) return Value();
        const TXMLNameType n(tp.element().firstChildElement(QString::fromLatin1(element)));
        return keyValue(InningsPlayerKey(side, rfInnings, n));
      };
      qryTeamPlayer.setRecNo(row);
      qryTeamPlayer.edit();
      qryTeamPlayer.setField(QStringLiteral("rfTeamPlayer_Bowler"), link("Player_Bowler", bowling));
      qryTeamPlayer.setField(QStringLiteral("rfTeamPlayer_Fielder"), link("Player_fielder", bowling));
      qryTeamPlayer.setField(QStringLiteral("rfTeamPlayer_NotOut_Batter"), link("Player_NotOut_Batter", batting));
      qryTeamPlayer.post();
    }

    // Overs and balls.
    const TXMLOverList overs = inn.Over();
    for (int o = 0; o < overs.Count(); ++o) {
      const TXMLOver over = overs[o];
      const int inOver = static_cast<int>(over.inOver());
      const QString overKey = k(rfInnings, inOver);
      if (overs_.contains(overKey)) throw ImportError(QStringLiteral("%1 has over %2 twice").arg(where).arg(inOver));
      const int rfOver = NewKey(QStringLiteral("OVER"));
      overs_.insert(overKey, rfOver);
      qryOver.append();
      qryOver.setField(QStringLiteral("rfOver"), rfOver);
      qryOver.setField(QStringLiteral("rfInnings"), rfInnings);
      qryOver.setField(QStringLiteral("inOver"), inOver);
      qryOver.setField(QStringLiteral("blCompleted"), static_cast<int>(over.blCompleted()));
      qryOver.post();
      const TXMLBallList balls = over.Ball();
      for (int b = 0; b < balls.Count(); ++b) {
        if (progress && !progress(++done, total)) throw Cancelled();
        const TXMLBall ball = balls[b];
        const int inBallNo = static_cast<int>(ball.inBallNo());
        const QString place = QStringLiteral("%1, over %2, ball %3").arg(where).arg(inOver).arg(inBallNo);
        const QString ballKey = k(rfOver, inBallNo);
        if (balls_.contains(ballKey)) throw ImportError(QStringLiteral("%1 is in the document twice").arg(place));
        // Every player a ball names must be one of the innings' players.
        auto player = [&](const char* element, int side, const QString& role) -> Value {
          const QString name = QString::fromLatin1(element);
          // Every row names its striker and its bowler: without them the card cannot add up.
          const bool required = name == QLatin1String("Player_Batter") || name == QLatin1String("Player_Bowler");
          if (!ball.has(name) || emptyName(TXMLNameType(ball.element().firstChildElement(name)))) {
            if (required) throw ImportError(QStringLiteral("%1 names no %2").arg(place, role));
            return Value();
          }
          const TXMLNameType n(ball.element().firstChildElement(name));
          const int key = side ? InningsPlayerKey(side, rfInnings, n) : 0;
          if (!key)
            throw ImportError(QStringLiteral("%1: the %2 %3 is not one of the innings' players").arg(place, role, EchoedValue(fullName(n))));
          return key;
        };
        // The numbers a delivery can hold, as the ball window enters them.
        for (const DeliveryRange& range : DeliveryRanges()) {
          const QString column = QString::fromLatin1(range.column);
          // A ball without a recorded stroke has no angle and power.
          if ((column == QLatin1String("inAngle") || column == QLatin1String("inPower")) && !ball.has(column)) continue;
          ball.integerIn(column, range.lo, range.hi);
        }
        for (const char* flag : {"blNonStrikerOut", "blPenalty", "blFreeHit"}) ball.integerIn(QString::fromLatin1(flag), 0, 1);
        const int rfBall = NewKey(QStringLiteral("BALL"));
        balls_.insert(ballKey, rfBall);
        Dataset& bd = qryBall;
        bd.append();
        bd.setField(QStringLiteral("rfBall"), rfBall);
        bd.setField(QStringLiteral("rfOver"), rfOver);
        bd.setField(QStringLiteral("rfTeamPlayer_Batter"), player("Player_Batter", batting, QStringLiteral("batter")));
        bd.setField(QStringLiteral("rfTeamPlayer_NotOutBatter"), player("Player_NotOut_Batter", batting, QStringLiteral("non-striker")));
        bd.setField(QStringLiteral("rfTeamPlayer_Bowler"), player("Player_Bowler", bowling, QStringLiteral("bowler")));
        bd.setField(QStringLiteral("rfTeamPlayer_Fielder"), player("Player_Fielder", bowling, QStringLiteral("fielder")));
        const qint64 fixed = ball.has(QStringLiteral("rfDismissal")) ? ball.rfDismissal() : 0;
        bd.setField(QStringLiteral("rfDismissal"), keyValue(Dismissal(fixed, ball.Dismissal())));
        bd.setField(QStringLiteral("inBallNo"), inBallNo);
        bd.setField(QStringLiteral("inRuns"), static_cast<int>(ball.inRuns()));
        bd.setField(QStringLiteral("inByes"), static_cast<int>(ball.inByes()));
        // Older documents always carry both; a ball without them has no stroke recorded.
        if (ball.has(QStringLiteral("inAngle"))) bd.setField(QStringLiteral("inAngle"), static_cast<int>(ball.inAngle()));
        bd.setField(QStringLiteral("inWide"), static_cast<int>(ball.inWide()));
        bd.setField(QStringLiteral("inLegBye"), static_cast<int>(ball.inLegBye()));
        bd.setField(QStringLiteral("inNoBall"), static_cast<int>(ball.inNoBall()));
        if (ball.has(QStringLiteral("inPower"))) bd.setField(QStringLiteral("inPower"), static_cast<int>(ball.inPower()));
        bd.setField(QStringLiteral("blNonStrikerOut"), static_cast<int>(ball.blNonStrikerOut()));
        bd.setField(QStringLiteral("blPenalty"), static_cast<int>(ball.blPenalty()));
        bd.setField(QStringLiteral("blFreeHit"), static_cast<int>(ball.blFreeHit()));
        bd.setField(QStringLiteral("dtTimeStamp"), dtValue(ball.dtTimeStamp()));
        const double offset = ball.ftTimeOffset();
        bd.setField(QStringLiteral("ftTimeOffset"), offset);
        // The same offset as a date-time, as ball entry keeps it.
        bd.setField(QStringLiteral("dtTimeOffset"), Value::dateTime(offset));
        bd.post();
      }
    }

    // Timed notes.
    const TXMLInningsBallEventList notes = inn.InningsBallEvent();
    for (int n = 0; n < notes.Count(); ++n) {
      const TXMLInningsBallEvent note = notes[n];
      const auto when = note.dtTimeStamp();
      if (!when) throw XmlError(QStringLiteral("The element %1 is empty").arg(note.path(QStringLiteral("dtTimeStamp"))));
      Value rfBall;
      const int inOver = static_cast<int>(note.inOver());
      if (inOver != -1) {
        const int inBallNo = static_cast<int>(note.inBallNo());
        const int found = balls_.value(k(overs_.value(k(rfInnings, inOver), 0), inBallNo), 0);
        if (!found)
          throw ImportError(QStringLiteral("%1: a note is tied to over %2, ball %3, which the innings does not have")
                                .arg(where)
                                .arg(inOver)
                                .arg(inBallNo));
        rfBall = found;
      }
      if (note.Event().txBrief().trimmed().isEmpty() && note.Event().txDescription().trimmed().isEmpty())
        throw ImportError(QStringLiteral("%1: a note has no event kind").arg(where));
      qryInningsBallEvent.append();
      qryInningsBallEvent.setField(QStringLiteral("rfInningsBallEvent"), NewKey(QStringLiteral("INNINGSBALLEVENT")));
      qryInningsBallEvent.setField(QStringLiteral("rfInnings"), rfInnings);
      qryInningsBallEvent.setField(QStringLiteral("txLongDescription"), note.txLongDescription());
      qryInningsBallEvent.setField(QStringLiteral("dtTimeStamp"), Value::dateTime(*when));
      qryInningsBallEvent.setField(QStringLiteral("rfBall"), rfBall);
      qryInningsBallEvent.setField(QStringLiteral("rfEvent"), FindOrCreateCode(qryEvent, QStringLiteral("EVENT"), note.Event()));
      const QByteArray picture = note.biPicture();
      if (!picture.isEmpty()) qryInningsBallEvent.setField(QStringLiteral("biPicture"), Value::blob(picture));
      if (note.has(QStringLiteral("inRevisedOvers")))
        qryInningsBallEvent.setField(QStringLiteral("inRevisedOvers"), static_cast<int>(note.inRevisedOvers()));
      qryInningsBallEvent.post();
    }
  }

  // ---- Penalty events ----
  const TXMLEventList events = m.Event();
  for (int e = 0; e < events.Count(); ++e) {
    const TXMLEvent ev = events[e];
    const QString where = QStringLiteral("Penalty %1").arg(e + 1);
    const TXMLDestinationInnings dest = ev.DestinationEvent().DestinationInnings();
    const int destInnings =
        innings_.value(k(static_cast<int>(dest.inInnings()), QString::number(TeamOfClub(dest.Club(), where))), 0);
    const TXMLSourceEvent src = ev.SourceEvent();
    const int srcInnings = innings_.value(
        k(static_cast<int>(src.SourceInnings().inInnings()), QString::number(TeamOfClub(src.SourceInnings().Club(), where))), 0);
    const int rfBall = balls_.value(k(overs_.value(k(srcInnings, static_cast<int>(src.inOver())), 0), static_cast<int>(src.inBallNo())), 0);
    if (!destInnings || !rfBall)
      throw ImportError(QStringLiteral("%1 (\"%2\") is credited to or awarded on an innings or ball the document does not have")
                            .arg(where, EchoedValue(ev.txDescription())));
    qryInningsEvent.append();
    qryInningsEvent.setField(QStringLiteral("rfInnings"), destInnings);
    qryInningsEvent.setField(QStringLiteral("rfBall"), rfBall);
    const DeliveryRange& penalty = deliveryRange("inPenalty");
    qryInningsEvent.setField(QStringLiteral("inPenalty"), static_cast<int>(ev.integerIn(QStringLiteral("inPenalty"), penalty.lo, penalty.hi)));
    qryInningsEvent.setField(QStringLiteral("txDescription"), ev.txDescription());
    qryInningsEvent.post();
  }

  // Last chance to stop before anything is written.
  if (progress && !progress(total, total)) throw Cancelled();
  try {
    dm_.dbCricket.apply(ApplyOrder(), false);
  } catch (const DatabaseError& e) {
    const QString named = TooLongElement(doc);
    if (named.isEmpty()) throw;
    throw ImportError(named);
  }
  if (finish) finish(rfMatch_);
  dm_.dbCricket.commitRetaining();
  return rfMatch_;
}

QString TdfmImport::TooLongElement(const TXMLMatchDocument& doc) {
  try {
    for (Dataset* ds : ApplyOrder()) {
      if (!ds->hasFailedRow()) continue;
      const QString column = TooLongColumn(*ds);
      if (column.isEmpty()) continue;
      const QString value = ds->failedField(column).asString();
      const int limit = ds->textLength(column);
      // The server names neither the table nor the column: the element is found by its text.
      std::vector<QDomElement> todo{doc.Match().element()};
      while (!todo.empty()) {
        const QDomElement e = todo.back();
        todo.pop_back();
        if (e.firstChildElement().isNull()) {
          if (e.text().trimmed() == value.trimmed())
            return QStringLiteral("The element %1 is too long: it has %2 characters, at most %3 are kept (\"%4\")")
                .arg(TXMLNode(e).path())
                .arg(value.trimmed().size())
                .arg(limit)
                .arg(EchoedValue(value.trimmed()));
          continue;
        }
        for (QDomElement c = e.lastChildElement(); !c.isNull(); c = c.previousSiblingElement()) todo.push_back(c);
      }
      return QStringLiteral("%1 is too long: it has %2 characters, at most %3 are kept (\"%4\")")
          .arg(column)
          .arg(value.size())
          .arg(limit)
          .arg(EchoedValue(value));
    }
  } catch (const DatabaseError&) {
    // The server's own words are shown instead.
  }
  return QString();
}

}  // namespace th
