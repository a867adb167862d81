// The ball window's flow at the ground: the milestone band; the end of the innings (said in a
// band, a further ball only on the scorer's Yes, Close Innings with its state and the next
// innings); and the quick keys that make the common balls one or two keys from the Runs box
// (Enter always saves, and nothing else does).
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

#include "data/Preferences.h"
#include "data/dmCricket.h"
#include "scoring/fmBall.h"
#include "scoring/fmCloseInnings.h"

namespace th {

// Watches the number boxes and the two lists for the scorer's keys.
class TBallKeys : public QObject {
 public:
  explicit TBallKeys(TfrmBall& f) : QObject(&f), f_(f) {}
  QString typed;          // type-ahead of the list that has the keyboard
  QObject* typedIn = nullptr;
  QElapsedTimer since;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (auto* list = qobject_cast<QComboBox*>(o)) return f_.listKey(list, k);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier || k->key() < Qt::Key_A || k->key() > Qt::Key_Z) return false;
    return f_.quickKey(static_cast<QWidget*>(o), k->key());
  }

 private:
  TfrmBall& f_;
};

void TfrmBall::buildFlowControls() {
  // A band: wrapped and centred, taking no focus, hidden until it has something to say.
  auto band = [this](const char* name, const char* style) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFocusPolicy(Qt::NoFocus);
    l->setStyleSheet(QString::fromLatin1(style));
    l->hide();
    return l;
  };
  lblMilestone = band("lblMilestone",
                      "QLabel { background: #ffd700; color: #800000; font-weight: bold; padding: 4px; border: 1px solid #800000; }");
  lblCardNotice = band("lblCardNotice", "QLabel { background: #ffffc0; color: black; padding: 4px; border: 1px solid #808000; }");
  lblInningsEnd = band("lblInningsEnd", "QLabel { background: #800000; color: white; font-weight: bold; padding: 4px; }");
  overBand_ = new QWidget(this);
  overBand_->setObjectName(QStringLiteral("overBand"));
  overBand_->setAttribute(Qt::WA_StyledBackground);
  overBand_->setStyleSheet(QStringLiteral("QWidget#overBand { background: #000080; } QLabel { color: white; font-weight: bold; } "
                     "QLabel#lblOverKeys { font-weight: normal; }"));
  lblOverBowled = new QLabel(kOverReminder, overBand_);
  lblOverBowled->setObjectName(QStringLiteral("lblOverBowled"));
  lblOverKeys = new QLabel(overBand_);
  lblOverKeys->setObjectName(QStringLiteral("lblOverKeys"));
  // Wrapped, so the band never makes the window wider than its place beside the card.
  for (QLabel* l : {lblOverBowled, lblOverKeys}) {
    l->setFocusPolicy(Qt::NoFocus);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
  }
  auto* overRow = new QVBoxLayout(overBand_);
  overRow->setContentsMargins(6, 4, 6, 4);
  overRow->setSpacing(2);
  overRow->addWidget(lblOverBowled);
  overRow->addWidget(lblOverKeys);
  overBand_->setFocusPolicy(Qt::NoFocus);
  overBand_->hide();
  btnCloseInnings = new QPushButton(QStringLiteral("Close Innings..."), this);
  btnCloseInnings->setObjectName(QStringLiteral("btnCloseInnings"));
  btnCloseInnings->setAutoDefault(false);
  btnCloseInnings->setToolTip(QStringLiteral("Ctrl+Enter: close the innings (all out, declared, ...) and start the next"));
  connect(btnCloseInnings, &QPushButton::clicked, this, &TfrmBall::btnCloseInningsClick);
  for (const char* key : {"Ctrl+Return", "Ctrl+Enter"})
    connect(new QShortcut(QKeySequence(QString::fromLatin1(key)), this), &QShortcut::activated, btnCloseInnings,
            &QPushButton::click);
  if (auto* main = qobject_cast<QBoxLayout*>(layout())) {
    main->insertWidget(0, lblInningsEnd);
    main->insertWidget(0, lblMilestone);
    main->insertWidget(2, overBand_);
    main->insertWidget(3, lblCardNotice);
    // Beside Apply and Close.
    for (int i = 0; i < main->count(); ++i)
      if (auto* row = qobject_cast<QBoxLayout*>(main->itemAt(i)->layout()); row && row->indexOf(btnSave) >= 0)
        row->insertWidget(row->indexOf(btnSave), btnCloseInnings);
  }

  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+T")), this), &QShortcut::activated, this, &TfrmBall::teamPenaltyKey);
  btnInningsEvent->setToolTip(
      QStringLiteral("Ctrl+T: on the ball selected, or on the last ball while the next is untouched (a ball with nothing "
                     "else on it)"));

  keys_ = new TBallKeys(*this);
  for (QWidget* w : std::initializer_list<QWidget*>{txRuns, txByes, txLegByes, cboDismissal, cboFielder}) w->installEventFilter(keys_);
  // The key map, where the scorer's eye is when a key is wanted.
  txRuns->setToolTip(QStringLiteral(
      "<b>Alt+R</b>. Typed here:<br>0-9 runs off the bat, F four, S six,<br>W wide, N no-ball, B byes, L leg byes, "
      "P penalty,<br>O striker out, U non-striker out.<br>Enter saves the ball."));
  txByes->setToolTip(QStringLiteral("Alt+B, or B in Runs (the runs typed become byes, else 1); after W the byes run off the wide"));
  txLegByes->setToolTip(QStringLiteral("Alt+L, or L in Runs (the runs typed become leg byes, else 1)"));
  chk4->setToolTip(QStringLiteral("Alt+4, or F in Runs"));
  chk6->setToolTip(QStringLiteral("Alt+6, or S in Runs"));
  chkWide->setToolTip(QStringLiteral("Alt+W, or W in Runs"));
  chkNoBall->setToolTip(QStringLiteral("Alt+N, or N in Runs"));
  chkPenalty->setToolTip(QStringLiteral("Alt+P, or P in Runs"));
  chkStrikerOut->setToolTip(QStringLiteral("Alt+O, or O in Runs: then the first letter of how out"));
  chkNonStrikerOut->setToolTip(QStringLiteral("Alt+U, or U in Runs: then the first letter of how out"));
  cboDismissal->setToolTip(QStringLiteral(
      "Alt+D. Type the first letter (again for the next one); a way out with a fielder goes on to the fielder; Enter saves"));
  cboFielder->setToolTip(QStringLiteral("Alt+I. Type the start of his last name (or first name); Enter saves"));
}

