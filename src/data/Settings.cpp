#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace th {

namespace {

// The file is kept as its lines, so that comments, blank lines and sections the program does not
// own survive every write; only the value lines of the program's own section are parsed.
struct IniFile {
  QStringList lines;
  // Index of the program's section header, or -1.
  int section = -1;
  // One past the last line of the program's section.
  int sectionEnd = -1;
};

bool isHeader(const QString& trimmed) { return trimmed.startsWith(u'['); }

bool isOwnHeader(const QString& trimmed) {
  return trimmed.compare(QLatin1Char('[') + Settings::key() + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
}

IniFile load(const QString& path) {
  IniFile ini;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return ini;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) ini.lines << in.readLine();
  for (int i = 0; i < ini.lines.size(); ++i) {
    const QString t = ini.lines[i].trimmed();
    if (!isHeader(t)) continue;
    if (ini.section >= 0) {
      ini.sectionEnd = i;
      break;
    }
    if (isOwnHeader(t)) ini.section = i;
  }
  if (ini.section >= 0 && ini.sectionEnd < 0) ini.sectionEnd = int(ini.lines.size());
  // Trailing blank lines belong between sections, not to ours: new values go above them.
  while (ini.sectionEnd > ini.section + 1 && ini.section >= 0 && ini.lines[ini.sectionEnd - 1].trimmed().isEmpty())
    --ini.sectionEnd;
  return ini;
}

// The value line index of `name` in the program's section, or -1.
int find(const IniFile& ini, const QString& name) {
  for (int i = ini.section + 1; ini.section >= 0 && i < ini.sectionEnd; ++i) {
    const QString& line = ini.lines[i];
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) continue;
    const int eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// Backslash and newline are the only escaped characters; any other backslash pair is kept as
// written, so escape and unescape are exact inverses.
QString escape(const QString& v) {
  QString out;
  out.reserve(v.size());
  for (QChar c : v) {
    if (c == u'\\')
      out += QLatin1String("\\\\");
    else if (c == u'\n')
      out += QLatin1String("\\n");
    else
      out += c;
  }
  return out;
}

QString unescape(const QString& v) {
  QString out;
  out.reserve(v.size());
  for (qsizetype i = 0; i < v.size(); ++i) {
    const QChar c = v[i];
    if (c == u'\\' && i + 1 < v.size()) {
      const QChar n = v[i + 1];
      if (n == u'\\' || n == u'n') {
        out += n == u'n' ? QChar(u'\n') : QChar(u'\\');
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void save(const QString& path, const QStringList& lines) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  QTextStream out(&f);
  out.setEncoding(QStringConverter::Utf8);
  for (const QString& l : lines) out << l << '\n';
  out.flush();
  // The machine store may hold the connection password: readable by its owner only.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.commit();
}

QStringList emptyFile() { return {QLatin1Char('[') + Settings::key() + QLatin1Char(']')}; }

}  // namespace

QString Settings::key() { return QStringLiteral("Software/Brennmoor/Tallyhawk"); }

QString Settings::folder() {
  const QString env = qEnvironmentVariable("TALLYHAWK_SETTINGS_DIR");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Brennmoor");
}

QString Settings::filePath(Hive hive) {
  // The machine store is the installation's (where the database lives); on a desktop without a
  // shared system folder it sits beside the user store under its own name.
  return folder() + (hive == Hive::Machine ? QStringLiteral("/Tallyhawk-machine.ini") : QStringLiteral("/Tallyhawk.ini"));
}

QString Settings::read(Hive hive, const QString& name) {
  const QString path = filePath(hive);
  if (!QFile::exists(path)) save(path, emptyFile());
  const IniFile ini = load(path);
  const int i = find(ini, name);
  if (i < 0) return QString();
  const QString& line = ini.lines[i];
  return unescape(line.mid(line.indexOf(u'=') + 1));
}

void Settings::write(Hive hive, const QString& name, const QString& value) {
  const QString path = filePath(hive);
  IniFile ini = load(path);
  if (ini.section < 0) {
    if (!ini.lines.isEmpty() && !ini.lines.last().trimmed().isEmpty()) ini.lines << QString();
    ini.section = int(ini.lines.size());
    ini.lines << emptyFile();
    ini.sectionEnd = int(ini.lines.size());
  }
  const int i = find(ini, name);
  if (i >= 0) {
    const QString& line = ini.lines[i];
    ini.lines[i] = line.left(line.indexOf(u'=') + 1) + escape(value);
  } else {
    ini.lines.insert(ini.sectionEnd, name + QLatin1Char('=') + escape(value));
  }
  save(path, ini.lines);
}

QString connectionPassword() {
  const QString v = Settings::read(Hive::Machine, QStringLiteral("Password"));
  return v.isEmpty() ? QStringLiteral("pinewoods") : v;
}

QString connectionUser() { return QStringLiteral("SYSDBA"); }

}  // namespace th
