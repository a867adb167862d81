#pragma once
// A database with the reference rows a match needs, a data module connected to it, and small
// helpers to drive the match, squad and innings windows through their controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "data/dmCricket.h"
#include "support/FixtureBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "WidgetSupport.h"

namespace th::test {

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override { widgetApp(); }
  void TearDown() override {
    if (dm_) dm_->Disconnect();
  }

  // The data module on the fixture's rows (committed first).
  TdfmCricket& dm() {
    if (!dm_) {
      fb.commit();
      dm_ = std::make_unique<TdfmCricket>(prompter);
      dm_->Connect(db.path());
    }
    return *dm_;
  }

  // Counts and values through the module's own connection, which sees its own writes.
  Value scalar(const QString& sql) {
    Query q(dm().dbCricket, sql);
    q.open();
    return q.isEmpty() ? Value() : q.fieldAt(0, q.fieldNames().front());
  }
  int count(const QString& table, const QString& where = QString()) {
    return scalar(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .asInt();
  }
  // A statement run on the module's connection and committed (test-only schema changes).
  void exec(const QString& sql) {
    dm().dbCricket.executeImmediate(sql);
    dm().dbCricket.commitRetaining();
  }

  // Chooses the entry shown as `text`, as the user does with the keyboard.
  static bool choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    EXPECT_GE(i, 0) << "no choice " << text.toStdString() << " in " << c->objectName().toStdString();
    if (i < 0) return false;
    c->setCurrentIndex(i);
    emit c->activated(i);
    return true;
  }
  static void type(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(e, text);
  }

  TestDb db;
  ScriptedPrompter prompter;
  FixtureBuilder fb{db.conn()};
  std::unique_ptr<TdfmCricket> dm_;
};

}  // namespace th::test
