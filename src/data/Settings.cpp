#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace th {

namespace {

struct Entry {
  QString name;
  QString value;
};

// A small INI file: one [key] section, name=value lines. Names are matched case-insensitively and
// keep the spelling they were first written with.
QList<Entry> load(const QString& path) {
  QList<Entry> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  bool inKey = false;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
      inKey = t.compare(QLatin1Char('[') + Settings::key() + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inKey || t.isEmpty() || t.startsWith(u';')) continue;
    const int eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    Entry e{line.left(eq).trimmed(), line.mid(eq + 1)};
    e.value.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
    out << e;
  }
  return out;
}

QString escape(QString v) { return v.replace(u'\\', QLatin1String("\\\\")).replace(u'\n', QLatin1String("\\n")); }

void save(const QString& path, const QList<Entry>& entries) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  QTextStream out(&f);
  out.setEncoding(QStringConverter::Utf8);
  out << '[' << Settings::key() << "]\n";
  for (const Entry& e : entries) out << e.name << '=' << escape(e.value) << '\n';
  out.flush();
  // The machine store may hold the connection password: readable by its owner only.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.commit();
}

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
  if (!QFile::exists(path)) save(path, {});
  for (const Entry& e : load(path))
    if (e.name.compare(name, Qt::CaseInsensitive) == 0) return e.value;
  return QString();
}

void Settings::write(Hive hive, const QString& name, const QString& value) {
  const QString path = filePath(hive);
  QList<Entry> entries = load(path);
  bool found = false;
  for (Entry& e : entries)
    if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
      e.value = value;
      found = true;
    }
  if (!found) entries << Entry{name, value};
  save(path, entries);
}

QString connectionPassword() {
  const QString v = Settings::read(Hive::Machine, QStringLiteral("Password"));
  return v.isEmpty() ? QStringLiteral("pinewoods") : v;
}

QString connectionUser() { return QStringLiteral("SYSDBA"); }

}  // namespace th
