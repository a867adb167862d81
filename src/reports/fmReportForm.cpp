#include "reports/fmReportForm.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include "data/SystemInfo.h"
#include "print/fmReportPreview.h"

namespace th {

TReportForm::ReleaseMemory::~ReleaseMemory() { ReturnFreedMemory(); }

void TReportForm::Preview(QWidget* caller, QPrinter* printer, Prompter* prompter) const {
  struct Enable {
    QWidget* w;
    ~Enable() {
      if (w) w->setEnabled(true);
    }
  } enable{caller};
  if (caller) caller->setEnabled(false);
  ShowReportPreview(caller, document_, printer, ReportTitle(), prompter);
}

TReportProgress::TReportProgress(QWidget* parent)
    : dialog_(new QProgressDialog(QObject::tr("Reading the innings..."), QObject::tr("Cancel"), 0, 0, parent)) {
  dialog_->setObjectName(QStringLiteral("dlgReportProgress"));
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(300);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
}

TReportProgress::~TReportProgress() { delete dialog_; }

ReportProgress TReportProgress::callback() {
  return [this](int done, int total) {
    dialog_->setMaximum(total);
    dialog_->setValue(done);
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
  };
}

bool TReportProgress::cancelled() const { return dialog_->wasCanceled(); }

}  // namespace th

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "reports/ReportChoices.h"

namespace th {

void FillCheckList(QListWidget* list, const QList<ChoiceItem>& items) {
  const QSignalBlocker block(list);
  list->clear();
  for (const ChoiceItem& c : items) {
    auto* item = new QListWidgetItem(c.text, list);
    item->setData(Qt::UserRole, c.key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

QList<int> TickedKeys(const QListWidget* list) {
  QList<int> keys;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) keys << list->item(i)->data(Qt::UserRole).toInt();
  return keys;
}

QStringList TickedTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) texts << list->item(i)->text();
  return texts;
}

void ToggleAll(QListWidget* list, QPushButton* button) {
  const bool tick = button->text() == QLatin1String("Select All");
  {
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
  }
  button->setText(tick ? QStringLiteral("Deselect All") : QStringLiteral("Select All"));
}

}  // namespace th
