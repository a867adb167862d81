#pragma once
// What the About window tells about the machine: its physical memory, read from the kernel's
// /proc/meminfo and written in kilobytes with thousands separated.
#include <QLocale>
#include <QString>

namespace th {

struct PhysicalMemory {
  qint64 totalKb = -1;  // -1: not known
  qint64 freeKb = -1;   // memory available to programs without swapping; -1: not known
};

// The MemTotal and MemAvailable lines of a meminfo text (MemFree stands in for MemAvailable on
// kernels that do not report it).
PhysicalMemory parseMeminfo(const QString& text);
// The machine's memory as /proc/meminfo (or the given file) reports it.
PhysicalMemory readPhysicalMemory(const QString& path = QStringLiteral("/proc/meminfo"));

// The program's resident memory now, in kilobytes (/proc/self/statm); -1 when not known.
qint64 residentKb();

// Hands the heap memory the program has freed back to the system. The allocator keeps freed
// blocks for reuse, so after a large passing job (a report over a thousand innings) the
// program would otherwise stay at its peak size until it ends.
void ReturnFreedMemory();

// A count of kilobytes as "16,314,552 Kb": no decimals, the locale's thousands separator (also
// under the C locale, which otherwise omits it). An unknown count (< 0) reads "unknown".
QString formatKb(qint64 kb, const QLocale& locale = QLocale());

}  // namespace th
