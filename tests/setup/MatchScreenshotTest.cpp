// Pictures of the match, squad, innings and team windows and of a team list page for the
// documentation. Written only when TALLYHAWK_SCREENSHOT_DIR names a folder; otherwise skipped.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "MatchFixture.h"
#include "scoring/fmMaintainInnings.h"
#include "setup/TeamListReport.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBrowseTeam.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmMaintainMatch.h"
#include "setup/fmMaintainMatchPlayer.h"
#include "setup/fmMaintainPlayerDirect.h"
#include "setup/fmMaintainTeamPlayer.h"
#include "setup/fmSelectMatchTeam.h"

using namespace th;
using namespace th::test;

namespace {

void shoot(QWidget& w, const QString& name) {
  w.show();
  QApplication::processEvents();
  const QImage img = w.grab().toImage();
  ASSERT_FALSE(img.isNull()) << name.toStdString();
  EXPECT_TRUE(img.save(QDir(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR")).filePath(name + ".png"))) << name.toStdString();
}

QByteArray portrait(QColor c) {
  QImage img(90, 110, QImage::Format_RGB32);
  img.fill(c);
  QPainter p(&img);
  p.setBrush(QColor(235, 200, 170));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(25, 15, 40, 45));
  p.drawRoundedRect(QRect(15, 65, 60, 45), 12, 12);
  p.end();
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG");
  return bytes;
}

class MatchScreenshots : public MatchFixture {};

}  // namespace

TEST_F(MatchScreenshots, MatchSquadInningsAndTeamWindows) {
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SCREENSHOT_DIR")) GTEST_SKIP() << "TALLYHAWK_SCREENSHOT_DIR not set";
  QDir().mkpath(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR"));
  const StandardMatch m = fb.standardMatch({}, 11);
  const MatchKeys earlier = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                      .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                      .startDate = encodeDate(2023, 12, 2)});
  for (int i = 0; i < 11; ++i) fb.squadMember(earlier.homeTeam, m.home.players[i], i + 1);
  const int sub = fb.player("Sam", "Reserve");
  fb.squadMember(m.home.team, sub, 0, {.substitute = true});
  fb.connection().executeImmediate(QStringLiteral("update TEAMPLAYERMATCH set blCaptain = 1 where inBattingPos = 3"));
  fb.connection().executeImmediate(QStringLiteral("update TEAMPLAYERMATCH set blWicketKeeper = 1 where inBattingPos = 7"));
  Query pic(fb.connection(), QStringLiteral("update PLAYER set biPicture = :p where rfPlayer = :k"));
  const QColor colours[] = {QColor(40, 110, 60), QColor(30, 60, 130), QColor(120, 40, 40)};
  for (int i = 0; i < 3; ++i) {
    pic.setParam(QStringLiteral("p"), Value::blob(portrait(colours[i])));
    pic.setParam(QStringLiteral("k"), Value(m.home.players[i * 3]));
    pic.execute();
  }
  const int innings = fb.innings(m, {.note = QStringLiteral("Overcast, pitch damp")});
  {
    TfrmMaintainMatch w(dm());
    w.Open(m.match, m.grade);
    shoot(w, "maintain-match");
  }
  {
    TfrmMaintainInnings w(dm());
    w.Open(innings, m.match);
    shoot(w, "maintain-innings");
  }
  {
    TfrmBrowseMatchPlayer w(dm(), m.home.team, false);
    shoot(w, "browse-match-player");
    w.teamList().list.locate({"inBattingPos"}, {Value(3)});
    w.teamList().list.edit();
    TfrmMaintainMatchPlayer e(w.teamList(), &w);
    shoot(e, "maintain-match-player");
    e.reject();
    TfrmBulkSelectMatchPlayers b(w.teamList(), &w);
    b.resize(640, 380);
    shoot(b, "bulk-select-match-players");
    // The team list as printed.
    QList<int> keys;
    for (int r = 0; r < w.teamList().list.recordCount(); ++r)
      keys << w.teamList().list.fieldAt(r, "rfTeamPlayerMatch").asInt();
    const ReportDocument doc =
        TeamListDocument(ReadTeamList(dm().dbCricket, TeamListMode::Squad, keys, w.teamList().details()));
    EXPECT_TRUE(ReportRenderer::pageImage(doc, 0, 110)
                    .save(QDir(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR")).filePath("team-list-page.png")));
  }
  {
    const MatchKeys next = fb.match({.grade = m.grade, .homeClub = m.home.club, .oppositionClub = m.opposition.club,
                                     .venue = m.venue.venue, .calendar = m.calendar, .matchType = m.matchType,
                                     .startDate = encodeDate(2024, 2, 3)});
    fb.commit();
    TfrmSelectMatchTeam w(dm(), next.homeTeam);
    w.resize(820, 380);
    shoot(w, "select-match-team");
  }
  {
    TfrmBrowseTeamPlayer w(dm(), innings, m.opposition.team, false, false);
    shoot(w, "browse-team-player");
    TfrmMaintainTeamPlayer e(w.teamList(), &w);
    w.teamList().list.edit();
    shoot(e, "maintain-team-player");
    e.reject();
  }
  {
    dm().qryInnings.setParam("rfMatch", Value(m.match));
    dm().qryInnings.reopen();
    const FieldLink link{&dm().qryInnings, QStringLiteral("rfTeam_Batting")};
    TfrmBrowseTeam w(dm(), m.match);
    w.Open(link, link, false);
    shoot(w, "browse-team");
  }
  {
    auto players = TfrmMaintainPlayerDirect::PlayerList(dm());
    TfrmMaintainPlayerDirect w(*players);
    w.Open(0, true);
    shoot(w, "maintain-player-direct");
  }
}
