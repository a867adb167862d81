// A real innings scored again through the ball-entry window's own save path: every delivery of
// the first innings of a Cricsheet match is entered in the window (controls set, Apply clicked)
// over by over, and the main card must be the one the engine gives for the rows loaded directly.
#include <gtest/gtest.h>

#include <QLabel>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "data/dmCricket.h"
#include "scoring/Overs.h"
#include "scoring/fmBall.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

QStringList cardTexts(const ScorecardModel& m) {
  QStringList t;
  for (const CardGrid& g : {m.battingGrid(), m.bowlingGrid(), m.wicketsGrid(), m.oversGrid()})
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) t << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(g.text(r, c));
  for (const StatusText& s : m.status) t << s.text;
  return t;
}

struct Row {
  int over = 0;
  bool completed = false;
  std::vector<std::pair<QString, Value>> fields;  // the BALL columns the scorer enters
  int bowler = 0;
  int dismissal = 0;
  bool nonStrikerOut = false;
  TDateTime stamp = 0;
};

class BallEntryReplay : public MainWindowTest {};

TEST_F(BallEntryReplay, RealInningsThroughTheWindowGivesTheEnginesCard) {
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  const int innings = match.innings.at(0).innings;
  ASSERT_EQ(db.count(QStringLiteral("INNINGSEVENT")), 0) << "team penalties are entered in a window of their own";
  start();
  openInnings(match.season, match.grade, match.match, innings);
  // As after a save: the totals written back, which the lead reads.
  display().Refresh(innings, 1);
  const QStringList direct = cardTexts(display().Model());
  ASSERT_GT(display().Model().total.runs, 100);

  // The rows as loaded, then the innings emptied of them (and of the times the card derived).
  const QStringList entered = {QStringLiteral("rfTeamPlayer_Batter"), QStringLiteral("rfTeamPlayer_NotOutBatter"),
                               QStringLiteral("rfTeamPlayer_Fielder"), QStringLiteral("inRuns"), QStringLiteral("inByes"),
                               QStringLiteral("inLegBye"), QStringLiteral("inWide"), QStringLiteral("inNoBall"),
                               QStringLiteral("blPenalty"), QStringLiteral("blFreeHit"), QStringLiteral("inAngle"),
                               QStringLiteral("inPower"), QStringLiteral("rfDismissal"), QStringLiteral("blNonStrikerOut")};
  std::vector<Row> rows;
  {
    Query q(db.conn(), QStringLiteral("select B.*, O.inOver, O.blCompleted from BALL B join OVER O on O.rfOver = B.rfOver "
                                      "where O.rfInnings = %1 order by O.inOver, B.inBallNo").arg(innings));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      Row r;
      r.over = q.field(QStringLiteral("inOver")).asInt();
      r.completed = q.field(QStringLiteral("blCompleted")).asFlag();
      for (const QString& f : entered) r.fields.push_back({f, q.field(f)});
      r.bowler = q.field(QStringLiteral("rfTeamPlayer_Bowler")).asInt();
      r.dismissal = q.field(QStringLiteral("rfDismissal")).asInt();
      r.nonStrikerOut = q.field(QStringLiteral("blNonStrikerOut")).asFlag();
      r.stamp = q.field(QStringLiteral("dtTimeStamp")).asDateTime();
      rows.push_back(r);
    }
  }
  w.reset();
  db.exec(QStringLiteral("delete from BALL where rfOver in (select rfOver from OVER where rfInnings = %1)").arg(innings));
  db.exec(QStringLiteral("delete from OVER where rfInnings = %1").arg(innings));
  db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = null, dtTimeOut = null, bl50 = null, bl100 = null where rfInnings = %1").arg(innings));
  db.exec(QStringLiteral("delete from INNINGSBALLEVENT where rfInnings = %1").arg(innings));
  db.exec(QStringLiteral("update INNINGS set bl50 = null, bl100 = null, bl150 = null, bl200 = null, bl250 = null, bl300 = null, "
                         "inScore = null, inWickets = null where rfInnings = %1").arg(innings));
  start();
  openInnings(match.season, match.grade, match.match, innings);
  // The milestones are recorded; while the ball window is open they are its band.
  QStringList congratulated;
  display().ShowCongratulations = [&](const QString& text) { congratulated << text; };

  size_t next = 0;
  int saved = 0;
  while (next < rows.size()) {
    const int over = rows[next].over;
    size_t end = next;
    while (end < rows.size() && rows[end].over == over) ++end;
    prompter.clear();
    // Answered like the scorer who kept the book: completed as it was recorded.
    prompter.answer(rows[next].completed);
    auto ran = whenModal<TfrmBall>([&](TfrmBall& f) {
      EXPECT_EQ(f.entry().OverNo(), over);
      for (size_t i = next; i < end; ++i) {
        const Row& r = rows[i];
        if (r.bowler != f.entry().Bowler()) {
          prompter.answer(true, kChangeBowlerQuestion);
          f.btnChangeBowler->click();
          f.cboBowler->setCurrentIndex(f.cboBowler->findData(r.bowler));
        }
        f.entry().Now = [stamp = r.stamp] { return stamp; };
        Dataset& b = f.entry().Balls();
        for (const auto& [name, value] : r.fields) b.setField(name, value);
        // The striker's Out box has no column: ticked for a dismissal of the striker.
        QSignalBlocker block(f.chkStrikerOut);
        f.chkStrikerOut->setChecked(r.dismissal != 0 && !r.nonStrikerOut);
        f.btnSave->click();
        if (f.lblMilestone->isVisible()) congratulated << f.lblMilestone->text();
        if (!prompter.texts(ScriptedPrompter::Kind::Error).isEmpty()) {
          ADD_FAILURE() << "over " << over << " row " << (i - next + 1) << ": "
                        << prompter.texts().join(u'|').toStdString();
          return;
        }
        ++saved;
      }
    });
    w->windows.BallEntry(innings, 0, QString(), rows[next].bowler);
    ASSERT_TRUE(*ran);
    if (HasFailure()) return;
    next = end;
  }
  EXPECT_EQ(saved, static_cast<int>(rows.size()));
  EXPECT_EQ(db.count(QStringLiteral("OVER"), QStringLiteral("rfInnings = %1").arg(innings)), match.innings[0].overRows);
  // The card as the scorer sees it after closing the last over, and afresh.
  const QStringList replayed = cardTexts(display().Model());
  EXPECT_EQ(replayed, direct);
  EXPECT_FALSE(congratulated.isEmpty());
  openInnings(match.season, match.grade, match.match, match.innings.at(1).innings);
  openInnings(match.season, match.grade, match.match, innings);
  EXPECT_EQ(cardTexts(display().Model()), direct);
}

}  // namespace
}  // namespace th::test
