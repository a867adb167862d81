#include "scoring/qrInningsBallEvent.h"

#include <QWidget>

#include "print/fmReportPreview.h"

namespace th {

void TfrmQRInningsBallEvent::Preview(QWidget* caller, const InningsEventsHeader& header,
                                     const std::vector<InningsEventLine>& lines, QPrinter* printer, Prompter* prompter) {
  const ReportDocument doc = InningsEventsReport(header, lines);
  if (caller) caller->setEnabled(false);
  ShowReportPreview(caller, doc, printer, QStringLiteral("Innings Events"), prompter);
  if (caller) caller->setEnabled(true);
}

}  // namespace th
