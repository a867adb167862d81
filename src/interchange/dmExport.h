#pragma once
#include <QSet>
// The export of one match into a match document: its own read-only queries on the program's
// connection, and the shared control record's version. Nothing in the database changes.
#include <QString>

#include "data/Database.h"
#include "interchange/Progress.h"
#include "interchange/unXML.h"

namespace th {

class TdfmCricket;

class TdfmExport {
 public:
  explicit TdfmExport(TdfmCricket& dm);

  Query qryMatchDetails;      // :rfMatch
  Query qryMatchPlayers;      // :rfMatch, :txBrief, :txDescription — one club's squad
  Query qryVenueEnd;          // :rfVenue
  Query qryCalendarDateRange; // :rfCalendar
  Query qryCalendarDay;       // :rfCalendarDateRange
  Query qryCalendarDayHours;  // :rfCalendarDay
  Query qryInningsDetails;    // :rfMatch — every innings, in key order
  Query qryTeamPlayers;       // :rfInnings — both sides
  Query qryGetPlayer;         // :rfTeamPlayer
  Query qryBalls;             // :rfInnings — overs and balls in playing order
  Query qryInningsBallEvent;  // :rfInnings
  Query qryInningsEvent;      // :rfMatch
  Query qryInningsEventSrc;   // :rfBall
  Query qryBallCount;         // :rfMatch — how many balls the progress counts

  // The match as a document. Throws DatabaseError or XmlError; Cancelled when the progress
  // said stop. A match key with no match is an XmlError naming it.
  TXMLMatchDocument Build(int rfMatch, const TProgress& progress = {});
  // Builds and writes the file (whole or not at all). An empty file name does nothing and
  // returns false; a cancelled export writes nothing and returns false.
  bool Export(int rfMatch, const QString& fileName, const TProgress& progress = {});

 private:
  void Squad(const TXMLClub& club, int rfMatch);
  // Players of the squads just written: an innings-team player outside them carries his picture.
  QSet<int> squadPlayers_;
  void PlayerName(const TXMLNameType& node, const Value& rfTeamPlayer);
  TdfmCricket& dm_;
};

}  // namespace th
