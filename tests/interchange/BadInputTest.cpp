// Documents that must not make a match: each gets its reason and nothing is written, and the
// same import object then takes a good document whole. Then a few hundred damaged copies of a
// real export: each imports whole or writes nothing.
#include <QFile>
#include <random>

#include "InterchangeFixture.h"
#include "interchange/unXML.h"

namespace th::test {
namespace {

using Edit = std::function<QByteArray(const QByteArray&)>;

// The document with one change made through the DOM.
Edit dom(std::function<void(TXMLMatch)> change) {
  return [change](const QByteArray& bytes) {
    TXMLMatchDocument d = TXMLMatchDocument::Parse(bytes);
    change(d.Match());
    return d.toBytes();
  };
}

// A child of the first ball, or of the match itself.
QDomElement first(const TXMLMatch& m, const char* name) {
  const QString n = QString::fromLatin1(name);
  const QDomElement own = m.element().firstChildElement(n);
  return own.isNull() ? m.Innings()[0].Over()[0].Ball()[0].element().firstChildElement(n) : own;
}

void setText(QDomElement e, const QString& text) {
  while (!e.firstChild().isNull()) e.removeChild(e.firstChild());
  e.appendChild(e.ownerDocument().createTextNode(text));
}

void descendants(const QDomElement& e, std::vector<QDomElement>& out) {
  for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    out.push_back(c);
    descendants(c, out);
  }
}

struct BadCase {
  const char* name;
  Edit edit;
  const char* reason;  // a part of the message
};

class RichDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new QTemporaryDir;
    ProgramDb from;
    FixtureBuilder fb(from.db.conn());
    RichMatch rich(fb);
    balls = rich.balls;
    const QString file = dir->filePath(QStringLiteral("match.xml"));
    exportToFile(from.connect(), rich.m.match, file);
    from.disconnect();
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    good = new QByteArray(f.readAll());
  }
  static void TearDownTestSuite() {
    delete good;
    delete dir;
  }
  static QString write(const QByteArray& bytes) {
    const QString file = dir->filePath(QStringLiteral("case.xml"));
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return file;
  }
  static inline QTemporaryDir* dir = nullptr;
  static inline QByteArray* good = nullptr;
  static inline int balls = 0;
};

