#pragma once
// The import of a match document as a new match. Every reference row the match needs is found by
// its natural key (trimmed, case-sensitive) or created; all rows wait as cached inserts and are
// applied together at the end in one unit of work, so a failed or cancelled import writes
// nothing at all.
#include <QHash>
#include <functional>
#include <QString>
#include <vector>

#include "data/Database.h"
#include "interchange/Progress.h"
#include "interchange/unXML.h"

namespace th {

class TdfmCricket;

// Import's fixed texts.
extern const QString kVersionDiffers;  // "The Software Version of the Export differs ..." + line break + "Cannot Import this Match"
extern const QString kImportCompleted;  // "Import Completed"

// A document whose content cannot make a sound match (the message says where and why).
class ImportError : public std::runtime_error {
 public:
  explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

struct TImportResult {
  bool ok = false;
  bool cancelled = false;
  QString message;  // the reason of a failure, without the "Could Not Save Changes - " lead
  bool alreadyPresent = false;  // refused as a match the database has
  int rfMatch = 0;  // the new match
  QString caption;  // "Home V Opposition At Venue"
};

class TdfmImport {
 public:
  explicit TdfmImport(TdfmCricket& dm);

  Dataset qrySeason;
  Dataset qryGrade;  // :rfSeason
  Dataset qryClub;
  Dataset qryUmpire;
  Dataset qryVenue;
  Dataset qryVenueEnd;  // :rfVenue
  Dataset qryDismissal;
  Dataset qryEvent;
  Dataset qryCalendar;
  Dataset qryCalendarDateRange;  // key 0: only rows this import adds
  Dataset qryCalendarDay;
  Dataset qryCalendarDayHours;
  Dataset qryPlayer;
  Dataset qryMatchType;
  Dataset qryMatch;  // key 0
  Dataset qryTeam;   // :rfMatch
  Dataset qryInningsState;
  Dataset qryResult;
  Dataset qryMatchPlayer;  // :rfMatch
  Dataset qryInnings;      // key 0
  Dataset qryTeamPlayer;   // key 0
  Dataset qryOver;         // key 0
  Dataset qryBall;         // key 0
  Dataset qryInningsEvent;      // key 0
  Dataset qryInningsBallEvent;  // key 0
  Query qrySameMatch;  // a match of the same grade, clubs, venue and start date

  // Reads the file and imports it; never throws. A failure or a cancel rolls back and discards
  // every cached row, so a further attempt starts clean.
  TImportResult ImportFile(const QString& fileName, const TProgress& progress = {});
  // The same for a document already read.
  // `finish`, when given, runs on the new match's written rows before they are committed, and
  // what it writes lands in the same unit of work; an ImportError from it fails the import.
  TImportResult ImportDocument(const TXMLMatchDocument& doc, const TProgress& progress = {},
                               const std::function<void(int rfMatch)>& finish = {});

  // The data module the rows are written through.
  TdfmCricket& Data() { return dm_; }

  // This database's schema version, the one a document must carry.
  QString DatabaseVersion();

  // Every dataset in the order its rows are applied.
  std::vector<Dataset*> ApplyOrder();

  // Called once after a run of imports (one file or many): measures again the index statistics
  // the new rows left stale, so that the next reads are planned on what the file now holds.
  // Not before the run: what it would measure the run then outgrows.
  void FinishRun();

 private:
  struct Side {
    int team = 0;
    int club = 0;
  };
  void Open();
  void Discard();
  int Run(const TXMLMatchDocument& doc, const TProgress& progress, QString& caption, const std::function<void(int)>& finish);
  int FindOrCreateCode(Dataset& ds, const QString& table, const TXMLStandardType& node);
  int FindOrCreatePlayer(const TXMLPlayerType& p, bool withPicture);
  int FindOrCreateUmpire(const TXMLNameType& n);
  int Dismissal(qint64 fixedKey, const TXMLStandardType& node);
  void SquadMember(int team, const TXMLTeamPlayersType& mp);
  int TeamOfClub(const TXMLStandardType& club, const QString& where);
  void InningsPlayer(int team, int innings, const TXMLTeamPlayersType& tp);
  int InningsPlayerKey(int team, int innings, const TXMLNameType& name) const;
  int NewKey(const QString& table);
  // After a refused apply: the element whose text was too long for its column, in words, or
  // empty when that was not the refusal.
  QString TooLongElement(const TXMLMatchDocument& doc);

  TdfmCricket& dm_;
  int rfMatch_ = 0;
  bool alreadyPresent_ = false;
  int rfVenue_ = 0;
  std::vector<Side> teams_;
  // Rows added by this import, by natural key.
  QHash<QString, int> squad_;          // team|first|last
  QHash<QString, int> inningsPlayers_;  // team|innings|first|last -> rfTeamPlayer
  QHash<QString, int> inningsPlayerRow_;  // the same -> row of qryTeamPlayer
  QHash<QString, int> innings_;         // inInnings|team -> rfInnings
  QHash<QString, int> overs_;           // innings|inOver -> rfOver
  QHash<QString, int> balls_;           // over|inBallNo -> rfBall
};

}  // namespace th
