#include "setup/ReferenceRules.h"

#include "data/SaveFailure.h"

#include <functional>
#include <utility>

#include "data/unGlobals.h"

namespace th {

namespace {

UsageCheck usage(const QString& sql, const QString& message) { return {sql, message}; }

}  // namespace

// ---------------------------------------------------------------------------------------------

ReferenceTable clubTable() {
  ReferenceTable t = codeTable(QStringLiteral("CLUB"), QStringLiteral("rfClub"), QStringLiteral("Browse Club"),
                               QStringLiteral("Maintain Club"), QStringLiteral("txBrief"));
  t.update = updateFor(t.table, t.keyColumn, kCodeColumns + QStringList{QStringLiteral("txPresident")});
  t.columns << GridColumn::text(QStringLiteral("Manager"), QStringLiteral("txPresident"));
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfClub_Home = :key or rfClub_Opposition = :key"),
                   QStringLiteral("This Club is used by a Match - Cannot delete this Club")),
             usage(QStringLiteral("select count(*) from TEAM where rfClub = :key"),
                   QStringLiteral("This Club is used by a Match Team - Cannot delete this Club"))};
  return t;
}

ReferenceTable matchTypeTable() {
  ReferenceTable t = codeTable(QStringLiteral("MATCHTYPE"), QStringLiteral("rfMatchType"),
                               QStringLiteral("Browse Match Type"), QStringLiteral("Maintain Match Type"),
                               QStringLiteral("txBrief"));
  t.update = updateFor(t.table, t.keyColumn,
                       kCodeColumns + QStringList{QStringLiteral("inMaxOvers"), QStringLiteral("inMaxOversPerBowler"),
                                                  QStringLiteral("inRunsPerNoBall"), QStringLiteral("inRunsPerWide"),
                                                  QStringLiteral("inMaxPlayer"), QStringLiteral("blDisplayFreeHit"),
                                                  QStringLiteral("blLimitedOvers"), QStringLiteral("inDlsG50")});
  t.newRecord = [](Dataset& ds) {
    ds.setField(QStringLiteral("inMaxOvers"), 50);
    ds.setField(QStringLiteral("inMaxOversPerBowler"), 10);
    ds.setField(QStringLiteral("inRunsPerNoBall"), 1);
    ds.setField(QStringLiteral("inRunsPerWide"), 1);
    ds.setField(QStringLiteral("inMaxPlayer"), 11);
    ds.setField(QStringLiteral("blDisplayFreeHit"), 0);
    ds.setField(QStringLiteral("blLimitedOvers"), 0);
    ds.setField(QStringLiteral("inDlsG50"), 200);  // the rain rule's G50 of club cricket
  };
  // A type imported from a document without the rain rule's G50 has none stored, which the rule
  // reads as club level: the window shows that value, and can save the row again.
  t.editRecord = [](Dataset& ds) {
    if (ds.field(QStringLiteral("inDlsG50")).isNull()) ds.setField(QStringLiteral("inDlsG50"), 200);
  };
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfMatchType = :key"),
                   QStringLiteral("This Match Type is used by a Match - Cannot delete this Match Type"))};
  return t;
}

ReferenceTable venueTable() {
  ReferenceTable t = codeTable(QStringLiteral("VENUE"), QStringLiteral("rfVenue"), QStringLiteral("Browse Venue"),
                               QStringLiteral("Maintain Venue"), QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from MATCH where rfVenue = :key"),
                   QStringLiteral("This Venue is used by a Match - Cannot delete this Venue")),
             usage(QStringLiteral("select count(*) from INNINGS I join VENUEEND E on E.rfVenueEnd = I.rfVenueEnd_Start "
                                  "where E.rfVenue = :key"),
                   QStringLiteral("This Venue is used by an Innings - Cannot delete this Venue"))};
  // A venue's ends exist only with it.
  t.cascade = {QStringLiteral("delete from VENUEEND where rfVenue = :key")};
  return t;
}

ReferenceTable venueEndTable() {
  ReferenceTable t = codeTable(QStringLiteral("VENUEEND"), QStringLiteral("rfVenueEnd"),
                               QStringLiteral("Browse Venue End"), QStringLiteral("Maintain Venue End"), QString());
  t.selectSql = QStringLiteral("select * from VENUEEND where rfVenue = :rfVenue order by rfVenueEnd");
  t.update = updateFor(t.table, t.keyColumn, QStringList{QStringLiteral("rfVenue")} + kCodeColumns);
  // Every venue keeps exactly its two ends; only their codes and descriptions change.
  t.allowNew = false;
  t.allowDelete = false;
  t.allowSelect = false;
  return t;
}

