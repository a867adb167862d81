#pragma once
// A fresh database with one standard match and an innings of it, and the engine of the main
// window over a data module attached to the same file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "clock/CalendarDb.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {

// A row of BALL as the builder writes it (th::BallRow is the rules' reading of one).
using Ball = test::BallRow;

class CardFixture {
 public:
  explicit CardFixture(const MatchTypeRow& type = {}, int players = 11) : fb(db.conn()) {
    m = fb.standardMatch(type, players);
    innings = addInnings(m.home, m.opposition, &bat, &bowl);
  }
  ~CardFixture() {
    engine.reset();
    calendar.reset();
    if (dm) dm->Disconnect();
  }

  // Another innings of the match; its players are returned through bat and bowl.
  int addInnings(const SideKeys& batting, const SideKeys& bowling, std::vector<int>* batters = nullptr,
                 std::vector<int>* bowlers = nullptr, const InningsRow& extra = {}) {
    InningsRow s = extra;
    s.battingTeam = batting.team;
    s.bowlingTeam = bowling.team;
    const int key = fb.innings(m, s);
    std::vector<int> b = fb.inningsSide(key, batting);
    std::vector<int> f = fb.inningsSide(key, bowling);
    if (batters) *batters = b;
    if (bowlers) *bowlers = f;
    return key;
  }

  // Deliveries of one over by one bowler: batter, non-striker and bowler are indexes into
  // bat and bowl.
  int over(bool completed = true) { return fb.over(innings, 0, completed); }
  int ball(int over, const Ball& row) { return fb.ball(over, row); }
  Ball dot(int striker, int nonStriker, int bowler) const {
    Ball b;
    b.batter = bat[static_cast<size_t>(striker)];
    b.nonStriker = bat[static_cast<size_t>(nonStriker)];
    b.bowler = bowl[static_cast<size_t>(bowler)];
    return b;
  }

  void setAustralian(bool on) { db.exec(QStringLiteral("update CONTROLRECORD set blAustralian = %1").arg(on ? 1 : 0)); }

  void connect() {
    fb.commit();
    if (dm) return;
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db.path());
    calendar = std::make_unique<CalendarDb>(*dm);
    engine = std::make_unique<ScorecardEngine>(*dm, *calendar);
  }

  // Selecting the innings (lay out, then refresh) as the main window does.
  const ScorecardModel& show(int writeBack = 1, int which = 0) {
    connect();
    const int key = which ? which : innings;
    engine->LayOutInnings(key);
    engine->RefreshScorecard(key, writeBack);
    return engine->model();
  }

  TestDb db;
  FixtureBuilder fb;
  ScriptedPrompter prompter;
  StandardMatch m;
  int innings = 0;
  std::vector<int> bat, bowl;
  std::unique_ptr<TdfmCricket> dm;
  std::unique_ptr<CalendarDb> calendar;
  std::unique_ptr<ScorecardEngine> engine;
};

// The bowling row of the bowler at bowling index i.
inline const BowlingRow& bowlerRow(const ScorecardModel& card, int i) { return card.bowling.at(static_cast<size_t>(i)); }
inline const BattingRow& batterRow(const ScorecardModel& card, int i) { return card.batting.at(static_cast<size_t>(i)); }

}  // namespace th::test
