// tallyhawk-cli export and import: the match key from the innings list, one unit of work per file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "InterchangeFixture.h"

namespace th::test {
namespace {

// A full disk: the export says so and leaves no file, never a truncated one reported as written.
// The disk is a tiny memory file system, which only root can mount.
TEST(CommandLine, ExportToAFullDiskSaysSoAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString full = dir.filePath(QStringLiteral("full"));
  QDir().mkpath(full);
  QProcess mount;
  mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=4k"),
                                        QStringLiteral("tmpfs"), full});
  if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
    GTEST_SKIP() << "cannot mount a small file system here (needs root)";
  struct Unmount {
    QString at;
    ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
  } unmount{full};
  TestDb from;
  int match = 0;
  {
    FixtureBuilder fb(from.conn());
    match = RichMatch(fb).m.match;
  }
  from.detach();
  const QString xml = full + QStringLiteral("/m.xml"), csv = full + QStringLiteral("/card.csv");
  const QList<QStringList> commands = {
      {QStringLiteral("export"), QStringLiteral("--db"), from.path(), QStringLiteral("--match"), QString::number(match), xml},
      {QStringLiteral("report"), QStringLiteral("scorecard"), QStringLiteral("--db"), from.path(), QStringLiteral("--innings"),
       QStringLiteral("1"), QStringLiteral("--csv"), csv},
  };
  for (const QStringList& c : commands) {
    // The match document is cut short by the disk; the card's rows would fit, so the disk is
    // filled first.
    if (c.front() == QLatin1String("report")) {
      QFile filler(full + QStringLiteral("/filler"));
      ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
      filler.write(QByteArray(4096, 'x'));
    }
    const CliRun r = runCli(c);
    EXPECT_EQ(r.code, 1) << c.front().toStdString() << ": " << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(" - the disk is full: "))) << c.front().toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QStringLiteral(" bytes could be written, the file was not saved\n"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(c.back())) << c.front().toStdString();
  }
  EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("filler")});
}

TEST(CommandLine, ExportsByMatchKeyAndImportsEachFileOnItsOwn) {
  QTemporaryDir dir;
  TestDb from;
  int match = 0;
  {
    FixtureBuilder fb(from.conn());
    match = RichMatch(fb).m.match;
  }
  from.detach();
  const CliRun list = runCli({QStringLiteral("innings"), QStringLiteral("--db"), from.path(), QStringLiteral("--json")});
  const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toObject().value(QStringLiteral("rfMatch")).toInt(), match);
  const QString file = dir.filePath(QStringLiteral("m.xml"));
  const CliRun ex = runCli({QStringLiteral("export"), QStringLiteral("--db"), from.path(), QStringLiteral("--match"),
                            QString::number(match), file});
  EXPECT_EQ(ex.code, 0) << ex.err.toStdString();
  EXPECT_EQ(ex.out, QStringLiteral("Exported match %1 to %2\n").arg(match).arg(file));
  const CliRun none = runCli({QStringLiteral("export"), QStringLiteral("--db"), from.path(), QStringLiteral("--match"),
                              QStringLiteral("999"), dir.filePath(QStringLiteral("none.xml"))});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err, QStringLiteral("Could not export match 999 - There is no match with the key 999\n"));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.xml"))));

  // Into another database: the good file, a bad one, the good one again (already there).
  TestDb to;
  to.detach();
  const QString bad = dir.filePath(QStringLiteral("bad.xml"));
  QFile b(bad);
  b.open(QIODevice::WriteOnly);
  b.write("not a match");
  b.close();
  const CliRun im = runCli({QStringLiteral("import"), QStringLiteral("--db"), to.path(), file, bad, file});
  EXPECT_EQ(im.code, 1);
  const QStringList out = im.out.split(u'\n', Qt::SkipEmptyParts), err = im.err.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(out.size(), 1) << im.out.toStdString();
  EXPECT_TRUE(out[0].startsWith(file + QStringLiteral(": imported as match "))) << out[0].toStdString();
  EXPECT_TRUE(out[0].endsWith(QStringLiteral("(Northcote 1 V Southbank 1 At Oval 1)"))) << out[0].toStdString();
  ASSERT_EQ(err.size(), 2) << im.err.toStdString();
  EXPECT_TRUE(err[0].startsWith(bad + QStringLiteral(": not imported - The file \"bad.xml\" is not a readable XML document")))
      << err[0].toStdString();
  EXPECT_TRUE(err[1].contains(QStringLiteral("is already in this database"))) << err[1].toStdString();
  to.reattach();
  EXPECT_EQ(to.count(QStringLiteral("MATCH")), 1);

  for (const QStringList& args : {QStringList{QStringLiteral("import")}, QStringList{QStringLiteral("export"), file},
                                  QStringList{QStringLiteral("export"), QStringLiteral("--db"), to.path(), QStringLiteral("--match"),
                                              QStringLiteral("x"), file}})
    EXPECT_EQ(runCli(args).code, 2) << args.join(u' ').toStdString();
}

}  // namespace
}  // namespace th::test