ReferenceTable playerTable() {
  ReferenceTable t;
  t.table = QStringLiteral("PLAYER");
  t.keyColumn = QStringLiteral("rfPlayer");
  t.browseCaption = QStringLiteral("Browse Player");
  t.maintainCaption = QStringLiteral("Maintain Player");
  t.selectSql = QStringLiteral("select * from PLAYER order by txLastName, txFirstName");
  t.update = updateFor(t.table, t.keyColumn,
                       {QStringLiteral("txFirstName"), QStringLiteral("txLastName"), QStringLiteral("txAddress1"),
                        QStringLiteral("txAddress2"), QStringLiteral("txSuburb"), QStringLiteral("txPostCode"),
                        QStringLiteral("txTelephone"), QStringLiteral("txBattingStance"), QStringLiteral("biPicture"),
                        QStringLiteral("blActive")});
  t.searchField = QStringLiteral("txLastName");
  t.searchLabel = QStringLiteral("Last Name:");
  t.columns = {GridColumn::text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
               GridColumn::text(QStringLiteral("Last Name"), QStringLiteral("txLastName")),
               GridColumn::formatted(QStringLiteral("Stance"), QStringLiteral("txBattingStance"), stanceText),
               GridColumn::text(QStringLiteral("Telephone"), QStringLiteral("txTelephone")),
               GridColumn::flag(QStringLiteral("Active"), QStringLiteral("blActive"))};
  t.newRecord = [](Dataset& ds) {
    ds.setField(QStringLiteral("txBattingStance"), QStringLiteral("R"));
    ds.setField(QStringLiteral("blActive"), 1);
  };
  t.inUse = {usage(QStringLiteral("select count(*) from TEAMPLAYERMATCH where rfPlayer = :key"),
                   QStringLiteral("This Player is in a Match Team - Cannot delete this Player")),
             usage(QStringLiteral("select count(*) from TEAMPLAYER where rfPlayer = :key"),
                   QStringLiteral("This Player is in an Innings Team - Cannot delete this Player"))};
  return t;
}

ReferenceTable umpireTable() {
  ReferenceTable t;
  t.table = QStringLiteral("UMPIRE");
  t.keyColumn = QStringLiteral("rfUmpire");
  t.browseCaption = QStringLiteral("Browse Umpires");
  t.maintainCaption = QStringLiteral("Maintain Umpire");
  t.selectSql = QStringLiteral("select * from UMPIRE order by txLastName, txFirstName");
  t.update = updateFor(t.table, t.keyColumn, {QStringLiteral("txFirstName"), QStringLiteral("txLastName")});
  t.searchField = QStringLiteral("txLastName");
  t.searchLabel = QStringLiteral("Last Name:");
  t.columns = {GridColumn::text(QStringLiteral("First Name"), QStringLiteral("txFirstName")),
               GridColumn::text(QStringLiteral("Last Name"), QStringLiteral("txLastName"))};
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGS where rfUmpire_First = :key or rfUmpire_Second = :key"),
                   QStringLiteral("This Umpire is used by an Innings - Cannot delete this Umpire"))};
  return t;
}

ReferenceTable eventTable() {
  ReferenceTable t = codeTable(QStringLiteral("EVENT"), QStringLiteral("rfEvent"), QStringLiteral("Browse Event"),
                               QStringLiteral("Maintain Event"), QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGSBALLEVENT where rfEvent = :key"),
                   QStringLiteral("This Event is used by an Innings - Cannot delete this Event"))};
  return t;
}

ReferenceTable inningsStateTable() {
  ReferenceTable t = codeTable(QStringLiteral("INNINGSSTATE"), QStringLiteral("rfInningsState"),
                               QStringLiteral("Browse Innings State"), QStringLiteral("Maintain Innings State"),
                               QStringLiteral("txBrief"));
  t.inUse = {usage(QStringLiteral("select count(*) from INNINGS where rfInningsState = :key"),
                   QStringLiteral("This Innings State is used by an Innings - Cannot delete this Innings State"))};
  return t;
}

ReferenceTable resultTable() {
  ReferenceTable t = codeTable(QStringLiteral("RESULT"), QStringLiteral("rfResult"), QStringLiteral("Browse Result"),
                               QStringLiteral("Maintain Result"), QString());
  t.inUse = {usage(QStringLiteral("select count(*) from TEAM where rfResult = :key"),
                   QStringLiteral("This Result is used by a Match Team - Cannot delete this Result"))};
  return t;
}

