#include "app/Layout.h"

#include "data/Settings.h"

namespace th {

namespace {

std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

QString user(const char* name) { return Settings::read(Hive::User, QString::fromLatin1(name)); }

}  // namespace

TLayoutValues TLayoutValues::read() {
  TLayoutValues v;
  // All three are read before any is applied.
  const QString tv = user("TV_Width");
  const QString overs = user("grdOvers_Width");
  const QString bowlers = user("grdBowlers_Height");
  if ((v.treeWidth = wholeNumber(tv)))
    if ((v.bowlersHeight = wholeNumber(bowlers))) v.oversWidth = wholeNumber(overs);
  v.collapseBowler = user("CollapseBowler") == QLatin1String("1");
  v.collapseBatter = user("CollapseBatter") == QLatin1String("1");
  return v;
}

void TLayoutValues::write() const {
  Settings::write(Hive::User, QStringLiteral("TV_Width"), QString::number(treeWidth.value_or(DesignedTreeWidth)));
  Settings::write(Hive::User, QStringLiteral("grdOvers_Width"), QString::number(oversWidth.value_or(DesignedOversWidth)));
  Settings::write(Hive::User, QStringLiteral("grdBowlers_Height"),
                  QString::number(bowlersHeight.value_or(DesignedBowlersHeight)));
  Settings::write(Hive::User, QStringLiteral("CollapseBowler"), collapseBowler ? QStringLiteral("1") : QStringLiteral("0"));
  Settings::write(Hive::User, QStringLiteral("CollapseBatter"), collapseBatter ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace th
