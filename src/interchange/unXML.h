#pragma once
// The match document: a typed node layer over Qt's DOM. Every value is the text of an element of
// its own; readers find children by name (any order), and asking for a complex child that is not
// there creates it as the last child, so the exporter simply writes in the order it asks.
//
// Values are written in one fixed form whatever the computer's regional settings (date-times
// ISO 8601, decimals with a point), so a document reads the same everywhere; reading also takes
// this computer's own short date, long time and decimal forms, for documents written that way.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/DateTime.h"

namespace th {

// A document that cannot be read or a value that cannot be converted; the message names the
// element by its path ("Match/Innings[2]/Over[14]/Ball[3]/inRuns").
class XmlError : public std::runtime_error {
 public:
  explicit XmlError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// ---- Value encodings ----
// "2024-01-13T10:31:05", "2024-01-13" at midnight; parts of a second (to the ten-thousandth the
// database keeps) are added only when there are any: "10:31:05.25".
QString EncodeXMLDateTime(std::optional<TDateTime> t);
// "10:31:05" (the time of day only, parts of a second as above).
QString EncodeXMLTime(std::optional<TDateTime> t);
// Up to 15 significant digits with a point.
QString EncodeXMLDecimal(double v);
// MIME base64, a CR LF after every 76 characters.
QString EncodeXMLBase64(const QByteArray& bytes);

// Empty text gives nullopt; text that is none of the accepted forms gives false in *ok.
std::optional<TDateTime> DecodeXMLDateTime(const QString& text, bool* ok);
std::optional<TDateTime> DecodeXMLTime(const QString& text, bool* ok);
std::optional<double> DecodeXMLDecimal(const QString& text);
std::optional<QByteArray> DecodeXMLBase64(const QString& text);

// The largest file the import reads: far beyond any real match, small enough to parse at once.
constexpr qint64 kMaxMatchDocumentBytes = 64LL * 1024 * 1024;
// The deepest nesting the import reads (the document's own deepest is six levels).
constexpr int kMaxMatchDocumentDepth = 32;

// A value quoted in a message: cut to a few dozen characters, with its length, so that a huge
// refused value cannot flood the message or freeze the window showing it.
QString EchoedValue(const QString& text);

class TXMLNode {
 public:
  TXMLNode() = default;
  explicit TXMLNode(const QDomElement& e) : e_(e) {}
  const QDomElement& element() const { return e_; }
  bool has(const QString& name) const { return !find(name).isNull(); }
  // "Match/Innings[2]/inInnings": where a value came from, for messages.
  QString path(const QString& childName = QString()) const;
  // The integer child, refused with its path when it lies outside lo..hi (a number the column
  // cannot mean: a negative run, a count that would overflow a tally).
  qint64 integerIn(const QString& name, qint64 lo, qint64 hi) const;

 protected:
  QDomElement find(const QString& name) const;
  QDomElement child(const QString& name) const;  // found or appended

  QString text(const QString& name) const;
  void setText(const QString& name, const QString& v) const;
  // Integers, flags and decimals must be present and numeric.
  qint64 integer(const QString& name) const;
  void setInteger(const QString& name, qint64 v) const;
  double decimal(const QString& name) const;
  void setDecimal(const QString& name, double v) const;
  std::optional<TDateTime> dateTime(const QString& name) const;
  void setDateTime(const QString& name, std::optional<TDateTime> v) const;
  std::optional<TDateTime> timeOfDay(const QString& name) const;
  void setTimeOfDay(const QString& name, std::optional<TDateTime> v) const;
  // Absent or empty gives an empty array; an empty array leaves the element out.
  QByteArray base64(const QString& name) const;
  void setBase64(const QString& name, const QByteArray& v) const;

  QDomElement e_;
};

// The children of one name under a parent, in document order.
template <class T>
class TXMLList {
 public:
  TXMLList() = default;
  TXMLList(const QDomElement& parent, const QString& name) : parent_(parent), name_(name) {
    for (QDomElement c = parent.firstChildElement(name); !c.isNull(); c = c.nextSiblingElement(name)) items_.push_back(c);
  }
  int Count() const { return static_cast<int>(items_.size()); }
  T Items(int i) const { return T(items_.at(static_cast<size_t>(i))); }
  T operator[](int i) const { return Items(i); }
  T Add() {
    QDomElement c = parent_.ownerDocument().createElement(name_);
    parent_.appendChild(c);
    items_.push_back(c);
    return T(c);
  }

