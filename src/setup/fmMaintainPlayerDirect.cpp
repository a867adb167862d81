#include "setup/fmMaintainPlayerDirect.h"
#include "setup/ReferenceRules.h"

#include "data/dmCricket.h"

namespace th {

namespace {
// Every refusal of the player's save reads the same to the user.
class PoolPrompter : public Prompter {
 public:
  explicit PoolPrompter(Prompter& to) : to_(to) {}
  void error(const QString&) override { say(); }
  void warning(const QString&) override { say(); }
  void information(const QString&) override { say(); }
  bool question(const QString& t) override { return to_.question(t); }

 private:
  void say() {
    if (!said_) to_.information(QStringLiteral("This player is already in the pool of Players"));
    said_ = true;
  }
  Prompter& to_;
  bool said_ = false;
};
}  // namespace

TfrmMaintainPlayerDirect::TfrmMaintainPlayerDirect(ReferenceList& players, QWidget* parent)
    : TfrmMaintainPlayer(players, parent), players_(players) {
  setObjectName(QStringLiteral("frmMaintainPlayerDirect"));
  setWindowTitle(QStringLiteral("Maintain Player"));
  btnSelect->setText(QStringLiteral("&Select"));
  btnClear->setText(QStringLiteral("Clea&r"));
}

std::unique_ptr<ReferenceList> TfrmMaintainPlayerDirect::PlayerList(TdfmCricket& dm) {
  ReferenceTable t = playerTable();
  t.selectSql = QStringLiteral(
      "select P.* from Player P, TeamPlayer TP where TP.rfTeamPlayer = :rfTeamPlayer and TP.rfPlayer = P.rfPlayer");
  return std::make_unique<ReferenceList>(dm.dbCricket, dm.prompter(), t);
}

bool TfrmMaintainPlayerDirect::Open(int rfTeamPlayer, bool insert) {
  Dataset& ds = players_.qryTemplate;
  ds.close();
  ds.setParam(QStringLiteral("rfTeamPlayer"), Value(insert ? 0 : rfTeamPlayer));
  ds.open();
  if (insert) {
    ds.append();
  } else {
    if (ds.isEmpty()) return false;
    ds.edit();
  }
  reload();
  btnApply->setEnabled(false);
  return true;
}

bool TfrmMaintainPlayerDirect::writeRow(const QString& keyColumn, const QString& table) {
  PoolPrompter pool(prompter());
  auto kept = std::exchange(players_.qryTemplate.onUpdateError, nullptr);
  SaveOptions o;
  o.failureText = QStringLiteral(" ");
  const bool ok = saveRow(dataset(), keyColumn, table, pool, o);
  players_.qryTemplate.onUpdateError = kept;
  return ok;
}

bool TfrmMaintainPlayerDirect::Run(TdfmCricket& dm, int rfTeamPlayer, bool insert, QWidget* parent) {
  auto players = PlayerList(dm);
  TfrmMaintainPlayerDirect w(*players, parent);
  if (!w.Open(rfTeamPlayer, insert)) return false;
  bool saved = false;
  connect(&w, &TfrmMaintain::saved, &w, [&saved] { saved = true; });
  w.exec();
  return saved;
}

}  // namespace th
