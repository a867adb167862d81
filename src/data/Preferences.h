#pragma once
// The user's display and scoring preferences, kept in the single CONTROLRECORD row: how a stored
// colour maps to a QColor, the seven colour pairs of the scorecard with their defaults, a plain
// reading of the row for whoever needs it, and the editing and saving of the row behind the
// preferences window.
#include <QColor>
#include <QString>
#include <array>

#include "data/Database.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

// ---- Colours ----
// A stored colour is an integer with red in the low byte, then green, then blue (0x00BBGGRR).
// The high byte carries no colour and is ignored when reading.
QColor colorFromStored(int stored);
int storedFromColor(const QColor& color);
int storedRgb(int red, int green, int blue);

// The colour pairs of the scorecard, in the order the preferences window lists them.
enum class ColourPair { SubTotals, GrandTotal, Stats, Extras, Batters, Bowlers, FallOfWickets };
constexpr int kColourPairCount = 7;

struct ColourPairInfo {
  ColourPair pair;
  QString name;          // SubTotals, GrandTotal, ...: part of control names
  QString label;         // "Sub Totals:", ...
  QString colorColumn;   // inSubTotalsColor: the background
  QString textColumn;    // inSubTotalsColorText: the text
  int defaultColor;      // stored value of the default background
  int defaultText;       // stored value of the default text colour
};
// The seven pairs, indexed by ColourPair.
const std::array<ColourPairInfo, kColourPairCount>& colourPairs();
const ColourPairInfo& colourPair(ColourPair pair);

// Background and text of one pair, as stored values.
struct PairColours {
  int color = 0;
  int text = 0;
  bool operator==(const PairColours&) const = default;
};
using ColourSet = std::array<PairColours, kColourPairCount>;

// The colours of the Default button.
ColourSet defaultColours();

// ---- The row ----
struct PreferenceValues {
  bool blRefreshOnEachBall = true;  // stored "Y" / "N"
  bool blAustralian = false;        // 1 / 0
  bool blReminder = false;          // 1 / 0
  ColourSet colours = defaultColours();

  const PairColours& operator[](ColourPair p) const { return colours[static_cast<size_t>(p)]; }
};

// The values of the current row of any query over CONTROLRECORD (a null colour reads as black,
// a null flag as off, anything but "Y" as no refresh). An empty query gives the defaults.
PreferenceValues readPreferences(const Query& controlRecord);
// Re-reads the shared qryControlRecord and returns its values.
PreferenceValues readPreferences(TdfmCricket& dm);

// ---- Editing and saving ----
// The preferences window's own copy of the row (`qryPreferences`) with an update object that
// writes the preference columns only, so the schema version and inMaxOversShown stay as they are.
// The check boxes edit the row directly; the colours are handed to Save.
class PreferencesEditor {
 public:
  static const QString kSaveFailed;  // "Cannot save Record - "

  PreferencesEditor(TdfmCricket& dm, Prompter& prompter);
  ~PreferencesEditor();
  PreferencesEditor(const PreferencesEditor&) = delete;
  PreferencesEditor& operator=(const PreferencesEditor&) = delete;

  UpdateSql upPreferences;
  Dataset qryPreferences;

  // Reads the row and puts it into edit.
  void Open();
  // Cancels a pending edit and closes the query (nothing is written).
  void Close();
  bool editing() const;
  // The row as it stands, pending edits included.
  PreferenceValues values() const;

  // The check boxes: each puts the row into edit first.
  void setRefreshOnEachBall(bool on);
  void setAustralian(bool on);
  void setReminder(bool on);

  // While the row is in edit: writes the colours into their columns, posts, applies and commits
  // retaining, and puts the row back into edit so that later changes are saved too. On failure
  // cancels the cached change, rolls back retaining, shows kSaveFailed + the server's message and
  // returns false; the row goes back into edit (at its stored values) so a retry writes again.
  // When the row is not in edit nothing is written and the save succeeds.
  bool Save(const ColourSet& colours);

 private:
  void setField(const QString& column, const Value& v);
  void reEdit();

  TdfmCricket& dm_;
  Prompter& prompter_;
};

}  // namespace th
