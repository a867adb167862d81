#include "safekeeping/dmUpgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "Version.h"
#include "data/DatabaseFiles.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "scorecard/InningsSummary.h"
#include "scoring/InningsTally.h"
#include "scoring/ScoresRows.h"

namespace th {

namespace {

const QString kDatabaseNotFound = QStringLiteral("Database not Found - Please correct Registry Entry");
const QString kCouldNotConvert = QStringLiteral("Could not convert database to CRICKET.FDB");
const QString kErrorUpgrading = QStringLiteral("Error upgrading to Version ");

}  // namespace

// One action of a step: a column added (skipped when an interrupted run already committed it),
// a statement, a commit, or a routine of this module.
struct TdfmUpgrade::Action {
  enum class Kind { AddColumn, Sql, Commit, Call } kind;
  QString table, column, type;  // AddColumn
  QString sql;                  // Sql
  std::function<void(TdfmUpgrade&)> call;
};

struct TdfmUpgrade::StepRow {
  QString from;
  QString to;
  std::vector<Action> actions;
};

namespace {

using Action = TdfmUpgrade::Action;
Action add(const char* table, const char* column, const char* type) {
  return {Action::Kind::AddColumn, QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(type), {}, {}};
}
Action sql(const char* text) { return {Action::Kind::Sql, {}, {}, {}, QString::fromLatin1(text), {}}; }
Action commitPoint() { return {Action::Kind::Commit, {}, {}, {}, {}, {}}; }
Action call(std::function<void(TdfmUpgrade&)> f) { return {Action::Kind::Call, {}, {}, {}, {}, std::move(f)}; }

}  // namespace

const std::vector<TdfmUpgrade::StepRow>& TdfmUpgrade::Steps() {
  static const std::vector<StepRow> steps = [] {
    std::vector<StepRow> s;
    auto none = [&](const char* from, const char* to) {
      s.push_back({QString::fromLatin1(from), QString::fromLatin1(to), {}});
    };
    auto step = [&](const char* from, const char* to, std::vector<Action> actions) {
      s.push_back({QString::fromLatin1(from), QString::fromLatin1(to), std::move(actions)});
    };
    none("3.2.0.0", "3.3.0.0");
    none("3.3.0.0", "3.4.0.0");
    step("3.4.0.0", "3.5.0.0",
         {add("INNINGS", "BLSETCLOCK", "INTEGER"), add("INNINGS", "DTSETCLOCKTIMESTAMP", "TIMESTAMP"),
          add("BALL", "FTTIMEOFFSET", "FLOAT"), commitPoint(), sql("UPDATE INNINGS SET BLSETCLOCK = 0 "),
          call([](TdfmUpgrade& u) { u.BackfillTimeOffsets(); })});
    none("3.5.0.0", "3.6.0.0");
    none("3.6.0.0", "3.6.1.0");
    none("3.6.1.0", "3.6.2.0");
    none("3.6.2.0", "3.6.3.0");
    none("3.6.3.0", "3.7.0.0");
    step("3.7.0.0", "3.7.1.0",
         {add("OVER", "BLCOMPLETED", "INTEGER"), commitPoint(),
          call([](TdfmUpgrade& u) { u.BackfillCompletedOvers(true); })});
    step("3.7.1.0", "3.7.2.0", {call([](TdfmUpgrade& u) { u.BackfillCompletedOvers(false); })});
    none("3.7.2.0", "3.8.0.0");
    step("3.8.0.0", "3.9.0.0",
         {add("INNINGS", "BLSUMMARY", "INTEGER"), add("INNINGS", "BLDRAFT", "INTEGER"),
          add("INNINGS", "DTINNINGSEND", "TIMESTAMP"), add("INNINGS", "INBYES", "INTEGER"),
          add("INNINGS", "INLEGBYES", "INTEGER"), add("INNINGS", "INWIDES", "INTEGER"),
          add("INNINGS", "INNOBALLS", "INTEGER"), add("INNINGS", "INPENALTIES", "INTEGER"),
          add("TEAMPLAYER", "INRUNSSCORED", "INTEGER"), add("TEAMPLAYER", "INBALLSFACED", "INTEGER"),
          add("TEAMPLAYER", "IN4", "INTEGER"), add("TEAMPLAYER", "IN6", "INTEGER"),
          add("TEAMPLAYER", "RFDISMISSAL", "INTEGER"), add("TEAMPLAYER", "RFTEAMPLAYER_BOWLER", "INTEGER"),
          add("TEAMPLAYER", "RFTEAMPLAYER_FIELDER", "INTEGER"),
          add("TEAMPLAYER", "RFTEAMPLAYER_NOTOUT_BATTER", "INTEGER"),
          add("TEAMPLAYER", "INRUNSSCORED_NOTOUT_BATTER", "INTEGER"), add("TEAMPLAYER", "INFOW", "INTEGER"),
          add("TEAMPLAYER", "INWICKETNO", "INTEGER"), add("TEAMPLAYER", "FTOVERS", "FLOAT"),
          add("TEAMPLAYER", "INMAIDENS", "INTEGER"), add("TEAMPLAYER", "INWIDES", "INTEGER"),
          add("TEAMPLAYER", "INNOBALLS", "INTEGER"), add("TEAMPLAYER", "INRUNS", "INTEGER"),
          add("TEAMPLAYER", "DTTIMEIN_SUMMARY", "TIMESTAMP"), add("TEAMPLAYER", "DTTIMEOUT_SUMMARY", "TIMESTAMP"),
          commitPoint(), sql("UPDATE INNINGS SET BLSUMMARY = 0, BLDRAFT = 0 ")});
    none("3.9.0.0", "3.9.1.0");
    step("3.9.1.0", "3.9.2.0",
         {add("PLAYER", "BIPICTURE", "BLOB SUB_TYPE 0 SEGMENT SIZE 4096"),
          add("INNINGSBALLEVENT", "BIPICTURE", "BLOB SUB_TYPE 0 SEGMENT SIZE 4096")});
    none("3.9.2.0", "3.9.3.0");
    none("3.9.3.0", "3.9.4.0");
    none("3.9.4.0", "5.0.0.0");
    none("5.0.0.0", "5.0.1.0");
    none("5.0.1.0", "5.0.2.0");
    none("5.0.2.0", "5.0.3.0");
    none("5.0.3.0", "5.0.4.0");
    step("5.0.4.0", "5.0.5.0",
         {add("TEAMPLAYERMATCH", "BLSUBSTITUTE", "INTEGER"), add("TEAMPLAYERMATCH", "BLCAPTAIN", "INTEGER"),
          add("TEAMPLAYERMATCH", "BLVICECAPTAIN", "INTEGER"), add("TEAMPLAYERMATCH", "BLWICKETKEEPER", "INTEGER"),
          commitPoint(),
          sql("UPDATE TEAMPLAYERMATCH SET BLCAPTAIN = 0, BLVICECAPTAIN = 0, BLSUBSTITUTE = 0, BLWICKETKEEPER = 0 "),
          call([](TdfmUpgrade& u) { u.installProcedure(QStringLiteral("COPYMATCHPLAYERS"), true); })});
    step("5.0.5.0", "5.1.0.0",
         {add("MATCHTYPE", "INMAXPLAYER", "INTEGER"), commitPoint(), sql("UPDATE MATCHTYPE SET INMAXPLAYER = 11 ")});
    none("5.1.0.0", "5.2.0.0");
    step("5.2.0.0", "5.2.1.0",
         {add("MATCHTYPE", "INRUNSPERWIDE", "INTEGER"), commitPoint(), sql("UPDATE MATCHTYPE SET INRUNSPERWIDE = 1 ")});
    step("5.2.1.0", "5.2.2.0",
         {add("CONTROLRECORD", "BLAUSTRALIAN", "INTEGER"), commitPoint(), sql("UPDATE CONTROLRECORD SET BLAUSTRALIAN = 1 "),
          commitPoint()});
    none("5.2.2.0", "5.2.3.0");
    none("5.2.3.0", "5.2.4.0");
    none("5.2.4.0", "5.2.5.0");
    none("5.2.5.0", "5.2.6.0");
    step("5.2.6.0", "5.3.0.0",
         {add("INNINGS", "BL50", "INTEGER"), add("INNINGS", "BL100", "INTEGER"), add("INNINGS", "BL150", "INTEGER"),
          add("INNINGS", "BL200", "INTEGER"), add("INNINGS", "BL250", "INTEGER"), add("INNINGS", "BL300", "INTEGER"),
          add("INNINGS", "INSCORE", "INTEGER"), add("INNINGS", "INWICKETS", "INTEGER"),
          add("INNINGS", "INTARGETSCORE", "INTEGER"), add("INNINGS", "INTARGETOVERS", "INTEGER"),
          add("TEAMPLAYER", "BL50", "INTEGER"), add("TEAMPLAYER", "BL100", "INTEGER"),
          add("TEAMPLAYER", "BL150", "INTEGER"), add("TEAMPLAYER", "BL200", "INTEGER"), commitPoint(),
          sql("UPDATE INNINGS SET BL50 = 1, BL100=1, BL150=1, BL200=1, BL250=1, BL300=1, INTARGETSCORE=0, "
              "INTARGETOVERS=0 "),
          sql("UPDATE TEAMPLAYER SET BL50 = 1, BL100=1, BL150=1, BL200=1 "),
          call([](TdfmUpgrade& u) { u.RecomputeInningsTotals(); }), commitPoint()});
    none("5.3.0.0", "5.3.1.0");
    step("5.3.1.0", "5.3.2.0",
         {add("MATCHTYPE", "BLDISPLAYFREEHIT", "INTEGER"), commitPoint(), sql("UPDATE MATCHTYPE SET BLDISPLAYFREEHIT = 0 "),
          sql("UPDATE MATCHTYPE SET BLDISPLAYFREEHIT = 1 WHERE INMAXOVERS = 20 ")});
    step("5.3.2.0", "5.3.3.0",
         {add("MATCHTYPE", "BLLIMITEDOVERS", "INTEGER"), commitPoint(), sql("UPDATE MATCHTYPE SET BLLIMITEDOVERS = 0 "),
          sql("UPDATE MATCHTYPE SET BLLIMITEDOVERS = 1 WHERE INMAXOVERS <= 50 ")});
    step("5.3.3.0", "5.3.4.0",
         {sql("ALTER TABLE INNINGSBALLEVENT ALTER COLUMN TXLONGDESCRIPTION TYPE VARCHAR(120) "), commitPoint()});
    none("5.3.4.0", "5.3.5.0");
    step("5.3.5.0", "5.4.0.0",
         {add("PLAYER", "BLACTIVE", "SMALLINT"), commitPoint(), sql("UPDATE PLAYER SET BLACTIVE = 1 "),
          call([](TdfmUpgrade& u) {
            // Every procedure that lists active players only.
            for (const char* p : {"COPYMATCHPLAYERS", "COPYTEAMPLAYERS", "PREVIOUSMATCH", "PREVIOUSINNINGS"})
              u.installProcedure(QString::fromLatin1(p), false);
          })});
    none("5.4.0.0", "5.4.1.0");
    none("5.4.1.0", "5.5.0.0");
    none("5.5.0.0", "5.5.1.0");
    step("5.5.1.0", "5.5.2.0",
         {add("CONTROLRECORD", "BLREMINDER", "SMALLINT"), commitPoint(), sql("UPDATE CONTROLRECORD SET BLREMINDER = 1 ")});
    none("5.5.2.0", "5.5.3.0");
    none("5.5.3.0", "5.5.4.0");
    step("5.5.4.0", "5.5.5.0",
         {call([](TdfmUpgrade& u) {
            // The holds of innings being scored; already there when an interrupted run made it.
            Query q(u.dbUpgrade, QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'INNINGSHOLD'"));
            q.open();
            if (q.isEmpty())
              u.exec(QStringLiteral("CREATE TABLE INNINGSHOLD (rfInnings INTEGER NOT NULL, dtHeld TIMESTAMP, "
                                    "CONSTRAINT PK_INNINGSHOLD PRIMARY KEY (rfInnings))"));
          }),
          commitPoint()});
    step("5.5.5.0", "5.5.6.0",
         {add("TEAMPLAYER", "BLTIMEINCORRECTED", "INTEGER"), add("TEAMPLAYER", "BLTIMEOUTCORRECTED", "INTEGER")});
    // The rain rule: each match type's G50 (club level until a club says otherwise) and the
    // revised length of an innings at a stoppage.
    step("5.5.6.0", "5.5.7.0",
         {add("MATCHTYPE", "INDLSG50", "INTEGER"), add("INNINGSBALLEVENT", "INREVISEDOVERS", "INTEGER"), commitPoint(),
          sql("UPDATE MATCHTYPE SET INDLSG50 = 200 WHERE INDLSG50 IS NULL ")});
    return s;
  }();
  return steps;
}

// ---------------------------------------------------------------------------------------------
QString TdfmUpgrade::ProgramVersion() { return QStringLiteral(TALLYHAWK_VERSION); }

QString TdfmUpgrade::UnknownVersionText(const QString& found, const QString& program) {
  return QStringLiteral("The database is at version \"%1\", which Tallyhawk %2 cannot bring forward - "
                        "the database was not changed")
      .arg(found, program);
}

TdfmUpgrade::TdfmUpgrade(const QString& programVersion)
    : qryControlRecord(dbUpgrade, QStringLiteral("select * from CONTROLRECORD"),
                       UpdateSql{QString(),
                                 QStringLiteral("update CONTROLRECORD set TXVERSION = :TXVERSION "
                                                "where RFCONTROLRECORD = :OLD_RFCONTROLRECORD"),
                                 QString(), QString()}),
      qryQuery(dbUpgrade),
      programVersion_(programVersion) {}

TdfmUpgrade::~TdfmUpgrade() {
  try {
    dbUpgrade.detach();
  } catch (...) {
  }
}

void TdfmUpgrade::progress() {
  if (onProgress) onProgress();
}

void TdfmUpgrade::Upgrade() {
  dbUpgrade.detach();
  const QString named = Settings::read(Hive::Machine, QStringLiteral("Database"));
  QString path = named;
  if (!isServerDatabase(named)) {
    path = ConvertOldDatabaseName(named);
    if (path.isEmpty() || !QFileInfo(path).isFile()) throw UpgradeNotOpenedError(kDatabaseNotFound);
  }
  UpgradeDatabase(path);
}

void TdfmUpgrade::UpgradeDatabase(const QString& database) {
  versionFound.clear();
  versionsReached.clear();
  statementsRun = 0;
  longReadsPrepared_ = false;
  if (!isServerDatabase(database) && !QFileInfo(database).isFile()) throw UpgradeNotOpenedError(kDatabaseNotFound);
  // Each step on an attachment of its own, so the next one sees the columns this one added.
  for (bool first = true;; first = false) {
    dbUpgrade.detach();
    try {
      dbUpgrade.attach(database, connectionUser(), connectionPassword());
    } catch (const DatabaseError& e) {
      if (first) throw UpgradeNotOpenedError(e.message(), e.codes());
      throw;
    }
    if (first) {
      // Nothing is written into a file a restore did not finish; the connection says why.
      try {
        requireFinishedDatabase(dbUpgrade, database);
      } catch (const DatabaseError& e) {
        dbUpgrade.detach();
        throw UpgradeNotOpenedError(e.message(), e.codes());
      }
    }
    if (Step()) break;
  }
  // A file brought forward is likely one kept long without care: its statistics are measured
  // again where stale, so the program's first reads are planned on what the file holds now.
  if (!versionsReached.isEmpty()) refreshStaleIndexStatistics(dbUpgrade);
  qryQuery.unprepare();
  qryControlRecord.unprepare();
  dbUpgrade.detach();
}

bool TdfmUpgrade::Step() {
  qryQuery.unprepare();
  qryControlRecord.unprepare();
  qryControlRecord.open();
  if (qryControlRecord.isEmpty()) throw UpgradeError(UnknownVersionText(QString(), programVersion_));
  const QString version = qryControlRecord.field(QStringLiteral("TXVERSION")).asString().trimmed();
  if (versionFound.isEmpty()) versionFound = version;
  if (version == programVersion_) return true;

  const StepRow* row = nullptr;
  for (const StepRow& s : Steps())
    if (s.from == version) row = &s;
  if (!row) throw UpgradeError(UnknownVersionText(version, programVersion_));

  for (const Action& a : row->actions) run(a, row->to);
  if (row->to == programVersion_) BringDefinitionsCurrent();

  try {
    qryControlRecord.edit();
    qryControlRecord.setField(QStringLiteral("TXVERSION"), Value(row->to));
    qryControlRecord.post();
    qryControlRecord.applyUpdates();  // commits retaining
  } catch (const DatabaseError&) {
    qryControlRecord.cancelUpdates();
    throw UpgradeError(kErrorUpgrading + row->to);
  }
  versionsReached << row->to;
  return false;
}

void TdfmUpgrade::run(const Action& a, const QString& to) {
  switch (a.kind) {
    case Action::Kind::AddColumn: addColumn(a.table, a.column, a.type); break;
    case Action::Kind::Sql: exec(a.sql); break;
    case Action::Kind::Commit: commitStep(to); break;
    case Action::Kind::Call: a.call(*this); break;
  }
}

void TdfmUpgrade::exec(const QString& text) {
  qryQuery.unprepare();
  qryQuery.setSql(text);
  qryQuery.execute();
  ++statementsRun;
}

void TdfmUpgrade::commitStep(const QString& to) {
  try {
    dbUpgrade.commitRetaining();
  } catch (const DatabaseError&) {
    throw UpgradeError(kErrorUpgrading + to);
  }
}

bool TdfmUpgrade::columnExists(const QString& table, const QString& column) {
  Query q(dbUpgrade, QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = :t "
                                    "and rdb$field_name = :c"));
  q.setParam(QStringLiteral("t"), Value(table));
  q.setParam(QStringLiteral("c"), Value(column));
  q.open();
  return !q.isEmpty();
}

void TdfmUpgrade::addColumn(const QString& table, const QString& column, const QString& type) {
  // A step whose version write failed runs again at the next start: the columns its first run
  // committed are there already.
  if (columnExists(table, column)) return;
  exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column + u' ' + type + u' ');
}

