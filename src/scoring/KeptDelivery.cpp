#include "scoring/KeptDelivery.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "data/Settings.h"

namespace th {

namespace {

// The columns kept, read and written by name.
struct Column {
  const char* name;
  int BallRow::*value;
};
const Column kColumns[] = {
    {"inBallNo", &BallRow::inBallNo},
    {"rfTeamPlayer_Batter", &BallRow::rfTeamPlayer_Batter},
    {"rfTeamPlayer_NotOutBatter", &BallRow::rfTeamPlayer_NotOutBatter},
    {"rfTeamPlayer_Bowler", &BallRow::rfTeamPlayer_Bowler},
    {"rfTeamPlayer_Fielder", &BallRow::rfTeamPlayer_Fielder},
    {"rfDismissal", &BallRow::rfDismissal},
    {"inRuns", &BallRow::inRuns},
    {"inByes", &BallRow::inByes},
    {"inLegBye", &BallRow::inLegBye},
    {"inWide", &BallRow::inWide},
    {"inNoBall", &BallRow::inNoBall},
    {"inAngle", &BallRow::inAngle},
    {"inPower", &BallRow::inPower},
};
struct Flag {
  const char* name;
  bool BallRow::*value;
};
const Flag kFlags[] = {
    {"blNonStrikerOut", &BallRow::blNonStrikerOut},
    {"blPenalty", &BallRow::blPenalty},
    {"blFreeHit", &BallRow::blFreeHit},
};

}  // namespace

bool sameEntries(const BallRow& a, const BallRow& b) {
  for (const Column& c : kColumns)
    if (a.*(c.value) != b.*(c.value)) return false;
  for (const Flag& f : kFlags)
    if (a.*(f.value) != b.*(f.value)) return false;
  return true;
}

QString KeptDelivery::FilePath() { return Settings::folder() + QStringLiteral("/kept-delivery.json"); }

QString KeptDelivery::Question() const {
  return QStringLiteral(
             "Tallyhawk was closed while a ball of over %1 was being %2 and not yet applied.\n"
             "Open the over again with that ball, to check and apply it? (No discards it.)")
      .arg(overNo)
      .arg(rfBall ? QStringLiteral("corrected") : QStringLiteral("entered"));
}

bool KeptDelivery::Keep() const {
  QJsonObject o;
  o.insert(QStringLiteral("database"), database);
  o.insert(QStringLiteral("rfInnings"), rfInnings);
  o.insert(QStringLiteral("rfOver"), rfOver);
  o.insert(QStringLiteral("overNo"), overNo);
  o.insert(QStringLiteral("rfBowler"), rfBowler);
  o.insert(QStringLiteral("rfBall"), rfBall);
  o.insert(QStringLiteral("strikerOut"), strikerOut);
  for (const Column& c : kColumns) o.insert(QString::fromLatin1(c.name), row.*(c.value));
  for (const Flag& f : kFlags) o.insert(QString::fromLatin1(f.name), row.*(f.value));
  QDir().mkpath(Settings::folder());
  QSaveFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  // It names the club's players: the owner's only, as the database is.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(QJsonDocument(o).toJson());
  return file.commit();
}

std::optional<KeptDelivery> KeptDelivery::Load(const QString& database) {
  QFile file(FilePath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonObject o = QJsonDocument::fromJson(file.read(64 * 1024)).object();
  if (o.value(QStringLiteral("database")).toString() != database || database.isEmpty()) return std::nullopt;
  KeptDelivery k;
  k.database = database;
  k.rfInnings = o.value(QStringLiteral("rfInnings")).toInt();
  k.rfOver = o.value(QStringLiteral("rfOver")).toInt();
  k.overNo = o.value(QStringLiteral("overNo")).toInt();
  k.rfBowler = o.value(QStringLiteral("rfBowler")).toInt();
  k.rfBall = o.value(QStringLiteral("rfBall")).toInt();
  k.strikerOut = o.value(QStringLiteral("strikerOut")).toBool();
  for (const Column& c : kColumns) k.row.*(c.value) = o.value(QString::fromLatin1(c.name)).toInt();
  for (const Flag& f : kFlags) k.row.*(f.value) = o.value(QString::fromLatin1(f.name)).toBool();
  if (k.rfInnings <= 0) return std::nullopt;
  return k;
}

void KeptDelivery::Forget() { QFile::remove(FilePath()); }

}  // namespace th
