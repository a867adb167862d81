#pragma once
// The real program started as a separate process, its user's folders inside a temporary home
// and its messages on standard error.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace th::test {

// The environment of the real program whose user's folders (settings, data, runtime) are inside
// `home`, its messages on standard error.
inline QProcessEnvironment programEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("TALLYHAWK_MESSAGES"), QStringLiteral("stderr"));
  env.insert(QStringLiteral("TALLYHAWK_SETTINGS_DIR"), home.filePath(QStringLiteral("settings")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
  return env;
}

// The real program started in that environment.
inline std::unique_ptr<QProcess> startProgram(const QTemporaryDir& home) {
  auto p = std::make_unique<QProcess>();
  p->setProcessEnvironment(programEnvironment(home));
  p->start(QStringLiteral(TALLYHAWK_PROGRAM), {});
  return p;
}

// The lines the program's prompter wrote, without whatever else the libraries printed.
inline QStringList messages(const QByteArray& err) {
  static const QRegularExpression kind(QStringLiteral("^(error|warning|information|question): "));
  QStringList out;
  for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n')))
    if (kind.match(line).hasMatch()) out << line;
  return out;
}

// Keys handed to a child test process in an environment variable, joined by commas.
inline QString joinedKeys(const std::vector<int>& keys) {
  QStringList l;
  for (int k : keys) l << QString::number(k);
  return l.join(u',');
}
inline QList<int> keysOf(const char* variable) {
  QList<int> keys;
  for (const QString& k : qEnvironmentVariable(variable).split(u',', Qt::SkipEmptyParts)) keys << k.toInt();
  return keys;
}

// Polls `ready` while `p` runs; false when it stopped or the time ran out.
template <class F>
bool waitWhileRunning(QProcess& p, int ms, F ready) {
  const QDeadlineTimer deadline(ms);
  while (!ready()) {
    if (p.waitForFinished(100) || deadline.hasExpired()) return ready();
  }
  return true;
}

}  // namespace th::test