namespace {

// The definition of one procedure in the program's schema script, as CREATE OR ALTER.
QString procedureDefinition(const QString& name) {
  const QString script = schemaScript(QStringLiteral("03_procedures.sql"));
  const QRegularExpression re(QStringLiteral("^CREATE PROCEDURE %1\\b.*?^END\\^").arg(name),
                              QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(script);
  if (!m.hasMatch()) throw DatabaseError(QStringLiteral("The program carries no procedure ") + name);
  QString text = m.captured(0);
  text.replace(0, int(sizeof("CREATE PROCEDURE") - 1), QStringLiteral("CREATE OR ALTER PROCEDURE"));
  text.chop(1);  // the terminator
  return text;
}

}  // namespace

void TdfmUpgrade::installProcedure(const QString& name, bool beforeActivePlayers) {
  QString text = procedureDefinition(name);
  if (beforeActivePlayers) {
    // Before PLAYER.blActive exists every squad member is copied.
    static const QRegularExpression active(QStringLiteral("\\s+AND P\\.blActive = 1"));
    if (!text.contains(active)) throw DatabaseError(QStringLiteral("Unexpected definition of ") + name);
    text.remove(active);
  }
  // The body's own :name references go to the server unchanged.
  dbUpgrade.executeScript(QStringLiteral("SET TERM ^ ;\n") + text + QStringLiteral("^\nSET TERM ; ^\n"));
  ++statementsRun;
}

void TdfmUpgrade::BringDefinitionsCurrent() {
  dbUpgrade.executeScript(QStringLiteral(
      "CREATE OR ALTER EXCEPTION E_NEXTID_UNKNOWN_TABLE 'NEXTID has no key counter for table @1';"));
  ++statementsRun;
  const QString procedures = schemaScript(QStringLiteral("03_procedures.sql"));
  static const QRegularExpression names(QStringLiteral("^CREATE PROCEDURE (\\w+)"), QRegularExpression::MultilineOption);
  for (auto it = names.globalMatch(procedures); it.hasNext();) installProcedure(it.next().captured(1), false);

  CreateMissingIndexes(false);
  RecountSummaryTotals();
}

void TdfmUpgrade::CreateMissingIndexes(bool skipFailures) {
  static const QRegularExpression index(QStringLiteral("^CREATE INDEX (\\w+) ON [^;]+;"), QRegularExpression::MultilineOption);
  const QString indexes = schemaScript(QStringLiteral("02_indexes.sql"));
  for (auto it = index.globalMatch(indexes); it.hasNext();) {
    const auto m = it.next();
    Query q(dbUpgrade, QStringLiteral("select 1 from rdb$indices where rdb$index_name = :n"));
    q.setParam(QStringLiteral("n"), Value(m.captured(1)));
    q.open();
    if (!q.isEmpty()) continue;
    try {
      dbUpgrade.executeScript(m.captured(0));
      ++statementsRun;
    } catch (const DatabaseError&) {
      // Before the last step an index may name a column a later step adds.
      if (!skipFailures) throw;
      dbUpgrade.rollbackRetaining();
    }
  }
  dbUpgrade.commitRetaining();
}

void TdfmUpgrade::PrepareLongReads() {
  // The recounts read every innings by its overs and balls: without the indexes they walk (and
  // with the selectivity of empty tables, which a file filled by scoring keeps) every read scans
  // the whole of BALL, once per innings.
  if (longReadsPrepared_) return;
  // What the step did so far stays (every action may run again); a refused index then rolls
  // back nothing but itself.
  dbUpgrade.commitRetaining();
  CreateMissingIndexes(true);
  refreshStaleIndexStatistics(dbUpgrade);
  longReadsPrepared_ = true;
}

// ---------------------------------------------------------------------------------------------
void TdfmUpgrade::BackfillTimeOffsets() {
  PrepareLongReads();
  // The offset was a date-time counted from the program's day zero, 1899-12-30; an empty one is
  // no offset.
  exec(QStringLiteral("UPDATE BALL SET FTTIMEOFFSET = 0 WHERE DTTIMEOFFSET IS NULL"));
  Query balls(dbUpgrade, QStringLiteral("select rfBall, dtTimeOffset from BALL where dtTimeOffset is not null"));
  balls.open();
  Query write(dbUpgrade, QStringLiteral("update BALL set FTTIMEOFFSET = :ft where rfBall = :rfBall"));
  const int cBall = balls.fieldIndex(QStringLiteral("RFBALL"));
  const int cOffset = balls.fieldIndex(QStringLiteral("DTTIMEOFFSET"));
  int n = 0;
  for (; !balls.eof(); balls.next()) {
    write.setParam(QStringLiteral("ft"), Value(balls.fieldByIndex(cOffset).asDateTime()));
    write.setParam(QStringLiteral("rfBall"), balls.fieldByIndex(cBall));
    write.execute();
    if (++n % 500 == 0) progress();
  }
}

void TdfmUpgrade::BackfillCompletedOvers(bool alsoIncomplete) {
  PrepareLongReads();
  Query innings(dbUpgrade, QStringLiteral("select rfInnings from INNINGS order by rfInnings"));
  innings.open();
  Query scores(dbUpgrade, TdfmCricket::ScoresSql());
  Query write(dbUpgrade, QStringLiteral("update \"OVER\" set blCompleted = :bl where rfOver = :rfOver"));
  Query raise(dbUpgrade, QStringLiteral("update \"OVER\" set blCompleted = 1 where rfOver = :rfOver"));
  auto finish = [&](std::vector<BallRow>& over) {
    if (over.empty()) return;
    const bool completed = legitimateBallCount(over) >= 6 && singleBowler(over);
    if (completed || alsoIncomplete) {
      Query& q = alsoIncomplete ? write : raise;
      q.setParam(QStringLiteral("bl"), Value(completed ? 1 : 0));
      q.setParam(QStringLiteral("rfOver"), Value(over.front().rfOver));
      q.execute();
    }
    over.clear();
  };
  for (; !innings.eof(); innings.next()) {
    const int rfInnings = innings.field(QStringLiteral("RFINNINGS")).asInt();
    scores.close();
    scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    scores.open();
    std::vector<BallRow> over;
    for (int i = 0; i < scores.recordCount(); ++i) {
      const BallRow row = readScoresRow(scores, i, rfInnings);
      if (!over.empty() && over.front().rfOver != row.rfOver) finish(over);
      over.push_back(row);
    }
    finish(over);
    progress();
  }
}

void TdfmUpgrade::RecomputeInningsTotals() {
  PrepareLongReads();
  // An empty summary flag is a ball-by-ball innings, as every reader takes it.
  Query innings(dbUpgrade, QStringLiteral(
                               "select I.rfInnings, MT.inRunsPerNoBall, MT.inRunsPerWide from INNINGS I "
                               "left join MATCH M on M.rfMatch = I.rfMatch "
                               "left join MATCHTYPE MT on MT.rfMatchType = M.rfMatchType "
                               "where coalesce(I.blSummary, 0) <> 1 order by I.rfInnings"));
  innings.open();
  Query scores(dbUpgrade, TdfmCricket::ScoresSql());
  Query ext(dbUpgrade, TdfmCricket::ScoresEventsExtSql());
  Query write(dbUpgrade, QStringLiteral("update INNINGS set inScore = :inScore, inWickets = :inWickets "
                                        "where rfInnings = :rfInnings"));
  for (; !innings.eof(); innings.next()) {
    const int rfInnings = innings.field(QStringLiteral("RFINNINGS")).asInt();
    MatchRules rules;
    rules.inRunsPerNoBall = innings.field(QStringLiteral("INRUNSPERNOBALL")).asInt();
    rules.inRunsPerWide = innings.field(QStringLiteral("INRUNSPERWIDE")).asInt();
    InningsTally tally(rules, rfInnings);
    ext.close();
    ext.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    ext.open();
    for (int r = 0; r < ext.recordCount(); ++r) tally.addPenaltyFromElsewhere(ext.fieldAt(r, QStringLiteral("INPENALTY")).asInt());
    scores.close();
    scores.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    scores.open();
    for (int i = 0; i < scores.recordCount(); ++i) tally.add(readScoresRow(scores, i, rfInnings));
    write.setParam(QStringLiteral("inScore"), Value(tally.total()));
    write.setParam(QStringLiteral("inWickets"), Value(tally.wickets()));
    write.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    write.execute();
    progress();
  }
}

void TdfmUpgrade::RecountSummaryTotals() {
  Query innings(dbUpgrade, QStringLiteral("select rfInnings, rfTeam_Batting, inByes, inLegByes, inWides, inNoBalls, "
                                          "inPenalties from INNINGS where blSummary = 1 order by rfInnings"));
  innings.open();
  Query batters(dbUpgrade, QStringLiteral("select dtTimeIn_Summary, inRunsScored, rfDismissal, inFOW from TEAMPLAYER "
                                          "where rfInnings = :rfInnings and rfTeam = :rfTeam and coalesce(blSubstitute, 0) = 0"));
  Query write(dbUpgrade, QStringLiteral("update INNINGS set inScore = :inScore, inWickets = :inWickets "
                                        "where rfInnings = :rfInnings"));
  for (; !innings.eof(); innings.next()) {
    const int rfInnings = innings.field(QStringLiteral("RFINNINGS")).asInt();
    SummaryExtras x;
    x.byes = innings.field(QStringLiteral("INBYES")).asInt();
    x.legByes = innings.field(QStringLiteral("INLEGBYES")).asInt();
    x.wides = innings.field(QStringLiteral("INWIDES")).asInt();
    x.noBalls = innings.field(QStringLiteral("INNOBALLS")).asInt();
    x.penalties = innings.field(QStringLiteral("INPENALTIES")).asInt();
    std::vector<SummaryBatsman> side;
    batters.close();
    batters.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    batters.setParam(QStringLiteral("rfTeam"), innings.field(QStringLiteral("RFTEAM_BATTING")));
    batters.open();
    for (int r = 0; r < batters.recordCount(); ++r) {
      SummaryBatsman b;
      const Value in = batters.fieldAt(r, QStringLiteral("DTTIMEIN_SUMMARY"));
      if (!in.isNull() && in.asDateTime() > 0) b.timeIn = in.asDateTime();
      b.runs = batters.fieldAt(r, QStringLiteral("INRUNSSCORED")).asInt();
      b.rfDismissal = batters.fieldAt(r, QStringLiteral("RFDISMISSAL")).asInt();
      b.fow = batters.fieldAt(r, QStringLiteral("INFOW")).asInt();
      side.push_back(b);
    }
    const SummaryTotals t = summary::Totals(side, x);
    write.setParam(QStringLiteral("inScore"), Value(t.runs));
    write.setParam(QStringLiteral("inWickets"), Value(t.wickets));
    write.setParam(QStringLiteral("rfInnings"), Value(rfInnings));
    write.execute();
    progress();
  }
}

// ---------------------------------------------------------------------------------------------
QString ConvertOldDatabaseName(const QString& path, const QDateTime& now) {
  const QFileInfo old(path);
  if (path.isEmpty() || old.fileName().toUpper() != QLatin1String("CRICKET.GDB") || !old.isFile()) return path;
  const QString target = old.absoluteDir().filePath(QStringLiteral("CRICKET.FDB"));
  QString archived;
  if (QFileInfo::exists(target)) {
    archived = archiveFileName(target, now);
    if (!moveFileAside(target, archived)) throw UpgradeError(kCouldNotConvert);
  }
  if (!moveFileAside(old.absoluteFilePath(), target)) {
    if (!archived.isEmpty()) moveFileAside(archived, target);
    throw UpgradeError(kCouldNotConvert);
  }
  Settings::write(Hive::Machine, QStringLiteral("Database"), target);
  return target;
}

}  // namespace th
