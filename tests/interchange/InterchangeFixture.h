#pragma once
// Two kinds of databases for the interchange tests: one filled through the fixture builder (or
// the Cricsheet loader) and exported through the program's data module, and fresh ones to import
// into. Helpers count every table a match touches, so "nothing written" is checked everywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "data/dmCricket.h"
#include "interchange/dmExport.h"
#include "interchange/dmImport.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/CliRun.h"

namespace th::test {

inline const QStringList& matchTables() {
  static const QStringList t = {
      QStringLiteral("SEASON"), QStringLiteral("GRADE"), QStringLiteral("CLUB"), QStringLiteral("UMPIRE"),
      QStringLiteral("VENUE"), QStringLiteral("VENUEEND"), QStringLiteral("DISMISSAL"), QStringLiteral("EVENT"),
      QStringLiteral("CALENDAR"), QStringLiteral("CALENDARDATERANGE"), QStringLiteral("CALENDARDAY"),
      QStringLiteral("CALENDARDAYHOURS"), QStringLiteral("PLAYER"), QStringLiteral("MATCHTYPE"), QStringLiteral("MATCH"),
      QStringLiteral("TEAM"), QStringLiteral("INNINGSSTATE"), QStringLiteral("TEAMPLAYERMATCH"), QStringLiteral("INNINGS"),
      QStringLiteral("TEAMPLAYER"), QStringLiteral("\"OVER\""), QStringLiteral("BALL"), QStringLiteral("INNINGSEVENT"),
      QStringLiteral("INNINGSBALLEVENT"), QStringLiteral("ZZIDENTITYSEQUENCE where inRefID > 0")};
  return t;
}

// The real matches kept with the tests, then the program's sample matches.
inline QStringList cricsheetMatchFiles() {
  QStringList files;
  for (const QString& f : QDir(QStringLiteral(TALLYHAWK_CRICSHEET_DIR)).entryList({QStringLiteral("*.json")}))
    files << QStringLiteral(TALLYHAWK_CRICSHEET_DIR "/") + f;
  const QString samples = QStringLiteral(TALLYHAWK_SOURCE_DIR "/samples/wc2007");
  for (const QString& f : QDir(samples).entryList({QStringLiteral("*.json")})) files << samples + u'/' + f;
  return files;
}

// A database with the program's data module attached to it.
struct ProgramDb {
  TestDb db;
  ScriptedPrompter prompter;
  std::unique_ptr<TdfmCricket> dm;