 private:
  QDomElement parent_;
  QString name_;
  std::vector<QDomElement> items_;
};

#define TH_XML_TEXT(n)                                                     \
  QString n() const { return text(QStringLiteral(#n)); }                   \
  void set_##n(const QString& v) const { setText(QStringLiteral(#n), v); }
#define TH_XML_INT(n)                                                      \
  qint64 n() const { return integer(QStringLiteral(#n)); }                 \
  void set_##n(qint64 v) const { setInteger(QStringLiteral(#n), v); }
#define TH_XML_DECIMAL(n)                                                  \
  double n() const { return decimal(QStringLiteral(#n)); }                 \
  void set_##n(double v) const { setDecimal(QStringLiteral(#n), v); }
#define TH_XML_DATETIME(n)                                                 \
  std::optional<TDateTime> n() const { return dateTime(QStringLiteral(#n)); } \
  void set_##n(std::optional<TDateTime> v) const { setDateTime(QStringLiteral(#n), v); }
#define TH_XML_TIME(n)                                                     \
  std::optional<TDateTime> n() const { return timeOfDay(QStringLiteral(#n)); } \
  void set_##n(std::optional<TDateTime> v) const { setTimeOfDay(QStringLiteral(#n), v); }
#define TH_XML_BASE64(n)                                                   \
  QByteArray n() const { return base64(QStringLiteral(#n)); }              \
  void set_##n(const QByteArray& v) const { setBase64(QStringLiteral(#n), v); }
#define TH_XML_NODE(T, n) \
  T n() const { return T(child(QStringLiteral(#n))); }
#define TH_XML_LIST(T, n) \
  T n() const { return T(e_, QStringLiteral(#n)); }

// Code and description: clubs, venues, ends, calendars, states, dismissals, events.
class TXMLStandardType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_TEXT(txBrief)
  TH_XML_TEXT(txDescription)
};
using TXMLStandardTypeList = TXMLList<TXMLStandardType>;

class TXMLNameType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_TEXT(txFirstName)
  TH_XML_TEXT(txLastName)
};

class TXMLPlayerType : public TXMLNameType {
 public:
  using TXMLNameType::TXMLNameType;
  TH_XML_TEXT(txAddress1)
  TH_XML_TEXT(txAddress2)
  TH_XML_TEXT(txSuburb)
  TH_XML_TEXT(txPostCode)
  TH_XML_TEXT(txTelephone)
  TH_XML_TEXT(txBattingStance)
  TH_XML_INT(blActive)
  TH_XML_BASE64(biPicture)
};

class TXMLSeason : public TXMLStandardType {
 public:
  using TXMLStandardType::TXMLStandardType;
  TH_XML_TEXT(txYearPlayed)
};

class TXMLGrade : public TXMLStandardType {
 public:
  using TXMLStandardType::TXMLStandardType;
  TH_XML_TEXT(txGradeName)
};

class TXMLMatchType : public TXMLStandardType {
 public:
  using TXMLStandardType::TXMLStandardType;
  TH_XML_INT(inMaxOvers)
  TH_XML_INT(inMaxOverperBowler)
  TH_XML_INT(inRunsperNoBall)
  TH_XML_INT(inRunsPerWide)
  TH_XML_INT(inMaxPlayer)
  TH_XML_INT(blDisplayFreeHit)
  TH_XML_INT(blLimitedOvers)
  // The rain rule's G50: optional (documents of older versions lack it).
  TH_XML_INT(inDlsG50)
};

// One squad member (`MatchPlayer`) or one innings-team row (`TeamPlayers`).
class TXMLTeamPlayersType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLPlayerType, Player)
  TH_XML_INT(inBattingPos)
  TH_XML_INT(inBowlingPos)
  TH_XML_DATETIME(dtTimeIn)
  TH_XML_DATETIME(dtTimeOut)
  // 1 when the time was set by hand (kept when the card's stamps are reset); absent means 0.
  TH_XML_INT(blTimeInCorrected)
  TH_XML_INT(blTimeOutCorrected)
  TH_XML_INT(blCaptain)
  TH_XML_INT(blViceCaptain)
  TH_XML_INT(blSubstitute)
  TH_XML_INT(blWicketKeeper)
  TH_XML_INT(inRunsScored)
  TH_XML_INT(inBallsFaced)
  TH_XML_INT(in4)
  TH_XML_INT(in6)
  TH_XML_INT(rfDismissal)
  // The dismissal's code and description, so that a kind of this database's own (key 14 on)
  // finds its match in the other one; kinds 1 to 13 travel by their fixed key.
  TH_XML_NODE(TXMLStandardType, Dismissal)
  TH_XML_INT(bl50)
  TH_XML_INT(bl100)
  TH_XML_INT(bl150)
  TH_XML_INT(bl200)
  TH_XML_NODE(TXMLNameType, Player_Bowler)
  TH_XML_NODE(TXMLNameType, Player_fielder)
  TH_XML_NODE(TXMLNameType, Player_NotOut_Batter)
  TH_XML_INT(inRunsScored_NotOut_Batter)
  TH_XML_INT(inFOW)
  TH_XML_INT(inWicketNo)
  TH_XML_DECIMAL(ftOvers)
  TH_XML_INT(inMaidens)
  TH_XML_INT(inWides)
  TH_XML_INT(inNoBalls)
  TH_XML_INT(inRuns)
  TH_XML_DATETIME(dtTimeIn_Summary)
  TH_XML_DATETIME(dtTimeOut_Summary)
};
using TXMLTeamPlayersTypeList = TXMLList<TXMLTeamPlayersType>;

class TXMLClub : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLStandardType, Name)
  TH_XML_TEXT(txPresident)
  TH_XML_LIST(TXMLTeamPlayersTypeList, MatchPlayer)
  // The side's result and points in the match (TEAM.rfResult, nmPoints), written only when set:
  // older documents have neither.
  TH_XML_NODE(TXMLStandardType, Result)
  TH_XML_DECIMAL(nmPoints)
};
class TXMLClub_Home : public TXMLClub {
 public:
  using TXMLClub::TXMLClub;
};
class TXMLClub_Opposition : public TXMLClub {
 public:
  using TXMLClub::TXMLClub;
};

class TXMLVenue : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLStandardType, Name)
  TH_XML_LIST(TXMLStandardTypeList, VenueEnds)
};

class TXMLCalendarDayHours : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_TIME(dtStartPeriod)
  TH_XML_TIME(dtEndPeriod)
  TH_XML_TEXT(txDescription)
};
using TXMLCalendarDayHoursList = TXMLList<TXMLCalendarDayHours>;

class TXMLCalendarDay : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inDayNo)
  TH_XML_INT(blPlayingDay)
  TH_XML_LIST(TXMLCalendarDayHoursList, CalendarDayHours)
};
using TXMLCalendarDayList = TXMLList<TXMLCalendarDay>;

class TXMLCalendarDateRange : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(blExceptionDay)
  TH_XML_DATETIME(dtStartDate)
  TH_XML_DATETIME(dtEndDate)
  TH_XML_TEXT(txDescription)
  TH_XML_LIST(TXMLCalendarDayList, CalendarDay)
};
using TXMLCalendarDateRangeList = TXMLList<TXMLCalendarDateRange>;

class TXMLCalendar : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLStandardType, Name)
  TH_XML_LIST(TXMLCalendarDateRangeList, CalendarDateRange)
};

class TXMLTeam : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLStandardType, Club)
  TH_XML_LIST(TXMLTeamPlayersTypeList, TeamPlayers)
};
class TXMLTeam_Batting : public TXMLTeam {
 public:
  using TXMLTeam::TXMLTeam;
};
class TXMLTeam_Bowling : public TXMLTeam {
 public:
  using TXMLTeam::TXMLTeam;
};

class TXMLBall : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLNameType, Player_Batter)
  TH_XML_NODE(TXMLNameType, Player_Bowler)
  TH_XML_NODE(TXMLNameType, Player_Fielder)
  TH_XML_NODE(TXMLNameType, Player_NotOut_Batter)
  TH_XML_INT(inBallNo)
  TH_XML_INT(inRuns)
  TH_XML_INT(inByes)
  TH_XML_INT(inAngle)
  TH_XML_INT(inWide)
  TH_XML_INT(inLegBye)
  TH_XML_INT(inNoBall)
  TH_XML_INT(inPower)
  TH_XML_NODE(TXMLStandardType, Dismissal)
  // Dismissal kinds 1 to 13 by their fixed key (beside the code and description).
  TH_XML_INT(rfDismissal)
  TH_XML_INT(blNonStrikerOut)
  TH_XML_INT(blPenalty)
  TH_XML_INT(blFreeHit)
  TH_XML_DATETIME(dtTimeStamp)
  TH_XML_DECIMAL(ftTimeOffset)
};
using TXMLBallList = TXMLList<TXMLBall>;

class TXMLOver : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inOver)
  TH_XML_INT(blCompleted)
  TH_XML_LIST(TXMLBallList, Ball)
};
using TXMLOverList = TXMLList<TXMLOver>;

class TXMLInningsBallEvent : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLStandardType, Event)
  // The note's text, base64 of its UTF-8 bytes so that line breaks travel unchanged.
  QString txLongDescription() const { return QString::fromUtf8(base64(QStringLiteral("txLongDescription"))); }
  void set_txLongDescription(const QString& v) const {
    // Written even when empty: the element is part of every note.
    setText(QStringLiteral("txLongDescription"), EncodeXMLBase64(v.toUtf8()));
  }
  TH_XML_DATETIME(dtTimeStamp)
  TH_XML_INT(inOver)
  TH_XML_INT(inBallNo)
  TH_XML_BASE64(biPicture)
  // A stoppage's revised overs: only on a stoppage, and absent from older documents.
  TH_XML_INT(inRevisedOvers)
};
using TXMLInningsBallEventList = TXMLList<TXMLInningsBallEvent>;

class TXMLInnings : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inInnings)
  TH_XML_NODE(TXMLNameType, Umpire_First)
  TH_XML_NODE(TXMLNameType, Umpire_Second)
  TH_XML_NODE(TXMLStandardType, VenueEnd)
  TH_XML_NODE(TXMLTeam_Batting, Team_Batting)
  TH_XML_NODE(TXMLTeam_Bowling, Team_Bowling)
  TH_XML_TEXT(txNote)
  TH_XML_NODE(TXMLStandardType, InningsState)
  TH_XML_DATETIME(dtComputerTimeStamp)
  TH_XML_DATETIME(dtInningsTimeStamp)
  TH_XML_INT(blStopClock)
  TH_XML_INT(blSetClock)
  TH_XML_DATETIME(dtSetClockTimeStamp)
  TH_XML_INT(blSummary)
  TH_XML_INT(blDraft)
  TH_XML_DATETIME(dtInningsEnd)
  TH_XML_INT(inByes)
  TH_XML_INT(inLegByes)
  TH_XML_INT(inWides)
  TH_XML_INT(inNoBalls)
  TH_XML_INT(inPenalties)
  TH_XML_INT(inTargetScore)
  TH_XML_INT(inTargetOvers)
  TH_XML_INT(inScore)
  TH_XML_INT(inWickets)
  TH_XML_INT(bl50)
  TH_XML_INT(bl100)
  TH_XML_INT(bl150)
  TH_XML_INT(bl200)
  TH_XML_INT(bl250)
  TH_XML_INT(bl300)
  TH_XML_LIST(TXMLOverList, Over)
  TH_XML_LIST(TXMLInningsBallEventList, InningsBallEvent)
};
using TXMLInningsList = TXMLList<TXMLInnings>;

class TXMLDestinationInnings : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inInnings)
  TH_XML_NODE(TXMLStandardType, Club)
};
class TXMLDestinationEvent : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLDestinationInnings, DestinationInnings)
};
class TXMLSourceInnings : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inInnings)
  TH_XML_NODE(TXMLStandardType, Club)
};
class TXMLSourceEvent : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_INT(inOver)
  TH_XML_INT(inBallNo)
  TH_XML_NODE(TXMLSourceInnings, SourceInnings)
};

