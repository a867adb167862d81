// scripts/install-deps.sh run by an ordinary user on a machine without sudo: it names what is
// missing and says it needs root, instead of failing on a command that is not there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

void script(const QString& path, const QByteArray& body) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/bash\n" + body);
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

TEST(InstallDeps, WithoutRootAndWithoutSudoItNamesTheMissingPackagesAndSaysTheyNeedRoot) {
  QTemporaryDir bin;
  // Only what the script may use: bash and grep are real, `id` says an ordinary user, dpkg-query
  // knows every package but two, and there is no sudo and no apt-get.
  for (const char* tool : {"bash", "grep"})
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(tool), bin.filePath(tool))) << tool;
  script(bin.filePath("id"), "echo 1000\n");
  script(bin.filePath("dpkg-query"),
         "for a; do p=$a; done\n"
         "case $p in xvfb|poppler-utils) exit 1;; esac\n"
         "printf 'install ok installed'\n");
  QProcess p;
  QProcessEnvironment env;
  env.insert("PATH", bin.path());
  p.setProcessEnvironment(env);
  p.start(bin.filePath("bash"), {QStringLiteral(TALLYHAWK_SOURCE_DIR) + "/scripts/install-deps.sh"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
  EXPECT_TRUE(err.startsWith("Missing Debian packages: xvfb poppler-utils\n")) << err.toStdString();
  EXPECT_TRUE(err.contains("needs root")) << err.toStdString();
  EXPECT_FALSE(err.contains("command not found")) << err.toStdString();
}
