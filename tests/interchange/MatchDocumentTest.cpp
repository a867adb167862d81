// The match document moving a whole match: what it carries, how values are written whatever the
// computer's regional settings, reuse of the rows the receiving database already has.
#include <QLocale>
#include <QRegularExpression>

#include "InterchangeFixture.h"
#include "interchange/CricsheetImport.h"
#include "interchange/unXML.h"
#include "support/Cricsheet.h"

namespace th::test {
namespace {

struct Exported {
  ProgramDb from;
  QTemporaryDir dir;
  std::unique_ptr<RichMatch> rich;
  QString file;
  QString text;
  explicit Exported(TDateTime date = encodeDate(2024, 1, 13)) {
    FixtureBuilder fb(from.db.conn());
    rich = std::make_unique<RichMatch>(fb, date);
    file = dir.filePath(QStringLiteral("match.xml"));
    text = exportToFile(from.connect(), rich->m.match, file);
    from.disconnect();
  }
};

TEST(MatchDocument, ValuesAreWrittenOneWayAndReadInOursOrTheComputersForm) {
  // Written forms.
  EXPECT_EQ(EncodeXMLDateTime(encodeDateTime(2024, 1, 13, 10, 31, 5)), QStringLiteral("2024-01-13T10:31:05"));
  EXPECT_EQ(EncodeXMLDateTime(encodeDate(2024, 1, 13)), QStringLiteral("2024-01-13"));
  EXPECT_EQ(EncodeXMLDateTime(encodeDateTime(2024, 1, 13, 10, 31, 5, 250)), QStringLiteral("2024-01-13T10:31:05.25"));
  EXPECT_EQ(EncodeXMLDateTime(std::nullopt), QString());
  EXPECT_EQ(EncodeXMLTime(encodeTime(13, 40)), QStringLiteral("13:40:00"));
  EXPECT_EQ(EncodeXMLDecimal(0.1 + 0.2), QStringLiteral("0.3"));
  EXPECT_EQ(EncodeXMLDecimal(-2.5e-5), QStringLiteral("-2.5e-05"));
  const QString b64 = EncodeXMLBase64(QByteArray(100, 'x'));
  EXPECT_EQ(b64.indexOf(QStringLiteral("\r\n")), 76);
  EXPECT_EQ(DecodeXMLBase64(b64), QByteArray(100, 'x'));
  EXPECT_FALSE(DecodeXMLBase64(QStringLiteral("@@@")).has_value());

  // Read forms, under a two-digit-year locale and a decimal-comma one.
  struct Case {
    const char* locale;
    const char* text;
    TDateTime expected;
  };
  const Case dates[] = {
      {"en_US", "2024-01-13T10:31:05", encodeDateTime(2024, 1, 13, 10, 31, 5)},
      {"en_US", "2024-01-13", encodeDate(2024, 1, 13)},
      {"de_DE", "13.01.24 10:31:05", encodeDateTime(2024, 1, 13, 10, 31, 5)},
      {"en_AU", "13/1/24", encodeDate(2024, 1, 13)},
  };
  for (const Case& c : dates) {
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    bool ok = false;
    const auto v = DecodeXMLDateTime(QString::fromLatin1(c.text), &ok);
    EXPECT_TRUE(ok && v) << c.locale << " " << c.text;
    if (v) EXPECT_NEAR(*v, c.expected, 1e-9) << c.locale << " " << c.text;
  }
  bool ok = true;
  EXPECT_FALSE(DecodeXMLDateTime(QStringLiteral("yesterday"), &ok).has_value());
  EXPECT_FALSE(ok);
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  EXPECT_EQ(DecodeXMLDecimal(QStringLiteral("0.25")), 0.25);
  EXPECT_EQ(DecodeXMLDecimal(QStringLiteral("0,25")), 0.25);
  EXPECT_FALSE(DecodeXMLDecimal(QStringLiteral("")).has_value());
  QLocale::setDefault(QLocale::c());
}

TEST(MatchDocument, CarriesEveryKindOfRowAndArrivesIdentical) {
  Exported e;
  const TXMLMatchDocument doc = TXMLMatchDocument::Load(e.file);
  const TXMLMatch m = doc.Match();
  ASSERT_EQ(m.Innings().Count(), 2);  // also the innings short of an umpire
  EXPECT_EQ(m.Innings()[1].Umpire_Second().txLastName(), QString());
  const TXMLInningsBallEvent tied = m.Innings()[0].InningsBallEvent()[0];
  EXPECT_EQ(tied.inOver(), 1);
  EXPECT_EQ(tied.inBallNo(), 2);
  EXPECT_EQ(m.Innings()[0].InningsBallEvent()[1].inOver(), -1);
  EXPECT_EQ(m.Event().Count(), 1);
  EXPECT_FALSE(e.text.contains(QStringLiteral("encoding=")));

  ProgramDb to;
  TdfmImport im(to.connect());
  const TImportResult r = im.ImportFile(e.file);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(to.prompter.shown.size(), 0);
  const QString again = exportToFile(*to.dm, r.rfMatch, e.dir.filePath(QStringLiteral("again.xml")));
  to.disconnect();
  // Alike but for the names this database gives the fixed kind 2.
  QString theirs = e.text;
  theirs.replace(QStringLiteral("<txBrief>Ct</txBrief>\n          <txDescription>Caught out</txDescription>"),
                 QStringLiteral("<txBrief>C</txBrief>\n          <txDescription>Caught</txDescription>"));
  EXPECT_NE(theirs, e.text);
  EXPECT_EQ(firstDifference(again, theirs), std::string());

  // The renamed fixed kind keeps its key (and its rules); the club's own kind is found by its
  // code in the new database, where it gets a key of its own.
  EXPECT_EQ(to.db.count(QStringLiteral("BALL"), QStringLiteral("rfDismissal = 2")), 1);
  EXPECT_EQ(to.db.count(QStringLiteral("DISMISSAL"), QStringLiteral("txBrief = 'Ct'")), 0);
  EXPECT_EQ(to.db.count(QStringLiteral("BALL B join DISMISSAL D on D.rfDismissal = B.rfDismissal"),
                        QStringLiteral("D.txBrief = 'Obs' and D.rfDismissal > 13")),
            1);
  // Text with line breaks and markup, pictures byte for byte, the untied note without a ball.
  EXPECT_EQ(to.db.scalar(QStringLiteral("select txLongDescription from INNINGSBALLEVENT where rfBall is not null")).asString(),
            e.rich->noteText);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGSBALLEVENT"), QStringLiteral("rfBall is null")), 1);
  EXPECT_EQ(to.db.scalar(QStringLiteral("select biPicture from INNINGSBALLEVENT where rfBall is not null")).asBlob(), e.rich->picture);
  EXPECT_EQ(to.db.scalar(QStringLiteral("select biPicture from PLAYER where biPicture is not null")).asBlob(), e.rich->picture);
  EXPECT_EQ(to.db.scalar(QStringLiteral("select txNotes from MATCH")).asString(), QStringLiteral("Rain at tea.\r\nResumed 4pm."));
  // The penalty is credited to the second innings and tied to the ball of the first.
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGSEVENT IE join INNINGS I on I.rfInnings = IE.rfInnings join BALL B on B.rfBall = "
                                       "IE.rfBall join \"OVER\" O on O.rfOver = B.rfOver"),
                        QStringLiteral("I.inInnings = 2 and O.rfInnings <> I.rfInnings and IE.inPenalty = 5")),
            1);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGS"), QStringLiteral("rfUmpire_Second is null")), 1);
}

