#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "data/Settings.h"
#include "data/unGlobals.h"
#include "support/TestDb.h"

using namespace th;

TEST(Globals, SmallRoutines) {
  EXPECT_EQ(UpdateKindText(UpdateKind::Modify), "Modify this row");
  EXPECT_EQ(UpdateKindText(UpdateKind::Insert), "Insert this row");
  EXPECT_EQ(UpdateKindText(UpdateKind::Delete), "Delete this row");
  EXPECT_EQ(MaxOfIntegers({3, 9, 12}), 12);
  EXPECT_EQ(MaxOfIntegers({}), 0);
  EXPECT_EQ(MaxOfIntegers({-3, -1}), 0);
  EXPECT_EQ(PadRight("[0]", 5), "[0]   ");
  EXPECT_EQ(PadRight("[100-149]", 5), "[100-149]");
  QStringList l{"stale"};
  SplitString(l, "a;b;", ";");
  EXPECT_EQ(l, (QStringList{"a", "b", ""}));
  SplitString(l, "", ";");
  EXPECT_TRUE(l.isEmpty());
  SplitString(l, "one", ";");
  EXPECT_EQ(l, QStringList{"one"});
}

TEST(Settings, NamesAreCaseInsensitiveAndStoresAreSeparate) {
  test::isolateSettings();
  EXPECT_EQ(Settings::read(Hive::Machine, "NeverWritten"), "");
  Settings::write(Hive::Machine, "Database", "/tmp/a.fdb");
  EXPECT_EQ(Settings::read(Hive::Machine, "DataBase"), "/tmp/a.fdb");
  Settings::write(Hive::Machine, "DATABASE", "/tmp/b.fdb");
  EXPECT_EQ(Settings::read(Hive::Machine, "database"), "/tmp/b.fdb");
  EXPECT_EQ(Settings::read(Hive::User, "Database"), "");
  Settings::write(Hive::User, "TV_Width", "120");
  EXPECT_EQ(ReadSetting(1, "", "tv_width"), "120");
  EXPECT_EQ(ReadSetting(0, "", "tv_width"), "");
  EXPECT_TRUE(Settings::filePath(Hive::User).startsWith(qEnvironmentVariable("TALLYHAWK_SETTINGS_DIR")));
  // The password falls back to the program's own when the setting is empty.
  EXPECT_EQ(connectionPassword(), "pinewoods");
}

TEST(Settings, ValuesRoundTripExactly) {
  test::isolateSettings();
  const QStringList values{"/srv/cricket/new\\nested/CRICKET.FDB", "C:\\Data\\", "two\nlines", "\\\\n", "a=b;c", ""};
  for (const QString& v : values) {
    Settings::write(Hive::Machine, "Value", v);
    EXPECT_EQ(Settings::read(Hive::Machine, "Value"), v) << v.toStdString();
  }
}

TEST(Settings, WriteKeepsWhatTheProgramDoesNotOwn) {
  test::isolateSettings();
  const QString path = Settings::filePath(Hive::User);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
  f.write("; written by hand\n[Other]\nDatabase=/elsewhere.fdb\n\n[" + Settings::key().toUtf8() +
          "]\n; the club laptop\nTV_Width=90\n\n[Later]\nx=1\n");
  f.close();
  Settings::write(Hive::User, "TV_Width", "120");
  Settings::write(Hive::User, "Grid", "3");
  EXPECT_EQ(Settings::read(Hive::User, "TV_Width"), "120");
  EXPECT_EQ(Settings::read(Hive::User, "Grid"), "3");
  // Another section's value of the same name is not the program's.
  EXPECT_EQ(Settings::read(Hive::User, "Database"), "");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            "; written by hand\n[Other]\nDatabase=/elsewhere.fdb\n\n[" + Settings::key() +
                "]\n; the club laptop\nTV_Width=120\nGrid=3\n\n[Later]\nx=1\n");
}

namespace {
QByteArray tinyJpeg() {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG");
  return bytes;
}
}  // namespace

TEST(Globals, PicturesAreStoredUnchangedAndNonPicturesRefused) {
  test::TestDb db;
  const QString good = db.dir() + "/good.jpg";
  const QString bad = db.dir() + "/bad.jpg";
  const QByteArray jpeg = tinyJpeg();
  {
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    QFile g(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("this is not a picture");
  }
  Dataset p(db.conn(), "select rfPlayer, biPicture from PLAYER");
  p.open();
  p.append();
  LoadBlobFromFile(good, p, "biPicture");
  EXPECT_EQ(p.field("biPicture").asBlob(), jpeg);
  EXPECT_FALSE(DecodeBlobPicture(p.field("biPicture")).isNull());
  p.setField("biPicture", Value());
  try {
    LoadBlobFromFile(bad, p, "biPicture");
    FAIL();
  } catch (const PictureError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), "Could not load " + bad + " - Please pick another image");
  }
  EXPECT_THROW(LoadBlobFromFile(db.dir() + "/missing.jpg", p, "biPicture"), PictureError);
  EXPECT_TRUE(p.field("biPicture").isNull());
  EXPECT_TRUE(DecodeBlobPicture(Value::blob("junk")).isNull());
  EXPECT_TRUE(DecodeBlobPicture(Value()).isNull());
}

TEST(Cli, CreateDbMakesACurrentDatabaseAndRefusesToOverwrite) {
  test::isolateSettings();
  QTemporaryDir dir;
  const QString path = dir.path() + "/NEW.FDB";
  QProcess p;
  p.start(TALLYHAWK_CLI, {"create-db", path});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  {
    Connection c;
    c.attach(path, connectionUser(), connectionPassword());
    Query q(c, "select txVersion from CONTROLRECORD where rfControlRecord = 1");
    q.open();
    EXPECT_EQ(q.field("txVersion").asString(), "5.5.7.0");
  }
  const qint64 size = QFileInfo(path).size();
  p.start(TALLYHAWK_CLI, {"create-db", path});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_NE(p.exitCode(), 0);
  EXPECT_EQ(QFileInfo(path).size(), size);
}
