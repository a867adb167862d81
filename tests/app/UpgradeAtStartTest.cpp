// The schema upgrade as start-up runs it: an old database is brought forward before the main
// connection opens; one the upgrade refuses is reported and never opened.
#include <gtest/gtest.h>

#include <memory>

#include "AppEnvironment.h"
#include "app/fmMain.h"
#include "data/Settings.h"
#include "data/dmCricket.h"
#include "safekeeping/dmUpgrade.h"
#include "support/OldSchema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

namespace th::test {
namespace {

TEST(UpgradeAtStart, AnOldDatabaseIsCurrentWhenTheWindowOpensAndAnUnknownOneIsNotOpened) {
  app();
  struct Row {
    const char* version;
    bool opens;
  };
  for (const Row r : {Row{"5.2.6.0", true}, Row{"6.0.0.0", false}}) {
    SCOPED_TRACE(r.version);
    TestDb db;
    if (r.opens)
      takeSchemaBack(db.conn(), QString::fromLatin1(r.version));
    else
      db.exec(QStringLiteral("update CONTROLRECORD set txVersion = '%1'").arg(QLatin1String(r.version)));
    db.detach();
    Settings::write(Hive::Machine, QStringLiteral("Database"), db.path());
    ScriptedPrompter prompter;
    {
      TfrmMain w(prompter);
      w.show();
      processEvents();
      if (r.opens) {
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.texts().join(u'|').toStdString();
        ASSERT_NE(w.dfmCricket(), nullptr);
        EXPECT_FALSE(w.terminated());
      } else {
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].kind, ScriptedPrompter::Kind::Error);
        EXPECT_EQ(prompter.shown[0].text,
                  TdfmUpgrade::UnknownVersionText(QString::fromLatin1(r.version), TdfmUpgrade::ProgramVersion()));
        EXPECT_EQ(w.dfmCricket(), nullptr);
        EXPECT_TRUE(w.terminated());
      }
      w.close();
    }
    db.reattach();
    EXPECT_EQ(db.scalar(QStringLiteral("select txVersion from CONTROLRECORD")).asString(),
              r.opens ? TdfmUpgrade::ProgramVersion() : QString::fromLatin1(r.version));
  }
}

}  // namespace
}  // namespace th::test
