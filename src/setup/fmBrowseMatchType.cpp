#include "setup/fmBrowseMatchType.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainMatchType::TfrmMaintainMatchType(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainMatchType"));
  txMaxOvers = addNumber(QStringLiteral("Max Overs per Innings:"), QStringLiteral("txMaxOvers"),
                         QStringLiteral("inMaxOvers"), 10, 500);
  txMaxOversPerBowler = addNumber(QStringLiteral("Max Overs per Bowler:"), QStringLiteral("txMaxOversPerBowler"),
                                  QStringLiteral("inMaxOversPerBowler"), 1, 100);
  txRunsPerNoBall = addNumber(QStringLiteral("Penalty Runs per No Ball:"), QStringLiteral("txRunsPerNoBall"),
                              QStringLiteral("inRunsPerNoBall"), 0, 5);
  txRunsPerWide = addNumber(QStringLiteral("Penalty Runs per Wide:"), QStringLiteral("txRunsPerWide"),
                            QStringLiteral("inRunsPerWide"), 0, 5);
  txMaxPlayer = addNumber(QStringLiteral("Max No. of Players:"), QStringLiteral("txMaxPlayer"),
                          QStringLiteral("inMaxPlayer"), 11, 15);
  chkDisplayFreeHit = addCheck(QStringLiteral("Allow Free Hit"), QStringLiteral("chkDisplayFreeHit"),
                               QStringLiteral("blDisplayFreeHit"));
  chkLimitedOvers = addCheck(QStringLiteral("Limited Overs"), QStringLiteral("chkLimitedOvers"),
                             QStringLiteral("blLimitedOvers"));
  // The rain rule's average first-innings score of a 50-over match at this level.
  txDlsG50 = addNumber(QStringLiteral("DLS G50 (runs):"), QStringLiteral("txDlsG50"), QStringLiteral("inDlsG50"), 1, 999);
  txDlsG50->setToolTip(QStringLiteral("The average first-innings score of a 50-over match at this level, for the "
                                      "Duckworth-Lewis-Stern par score: 200 for club cricket, 245 for first-class teams"));
}

bool TfrmMaintainMatchType::checkRules() {
  btnOK->setFocus();
  const QStringList failures = matchTypeCheckMessages(dataset().connection(), dataset());
  for (const QString& m : failures) prompter().information(m);
  return failures.isEmpty();
}

TfrmBrowseMatchType::TfrmBrowseMatchType(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, matchTypeTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseMatchType"));
}

TfrmMaintain* TfrmBrowseMatchType::createMaintain() { return new TfrmMaintainMatchType(list(), this); }

}  // namespace th
