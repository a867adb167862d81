#include <gtest/gtest.h>

#include "data/Database.h"
#include "support/TestDb.h"

using namespace th;
using th::test::TestDb;

TEST(PrepareSql, QuotesOverNamesParametersAndDropsTerminator) {
  struct Case {
    const char* in;
    const char* out;
    QStringList params;
  };
  const Case cases[] = {
      {"select * from OVER where rfOver = :rfOver;", "select * from \"OVER\" where rfOver = ?", {"RFOVER"}},
      {"select o.inOver from Over o join BALL b on b.rfOver = o.rfOver", "select o.inOver from \"OVER\" o join BALL b on b.rfOver = o.rfOver", {}},
      {"select x.over from t x", "select x.over from t x", {}},
      {"select 'over :a' from \"OVER\" -- over :b\n where a = :A and b = :a ;;", "select 'over :a' from \"OVER\" -- over :b\n where a = ? and b = ?", {"A", "A"}},
      {"select /* :c over */ 1 from rdb$database", "select /* :c over */ 1 from rdb$database", {}},
      {"update t set a = 'it''s :x' where b = :rf_1", "update t set a = 'it''s :x' where b = ?", {"RF_1"}},
  };
  for (const Case& c : cases) {
    const PreparedSql p = prepareSql(QString::fromUtf8(c.in));
    EXPECT_EQ(p.text, QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(p.paramNames, c.params) << c.in;
  }
}

TEST(Value, NullsReadAsZeroAndFlagsOnlyOnOne) {
  EXPECT_EQ(Value().asInt(), 0);
  EXPECT_EQ(Value().asString(), QString());
  EXPECT_FALSE(Value().asFlag());
  EXPECT_TRUE(Value(1).asFlag());
  EXPECT_FALSE(Value(2).asFlag());
  EXPECT_TRUE(Value("1").asFlag());
  EXPECT_EQ(Value(QStringLiteral(" 42 ")).asInt(), 42);
  EXPECT_NE(Value(), Value(0));
  EXPECT_EQ(Value(3), Value(3.0));
}

class DatasetTest : public ::testing::Test {
 protected:
  TestDb db;
  UpdateSql seasonUpdate{
      "insert into SEASON (rfSeason, txBrief, txDescription, txYearPlayed) values (:rfSeason, :txBrief, :txDescription, :txYearPlayed)",
      "update SEASON set rfSeason = :rfSeason, txBrief = :txBrief, txDescription = :txDescription, txYearPlayed = :txYearPlayed "
      "where rfSeason = :OLD_rfSeason",
      "delete from SEASON where rfSeason = :OLD_rfSeason",
      {}};
  const QString seasonSql = "select * from SEASON order by txYearPlayed";

  void addSeason(Dataset& ds, int key, const QString& year) {
    ds.append();
    ds.setField("rfSeason", key);
    ds.setField("txBrief", "S" + year);
    ds.setField("txDescription", "Season " + year);
    ds.setField("txYearPlayed", year);
    ds.post();
  }
};

TEST_F(DatasetTest, CachedInsertEditDeleteReachTheDatabaseOnlyOnApply) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  const int before = db.count("SEASON");
  addSeason(ds, 9001, "2031");
  addSeason(ds, 9002, "2032");
  EXPECT_TRUE(ds.updatesPending());
  EXPECT_EQ(db.count("SEASON"), before);
  ds.applyUpdates();
  EXPECT_FALSE(ds.updatesPending());
  EXPECT_EQ(db.count("SEASON"), before + 2);

  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9001)}));
  ds.edit();
  ds.setField("txDescription", "Renamed");
  ds.post();
  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9002)}));
  ds.remove();
  ds.applyUpdates();
  EXPECT_EQ(db.scalar("select txDescription from SEASON where rfSeason = 9001").asString(), "Renamed");
  EXPECT_EQ(db.count("SEASON", "rfSeason = 9002"), 0);

  // A changed key: the row is found by the key it had when read.
  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9001)}));
  ds.edit();
  ds.setField("rfSeason", 9100);
  ds.post();
  ds.applyUpdates();
  EXPECT_EQ(db.scalar("select txDescription from SEASON where rfSeason = 9100").asString(), "Renamed");
  EXPECT_EQ(db.count("SEASON", "rfSeason = 9001"), 0);
}

