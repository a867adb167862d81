// Where the program finds its help pages and samples: installed beside its bin folder, else the
// source tree when it runs from its build tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppEnvironment.h"
#include "widgets/fmHelpContext.h"
#include "data/InstallPaths.h"

namespace th::test {
namespace {

void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(InstallPaths, AnInstalledProgramFindsItsFilesUnderItsOwnPrefixAndNowhereElse) {
  QTemporaryDir prefix;  // outside the build tree, as /usr or /opt/tallyhawk would be
  ASSERT_TRUE(prefix.isValid());
  const QString bin = prefix.filePath(QStringLiteral("bin"));
  QDir().mkpath(bin);
  // Nothing installed yet: no folder, and no falling back to the source tree it was built from.
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("help"), QStringLiteral("intro.htm"), bin), QString());
  // A folder without the marker does not count.
  QDir().mkpath(prefix.filePath(QStringLiteral("share/tallyhawk/help")));
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("help"), QStringLiteral("intro.htm"), bin), QString());

  touch(prefix.filePath(QStringLiteral("share/tallyhawk/help/intro.htm")));
  touch(prefix.filePath(QStringLiteral("share/tallyhawk/samples/match.json")));
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("help"), QStringLiteral("intro.htm"), bin),
            QDir::cleanPath(prefix.filePath(QStringLiteral("share/tallyhawk/help"))));
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("samples"), QString(), bin),
            QDir::cleanPath(prefix.filePath(QStringLiteral("share/tallyhawk/samples"))));
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("other"), QString(), bin), QString());
}

TEST(InstallPaths, AProgramInItsBuildTreeReadsTheSourceTree) {
  app();
  // This test program lives in the build tree, where nothing is installed.
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("help"), QStringLiteral("intro.htm")),
            QDir::cleanPath(QStringLiteral(TALLYHAWK_SOURCE_DIR "/src/app/help")));
  EXPECT_EQ(InstallPaths::shareFolder(QStringLiteral("help"), QStringLiteral("no-such-page.htm")), QString());
  // Help uses it when no folder is named.
  qunsetenv("TALLYHAWK_HELP_DIR");
  EXPECT_EQ(HelpFolder(), QDir::cleanPath(QStringLiteral(TALLYHAWK_SOURCE_DIR "/src/app/help")));
  EXPECT_TRUE(HelpPage(60).endsWith(QStringLiteral("/src/app/help/60.htm")));
}

}  // namespace
}  // namespace th::test
