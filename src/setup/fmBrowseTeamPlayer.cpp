#include "setup/fmBrowseTeamPlayer.h"

#include "data/dmCricket.h"
#include "setup/fmBulkSelectTeamPlayers.h"
#include "setup/fmMaintainTeamPlayer.h"
#include "setup/fmSelectTeamInnings.h"

namespace th {

TfrmBrowseTeamPlayer::TfrmBrowseTeamPlayer(TdfmCricket& dm, int rfInnings, int rfTeam, bool batting, bool playStarted,
                                           QWidget* parent)
    : TfrmBrowseMatchPlayer(dm, batting ? TeamListMode::Batting : TeamListMode::Bowling, rfTeam, rfInnings, playStarted,
                            parent) {
  setObjectName(QStringLiteral("frmBrowseTeamPlayer"));
  setWindowTitle(QStringLiteral("Browse Innings Player"));
  // The innings team comes into being from the squad the first time it is opened.
  if (list_->empty()) list_->FillFromSquad(dm.prompter());
  refresh();
}

QDialog* TfrmBrowseTeamPlayer::createMember() { return new TfrmMaintainTeamPlayer(*list_, this); }

void TfrmBrowseTeamPlayer::runCopy() {
  TfrmSelectTeamInnings w(dm_, list_->team(), list_->innings(), list_->mode() == TeamListMode::Batting, this);
  w.exec();
}

void TfrmBrowseTeamPlayer::runBulk() {
  TfrmBulkSelectTeamPlayers w(*list_, this);
  w.exec();
}

}  // namespace th