// A control code typed or pasted into a text (a bell in a description) never reaches the
// database, which a match document could then not carry; tabs and line breaks stay.
TEST_F(DatasetTest, AControlCharacterInATextIsDroppedAndLineBreaksStay) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  addSeason(ds, 9001, "2031");
  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9001)}));
  ds.edit();
  ds.setField("txDescription", QStringLiteral("Sea\u0007son\t31\r\n\u001b"));
  ds.post();
  ds.applyUpdates();
  EXPECT_EQ(db.scalar("select txDescription from SEASON where rfSeason = 9001").asString(), QStringLiteral("Season\t31\r\n"));
  EXPECT_EQ(WithoutControlChars(QStringLiteral("a\u0000b\uFFFEc")), QStringLiteral("abc"));
}

TEST_F(DatasetTest, CancelUpdatesRestoresTheRowsAsLastRead) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  addSeason(ds, 9001, "2031");
  ds.applyUpdates();
  const int rows = ds.recordCount();
  addSeason(ds, 9002, "2032");
  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9001)}));
  ds.edit();
  ds.setField("txBrief", "X");
  ds.post();
  ds.remove();
  ds.cancelUpdates();
  EXPECT_EQ(ds.recordCount(), rows);
  ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(9001)}));
  EXPECT_EQ(ds.field("txBrief").asString(), "S2031");
  EXPECT_FALSE(ds.locate({"rfSeason"}, {Value(9002)}));
  EXPECT_FALSE(ds.updatesPending());
}

TEST_F(DatasetTest, ARefusedDeletePutsTheRowBackInItsPlace) {
  db.exec("create exception E_KEEP 'kept'");
  db.exec("create trigger SEASON_KEEP for SEASON before delete as begin if (old.rfSeason = 9002) then exception E_KEEP; end");
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  for (int i = 1; i <= 3; ++i) addSeason(ds, 9000 + i, QString::number(2030 + i));
  ds.applyUpdates();
  db.conn().commitRetaining();
  const auto keys = [&] {
    QList<int> out;
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.fieldAt(r, "rfSeason").asInt();
    return out;
  };
  const QList<int> before = keys();
  struct Case {
    QList<int> removed;  // in this order
    int current;         // the row the cursor is back on
  };
  const Case cases[] = {{{9002}, 9002}, {{9001, 9002}, 9002}, {{9003, 9002}, 9002}};
  for (const Case& c : cases) {
    for (int key : c.removed) {
      ASSERT_TRUE(ds.locate({"rfSeason"}, {Value(key)}));
      ds.remove();
    }
    EXPECT_THROW(ds.applyUpdates(), DatabaseError);
    ds.cancelUpdates();
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(ds.field("rfSeason").asInt(), c.current);
  }
}

TEST_F(DatasetTest, CancelInInsertStateDropsTheNewRow) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  const int rows = ds.recordCount();
  ds.append();
  EXPECT_EQ(ds.state(), Dataset::State::Insert);
  ds.setField("txBrief", "Z");
  ds.cancel();
  EXPECT_EQ(ds.state(), Dataset::State::Browse);
  EXPECT_EQ(ds.recordCount(), rows);
  EXPECT_FALSE(ds.updatesPending());
  EXPECT_THROW(ds.setField("txBrief", "Z"), DatabaseError);
}

