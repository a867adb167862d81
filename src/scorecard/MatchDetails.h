#pragma once
// The texts of the innings on show that the main window hands to the charts and the printed
// score card: the match texts of the card, the captions of the navigator nodes above the innings,
// and a few columns of qryMatchDetails.
#include <QString>

#include "data/Database.h"
#include "scorecard/ScorecardModel.h"

namespace th {

struct TMatchDetails {
  // The first eight, the grade caption and the run rate are what the charts receive.
  QString Duration;
  QString HomeClub;
  QString OppositionClub;
  QString Venue;
  QString StartDate;
  QString EndDate;
  QString InningsCaption;
  QString SeasonCaption;
  // The score card receives these as well.
  QString GradeCaption;
  QString MatchNotes;        // txNotes
  QString InningsNote;       // txNote
  QString InningsState;      // txDescriptionState
  QString Umpire1;
  QString Umpire2;
  QString RunRate;

  // A copy with only the texts the charts use: the first eight, and the grade caption and run
  // rate their printed headers show.
  TMatchDetails ForCharts() const {
    TMatchDetails d;
    d.Duration = Duration;
    d.HomeClub = HomeClub;
    d.OppositionClub = OppositionClub;
    d.Venue = Venue;
    d.StartDate = StartDate;
    d.EndDate = EndDate;
    d.InningsCaption = InningsCaption;
    d.SeasonCaption = SeasonCaption;
    d.GradeCaption = GradeCaption;
    d.RunRate = RunRate;
    return d;
  }

  bool operator==(const TMatchDetails&) const = default;
};

// A season's text after a "Season: " or "Seasons: " label: clubs name their seasons "Season
// 2002/03", and the heading should not read "Season: Season 2002/03".
inline QString SeasonText(const QString& season) {
  static const QString word = QStringLiteral("Season ");
  return season.startsWith(word, Qt::CaseInsensitive) && season.size() > word.size() ? season.mid(word.size()).trimmed() : season;
}

// Fills the record from the card on show and the open qryMatchDetails of its innings (the
// query's columns stay empty when it is closed or has no row).
inline TMatchDetails FillMatchDetails(const ScorecardModel& card, const Query& qryMatchDetails,
                                      const QString& inningsCaption, const QString& seasonCaption,
                                      const QString& gradeCaption) {
  TMatchDetails d;
  const WorkingState& w = card.work;
  d.Duration = w.duration;
  d.HomeClub = w.home;
  d.OppositionClub = w.opposition;
  d.Venue = w.venue;
  d.StartDate = w.startDate;
  d.EndDate = w.endDate;
  d.InningsCaption = inningsCaption;
  d.SeasonCaption = seasonCaption;
  d.GradeCaption = gradeCaption;
  d.RunRate = w.runRate;
  if (qryMatchDetails.isOpen() && !qryMatchDetails.isEmpty()) {
    auto text = [&](const char* name) { return qryMatchDetails.field(QString::fromLatin1(name)).asString(); };
    d.MatchNotes = text("txNotes");
    d.InningsNote = text("txNote");
    d.InningsState = text("txDescriptionState");
    d.Umpire1 = text("Umpire1");
    d.Umpire2 = text("Umpire2");
  }
  return d;
}

}  // namespace th
