// The summary innings window driven through its editors against a real database: page checks,
// refusals that keep what was typed, the draft flag, a failed save, and two whole innings of
// real matches typed in from their cards and shown again as summary cards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <map>

#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "scorecard/CardFixture.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/fmInningsSummary.h"
#include "scoring/Delivery.h"
#include "support/Cricsheet.h"
#include "support/WidgetApp.h"

using namespace th;
using namespace th::test;

namespace {

const QString kDraft = QStringLiteral(" - This innings will be saved as draft");
const QString kValid = QStringLiteral("This innings is Valid and will be included in all reports");

void type(QLineEdit* e, const QString& text) {
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(e, text);
}
void pick(QComboBox* c, const QString& text) {
  int i = text.isEmpty() ? 0 : c->findText(text);
  if (i < 0) i = c->findText(text + QStringLiteral(" (Sub)"));  // the fielding side's substitutes
  ASSERT_GE(i, 0) << text.toStdString();
  c->setCurrentIndex(i);
}
void setTime(TDateEditor* d, QTimeEdit* t, TDateTime when) {
  d->setDate(toQDate(when));
  t->setTime(toQTime(when));
}

// One batsman as the scorer reads him off the card.
struct Entry {
  TDateTime in = 0, out = 0;
  int runs = 0, balls = 0, fours = 0, sixes = 0;
  QString how, bowler, fielder;
  int wicket = 0, fow = 0;
  QString partner;
  int partnerRuns = 0;
};

void enterBatsman(TfrmInningsSummary& w, int row, const Entry& e) {
  w.grdBatters->setCurrentCell(row, 4);
  w.btnBattersEdit->click();
  ASSERT_TRUE(w.btnBattersPost->isEnabled()) << row;
  w.btnClear->click();
  if (e.in) setTime(w.dtDateIn, w.dtTimeIn, e.in);
  w.txRuns->setText(QString::number(e.runs));
  w.txBalls->setText(QString::number(e.balls));
  w.tx4s->setText(QString::number(e.fours));
  w.tx6s->setText(QString::number(e.sixes));
  pick(w.cbDismissal, e.how);
  if (!e.how.isEmpty()) {
    if (e.out) setTime(w.dtDateOut, w.dtTimeOut, e.out);
    if (w.cbBowler->isEnabled()) pick(w.cbBowler, e.bowler);
    if (w.cbFielder->isEnabled() && !e.fielder.isEmpty()) pick(w.cbFielder, e.fielder);
    w.txWicketNo->setText(e.wicket ? QString::number(e.wicket) : QString());
    w.txFOW->setText(QString::number(e.fow));
    pick(w.cbNotOutBatter, e.partner);
    w.txNO_Score->setText(QString::number(e.partnerRuns));
  }
  w.btnBattersPost->click();
}

struct Bowling {
  QString overs;
  int maidens = 0, wides = 0, noBalls = 0, runs = 0;
};

void enterBowler(TfrmInningsSummary& w, int row, const Bowling& b) {
  w.grdBowlers->setCurrentCell(row, 0);
  w.btnBowlersEdit->click();
  w.btnClearBowler->click();
  w.txOvers->setText(b.overs);
  w.txMaidens->setText(QString::number(b.maidens));
  w.txBowlerWides->setText(QString::number(b.wides));
  w.txBowlerNoBalls->setText(QString::number(b.noBalls));
  w.txBowlerRuns->setText(QString::number(b.runs));
  w.btnBowlersPost->click();
}

// A copy of the innings' two sides in a new summary innings of the same match: the old team
// player's key gives the new one.
int summaryCopy(TestDb& db, FixtureBuilder& fb, int match, int from, std::map<int, int>& keys) {
  Query inn(db.conn(), "select * from INNINGS where rfInnings = :i");
  inn.setParam("i", from);
  inn.open();
  InningsRow r;
  r.match = match;
  r.battingTeam = inn.field("rfTeam_Batting").asInt();
  r.bowlingTeam = inn.field("rfTeam_Bowling").asInt();
  r.umpireFirst = inn.field("rfUmpire_First").asInt();
  r.umpireSecond = inn.field("rfUmpire_Second").asInt();
  r.venueEndStart = inn.field("rfVenueEnd_Start").asInt();
  // An imported innings has no clock; the scorer typing its card starts it at the match's 10 am.
  r.inningsTimeStamp = inn.field("dtInningsTimeStamp").isNull()
                           ? db.scalar(QStringLiteral("select dtStartDate from MATCH where rfMatch = %1").arg(match)).asDateTime() + 10.0 / 24
                           : inn.field("dtInningsTimeStamp").asDateTime();
  r.summary = true;
  const int key = fb.innings(r);
  Query tp(db.conn(), "select * from TEAMPLAYER where rfInnings = :i order by rfTeamPlayer");
  tp.setParam("i", from);
  tp.open();
  for (int i = 0; i < tp.recordCount(); ++i) {
    InningsPlayerRow p;
    p.battingPos = tp.fieldAt(i, "inBattingPos").asInt();
    p.bowlingPos = tp.fieldAt(i, "inBowlingPos").asInt();
    p.substitute = tp.fieldAt(i, "blSubstitute").asFlag();
    keys[tp.fieldAt(i, "rfTeamPlayer").asInt()] =
        fb.inningsPlayer(key, tp.fieldAt(i, "rfTeam").asInt(), tp.fieldAt(i, "rfPlayer").asInt(), p);
  }
  fb.commit();
  return key;
}

class SummaryWindow : public ::testing::Test {
 protected:
  void SetUp() override { widgetApp(); }
};

}  // namespace

