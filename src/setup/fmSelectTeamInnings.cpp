#include "setup/fmSelectTeamInnings.h"

#include "data/dmCricket.h"
#include "setup/TeamRules.h"

namespace th {

TfrmSelectTeamInnings::TfrmSelectTeamInnings(TdfmCricket& dm, int rfTeam, int rfInnings, bool batting, QWidget* parent)
    : TfrmSelectMatchTeam(dm, Kind{}, parent) {
  setObjectName(QStringLiteral("frmSelectTeamInnings"));
  setWindowTitle(QStringLiteral("Select Team Innings"));
  auto text = [](const QString& title, const QString& field) { return GridColumn::text(title, field); };
  Kind k;
  k.previousSql = QStringLiteral("select * from PREVIOUSINNINGS(:rfTeam_To, :Batters, :blGradeFiltered)");
  k.previousColumns = {text(batting ? QStringLiteral("Batting Club") : QStringLiteral("Bowling Club"), QStringLiteral("SELECTEDCLUB")),
                       text(QStringLiteral("Season"), QStringLiteral("TXSEASON")),
                       text(QStringLiteral("Grade"), QStringLiteral("TXGRADE")),
                       text(QStringLiteral("Home Club"), QStringLiteral("CLUB1")),
                       text(QStringLiteral("Opposition Club"), QStringLiteral("CLUB2")),
                       text(QStringLiteral("Innings"), QStringLiteral("ININNINGS"))};
  k.sourceSql = QStringLiteral(
                    "select P.txFirstName, P.txLastName, TP.inBattingPos, TP.inBowlingPos, P.blActive from TeamPlayer TP, "
                    "Player P where TP.rfTeam = :rfTeam and TP.rfInnings = :rfInnings and TP.rfPlayer = P.rfPlayer") +
                (batting ? QStringLiteral(" Order by inBattingPos") : QStringLiteral(" Order by inBowlingPos"));
  // The position of the other order is not shown.
  k.sourceColumns = {text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
                     text(QStringLiteral("Last Name"), QStringLiteral("txLastName")),
                     batting ? text(QStringLiteral("Batting Pos"), QStringLiteral("inBattingPos"))
                             : text(QStringLiteral("Bowling Pos"), QStringLiteral("inBowlingPos")),
                     GridColumn::flag(QStringLiteral("Active"), QStringLiteral("blActive"))};
  k.playedHeading = QStringLiteral("Innings Played");
  k.bindSource = [](Query& source, const Query& previous) {
    source.setParam(QStringLiteral("rfTeam"), previous.field(QStringLiteral("RFTEAM")));
    source.setParam(QStringLiteral("rfInnings"), previous.field(QStringLiteral("RFINNINGS")));
  };
  k.copy = [this, rfTeam, rfInnings] {
    return CopyInningsTeam(dm_, previous().field(QStringLiteral("RFTEAM")).asInt(),
                           previous().field(QStringLiteral("RFINNINGS")).asInt(), rfTeam, rfInnings, dm_.prompter());
  };
  previous().setParam(QStringLiteral("rfTeam_To"), Value(rfTeam));
  previous().setParam(QStringLiteral("Batters"), Value(batting ? QStringLiteral("Y") : QStringLiteral("N")));
  setKind(k);
}

}  // namespace th