void TfrmBall::checkInningsEnd() {
  if (closed_) return;
  try {
    if (!australian_) australian_ = readPreferences(dm_).blAustralian;
    end_ = ReadInningsEnd(dm_, entry_.Innings(), entry_.Rules(), dm_.qryBatters.recordCount(), *australian_);
  } catch (const DatabaseError& e) {
    // Not told here: the next save or close meets the same failure and says so.
    if (e.connectionLost()) return;
    end_ = {};
  }
  if (!end_.over()) scoreOn_ = false;
  lblInningsEnd->setText(end_.over() ? end_.text + QStringLiteral(".  Ctrl+Enter closes it and starts the next innings.")
                                     : QString());
  lblInningsEnd->setVisible(end_.over());
}

bool TfrmBall::mayScoreAnother() {
  if (!entry_.Inserting() || !end_.over() || scoreOn_) return true;
  if (!prompter_.questionDefaultNo(end_.text + QStringLiteral(". Score another ball into this innings?"))) {
    txRuns->setFocus();
    return false;
  }
  scoreOn_ = true;
  return true;
}

void TfrmBall::btnCloseInningsClick() {
  if (closed_) return;
  TfrmCloseInnings dlg(dm_, this);
  dlg.Open(end_.over() ? end_.text : QString(), InningsStateKey(dm_, end_.over() ? end_.stateBrief : kStateDeclared));
  if (dlg.exec() != QDialog::Accepted || dlg.State() == 0) {
    // Back to the ball being entered.
    activateWindow();
    txRuns->setFocus();
    return;
  }
  inningsClose_ = InningsClosing{dlg.State(), dlg.StartNext()};
  btnCloseClick();
}

void TfrmBall::showOverBowled(bool due) {
  const bool shown = due || (overBand_->isVisible() && entry_.Over() > 0 && entry_.LegitimateBalls() >= 6);
  if (shown)
    lblOverKeys->setText(btnNextOver->isEnabled() ? QStringLiteral("Ctrl+Shift+N: Next Over   Esc: Close")
                                                  : QStringLiteral("Esc: Close"));
  overBand_->setVisible(shown);
}

void TfrmBall::teamPenaltyKey() {
  if (closed_ || !TeamPenalty) return;
  // The ball being started is put aside only when nothing was typed into it, and started again.
  const bool aside = entry_.Entering();
  if (aside) {
    if (!entry_.Inserting() || entry_.SavedCount() == 0 || entry_.Pending(chkStrikerOut->isChecked())) return;
    entry_.Undo();
    entry_.Balls().setRecNo(entry_.Balls().recordCount() - 1);
    fillGrid();
    loadControls();
  }
  if (btnInningsEvent->isEnabled()) btnInningsEventClick();
  if (aside) btnNewClick();
}

void TfrmBall::ShowCardNotice(const QString& message) {
  lblCardNotice->setText(message);
  lblCardNotice->setVisible(!message.isEmpty());
}

void TfrmBall::ShowMilestone(const QString& message) {
  lblMilestone->setText(message);
  lblMilestone->setVisible(!message.isEmpty());
}