TEST_F(SummaryWindow, TwoRealInningsTypedInFromTheirCardsShowTheSameCard) {
  struct Source {
    const char* file;
    size_t innings;
  };
  // The second is Sri Lanka's 223 at Centurion: an opener retired hurt and did not return.
  for (const Source& src : {Source{"odi_2003_wc_aus_v_sl_centurion.json", 0}, Source{"odi_2003_wc_aus_v_sl_centurion.json", 1},
                            Source{"odi_2019_wc_final_eng_v_nz.json", 0}}) {
    SCOPED_TRACE(src.file);
    TestDb db;
    FixtureBuilder fb(db.conn());
    const CricsheetMatch match = loadCricsheet(fb, cricsheetFile(QString::fromLatin1(src.file)));
    const CardInnings& inn = match.innings.at(src.innings);
    std::map<int, int> keys;
    const int summaryKey = summaryCopy(db, fb, match.match, inn.innings, keys);

    ScriptedPrompter prompter;
    TdfmCricket dm(prompter);
    dm.Connect(db.path());
    CalendarDb calendar(dm);
    ScorecardEngine engine(dm, calendar);
    ASSERT_TRUE(engine.LayOutInnings(inn.innings));
    engine.RefreshScorecard(inn.innings, 1);
    const ScorecardModel ball = engine.model();
    ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();

    // The file has no times: the scorer's own clock gives each row of the innings a minute from
    // 10 am, a batsman coming in at his first row and leaving at the row he was out on.
    const TDateTime start = db.scalar(QStringLiteral("select dtStartDate from MATCH where rfMatch = %1").arg(match.match)).asDateTime() + 10.0 / 24;
    std::map<int, int> cameIn, outRow;
    Query rows(db.conn(), QStringLiteral("select B.rfTeamPlayer_Batter, B.rfTeamPlayer_NotOutBatter, B.rfDismissal, B.blNonStrikerOut "
                                         "from BALL B join \"OVER\" O on O.rfOver = B.rfOver where O.rfInnings = %1 "
                                         "order by O.inOver, B.inBallNo").arg(inn.innings));
    rows.open();
    for (int r = 0; r < rows.recordCount(); ++r) {
      const int batter = rows.fieldAt(r, "rfTeamPlayer_Batter").asInt(), other = rows.fieldAt(r, "rfTeamPlayer_NotOutBatter").asInt();
      cameIn.emplace(batter, r);
      cameIn.emplace(other, r);
      if (rows.fieldAt(r, "rfDismissal").asInt() > 0) outRow.emplace(rows.fieldAt(r, "blNonStrikerOut").asFlag() ? other : batter, r + 1);
    }
    const TDateTime end = start + (rows.recordCount() + 2.0) / 1440;

    TfrmInningsSummary w(dm, prompter);
    ASSERT_TRUE(w.Open(summaryKey, match.calendar));
    w.show();
    type(w.txByes, QString::number(inn.extras.byes));
    type(w.txLegByes, QString::number(inn.extras.legByes));
    type(w.txWides, QString::number(inn.extras.wides));
    type(w.txNoBalls, QString::number(inn.extras.noBalls));
    type(w.txPenalties, QString::number(inn.extras.penalties));
    setTime(w.dtInningsEndDate, w.dtInningsEndTime, end);
    w.pgSummary->setCurrentIndex(1);
    ASSERT_EQ(w.pgSummary->currentIndex(), 1) << prompter.texts().join(" | ").toStdString();

    for (size_t i = 0; i < inn.batters.size(); ++i) {
      const CardBatter& b = inn.batters[i];
      ASSERT_EQ(w.grdBatters->item(static_cast<int>(i), 4)->text(), b.name);
      if (!b.batted) continue;
      Entry e;
      e.in = start + cameIn[b.teamPlayer] / 1440.0;
      e.out = start + (outRow.count(b.teamPlayer) ? outRow[b.teamPlayer] : rows.recordCount() + 1) / 1440.0;
      e.runs = b.runs;
      e.balls = b.balls;
      e.fours = b.fours;
      e.sixes = b.sixes;
      if (b.dismissal) {
        e.how = db.scalar(QStringLiteral("select txDescription from DISMISSAL where rfDismissal = %1").arg(b.dismissal)).asString();
        e.bowler = b.bowler;
        e.fielder = b.fielder;
        for (const CardWicket& fw : inn.fallOfWickets)
          if (fw.batter == b.name) {
            e.wicket = fw.wicket;
            e.fow = fw.score;
            e.partner = fw.partner;
            e.partnerRuns = fw.partnerRuns;
          }
      }
      enterBatsman(w, static_cast<int>(i), e);
      ASSERT_TRUE(prompter.shown.isEmpty()) << b.name.toStdString() << ": " << prompter.texts().join(" | ").toStdString();
    }
    const bool aus = db.scalar("select blAustralian from CONTROLRECORD").asFlag();
    const QString label = aus ? QStringLiteral("%1 for %2").arg(inn.wickets).arg(inn.total)
                              : QStringLiteral("%1 for %2").arg(inn.total).arg(inn.wickets);
    EXPECT_EQ(w.lblTotal->text(), label);

    w.pgSummary->setCurrentIndex(2);
    ASSERT_EQ(w.pgSummary->currentIndex(), 2);
    EXPECT_EQ(w.lblTotalBowler->text(), label);
    for (int r = 0; r < w.grdBowlers->rowCount(); ++r) {
      const CardBowler* b = inn.bowler(w.grdBowlers->item(r, 0)->text());
      if (!b) {
        // He did not bowl: the bowler left in edit at opening is posted empty.
        w.grdBowlers->setCurrentCell(r, 0);
        if (w.btnBowlersPost->isEnabled()) w.btnBowlersPost->click();
        continue;
      }
      enterBowler(w, r, Bowling{b->overs(), b->maidens, b->wides, b->noBalls, b->runs});
      ASSERT_TRUE(prompter.shown.isEmpty()) << b->name.toStdString() << ": " << prompter.texts().join(" | ").toStdString();
      EXPECT_EQ(w.grdBowlers->item(r, 4)->text(), QString::number(b->wickets)) << b->name.toStdString();
    }

    EXPECT_TRUE(w.btnApplyClick());
    EXPECT_EQ(prompter.texts(), QStringList{kValid});
    EXPECT_EQ(db.scalar(QStringLiteral("select blDraft from INNINGS where rfInnings = %1").arg(summaryKey)).asInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select inScore from INNINGS where rfInnings = %1").arg(summaryKey)).asInt(), inn.total);
    EXPECT_EQ(db.scalar(QStringLiteral("select inWickets from INNINGS where rfInnings = %1").arg(summaryKey)).asInt(), inn.wickets);
    EXPECT_FALSE(w.btnApply->isEnabled());

    // Pictures of the three pages, for the one looking at them.
    const QString shots = qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR");
    if (!shots.isEmpty() && src.innings == 0 && QString::fromLatin1(src.file).startsWith("odi_2003")) {
      w.resize(1000, 660);
      for (const auto& [page, file] : {std::pair{0, "summary-innings.png"}, std::pair{1, "summary-batting.png"},
                                       std::pair{2, "summary-bowling.png"}}) {
        w.pgSummary->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(shots + QLatin1Char('/') + QString::fromLatin1(file)));
      }
    }

    // The summary card says what the ball-by-ball card says.
    ASSERT_TRUE(engine.LayOutInnings(summaryKey));
    engine.RefreshScorecard(summaryKey, 0);
    const ScorecardModel& card = engine.model();
    EXPECT_TRUE(card.summary);
    EXPECT_EQ(card.total.runs, ball.total.runs);
    EXPECT_EQ(card.total.wickets, ball.total.wickets);
    for (int k = 0; k < exCount; ++k) EXPECT_EQ(card.extras[k].total, ball.extras[k].total) << k;
    ASSERT_EQ(card.batting.size(), ball.batting.size());
    for (size_t i = 0; i < card.batting.size(); ++i) {
      SCOPED_TRACE(ball.batting[i].name.toStdString());
      EXPECT_EQ(card.batting[i].total, ball.batting[i].total);
      EXPECT_EQ(card.batting[i].ballsFaced, ball.batting[i].ballsFaced);
      EXPECT_EQ(card.batting[i].howOut, ball.batting[i].howOut);
      EXPECT_EQ(card.batting[i].bowler, ball.batting[i].bowler);
    }
    ASSERT_EQ(card.bowling.size(), ball.bowling.size());
    for (size_t i = 0; i < card.bowling.size(); ++i) {
      SCOPED_TRACE(ball.bowling[i].name.toStdString());
      EXPECT_EQ(card.bowling[i].over, ball.bowling[i].over);
      EXPECT_EQ(card.bowling[i].maidens, ball.bowling[i].maidens);
      EXPECT_EQ(card.bowling[i].wides, ball.bowling[i].wides);
      EXPECT_EQ(card.bowling[i].noBalls, ball.bowling[i].noBalls);
      EXPECT_EQ(card.bowling[i].runs, ball.bowling[i].runs);
      EXPECT_EQ(card.bowling[i].wickets, ball.bowling[i].wickets);
    }
    ASSERT_EQ(card.fallOfWickets.size(), ball.fallOfWickets.size());
    for (size_t k = 0; k < card.fallOfWickets.size(); ++k) {
      EXPECT_EQ(card.fallOfWickets[k].heading, ball.fallOfWickets[k].heading);
      EXPECT_EQ(card.fallOfWickets[k].outgoing, ball.fallOfWickets[k].outgoing);
    }

    // One figure changed at a time is caught, saved as a draft, and mended again.
    const int firstOut = [&] {
      for (size_t i = 0; i < inn.batters.size(); ++i)
        if (inn.batters[i].out) return static_cast<int>(i);
      return -1;
    }();
    ASSERT_GE(firstOut, 0);
    const CardBatter& victim = inn.batters[static_cast<size_t>(firstOut)];
    // The first wicket's score raised above the second's.
    const CardWicket& first = inn.fallOfWickets.at(0);
    const CardWicket& second = inn.fallOfWickets.at(1);
    ASSERT_GT(second.score, first.score);
    int firstRow = -1;
    for (size_t i = 0; i < inn.batters.size(); ++i)
      if (inn.batters[i].name == first.batter) firstRow = static_cast<int>(i);
    struct Change {
      const char* what;
      std::function<void(int delta)> apply;
      QString message;  // before the draft suffix
    };
    const QString bowlersDiffer = QStringLiteral("The Bowlers figures does not match the Batsmens");
    const Change changes[] = {
        {"a batter's runs", [&](int d) {
           w.pgSummary->setCurrentIndex(1);
           w.grdBatters->setCurrentCell(firstOut, 4);
           w.btnBattersEdit->click();
           w.txRuns->setText(QString::number(victim.runs + d));
           w.btnBattersPost->click();
         }, bowlersDiffer},
        {"a bowler's runs", [&](int d) {
           w.pgSummary->setCurrentIndex(2);
           w.grdBowlers->setCurrentCell(0, 0);
           w.btnBowlersEdit->click();
           w.txBowlerRuns->setText(QString::number(inn.bowler(w.grdBowlers->item(0, 0)->text())->runs + d));
           w.btnBowlersPost->click();
         }, bowlersDiffer},
        {"an extra", [&](int d) {
           w.pgSummary->setCurrentIndex(0);
           type(w.txWides, QString::number(inn.extras.wides + d));
         }, bowlersDiffer},
        {"a fall-of-wickets score", [&](int d) {
           w.pgSummary->setCurrentIndex(1);
           w.grdBatters->setCurrentCell(firstRow, 4);
           w.btnBattersEdit->click();
           w.txFOW->setText(QString::number(d ? second.score + 1 : first.score));
           w.btnBattersPost->click();
         }, QStringLiteral("The score at Fall of Wicket 2 must exceed %1").arg(second.score + 1)},
    };
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      prompter.clear();
      c.apply(1);
      ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();
      EXPECT_TRUE(w.btnApplyClick());
      EXPECT_EQ(prompter.texts(), QStringList{c.message + kDraft});
      EXPECT_EQ(db.scalar(QStringLiteral("select blDraft from INNINGS where rfInnings = %1").arg(summaryKey)).asInt(), 1);
      prompter.clear();
      c.apply(0);
      EXPECT_TRUE(w.btnApplyClick());
      EXPECT_EQ(prompter.texts(), QStringList{kValid});
    }
    w.btnClose->click();
    EXPECT_FALSE(w.isVisible());
  }
}

