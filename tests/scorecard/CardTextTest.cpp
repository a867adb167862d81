// The small text rules of the card.
#include <gtest/gtest.h>

#include "scorecard/ScorecardModel.h"

using namespace th;

TEST(CardText, NamePartOfACaption) {
  const std::pair<const char*, const char*> cases[] = {
      {"3. John Smith \u00A9", "John Smith"},
      {"3. John Smith", "John Smith"},
      {"10. A.B. de Villiers \u00A9", "A.B. de Villiers"},
      {"John Smith", "John Smith"},  // no stop: kept whole
      {"", ""},
  };
  for (const auto& [caption, name] : cases) EXPECT_EQ(PlayerNameOf(QString::fromUtf8(caption)), QString::fromUtf8(name)) << caption;
}

TEST(CardText, AmountsListsProjectionsAndDecimals) {
  QString list;
  AppendAmount(list, 0);
  AppendAmount(list, QString());
  EXPECT_EQ(list, "");
  AppendAmount(list, 1);
  AppendAmount(list, 4);
  AppendAmount(list, 0);
  EXPECT_EQ(list, "1 4");

  EXPECT_EQ(ProjectTotal(150, 60, 5.0), 200);
  EXPECT_EQ(ProjectTotal(0, 3, 1.0), 0);  // 0.5 rounds to the even 0
  EXPECT_EQ(ProjectTotal(0, 9, 1.0), 2);  // 1.5 rounds to the even 2

  EXPECT_EQ(formatFixed2(100.0 / 3.0), "33.33");
  EXPECT_EQ(formatFixed2(3.125), "3.13");
  EXPECT_EQ(formatFixed2(0.0), "0.00");
  EXPECT_EQ(formatUpTo1(4.0), "4");
  EXPECT_EQ(formatUpTo1(4.3), "4.3");
  EXPECT_EQ(formatUpTo1(static_cast<float>(4.3)), "4.3");  // a FLOAT column read back
}

TEST(CardText, AClearedCardShowsTheInitialPanelsAndEmptyGrids) {
  ScorecardModel card;
  card.inMaxPlayer = 13;
  card.australian = false;
  const QStringList top = {" Match:", " Played At:", " Start Date:", " End Date:", " Duration:", " Run Rate:"};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(card.status[p].text, top[p]);
  for (int p = 6; p < spCount; ++p) EXPECT_EQ(card.status[p].text, "");
  // A 13-player match type: extras labels in rows 15 to 19, the total in row 20; 12 wickets.
  const CardGrid bat = card.battingGrid();
  EXPECT_EQ(bat.rows, 21);
  EXPECT_EQ(bat.text(15, bcHowOut), "BYES");
  EXPECT_EQ(bat.text(19, bcHowOut), "PENALTY");
  EXPECT_EQ(bat.text(20, bcHowOut), "TOTAL SCORE");
  EXPECT_EQ(bat.text(20, bcTotal), "");
  const CardGrid fow = card.wicketsGrid();
  EXPECT_EQ(fow.cols, 13);
  EXPECT_EQ(fow.text(0, 1), "for 1");
  EXPECT_EQ(card.oversGrid().text(50, 0), "50");
}
