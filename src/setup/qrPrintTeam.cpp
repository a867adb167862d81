#include "setup/qrPrintTeam.h"

#include "data/dmCricket.h"
#include "print/fmReportPreview.h"
#include "setup/TeamListReport.h"

namespace th {

void TfrmQRPrintTeam::Preview(QWidget* parent, TeamList& list, QPrinter* printer) {
  QList<int> keys;
  const QString key = list.keyColumn();
  for (int r = 0; list.list.isOpen() && r < list.list.recordCount(); ++r) keys << list.list.fieldAt(r, key).asInt();
  const TeamListReport report = ReadTeamList(list.dm.dbCricket, list.mode(), keys, list.details());
  ShowReportPreview(parent, TeamListDocument(report), printer, report.title, &list.dm.prompter());
}

}  // namespace th