// The match exported from one database and imported into a fresh one; the document's text.
QString moveMatch(ProgramDb& from, int match, const QString& file, ProgramDb& to) {
  const QString text = exportToFile(from.connect(), match, file);
  from.disconnect();
  TdfmImport im(to.connect());
  const TImportResult r = im.ImportFile(file);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  to.disconnect();
  return text;
}

// The match's result and points, the clubs' presidents and the picture of a player who is only
// in an innings team arrive; a document without these elements imports as before.
TEST(MatchDocument, ResultsPointsPresidentsAndEveryPictureTravel) {
  ProgramDb from;
  QTemporaryDir dir;
  int match = 0;
  const QByteArray picture("\xff\xd8 a substitute's face", 24);
  {
    FixtureBuilder fb(from.db.conn());
    const StandardMatch m = fb.standardMatch({}, 11, encodeDate(2024, 2, 3));
    match = m.match;
    from.db.exec(QStringLiteral("update CLUB set txPresident = 'Mrs Chair' where rfClub = %1").arg(m.home.club));
    from.db.exec(QStringLiteral("update TEAM set rfResult = 1, nmPoints = 6.5 where rfTeam = %1").arg(m.home.team));
    from.db.exec(QStringLiteral("update TEAM set rfResult = 2, nmPoints = 0 where rfTeam = %1").arg(m.opposition.team));
    const int inn = fb.innings({.match = m.match, .battingTeam = m.home.team, .bowlingTeam = m.opposition.team,
                                .umpireFirst = m.umpireFirst, .umpireSecond = m.umpireSecond});
    const int sub = fb.player(QStringLiteral("Only"), QStringLiteral("Fielding"));
    from.db.exec(QStringLiteral("update PLAYER set biPicture = x'%1' where rfPlayer = %2").arg(QString::fromLatin1(picture.toHex())).arg(sub));
    InningsPlayerRow row;
    row.substitute = true;
    fb.inningsPlayer(inn, m.opposition.team, sub, row);
    fb.commit();
  }
  ProgramDb to;
  const QString text = moveMatch(from, match, dir.filePath(QStringLiteral("match.xml")), to);
  const QString teams = QStringLiteral("select R.txBrief || ' ' || T.nmPoints from TEAM T join RESULT R on R.rfResult = T.rfResult "
                                       "join MATCH M on M.rfMatch = T.rfMatch where T.rfClub %1 M.rfClub_Home");
  EXPECT_EQ(to.db.scalar(teams.arg(QStringLiteral("="))).asString(), QStringLiteral("W 6.5000000"));
  EXPECT_EQ(to.db.scalar(teams.arg(QStringLiteral("<>"))).asString(), QStringLiteral("L 0.0000000"));
  EXPECT_EQ(to.db.scalar(QStringLiteral("select C.txPresident from CLUB C join MATCH M on M.rfClub_Home = C.rfClub")).asString(),
            QStringLiteral("Mrs Chair"));
  EXPECT_EQ(to.db.scalar(QStringLiteral("select biPicture from PLAYER where txLastName = 'Fielding'")).asBlob(), picture);

  // The same document without them, as older programs wrote it.
  QString older = text;
  older.remove(QRegularExpression(QStringLiteral("\\s*<Result>.*?</Result>"), QRegularExpression::DotMatchesEverythingOption));
  older.remove(QRegularExpression(QStringLiteral("\\s*<nmPoints>[^<]*</nmPoints>")));
  older.remove(QRegularExpression(QStringLiteral("\\s*<biPicture>[^<]*</biPicture>")));
  ASSERT_FALSE(older.contains(QStringLiteral("<Result>")));
  const QString olderFile = dir.filePath(QStringLiteral("older.xml"));
  ASSERT_TRUE(writeFile(olderFile, older.toUtf8()));
  ProgramDb old;
  TdfmImport im2(old.connect());
  const TImportResult r2 = im2.ImportFile(olderFile);
  ASSERT_TRUE(r2.ok) << r2.message.toStdString();
  old.disconnect();
  EXPECT_EQ(old.db.count(QStringLiteral("TEAM"), QStringLiteral("rfResult is not null or nmPoints is not null")), 0);
}

