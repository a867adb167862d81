#include "data/PreparedSql.h"

namespace th {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

}  // namespace

PreparedSql prepareSql(const QString& sql) {
  PreparedSql out;
  QString& r = out.text;
  r.reserve(sql.size() + 16);
  const int n = sql.size();
  int i = 0;
  QChar lastSignificant;  // last non-blank character emitted outside literals and comments
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      r += sql.mid(i, j - i + 1);
      lastSignificant = c;
      i = j + 1;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      int j = sql.indexOf(u'\n', i);
      if (j < 0) j = n;
      r += sql.mid(i, j - i);
      i = j;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      int j = sql.indexOf(QStringLiteral("*/"), i + 2);
      j = j < 0 ? n : j + 2;
      r += sql.mid(i, j - i);
      i = j;
    } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
      int j = i + 1;
      while (j < n && isIdentChar(sql[j])) ++j;
      out.paramNames << sql.mid(i + 1, j - i - 1).toUpper();
      r += u'?';
      lastSignificant = u'?';
      i = j;
    } else if (isIdentStart(c)) {
      int j = i;
      while (j < n && isIdentChar(sql[j])) ++j;
      const QString word = sql.mid(i, j - i);
      if (word.compare(QLatin1String("OVER"), Qt::CaseInsensitive) == 0 && lastSignificant != u'.')
        r += QStringLiteral("\"OVER\"");
      else
        r += word;
      lastSignificant = word.back();
      i = j;
    } else {
      r += c;
      if (!c.isSpace()) lastSignificant = c;
      ++i;
    }
  }
  // The engine refuses a trailing terminator.
  r = r.trimmed();
  while (r.endsWith(u';')) r = r.left(r.size() - 1).trimmed();
  return out;
}

}  // namespace th
