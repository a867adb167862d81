#include "shell/Tips.h"

#include <stdexcept>

namespace th {

namespace {

struct Red {
  const char* word;
  int occurrence;  // 1 for the first time the word appears in the text
};

TipText tip(const char* text, std::initializer_list<Red> red) {
  TipText t{QString::fromUtf8(text), {}};
  for (const Red& r : red) {
    const QString word = QString::fromUtf8(r.word);
    int at = -1;
    for (int n = 0; n < r.occurrence; ++n) {
      at = t.text.indexOf(word, at + 1);
      if (at < 0) throw std::logic_error("a red word is not in its tip");
    }
    t.red.append({at, static_cast<int>(word.size())});
  }
  return t;
}

}  // namespace

const std::vector<TipText>& Tips() {
  static const std::vector<TipText> tips = {
      tip("Tallyhawk can print a traditional formatted Score Card at any point in the game. Select the Innings and "
          "press CTRL-S. An A4 preview of the Score card will appear.",
          {{"Innings", 1}, {"CTRL-S", 1}}),
      tip("To save on Battery Power or if your computer is under-powered, uncheck the 'Refresh on Each Ball' checkbox "
          "in Preferences - This will update the main Score Card after Each Over, rather than after each ball.",
          {{"Preferences", 1}}),
      tip("To Maintain the Wagon Wheel of Batsmen it is recommended that the Batting Stance of every Batsman is "
          "accurately recorded as Tallyhawk reads this information and displays it on the Playing surface.",
          {{"Batting Stance", 1}}),
      tip("A number of extra functions are available on the Right Mouse Click of Both the Bowlers Grid and the "
          "Batsmen's Grid.",
          {{"Right Mouse Click", 1}}),
      tip("To Save time in setting up the players in a Match, use the Copy Team Button on the Browse Match Player "
          "Screen to Copy the Players from a Previous Match in this Grade for the Team.",
          {{"Copy Team", 1}, {"Browse Match Player", 1}}),
      tip("Backup your Database on regular basis - preferably after every Match. The Backup & Restore mechanism has "
          "been simplified to encourage regular backups to be taken.",
          {{"Backup", 1}}),
      tip("If your Club plays in many Grades in a Season, it is best to maintain a 'Master' computer with all Grades "
          "included. The Import/Export facility enables individual Matches to be transferred between computers.",
          {{"Import/Export", 1}}),
      tip("The Exact time a Batsman spends at the crease can be maintained by defining a Calendar for a typical "
          "playing day. If unexpected halts to play occur, create Exception days to record the change in Playing "
          "times.",
          {{"Calendar", 1}, {"Exception", 1}}),
      tip("Players for a Team can be specified at 2 Levels - Match & Innings. Ultimately, the players included in an "
          "Innings is what matters. Match Players are copied automatically into an Innings, and these players can "
          "then be fine tuned for example, by altering the Batting & Bowling positions for each Innings.",
          {{"Innings", 2}}),
      tip("The included sample Matches are taken from the World Cup 2007 held in the West Indies. After "
          "familiarisation with the features of Tallyhawk you may Delete all this Data if you wish.",
          {{"World Cup 2007", 1}}),
      tip("An Innings can be closed off, preventing accidental change by selecting an Innings State. To unset the "
          "Innings State use the Esc key on your keyboard.",
          {{"accidental", 1}, {"Esc", 1}}),
      tip("A Match played in another Timezone can be recorded by synchronizing the Computer time with the Innings "
          "time when creating the Innings.",
          {{"Timezone", 1}}),
  };
  return tips;
}

int NextTipIndex(int shown) { return shown >= static_cast<int>(Tips().size()) - 1 ? 0 : shown + 1; }

}  // namespace th
