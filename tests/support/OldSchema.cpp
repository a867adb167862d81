#include "support/OldSchema.h"

#include <QRegularExpression>
#include <algorithm>

#include "data/Schema.h"
#include "data/Settings.h"

namespace th::test {

namespace {

// What each version added to the schema of the version before it: table and column.
struct Added {
  const char* version;
  const char* table;
  const char* column;
};
const Added kAdded[] = {
    {"3.5.0.0", "INNINGS", "BLSETCLOCK"},
    {"3.5.0.0", "INNINGS", "DTSETCLOCKTIMESTAMP"},
    {"3.5.0.0", "BALL", "FTTIMEOFFSET"},
    {"3.7.1.0", "OVER", "BLCOMPLETED"},
    {"3.9.0.0", "INNINGS", "BLSUMMARY"},
    {"3.9.0.0", "INNINGS", "BLDRAFT"},
    {"3.9.0.0", "INNINGS", "DTINNINGSEND"},
    {"3.9.0.0", "INNINGS", "INBYES"},
    {"3.9.0.0", "INNINGS", "INLEGBYES"},
    {"3.9.0.0", "INNINGS", "INWIDES"},
    {"3.9.0.0", "INNINGS", "INNOBALLS"},
    {"3.9.0.0", "INNINGS", "INPENALTIES"},
    {"3.9.0.0", "TEAMPLAYER", "INRUNSSCORED"},
    {"3.9.0.0", "TEAMPLAYER", "INBALLSFACED"},
    {"3.9.0.0", "TEAMPLAYER", "IN4"},
    {"3.9.0.0", "TEAMPLAYER", "IN6"},
    {"3.9.0.0", "TEAMPLAYER", "RFDISMISSAL"},
    {"3.9.0.0", "TEAMPLAYER", "RFTEAMPLAYER_BOWLER"},
    {"3.9.0.0", "TEAMPLAYER", "RFTEAMPLAYER_FIELDER"},
    {"3.9.0.0", "TEAMPLAYER", "RFTEAMPLAYER_NOTOUT_BATTER"},
    {"3.9.0.0", "TEAMPLAYER", "INRUNSSCORED_NOTOUT_BATTER"},
    {"3.9.0.0", "TEAMPLAYER", "INFOW"},
    {"3.9.0.0", "TEAMPLAYER", "INWICKETNO"},
    {"3.9.0.0", "TEAMPLAYER", "FTOVERS"},
    {"3.9.0.0", "TEAMPLAYER", "INMAIDENS"},
    {"3.9.0.0", "TEAMPLAYER", "INWIDES"},
    {"3.9.0.0", "TEAMPLAYER", "INNOBALLS"},
    {"3.9.0.0", "TEAMPLAYER", "INRUNS"},
    {"3.9.0.0", "TEAMPLAYER", "DTTIMEIN_SUMMARY"},
    {"3.9.0.0", "TEAMPLAYER", "DTTIMEOUT_SUMMARY"},
    {"3.9.2.0", "PLAYER", "BIPICTURE"},
    {"3.9.2.0", "INNINGSBALLEVENT", "BIPICTURE"},
    {"5.0.5.0", "TEAMPLAYERMATCH", "BLSUBSTITUTE"},
    {"5.0.5.0", "TEAMPLAYERMATCH", "BLCAPTAIN"},
    {"5.0.5.0", "TEAMPLAYERMATCH", "BLVICECAPTAIN"},
    {"5.0.5.0", "TEAMPLAYERMATCH", "BLWICKETKEEPER"},
    {"5.1.0.0", "MATCHTYPE", "INMAXPLAYER"},
    {"5.2.1.0", "MATCHTYPE", "INRUNSPERWIDE"},
    {"5.2.2.0", "CONTROLRECORD", "BLAUSTRALIAN"},
    {"5.3.0.0", "INNINGS", "BL50"},
    {"5.3.0.0", "INNINGS", "BL100"},
    {"5.3.0.0", "INNINGS", "BL150"},
    {"5.3.0.0", "INNINGS", "BL200"},
    {"5.3.0.0", "INNINGS", "BL250"},
    {"5.3.0.0", "INNINGS", "BL300"},
    {"5.3.0.0", "INNINGS", "INSCORE"},
    {"5.3.0.0", "INNINGS", "INWICKETS"},
    {"5.3.0.0", "INNINGS", "INTARGETSCORE"},
    {"5.3.0.0", "INNINGS", "INTARGETOVERS"},
    {"5.3.0.0", "TEAMPLAYER", "BL50"},
    {"5.3.0.0", "TEAMPLAYER", "BL100"},
    {"5.3.0.0", "TEAMPLAYER", "BL150"},
    {"5.3.0.0", "TEAMPLAYER", "BL200"},
    {"5.3.2.0", "MATCHTYPE", "BLDISPLAYFREEHIT"},
    {"5.3.3.0", "MATCHTYPE", "BLLIMITEDOVERS"},
    {"5.4.0.0", "PLAYER", "BLACTIVE"},
    {"5.5.2.0", "CONTROLRECORD", "BLREMINDER"},
    {"5.5.6.0", "TEAMPLAYER", "BLTIMEINCORRECTED"},
    {"5.5.6.0", "TEAMPLAYER", "BLTIMEOUTCORRECTED"},
    {"5.5.7.0", "MATCHTYPE", "INDLSG50"},
    {"5.5.7.0", "INNINGSBALLEVENT", "INREVISEDOVERS"},
};

void run(Connection& conn, const QString& sql) {
  conn.executeScript(sql);
  conn.commitRetaining();
}

QString quoted(const QString& table) { return table == QLatin1String("OVER") ? QStringLiteral("\"OVER\"") : table; }

}  // namespace

int compareVersions(const QString& a, const QString& b) {
  const QStringList x = a.split(u'.'), y = b.split(u'.');
  for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
    const int p = x.value(i).toInt(), q = y.value(i).toInt();
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

void takeSchemaBack(Connection& conn, const QString& version) {
  auto before = [&](const char* v) { return compareVersions(version, QString::fromLatin1(v)) < 0; };

  // Procedures first: a column a procedure uses cannot be dropped.
  const QString script = schemaScript(QStringLiteral("03_procedures.sql"));
  if (before("5.4.0.0")) {
    static const QRegularExpression proc(QStringLiteral("^CREATE PROCEDURE (\\w+)\\b.*?^END\\^"),
                                         QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression active(QStringLiteral("\\s+AND P\\.blActive = 1"));
    for (auto it = proc.globalMatch(script); it.hasNext();) {
      const auto m = it.next();
      QString text = m.captured(0);
      if (!text.contains(active)) continue;
      if (m.captured(1) == QLatin1String("COPYMATCHPLAYERS") && before("5.0.5.0")) {
        run(conn, QStringLiteral("DROP PROCEDURE COPYMATCHPLAYERS"));
        continue;
      }
      text.remove(active);
      text.replace(QStringLiteral("CREATE PROCEDURE"), QStringLiteral("CREATE OR ALTER PROCEDURE"));
      text.chop(1);
      run(conn, QStringLiteral("SET TERM ^ ;\n") + text + QStringLiteral("^\nSET TERM ; ^\n"));
    }
  }

  // The notes' text was 80 characters before 5.3.4.0.
  if (before("5.3.4.0")) {
    run(conn, QStringLiteral("ALTER TABLE INNINGSBALLEVENT ADD TX80 VARCHAR(80)"));
    run(conn, QStringLiteral("UPDATE INNINGSBALLEVENT SET TX80 = TXLONGDESCRIPTION"));
    run(conn, QStringLiteral("ALTER TABLE INNINGSBALLEVENT DROP TXLONGDESCRIPTION"));
    run(conn, QStringLiteral("ALTER TABLE INNINGSBALLEVENT ALTER TX80 TO TXLONGDESCRIPTION"));
  }

  for (const Added& a : kAdded) {
    if (!before(a.version)) continue;
    const QString table = QString::fromLatin1(a.table), column = QString::fromLatin1(a.column);
    // Indexes on the column go with it.
    Query ix(conn, QStringLiteral("select distinct trim(s.rdb$index_name) as N from rdb$index_segments s "
                                  "join rdb$indices i on i.rdb$index_name = s.rdb$index_name "
                                  "where i.rdb$relation_name = :t and s.rdb$field_name = :c"));
    ix.setParam(QStringLiteral("t"), Value(table));
    ix.setParam(QStringLiteral("c"), Value(column));
    ix.open();
    QStringList indexes;
    for (; !ix.eof(); ix.next()) indexes << ix.field(QStringLiteral("N")).asString();
    ix.close();
    for (const QString& n : indexes) run(conn, QStringLiteral("DROP INDEX ") + n);
    run(conn, QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" DROP ") + column);
  }
  // The holds of innings being scored came with 5.5.5.0.
  if (before("5.5.5.0")) run(conn, QStringLiteral("DROP TABLE INNINGSHOLD"));
  run(conn, QStringLiteral("UPDATE CONTROLRECORD SET TXVERSION = '%1'").arg(version));
}

QStringList userTables(Connection& conn) {
  Query q(conn, QStringLiteral("select trim(rdb$relation_name) as N from rdb$relations "
                               "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null order by 1"));
  q.open();
  QStringList out;
  for (; !q.eof(); q.next()) out << q.field(QStringLiteral("N")).asString();
  return out;
}

QStringList columnDefinitions(Connection& conn, const QString& table) {
  Query q(conn, QStringLiteral(
                    "select trim(rf.rdb$field_name) as N, f.rdb$field_type as T, coalesce(f.rdb$character_length, "
                    "f.rdb$field_length) as L, coalesce(f.rdb$field_scale, 0) as S, coalesce(f.rdb$field_sub_type, 0) as ST, "
                    "coalesce(rf.rdb$null_flag, 0) as NN from rdb$relation_fields rf "
                    "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                    "where rf.rdb$relation_name = :t order by rf.rdb$field_position"));
  q.setParam(QStringLiteral("t"), Value(table));
  q.open();
  QStringList out;
  for (; !q.eof(); q.next())
    out << QStringLiteral("%1 %2(%3,%4,%5)%6")
               .arg(q.field(QStringLiteral("N")).asString())
               .arg(q.field(QStringLiteral("T")).asInt())
               .arg(q.field(QStringLiteral("L")).asInt())
               .arg(q.field(QStringLiteral("S")).asInt())
               .arg(q.field(QStringLiteral("ST")).asInt())
               .arg(q.field(QStringLiteral("NN")).asInt() ? QStringLiteral(" NOT NULL") : QString());
  return out;
}

namespace {
QStringList names(Connection& conn, const QString& sql) {
  Query q(conn, sql);
  q.open();
  QStringList out;
  for (; !q.eof(); q.next()) out << q.field(QStringLiteral("N")).asString();
  return out;
}
}  // namespace

QStringList procedureNames(Connection& conn) {
  return names(conn, QStringLiteral("select trim(rdb$procedure_name) as N from rdb$procedures "
                                    "where coalesce(rdb$system_flag, 0) = 0 order by 1"));
}

QStringList indexNames(Connection& conn) {
  return names(conn, QStringLiteral("select trim(rdb$index_name) as N from rdb$indices "
                                    "where coalesce(rdb$system_flag, 0) = 0 and rdb$index_name not starting with 'RDB$' "
                                    "order by 1"));
}

QStringList tableRows(Connection& conn, const QString& table, const QStringList& columns) {
  Query q(conn, QStringLiteral("select ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "))) +
                    QStringLiteral(" from ") + quoted(table));
  q.open();
  QStringList out;
  const QStringList fields = q.fieldNames();
  for (; !q.eof(); q.next()) {
    QStringList cells;
    for (const QString& f : fields) {
      const Value v = q.field(f);
      QString text;
      switch (v.type()) {
        case Value::Type::Null: text = QStringLiteral("<null>"); break;
        case Value::Type::Blob: text = QString::fromLatin1(v.asBlob().toHex()); break;
        case Value::Type::Double:
        case Value::Type::DateTime: text = QString::number(v.asDouble(), 'g', 17); break;
        default: text = v.asString();
      }
      cells << f + u'=' + text;
    }
    out << cells.join(u'|');
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::map<QString, QStringList> databaseRows(const QString& path) {
  Connection c;
  c.attach(path, connectionUser(), connectionPassword());
  std::map<QString, QStringList> out;
  for (const QString& t : userTables(c)) out[t] = tableRows(c, t);
  out[QStringLiteral("procedures")] = procedureNames(c);
  c.detach();
  return out;
}

}  // namespace th::test
