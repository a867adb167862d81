#pragma once
// The choices of the two report dialogs (seasons, grades by name across seasons, clubs, players
// and matches), as lists a window shows and tallyhawk-cli resolves its options against.
#include <QList>
#include <QString>
#include <QStringList>

namespace th {

class TdfmCricket;

struct ChoiceItem {
  int key = 0;
  QString text;
  bool operator==(const ChoiceItem&) const = default;
};

extern const QString kAllGrades;  // "ALL GRADES"
extern const QString kAllClubs;   // "ALL CLUBS"

// Every season, by the year played.
QList<ChoiceItem> SeasonChoices(TdfmCricket& dm);
// The season of a grade, or 0.
int SeasonOfGrade(TdfmCricket& dm, int rfGrade, QString* gradeName = nullptr);

// ---- Performance analysis ----
// Grade names of the seasons.
QStringList GradeChoices(TdfmCricket& dm, const QList<int>& seasons);
// Clubs that played matches of that grade name in the seasons.
QList<ChoiceItem> ClubChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade);
// The club's matches of that grade name in the seasons: "season - home V opposition", by date.
QList<ChoiceItem> MatchChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub);

// Matches named by key, as the match list shows them, with the name of each one's grade and
// whether the club played in it; a key of no match is left out.
struct NamedMatch {
  ChoiceItem match;
  QString grade;
  bool clubPlayed = false;
};
QList<NamedMatch> NamedMatches(TdfmCricket& dm, const QList<int>& keys, int rfClub);

// ---- Player statistics ----
// Grade names of the seasons, and "ALL GRADES".
QStringList PlayerGradeChoices(TdfmCricket& dm, const QList<int>& seasons);
// Clubs with matches of the grade (any grade for "ALL GRADES"), and "ALL CLUBS" with key 0.
QList<ChoiceItem> PlayerClubChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade);
// Players of the club's sides (any club for 0) that batted (or bowled) in those matches.
QList<ChoiceItem> PlayerChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub, bool batting);
// The player's matches of those in which his side batted (or bowled).
QList<ChoiceItem> PlayerMatchChoices(TdfmCricket& dm, const QList<int>& seasons, const QString& grade, int rfClub, int rfPlayer,
                                     bool batting);

// Match keys joined by "," (as the windows hand them over), read back; other text is skipped.
QList<int> MatchKeysOf(const QString& matches);
// The keys joined with "," for a statement's "in (...)" list; every key is a number.
QString KeyList(const QList<int>& keys);

}  // namespace th
