// The reference-data rules against a real database, without windows.
#include <gtest/gtest.h>

#include "clock/CalendarRules.h"
#include "setup/ReferenceRules.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

using namespace th;
using th::test::FixtureBuilder;
using th::test::ScriptedPrompter;
using th::test::TestDb;

namespace {

class ReferenceRules : public ::testing::Test {
 protected:
  TestDb db;
  ScriptedPrompter prompter;
  FixtureBuilder fb{db.conn()};

  int counter(const char* table) {
    return db.scalar(QStringLiteral("select inRefID from ZZIDENTITYSEQUENCE where txTableName = '%1'").arg(table)).asInt();
  }
};

}  // namespace

TEST_F(ReferenceRules, MatchTypeChecksReportEveryFailureInOrder) {
  struct Case {
    int noBall, wide, players;
    QStringList expected;
  };
  const Case cases[] = {
      {1, 1, 11, {}},
      {0, 1, 11, {"Penalty for a No Ball cannot be 0"}},
      {1, 0, 15, {"Penalty for a Wide cannot be 0"}},
      {1, 1, 10, {"Number of Players must be 11 or greater"}},
      {0, 0, 10,
       {"Penalty for a No Ball cannot be 0", "Penalty for a Wide cannot be 0", "Number of Players must be 11 or greater"}},
  };
  ReferenceList types(db.conn(), prompter, matchTypeTable());
  types.open();
  for (const Case& c : cases) {
    types.beginNew();
    types.qryTemplate.setField("inRunsPerNoBall", c.noBall);
    types.qryTemplate.setField("inRunsPerWide", c.wide);
    types.qryTemplate.setField("inMaxPlayer", c.players);
    EXPECT_EQ(matchTypeCheckMessages(db.conn(), types.qryTemplate), c.expected)
        << c.noBall << "/" << c.wide << "/" << c.players;
    types.qryTemplate.cancel();
  }
}

TEST_F(ReferenceRules, MatchTypeCannotGoBelowAnExistingSquadOrInningsTeam) {
  // A squad of 12 regulars and a substitute whose flag an older version left empty.
  test::MatchTypeRow type;
  type.maxPlayer = 13;
  const test::StandardMatch m = fb.standardMatch(type, 12);
  const int extra = fb.player("Late", "Arrival");
  fb.insertRow("TEAMPLAYERMATCH", {{"rfTeamPlayerMatch", nextId(db.conn(), "TEAMPLAYERMATCH")},
                                   {"rfTeam", m.home.team},
                                   {"rfPlayer", extra},
                                   {"inBattingPos", 13}});
  fb.commit();

  ReferenceList types(db.conn(), prompter, matchTypeTable());
  types.open(Value(m.matchType));
  types.beginEdit();
  types.qryTemplate.setField("inMaxPlayer", 13);
  EXPECT_TRUE(matchTypeCheckMessages(db.conn(), types.qryTemplate).isEmpty());
  // The empty substitute flag counts as a regular: 13 in the squad.
  types.qryTemplate.setField("inMaxPlayer", 12);
  EXPECT_EQ(matchTypeCheckMessages(db.conn(), types.qryTemplate),
            QStringList{"There are Match Teams with a greater number of Players - Cannot change Match Type"});

  // An innings team of 12 regulars refuses 11 as well, while a substitute does not count.
  const int innings = fb.innings(m.match, m.home.team, m.opposition.team);
  for (int i = 0; i < 12; ++i) fb.inningsPlayer(innings, m.home.team, m.home.players[static_cast<size_t>(i)], {.battingPos = i + 1});
  fb.inningsPlayer(innings, m.home.team, extra, {.battingPos = 13, .substitute = true});
  fb.commit();
  types.qryTemplate.setField("inMaxPlayer", 11);
  EXPECT_EQ(matchTypeCheckMessages(db.conn(), types.qryTemplate),
            (QStringList{"There are Match Teams with a greater number of Players - Cannot change Match Type",
                         "There are Innings Teams with a greater number of Players - Cannot change Match Type"}));
}

