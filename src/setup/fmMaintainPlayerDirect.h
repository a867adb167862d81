#pragma once
// "Maintain Player" opened outside the player list: a new player from the bulk selection
// windows, or the player behind one innings player from the scorecard's menus.
#include <memory>

#include "setup/fmBrowsePlayer.h"

namespace th {

class TdfmCricket;

class TfrmMaintainPlayerDirect : public TfrmMaintainPlayer {
  Q_OBJECT
 public:
  // `players` comes from PlayerList and must outlive the window.
  TfrmMaintainPlayerDirect(ReferenceList& players, QWidget* parent = nullptr);

  // The row the window edits (one PLAYER row, shaped like the player list).
  static std::unique_ptr<ReferenceList> PlayerList(TdfmCricket& dm);

  // With `insert` a new player (stance "R", active); otherwise the player of the innings player.
  // False when there is no such player.
  bool Open(int rfTeamPlayer, bool insert);

  // Creates a player (true when one was saved) or edits the player of an innings player.
  static bool Run(TdfmCricket& dm, int rfTeamPlayer, bool insert, QWidget* parent);

 protected:
  bool writeRow(const QString& keyColumn, const QString& table) override;

 private:
  ReferenceList& players_;
};

}  // namespace th
