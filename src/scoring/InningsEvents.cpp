#include "scoring/InningsEvents.h"

#include <QImage>

#include "clock/MatchClock.h"
#include "data/dmCricket.h"
#include "scoring/Notation.h"
#include "scoring/Overs.h"
#include "scoring/ScoresRows.h"

namespace th {

const QString kPenaltyInnings = QStringLiteral("An Innings must be selected");
const QString kSelectPenalty = QStringLiteral("A Penalty must be selected");
const QString kPenaltyNotSaved = QStringLiteral("Could not save Innings Penalty - ");
const QString kDeleteRecordQuestion = QStringLiteral("Delete selected Record ?");
const QString kRecordNotDeleted = QStringLiteral("Could not Delete Record ");
const QString kSelectEvent = QStringLiteral("An Event must be selected");
const QString kEventOutsideMatch = QStringLiteral("The Event time must be within the bounds of the Match");
const QString kEventNotSaved = QStringLiteral("Could Not save Innings Event - ");

QString CheckTeamPenalty(int rfInnings, int inPenalty) {
  if (rfInnings <= 0) return kPenaltyInnings;
  if (inPenalty <= 0) return kSelectPenalty;
  return {};
}

QString CheckInningsEvent(int rfEvent, int mode, TDateTime chosenDate, TDateTime matchEndDate) {
  if (rfEvent <= 0) return kSelectEvent;
  if (mode == 0 && datePart(chosenDate) > datePart(matchEndDate)) return kEventOutsideMatch;
  return {};
}

TDateTime EventTimeToOffer(TDateTime inningsStart, TDateTime matchEndDate, TDateTime now) {
  if (inningsStart > 0) return inningsStart;
  if (matchEndDate > 0) return datePart(matchEndDate);
  return now;
}

QHash<int, BallEventFigures> BallEventFiguresOf(TdfmCricket& dm, int rfInnings) {
  QHash<int, BallEventFigures> figures;
  Query md(dm.dbCricket, QStringLiteral(
      "select MT.inRunsPerWide, MT.inRunsPerNoBall, M.rfVenue, I.rfVenueEnd_Start from Innings I\n"
      "  join Match M on M.rfMatch = I.rfMatch join MatchType MT on MT.rfMatchType = M.rfMatchType\n"
      "where I.rfInnings = :rfInnings"));
  md.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  md.open();
  MatchRules rules;
  int venue = 0, startEnd = 0;
  if (!md.isEmpty()) {
    rules.inRunsPerWide = std::max(1, md.field(QStringLiteral("inRunsPerWide")).asInt());
    rules.inRunsPerNoBall = std::max(1, md.field(QStringLiteral("inRunsPerNoBall")).asInt());
    venue = md.field(QStringLiteral("rfVenue")).asInt();
    startEnd = md.field(QStringLiteral("rfVenueEnd_Start")).asInt();
  }
  int runs = 0, wickets = 0;
  Query& ext = dm.qryScoresEventsExt;
  ext.close();
  ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  ext.open();
  for (ext.first(); !ext.eof(); ext.next()) runs += ext.field(QStringLiteral("inPenalty")).asInt();
  ext.close();
  QHash<int, int> batsmen;
  QHash<int, QString> ends;
  Query& q = dm.qryScores;
  q.close();
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  for (int i = 0; i < q.recordCount(); ++i) {
    const BallRow row = readScoresRow(q, i, rfInnings);
    runs += runsOfRow(row, rules, rfInnings);
    if (isWicket(row)) ++wickets;
    batsmen[row.rfTeamPlayer_Batter] += row.inRuns;
    BallEventFigures f;
    f.inOver = row.inOver;
    f.inBallNo = row.inBallNo;
    f.rfBowler = row.rfTeamPlayer_Bowler;
    f.rfBatsman = row.rfTeamPlayer_Batter;
    f.batsmanRuns = batsmen.value(row.rfTeamPlayer_Batter);
    f.runs = runs;
    f.wickets = wickets;
    if (!ends.contains(row.inOver)) ends.insert(row.inOver, OverEndText(dm, venue, startEnd, row.inOver));
    f.venueEnd = ends.value(row.inOver);
    figures.insert(row.rfBall, f);
  }
  q.close();
  return figures;
}

std::vector<InningsEventLine> InningsEventLines(TdfmCricket& dm, int rfInnings, bool australian) {
  std::vector<InningsEventLine> lines;
  const QHash<int, BallEventFigures> figures = BallEventFiguresOf(dm, rfInnings);
  QHash<int, QString> names;
  Query players(dm.dbCricket, QStringLiteral(
      "select TP.rfTeamPlayer, trim(P.txFirstName || ' ' || P.txLastName) Name from TeamPlayer TP join Player P on P.rfPlayer = TP.rfPlayer\n"
      "where TP.rfInnings = :rfInnings"));
  players.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  players.open();
  for (players.first(); !players.eof(); players.next())
    names.insert(players.field(QStringLiteral("rfTeamPlayer")).asInt(), players.field(QStringLiteral("Name")).asString());
  Query q(dm.dbCricket, QStringLiteral(
      "select IE.*, E.txDescription EventText from InningsBallEvent IE left outer join Event E on E.rfEvent = IE.rfEvent\n"
      "where IE.rfInnings = :rfInnings order by IE.dtTimeStamp, IE.rfInningsBallEvent"));
  q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    InningsEventLine l;
    l.event = q.field(QStringLiteral("EventText")).asString();
    l.time = q.field(QStringLiteral("dtTimeStamp")).asDateTime();
    l.description = q.field(QStringLiteral("txLongDescription")).asString();
    l.picture = q.field(QStringLiteral("biPicture")).asBlob();
    const int ball = q.field(QStringLiteral("rfBall")).asInt();
    if (figures.contains(ball)) {
      const BallEventFigures& f = figures[ball];
      l.over = QString::number(f.inOver);
      l.ball = QString::number(f.inBallNo);
      l.bowler = names.value(f.rfBowler);
      l.batsman = names.value(f.rfBatsman);
      l.batsmansScore = QString::number(f.batsmanRuns);
      l.score = scoreSlashText(f.runs, f.wickets, australian);
      l.venueEnd = f.venueEnd;
    }
    lines.push_back(l);
  }
  return lines;
}