TEST_F(ReferenceRules, NewRowsTakeTheirKeyFromNextIdAndRereadInOrder) {
  ReferenceList clubs(db.conn(), prompter, clubTable());
  clubs.open();
  for (const char* code : {"SMB", "AB1", "SMA"}) {
    clubs.beginNew();
    clubs.qryTemplate.setField("txBrief", code);
    clubs.qryTemplate.setField("txDescription", QStringLiteral("Club ") + code);
    SaveOptions o;
    o.reread = true;
    ASSERT_TRUE(clubs.save(o)) << code;
    EXPECT_EQ(clubs.qryTemplate.field("txBrief").asString(), code) << "stays on the saved row";
  }
  EXPECT_EQ(counter("CLUB"), 3);
  EXPECT_EQ(db.count("CLUB", "rfClub between 1 and 3"), 3);
  QStringList order;
  for (int r = 0; r < clubs.qryTemplate.recordCount(); ++r) order << clubs.qryTemplate.fieldAt(r, "txBrief").asString();
  EXPECT_EQ(order, (QStringList{"AB1", "SMA", "SMB"}));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ReferenceRules, DatabaseRefusalLeavesDatabaseAsBeforeAndKeepsTheEntries) {
  fb.player("Sam", "Smith");
  fb.commit();
  const int playersBefore = db.count("PLAYER");
  const int counterBefore = counter("PLAYER");

  ReferenceList players(db.conn(), prompter, playerTable());
  players.open();
  // A second Sam Smith: the server refuses the insert.
  players.beginNew();
  players.qryTemplate.setField("txFirstName", "Sam");
  players.qryTemplate.setField("txLastName", "Smith");
  players.qryTemplate.setField("txSuburb", "Fitzroy");
  EXPECT_FALSE(players.save());
  EXPECT_EQ(prompter.texts(ScriptedPrompter::Kind::Error), QStringList{"Could not Insert this row\nA player named Sam Smith already exists"});
  EXPECT_EQ(db.count("PLAYER"), playersBefore);
  EXPECT_EQ(counter("PLAYER"), counterBefore) << "the key handed out is rolled back too";
  ASSERT_EQ(players.qryTemplate.state(), Dataset::State::Insert);
  EXPECT_EQ(players.qryTemplate.field("txSuburb").asString(), "Fitzroy");
  EXPECT_TRUE(players.qryTemplate.field("rfPlayer").isNull());
  EXPECT_EQ(players.qryTemplate.recordCount(), 2) << "the stored player and the row being entered";

  // Corrected, the same row saves.
  players.qryTemplate.setField("txFirstName", "Samantha");
  EXPECT_TRUE(players.save());
  EXPECT_EQ(db.count("PLAYER", "txFirstName = 'Samantha' and txSuburb = 'Fitzroy' and blActive = 1 and txBattingStance = 'R'"), 1);

  // A value too long for its column is refused on a change too; the stored row stays.
  prompter.clear();
  ASSERT_TRUE(players.qryTemplate.locate({"txFirstName"}, {Value("Sam")}));
  players.beginEdit();
  players.qryTemplate.setField("txPostCode", "123456789");
  EXPECT_FALSE(players.save());
  EXPECT_EQ(prompter.texts(), QStringList{"Could not Modify this row\nPostcode is at most 4 characters"});
  EXPECT_TRUE(db.scalar("select txPostCode from PLAYER where txFirstName = 'Sam'").isNull());
  ASSERT_EQ(players.qryTemplate.state(), Dataset::State::Edit);
  EXPECT_EQ(players.qryTemplate.field("txPostCode").asString(), "123456789");
}

TEST_F(ReferenceRules, SearchFindsTheNextMatchAndWrapsToTheTop) {
  for (const char* code : {"SMA", "AB1", "SMB"}) fb.club(QStringLiteral("Club ") + code, code);
  fb.commit();
  ReferenceList clubs(db.conn(), prompter, clubTable());
  clubs.open();
  ASSERT_TRUE(clubs.qryTemplate.locate({"txBrief"}, {Value("SMA")}));
  auto current = [&] { return clubs.qryTemplate.field("txBrief").asString(); };
  EXPECT_TRUE(clubs.search("sm"));
  EXPECT_EQ(current(), "SMB");
  EXPECT_TRUE(clubs.search("sm"));
  EXPECT_EQ(current(), "SMA");
  EXPECT_FALSE(clubs.search("xy"));
  EXPECT_EQ(current(), "SMA");
  EXPECT_TRUE(clubs.searchFirst("s"));
  EXPECT_EQ(current(), "SMA");
}

