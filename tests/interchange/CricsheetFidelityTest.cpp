// Every real match file, imported and written out again with `export-cricsheet`, compared with
// itself delivery by delivery: runs, extras by kind, wickets with their kinds and fielders, the
// innings' declared flag and target, and the result. The import itself is checked for what the
// file says of each innings' end and of the match's days.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "InterchangeFixture.h"
#include "interchange/CricsheetImport.h"

namespace th::test {
namespace {

struct FileCase {
  QByteArray name;
  QString file;
  QStringList states;  // each innings' state code as the import should set it
};

std::vector<FileCase> fileCases() {
  // How each innings of the real matches ended (the scorecards of the day say so too).
  const std::map<QString, QStringList> states = {
      {"odi_2003_wc_aus_v_sl_centurion", {"OVERS", "ALLOUT"}},
      {"odi_2019_wc_final_eng_v_nz", {"OVERS", "ALLOUT", "OVERS", "OVERS"}},
      {"test_2002_aus_v_eng_mcg", {"DEC", "ALLOUT", "ALLOUT", "TARGET"}},
      {"wc2007_01_wi_v_pak_sabina_park", {"OVERS", "ALLOUT"}},
      {"wc2007_07_ned_v_sa_st_kitts", {"OVERS", "OVERS"}},
      {"wc2007_08_ban_v_ind_port_of_spain", {"ALLOUT", "TARGET"}},
      {"wc2007_09_ire_v_pak_sabina_park", {"ALLOUT", "TARGET"}},
      {"wc2007_final_aus_v_sl_bridgetown", {"OVERS", "OVERS"}},
      {"wc2007_sf1_nz_v_sl_sabina_park", {"OVERS", "ALLOUT"}},
      {"wc2007_sf2_aus_v_sa_st_lucia", {"ALLOUT", "TARGET"}},
  };
  std::vector<FileCase> c;
  for (const QString& f : cricsheetMatchFiles()) {
    const QString base = QFileInfo(f).baseName();
    c.push_back({QString(base).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toLatin1(), f,
                 states.count(base) ? states.at(base) : QStringList()});
  }
  return c;
}

QJsonObject readJson(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

QString compact(const QJsonValue& v) { return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)); }

// A wicket as the comparison sees it: who, how, and every fielder with his substitute mark.
QJsonObject wicketOf(const QJsonObject& w) {
  QJsonArray fielders;
  for (const QJsonValue& f : w.value("fielders").toArray())
    fielders.append(QJsonObject{{"name", f.toObject().value("name")}, {"substitute", f.toObject().value("substitute").toBool()}});
  return {{"player_out", w.value("player_out")}, {"kind", w.value("kind")}, {"fielders", fielders}};
}

// A delivery as the comparison sees it: the players, every run, every kind of extra, the wickets.
QJsonObject deliveryOf(const QJsonObject& d) {
  const QJsonObject runs = d.value("runs").toObject(), extras = d.value("extras").toObject();
  QJsonArray wickets;
  for (const QJsonValue& w : d.value("wickets").toArray()) wickets.append(wicketOf(w.toObject()));
  QJsonObject o{{"batter", d.value("batter")},
                {"non_striker", d.value("non_striker")},
                {"bowler", d.value("bowler")},
                {"runs.batter", runs.value("batter").toInt()},
                {"runs.total", runs.value("total").toInt()},
                {"non_boundary", runs.value("non_boundary").toBool()},
                {"wickets", wickets}};
  for (const char* k : {"wides", "noballs", "byes", "legbyes", "penalty"}) o.insert(QLatin1String(k), extras.value(QLatin1String(k)).toInt());
  return o;
}

// The first difference between the innings of two files, or empty.
std::string firstDeliveryDifference(const QJsonArray& want, const QJsonArray& got) {
  if (want.size() != got.size()) return "innings: " + std::to_string(want.size()) + " against " + std::to_string(got.size());
  for (int i = 0; i < want.size(); ++i) {
    const QJsonObject a = want[i].toObject(), b = got[i].toObject();
    const std::string where = "innings " + std::to_string(i + 1);
    for (const char* k : {"team", "declared", "forfeited", "super_over", "target", "penalty_runs"})
      if (compact(a.value(QLatin1String(k))) != compact(b.value(QLatin1String(k))))
        return where + " " + k + ": " + compact(a.value(QLatin1String(k))).toStdString() + " against " +
               compact(b.value(QLatin1String(k))).toStdString();
    const QJsonArray oa = a.value("overs").toArray(), ob = b.value("overs").toArray();
    if (oa.size() != ob.size()) return where + ": overs " + std::to_string(oa.size()) + " against " + std::to_string(ob.size());
    for (int o = 0; o < oa.size(); ++o) {
      const QJsonArray da = oa[o].toObject().value("deliveries").toArray(), db = ob[o].toObject().value("deliveries").toArray();
      const std::string over = where + ", over " + std::to_string(oa[o].toObject().value("over").toInt());
      if (oa[o].toObject().value("over") != ob[o].toObject().value("over")) return over + ": numbered otherwise";
      if (da.size() != db.size()) return over + ": deliveries " + std::to_string(da.size()) + " against " + std::to_string(db.size());
      for (int d = 0; d < da.size(); ++d) {
        const QString x = compact(deliveryOf(da[d].toObject())), y = compact(deliveryOf(db[d].toObject()));
        if (x != y) return over + ", delivery " + std::to_string(d + 1) + ":\n  " + x.toStdString() + "\n  " + y.toStdString();
      }
    }
  }
  return {};
}

class CricsheetFidelity : public ::testing::TestWithParam<FileCase> {};

TEST_P(CricsheetFidelity, ExportWritesEveryDeliveryAndTheResultAsTheFileHasThem) {
  const FileCase& c = GetParam();
  const QJsonObject source = readJson(c.file);
  ASSERT_FALSE(source.isEmpty());
  ProgramDb db;
  int rfMatch = 0;
  {
    TdfmImport im(db.connect());
    const TCricsheetResult r = ImportCricsheet(im, c.file);
    ASSERT_EQ(r.outcome, TCricsheetResult::Outcome::Imported) << r.line(c.file).toStdString();
    rfMatch = r.rfMatch;
    db.disconnect();
  }

  // After the import: each innings' state as the match ended it, and the match on its own days.
  const QJsonObject info = source.value("info").toObject();
  const QJsonArray dates = info.value("dates").toArray();
  Query inns(db.db.conn(), QStringLiteral("select S.txBrief from INNINGS I left join INNINGSSTATE S on S.rfInningsState = I.rfInningsState "
                                          "where I.rfMatch = %1 order by I.inInnings").arg(rfMatch));
  inns.open();
  QStringList states;
  for (int i = 0; i < inns.recordCount(); ++i) states << inns.fieldAt(i, "TXBRIEF").asString().trimmed();
  EXPECT_EQ(states, c.states);
  auto day = [&](const char* column) {
    return toQDate(datePart(db.db.scalar(QStringLiteral("select %1 from MATCH where rfMatch = %2").arg(QLatin1String(column)).arg(rfMatch)).asDateTime()))
        .toString(Qt::ISODate);
  };
  EXPECT_EQ(day("dtStartDate"), dates.first().toString());
  EXPECT_EQ(day("dtEndDate"), dates.last().toString());
  EXPECT_EQ(db.db.scalar(QStringLiteral("select count(*) from BALL B join OVER O on O.rfOver = B.rfOver join INNINGS I on "
                                        "I.rfInnings = O.rfInnings where I.rfMatch = %1 and (B.dtTimeStamp is not null or "
                                        "B.inAngle is not null)").arg(rfMatch)).asInt(),
            0);

  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.json"));
  const CliRun run = runCli(db.db, {QStringLiteral("export-cricsheet"), QStringLiteral("--db"), db.db.path(), QStringLiteral("--match"),
                                    QString::number(rfMatch), out});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QJsonObject written = readJson(out);
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(firstDeliveryDifference(source.value("innings").toArray(), written.value("innings").toArray()), std::string());
  const QJsonObject back = written.value("info").toObject();
  for (const char* k : {"outcome", "dates", "player_of_match", "officials", "teams", "toss", "venue", "season", "match_type", "overs"})
    EXPECT_EQ(compact(back.value(QLatin1String(k))).toStdString(), compact(info.value(QLatin1String(k))).toStdString()) << k;
}

INSTANTIATE_TEST_SUITE_P(RealMatches, CricsheetFidelity, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return std::string(info.param.name.constData()); });

}  // namespace
}  // namespace th::test