ReferenceTable dismissalTable() {
  ReferenceTable t = codeTable(QStringLiteral("DISMISSAL"), QStringLiteral("rfDismissal"),
                               QStringLiteral("Browse Methods of Dismissal"), QStringLiteral("Maintain Dismissal"),
                               QStringLiteral("txBrief"));
  // Codes 1 to 13 carry the scoring rules: they can be renamed, never removed or added to.
  t.allowNew = false;
  t.canDelete = [](const Query& q) { return q.field(QStringLiteral("rfDismissal")).asInt() > 13; };
  t.inUse = {usage(QStringLiteral("select count(*) from BALL where rfDismissal = :key"),
                   QStringLiteral("This Dismissal is used by a Ball - Cannot delete this Dismissal")),
             usage(QStringLiteral("select count(*) from TEAMPLAYER where rfDismissal = :key"),
                   QStringLiteral("This Dismissal is used by an Innings Team - Cannot delete this Dismissal"))};
  return t;
}

// ---------------------------------------------------------------------------------------------

QStringList matchTypeCheckMessages(Connection& conn, const Dataset& mt) {
  QStringList messages;
  const Value key = mt.field(QStringLiteral("rfMatchType"));
  const Value maxPlayer = mt.field(QStringLiteral("inMaxPlayer"));
  if (mt.field(QStringLiteral("inRunsPerNoBall")).asInt() == 0) messages << QStringLiteral("Penalty for a No Ball cannot be 0");
  if (mt.field(QStringLiteral("inRunsPerWide")).asInt() == 0) messages << QStringLiteral("Penalty for a Wide cannot be 0");
  if (maxPlayer.asInt() <= 10) messages << QStringLiteral("Number of Players must be 11 or greater");

  // Squads and innings teams already larger than the new limit. A substitute flag left empty by
  // an older version counts as "not a substitute", as every flag does.
  auto larger = [&](const QString& sql) {
    Query q(conn, sql);
    q.setParam(QStringLiteral("rfMatchType"), key);
    q.setParam(QStringLiteral("inMaxPlayer"), Value(maxPlayer.asInt()));
    q.open();
    return !q.isEmpty();
  };
  if (larger(QStringLiteral(
          "select T.rfmatch, T.rfteam from TeamPlayerMatch TP, Match M, Team T where M.rfMatchType = :rfMatchType "
          "and M.rfMatch = T.rfMatch and T.rfTeam = TP.rfTeam and coalesce(TP.blsubstitute, 0) = 0 "
          "group by T.rfMatch, T.rfTeam having count(*) > :inMaxPlayer")))
    messages << QStringLiteral("There are Match Teams with a greater number of Players - Cannot change Match Type");
  if (larger(QStringLiteral(
          "select T.rfmatch, T.rfteam, TP.rfInnings from TeamPlayer TP, Match M, Team T where M.rfMatchType = :rfMatchType "
          "and M.rfMatch = T.rfMatch and T.rfTeam = TP.rfTeam and coalesce(TP.blsubstitute, 0) = 0 "
          "group by T.rfMatch, T.rfTeam, TP.rfInnings having count(*) > :inMaxPlayer")))
    messages << QStringLiteral("There are Innings Teams with a greater number of Players - Cannot change Match Type");
  return messages;
}

void addVenueEnds(Dataset& ends, int rfVenue) {
  if (!ends.isOpen() || !ends.updatesPending()) {
    ends.setParam(QStringLiteral("rfVenue"), Value(rfVenue));
    ends.reopen();
  }
  Connection& conn = ends.connection();
  const struct {
    const char* brief;
    const char* description;
  } kEnds[] = {{"North", "Northern End"}, {"South", "Southern End"}};
  for (const auto& e : kEnds) {
    ends.append();
    ends.setField(QStringLiteral("rfVenueEnd"), Value(nextId(conn, QStringLiteral("VENUEEND"))));
    ends.setField(QStringLiteral("rfVenue"), Value(rfVenue));
    ends.setField(QStringLiteral("txBrief"), QString::fromLatin1(e.brief));
    ends.setField(QStringLiteral("txDescription"), QString::fromLatin1(e.description));
    ends.post();
  }
}

bool saveVenue(ReferenceList& venues, Dataset& ends) {
  SaveOptions o;
  o.also = {&ends};
  o.prepare = [&ends](const Value& key, bool isNew) {
    if (isNew) addVenueEnds(ends, key.asInt());
  };
  o.failureText = QStringLiteral("Cannot save Record - ");
  o.reread = true;
  // A venue saved with its ends reports a refusal in its own words, not the list's "Could not ...".
  struct Suspend {
    Dataset& ds;
    std::function<void(Dataset&, UpdateKind, const DatabaseError&)> kept;
    explicit Suspend(Dataset& d) : ds(d), kept(std::exchange(d.onUpdateError, nullptr)) {}
    ~Suspend() { ds.onUpdateError = kept; }
  } suspend(venues.qryTemplate);
  return venues.save(o);
}

QString stanceText(const Value& stance) {
  return stance.asString() == QLatin1String("L") ? QStringLiteral("Left Handed") : QStringLiteral("Right Handed");
}

}  // namespace th
