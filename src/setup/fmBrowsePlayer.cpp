#include "setup/fmBrowsePlayer.h"
#include "setup/ReferenceRules.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "widgets/fmPictures.h"
#include "data/unGlobals.h"

namespace th {

TfrmMaintainPlayer::TfrmMaintainPlayer(ReferenceList& list, QWidget* parent) : TfrmMaintain(list, parent) {
  setObjectName(QStringLiteral("frmMaintainPlayer"));
  hideCodeFields();
  txFirstName = addText(QStringLiteral("First Name:"), QStringLiteral("txFirstName"), QStringLiteral("txFirstName"), true);
  txLastName = addText(QStringLiteral("Last Name:"), QStringLiteral("txLastName"), QStringLiteral("txLastName"), true);
  txAddress1 = addText(QStringLiteral("Address Line 1:"), QStringLiteral("txAddress1"), QStringLiteral("txAddress1"), false);
  txAddress2 = addText(QStringLiteral("Address Line 2:"), QStringLiteral("txAddress2"), QStringLiteral("txAddress2"), false);
  txSuburb = addText(QStringLiteral("Suburb:"), QStringLiteral("txSuburb"), QStringLiteral("txSuburb"), false);
  txPostCode = addText(QStringLiteral("Post Code:"), QStringLiteral("txPostCode"), QStringLiteral("txPostCode"), false);
  txPostCode->setMaximumWidth(scaledPixels(this, 70));
  txTelephone = addText(QStringLiteral("Telephone:"), QStringLiteral("txTelephone"), QStringLiteral("txTelephone"), false);
  txTelephone->setMaximumWidth(scaledPixels(this, 160));
  cboBattingStance = addPick(QStringLiteral("Bats:"), QStringLiteral("cboBattingStance"), QStringLiteral("txBattingStance"),
                             {{QStringLiteral("Right Handed"), Value("R")}, {QStringLiteral("Left Handed"), Value("L")}},
                             true);
  cboBattingStance->setMaximumWidth(scaledPixels(this, 160));
  chkActive = new QCheckBox(this);
  chkActive->setObjectName(QStringLiteral("chkActive"));
  addRow(QStringLiteral("Active:"), chkActive);
  fields_->check(chkActive, QStringLiteral("blActive"));

  auto* pictureBox = new QWidget(this);
  auto* pictureRow = new QHBoxLayout(pictureBox);
  pictureRow->setContentsMargins(0, 0, 0, 0);
  imgPicture = new QLabel(pictureBox);
  imgPicture->setObjectName(QStringLiteral("imgPicture"));
  imgPicture->setFixedSize(scaledPixels(this, 120), scaledPixels(this, 150));
  imgPicture->setFrameShape(QFrame::StyledPanel);
  imgPicture->setFrameShadow(QFrame::Sunken);
  imgPicture->setAlignment(Qt::AlignCenter);
  imgPicture->setAutoFillBackground(true);
  QPalette pal = imgPicture->palette();
  pal.setColor(QPalette::Window, colors::window());
  imgPicture->setPalette(pal);
  auto* pictureButtons = new QVBoxLayout;
  btnSelect = new QPushButton(QStringLiteral("Select"), pictureBox);
  btnSelect->setObjectName(QStringLiteral("btnSelect"));
  btnSelect->setAutoDefault(false);
  btnClear = new QPushButton(QStringLiteral("Clear"), pictureBox);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  btnClear->setAutoDefault(false);
  pictureButtons->addWidget(btnSelect);
  pictureButtons->addWidget(btnClear);
  pictureButtons->addStretch(1);
  pictureRow->addWidget(imgPicture);
  pictureRow->addLayout(pictureButtons);
  pictureRow->addStretch(1);
  addRow(QStringLiteral("Picture:"), pictureBox);

  connect(btnSelect, &QPushButton::clicked, this, &TfrmMaintainPlayer::btnSelectClick);
  connect(btnClear, &QPushButton::clicked, this, &TfrmMaintainPlayer::btnClearClick);
  setMinimumWidth(scaledPixels(this, 460));
}

void TfrmMaintainPlayer::showEvent(QShowEvent* e) {
  TfrmMaintain::showEvent(e);
  showPicture();
}

void TfrmMaintainPlayer::showPicture() {
  ShowBlobPicture(imgPicture, dataset().isOpen() ? dataset().field(QStringLiteral("biPicture")) : Value());
}

bool TfrmMaintainPlayer::LoadPicture(const QString& fileName) {
  if (fields_->beforeChange) fields_->beforeChange();
  try {
    LoadBlobFromFile(fileName, dataset(), QStringLiteral("biPicture"));
  } catch (const PictureError& e) {
    prompter().information(QString::fromStdString(e.what()));
    return false;
  } catch (const DatabaseError&) {
    prompter().information(QStringLiteral("Could not load ") + fileName + QStringLiteral(" - Please pick another image"));
    return false;
  }
  showPicture();
  btnApply->setEnabled(true);
  return true;
}

void TfrmMaintainPlayer::btnSelectClick() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select Picture"), QString(),
                                                    QStringLiteral("JPG compliant (*.jpg);;JPEG compliant (*jpeg)"));
  if (!file.isEmpty()) LoadPicture(file);
}

void TfrmMaintainPlayer::btnClearClick() {
  if (fields_->beforeChange) fields_->beforeChange();
  if (dataset().state() == Dataset::State::Browse) return;
  dataset().setField(QStringLiteral("biPicture"), Value());
  showPicture();
  btnApply->setEnabled(true);
}

TfrmBrowsePlayer::TfrmBrowsePlayer(Connection& conn, Prompter& prompter, QWidget* parent)
    : TfrmBrowse(conn, prompter, playerTable(), parent) {
  setObjectName(QStringLiteral("frmBrowsePlayer"));
}

TfrmMaintain* TfrmBrowsePlayer::createMaintain() { return new TfrmMaintainPlayer(list(), this); }

}  // namespace th