// A summary innings comes back with its links (the fielder of a catch among them) and without a
// bowling row for a fielder who did not bowl; a text of blanks alone stays blanks.
TEST(MatchDocument, ASummaryInningsKeepsItsFielderAndItsBlanks) {
  ProgramDb from;
  QTemporaryDir dir;
  int match = 0;
  {
    FixtureBuilder fb(from.db.conn());
    const StandardMatch m = fb.standardMatch({}, 11, encodeDate(2024, 2, 10));
    match = m.match;
    const int inn = fb.innings({.match = m.match, .battingTeam = m.home.team, .bowlingTeam = m.opposition.team,
                                .umpireFirst = m.umpireFirst, .umpireSecond = m.umpireSecond, .summary = true});
    const auto bat = fb.inningsSide(inn, m.home), bowl = fb.inningsSide(inn, m.opposition);
    // Batsman 1 caught by fielder 2 off bowler 11; bowler 11 bowled 4 overs, fielder 2 none.
    from.db.exec(QStringLiteral("update TEAMPLAYER set inRunsScored = 12, inBallsFaced = 20, rfDismissal = 2, rfTeamPlayer_Fielder = %1, "
                                "rfTeamPlayer_Bowler = %2 where rfTeamPlayer = %3").arg(bowl[1]).arg(bowl[10]).arg(bat[0]));
    from.db.exec(QStringLiteral("update TEAMPLAYER set ftOvers = 4, inRuns = 12, inMaidens = 0, inWides = 0, inNoBalls = 0 "
                                "where rfTeamPlayer = %1").arg(bowl[10]));
    from.db.exec(QStringLiteral("update TEAMPLAYER set ftOvers = null where rfTeam = %1 and rfInnings = %2 and rfTeamPlayer <> %3")
                     .arg(m.opposition.team).arg(inn).arg(bowl[10]));
    from.db.exec(QStringLiteral("update MATCH set txNotes = '   ' where rfMatch = %1").arg(m.match));
    from.db.exec(QStringLiteral("update PLAYER set txAddress1 = '  ' where rfPlayer = %1").arg(m.home.players[0]));
    fb.commit();
  }
  ProgramDb to;
  moveMatch(from, match, dir.filePath(QStringLiteral("summary.xml")), to);
  // The catch names its fielder, as the card had it.
  const QString fielder = QStringLiteral("select P.txFirstName || ' ' || P.txLastName from TEAMPLAYER T join TEAMPLAYER F on "
                                         "F.rfTeamPlayer = T.rfTeamPlayer_Fielder join PLAYER P on P.rfPlayer = F.rfPlayer "
                                         "where T.rfDismissal = 2");
  EXPECT_EQ(to.db.scalar(fielder).asString(), from.db.scalar(fielder).asString());
  EXPECT_FALSE(to.db.scalar(QStringLiteral("select T.rfTeamPlayer_Fielder from TEAMPLAYER T where T.rfDismissal = 2")).isNull());
  EXPECT_EQ(from.db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("ftOvers is not null")), 1);
  EXPECT_EQ(to.db.count(QStringLiteral("TEAMPLAYER"), QStringLiteral("ftOvers is not null")), 1);
  EXPECT_EQ(to.db.scalar(QStringLiteral("select txNotes from MATCH")).asString(), QStringLiteral("   "));
  EXPECT_EQ(to.db.count(QStringLiteral("PLAYER"), QStringLiteral("char_length(txAddress1) = 2 and trim(txAddress1) = ''")), 1);
}

