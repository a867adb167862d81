// A multi-row apply of the squad and innings lists (a move, a bulk selection) that the server
// refuses at its second row: reported once, nothing of it committed by a later save, the list
// still usable.
#include <QApplication>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "MatchFixture.h"
#include "setup/fmBrowseMatchPlayer.h"
#include "setup/fmBrowseTeamPlayer.h"
#include "setup/fmBulkSelectMatchPlayers.h"
#include "setup/fmBulkSelectTeamPlayers.h"

using namespace th;
using namespace th::test;
using Kind = ScriptedPrompter::Kind;

namespace {

class ListApplyFailure : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    m = fb.standardMatch();
    innings = fb.innings(m);
    fb.inningsSide(innings, m.home);
    fb.inningsSide(innings, m.opposition);
    newcomers = {fb.player("Nat", "Newcomer"), fb.player("Ollie", "Oddman")};
    // The server refuses any insert or update of a row of a player named in TEST_REFUSED.
    db.exec("create table TEST_REFUSED (rfPlayer integer)");
    db.exec("create exception E_TEST_REFUSED 'row refused by the test'");
    for (const char* table : {"TEAMPLAYERMATCH", "TEAMPLAYER"})
      db.exec(QStringLiteral("create trigger T_TEST_%1 for %1 before insert or update as begin "
                             "if (exists(select 1 from TEST_REFUSED R where R.rfPlayer = new.rfPlayer)) then "
                             "exception E_TEST_REFUSED; end").arg(QLatin1String(table)));
    fb.commit();
  }

  StandardMatch m;
  int innings = 0;
  QList<int> newcomers;
};

// The list's rows as stored, seen from the test's own connection (committed rows only): player
// and position, one text per row in player order.
QStringList stored(TestDb& db, const TeamList& l) {
  QStringList rows;
  const QString where = l.squad() ? QStringLiteral("rfTeam = %1").arg(l.team())
                                  : QStringLiteral("rfTeam = %1 and rfInnings = %2").arg(l.team()).arg(l.innings());
  Query q(db.conn(), QStringLiteral("select rfPlayer, %1 as P from %2 where %3 order by rfPlayer")
                         .arg(l.positionColumn(), l.table(), where));
  for (q.open(); !q.eof(); q.next())
    rows << QStringLiteral("%1@%2").arg(q.field(QStringLiteral("rfPlayer")).asInt()).arg(q.field(QStringLiteral("P")).asString());
  return rows;
}

// The same read from the list the window shows.
QStringList shown(const TeamList& l) {
  std::map<int, QString> byPlayer;
  for (int r = 0; r < l.list.recordCount(); ++r)
    byPlayer[l.list.fieldAt(r, QStringLiteral("rfPlayer")).asInt()] = l.list.fieldAt(r, l.positionColumn()).asString();
  QStringList rows;
  for (const auto& [p, pos] : byPlayer) rows << QStringLiteral("%1@%2").arg(p).arg(pos);
  return rows;
}

}  // namespace

TEST_F(ListApplyFailure, ARefusedSecondRowLeavesNothingOfTheApplyAndTheNextOneWorks) {
  enum class Act { MoveDown, Bulk };
  const struct {
    const char* what;
    TeamListMode mode;
    Act act;
    const char* message;
  } cases[] = {
      {"squad move", TeamListMode::Squad, Act::MoveDown, "Cannot Perform this Operation on this Match Player - "},
      {"batting move", TeamListMode::Batting, Act::MoveDown, "Cannot Perform this Operation on this Team Player "},
      {"bowling move", TeamListMode::Bowling, Act::MoveDown, "Cannot Perform this Operation on this Team Player "},
      {"squad bulk selection", TeamListMode::Squad, Act::Bulk, "Cannot Perform this Operation on this Match Player - "},
      {"innings bulk selection", TeamListMode::Bowling, Act::Bulk, "Cannot Perform this Operation on this Team Player "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SideKeys& side = c.mode == TeamListMode::Bowling ? m.opposition : m.home;
    std::unique_ptr<TfrmBrowseMatchPlayer> w;
    if (c.mode == TeamListMode::Squad)
      w = std::make_unique<TfrmBrowseMatchPlayer>(dm(), side.team, false);
    else
      w = std::make_unique<TfrmBrowseTeamPlayer>(dm(), innings, side.team, c.mode == TeamListMode::Batting, false);
    w->show();
    TeamList& list = w->teamList();
    const QStringList before = stored(db, list);
    ASSERT_EQ(before.size(), 11);

    // The apply, with the row it writes second refused; then the same apply again, allowed.
    int refused = 0;
    std::function<bool()> apply;
    if (c.act == Act::MoveDown) {
      ASSERT_EQ(list.list.recNo(), 0);
      refused = list.list.fieldAt(1, QStringLiteral("rfPlayer")).asInt();
      apply = [&] {
        list.list.setRecNo(0);
        w->btnDown->click();
        return list.list.field(QStringLiteral("rfPlayer")).asInt() == side.players[0];
      };
    } else {
      // Two members go, two newcomers come in; the second newcomer's insert is refused.
      refused = newcomers[1];
      apply = [&] {
        TfrmBulkSelectMatchPlayers* bulk = c.mode == TeamListMode::Squad
                                               ? new TfrmBulkSelectMatchPlayers(list, w.get())
                                               : new TfrmBulkSelectTeamPlayers(list, w.get());
        bulk->show();
        bulk->SetTicked(side.players[9], false);
        bulk->SetTicked(side.players[10], false);
        for (int p : newcomers) bulk->SetTicked(p, true);
        bulk->btnSelect->click();
        const bool closed = !bulk->isVisible();
        delete bulk;
        return closed;
      };
    }
    db.exec(QStringLiteral("insert into TEST_REFUSED values (%1)").arg(refused));
    prompter.clear();
    apply();
    ASSERT_EQ(prompter.shown.size(), 1) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.shown[0].kind, Kind::Error);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QString::fromLatin1(c.message))) << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("row refused by the test")));
    EXPECT_EQ(shown(list), before) << "the window shows the rows as they were";

    // A commit of the module's transaction brings nothing of the failed apply in.
    db.exec("delete from TEST_REFUSED");
    dm().dbCricket.commitRetaining();
    EXPECT_EQ(stored(db, list), before);

    prompter.clear();
    EXPECT_TRUE(apply());
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
    const QStringList after = stored(db, list);
    EXPECT_EQ(shown(list), after);
    // Exactly this apply's change, each position held once.
    QStringList expected = before;
    auto at = [&](int player) { return static_cast<int>(std::find_if(expected.begin(), expected.end(), [&](const QString& r) {
                                  return r.startsWith(QString::number(player) + u'@');
                                }) - expected.begin()); };
    if (c.act == Act::MoveDown) {
      expected[at(side.players[0])] = QStringLiteral("%1@2").arg(side.players[0]);
      expected[at(side.players[1])] = QStringLiteral("%1@1").arg(side.players[1]);
    } else {
      expected.removeAt(at(side.players[9]));
      expected.removeAt(at(side.players[10]));
      expected << QStringLiteral("%1@10").arg(newcomers[0]) << QStringLiteral("%1@11").arg(newcomers[1]);
      std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.section(u'@', 0, 0).toInt() < b.section(u'@', 0, 0).toInt();
      });
    }
    EXPECT_EQ(after, expected);
    w->close();
  }
}