namespace {

TDateTime on13(int h, int m) { return encodeDate(2024, 1, 13) + encodeTime(h, m); }

// The standard match's innings as a summary innings, started at 10:00 on 13 January 2024.
struct SummaryFixture {
  SummaryFixture() {
    f.db.exec(QStringLiteral("update INNINGS set blSummary = 1 where rfInnings = %1").arg(f.innings));
    f.connect();
    w = std::make_unique<TfrmInningsSummary>(*f.dm, f.prompter);
    EXPECT_TRUE(w->Open(f.innings, f.m.calendar));
    w->show();
  }
  Value innings(const char* column) {
    return f.db.scalar(QStringLiteral("select %1 from INNINGS where rfInnings = %2").arg(QLatin1String(column)).arg(f.innings));
  }
  Value player(const char* column, int teamPlayer) {
    return f.db.scalar(QStringLiteral("select %1 from TEAMPLAYER where rfTeamPlayer = %2").arg(QLatin1String(column)).arg(teamPlayer));
  }
  CardFixture f;
  std::unique_ptr<TfrmInningsSummary> w;
};

}  // namespace

TEST_F(SummaryWindow, RefusalsKeepWhatWasTypedAndAnUnbalancedInningsIsADraft) {
  SummaryFixture s;
  TfrmInningsSummary& w = *s.w;
  ScriptedPrompter& prompter = s.f.prompter;
  EXPECT_EQ(w.windowTitle(), "Summary Innings");
  EXPECT_EQ(w.pgSummary->currentIndex(), 0);
  EXPECT_FALSE(w.btnApply->isEnabled());
  EXPECT_EQ(w.dtInningsStart->text(), "13/01/2024 10:00");

  // The Innings page is left only with an end after the start, within the match's days.
  struct Page {
    TDateTime end;
    const char* message;
  };
  for (const Page& p : {Page{0, "The completion time of the Innings is required and must be after the start time"},
                        Page{on13(9, 0), "The completion time of the Innings is required and must be after the start time"},
                        Page{on13(12, 0) + 2, "The completion date of the Innings must be within the bounds of the Match"},
                        Page{on13(16, 0), ""}}) {
    prompter.clear();
    if (p.end) setTime(w.dtInningsEndDate, w.dtInningsEndTime, p.end);
    w.pgSummary->setCurrentIndex(1);
    EXPECT_EQ(prompter.texts(), p.message[0] ? QStringList{QString::fromLatin1(p.message)} : QStringList{});
    EXPECT_EQ(w.pgSummary->currentIndex(), p.message[0] ? 0 : 1) << p.message;
  }
  EXPECT_TRUE(w.btnApply->isEnabled());

  // Browsing: nothing to type into until Edit.
  EXPECT_FALSE(w.txRuns->isEnabled());
  EXPECT_FALSE(w.btnBattersPost->isEnabled());
  EXPECT_TRUE(w.btnBattersEdit->isEnabled());
  w.btnBattersEdit->click();
  EXPECT_TRUE(w.txRuns->isEnabled());
  EXPECT_FALSE(w.btnBattersEdit->isEnabled());
  // The dismissal decides which of its details can be entered.
  struct Enabled {
    const char* how;
    bool bowler, fielder, rest;
  };
  for (const Enabled& e : {Enabled{"", false, false, false}, Enabled{"Run Out", false, true, true},
                           Enabled{"Bowled", true, false, true}, Enabled{"Caught", true, true, true}}) {
    pick(w.cbDismissal, QString::fromLatin1(e.how));
    EXPECT_EQ(w.cbBowler->isEnabled(), e.bowler) << e.how;
    EXPECT_EQ(w.cbFielder->isEnabled(), e.fielder) << e.how;
    EXPECT_EQ(w.txWicketNo->isEnabled(), e.rest) << e.how;
    EXPECT_EQ(w.dtDateOut->isEnabled(), e.rest) << e.how;
  }
  pick(w.cbDismissal, QString());

  // Four fours and a six with 21 runs is refused and kept; 22 is posted.
  setTime(w.dtDateIn, w.dtTimeIn, on13(10, 0));
  type(w.txBalls, "15");
  type(w.tx4s, "4");
  type(w.tx6s, "1");
  type(w.txRuns, "21");
  prompter.clear();
  w.btnBattersPost->click();
  EXPECT_EQ(prompter.texts(), QStringList{"The runs scored cannot be less than the 6's and 4's combined"});
  EXPECT_TRUE(w.btnBattersPost->isEnabled()) << "still in edit";
  EXPECT_EQ(w.txRuns->text(), "21");
  prompter.clear();
  w.pgSummary->setCurrentIndex(2);
  EXPECT_EQ(prompter.texts(), QStringList{"Please Post unsaved changes"});
  EXPECT_EQ(w.pgSummary->currentIndex(), 1);
  prompter.clear();
  type(w.txRuns, "22");
  w.btnBattersPost->click();
  EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();
  EXPECT_EQ(w.grdBatters->item(0, 7)->text(), "22");
  EXPECT_EQ(w.grdBatters->item(0, 5)->text(), "Not Out");
  const bool aus = s.f.db.scalar("select blAustralian from CONTROLRECORD").asFlag();
  EXPECT_EQ(w.lblTotal->text(), aus ? "0 for 22" : "22 for 0");
  EXPECT_TRUE(s.player("inRunsScored", s.f.bat[0]).isNull()) << "posted, not saved";

  // The bowler left in edit at opening must be posted before the page can be left.
  w.pgSummary->setCurrentIndex(2);
  ASSERT_EQ(w.pgSummary->currentIndex(), 2);
  EXPECT_TRUE(w.btnBowlersPost->isEnabled());
  EXPECT_EQ(w.lblBowler->text(), "P01 South1");
  type(w.txOvers, "3.6");
  type(w.txBowlerRuns, "20");
  w.btnBowlersPost->click();
  EXPECT_EQ(prompter.texts(), QStringList{"The incompleted balls in an Over cannot be over .5"});
  prompter.clear();
  w.pgSummary->setCurrentIndex(0);
  EXPECT_EQ(prompter.texts(), QStringList{"Please Post unsaved changes"});
  prompter.clear();
  type(w.txOvers, "3.5");
  w.btnBowlersPost->click();
  EXPECT_TRUE(prompter.shown.isEmpty());

  // 22 runs off the bat, 20 off the bowler: saved as a draft, with the reason.
  EXPECT_TRUE(w.btnApplyClick());
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("The Bowlers figures does not match the Batsmens") + kDraft});
  EXPECT_EQ(s.innings("blDraft").asInt(), 1);
  EXPECT_EQ(s.player("inRunsScored", s.f.bat[0]).asInt(), 22);
  EXPECT_EQ(s.player("in4", s.f.bat[0]).asInt(), 4);
  EXPECT_EQ(s.player("ftOvers", s.f.bowl[0]).asDouble(), 3.5);
  EXPECT_FALSE(w.btnApply->isEnabled());

  // Balanced, it is valid.
  prompter.clear();
  w.btnBowlersEdit->click();
  type(w.txBowlerRuns, "22");
  w.btnBowlersPost->click();
  EXPECT_TRUE(w.btnApplyClick());
  EXPECT_EQ(prompter.texts(), QStringList{kValid});
  EXPECT_EQ(s.innings("blDraft").asInt(), 0);

  // Close asks while there is something to save; No stays, Yes drops it.
  w.btnBowlersEdit->click();
  type(w.txBowlerRuns, "30");
  w.btnBowlersPost->click();
  prompter.clear();
  prompter.answer(false, "There may be unsaved changes - close without saving?");
  w.btnClose->click();
  EXPECT_TRUE(w.isVisible());
  prompter.answer(true, "There may be unsaved changes - close without saving?");
  w.btnClose->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s.player("inRuns", s.f.bowl[0]).asInt(), 22);
}