  TdfmCricket& connect() {
    db.conn().commitRetaining();
    dm = std::make_unique<TdfmCricket>(prompter);
    dm->Connect(db.path());
    return *dm;
  }
  void disconnect() {
    if (dm) dm->Disconnect();
    dm.reset();
  }
  // Rows of every table, and the key counters' sum (a failed import must not even use a key).
  std::map<QString, qint64> counts() {
    std::map<QString, qint64> c;
    for (const QString& t : matchTables()) c[t] = db.count(t);
    c[QStringLiteral("keys")] = db.scalar(QStringLiteral("select sum(inRefID) from ZZIDENTITYSEQUENCE")).asInt64();
    return c;
  }
};

inline QString exportToFile(TdfmCricket& dm, int rfMatch, const QString& file) {
  TdfmExport ex(dm);
  EXPECT_TRUE(ex.Export(rfMatch, file));
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

// Where two documents part, with a few lines of context; empty when they are the same.
inline std::string firstDifference(const QString& a, const QString& b) {
  const QStringList la = a.split(u'\n'), lb = b.split(u'\n');
  for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
    if (la.value(i) != lb.value(i))
      return QStringLiteral("line %1:\n%2\n---\n%3").arg(i + 1).arg(la.mid(std::max(0, i - 6), 8).join(u'\n'), lb.mid(std::max(0, i - 6), 8).join(u'\n')).toStdString();
  return std::string();
}

// A small match that uses every kind of row a document carries: two innings (one short of an
// umpire), squads with a captain and a picture, caught, stumped and a kind of the club's own,
// a renamed fixed kind, a timed note tied to a ball and one that is not, a team penalty
// credited to the other innings, an innings state and a match note over several lines.
struct RichMatch {
  StandardMatch m;
  int first = 0, second = 0;  // innings
  int ownDismissal = 0;        // a kind of this database's own (key 14 on)
  QByteArray picture;
  QString noteText;
  int balls = 0;

  explicit RichMatch(FixtureBuilder& fb, TDateTime date = encodeDate(2024, 1, 13)) {
    m = fb.standardMatch({}, 11, date);
    fb.connection().executeImmediate(QStringLiteral("update DISMISSAL set txBrief = 'Ct', txDescription = 'Caught out' where rfDismissal = 2"));
    ownDismissal = fb.codeRow(QStringLiteral("DISMISSAL"), QStringLiteral("Obs"), QStringLiteral("Obstructing"));
    const int state = fb.codeRow(QStringLiteral("INNINGSSTATE"), QStringLiteral("DEC"), QStringLiteral("Declared"));
    picture = QByteArray("\xff\xd8 not really a JPEG but bytes all the same \x00\x01\x02", 50).repeated(5);
    fb.connection().executeImmediate(QStringLiteral("update PLAYER set txAddress1 = '1 High St', txPostCode = '3070' where rfPlayer = %1").arg(m.home.players[0]));
    (void)state;
    fb.connection().executeImmediate(QStringLiteral("update TEAMPLAYERMATCH set blCaptain = 1 where rfTeam = %1 and inBattingPos = 1").arg(m.home.team));
    Query pic(fb.connection(), QStringLiteral("update PLAYER set biPicture = :p where rfPlayer = :r"));
    pic.setParam(QStringLiteral("p"), Value::blob(picture));
    pic.setParam(QStringLiteral("r"), m.opposition.players[1]);
    pic.execute();
    fb.connection().executeImmediate(QStringLiteral("update MATCH set txNotes = 'Rain at tea.' || ascii_char(13) || ascii_char(10) || 'Resumed 4pm.' where rfMatch = %1").arg(m.match));

    first = fb.innings(m, {.inningsState = state, .note = QStringLiteral("Toss delayed")});
    const auto bat = fb.inningsSide(first, m.home);
    const auto bowl = fb.inningsSide(first, m.opposition);
    const int o1 = fb.over(first, 1, true);
    int tied = 0;
    for (int b = 0; b < 6; ++b) {
      BallRow row{.batter = bat[0], .nonStriker = bat[1], .bowler = bowl[10], .runs = b % 3, .angle = 40 * b, .power = 30 + b};
      if (b == 2) row.wide = 1;
      if (b == 3) {
        row.dismissal = 2;
        row.fielder = bowl[3];
      }
      if (b >= 4) row.batter = bat[2];
      const int ball = fb.ball(o1, row);
      if (b == 1) tied = ball;
      ++balls;
    }
    const int o2 = fb.over(first, 2);
    fb.ball(o2, {.batter = bat[1], .nonStriker = bat[2], .bowler = bowl[9], .dismissal = 3, .fielder = bowl[0]});
    fb.ball(o2, {.batter = bat[3], .nonStriker = bat[2], .bowler = bowl[9], .legByes = 1});
    fb.ball(o2, {.batter = bat[2], .nonStriker = bat[3], .bowler = bowl[9], .dismissal = ownDismissal});
    balls += 3;
    noteText = QStringLiteral("Drinks break.\r\nSecond line, with <angle> & ampersand.");
    fb.note(first, noteText, encodeDateTime(2024, 1, 13, 10, 5), tied, 0, picture);
    fb.note(first, QStringLiteral("Untied note"), encodeDateTime(2024, 1, 13, 10, 20));

    InningsRow r2;
    r2.match = m.match;
    r2.battingTeam = m.opposition.team;
    r2.bowlingTeam = m.home.team;
    r2.umpireFirst = m.umpireFirst;  // the second umpire is missing
    r2.targetScore = 20;
    second = fb.innings(r2);
    const auto bat2 = fb.inningsSide(second, m.opposition);
    const auto bowl2 = fb.inningsSide(second, m.home);
    const int o3 = fb.over(second, 1);
    fb.ball(o3, {.batter = bat2[0], .nonStriker = bat2[1], .bowler = bowl2[10], .runs = 4, .power = 100});
    fb.ball(o3, {.batter = bat2[0], .nonStriker = bat2[1], .bowler = bowl2[10], .noBall = 1});
    balls += 2;
    fb.inningsEvent(second, tied, 5, QStringLiteral("Ball hit helmet"));
    fb.commit();
  }
};

// Every innings' card as the command line prints it, without the database's own keys.
inline QStringList cards(TestDb& db) {
  db.detach();
  QStringList out;
  const CliRun list = runCli({QStringLiteral("innings"), QStringLiteral("--db"), db.path(), QStringLiteral("--json")});
  EXPECT_EQ(list.code, 0) << list.err.toStdString();
  for (const QJsonValue& v : QJsonDocument::fromJson(list.out.toUtf8()).array()) {
    const QString key = QString::number(v.toObject().value(QStringLiteral("innings")).toInt());
    const CliRun card = runCli({QStringLiteral("scorecard"), QStringLiteral("--db"), db.path(), QStringLiteral("--innings"), key,
                                QStringLiteral("--json")});
    EXPECT_EQ(card.code, 0) << card.err.toStdString();
    QJsonObject o = QJsonDocument::fromJson(card.out.toUtf8()).object();
    o.remove(QStringLiteral("innings"));
    out << QString::fromUtf8(QJsonDocument(o).toJson());
  }
  db.reattach();
  return out;
}

}  // namespace th::test