// A text holding a control character (a stray code in a telephone number) is refused with the
// element it is in, and no file is written; so is a Cricsheet name holding one.
TEST(MatchDocument, AControlCharacterIsRefusedNamingItsElement) {
  ProgramDb from;
  QTemporaryDir dir;
  int match = 0;
  {
    FixtureBuilder fb(from.db.conn());
    const StandardMatch m = fb.standardMatch({}, 11, encodeDate(2024, 2, 17));
    match = m.match;
    from.db.exec(QStringLiteral("update PLAYER set txTelephone = '0400 123' || ascii_char(7) || '456' where rfPlayer = %1")
                     .arg(m.home.players[2]));
    fb.commit();
  }
  const QString file = dir.filePath(QStringLiteral("bad.xml"));
  TdfmCricket& dm = from.connect();
  try {
    TdfmExport(dm).Export(match, file);
    ADD_FAILURE() << "exported";
  } catch (const XmlError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("The text of Match/Club_Home/MatchPlayer[3]/Player/txTelephone holds a control character "
                                          "(code 7) that a match document cannot carry; remove it and export again"));
  }
  from.disconnect();
  EXPECT_FALSE(QFileInfo::exists(file));

  QFile good(cricsheetFile(QStringLiteral("odi_2003_wc_aus_v_sl_centurion.json")));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  QByteArray text = good.readAll();
  text.replace("\"ML Hayden\"", "\"ML Hay\\u0007den\"");
  const QString json = dir.filePath(QStringLiteral("bell.json"));
  ASSERT_TRUE(writeFile(json, text));
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  const TCricsheetResult r = ImportCricsheet(im, json);
  EXPECT_EQ(r.outcome, TCricsheetResult::Outcome::Refused);
  EXPECT_TRUE(r.message.contains(QStringLiteral("holds a control character (code 7)"))) << r.message.toStdString();
  EXPECT_EQ(to.counts(), empty);
  to.disconnect();
}