TEST_F(SummaryWindow, AFailedSaveKeepsTheEntriesAndApplyStaysOn) {
  SummaryFixture s;
  TfrmInningsSummary& w = *s.w;
  ScriptedPrompter& prompter = s.f.prompter;
  setTime(w.dtInningsEndDate, w.dtInningsEndTime, on13(16, 0));
  w.pgSummary->setCurrentIndex(1);
  w.btnBattersEdit->click();
  setTime(w.dtDateIn, w.dtTimeIn, on13(10, 0));
  type(w.txBalls, "9");
  type(w.txRuns, "7");
  w.btnBattersPost->click();
  const Value draftBefore = s.innings("blDraft");
  // A lock the test can lift without changing the tables' definitions.
  s.f.db.exec("create table LOCKED_ROWS (x integer)");
  s.f.db.exec("insert into LOCKED_ROWS values (1)");
  s.f.db.exec("create exception E_LOCKED 'locked'");
  s.f.db.exec("create trigger TP_LOCKED for TEAMPLAYER before update as begin "
              "if (exists(select 1 from LOCKED_ROWS)) then exception E_LOCKED; end");
  prompter.clear();
  EXPECT_FALSE(w.btnApplyClick());
  const QStringList shown = prompter.texts();
  ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
  EXPECT_EQ(shown[0], QStringLiteral("The Bowlers figures does not match the Batsmens") + kDraft);
  EXPECT_TRUE(shown[1].startsWith("Could Not Save Changes - ")) << shown[1].toStdString();
  EXPECT_TRUE(w.btnApply->isEnabled());
  EXPECT_TRUE(s.innings("dtInningsEnd").isNull()) << "nothing of the save stays";
  EXPECT_EQ(s.innings("blDraft"), draftBefore);
  EXPECT_TRUE(s.player("inRunsScored", s.f.bat[0]).isNull());
  EXPECT_EQ(w.grdBatters->item(0, 7)->text(), "7");
  // Without the lock the same entries save.
  s.f.db.exec("delete from LOCKED_ROWS");
  prompter.clear();
  EXPECT_TRUE(w.btnApplyClick()) << prompter.texts().join(" | ").toStdString();
  EXPECT_EQ(s.player("inRunsScored", s.f.bat[0]).asInt(), 7);
  EXPECT_EQ(s.innings("blDraft").asInt(), 1);
}