ReportDocument InningsEventsReport(const InningsEventsHeader& h, const std::vector<InningsEventLine>& lines) {
  ReportDocument doc;
  doc.title = QStringLiteral("Innings Events");
  doc.landscape = true;
  doc.headerLines = {QStringLiteral("Match: ") + h.home + QStringLiteral(" V ") + h.opposition,
                     QStringLiteral("Played At: ") + h.venue,
                     QStringLiteral("Season: ") + h.season + QStringLiteral("    Innings: ") + h.innings +
                         QStringLiteral("    Grade: ") + h.grade,
                     QStringLiteral("Start Date: ") + h.startDate + QStringLiteral("    End Date: ") + h.endDate};
  doc.columns = {{QStringLiteral("Event"), 28},     {QStringLiteral("Date/Time"), 32}, {QStringLiteral("Description"), 0},
                 {QStringLiteral("Picture"), 40},   {QStringLiteral("Over"), 11, Qt::AlignRight},
                 {QStringLiteral("Venue End"), 24}, {QStringLiteral("Score"), 14, Qt::AlignRight},
                 {QStringLiteral("Ball"), 10, Qt::AlignRight}, {QStringLiteral("Bowler"), 28}, {QStringLiteral("Batsman"), 28},
                 {QStringLiteral("Score"), 13, Qt::AlignRight}};
  doc.footerText = QStringLiteral("Innings Events");
  const QColor info(255, 255, 225);
  int n = 0;
  for (const InningsEventLine& l : lines) {
    ReportCell picture;
    const QImage image = QImage::fromData(l.picture);
    if (!image.isNull()) {
      picture.picture = image;
      picture.pictureHeight = 50;
    }
    ReportBand& b = doc.addBand(BandKind::Detail, {{l.event}, {matchTimeText(l.time)}, {l.description}, picture, {l.over},
                                                   {l.venueEnd}, {l.score}, {l.ball}, {l.bowler}, {l.batsman},
                                                   {l.batsmansScore}});
    // A band with a picture is tall enough for its framed picture; others are one line.
    b.height = image.isNull() ? 0 : 54;
    b.background = n++ % 2 == 0 ? info : QColor(Qt::white);
  }
  return doc;
}

}  // namespace th
