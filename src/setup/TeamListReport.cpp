#include "setup/TeamListReport.h"

#include <QStringList>

#include "data/unGlobals.h"
#include "widgets/DatasetModel.h"
#include "setup/ReferenceRules.h"

namespace th {

TeamListReport ReadTeamList(Connection& conn, TeamListMode mode, const QList<int>& keys, const TeamDetails& details) {
  TeamListReport report;
  report.details = details;
  const bool squad = mode == TeamListMode::Squad;
  report.title = (squad ? QStringLiteral("Team List for ")
                  : mode == TeamListMode::Batting ? QStringLiteral("Batting Team List for ")
                                                  : QStringLiteral("Bowling Team List for ")) +
                 details.teamClub;
  if (keys.isEmpty()) return report;
  // The keys are whole numbers of the program's own: nothing typed reaches the statement.
  QStringList list;
  for (int k : keys) list << QString::number(k);
  const QString sql =
      (squad ? QStringLiteral("SELECT P.*, TP.* FROM Player P, TeamPlayerMatch TP WHERE P.rfPlayer = TP.rfPlayer   AND "
                              "TP.rfTeamPlayerMatch in (")
             : QStringLiteral("SELECT P.*, TP.* FROM Player P, TeamPlayer TP WHERE P.rfPlayer = TP.rfPlayer   AND "
                              "TP.rfTeamPlayer in (")) +
      list.join(u',') + u')' +
      (mode == TeamListMode::Bowling ? QStringLiteral(" ORDER BY TP.inBowlingPos ") : QStringLiteral(" ORDER BY TP.inBattingPos "));
  Query q(conn, sql);
  q.open();
  const QString pos = mode == TeamListMode::Bowling ? QStringLiteral("inBowlingPos") : QStringLiteral("inBattingPos");
  for (int r = 0; r < q.recordCount(); ++r) {
    auto f = [&](const char* name) { return q.fieldAt(r, QString::fromLatin1(name)); };
    TeamListLine line;
    line.position = f(pos.toLatin1().constData()).asInt();
    line.name = f("txFirstName").asString() + u' ' + f("txLastName").asString();
    if (f("blWicketKeeper").asFlag()) {
      line.name += QStringLiteral(" (Wicket Keeper)");
      line.colour = QColor(0, 0, 255);
    }
    if (f("blCaptain").asFlag()) {
      line.name += QStringLiteral(" (Captain)");
      line.colour = QColor(255, 0, 0);
    } else if (f("blViceCaptain").asFlag()) {
      line.name += QStringLiteral(" (Vice Captain)");
    } else if (f("blSubstitute").asFlag()) {
      line.name += QStringLiteral(" (Substitute)");
      line.colour = QColor(128, 128, 128);
    }
    line.stance = stanceText(f("txBattingStance"));
    line.picture = f("biPicture").asBlob();
    report.lines.push_back(line);
  }
  return report;
}

ReportDocument TeamListDocument(const TeamListReport& report) {
  ReportDocument doc;
  const TeamDetails& d = report.details;
  doc.title = report.title;
  doc.headerLines = {QStringLiteral("Match: ") + d.home + QStringLiteral(" V ") + d.opposition,
                     QStringLiteral("Played At: ") + d.venue,
                     QStringLiteral("Season: ") + d.season + QStringLiteral("     Grade: ") + d.grade,
                     QStringLiteral("Start Date: ") + (d.startDate != 0 ? shortDate(d.startDate) : QString()) +
                         QStringLiteral("     End Date: ") + (d.endDate != 0 ? shortDate(d.endDate) : QString())};
  doc.columns = {{QStringLiteral("Name"), 0, Qt::AlignLeft},
                 {QStringLiteral("Picture"), 30, Qt::AlignCenter},
                 {QStringLiteral("Batting Stance"), 40, Qt::AlignLeft}};
  doc.fontSize = 10;
  // Band heights of 72 and 34 pixels of a 96 dpi screen, in millimetres.
  constexpr double kPictureBand = 72 * 25.4 / 96.0;
  constexpr double kPlainBand = 34 * 25.4 / 96.0;
  for (size_t i = 0; i < report.lines.size(); ++i) {
    const TeamListLine& line = report.lines[i];
    ReportCell name;
    // A substitute holds no position.
    name.text = (line.position > 0 ? QString::number(line.position) + QStringLiteral(". ") : QString()) + line.name;
    name.colour = line.colour;
    name.align = Qt::AlignLeft | Qt::AlignVCenter;
    ReportCell picture;
    const QImage image = DecodeBlobPicture(Value::blob(line.picture));
    if (!image.isNull()) {
      picture.picture = image;
      picture.pictureHeight = kPictureBand - 2;
    }
    ReportCell stance;
    stance.text = line.stance;
    stance.align = Qt::AlignLeft | Qt::AlignVCenter;
    ReportBand& band = doc.addBand(BandKind::Detail, {name, picture, stance});
    band.height = image.isNull() ? kPlainBand : kPictureBand;
    band.background = i % 2 == 0 ? colors::infoBackground() : colors::window();
  }
  return doc;
}

}  // namespace th
