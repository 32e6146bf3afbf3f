/*
 * Lays out the about box and wires its two buttons. The texts are fixed except the version, which
 * comes from appshell when the box is made. OK ends the dialog through QDialog::accept, while the
 * system information button leaves it open and hands over to appshell.
 */
#include "settings/ui/frmvynabout.h"

#include "settings/appshell.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vyn {

frmVynAbout::frmVynAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynAbout"));
  setWindowTitle(QString());
  auto* logo = new QLabel(QStringLiteral("Quorvel"), this);
  QFont font = logo->font();
  // This works on a copy of the label's font, so nothing changes until setFont(); a 9 point font
  // becomes 18 point.
  font.setPointSize(font.pointSize() * 2);
  font.setBold(true);
  logo->setFont(font);
  lblVersion = new QLabel(appshell::AboutVersionText(), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblDescription = new QLabel(QStringLiteral("Slot Car racing software."), this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  auto* warning = new QLabel(QStringLiteral("Warning: this program is protected by copyright law. Copying or passing "
                                            "on this program, or any part of it, without permission is not allowed."),
                             this);
  warning->setWordWrap(true);
  auto* credits = new QLabel(QStringLiteral("Quorvel slot car timing"), this);
  cmdSysInfo = new QPushButton(QStringLiteral("System Information"), this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);

  auto* text = new QVBoxLayout();
  text->addWidget(lblVersion);
  text->addWidget(lblDescription);
  text->addWidget(credits);
  auto* top = new QHBoxLayout();
  top->addWidget(logo);
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdSysInfo);
  buttons->addWidget(cmdOK);
  // Constructed on the dialog, this becomes its top layout; the ones added below are nested in it.
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(warning);
  outer->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmVynAbout::StartSysInfo);
}

// Static, so it can be called without an about box; the button's connection still ends with the
// box, which connect() was given as context.
void frmVynAbout::StartSysInfo() { appshell::StartSysInfo(); }

}  // namespace vyn