TEST_F(DatasetTest, FailedApplyWritesNothingKeepsTheCacheAndCarriesTheServerMessage) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  addSeason(ds, 9001, "2031");
  // The second row is refused by the server: a text too long for its column.
  ds.append();
  ds.setField("rfSeason", 9002);
  ds.setField("txBrief", QString(500, 'x'));
  ds.post();
  int calls = 0;
  ds.onUpdateError = [&](Dataset&, UpdateKind kind, const DatabaseError& e) {
    ++calls;
    EXPECT_EQ(kind, UpdateKind::Insert);
    EXPECT_TRUE(e.message().contains("truncation", Qt::CaseInsensitive)) << e.message().toStdString();
  };
  try {
    ds.applyUpdates();
    FAIL() << "apply should fail";
  } catch (const DatabaseError& e) {
    EXPECT_FALSE(e.message().isEmpty());
  }
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ds.updatesPending());
  db.conn().commitRetaining();
  EXPECT_EQ(db.count("SEASON", "rfSeason in (9001, 9002)"), 0);
  ds.cancelUpdates();
  EXPECT_FALSE(ds.updatesPending());
}

TEST_F(DatasetTest, AnUpdateErrorHandlerCanAbortSilently) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  ds.append();
  ds.setField("rfSeason", 1);
  ds.setField("txBrief", QString(500, 'x'));
  ds.post();
  ds.onUpdateError = [](Dataset&, UpdateKind, const DatabaseError&) { throw AbortError(); };
  EXPECT_THROW(ds.applyUpdates(), AbortError);
}

TEST_F(DatasetTest, ApplyRefusesDatasetsOfAnotherTransactionBeforeWriting) {
  Transaction second(db.conn());
  second.start();
  Dataset a(db.conn(), seasonSql, seasonUpdate);
  Dataset b(second, seasonSql, seasonUpdate);
  a.open();
  b.open();
  addSeason(a, 9001, "2031");
  addSeason(b, 9002, "2032");
  EXPECT_THROW(db.conn().apply({&a, &b}), DatabaseError);
  EXPECT_TRUE(a.updatesPending());
  EXPECT_EQ(db.count("SEASON", "rfSeason in (9001, 9002)"), 0);

  Connection other;
  other.attach(db.path(), "SYSDBA", "x");
  Dataset c(other, seasonSql, seasonUpdate);
  c.open();
  addSeason(c, 9003, "2033");
  EXPECT_THROW(db.conn().apply({&a, &c}), DatabaseError);
  EXPECT_EQ(db.count("SEASON", "rfSeason in (9001, 9003)"), 0);
}

TEST_F(DatasetTest, ApplyOfSeveralDatasetsIsOneUnitOfWork) {
  Dataset a(db.conn(), seasonSql, seasonUpdate);
  Dataset g(db.conn(), "select * from GRADE where rfSeason = :rfSeason",
            {"insert into GRADE (rfGrade, rfSeason, txBrief, txDescription, txGradeName) values (:rfGrade, :rfSeason, :txBrief, :txDescription, :txGradeName)",
             {}, {}, {}});
  a.open();
  g.setParam("rfSeason", 9001);
  g.open();
  addSeason(a, 9001, "2031");
  g.append();
  g.setField("rfGrade", 9001);
  g.setField("rfSeason", 9001);
  g.setField("txGradeName", QString(500, 'g'));
  g.post();
  EXPECT_THROW(db.conn().apply({&a, &g}), DatabaseError);
  EXPECT_EQ(db.count("SEASON", "rfSeason = 9001"), 0);
  g.edit();
  g.setField("txGradeName", "A Grade");
  g.post();
  db.conn().apply({&a, &g});
  EXPECT_EQ(db.count("SEASON", "rfSeason = 9001"), 1);
  EXPECT_EQ(db.count("GRADE", "rfSeason = 9001"), 1);
}

