#pragma once
// The team list of a squad or an innings list, shown in the print preview.
#include <QList>

class QPrinter;
class QWidget;

namespace th {

class TeamList;

class TfrmQRPrintTeam {
 public:
  // The list's rows in list order; the title follows the list's mode.
  static void Preview(QWidget* parent, TeamList& list, QPrinter* printer = nullptr);
};

}  // namespace th
