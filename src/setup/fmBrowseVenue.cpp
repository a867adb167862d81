#include "setup/fmBrowseVenue.h"
#include "setup/ReferenceRules.h"

namespace th {

TfrmMaintainVenue::TfrmMaintainVenue(ReferenceList& list, QWidget* parent)
    : TfrmMaintain(list, parent), venues_(list), qryVenueEnd_(list.connection(), venueEndTable().selectSql, venueEndTable().update) {
  setObjectName(QStringLiteral("frmMaintainVenue"));
}

bool TfrmMaintainVenue::writeRow(const QString&, const QString&) { return saveVenue(venues_, qryVenueEnd_); }

TfrmBrowseVenue::TfrmBrowseVenue(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, venueTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseVenue"));
  btnVenueEnds = new QPushButton(QStringLiteral("Venue Ends"), this);
  btnVenueEnds->setObjectName(QStringLiteral("btnVenueEnds"));
  addButton(btnVenueEnds);
  connect(btnVenueEnds, &QPushButton::clicked, this, &TfrmBrowseVenue::btnVenueEndsClick);
  updateButtons();
}

TfrmMaintain* TfrmBrowseVenue::createMaintain() { return new TfrmMaintainVenue(list(), this); }

void TfrmBrowseVenue::updateButtons() {
  TfrmBrowse::updateButtons();
  if (btnVenueEnds) btnVenueEnds->setEnabled(!list().currentKey().isNull());
}

void TfrmBrowseVenue::btnVenueEndsClick() {
  const Value venue = list().currentKey();
  if (venue.isNull()) return;
  TfrmBrowseVenueEnd ends(connection(), prompter(), venue.asInt(), this);
  ends.Open();
  ends.exec();
}

TfrmMaintainVenueEnd::TfrmMaintainVenueEnd(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainVenueEnd"));
}

TfrmBrowseVenueEnd::TfrmBrowseVenueEnd(Connection& conn, Prompter& prompter, int rfVenue, QWidget* parent)
    : TfrmBrowse(conn, prompter, venueEndTable(), parent) {
  setObjectName(QStringLiteral("frmBrowseVenueEnd"));
  qryTemplate.setParam(QStringLiteral("rfVenue"), Value(rfVenue));
}

TfrmMaintain* TfrmBrowseVenueEnd::createMaintain() { return new TfrmMaintainVenueEnd(list(), this); }

}  // namespace th
