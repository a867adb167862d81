// The web page of the scorecard, from a real innings: it holds the figures the CLI's JSON holds,
// and it is one file with no script and nothing fetched from elsewhere.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"
#include "support/CliRun.h"

using namespace th;
using namespace th::test;

namespace {

// The rows of the table with that class: each row's cells by their first class name.
QList<QHash<QString, QString>> tableRows(const QString& html, const QString& table, const QString& rowClass = QString()) {
  QList<QHash<QString, QString>> rows;
  const QRegularExpression tableRe(QStringLiteral("<table class=\"%1\">(.*?)</table>").arg(table),
                                   QRegularExpression::DotMatchesEverythingOption);
  const QString body = tableRe.match(html).captured(1);
  const QRegularExpression rowRe(rowClass.isEmpty() ? QStringLiteral("<tr>(.*?)</tr>")
                                                    : QStringLiteral("<tr class=\"%1\">(.*?)</tr>").arg(rowClass),
                                 QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression cellRe(QStringLiteral("<td class=\"(?:n )?([a-z]+)\">(.*?)</td>"));
  for (auto it = rowRe.globalMatch(body); it.hasNext();) {
    const QString row = it.next().captured(1);
    QHash<QString, QString> cells;
    for (auto c = cellRe.globalMatch(row); c.hasNext();) {
      const auto m = c.next();
      cells[m.captured(1)] = m.captured(2);
    }
    if (!cells.isEmpty()) rows << cells;
  }
  return rows;
}

QString unescape(QString s) {
  return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}
QString numberText(const QJsonValue& v) { return v.isNull() ? QString() : QString::number(v.toDouble()); }

}  // namespace

TEST(HtmlCard, ARealInningsPageHoldsTheFiguresOfTheJsonAndNeedsNothingElse) {
  TestDb db;
  FixtureBuilder fb(db.conn());
  const CricsheetMatch match = loadCricsheet(fb, cricsheetFile("odi_2019_wc_final_eng_v_nz.json"));
  ASSERT_FALSE(match.innings.empty());
  db.detach();
  for (const CardInnings& inn : match.innings) {
    const QString key = QString::number(inn.innings);
    const CliRun json = runCli({"scorecard", "--db", db.path(), "--innings", key, "--json"});
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonObject card = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const CliRun page = runCli({"scorecard", "--db", db.path(), "--innings", key, "--html"});
    ASSERT_EQ(page.code, 0) << page.err.toStdString();
    const QString& html = page.out;
    SCOPED_TRACE(card["caption"].toString().toStdString());

    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QRegularExpression("(src|href)=\"(https?:)?//"))) << "an outside resource";
    EXPECT_FALSE(html.contains("<link", Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains("name=\"viewport\""));

    const auto batting = tableRows(html, "batting", "batter");
    const QJsonArray jb = card["batting"].toArray();
    ASSERT_EQ(batting.size(), jb.size());
    for (int i = 0; i < jb.size(); ++i) {
      const QJsonObject b = jb[i].toObject();
      EXPECT_EQ(unescape(batting[i]["name"]), b["batsman"].toString().trimmed()) << i;
      EXPECT_EQ(batting[i]["runs"], numberText(b["runs"])) << i;
      EXPECT_EQ(batting[i]["balls"], numberText(b["balls"])) << i;
      EXPECT_EQ(unescape(batting[i]["how"]), b["howOut"].toString().trimmed()) << i;
      EXPECT_EQ(unescape(batting[i]["bowler"]), b["bowler"].toString().trimmed()) << i;
      // The match file has no clock: the page shows no time in, out or minutes.
      EXPECT_EQ(batting[i]["in"], QString()) << i;
      EXPECT_EQ(batting[i]["out"], QString()) << i;
      EXPECT_EQ(batting[i]["mins"], QString()) << i;
    }
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("Duration: \\d")))) << "a duration";
    const auto total = tableRows(html, "batting", "total");
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0]["runs"], QString::number(card["total"].toObject()["runs"].toInt()));
    EXPECT_EQ(total[0]["runs"], QString::number(inn.total));
    EXPECT_EQ(unescape(total[0]["wickets"]), card["total"].toObject()["text"].toString().trimmed());
    const auto extras = tableRows(html, "batting", "extras");
    ASSERT_EQ(extras.size(), 5);
    const char* const kinds[] = {"byes", "legByes", "wides", "noBalls", "penalty"};
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(extras[k]["runs"], QString::number(card["extras"].toObject()[kinds[k]].toInt())) << kinds[k];

    const auto fow = tableRows(html, "fow");
    const QJsonArray jf = card["fallOfWickets"].toArray();
    ASSERT_EQ(fow.size(), jf.size());
    for (int i = 0; i < jf.size(); ++i) {
      EXPECT_EQ(unescape(fow[i]["score"]), jf[i].toObject()["heading"].toString().trimmed());
      EXPECT_EQ(unescape(fow[i]["outgoing"]), jf[i].toObject()["outgoing"].toString().trimmed());
    }

    const auto bowling = tableRows(html, "bowling", "bowler");
    QList<QJsonObject> bowled;
    for (const QJsonValue& v : card["bowling"].toArray())
      if (!v.toObject()["overs"].isNull()) bowled << v.toObject();
    ASSERT_EQ(bowling.size(), bowled.size());
    for (int i = 0; i < bowled.size(); ++i) {
      EXPECT_EQ(unescape(bowling[i]["name"]), bowled[i]["bowler"].toString().trimmed());
      EXPECT_EQ(bowling[i]["overs"], numberText(bowled[i]["overs"]));
      EXPECT_EQ(bowling[i]["maidens"], numberText(bowled[i]["maidens"]));
      EXPECT_EQ(bowling[i]["runs"], numberText(bowled[i]["runs"]));
      EXPECT_EQ(bowling[i]["wickets"], numberText(bowled[i]["wickets"]));
    }

    const auto overs = tableRows(html, "overs");
    const QJsonArray jo = card["overs"].toArray();
    ASSERT_EQ(overs.size(), jo.size());
    for (int i = 0; i < jo.size(); ++i) {
      EXPECT_EQ(overs[i]["runs"], QString::number(jo[i].toObject()["runs"].toInt()));
      EXPECT_EQ(unescape(overs[i]["score"]), jo[i].toObject()["score"].toString().trimmed());
    }
    EXPECT_TRUE(html.contains(card["status"].toObject()["runRate"].toString().trimmed().toHtmlEscaped()));
    // The score heads the page, before the batting.
    const QString score = QStringLiteral("<p class=\"score\">%1 %2</p>")
                              .arg(card["total"].toObject()["runs"].toInt())
                              .arg(card["total"].toObject()["text"].toString().trimmed().toHtmlEscaped());
    EXPECT_GE(html.indexOf(score), 0) << score.toStdString();
    EXPECT_LT(html.indexOf(score), html.indexOf("<h2>Batting</h2>"));
  }
}
