#include "data/SystemInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <malloc.h>
#include <unistd.h>

namespace th {

namespace {

// The number of a "Name:   12345 kB" line; -1 when the line is absent or unreadable.
qint64 meminfoValue(const QString& text, const QString& name) {
  const QRegularExpression re(QStringLiteral("^%1:\\s*(\\d+)\\s*kB\\s*$").arg(QRegularExpression::escape(name)),
                              QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return -1;
  bool ok = false;
  const qint64 v = m.captured(1).toLongLong(&ok);
  return ok ? v : -1;
}

}  // namespace

PhysicalMemory parseMeminfo(const QString& text) {
  PhysicalMemory m;
  m.totalKb = meminfoValue(text, QStringLiteral("MemTotal"));
  m.freeKb = meminfoValue(text, QStringLiteral("MemAvailable"));
  if (m.freeKb < 0) m.freeKb = meminfoValue(text, QStringLiteral("MemFree"));
  return m;
}

PhysicalMemory readPhysicalMemory(const QString& path) {
  QFile f(path);
  // /proc files report a size of 0: read until the end rather than by size.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return parseMeminfo(QString::fromLatin1(f.readAll()));
}

QString formatKb(qint64 kb, const QLocale& locale) {
  if (kb < 0) return QStringLiteral("unknown");
  QLocale l = locale;
  l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
  return l.toString(kb) + QStringLiteral(" Kb");
}

qint64 residentKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> parts = f.readAll().simplified().split(' ');
  bool ok = false;
  const qint64 pages = parts.size() > 1 ? parts[1].toLongLong(&ok) : 0;
  return ok ? pages * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace th
