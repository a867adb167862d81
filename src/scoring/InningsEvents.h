#pragma once
// Penalties and timed notes of an innings: the checks of the Team Penalty and Event windows, the
// figures the event list shows for a note tied to a delivery, and the "Innings Events" report.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "data/DateTime.h"
#include "print/ReportRenderer.h"
#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

extern const QString kPenaltyInnings;        // "An Innings must be selected"
extern const QString kSelectPenalty;        // "A Penalty must be selected"
extern const QString kPenaltyNotSaved;      // "Could not save Innings Penalty - "
extern const QString kDeleteRecordQuestion; // "Delete selected Record ?"
extern const QString kRecordNotDeleted;     // "Could not Delete Record "
extern const QString kSelectEvent;          // "An Event must be selected"
extern const QString kEventOutsideMatch;    // "The Event time must be within the bounds of the Match"
extern const QString kEventNotSaved;        // "Could Not save Innings Event - "

// The Team Penalty window's save checks: the first failure's message, or empty.
QString CheckTeamPenalty(int rfInnings, int inPenalty);
// The Event window's save checks; the match-end bound applies only in mode 0 (opened from the
// innings set-up window).
QString CheckInningsEvent(int rfEvent, int mode, TDateTime chosenDate, TDateTime matchEndDate);

// The time a new note of the innings starts from: the innings' own start when it has one, else
// the match's last day, else now.
TDateTime EventTimeToOffer(TDateTime inningsStart, TDateTime matchEndDate, TDateTime now);

// What the event list shows of the delivery an event is tied to.
struct BallEventFigures {
  int inOver = 0;
  int inBallNo = 0;
  int rfBowler = 0;
  int rfBatsman = 0;
  int batsmanRuns = 0;  // his runs off the bat up to and including the delivery
  int runs = 0;         // the innings score up to and including it
  int wickets = 0;
  QString venueEnd;
};
// Every delivery of the innings with its figures, keyed by rfBall. Runs follow the scoring rules
// (a wide or no-ball is worth the match type's runs), starting from the penalties credited to the
// innings from deliveries of other innings.
QHash<int, BallEventFigures> BallEventFiguresOf(TdfmCricket& dm, int rfInnings);

// One line of the event list and of the report.
struct InningsEventLine {
  QString event;        // the kind's txDescription
  TDateTime time = 0;
  QString description;  // txLongDescription
  QByteArray picture;
  QString over, ball, bowler, batsman, batsmansScore, score, venueEnd;  // empty without a delivery
};
// The event list's lines of the innings (qryInningsBallEvent's order).
std::vector<InningsEventLine> InningsEventLines(TdfmCricket& dm, int rfInnings, bool australian);

// The report "Innings Events".
struct InningsEventsHeader {
  QString home, opposition, venue, season, innings, grade, startDate, endDate;
};
ReportDocument InningsEventsReport(const InningsEventsHeader& header, const std::vector<InningsEventLine>& lines);

}  // namespace th