class TXMLEvent : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_NODE(TXMLDestinationEvent, DestinationEvent)
  TH_XML_INT(inPenalty)
  TH_XML_TEXT(txDescription)
  TH_XML_NODE(TXMLSourceEvent, SourceEvent)
};
using TXMLEventList = TXMLList<TXMLEvent>;

class TXMLMatch : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  TH_XML_TEXT(txVersion)
  TH_XML_NODE(TXMLSeason, Season)
  TH_XML_NODE(TXMLGrade, Grade)
  TH_XML_NODE(TXMLClub_Home, Club_Home)
  TH_XML_NODE(TXMLMatchType, MatchType)
  TH_XML_NODE(TXMLClub_Opposition, Club_Opposition)
  TH_XML_NODE(TXMLVenue, Venue)
  TH_XML_INT(blTossWonByHomeTeam)
  TH_XML_NODE(TXMLCalendar, Calendar)
  TH_XML_TEXT(txNotes)
  TH_XML_DATETIME(dtStartDate)
  TH_XML_DATETIME(dtEndDate)
  TH_XML_LIST(TXMLInningsList, Innings)
  TH_XML_LIST(TXMLEventList, Event)
};

// The document that holds one match.
class TXMLMatchDocument {
 public:
  // An empty document, version "1.0", whose root is a `Match`.
  TXMLMatchDocument();
  // Parses the file. Refuses a file too large, one that is not XML, one with a document type
  // declaration (no entity is ever expanded nor an outside file read) and one whose root is
  // not `Match`.
  static TXMLMatchDocument Load(const QString& fileName);
  static TXMLMatchDocument Parse(const QByteArray& bytes);
  TXMLMatch Match() const { return TXMLMatch(doc_.documentElement()); }
  QByteArray toBytes() const;
  // Writes the whole file or nothing (an existing file is replaced only once all is written).
  void Save(const QString& fileName) const;
  QDomDocument& dom() { return doc_; }

 private:
  QDomDocument doc_;
};

}  // namespace th