TEST_F(DatasetTest, ValuesRoundTripThroughTheServer) {
  const TDateTime when = encodeDateTime(2026, 12, 24, 14, 37, 12, 500);
  const QByteArray jpeg("\xff\xd8\xff\xe0 not really a picture \x00\x01\x02", 28);
  Dataset p(db.conn(), "select * from PLAYER where rfPlayer = :rf",
            {"insert into PLAYER (rfPlayer, txFirstName, txLastName, txBattingStance, biPicture, blActive) values (:rfPlayer, :txFirstName, :txLastName, :txBattingStance, :biPicture, :blActive)",
             {}, {}, {}});
  p.setParam("rf", 7001);
  p.open();
  p.append();
  p.setField("rfPlayer", 7001);
  p.setField("txFirstName", QString::fromUtf8("Zoë"));
  p.setField("txLastName", QString::fromUtf8("Ní Bhriain"));
  p.setField("txBattingStance", "L");
  p.setField("biPicture", Value::blob(jpeg));
  p.setField("blActive", 1);
  p.post();
  p.applyUpdates();
  p.reopen();
  ASSERT_EQ(p.recordCount(), 1);
  EXPECT_EQ(p.field("txFirstName").asString(), QString::fromUtf8("Zoë"));
  EXPECT_EQ(p.field("biPicture").asBlob(), jpeg);
  EXPECT_TRUE(p.field("blActive").asFlag());

  db.exec("update SEASON set txBrief = txBrief");  // harmless statement through executeImmediate
  Query q(db.conn(), "select cast(:t as timestamp) as T, cast(:f as float) as F, cast(:n as integer) as N from rdb$database");
  q.setParam("t", Value::dateTime(when));
  q.setParam("f", 2.5);
  q.setParam("n", Value());
  q.open();
  EXPECT_NEAR(q.field("T").asDateTime(), when, 1e-9);
  EXPECT_DOUBLE_EQ(q.field("f").asDouble(), 2.5);
  EXPECT_TRUE(q.field("N").isNull());
}

TEST_F(DatasetTest, StoredProcNextIdHandsOutFreshIncreasingKeys) {
  const int a = nextId(db.conn(), "SEASON");
  const int b = nextId(db.conn(), "season");
  EXPECT_GT(b, a);
  StoredProc sp(db.conn(), "NEXTID");
  sp.setParam("TXTABLENAME", "SEASON");
  sp.execute();
  EXPECT_GT(sp.output("RF").asInt(), b);
}

TEST_F(DatasetTest, QueriesKeepTheirRowsAcrossCommitRetaining) {
  Dataset ds(db.conn(), seasonSql, seasonUpdate);
  ds.open();
  addSeason(ds, 9001, "2031");
  ds.applyUpdates();
  Query q(db.conn(), "select * from SEASON where rfSeason = :rf or rfSeason = :RF");
  q.setParam("Rf", 9001);
  q.open();
  db.conn().commitRetaining();
  db.conn().rollbackRetaining();
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("TXYEARPLAYED").asString(), "2031");
  EXPECT_EQ(q.field("txYearPlayed").asString(), "2031");
  EXPECT_THROW(q.field("noSuchColumn"), DatabaseError);
}

TEST_F(DatasetTest, DateTimesMatchTheServersCalendar) {
  EXPECT_EQ(encodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(encodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(dayOfWeek(encodeDate(2026, 12, 24)), 5);  // a Thursday; 1 is Sunday
  const Value v = db.scalar("select cast('2026-12-24 14:37:30' as timestamp) from rdb$database");
  EXPECT_NEAR(v.asDateTime(), encodeDateTime(2026, 12, 24, 14, 37, 30), 1e-9);
  EXPECT_EQ(formatDateTime(v.asDateTime(), "dd/MM/yyyy hh:mm:ss"), "24/12/2026 14:37:30");
}

TEST(Connection, AServerConnectionStringGoesToTheServerNotTheEmbeddedEngine) {
  EXPECT_TRUE(isServerDatabase("scorebox:/var/lib/firebird/CRICKET.FDB"));
  EXPECT_TRUE(isServerDatabase("localhost/3051:/data/CRICKET.FDB"));
  EXPECT_FALSE(isServerDatabase("/home/scorer/CRICKET.FDB"));
  EXPECT_FALSE(isServerDatabase("C:\\Cricket\\CRICKET.FDB"));
  // Nothing listens on port 1: the failure must come from the network client, which proves the
  // string was not taken for a file name.
  Connection c;
  try {
    c.attach("127.0.0.1/1:/tmp/no-such-dir/CRICKET.FDB", "SYSDBA", "x");
    FAIL() << "attach should fail";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.message().contains("network", Qt::CaseInsensitive)) << e.message().toStdString();
  }
  EXPECT_FALSE(c.connected());
}
