#pragma once
// "Maintain Preferences": the scoring options and the colours of the scorecard, kept in the
// CONTROLRECORD row. The row's editing and saving belong to PreferencesEditor.
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "data/Preferences.h"
#include "data/Prompter.h"

namespace th {

class TdfmCricket;

class TfrmMaintainPreferences : public QDialog {
  Q_OBJECT
 public:
  // Reads the row and puts it into edit.
  TfrmMaintainPreferences(TdfmCricket& dm, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmMaintainPreferences() override;

  // Asks for a colour, starting from `initial`; an invalid colour means the user cancelled.
  // The platform's colour dialog unless replaced (tests pick a colour without a modal dialog).
  using ColourChooser = std::function<QColor(const QColor& initial, const QString& title, QWidget* parent)>;
  ColourChooser chooseColour;

  QCheckBox* chkRefreshOnEachBall;
  QCheckBox* chkAustralian;
  QCheckBox* chkReminder;
  QGroupBox* grpColours;
  struct ColourRow {
    QLabel* label;          // "Sub Totals:", ...
    QLabel* sample;         // the word "text" in the pair's colours
    QPushButton* btnColor;  // "Modify background colour"
    QPushButton* btnText;   // "Modify text colour"
  };
  std::array<ColourRow, kColourPairCount> rows;
  QPushButton* btnDefault;
  QPushButton* btnOK;
  QPushButton* btnClose;
  QPushButton* btnApply;

  // The colours the samples show.
  const ColourSet& colours() const { return colours_; }
  PreferencesEditor& editor() { return editor_; }

  // OK and Apply: false when the row could not be written (the message has been shown).
  bool Save();

 public slots:
  void btnOKClick();
  void btnCloseClick();
  void btnApplyClick();
  void btnDefaultClick();
  // The two buttons beside a sample.
  void ModifyColour(th::ColourPair pair, bool text);

 protected:
  void done(int r) override;

 private:
  void changed();
  void paintSample(size_t i);
  void showChecks();

  PreferencesEditor editor_;
  ColourSet colours_{};
};

}  // namespace th
