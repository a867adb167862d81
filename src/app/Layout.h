#pragma once
// The main window's layout values in the user's settings store.
#include <QString>
#include <optional>

namespace th {

struct TLayoutValues {
  // Designed sizes, kept when no usable value is stored.
  static constexpr int DesignedTreeWidth = 73;
  static constexpr int DesignedBowlersHeight = 246;
  static constexpr int DesignedOversWidth = 92;

  // In the order they are applied: tree width, bowling panel height, overs grid width. Reading
  // stops at the first value that is not a whole number (the empty string of a first run
  // included), so it and every value after it stay unset.
  std::optional<int> treeWidth;
  std::optional<int> bowlersHeight;
  std::optional<int> oversWidth;
  bool collapseBowler = false;  // exactly when the stored value is "1"
  bool collapseBatter = false;

  static TLayoutValues read();
  // Writes all five values: sizes as decimal text, flags as "1" or "0". Unset sizes are written
  // as the designed ones.
  void write() const;
};

}  // namespace th
