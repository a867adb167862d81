// The main window's scoring windows: ball entry, summary entry, Edit Bowler, batsman's times.
#include <QTreeWidget>

#include "app/ScorecardDisplay.h"
#include "app/fmMain.h"
#include "data/dmCricket.h"
#include "scorecard/ScorecardEngine.h"
#include "scorecard/fmInningsSummary.h"
#include "scoring/DlsRecords.h"
#include "scoring/fmBall.h"
#include "scoring/fmDlsCalculator.h"
#include "scoring/fmInningsBallEvent.h"
#include "scoring/fmInningsEvent.h"
#include "setup/fmBrowseEvent.h"
#include "scoring/fmMaintainTimes.h"
#include "scoring/fmOver.h"

namespace th {


void TfrmMain::InningsEvents(int rfInnings, int rfBall, int mode, TDateTime matchEnd, TDateTime defaultTime) {
  if (!dfmCricket_) return;
  TfrmInningsBallEvent event(*dfmCricket_, prompter_, this);
  event.printer = &printer();
  event.BrowseEvents = [this](int) {
    Dataset& notes = dfmCricket_->qryInningsBallEvent;
    TfrmBrowseEvent browse(dfmCricket_->dbCricket, prompter_, this);
    browse.Open({&notes, QStringLiteral("rfEvent")}, {&notes, QStringLiteral("rfEvent")});
    browse.exec();
    return notes.field(QStringLiteral("rfEvent")).asInt();
  };
  event.Open(rfInnings, rfBall, mode, matchEnd, defaultTime);
  event.exec();
  // A stoppage may have revised the overs, and with them the rain rule's target on the card.
  if (display_ && display_->ShownInnings() > 0) display_->Refresh(display_->ShownInnings(), 1);
}

void TfrmMain::mnuDlsCalculatorClick() {
  TfrmDlsCalculator frm(this);
  // The shown match as recorded, when the rain rule applies to it.
  if (dfmCricket_ && display_ && display_->ShownInnings() > 0) {
    try {
      const DlsState state =
          ReadDlsState(*dfmCricket_, dfmCricket_->qryMatchDetails.field(QStringLiteral("rfMatch")).asInt(), true);
      if (state.rfInnings1) frm.Open(state.match);
    } catch (const DatabaseError&) {
      // The calculator still answers "what if" without the match.
    }
  }
  frm.exec();
}

void TfrmMain::FinishInnings(int rfInnings, int rfInningsState, bool startNext, const MatchRules& rules) {
  try {
    CloseInnings(*dfmCricket_, rfInnings, rfInningsState);
  } catch (const DatabaseError& e) {
    if (e.connectionLost()) throw;
    prompter_.error(QStringLiteral("Could not close the Innings - ") + e.message());
    return;
  }
  if (!startNext || !windows.StartInnings) return;
  const std::optional<NextInnings> next = ProposeNextInnings(*dfmCricket_, rfInnings, rules);
  if (!next) return;
  const int started = windows.StartInnings(*next);
  if (started > 0) {
    startedInnings_ = started;
    inningsAdded_ = true;
  }
}

QRect TfrmMain::BallDockArea() const {
  // From the window's top to the bottom of the navigator, across the navigator and the overs list.
  const QPoint left = TV->mapToGlobal(QPoint(0, 0));
  const QPoint right = grdOvers->mapToGlobal(QPoint(grdOvers->width(), grdOvers->height()));
  const QPoint bottom = TV->mapToGlobal(QPoint(0, TV->height()));
  return QRect(QPoint(left.x(), mapToGlobal(QPoint(0, 0)).y()), QPoint(right.x(), std::max(right.y(), bottom.y())));
}

void TfrmMain::InstallScoringWindows() {
  windows.BallEntry = [this](int rfInnings, int rfOver, const QString& overText, int rfBowler) {
    if (!dfmCricket_ || !display_) return;
    TfrmBall frm(*dfmCricket_, prompter_, this);
    frm.RefreshCard = [this, rfInnings](int writeBack) { display_->Refresh(rfInnings, writeBack); };
    frm.ResetTimes = [this] { display_->Engine().ResetBatsmenTimes(); };
    frm.TeamPenalty = [this](int innings, int ball) {
      TfrmInningsEvent penalty(*dfmCricket_, prompter_, this);
      if (windows.NewInnings)
        penalty.CreateInnings = [this](int rfMatch) {
          const int created = windows.NewInnings(rfMatch);
          // The navigator learns of it when ball entry is over.
          if (created > 0) inningsAdded_ = true;
          return created;
        };
      penalty.Open(innings, ball);
      penalty.exec();
    };
    frm.Event = [this](int innings, int ball, TDateTime matchEnd, TDateTime ballTime) {
      InningsEvents(innings, ball, 1, matchEnd, ballTime);
    };
    frm.BowlerFigures = [this](int bowler) {
      for (int row = 1; row <= display_->BowlingCount(); ++row)
        if (display_->BowlerKey(row) == bowler) return display_->BowlerOverText(row);
      return QString();
    };
    // Docked beside the card, over the navigator and the overs list.
    frm.DockArea = [this] { return BallDockArea(); };
    frm.Open(rfInnings, rfOver, overText, rfBowler);
    if (resume_) frm.Resume(*resume_);
    // While the ball window is open a milestone is its band: nothing may take the keys the scorer
    // is typing into it.
    auto congratulate = display_->ShowCongratulations;
    display_->ShowCongratulations = [&frm, congratulate](const QString& message) {
      if (!frm.Closing())
        frm.ShowMilestone(message);
      else if (congratulate)
        congratulate(message);  // reached as the window closes: its band would not be seen
    };
    // So is the card's warning of an over limit passed.
    display_->Engine().onInformation = [&frm](const QString& message) {
      if (frm.Closing()) return false;
      frm.ShowCardNotice(message);
      return true;
    };
    try {
      frm.exec();
    } catch (...) {
      display_->ShowCongratulations = congratulate;
      display_->Engine().onInformation = nullptr;
      throw;
    }
    display_->ShowCongratulations = congratulate;
    display_->Engine().onInformation = nullptr;
    if (const auto& closing = frm.InningsClose())
      FinishInnings(rfInnings, closing->rfInningsState, closing->startNext, frm.entry().Rules());
  };
  windows.SummaryInnings = [this](int rfInnings, int rfCalendar) {
    if (!dfmCricket_) return;
    TfrmInningsSummary frm(*dfmCricket_, prompter_, this);
    if (frm.Open(rfInnings, rfCalendar)) frm.exec();
  };
  windows.EditBowler = [this](int rfInnings, int rfOver, int rfBowler) {
    if (!dfmCricket_) return;
    TfrmOver frm(*dfmCricket_, prompter_, this);
    frm.Open(rfInnings, rfOver, rfBowler);
    frm.exec();
  };
  windows.BatsmanTime = [this](int rfTeamPlayer) {
    if (!dfmCricket_) return;
    TfrmMaintainTimes frm(*dfmCricket_, prompter_, this);
    frm.Open(rfTeamPlayer);
    frm.exec();
  };
}

}  // namespace th
