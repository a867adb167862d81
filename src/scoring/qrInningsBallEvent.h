#pragma once
// The printed report "Innings Events": the event list of an innings in the print preview.
#include "data/Prompter.h"
#include "scoring/InningsEvents.h"

class QPrinter;
class QWidget;

namespace th {

class TfrmQRInningsBallEvent {
 public:
  // Builds the report and shows it; the calling window is disabled while it is shown.
  static void Preview(QWidget* caller, const InningsEventsHeader& header, const std::vector<InningsEventLine>& lines,
                      QPrinter* printer, Prompter* prompter);
};

}  // namespace th