// A time set by hand carries its mark, so a correction in the other database keeps it too; a
// document written before the marks existed imports with the times as the card's.
TEST(MatchDocument, ATimeSetByHandTravelsWithItsMark) {
  ProgramDb from;
  QTemporaryDir dir;
  FixtureBuilder fb(from.db.conn());
  RichMatch rich(fb, encodeDate(2024, 1, 13));
  fb.commit();
  const int a = from.db.scalar(QStringLiteral("select first 1 rfTeamPlayer from TEAMPLAYER order by rfTeamPlayer")).asInt();
  const int b = from.db.scalar(QStringLiteral("select first 1 skip 1 rfTeamPlayer from TEAMPLAYER order by rfTeamPlayer")).asInt();
  from.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeIn = '2024-01-13 09:55', blTimeInCorrected = 1 where rfTeamPlayer = %1").arg(a));
  from.db.exec(QStringLiteral("update TEAMPLAYER set dtTimeOut = '2024-01-13 11:05', blTimeOutCorrected = 1, blTimeInCorrected = 0 "
                              "where rfTeamPlayer = %1").arg(b));
  const QString file = dir.filePath(QStringLiteral("match.xml"));
  const QString text = exportToFile(from.connect(), rich.m.match, file);
  from.disconnect();
  // Only a mark that is set is written.
  EXPECT_EQ(text.count(QStringLiteral("<blTimeInCorrected>1</blTimeInCorrected>")), 1);
  EXPECT_EQ(text.count(QStringLiteral("<blTimeOutCorrected>1</blTimeOutCorrected>")), 1);
  EXPECT_EQ(text.count(QStringLiteral("Corrected>0<")), 0);

  // Marked rows by player, as "last name: in-mark out-mark time".
  auto marked = [](TestDb& db) {
    QStringList rows;
    Query q(db.conn(), QStringLiteral(
        "select P.txLastName, coalesce(TP.blTimeInCorrected, 0), coalesce(TP.blTimeOutCorrected, 0), "
        "coalesce(TP.dtTimeIn, TP.dtTimeOut) from TEAMPLAYER TP join PLAYER P on P.rfPlayer = TP.rfPlayer "
        "where TP.blTimeInCorrected = 1 or TP.blTimeOutCorrected = 1 or TP.dtTimeIn = '2024-01-13 09:55' "
        "or TP.dtTimeOut = '2024-01-13 11:05' order by 1"));
    for (q.open(); !q.eof(); q.next())
      rows << QStringLiteral("%1: %2 %3 %4").arg(q.fieldByIndex(0).asString()).arg(q.fieldByIndex(1).asInt())
                  .arg(q.fieldByIndex(2).asInt()).arg(formatDateTime(q.fieldByIndex(3).asDateTime(), QStringLiteral("hh:mm")));
    return rows;
  };
  const QStringList sent = marked(from.db);
  ASSERT_EQ(sent.size(), 2);
  QStringList unmarked = sent;
  for (QString& r : unmarked) r.replace(QRegularExpression(QStringLiteral(": \\d \\d ")), QStringLiteral(": 0 0 "));

  const struct {
    const char* what;
    QString document;
    QStringList expected;
  } cases[] = {
      {"this program's document", text, sent},
      {"a document without the marks", QString(text).remove(QRegularExpression(QStringLiteral("\\s*<blTime(In|Out)Corrected>1</blTime(In|Out)Corrected>"))),
       unmarked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath(QStringLiteral("case.xml"));
    ASSERT_TRUE(writeFile(path, c.document.toUtf8()));
    ProgramDb to;
    TdfmImport im(to.connect());
    const TImportResult r = im.ImportFile(path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    to.disconnect();
    EXPECT_EQ(marked(to.db), c.expected);
  }
}

TEST(MatchDocument, ReusesWhatTheDatabaseHasAndTakesNoMatchTwice) {
  Exported e;
  ProgramDb to;
  TdfmImport im(to.connect());
  ASSERT_TRUE(im.ImportFile(e.file).ok);
  auto before = to.counts();

  // The same document again: refused, nothing written.
  const TImportResult twice = im.ImportFile(e.file);
  EXPECT_FALSE(twice.ok);
  EXPECT_TRUE(twice.message.contains(QStringLiteral("already in this database"))) << twice.message.toStdString();
  EXPECT_EQ(to.counts(), before);

  // Another match of the same sides a week later, with names padded by blanks: the clubs,
  // players, venue, ends, umpires, calendar and kinds are all reused.
  TXMLMatchDocument doc = TXMLMatchDocument::Load(e.file);
  doc.Match().set_dtStartDate(encodeDate(2024, 1, 20));
  const TXMLPlayerType p = doc.Match().Club_Home().MatchPlayer()[0].Player();
  p.set_txLastName(p.txLastName() + QStringLiteral("  "));
  doc.Match().Club_Home().Name().set_txDescription(QStringLiteral(" ") + doc.Match().Club_Home().Name().txDescription());
  const TImportResult next = im.ImportDocument(doc);
  ASSERT_TRUE(next.ok) << next.message.toStdString();
  const auto after = to.counts();
  for (const char* t : {"CLUB", "PLAYER", "VENUE", "VENUEEND", "UMPIRE", "CALENDAR", "CALENDARDATERANGE", "DISMISSAL", "EVENT",
                        "INNINGSSTATE", "MATCHTYPE", "SEASON", "GRADE"})
    EXPECT_EQ(after.at(QString::fromLatin1(t)), before.at(QString::fromLatin1(t))) << t;
  EXPECT_EQ(after.at(QStringLiteral("MATCH")), before.at(QStringLiteral("MATCH")) + 1);
  EXPECT_EQ(after.at(QStringLiteral("BALL")), 2 * before.at(QStringLiteral("BALL")));

  // A new player is stored trimmed, so the next document finds him.
  TXMLMatchDocument third = TXMLMatchDocument::Load(e.file);
  third.Match().set_dtStartDate(encodeDate(2024, 1, 27));
  third.Match().Club_Home().MatchPlayer()[0].Player().set_txFirstName(QStringLiteral("  New "));
  ASSERT_TRUE(im.ImportDocument(third).ok);
  EXPECT_EQ(to.db.count(QStringLiteral("PLAYER"), QStringLiteral("txFirstName = 'New'")), 1);
  to.disconnect();
}

TEST(MatchDocument, RegionalSettingsOfTheWritingComputerDoNotMatter) {
  // Written where the short date has a two-digit year and decimals a comma, read elsewhere.
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  ProgramDb from;
  FixtureBuilder fb(from.db.conn());
  RichMatch rich(fb);
  fb.connection().executeImmediate(QStringLiteral("update BALL set ftTimeOffset = 0.0123456789"));
  fb.connection().executeImmediate(QStringLiteral("update TEAMPLAYER set ftOvers = 2.5"));
  fb.commit();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("m.xml"));
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  exportToFile(from.connect(), rich.m.match, file);
  from.disconnect();
  QLocale::setDefault(QLocale(QStringLiteral("en_AU")));
  ProgramDb to;
  TdfmImport im(to.connect());
  const TImportResult r = im.ImportFile(file);
  QLocale::setDefault(QLocale::c());
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  to.disconnect();
  EXPECT_NEAR(to.db.scalar(QStringLiteral("select dtStartDate from MATCH")).asDateTime(), encodeDate(2024, 1, 13), 1e-9);
  // A single-precision column.
  EXPECT_FLOAT_EQ(static_cast<float>(to.db.scalar(QStringLiteral("select max(ftTimeOffset) from BALL")).asDouble()), 0.0123456789f);
  EXPECT_EQ(to.db.scalar(QStringLiteral("select max(ftOvers) from TEAMPLAYER")).asDouble(), 2.5);
  EXPECT_EQ(to.db.count(QStringLiteral("CALENDARDATERANGE"), QStringLiteral("extract(year from dtStartDate) = 2000")), 1);
}

}  // namespace
}  // namespace th::test