TEST_F(ReferenceRules, RowsInUseAreNotDeleted) {
  const test::StandardMatch m = fb.standardMatch();
  const int spareVenue = fb.venue("Spare Ground").venue;
  fb.commit();

  struct Case {
    ReferenceTable table;
    int key;
    const char* message;
  };
  const Case cases[] = {
      {clubTable(), m.home.club, "This Club is used by a Match - Cannot delete this Club"},
      {venueTable(), m.venue.venue, "This Venue is used by a Match - Cannot delete this Venue"},
      {calendarTable(), m.calendar, "This Calendar is used by a Match - Cannot delete this Calendar"},
      {matchTypeTable(), m.matchType, "This Match Type is used by a Match - Cannot delete this Match Type"},
      {playerTable(), m.home.players.front(), "This Player is in a Match Team - Cannot delete this Player"},
  };
  for (const Case& c : cases) {
    prompter.clear();
    ReferenceList list(db.conn(), prompter, c.table);
    list.open(Value(c.key));
    ASSERT_EQ(list.currentKey(), Value(c.key)) << c.table.table.toStdString();
    EXPECT_FALSE(list.deleteCurrent());
    EXPECT_EQ(prompter.texts(), QStringList{c.message}) << "refused before the question";
    EXPECT_EQ(db.count(c.table.table, c.table.keyColumn + " = " + QString::number(c.key)), 1);
  }

  // A venue no match uses goes, and its two ends with it, after the question.
  prompter.clear();
  ReferenceList venues(db.conn(), prompter, venueTable());
  venues.open(Value(spareVenue));
  prompter.answer(true, "Delete Selected Record ?");
  EXPECT_TRUE(venues.deleteCurrent());
  EXPECT_EQ(db.count("VENUE", QStringLiteral("rfVenue = %1").arg(spareVenue)), 0);
  EXPECT_EQ(db.count("VENUEEND", QStringLiteral("rfVenue = %1").arg(spareVenue)), 0);
  EXPECT_EQ(db.count("VENUEEND", QStringLiteral("rfVenue = %1").arg(m.venue.venue)), 2);
}

TEST_F(ReferenceRules, AnUnusedCalendarIsDeletedWithEverythingBelowIt) {
  const int used = fb.calendar({.brief = "USED"});
  const test::StandardMatch m = fb.standardMatch();
  const int spare = fb.calendar({.brief = "SPARE"});
  fb.commit();
  const int daysBefore = db.count("CALENDARDAY");
  const int spareDays = db.count("CALENDARDAY D join CALENDARDATERANGE R on R.rfCalendarDateRange = D.rfCalendarDateRange",
                                 QStringLiteral("R.rfCalendar = %1").arg(spare));
  ASSERT_GT(spareDays, 0);

  ReferenceList calendars(db.conn(), prompter, calendarTable());
  calendars.open(Value(spare));
  prompter.answer(false);
  EXPECT_FALSE(calendars.deleteCurrent()) << "No keeps it";
  EXPECT_EQ(db.count("CALENDAR", QStringLiteral("rfCalendar = %1").arg(spare)), 1);
  prompter.answer(true);
  EXPECT_TRUE(calendars.deleteCurrent());
  EXPECT_EQ(db.count("CALENDAR", QStringLiteral("rfCalendar = %1").arg(spare)), 0);
  EXPECT_EQ(db.count("CALENDARDATERANGE", QStringLiteral("rfCalendar = %1").arg(spare)), 0);
  EXPECT_EQ(db.count("CALENDARDAY"), daysBefore - spareDays);
  // No period is left without its day, and the other calendars keep theirs.
  EXPECT_EQ(db.count("CALENDARDAYHOURS H", "not exists (select 1 from CALENDARDAY D where D.rfCalendarDay = H.rfCalendarDay)"), 0);
  EXPECT_GT(db.count("CALENDARDATERANGE", QStringLiteral("rfCalendar in (%1, %2)").arg(used).arg(m.calendar)), 0);
}

TEST_F(ReferenceRules, DismissalCodesOneToThirteenStay) {
  const int fourteen = fb.codeRow("DISMISSAL", "OTH", "Other");
  fb.commit();
  ASSERT_EQ(fourteen, 14);
  ReferenceList dismissals(db.conn(), prompter, dismissalTable());
  dismissals.open();
  EXPECT_FALSE(dismissals.buttons(false, true).newRow);
  for (int key = 1; key <= 14; ++key) {
    ASSERT_TRUE(dismissals.qryTemplate.locate({"rfDismissal"}, {Value(key)}));
    EXPECT_EQ(dismissals.buttons(false, true).remove, key > 13) << key;
    if (key <= 13) {
      EXPECT_FALSE(dismissals.deleteCurrent()) << key;
    }
  }
  EXPECT_EQ(db.count("DISMISSAL", "rfDismissal <= 13"), 13);
  prompter.answer(true, "Delete Selected Record ?");
  EXPECT_TRUE(dismissals.deleteCurrent());
  EXPECT_EQ(db.count("DISMISSAL", "rfDismissal = 14"), 0);
}

