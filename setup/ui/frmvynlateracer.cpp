/*
 * Lets the user pick a racer from a list or type a name, and hands the result to the LateRacer
 * model. Picking a row fills the text field through the model; OK sends whatever the field then
 * contains, so the field and not the list decides the name.
 */
#include "setup/ui/frmvynlateracer.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vyn {

frmVynLateRacerWindow::frmVynLateRacerWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynLateRacer"));
  setWindowTitle(QString::fromLatin1(frmVynLateRacer::kCaption));
  auto* layout = new QGridLayout(this);
  lstRacers = new QListWidget(this);
  lstRacers->setObjectName(QStringLiteral("lstRacers"));
  auto* lblLate = new QLabel(QStringLiteral("Select Late Racer's Name from adjacent list or key-in Name below"), this);
  lblLate->setObjectName(QStringLiteral("lblLate"));
  lblLate->setWordWrap(true);
  auto* lblLateRacerName = new QLabel(QStringLiteral("Late Racer:"), this);
  lblLateRacerName->setObjectName(QStringLiteral("lblLateRacerName"));
  txtLateRacer = new QLineEdit(this);
  txtLateRacer->setObjectName(QStringLiteral("txtLateRacer"));
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  layout->addWidget(lstRacers, 0, 0, 4, 1);
  layout->addWidget(picture, 0, 1);
  layout->addWidget(lblLate, 1, 1);
  layout->addWidget(lblLateRacerName, 2, 1);
  layout->addWidget(txtLateRacer, 3, 1);
  layout->addWidget(cmdOK, 4, 1);
  model_.Form_Load();
  lstRacers->addItems(model_.lstRacers);
  connect(lstRacers, &QListWidget::currentRowChanged, this, [this](int row) {
    // The model takes the row first, because LateRacerName is read right after it. Qt reports row
    // -1 when no item is current.
    model_.lstRacers_Click(row);
    txtLateRacer->setText(model_.LateRacerName);
  });
  connect(cmdOK, &QPushButton::clicked, this, &frmVynLateRacerWindow::cmdOK_Click);
}

void frmVynLateRacerWindow::cmdOK_Click() {
  // Text edited after picking a row counts as it stands. When the model returns false, the window
  // stays open with the text kept.
  if (model_.cmdOK_Click(txtLateRacer->text())) accept();
}

}  // namespace vyn
