// tallyhawk-cli dls: the rain rule from the command line, as a club website or a scorer checking
// by hand would call it.
#include <gtest/gtest.h>

#include "support/CliRun.h"

namespace th::test {
namespace {

TEST(CliDls, PrintsResourcesParAndTargetAsTextAndJson) {
  struct Case {
    QStringList args;
    QString out;
  } cases[] = {
      {{"--overs", "50", "--score", "250", "--stop", "2:30:3:40", "--at", "35", "--wickets", "4", "--json"},
       "{\"r1\": 100.0, \"r2\": 80.7, \"par\": 201, \"target\": 202, \"parNow\": 161}\n"},
      {{"--overs", "50", "--score", "200", "--stop", "1:30:4:40", "--g50", "245", "--json"},
       "{\"r1\": 83.7, \"r2\": 89.3, \"par\": 213, \"target\": 214}\n"},
      {{"--overs", "40", "--score", "220", "--stop", "2:25.4:5:36", "--json"},
       "{\"r1\": 89.3, \"r2\": 83.4, \"par\": 205, \"target\": 206}\n"},
      {{"--overs", "50", "--score", "250", "--team2-overs", "30", "--json"},
       "{\"r1\": 100.0, \"r2\": 75.1, \"par\": 187, \"target\": 188}\n"},
      {{"--overs", "50", "--score", "250", "--stop", "2:30:3:40", "--at", "35", "--wickets", "4"},
       "Team 1 resources: 100.0%\nTeam 2 resources: 80.7%\nPar score: 201\nTarget: 202 in 40 overs\nDLS par: 161\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(QStringList{"dls"} + c.args);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
  }
}

TEST(CliDls, WrongInputIsRefusedInOneLine) {
  struct Case {
    QStringList args;
    int code;
    QString firstLine;
  } cases[] = {
      {{"--score", "250"}, 2, "--overs and --score are required"},
      {{"--overs", "50", "--score", "250", "--stop", "2:30:3"}, 2,
       "--stop must be INNINGS:BOWLED:WICKETS:NEWOVERS, such as 2:23.4:3:40"},
      {{"--overs", "50", "--score", "250", "--at", "20"}, 2, "--at and --wickets go together"},
      {{"--overs", "50", "--score", "250", "--stop", "2:23.7:3:40"}, 2,
       "--stop must be INNINGS:BOWLED:WICKETS:NEWOVERS, such as 2:23.4:3:40"},
      {{"--overs", "50", "--score", "250", "--stop", "2:30:3:20"}, 1,
       "A stoppage's revised overs are fewer than the overs already bowled"},
      {{"--overs", "50", "--score", "250", "--stop", "2:30:3:40", "--at", "41", "--wickets", "3"}, 1,
       "--at comes after the end of the chase's overs"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(QStringList{"dls"} + c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
    EXPECT_EQ(r.err.section(u'\n', 0, 0), c.firstLine);
    EXPECT_TRUE(r.out.isEmpty());
  }
}

}  // namespace
}  // namespace th::test