TEST_F(ReferenceRules, NewVenueIsSavedWithItsTwoEnds) {
  ReferenceList venues(db.conn(), prompter, venueTable());
  Dataset ends(db.conn(), venueEndTable().selectSql, venueEndTable().update);
  venues.open();
  venues.beginNew();
  venues.qryTemplate.setField("txBrief", "MCG");
  venues.qryTemplate.setField("txDescription", "Melbourne Cricket Ground");
  ASSERT_TRUE(saveVenue(venues, ends));
  const int venue = venues.currentKey().asInt();
  Query q(db.conn(), "select txBrief, txDescription from VENUEEND where rfVenue = :v order by rfVenueEnd");
  q.setParam("v", venue);
  q.open();
  ASSERT_EQ(q.recordCount(), 2);
  EXPECT_EQ(q.fieldAt(0, "txBrief").asString(), "North");
  EXPECT_EQ(q.fieldAt(0, "txDescription").asString(), "Northern End");
  EXPECT_EQ(q.fieldAt(1, "txBrief").asString(), "South");
  EXPECT_EQ(q.fieldAt(1, "txDescription").asString(), "Southern End");

  // Editing the venue leaves its ends alone.
  venues.beginEdit();
  venues.qryTemplate.setField("txDescription", "The G");
  ASSERT_TRUE(saveVenue(venues, ends));
  EXPECT_EQ(db.count("VENUEEND", QStringLiteral("rfVenue = %1").arg(venue)), 2);

  // A refused new venue writes neither it nor any end.
  const int endsBefore = db.count("VENUEEND");
  venues.beginNew();
  venues.qryTemplate.setField("txBrief", "TOO LONG FOR A VENUE CODE");
  venues.qryTemplate.setField("txDescription", "Somewhere");
  EXPECT_FALSE(saveVenue(venues, ends));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().front(), "Cannot save Record - Code is at most 15 characters");
  EXPECT_EQ(db.count("VENUEEND"), endsBefore);
  EXPECT_EQ(db.count("VENUE"), 1);
  EXPECT_FALSE(ends.updatesPending());
  EXPECT_EQ(venues.qryTemplate.state(), Dataset::State::Insert);
}

TEST_F(ReferenceRules, SelectFillsTheTargetAndOpeningPositionsOnIt) {
  const int first = fb.club("Alpha", "A");
  const int second = fb.club("Bravo", "B");
  fb.commit();
  Dataset match(db.conn(), "select rfMatch, rfClub_Home from MATCH", {});
  match.open();
  match.append();
  match.setField("rfClub_Home", second);
  const FieldLink link{&match, "rfClub_Home"};

  ReferenceList clubs(db.conn(), prompter, clubTable());
  clubs.open(link.value());
  EXPECT_EQ(clubs.currentKey(), Value(second));
  EXPECT_TRUE(clubs.buttons(link.isSet(), false).select);
  EXPECT_FALSE(clubs.buttons(link.isSet(), true).select) << "maintenance only";
  EXPECT_FALSE(clubs.buttons(false, false).select) << "no target";
  clubs.qryTemplate.first();
  EXPECT_TRUE(clubs.selectInto(link));
  EXPECT_EQ(match.field("rfClub_Home"), Value(first));
}

TEST(ReferenceRulesPure, RangeMessagesAndStanceTexts) {
  EXPECT_EQ(rangeMessage("Max Overs per Innings:", Value(5), 10, 500), "Max Overs per Innings must be between 10 and 500");
  EXPECT_EQ(rangeMessage("Max Overs per Innings:", Value(10), 10, 500), QString());
  EXPECT_EQ(rangeMessage("Max Overs per Innings:", Value(500), 10, 500), QString());
  EXPECT_EQ(rangeMessage("Penalty Runs per Wide:", Value(6), 0, 5), "Penalty Runs per Wide must be between 0 and 5");
  EXPECT_EQ(rangeMessage("x", Value(), 1, 2), QString()) << "an empty field is the mandatory rule's";
  EXPECT_EQ(stanceText(Value("L")), "Left Handed");
  EXPECT_EQ(stanceText(Value("R")), "Right Handed");
  EXPECT_EQ(stanceText(Value()), "Right Handed");
}
