// Live publishing: a page is always whole for a reader, the innings' page and the index are
// written when the card changes, and a folder that cannot be written is told once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "scorecard/CardFixture.h"
#include "scorecard/LivePublisher.h"

using namespace th;
using namespace th::test;

TEST(LivePublish, AReaderNeverSeesAHalfWrittenPageWhileItIsRewrittenAThousandTimes) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.html");
  // Two versions of different lengths, large enough that a plain write is seen in pieces.
  const QByteArray a = QByteArray(300000, 'a') + "END-A";
  const QByteArray b = QByteArray(120000, 'b') + "END-B";
  ASSERT_TRUE(writeFileAtomically(path, a));
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  std::thread writer([&] {
    for (int i = 0; i < 1000; ++i)
      if (!writeFileAtomically(path, i % 2 ? a : b)) ++failures;
    done = true;
  });
  int reads = 0, torn = 0;
  while (!done) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      ++torn;  // the name must always hold a file
      continue;
    }
    const QByteArray got = f.readAll();
    if (got != a && got != b) ++torn;
    ++reads;
  }
  writer.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 10);
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

TEST(LivePublish, PagesFollowTheCardAndAFolderThatCannotBeWrittenIsToldOnce) {
  CardFixture f;
  const int o = f.over(false);
  f.ball(o, f.dot(0, 1, 0));
  const ScorecardModel& card = f.show();
  QTemporaryDir root;
  const QString folder = root.filePath("live");
  TLivePublisher publisher(folder);

  // Missing folder: one message, however often it is tried, and nothing else happens.
  const QString missing = publisher.Publish(card);
  EXPECT_EQ(missing, "Live scorecard not published: the folder " + folder + " does not exist");
  EXPECT_EQ(publisher.Publish(card), QString());

  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_EQ(publisher.Publish(card), QString());
  const QString page = QDir(folder).filePath(TLivePublisher::PageName(f.innings));
  QFile p(page);
  ASSERT_TRUE(p.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(p.readAll());
  p.close();
  EXPECT_TRUE(html.contains("<meta http-equiv=\"refresh\" content=\"30\">"));
  EXPECT_TRUE(html.contains("P01 North1"));
  QFile index(QDir(folder).filePath("index.html"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(index.readAll()).contains("href=\"" + TLivePublisher::PageName(f.innings) + "\""));
  index.close();

  // The same card again is not rewritten; a changed one is.
  ASSERT_TRUE(QFile::remove(page));
  EXPECT_EQ(publisher.Publish(card), QString());
  EXPECT_FALSE(QFile::exists(page));
  Ball four = f.dot(0, 1, 0);
  four.runs = 4;
  f.ball(o, four);
  const ScorecardModel& changed = f.show();
  EXPECT_EQ(publisher.Publish(changed), QString());
  EXPECT_TRUE(QFile::exists(page));

  // A page that cannot be replaced (a folder took its name) is told once, and a success after it
  // clears the state.
  ASSERT_TRUE(QFile::remove(page));
  ASSERT_TRUE(QDir().mkpath(page));
  Ball one = f.dot(0, 1, 0);
  one.runs = 1;
  f.ball(o, one);
  const ScorecardModel& third = f.show();
  const QString refused = publisher.Publish(third);
  EXPECT_TRUE(refused.startsWith("Live scorecard not published to " + folder + ": ")) << refused.toStdString();
  EXPECT_EQ(publisher.Publish(third), QString());
  ASSERT_TRUE(QDir(page).removeRecursively());
  EXPECT_EQ(publisher.Publish(third), QString());
  EXPECT_TRUE(QFileInfo(page).isFile());
}
