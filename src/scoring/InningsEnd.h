#pragma once
// When an innings is over, and what comes next. The match as the lead and the target read it
// (the runs of this innings' club against the other's, a revised target of the match's last
// innings in place of the other side's); the end of an innings: all out, its overs bowled, the
// target reached (a declaration is the scorer's own word); closing it with its state; and the
// next innings proposed with the sides swapped and the score to pass filled in.
#include <QString>

#include <optional>
#include <vector>

#include "data/Database.h"
#include "scoring/Delivery.h"

namespace th {

class TdfmCricket;

// An innings of the match as the standing reads it.
struct InningsScore {
  int rfInnings = 0;
  Value rfClub;  // the batting club
  int inScore = 0;
  int inTargetScore = 0;
  int inTargetOvers = 0;
  int inInnings = 0;
};

struct MatchStanding {
  int ours = 0;
  int theirs = 0;
  int inningsCount = 0;
  bool lastInnings = false;  // this innings is the match's last so far
  int targetOvers = 0;       // of the last innings, when it carries a target score
  int chaseBalls = 0;        // the chase's length when the rain rule revised it (the card's reckoning)
  int lead() const { return ours - theirs; }
};
// `innings` in rfInnings order; `thisScore` in place of the innings' stored score, when given.
MatchStanding StandingOf(const std::vector<InningsScore>& innings, int rfInnings, std::optional<int> thisScore = {});

// The innings of a match, for the standing: read through a query of their own.
std::vector<InningsScore> ReadMatchScores(TdfmCricket& dm, int rfMatch);
// The innings compared with this one: the match's own, or the super overs of its round (after a
// tie of the first two). `superOver` tells whether this one is a super over.
std::vector<InningsScore> InningsOfRound(const MatchRules& rules, const std::vector<InningsScore>& match, int rfInnings,
                                         bool* superOver = nullptr);

// A chase: the innings at that place in the match (1, 2, ...) is the second of a limited-overs
// match or the fourth of any match.
bool IsChase(const MatchRules& rules, int place);

enum class InningsEndKind { None, AllOut, OversDone, TargetReached };

struct InningsEnd {
  InningsEndKind kind = InningsEndKind::None;
  QString stateBrief;  // the innings state it is closed with (INNINGSSTATE.txBrief)
  QString text;        // what the ball window says
  bool over() const { return kind != InningsEndKind::None; }
};

// The figures of the innings as they stand. `battingCount`: the players of its batting list
// (a side short of players is all out when no partner is left).
struct InningsProgress {
  int battingCount = 0;
  int wickets = 0;
  int total = 0;
  int balls = 0;  // six per completed over, else legal deliveries
  bool superOver = false;  // one over, over at its second wicket
  int retiredAway = 0;     // retired not out and not back: no partner from them either
};
struct DlsState;
struct DlsTarget;
// The rain rule in its chase (`target` as DlsTargetOf worked it out from `dls`): the par score
// stands for the other side's runs and the revised length for the innings' balls. False (the
// standing as it was) for any other innings.
bool ApplyRainRule(const DlsState& dls, const DlsTarget& target, int rfInnings, MatchStanding& standing);

// The balls the innings may last: a super over's six, a limited-overs innings' overs (a revised
// chase's own), 0 for no limit.
int InningsBallsOf(const MatchRules& rules, const MatchStanding& standing, bool superOver);
// Whether the innings is over and how: the one rule behind the ball window's band, the card's
// required rate and projections, and the closing it proposes. A stored innings state is the
// scorer's own word beside it.
InningsEnd InningsEndOf(const MatchRules& rules, const InningsProgress& figures, const MatchStanding& standing,
                        bool australian);

// The innings' end read from the database: its rows through the scorecard's reader, the match's
// innings for the standing. `rules` are the match type's (the worth of a wide and a no-ball too).
InningsEnd ReadInningsEnd(TdfmCricket& dm, int rfInnings, const MatchRules& rules, int battingCount, bool australian);

// The delivered innings states a closing proposes.
extern const QString kStateAllOut;    // "ALLOUT"
extern const QString kStateDeclared;  // "DEC"
extern const QString kStateOvers;     // "OVERS"
extern const QString kStateTarget;    // "TARGET"

// The innings-state key with that brief (0 when the list has none).
int InningsStateKey(TdfmCricket& dm, const QString& brief);
// Writes the innings' state and commits retaining; a failure rolls back retaining and is thrown.
void CloseInnings(TdfmCricket& dm, int rfInnings, int rfInningsState);

// The innings that follows a closed one: the sides swapped, the same umpires and starting end,
// the new batting side's next innings number, and in a chase the score to pass (the other
// side's runs, as the target is stored) with the match type's overs.
struct NextInnings {
  int rfMatch = 0;
  int rfTeamBatting = 0;
  int rfTeamBowling = 0;
  int rfUmpireFirst = 0;
  int rfUmpireSecond = 0;
  int rfVenueEndStart = 0;
  int inInnings = 1;
  int inTargetScore = 0;
  int inTargetOvers = 0;
};
std::optional<NextInnings> ProposeNextInnings(TdfmCricket& dm, int rfInnings, const MatchRules& rules);

}  // namespace th