namespace th::test {
namespace {

// The rain rule's figures travel: a match type's G50 and a stoppage's revised overs, both
// optional elements that documents of older versions lack.
TEST(MatchDocument, RainRuleFiguresTravelAndOlderDocumentsLackThem) {
  ProgramDb from;
  QTemporaryDir dir;
  FixtureBuilder fb(from.db.conn());
  RichMatch rich(fb, encodeDate(2024, 1, 13));
  const QString plain = exportToFile(from.connect(), rich.m.match, dir.filePath(QStringLiteral("plain.xml")));
  from.disconnect();
  EXPECT_FALSE(plain.contains(QStringLiteral("<inRevisedOvers>")));
  from.db.exec(QStringLiteral("update MATCHTYPE set inDlsG50 = 245"));
  from.db.exec(QStringLiteral("update INNINGSBALLEVENT set inRevisedOvers = 31 where txLongDescription = 'Untied note'"));
  from.db.conn().commitRetaining();
  const QString file = dir.filePath(QStringLiteral("rain.xml"));
  const QString text = exportToFile(from.connect(), rich.m.match, file);
  from.disconnect();
  EXPECT_TRUE(text.contains(QStringLiteral("<inDlsG50>245</inDlsG50>")));
  EXPECT_EQ(text.count(QStringLiteral("<inRevisedOvers>31</inRevisedOvers>")), 1);

  ProgramDb to;
  TdfmImport im(to.connect());
  const TImportResult r = im.ImportFile(file);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  to.disconnect();
  EXPECT_EQ(to.db.count(QStringLiteral("MATCHTYPE"), QStringLiteral("inDlsG50 = 245")), 1);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGSBALLEVENT"), QStringLiteral("inRevisedOvers = 31")), 1);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGSBALLEVENT"), QStringLiteral("inRevisedOvers is null")),
            to.db.count(QStringLiteral("INNINGSBALLEVENT")) - 1);
}

}  // namespace
}  // namespace th::test
