#include "data/Preferences.h"

#include <QStringList>

#include "data/dmCricket.h"

namespace th {

const QString PreferencesEditor::kSaveFailed = QStringLiteral("Cannot save Record - ");

namespace {

const QString kPreferencesSql = QStringLiteral("select *\nfrom controlRecord\nwhere rfControlRecord = 1");

const QString kRefresh = QStringLiteral("blRefreshOnEachBall");
const QString kAustralian = QStringLiteral("blAustralian");
const QString kReminder = QStringLiteral("blReminder");

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

// The preference columns only: txVersion belongs to the upgrade and inMaxOversShown to the
// scorecard display, and a save here must not put back values read before they changed.
UpdateSql preferencesUpdate() {
  QStringList columns{kRefresh, kAustralian, kReminder};
  for (const ColourPairInfo& p : colourPairs()) columns << p.colorColumn << p.textColumn;
  QStringList sets;
  for (const QString& c : columns) sets << c + QStringLiteral(" = :") + c;
  UpdateSql up;
  up.modifySql = QStringLiteral("update CONTROLRECORD set\n  %1\nwhere rfControlRecord = :OLD_rfControlRecord")
                     .arg(sets.join(QStringLiteral(",\n  ")));
  up.refreshSql = QStringLiteral("select * from CONTROLRECORD where rfControlRecord = :rfControlRecord");
  return up;
}

}  // namespace

// ---- Colours ----

int storedRgb(int red, int green, int blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

QColor colorFromStored(int stored) {
  return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

int storedFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return storedRgb(rgb.red(), rgb.green(), rgb.blue());
}

const std::array<ColourPairInfo, kColourPairCount>& colourPairs() {
  static const std::array<ColourPairInfo, kColourPairCount> pairs{{
      {ColourPair::SubTotals, QStringLiteral("SubTotals"), QStringLiteral("Sub Totals:"),
       QStringLiteral("inSubTotalsColor"), QStringLiteral("inSubTotalsColorText"), storedRgb(30, 255, 255), kBlack},
      {ColourPair::GrandTotal, QStringLiteral("GrandTotal"), QStringLiteral("Grand Total:"),
       QStringLiteral("inGrandTotalColor"), QStringLiteral("inGrandTotalColorText"), storedRgb(255, 46, 45), kWhite},
      {ColourPair::Stats, QStringLiteral("Stats"), QStringLiteral("Stats:"), QStringLiteral("inStatsColor"),
       QStringLiteral("inStatsColorText"), storedRgb(59, 227, 60), kBlack},
      {ColourPair::Extras, QStringLiteral("Extras"), QStringLiteral("Extras:"), QStringLiteral("inExtrasColor"),
       QStringLiteral("inExtrasColorText"), storedRgb(59, 227, 60), kBlack},
      {ColourPair::Batters, QStringLiteral("Batters"), QStringLiteral("Batters:"), QStringLiteral("inBattersColor"),
       QStringLiteral("inBattersColorText"), storedRgb(30, 255, 255), kBlack},
      {ColourPair::Bowlers, QStringLiteral("Bowlers"), QStringLiteral("Bowlers:"), QStringLiteral("inBowlersColor"),
       QStringLiteral("inBowlersColorText"), storedRgb(30, 255, 255), kBlack},
      {ColourPair::FallOfWickets, QStringLiteral("FOW"), QStringLiteral("Fall of Wickets:"),
       QStringLiteral("inFOWColor"), QStringLiteral("inFOWColorText"), storedRgb(30, 255, 255), kBlack},
  }};
  return pairs;
}

const ColourPairInfo& colourPair(ColourPair pair) { return colourPairs()[static_cast<size_t>(pair)]; }

ColourSet defaultColours() {
  ColourSet set;
  for (size_t i = 0; i < set.size(); ++i) set[i] = {colourPairs()[i].defaultColor, colourPairs()[i].defaultText};
  return set;
}

// ---- The row ----

PreferenceValues readPreferences(const Query& q) {
  PreferenceValues v;
  if (!q.isOpen() || q.isEmpty()) return v;
  v.blRefreshOnEachBall = q.field(kRefresh).asString() == QLatin1String("Y");
  v.blAustralian = q.field(kAustralian).asFlag();
  v.blReminder = q.field(kReminder).asFlag();
  for (size_t i = 0; i < v.colours.size(); ++i) {
    const ColourPairInfo& p = colourPairs()[i];
    v.colours[i] = {q.field(p.colorColumn).asInt(), q.field(p.textColumn).asInt()};
  }
  return v;
}

PreferenceValues readPreferences(TdfmCricket& dm) {
  dm.qryControlRecord.close();
  dm.qryControlRecord.open();
  return readPreferences(dm.qryControlRecord);
}

// ---- Editing and saving ----

PreferencesEditor::PreferencesEditor(TdfmCricket& dm, Prompter& prompter)
    : upPreferences(preferencesUpdate()),
      qryPreferences(dm.dbCricket, kPreferencesSql, upPreferences),
      dm_(dm),
      prompter_(prompter) {}

PreferencesEditor::~PreferencesEditor() {
  try {
    Close();
  } catch (...) {
  }
}

void PreferencesEditor::Open() {
  qryPreferences.close();
  qryPreferences.open();
  reEdit();
}

void PreferencesEditor::Close() {
  if (!qryPreferences.isOpen()) return;
  qryPreferences.cancel();
  qryPreferences.cancelUpdates();
  qryPreferences.close();
}

bool PreferencesEditor::editing() const { return qryPreferences.state() == Dataset::State::Edit; }

PreferenceValues PreferencesEditor::values() const { return readPreferences(qryPreferences); }

void PreferencesEditor::reEdit() {
  if (qryPreferences.isOpen() && !qryPreferences.isEmpty()) qryPreferences.edit();
}

void PreferencesEditor::setField(const QString& column, const Value& v) {
  reEdit();
  if (editing()) qryPreferences.setField(column, v);
}

void PreferencesEditor::setRefreshOnEachBall(bool on) {
  setField(kRefresh, on ? QStringLiteral("Y") : QStringLiteral("N"));
}
void PreferencesEditor::setAustralian(bool on) { setField(kAustralian, on ? 1 : 0); }
void PreferencesEditor::setReminder(bool on) { setField(kReminder, on ? 1 : 0); }

bool PreferencesEditor::Save(const ColourSet& colours) {
  if (!editing()) return true;
  bool ok = true;
  try {
    for (size_t i = 0; i < colours.size(); ++i) {
      const ColourPairInfo& p = colourPairs()[i];
      qryPreferences.setField(p.colorColumn, colours[i].color);
      qryPreferences.setField(p.textColumn, colours[i].text);
    }
    // Posts, applies and commits retaining; on failure cancels the cache and rolls back.
    dm_.SaveRows({&qryPreferences});
  } catch (const AbortError&) {
    ok = false;
  } catch (const DatabaseError& e) {
    ok = false;
    prompter_.error(kSaveFailed + e.message());
  } catch (const std::exception& e) {
    ok = false;
    prompter_.error(kSaveFailed + QString::fromUtf8(e.what()));
  }
  // Nothing half-set survives a failure, whichever step refused.
  if (!ok) qryPreferences.cancelUpdates();
  // Back into edit either way: after an Apply the window stays open, and colours changed from
  // now on must reach the row; after a failure a second OK must try again, not report success.
  reEdit();
  return ok;
}

}  // namespace th
