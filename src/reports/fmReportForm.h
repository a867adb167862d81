#pragma once
// What every printed report form shares: it holds the document its fill made and shows it in the
// print preview, the caller disabled meanwhile. Long fills report their progress in a dialog
// that can cancel them, letting window messages run between innings.
#include <QString>

#include "reports/ReportData.h"
#include "print/ReportRenderer.h"

class QPrinter;
class QProgressDialog;
class QWidget;

namespace th {

class Prompter;

class TReportForm {
 public:
  virtual ~TReportForm() = default;
  const ReportDocument& document() const { return document_; }
  // The preview, captioned with the report's title; the caller is disabled while it shows and
  // enabled again however it ends.
  void Preview(QWidget* caller, QPrinter* printer, Prompter* prompter = nullptr) const;
  virtual QString ReportTitle() const = 0;

 private:
  // Destroyed last, after the document and everything the report read: hands the memory they
  // held back to the system, so a report over every innings leaves no peak behind.
  struct ReleaseMemory {
    ~ReleaseMemory();
  } release_;

 protected:
  ReportDocument document_;
};

// A progress dialog over `parent` for reading the innings of a report; its callback returns
// false once Cancel was pressed. It must be gone before the preview shows: a box left behind
// (its minimum duration can run out inside the preview) is modal over the preview and blocks it.
class TReportProgress {
 public:
  explicit TReportProgress(QWidget* parent);
  ~TReportProgress();
  ReportProgress callback();
  bool cancelled() const;

 private:
  QProgressDialog* dialog_;
};

// Reads a report under a progress box that is closed when the reading ends, so that the preview
// which follows is never under it. `fill` takes the progress callback and returns whether the
// report was filled (not cancelled).
template <typename Fill>
bool ReadUnderProgress(QWidget* parent, Fill&& fill) {
  TReportProgress progress(parent);
  return fill(progress.callback());
}

}  // namespace th

class QListWidget;
class QPushButton;

namespace th {

struct ChoiceItem;

// The check lists of the report dialogs: items carry their keys (Qt::UserRole), none ticked.
void FillCheckList(QListWidget* list, const QList<ChoiceItem>& items);
QList<int> TickedKeys(const QListWidget* list);
QStringList TickedTexts(const QListWidget* list);
// "Select All" ticks every item and turns into "Deselect All"; pressed again it unticks them.
void ToggleAll(QListWidget* list, QPushButton* button);

}  // namespace th
