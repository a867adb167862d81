// Moving a Test match (four innings, about 2,300 balls) through the match document: export to a
// file (and to a Cricsheet file), import into a database of its own (in one unit of work), and beside them the bare insert
// of the same rows with one prepared statement per table and one commit.
// Run: ./build/bench/Interchange [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "data/dmCricket.h"
#include "interchange/CricsheetExport.h"
#include "interchange/CricsheetImport.h"
#include "interchange/dmExport.h"
#include "interchange/dmImport.h"
#include "interchange/unXML.h"
#include "support/Cricsheet.h"
#include "support/FixtureBuilder.h"
#include "support/TestDb.h"

namespace {

class SilentPrompter : public th::Prompter {
 public:
  void error(const QString&) override {}
  void warning(const QString&) override {}
  void information(const QString&) override {}
  bool question(const QString&) override { return false; }
};

struct Source {
  th::test::TestDb db;
  QTemporaryDir dir;
  int match = 0;
  QString file;
  Source() {
    th::test::FixtureBuilder fb(db.conn());
    match = th::test::loadCricsheet(fb, th::test::cricsheetFile(QStringLiteral("test_2002_aus_v_eng_mcg.json"))).match;
    fb.commit();
    file = dir.filePath(QStringLiteral("test.xml"));
  }
};

Source& source() {
  static Source* s = new Source;
  return *s;
}

void BM_ExportTestMatch(benchmark::State& state) {
  Source& s = source();
  SilentPrompter prompter;
  th::TdfmCricket dm(prompter);
  dm.Connect(s.db.path());
  th::TdfmExport ex(dm);
  for (auto _ : state) ex.Export(s.match, s.file);
  dm.Disconnect();
}

// The same match as a Cricsheet JSON file: the export's queries into a document, the document's
// rows back into deliveries, the JSON text and its write.
void BM_ExportCricsheetTestMatch(benchmark::State& state) {
  Source& s = source();
  SilentPrompter prompter;
  th::TdfmCricket dm(prompter);
  dm.Connect(s.db.path());
  const QString file = s.dir.filePath(QStringLiteral("test.json"));
  for (auto _ : state) th::ExportCricsheet(dm, s.match, file);
  dm.Disconnect();
}

void BM_ImportTestMatch(benchmark::State& state) {
  Source& s = source();
  {
    SilentPrompter prompter;
    th::TdfmCricket dm(prompter);
    dm.Connect(s.db.path());
    th::TdfmExport(dm).Export(s.match, s.file);
    dm.Disconnect();
  }
  th::test::TestDb to;
  SilentPrompter prompter;
  th::TdfmCricket dm(prompter);
  dm.Connect(to.path());
  th::TdfmImport im(dm);
  th::StoredProc del(dm.dbCricket, QStringLiteral("DELETEMATCH"));
  for (auto _ : state) {
    const th::TImportResult r = im.ImportFile(s.file);
    if (!r.ok) state.SkipWithError(r.message.toStdString().c_str());
    state.PauseTiming();
    del.setParam(QStringLiteral("RFMATCH"), r.rfMatch);
    del.execute();
    dm.dbCricket.commitRetaining();
    state.ResumeTiming();
  }
  dm.Disconnect();
}

// Cricsheet files through the program's import (the file read into a document, find-or-create,
// one unit of work, then the figures written as finished history); each match deleted again
// outside the timing, so after the first round the reference rows are found, not created.
void importCricsheet(benchmark::State& state, const QStringList& files) {
  th::test::TestDb to;
  SilentPrompter prompter;
  th::TdfmCricket dm(prompter);
  dm.Connect(to.path());
  th::TdfmImport im(dm);
  th::StoredProc del(dm.dbCricket, QStringLiteral("DELETEMATCH"));
  for (auto _ : state) {
    std::vector<int> matches;
    for (const QString& f : files) {
      const th::TCricsheetResult r = th::ImportCricsheet(im, f);
      if (r.outcome != th::TCricsheetResult::Outcome::Imported) state.SkipWithError(r.line(f).toStdString().c_str());
      matches.push_back(r.rfMatch);
    }
    state.PauseTiming();
    for (const int m : matches) {
      del.setParam(QStringLiteral("RFMATCH"), m);
      del.execute();
    }
    dm.dbCricket.commitRetaining();
    state.ResumeTiming();
  }
  dm.Disconnect();
}

void BM_ImportCricsheetTestMatch(benchmark::State& state) {
  importCricsheet(state, {th::test::cricsheetFile(QStringLiteral("test_2002_aus_v_eng_mcg.json"))});
}

// The seven sample matches of the 2007 World Cup, as a first start offers them.
void BM_ImportCricsheetSevenSamples(benchmark::State& state) {
  const QDir dir = QFileInfo(th::test::cricsheetFile(QStringLiteral("wc2007/wc2007_01_wi_v_pak_sabina_park.json"))).dir();
  QStringList files;
  for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) files << dir.filePath(f);
  if (files.size() != 7) state.SkipWithError("the seven samples are not there");
  importCricsheet(state, files);
}

