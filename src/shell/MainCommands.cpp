#include "shell/MainCommands.h"

#include <QStringList>
#include <initializer_list>

#include "data/dmCricket.h"

namespace th {

const QString kSelectInnings = QStringLiteral("Please select an Innings");
const QString kInningsClosed = QStringLiteral("This Innings has been closed - Cannot edit this Innings");
const QString kNoSummaryTeams =
    QStringLiteral("The teams for this Innings have not been created - cannot create Summary Innings");
const QString kSelectGrade = QStringLiteral("Please select a Grade");
const QString kSelectMatchToExport = QStringLiteral("Please select a Match to Export");
const QString kRestartAfterRestore = QStringLiteral("Must Restart Application after Restoring Database");

// ---- Navigator levels ----------------------------------------------------------------------

namespace {

const TDeleteRule kDeleteRules[] = {
    {nlSeason, QStringLiteral("Delete Season?"), QStringLiteral("Could not delete Season - ")},
    {nlGrade, QStringLiteral("Delete Grade?"), QStringLiteral("Could not delete Grade - ")},
    {nlMatch, QStringLiteral("Delete Match?"), QStringLiteral("Could not delete Match - ")},
    {nlInnings, QStringLiteral("Delete Innings?"), QStringLiteral("Could not delete Innings - ")},
};

}  // namespace

const TDeleteRule* DeleteRuleOf(int level) {
  for (const TDeleteRule& r : kDeleteRules)
    if (r.level == level) return &r;
  return nullptr;
}

QString InningsBelowSql(int level) {
  // From the node's own row down (or up) its indexes: outer joins are taken in the order written,
  // whatever the index statistics say; the null checks keep the rows inner joins give.
  const QString down = QStringLiteral(
      "select I.rfInnings from Grade G left outer join Match M on M.rfGrade = G.rfGrade "
      "left outer join Innings I on I.rfMatch = M.rfMatch where I.rfInnings is not null and ");
  const QString up = QStringLiteral(
      "select I.rfInnings from Innings I left outer join Match M on M.rfMatch = I.rfMatch "
      "left outer join Grade G on G.rfGrade = M.rfGrade where G.rfGrade is not null and ");
  switch (level) {
    case nlSeason: return down + QStringLiteral("G.rfSeason = :k");
    case nlGrade: return down + QStringLiteral("G.rfGrade = :k");
    case nlMatch: return up + QStringLiteral("I.rfMatch = :k");
    case nlInnings: return up + QStringLiteral("I.rfInnings = :k");
    default: return QString();
  }
}

std::vector<int> InningsBelow(TdfmCricket& dm, int level, int key) {
  const QString sql = InningsBelowSql(level);
  if (sql.isEmpty()) return {};
  Query q(dm.dbCricket, sql);
  q.setParam(QStringLiteral("k"), Value(key));
  q.open();
  std::vector<int> out;
  for (; !q.eof(); q.next()) out.push_back(q.field(QStringLiteral("rfInnings")).asInt());
  return out;
}

bool DeleteNodeRow(TdfmCricket& dm, int level, int key) {
  const TDeleteRule* rule = DeleteRuleOf(level);
  if (!rule) return false;
  switch (level) {
    case nlSeason: return dm.DeleteWithProcedure(dm.spDeleteSeason, QStringLiteral("RFSEASON"), key, rule->failureText);
    case nlGrade: return dm.DeleteWithProcedure(dm.spDeleteGrade, QStringLiteral("RFGRADE"), key, rule->failureText);
    case nlMatch: return dm.DeleteWithProcedure(dm.spDeleteMatch, QStringLiteral("RFMATCH"), key, rule->failureText);
    case nlInnings: return dm.DeleteWithProcedure(dm.spDeleteInnings, QStringLiteral("RFINNINGS"), key, rule->failureText);
    default: return false;
  }
}

// ---- Command checks -------------------------------------------------------------------------

namespace {

enum class Check {
  Innings,         // an innings is selected; otherwise stop quietly
  InningsMessage,  // an innings is selected; otherwise "Please select an Innings"
  Summary,         // a summary innings shows the command's summary message and stops
  SummaryEntry,    // a summary innings goes to its own entry (after the closed check)
  Row,             // the remembered row is a player of the grid's list
  OverCell,        // ... and the remembered column is above 0
  BowledOver,      // the column is one of the bowler's overs
  Closed,          // a closed innings cannot be edited
};

struct CommandChecks {
  TCommand command;
  std::initializer_list<Check> checks;
  const char16_t* summaryMessage;
};

const CommandChecks kChecks[] = {
    {TCommand::NewOver, {Check::Innings, Check::SummaryEntry, Check::OverCell, Check::Closed}, nullptr},
    {TCommand::OpenOver, {Check::Innings, Check::SummaryEntry, Check::OverCell, Check::Closed}, nullptr},
    {TCommand::EditBowler,
     {Check::Summary, Check::Innings, Check::OverCell, Check::BowledOver, Check::Closed},
     u"A Summary Innings does not have individual Overs to edit"},
    {TCommand::DeleteOver,
     {Check::Summary, Check::Innings, Check::OverCell, Check::BowledOver, Check::Closed},
     u"A Summary Innings does not have individual Overs to delete"},
    {TCommand::MaintainBowler, {Check::Innings, Check::Row}, nullptr},
    {TCommand::MaintainBatter, {Check::Innings, Check::Row}, nullptr},
    {TCommand::BatsmanTime,
     {Check::Summary, Check::Innings, Check::Row, Check::Closed},
     u"Times can edited in the Summary Innings screen for this Innings"},
    {TCommand::BrowseBattingTeam, {Check::Innings}, nullptr},
    {TCommand::BrowseBowlingTeam, {Check::Innings}, nullptr},
    {TCommand::BatterWagonWheel,
     {Check::Summary, Check::Innings, Check::Row},
     u"A Summary Innings cannot view the Wagon Wheel of a batsman"},
    {TCommand::BowlerWagonWheel,
     {Check::Summary, Check::Innings, Check::Row},
     u"A Summary Innings cannot view the Wagon Wheel of a bowler"},
    {TCommand::BattingStatistics, {Check::Innings, Check::Row}, nullptr},
    {TCommand::BowlingStatistics, {Check::Innings, Check::Row}, nullptr},
    {TCommand::ScoreCard, {Check::InningsMessage}, nullptr},
    {TCommand::OversChart, {Check::InningsMessage, Check::Summary}, u"A Summary Innings does not have an Overs Chart"},
};

}  // namespace

TGuardResult CheckCommand(TCommand command, const TCommandState& s, Prompter& prompter) {
  const CommandChecks* entry = nullptr;
  for (const CommandChecks& c : kChecks)
    if (c.command == command) entry = &c;
  if (!entry) return TGuardResult::Stop;

  const bool summary = s.detailsOpen && s.summary;
  const bool rowValid = s.row >= 1 && s.row <= s.listCount;
  for (Check check : entry->checks) {
    switch (check) {
      case Check::Innings:
        if (!s.inningsSelected) return TGuardResult::Stop;
        break;
      case Check::InningsMessage:
        if (!s.inningsSelected) {
          prompter.information(kSelectInnings);
          return TGuardResult::Stop;
        }
        break;
      case Check::Summary:
        if (summary) {
          prompter.information(QString::fromUtf16(entry->summaryMessage));
          return TGuardResult::Stop;
        }
        break;
      case Check::SummaryEntry:
        if (summary) {
          if (s.inningsState != 0) {
            prompter.information(kInningsClosed);
            return TGuardResult::Stop;
          }
          return TGuardResult::SummaryEntry;
        }
        break;
      case Check::Row:
        if (!rowValid) return TGuardResult::Stop;
        break;
      case Check::OverCell:
        if (!rowValid || s.col <= 0) return TGuardResult::Stop;
        break;
      case Check::BowledOver:
        if (s.col > s.bowlerOvers) return TGuardResult::Stop;
        break;
      case Check::Closed:
        if (s.inningsState != 0) {
          prompter.information(kInningsClosed);
          return TGuardResult::Stop;
        }
        break;
    }
  }
  return TGuardResult::Proceed;
}

bool SummaryTeamsReady(TdfmCricket& dm, int rfInnings, Prompter& prompter) {
  auto reopen = [rfInnings](Query& q) {
    q.close();
    q.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    q.open();
    return q.recordCount();
  };
  if (reopen(dm.qryBatters) > 1 && reopen(dm.qryBowlers) >= 1) return true;
  prompter.information(kNoSummaryTeams);
  return false;
}

// ---- Player statistics ---------------------------------------------------------------------

TPlayerMatches PlayerMatches(TdfmCricket& dm, int rfTeamPlayer, bool batting) {
  Query& q = dm.qryMatchStats;
  struct Closer {
    Query& q;
    ~Closer() {
      try {
        q.close();
      } catch (...) {
      }
    }
  } closer{q};
  q.close();
  dm.SetMatchStatsSide(batting);
  q.setParam(QStringLiteral("rfTeamPlayer"), Value(rfTeamPlayer));
  q.open();
  TPlayerMatches result;
  QStringList matches;
  for (int r = 0; r < q.recordCount(); ++r) {
    matches << q.fieldAt(r, QStringLiteral("rfMatch")).asString();
    result.rfPlayer = q.fieldAt(r, QStringLiteral("rfPlayer")).asInt();
    result.playerName = q.fieldAt(r, QStringLiteral("PlayerName")).asString();
  }
  result.matches = matches.join(u',');
  return result;
}

}  // namespace th