TEST_F(RichDocument, BadDocumentsWriteNothingAndSayWhy) {
  const BadCase cases[] = {
      {"not XML", [](const QByteArray&) { return QByteArray("Team sheet: Smith, Jones, Brown"); }, "is not a readable XML document"},
      {"another document", [](const QByteArray&) { return QByteArray("<?xml version=\"1.0\"?><Innings/>"); },
       "its root element is <Innings>, not <Match>"},
      {"truncated", [](const QByteArray& b) { return b.left(b.size() / 2); }, "is not a readable XML document"},
      {"external entity",
       [](const QByteArray&) {
         return QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Match [<!ENTITY pw SYSTEM \"file:///etc/passwd\">]>"
                           "<Match><txVersion>&pw;</txVersion></Match>");
       },
       "document type declaration"},
      {"billion laughs",
       [](const QByteArray&) {
         QByteArray d("<?xml version=\"1.0\"?><!DOCTYPE Match [<!ENTITY l0 \"ha\">");
         for (int i = 1; i < 10; ++i)
           d += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">").arg(i).arg(i - 1).toLatin1();
         return d + "]><Match><txVersion>&l9;</txVersion></Match>";
       },
       "document type declaration"},
      {"other version", dom([](TXMLMatch m) { m.set_txVersion(QStringLiteral("1.0.0.0")); }),
       "The Software Version of the Export differs from the current Version\nCannot Import this Match"},
      {"missing number", dom([](TXMLMatch m) {
         QDomElement ball = m.Innings()[0].Over()[0].Ball()[0].element();
         ball.removeChild(first(m, "inRuns"));
       }),
       "The element Match/Innings[1]/Over[1]/Ball[1]/inRuns is missing"},
      {"empty number", dom([](TXMLMatch m) { setText(first(m, "inRuns"), QString()); }), "Ball[1]/inRuns is empty"},
      {"word for a number", dom([](TXMLMatch m) { setText(first(m, "inPower"), QStringLiteral("four")); }),
       "\"four\" is not a valid integer value in Match/Innings[1]/Over[1]/Ball[1]/inPower"},
      {"bad date", dom([](TXMLMatch m) { setText(first(m, "dtStartDate"), QStringLiteral("the 13th")); }),
       "\"the 13th\" is not a valid date and time"},
      {"bad picture", dom([](TXMLMatch m) { m.Club_Opposition().MatchPlayer()[1].Player().element().firstChildElement(QStringLiteral("biPicture")).firstChild().setNodeValue(QStringLiteral("@@@@"));
       }), "is not valid base64"},
      {"unknown dismissal kind", dom([](TXMLMatch m) {
         const TXMLBall b = m.Innings()[0].Over()[0].Ball()[0];
         b.set_rfDismissal(99);
       }),
       "the dismissal kind 99 is unknown"},
      {"note without a kind", dom([](TXMLMatch m) { m.Innings()[0].InningsBallEvent()[0].Event().set_txBrief(QString()),
                                                    m.Innings()[0].InningsBallEvent()[0].Event().set_txDescription(QString()); }),
       "Innings 1: a note has no event kind"},
      {"stranger on a ball", dom([](TXMLMatch m) {
         m.Innings()[0].Over()[1].Ball()[0].Player_Batter().set_txLastName(QStringLiteral("Nobody"));
       }),
       "Innings 1, over 2, ball 1: the batter P02 Nobody is not one of the innings' players"},
      {"a ball without its batter", dom([](TXMLMatch m) {
         m.Innings()[0].Over()[1].Ball()[0].Player_Batter().set_txFirstName(QString());
         m.Innings()[0].Over()[1].Ball()[0].Player_Batter().set_txLastName(QString());
       }),
       "Innings 1, over 2, ball 1 names no batter"},
      {"a ball without its bowler", dom([](TXMLMatch m) {
         QDomElement ball = m.Innings()[0].Over()[0].Ball()[0].element();
         ball.removeChild(first(m, "Player_Bowler"));
       }),
       "Innings 1, over 1, ball 1 names no bowler"},
      {"a control character by reference", [](const QByteArray& b) {
         QByteArray d = b;
         return d.replace("<txNotes>", "<txNotes>&#7;");
       }, "is not a readable XML document"},
      {"stranger in the field", dom([](TXMLMatch m) {
         m.Innings()[0].Over()[0].Ball()[3].Player_Fielder().set_txFirstName(QStringLiteral("Sub"));
       }),
       "Innings 1, over 1, ball 4: the fielder Sub"},
      {"note on a missing ball", dom([](TXMLMatch m) { m.Innings()[0].InningsBallEvent()[0].set_inBallNo(9); }),
       "a note is tied to over 1, ball 9, which the innings does not have"},
      {"penalty on a missing ball", dom([](TXMLMatch m) { m.Event()[0].SourceEvent().set_inOver(40); }), "Penalty 1"},
      {"over twice", dom([](TXMLMatch m) {
         const QDomElement o = m.Innings()[0].Over()[0].element();
         QDomElement parent = o.parentNode().toElement();
         parent.appendChild(o.cloneNode(true));
       }),
       "Innings 1 has over 1 twice"},
      {"a third club", dom([](TXMLMatch m) { m.Innings()[1].Team_Batting().Club().set_txBrief(QStringLiteral("XX")); }),
       "Innings 2: the club \"Southbank 1\" is not one of the match's two clubs"},
      // Caught only by the server, while applying: the whole apply goes back, and the message
      // names the element.
      {"too long for its column", dom([](TXMLMatch m) { m.Club_Home().MatchPlayer()[0].Player().set_txPostCode(QStringLiteral("30701")); }),
       "The element Match/Club_Home/MatchPlayer[1]/Player/txPostCode is too long: it has 5 characters, at most 4 are kept (\"30701\")"},
      // Numbers no delivery, card or match type can hold.
      {"negative runs", dom([](TXMLMatch m) { setText(first(m, "inRuns"), QStringLiteral("-49")); }),
       "The element Match/Innings[1]/Over[1]/Ball[1]/inRuns holds -49; it must be from 0 to 9"},
      {"negative byes", dom([](TXMLMatch m) { setText(first(m, "inByes"), QStringLiteral("-3")); }),
       "Ball[1]/inByes holds -3; it must be from 0 to 6"},
      {"runs that overflow a tally", dom([](TXMLMatch m) { setText(first(m, "inRuns"), QStringLiteral("2147483647")); }),
       "Ball[1]/inRuns holds 2147483647; it must be from 0 to 9"},
      {"a wide marked 7 times", dom([](TXMLMatch m) { setText(first(m, "inWide"), QStringLiteral("7")); }),
       "Ball[1]/inWide holds 7; it must be from 0 to 1"},
      {"a penalty flag of 2", dom([](TXMLMatch m) { setText(first(m, "blPenalty"), QStringLiteral("2")); }),
       "Ball[1]/blPenalty holds 2; it must be from 0 to 1"},
      {"a penalty that overflows a tally", dom([](TXMLMatch m) {
         setText(m.Event()[0].element().firstChildElement(QStringLiteral("inPenalty")), QStringLiteral("2147483647"));
       }),
       "The element Match/Event/inPenalty holds 2147483647; it must be from 0 to 99"},
      {"a wide worth 7", dom([](TXMLMatch m) { m.MatchType().set_inRunsPerWide(7); }),
       "The element Match/MatchType/inRunsPerWide holds 7; it must be from 0 to 5"},
      {"a batter on -49", dom([](TXMLMatch m) { m.Innings()[0].Team_Batting().TeamPlayers()[0].set_inRunsScored(-49); }),
       "The element Match/Innings[1]/Team_Batting/TeamPlayers[1]/inRunsScored holds -49; it must be from 0 to 99999"},
      {"an innings of -759", dom([](TXMLMatch m) { m.Innings()[0].set_inScore(-759); }),
       "The element Match/Innings[1]/inScore holds -759; it must be from 0 to 99999"},
      // A huge refused value is quoted by its first few dozen characters only.
      {"10 MB for a number", dom([](TXMLMatch m) { setText(first(m, "inPower"), QString(10 * 1024 * 1024, u'7') + u'x'); }),
       "\"7777777777777777777777777777777777777777... (10485761 characters)\" is not a valid integer value in "
       "Match/Innings[1]/Over[1]/Ball[1]/inPower"},
      // Deep nesting is refused while the file is first read.
      {"nested 200 deep",
       [](const QByteArray& b) {
         return b.left(b.lastIndexOf("</Match>")) + QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200) + "</Match>";
       },
       "its elements are nested more than 32 deep"},
  };
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  for (const BadCase& c : cases) {
    const TImportResult r = im.ImportFile(write(c.edit(*good)));
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.message.left(400).toStdString();
    EXPECT_LT(r.message.size(), 400) << c.name;
    EXPECT_EQ(to.counts(), empty) << c.name;
  }
  // Far too large: refused before it is read.
  {
    const QString file = dir->filePath(QStringLiteral("huge.xml"));
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(*good);
    f.resize(100LL * 1024 * 1024);
    f.close();
    const TImportResult r = im.ImportFile(file);
    EXPECT_TRUE(r.message.contains(QStringLiteral("too large"))) << r.message.toStdString();
    QFile::remove(file);
  }
  EXPECT_FALSE(im.ImportFile(dir->filePath(QStringLiteral("no such file.xml"))).ok);
  EXPECT_EQ(to.counts(), empty);

  // After all that the same import object takes the good document, whole and once.
  const TImportResult r = im.ImportFile(write(*good));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(to.db.count(QStringLiteral("MATCH")), 1);
  EXPECT_EQ(to.db.count(QStringLiteral("INNINGS")), 2);
  EXPECT_EQ(to.db.count(QStringLiteral("BALL")), balls);
  EXPECT_EQ(to.db.count(QStringLiteral("TEAMPLAYERMATCH")), 22);
  to.disconnect();
}

