#pragma once
// What the reference-data windows decide: the description of each delivered table (its list,
// columns, search, deletion checks and defaults); the match type's checks, the venue's two ends
// and the player's stance. The list itself and the save of a row are the window kit's
// (widgets/ReferenceList). The windows only bind their controls to these.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "data/Database.h"
#include "data/Prompter.h"
#include "widgets/ReferenceList.h"

namespace th {

// The delivered descriptions of every reference table.
ReferenceTable clubTable();
ReferenceTable matchTypeTable();
ReferenceTable venueTable();
ReferenceTable venueEndTable();  // parameter :rfVenue
ReferenceTable playerTable();
ReferenceTable umpireTable();
ReferenceTable eventTable();
ReferenceTable inningsStateTable();
ReferenceTable resultTable();
ReferenceTable dismissalTable();

// ---- special rules ----

// The match type's checks, in order; every failing one's message (each is shown in turn).
QStringList matchTypeCheckMessages(Connection& conn, const Dataset& matchType);

// A new venue's ends: (NEXTID('VENUEEND'), venue, "North", "Northern End") and (…, "South",
// "Southern End").
void addVenueEnds(Dataset& ends, int rfVenue);

// The venue's save: a new venue gets its two ends in the same unit of work. A failure rolls
// back, cancels both caches and shows "Cannot save Record - " + the error's message.
bool saveVenue(ReferenceList& venues, Dataset& ends);

// The player grid's stance text: "Left Handed" for "L", "Right Handed" otherwise.
QString stanceText(const Value& stance);

}  // namespace th