TEST_F(SummaryWindow, TheScoreAtTheFallIsEnteredFirstUnlessAustralian) {
  for (const bool aus : {true, false}) {
    CardFixture f;
    f.setAustralian(aus);
    f.db.exec(QStringLiteral("update INNINGS set blSummary = 1 where rfInnings = %1").arg(f.innings));
    f.connect();
    TfrmInningsSummary w(*f.dm, f.prompter);
    ASSERT_TRUE(w.Open(f.innings, f.m.calendar));
    w.show();
    QWidget* next = w.dtTimeOut->nextInFocusChain();
    while (next && next != w.txWicketNo && next != w.txFOW) next = next->nextInFocusChain();
    EXPECT_EQ(next, aus ? static_cast<QWidget*>(w.txWicketNo) : w.txFOW) << aus;
    auto* row = w.findChild<QHBoxLayout*>("fowRow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->indexOf(w.txWicketNo) < row->indexOf(w.txFOW), aus) << aus;
  }
}

namespace {

// A club innings played through step by step, from which the scorer's card is written: each
// batsman's runs, how he left, and at each wicket the score, the batsman at the other end and
// his score. Batsmen are batting positions from 1; a step takes five minutes from 10:00.
struct Play {
  enum Kind { In, Runs, Extras, Out, Retire } kind;
  int who = 0;
  int n = 0;  // runs; for Out the dismissal code
};

struct PlayedCard {
  std::map<int, Entry> batsmen;          // by position, those who batted
  std::map<int, int> standExtras;        // extras of the stand ended by each wicket (and the last)
  std::map<int, int> partnerAtWicket;    // the position at the other end when each wicket fell
  int total = 0, extras = 0, wickets = 0;
};

PlayedCard playInnings(const std::vector<Play>& steps, const QStringList& names, const QString& bowler, const QString& fielder,
                       const std::function<QString(int)>& description) {
  PlayedCard c;
  std::vector<int> in;
  std::map<int, int> runs;
  TDateTime clock = on13(10, 0);
  int standExtras = 0;
  for (const Play& p : steps) {
    clock += 5.0 / 1440;
    if (p.kind == Play::Extras) {
      c.extras += p.n;
      c.total += p.n;
      standExtras += p.n;
      continue;
    }
    Entry& e = c.batsmen[p.who];
    switch (p.kind) {
      case Play::In:
        if (!e.in) e.in = clock;
        e.how.clear();  // back from a retirement
        in.push_back(p.who);
        break;
      case Play::Runs:
        runs[p.who] += p.n;
        c.total += p.n;
        break;
      case Play::Extras:
        break;
      case Play::Out:
      case Play::Retire: {
        std::erase(in, p.who);
        e.out = clock;
        e.how = description(p.kind == Play::Out ? p.n : Dismissal::Retired);
        if (p.kind == Play::Retire) break;
        ++c.wickets;
        e.wicket = c.wickets;
        e.fow = c.total;
        e.partner = names[in.front() - 1];
        e.partnerRuns = runs[in.front()];
        if (isBowlerWicketCode(p.n)) e.bowler = bowler;
        if (p.n == Dismissal::Caught || p.n == Dismissal::RunOut) e.fielder = fielder;
        c.standExtras[c.wickets] = standExtras;
        c.partnerAtWicket[c.wickets] = in.front();
        standExtras = 0;
        break;
      }
    }
  }
  c.standExtras[c.wickets + 1] = standExtras;
  for (auto& [who, e] : c.batsmen) {
    e.runs = runs[who];
    e.balls = e.runs + 3;
    if (e.how.isEmpty()) e.out = 0;
  }
  return c;
}

}  // namespace

// Cards with every kind of retirement, typed into the window as the scorer copies them, save
// valid; the same card with one partner's score at a wicket more than its stand can hold is a
// draft that names that stand.
TEST_F(SummaryWindow, CardsWithRetirementsSaveValidAndOneThatDoesNotAddUpIsADraft) {
  using P = Play;
  const struct {
    const char* name;
    std::vector<Play> steps;
    int wrongWicket;  // the wicket whose partner's score is then raised past what its stand can hold
    int raise;        // by this much; 0: one more than the stand's extras
  } cards[] = {
      {"retired hurt and did not return",
       {{P::In, 1}, {P::In, 2}, {P::Runs, 1, 12}, {P::Runs, 2, 4}, {P::Retire, 1}, {P::In, 3}, {P::Runs, 3, 9},
        {P::Extras, 0, 2}, {P::Out, 2, Dismissal::Bowled}, {P::In, 4}, {P::Runs, 4, 20}, {P::Runs, 3, 6},
        {P::Out, 3, Dismissal::Caught}, {P::In, 5}, {P::Runs, 5, 3}, {P::Extras, 0, 1}, {P::Runs, 4, 2}},
       2, 0},
      {"retired hurt before the first wicket and came back at the second",
       {{P::In, 1}, {P::In, 2}, {P::Runs, 1, 15}, {P::Runs, 2, 5}, {P::Retire, 1}, {P::In, 3}, {P::Runs, 3, 7},
        {P::Out, 2, Dismissal::Lbw}, {P::In, 4}, {P::Runs, 4, 11}, {P::Extras, 0, 3}, {P::Out, 4, Dismissal::Caught},
        {P::In, 1}, {P::Runs, 1, 21}, {P::Runs, 3, 8}, {P::Out, 1, Dismissal::Stumped}, {P::In, 5}, {P::Runs, 5, 4},
        {P::Extras, 0, 1}},
       // His 15 before retiring could belong to any stand before his return: only more than
       // those runs and the extras shows.
       3, 20},
      {"retired after a wicket, back and not out at the end",
       {{P::In, 1}, {P::In, 2}, {P::Runs, 1, 10}, {P::Runs, 2, 22}, {P::Out, 1, Dismissal::Bowled}, {P::In, 3},
        {P::Runs, 2, 6}, {P::Retire, 2}, {P::In, 4}, {P::Runs, 3, 14}, {P::Extras, 0, 2}, {P::Out, 3, Dismissal::RunOut},
        {P::In, 5}, {P::Runs, 4, 9}, {P::Out, 4, Dismissal::Caught}, {P::In, 2}, {P::Runs, 2, 17}, {P::Runs, 5, 3},
        {P::Extras, 0, 4}},
       1, 0},
      {"retired out",
       {{P::In, 1}, {P::In, 2}, {P::Runs, 1, 30}, {P::Runs, 2, 8}, {P::Extras, 0, 1}, {P::Out, 1, 11}, {P::In, 3},
        {P::Runs, 3, 5}, {P::Runs, 2, 30}, {P::Out, 2, 11}, {P::In, 4}, {P::Runs, 4, 12}, {P::Extras, 0, 2},
        {P::Out, 3, Dismissal::Bowled}, {P::In, 5}, {P::Runs, 5, 1}},
       3, 0},
  };
  for (const auto& card : cards) {
    SCOPED_TRACE(card.name);
    SummaryFixture s;
    TfrmInningsSummary& w = *s.w;
    ScriptedPrompter& prompter = s.f.prompter;
    QStringList names;
    for (int r = 0; r < w.grdBatters->rowCount(); ++r) names << w.grdBatters->item(r, 4)->text();
    auto description = [&](int code) {
      return s.f.db.scalar(QStringLiteral("select txDescription from DISMISSAL where rfDismissal = %1").arg(code)).asString();
    };
    const QString bowler = QStringLiteral("P01 South1"), fielder = QStringLiteral("P02 South1");
    const PlayedCard c = playInnings(card.steps, names, bowler, fielder, description);

    type(w.txWides, QString::number(c.extras));
    setTime(w.dtInningsEndDate, w.dtInningsEndTime, on13(16, 0));
    w.pgSummary->setCurrentIndex(1);
    for (const auto& [who, e] : c.batsmen) {
      enterBatsman(w, who - 1, e);
      ASSERT_TRUE(prompter.shown.isEmpty()) << who << ": " << prompter.texts().join(" | ").toStdString();
    }
    const bool aus = s.f.db.scalar("select blAustralian from CONTROLRECORD").asFlag();
    EXPECT_EQ(w.lblTotal->text(), aus ? QStringLiteral("%1 for %2").arg(c.wickets).arg(c.total)
                                      : QStringLiteral("%1 for %2").arg(c.total).arg(c.wickets));
    w.pgSummary->setCurrentIndex(2);
    ASSERT_EQ(w.pgSummary->currentIndex(), 2);
    w.grdBowlers->setCurrentCell(0, 0);
    enterBowler(w, 0, Bowling{QStringLiteral("20"), 0, c.extras, 0, c.total});
    EXPECT_TRUE(w.btnApplyClick());
    EXPECT_EQ(prompter.texts(), QStringList{kValid});
    EXPECT_EQ(s.innings("blDraft").asInt(), 0);

    // The partner at that wicket one run more than his stand's extras can hold.
    const int wicket = card.wrongWicket;
    int row = -1;
    for (const auto& [who, e] : c.batsmen)
      if (e.wicket == wicket) row = who - 1;
    ASSERT_GE(row, 0);
    const Entry& out = c.batsmen.at(row + 1);
    prompter.clear();
    w.pgSummary->setCurrentIndex(1);
    w.grdBatters->setCurrentCell(row, 4);
    w.btnBattersEdit->click();
    w.txNO_Score->setText(QString::number(out.partnerRuns + (card.raise ? card.raise : c.standExtras.at(wicket) + 1)));
    w.btnBattersPost->click();
    ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(" | ").toStdString();
    EXPECT_TRUE(w.btnApplyClick());
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Partnership between %1 and %2 is not correct").arg(names[row], out.partner) + kDraft});
    EXPECT_EQ(s.innings("blDraft").asInt(), 1);
  }
}

// A first innings entered as a summary counts in the lead of the chase scored ball by ball.
TEST_F(SummaryWindow, AChaseAfterASummaryInningsTrailsByItsTotal) {
  SummaryFixture s;
  TfrmInningsSummary& w = *s.w;
  setTime(w.dtInningsEndDate, w.dtInningsEndTime, on13(12, 0));
  w.pgSummary->setCurrentIndex(1);
  Entry opener;
  opener.in = on13(10, 0);
  opener.runs = 40;
  opener.balls = 35;
  enterBatsman(w, 0, opener);
  w.pgSummary->setCurrentIndex(2);
  enterBowler(w, 0, Bowling{QStringLiteral("6"), 0, 0, 0, 40});
  ASSERT_TRUE(w.btnApplyClick());
  ASSERT_EQ(s.f.prompter.texts(), QStringList{kValid});
  w.btnClose->click();

  std::vector<int> bat, bowl;
  const int chase = s.f.addInnings(s.f.m.opposition, s.f.m.home, &bat, &bowl);
  const int o = s.f.fb.over(chase, 0, false);
  for (int runs : {4, 1, 2, 0, 3}) {
    Ball b;
    b.batter = bat[0];
    b.nonStriker = bat[1];
    b.bowler = bowl[0];
    b.runs = runs;
    s.f.fb.ball(o, b);
  }
  const ScorecardModel& card = s.f.show(1, chase);
  EXPECT_EQ(card.status[spLead].text, QStringLiteral("Southbank 1 trails by 30 runs"));
}
