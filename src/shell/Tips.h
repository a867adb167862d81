#pragma once
// The twelve tips of the day, each with the words shown in red, and the order they cycle in.
#include <QList>
#include <QString>
#include <vector>

namespace th {

struct TipText {
  QString text;
  struct Range {
    int start = 0;
    int length = 0;
  };
  QList<Range> red;  // the red words, as places in the text
};

// Index 0 to 11.
const std::vector<TipText>& Tips();
// The tip after the one shown: the next index, or 0 after the last.
int NextTipIndex(int shown);

}  // namespace th