// The rows the import writes, copied table by table with one prepared insert each.
void BM_BareInsertOfTheSameRows(benchmark::State& state) {
  Source& s = source();
  const char* tables[] = {"TEAM", "TEAMPLAYERMATCH", "INNINGS", "TEAMPLAYER", "\"OVER\"", "BALL", "PLAYER"};
  std::map<QString, std::pair<QStringList, std::vector<std::vector<th::Value>>>> rows;
  for (const char* t : tables) {
    th::Query q(s.db.conn(), QStringLiteral("select * from %1").arg(QString::fromLatin1(t)));
    q.open();
    auto& [cols, data] = rows[QString::fromLatin1(t)];
    cols = q.fieldNames();
    for (int r = 0; r < q.recordCount(); ++r) {
      q.setRecNo(r);
      std::vector<th::Value> row;
      for (int c = 0; c < cols.size(); ++c) row.push_back(q.fieldByIndex(c));
      data.push_back(row);
    }
  }
  qint64 count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto to = std::make_unique<th::test::TestDb>();
    state.ResumeTiming();
    count = 0;
    for (const auto& [table, content] : rows) {
      const auto& [cols, data] = content;
      QStringList params;
      for (const QString& c : cols) params << u':' + c;
      th::Query ins(to->conn(), QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(u','), params.join(u',')));
      for (const auto& row : data) {
        for (int c = 0; c < cols.size(); ++c) ins.setParam(cols[c], row[static_cast<size_t>(c)]);
        ins.execute();
        ++count;
      }
    }
    to->conn().commitRetaining();
    state.PauseTiming();
    to.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(count);
}

// Hostile documents: 100,000 nested elements, refused while the file is first read; a 10 MB
// value where a number belongs, refused with a message that quotes only its start.
void BM_RefuseDeeplyNestedDocument(benchmark::State& state) {
  const QByteArray doc = "<?xml version=\"1.0\"?><Match>" + QByteArray("<a>").repeated(100000) +
                         QByteArray("</a>").repeated(100000) + "</Match>";
  for (auto _ : state) {
    try {
      th::TXMLMatchDocument::Parse(doc);
      state.SkipWithError("taken");
    } catch (const th::XmlError&) {
    }
  }
}

void BM_RefuseTenMegabyteNumber(benchmark::State& state) {
  const QByteArray doc = "<?xml version=\"1.0\"?><Match><Innings><inInnings>" + QByteArray(10 * 1024 * 1024, '7') +
                         "x</inInnings></Innings></Match>";
  qsizetype length = 0;
  for (auto _ : state) {
    try {
      th::TXMLMatchDocument::Parse(doc).Match().Innings()[0].inInnings();
      state.SkipWithError("taken");
    } catch (const th::XmlError& e) {
      length = e.message().size();
    }
  }
  state.counters["message_chars"] = static_cast<double>(length);
}

}  // namespace

BENCHMARK(BM_RefuseDeeplyNestedDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseTenMegabyteNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTestMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCricsheetTestMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTestMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCricsheetTestMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCricsheetSevenSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInsertOfTheSameRows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