bool TfrmBall::quickKey(QWidget* box, int key) {
  if (!entry_.Entering()) return false;
  // A box takes the keyboard after its key; its number selected, so a digit replaces it.
  auto into = [](QSpinBox* e) {
    e->setFocus(Qt::ShortcutFocusReason);
    e->selectAll();
  };
  auto tick = [](QCheckBox* c) {
    if (c->isEnabled() && c->isVisible()) c->click();
  };
  // The runs typed so far become byes or leg byes (one when none were typed).
  auto extras = [&](QSpinBox* to, QSpinBox* other) {
    if (!to->isEnabled()) return;
    const int runs = txRuns->isEnabled() ? txRuns->value() : 0;
    if (runs > 0 && !txRuns->isReadOnly()) txRuns->setValue(0);
    if (other->isEnabled()) other->setValue(0);
    if (runs > 0) to->setValue(runs);
    else if (to->value() == 0) to->setValue(1);
    into(to);
  };
  switch (key) {
    case Qt::Key_F: tick(chk4); break;
    case Qt::Key_S: tick(chk6); break;
    case Qt::Key_N: tick(chkNoBall); break;
    case Qt::Key_P: tick(chkPenalty); break;
    case Qt::Key_W:
      tick(chkWide);
      // Runs are closed on a wide: the keyboard goes to the byes run off it.
      if (chkWide->isChecked()) into(txByes);
      else into(txRuns);
      return true;
    case Qt::Key_B: extras(txByes, txLegByes); return true;
    case Qt::Key_L: extras(txLegByes, txByes); return true;
    case Qt::Key_O:
    case Qt::Key_U: {
      QCheckBox* out = key == Qt::Key_O ? chkStrikerOut : chkNonStrikerOut;
      if (!out->isChecked()) tick(out);
      if (out->isChecked() && cboDismissal->isEnabled()) {
        cboDismissal->setFocus(Qt::ShortcutFocusReason);
        keys_->typed.clear();
      }
      return true;
    }
    default: return false;
  }
  // A box its key closed (leg byes on a wide) hands the keyboard to one still open.
  if (!box->isEnabled()) into(txRuns->isEnabled() ? txRuns : txByes);
  return true;
}

bool TfrmBall::listKey(QComboBox* list, QKeyEvent* e) {
  if (!entry_.Entering() || !list->isEnabled()) return false;
  const bool dismissal = list == cboDismissal;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // A way out with a fielder asks for him before the ball is saved.
    if (dismissal && namesFielder(list->currentData().toInt()) && cboFielder->currentData().toInt() == 0) {
      cboFielder->setFocus(Qt::TabFocusReason);
      keys_->typed.clear();
      return true;
    }
    return false;  // on to Apply
  }
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::ShiftModifier;
  const QString text = e->text();
  if (mods != Qt::NoModifier || text.isEmpty() || !text.at(0).isLetterOrNumber()) return false;

  // Type-ahead: the items starting with what was typed within a second (a dismissal by its
  // text, a fielder by his first or last name); the same letter again moves to the next one.
  if (keys_->typedIn != list || !keys_->since.isValid() || keys_->since.elapsed() > 1000) keys_->typed.clear();
  keys_->typedIn = list;
  keys_->since.restart();
  const QString before = keys_->typed;
  const bool again = before.size() == 1 && before.compare(text, Qt::CaseInsensitive) == 0;
  if (!again) keys_->typed += text;
  // 0: no match; 1: by a last name (what scorers call a fielder by); 2: by the first name.
  auto match = [&](int i) {
    const QString item = list->itemText(i);
    if (dismissal) return item.startsWith(keys_->typed, Qt::CaseInsensitive) ? 1 : 0;
    const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
    for (int w = 1; w < words.size(); ++w)
      if (words[w].startsWith(keys_->typed, Qt::CaseInsensitive)) return 1;
    return !words.isEmpty() && words[0].startsWith(keys_->typed, Qt::CaseInsensitive) ? 2 : 0;
  };
  std::vector<int> found;
  for (int rank : {1, 2})
    for (int i = 1; i < list->count(); ++i)
      if (match(i) == rank) found.push_back(i);
  if (found.empty()) {
    keys_->typed = before;
    return true;
  }
  int pick = found.front();
  if (again) {
    auto at = std::find(found.begin(), found.end(), list->currentIndex());
    if (at != found.end() && ++at != found.end()) pick = *at;
  }
  list->setCurrentIndex(pick);
  // The only way out of that letter, and it has a fielder: on to him.
  if (dismissal && found.size() == 1 && namesFielder(cboDismissal->currentData().toInt())) {
    cboFielder->setFocus(Qt::TabFocusReason);
    keys_->typed.clear();
  }
  return true;
}

}  // namespace th
