#pragma once
// The printed team list of a squad or an innings list: its lines computed from the rows, and the
// report document the shared renderer draws.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <vector>

#include "data/Database.h"
#include "print/ReportRenderer.h"
#include "setup/TeamRules.h"

namespace th {

struct TeamListLine {
  int position = 0;       // batting position (bowling position in a bowling list)
  QString name;           // first name, a blank, last name, then the role
  QColor colour;          // blue keeper, red captain, grey substitute; invalid: black
  QString stance;         // "Left Handed" / "Right Handed"
  QByteArray picture;     // the player's picture (JPEG bytes); empty: none
};

struct TeamListReport {
  QString title;          // "Team List for " / "Batting Team List for " / "Bowling Team List for " + club
  TeamDetails details;
  std::vector<TeamListLine> lines;
};

// The rows of the given keys (rfTeamPlayerMatch for a squad, rfTeamPlayer otherwise) in the
// mode's position order.
TeamListReport ReadTeamList(Connection& conn, TeamListMode mode, const QList<int>& keys, const TeamDetails& details);

// Page header with the match texts and the title, columns "Name", "Picture", "Batting Stance",
// one band per player alternating the info-background colour and white; the renderer adds the
// page footer with the page number and the date.
ReportDocument TeamListDocument(const TeamListReport& report);

}  // namespace th