TEST_F(RichDocument, CancelledImportWritesNothing) {
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  int calls = 0;
  const TImportResult r = im.ImportFile(write(*good), [&](int done, int total) {
    EXPECT_LE(done, total);
    return ++calls < 5;
  });
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(to.counts(), empty);
  // The last call comes when everything is cached: a cancel then still writes nothing.
  int last = 0;
  const TImportResult late = im.ImportFile(write(*good), [&](int done, int total) {
    last = done;
    return !(done == total && ++calls > 6 && total == balls);
  });
  EXPECT_TRUE(late.cancelled);
  EXPECT_EQ(last, balls);
  EXPECT_EQ(to.counts(), empty);
  to.disconnect();
}

// Damage of three kinds at random places: change an element's text, cut the file, or repeat an
// element. Whatever comes of it, the database holds either the whole match or nothing new.
TEST_F(RichDocument, FuzzedDocumentsImportWholeOrNotAtAll) {
  std::mt19937 rng(20240113);
  ProgramDb to;
  TdfmImport im(to.connect());
  const auto empty = to.counts();
  const QString junk[] = {QString(), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("99999999999"),
                          QStringLiteral("x"), QStringLiteral(" 7 "), QStringLiteral("2024-02-30"), QStringLiteral("&<>"),
                          QStringLiteral("14"), QStringLiteral("1.5")};
  int whole = 0, refused = 0;
  for (int i = 0; i < 300; ++i) {
    QByteArray bytes;
    const int kind = static_cast<int>(rng() % 3);
    if (kind == 1) {
      bytes = good->left(static_cast<int>(rng() % static_cast<unsigned>(good->size())));
    } else {
      TXMLMatchDocument d = TXMLMatchDocument::Parse(*good);
      std::vector<QDomElement> nodes;
      descendants(d.Match().element(), nodes);
      QDomElement e = nodes[rng() % nodes.size()];
      if (kind == 0) {
        if (e.firstChildElement().isNull()) setText(e, junk[rng() % std::size(junk)]);
        else e.parentNode().removeChild(e);
      } else {
        e.parentNode().insertAfter(e.cloneNode(true), e);
      }
      bytes = d.toBytes();
    }
    const TImportResult r = im.ImportFile(write(bytes));
    if (r.ok) {
      ++whole;
      // Whole: every innings, over and ball of the document arrived.
      const TXMLMatchDocument d = TXMLMatchDocument::Parse(bytes);
      int docBalls = 0, docOvers = 0;
      for (int n = 0; n < d.Match().Innings().Count(); ++n)
        for (int o = 0; o < d.Match().Innings()[n].Over().Count(); ++o, ++docOvers)
          docBalls += d.Match().Innings()[n].Over()[o].Ball().Count();
      EXPECT_EQ(to.db.count(QStringLiteral("INNINGS"), QStringLiteral("rfMatch = %1").arg(r.rfMatch)), d.Match().Innings().Count()) << i;
      EXPECT_EQ(to.db.count(QStringLiteral("\"OVER\" O join INNINGS I on I.rfInnings = O.rfInnings"), QStringLiteral("I.rfMatch = %1").arg(r.rfMatch)), docOvers) << i;
      EXPECT_EQ(to.db.count(QStringLiteral("BALL B join \"OVER\" O on O.rfOver = B.rfOver join INNINGS I on I.rfInnings = O.rfInnings"),
                            QStringLiteral("I.rfMatch = %1").arg(r.rfMatch)),
                docBalls)
          << i;
      // Out again, so the next case is not the same match twice.
      StoredProc del(to.dm->dbCricket, QStringLiteral("DELETEMATCH"));
      del.setParam(QStringLiteral("RFMATCH"), r.rfMatch);
      del.execute();
      to.dm->dbCricket.commitRetaining();
    } else {
      ++refused;
      EXPECT_FALSE(r.message.isEmpty()) << i;
      const auto now = to.counts();
      for (const char* t : {"MATCH", "TEAM", "INNINGS", "\"OVER\"", "BALL", "TEAMPLAYER", "TEAMPLAYERMATCH", "INNINGSEVENT",
                            "INNINGSBALLEVENT"})
        EXPECT_EQ(now.at(QString::fromLatin1(t)), empty.at(QString::fromLatin1(t))) << i << " " << t << " " << r.message.toStdString();
    }
  }
  // Both outcomes were met, so the damage was neither all harmless nor all fatal.
  EXPECT_GT(whole, 20);
  EXPECT_GT(refused, 20);
  to.disconnect();
}

}  // namespace
}  // namespace th::test
