#pragma once
// Venues and their two ends. A new venue is saved together with its ends "North" and "South";
// the ends of a venue can afterwards only be given other codes and descriptions.
#include "widgets/fmBrowse.h"
#include "widgets/fmMaintain.h"

namespace th {

class TfrmMaintainVenue : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainVenue(ReferenceList& list, QWidget* parent = nullptr);

 protected:
  bool writeRow(const QString& keyColumn, const QString& table) override;

 private:
  ReferenceList& venues_;
  Dataset qryVenueEnd_;  // the ends a new venue is saved with
};

class TfrmBrowseVenue : public TfrmBrowse {
  Q_OBJECT
 public:
  explicit TfrmBrowseVenue(Connection& conn, Prompter& prompter, QWidget* parent = nullptr);

  QPushButton* btnVenueEnds = nullptr;

 public slots:
  void btnVenueEndsClick();

 protected:
  TfrmMaintain* createMaintain() override;
  void updateButtons() override;
};

class TfrmMaintainVenueEnd : public TfrmMaintain {
  Q_OBJECT
 public:
  explicit TfrmMaintainVenueEnd(ReferenceList& list, QWidget* parent = nullptr);
};

// The ends of one venue: Edit only.
class TfrmBrowseVenueEnd : public TfrmBrowse {
  Q_OBJECT
 public:
  TfrmBrowseVenueEnd(Connection& conn, Prompter& prompter, int rfVenue, QWidget* parent = nullptr);

 protected:
  TfrmMaintain* createMaintain() override;
  // The first end whose code starts with the text.
  bool search(const QString& text) override { return list().searchFirst(text); }
};

}  // namespace th
