// The About window and the memory figures it shows: reading /proc/meminfo and writing kilobytes
// with thousands separated.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>
#include <QImage>
#include <QTemporaryDir>

#include "AppEnvironment.h"
#include "Version.h"
#include "app/fmAbout.h"
#include "data/SystemInfo.h"

namespace th::test {
namespace {

TEST(AboutMemory, KilobytesAreWrittenWithThousandsSeparated) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  struct Case {
    qint64 kb;
    QLocale locale;
    const char* text;
  };
  const Case cases[] = {
      {16314552, english, "16,314,552 Kb"},
      {16314552, QLocale::c(), "16,314,552 Kb"},  // the C locale would leave the separator out
      {16314552, german, "16.314.552 Kb"},
      {0, english, "0 Kb"},
      {999, english, "999 Kb"},
      {1000, english, "1,000 Kb"},
      {1099511627776LL, english, "1,099,511,627,776 Kb"},  // past 32 bits
      {-1, english, "unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatKb(c.kb, c.locale), QString::fromLatin1(c.text)) << c.kb;
}

TEST(AboutMemory, MeminfoGivesTotalAndAvailable) {
  const QString modern = QStringLiteral(
      "MemTotal:       16314552 kB\n"
      "MemFree:         1203400 kB\n"
      "MemAvailable:    9876543 kB\n"
      "Buffers:          345678 kB\n");
  PhysicalMemory m = parseMeminfo(modern);
  EXPECT_EQ(m.totalKb, 16314552);
  EXPECT_EQ(m.freeKb, 9876543);

  // Kernels before MemAvailable: the free memory.
  m = parseMeminfo(QStringLiteral("MemTotal: 2048 kB\nMemFree: 512 kB\nSwapFree: 4096 kB\n"));
  EXPECT_EQ(m.totalKb, 2048);
  EXPECT_EQ(m.freeKb, 512);

  m = parseMeminfo(QString());
  EXPECT_EQ(m.totalKb, -1);
  EXPECT_EQ(m.freeKb, -1);

  QTemporaryDir dir;
  m = readPhysicalMemory(dir.filePath(QStringLiteral("missing")));
  EXPECT_EQ(m.totalKb, -1);

  // This machine's own figures.
  m = readPhysicalMemory();
  EXPECT_GT(m.totalKb, 0);
  EXPECT_GT(m.freeKb, 0);
  EXPECT_LE(m.freeKb, m.totalKb);
}

TEST(AboutWindow, ShowsProductVersionAndMemoryAndOkCloses) {
  app();
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  TfrmAbout w(PhysicalMemory{16314552, 9876543}, nullptr);
  QLocale::setDefault(saved);
  w.show();
  processEvents();
  EXPECT_EQ(w.windowTitle(), "About Tallyhawk");
  EXPECT_EQ(w.lblProductName->text(), "Tallyhawk");
  EXPECT_EQ(w.lblVersion->text(), QStringLiteral("Version ") + QStringLiteral(TALLYHAWK_VERSION));
  EXPECT_EQ(w.lblTotalMemory->text(), "16,314,552 Kb");
  EXPECT_EQ(w.lblFreeMemory->text(), "9,876,543 Kb");
  EXPECT_TRUE(w.lblLicense->text().contains("GNU General Public License, version 3 or later"));
  // The licence window shows the whole licence with its attributions, carried in the program.
  auto shown = std::make_shared<QString>();
  QTimer::singleShot(0, [shown] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (auto* t = d->findChild<QPlainTextEdit*>("txLicense")) *shown = t->toPlainText();
      d->accept();
    }
  });
  w.btnLicense->click();
  for (const char* part : {"GPL-3.0-or-later", "GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007", "Cricsheet",
                           "ODC-BY 1.0", "Qt 6", "Firebird", "END OF TERMS AND CONDITIONS"})
    EXPECT_TRUE(shown->contains(QString::fromLatin1(part))) << part;
  w.btnOK->click();
  processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);

  // Without figures given it reads the machine's.
  TfrmAbout live;
  EXPECT_TRUE(live.lblTotalMemory->text().endsWith(" Kb")) << live.lblTotalMemory->text().toStdString();
}

TEST(AboutScreenshot, Window) {
  if (qEnvironmentVariableIsEmpty("TALLYHAWK_SCREENSHOT_DIR")) GTEST_SKIP() << "TALLYHAWK_SCREENSHOT_DIR not set";
  app();
  TfrmAbout w;
  w.show();
  processEvents();
  const QImage img = w.grab().toImage();
  ASSERT_FALSE(img.isNull());
  QDir().mkpath(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR"));
  EXPECT_TRUE(img.save(QDir(qEnvironmentVariable("TALLYHAWK_SCREENSHOT_DIR")).filePath("about.png")));
}

}  // namespace
}  // namespace th::test
