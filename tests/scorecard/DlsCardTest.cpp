// The rain rule on the card when rain ends the chase for good: the result by the par score, on
// the card and in the JSON card.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "CardFixture.h"
#include "scoring/InningsEnd.h"
#include "support/CliRun.h"

namespace th::test {
namespace {

// Team 1: 200 in 40 overs. The chase: `perOver` runs an over for 20 overs, two wickets, then
// rain for good. By hand: R1 = 89.3; R2 = 89.3 - 52.4 (20 overs left, two down) = 36.9;
// par = 200 x 36.9 / 89.3 = 82.6, so 82.
struct EndedChase : CardFixture {
  explicit EndedChase(int perOver) : CardFixture(typeOf40()) {
    for (int o = 1; o <= 40; ++o) {
      const int ov = over();
      for (int b = 1; b <= 6; ++b) {
        Ball r = dot(0, 1, o % 5);
        r.runs = b == 1 ? 0 : 1;
        ball(ov, r);
      }
    }
    std::vector<int> bat2, bowl2;
    chase = addInnings(m.opposition, m.home, &bat2, &bowl2);
    int last = 0;
    for (int o = 1; o <= 20; ++o) {
      const int ov = fb.over(chase, o, true);
      for (int b = 1; b <= 6; ++b) {
        Ball r;
        const bool out = (o == 5 || o == 10) && b == 6;
        r.batter = bat2[out ? (o == 5 ? 0 : 2) : (o < 5 || (o == 5 && b < 6) ? 0 : (o < 10 ? 2 : 3))];
        r.nonStriker = bat2[1];
        r.bowler = bowl2[o % 5];
        r.runs = out ? 0 : (b <= perOver ? 1 : 0);
        r.dismissal = out ? 1 : 0;
        last = ball(ov, r);
      }
    }
    fb.note(chase, QStringLiteral("Rain: no further play"), encodeDateTime(2024, 1, 13, 17, 0), last,
            fb.codeRow(QStringLiteral("EVENT"), QStringLiteral("RAINX"), QStringLiteral("Rain, abandoned")));
    db.exec(QStringLiteral("update INNINGSBALLEVENT set inRevisedOvers = 20 where rfInnings = %1").arg(chase));
  }
  static MatchTypeRow typeOf40() {
    MatchTypeRow t;
    t.maxOvers = 40;
    t.maxOversPerBowler = 8;
    return t;
  }
  int chase = 0;
};

TEST(DlsCard, RainEndingTheChaseGivesTheResultByTheParScore) {
  struct Case {
    int perOver;  // singles off the first balls of each over (the wickets fall to the sixth)
    QString result;
  } cases[] = {
      // 5 an over: 100 for 2, above the par of 82.
      {5, QStringLiteral(" won by 8 wickets (DLS method)")},
      // 4 an over: 80 for 2, two short of the par.
      {4, QStringLiteral(" won by 2 runs (DLS method)")},
  };
  for (const Case& c : cases) {
    EndedChase f(c.perOver);
    f.show(1, f.innings);
    const ScorecardModel& card = f.show(1, f.chase);
    EXPECT_TRUE(card.status[spDls].text.endsWith(c.result)) << card.status[spDls].text.toStdString();
    EXPECT_EQ(card.dls.result, card.status[spDls].text);
    EXPECT_EQ(card.dls.target, 83);
    EXPECT_EQ(card.dls.parNow, -1);
    // The winner: the chasing side above par, the other below.
    const QString winner = c.perOver == 5 ? card.work.opposition : card.work.home;
    EXPECT_TRUE(card.status[spDls].text.startsWith(winner)) << winner.toStdString();

    // The JSON card carries the same.
    f.dm->Disconnect();
    f.dm.reset();
    f.db.detach();
    const CliRun run = runCli({QStringLiteral("scorecard"), QStringLiteral("--db"), f.db.path(), QStringLiteral("--innings"),
                               QString::number(f.chase), QStringLiteral("--json")});
    f.db.reattach();
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("dls")].toObject()[QStringLiteral("target")].toInt(), 83);
    EXPECT_EQ(json[QStringLiteral("dls")].toObject()[QStringLiteral("overs")].toString(), QStringLiteral("20"));
    EXPECT_EQ(json[QStringLiteral("dls")].toObject()[QStringLiteral("result")].toString(), card.dls.result);
    EXPECT_EQ(json[QStringLiteral("status")].toObject()[QStringLiteral("dls")].toString(), card.dls.result);
  }
}

// The end of the rain-cut chase is the card's and the ball window's alike, also before any
// refresh of the chase stored its revised target: over at its 20 overs, with the par to pass.
TEST(DlsCard, TheBallWindowSeesTheRainCutChaseEndAsTheCardDoes) {
  EndedChase f(4);  // 80 for 2 after the 20 overs rain left, two short of the par
  f.show(1, f.innings);
  MatchRules rules;
  rules.inMaxOvers = 40;
  rules.blLimitedOvers = true;
  const InningsEnd end = ReadInningsEnd(*f.dm, f.chase, rules, 11, false);
  EXPECT_EQ(end.kind, InningsEndKind::OversDone);
  EXPECT_EQ(end.text, QStringLiteral("20 overs bowled - the innings is over at 80 for 2"));
  const ScorecardModel& card = f.show(1, f.chase);
  EXPECT_EQ(card.status[spRequiredRate].text, "");
  EXPECT_EQ(card.status[spProjected].text, "");
}

// The chase cut at 10 overs, two down, to 20 overs, and played out to its revised end: the result
// is the par score's, not the lead against Team 1's 200. By hand: R2 = 89.3 - (67.3 - 30.8) = 52.8,
// par = 200 x 52.8 / 89.3 = 118.2, so 118; 5 an over makes 100 for 2 in the 20 overs.
TEST(DlsCard, AChasePlayedOutToItsRevisedOversGivesTheResultByTheParScore) {
  EndedChase f(5);
  const int tenth = f.db.scalar(QStringLiteral("select max(B.rfBall) from BALL B join \"OVER\" O on O.rfOver = B.rfOver "
                                               "where O.rfInnings = %1 and O.inOver = 10").arg(f.chase)).asInt();
  f.db.exec(QStringLiteral("update INNINGSBALLEVENT set rfBall = %1 where rfInnings = %2").arg(tenth).arg(f.chase));
  f.show(1, f.innings);
  const ScorecardModel& card = f.show(1, f.chase);
  EXPECT_EQ(card.dls.target, 119);
  EXPECT_EQ(card.status[spDls].text, card.work.home + QStringLiteral(" won by 18 runs (DLS method)"));
  EXPECT_EQ(card.dls.result, card.status[spDls].text);
  EXPECT_EQ(card.dls.parNow, -1);
  EXPECT_TRUE(card.status[spRequiredRate].text.isEmpty()) << card.status[spRequiredRate].text.toStdString();
}

}  // namespace
}  // namespace th::test
