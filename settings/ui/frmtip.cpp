/*
 * Builds the tip window and, still in its constructor, decides from the start-up switch whether to
 * go on loading. With the switch on, the tip list is read, a random number is drawn from its size
 * and the matching text goes into the label. The Next button repeats the draw, and a click on the
 * check box is written both to the per-user setting and to the program's settings.
 */
#include "settings/ui/frmtip.h"

#include "platform/random.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/appshell.h"
#include "settings/optionswindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vyn {

frmTip::frmTip(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowTitle(QStringLiteral("Tip of the Day"));
  auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  lblTipText = new QLabel(this);
  lblTipText->setObjectName(QStringLiteral("lblTipText"));
  lblTipText->setWordWrap(true);
  chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
  chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
  cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
  cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(chkLoadTipsAtStartup);
  buttons->addStretch();
  buttons->addWidget(cmdNextTip);
  buttons->addWidget(cmdOK);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(heading);
  outer->addWidget(lblTipText, 1);
  outer->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
  connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::chkLoadTipsAtStartup_Click);

  // The load: with the switch off the window goes at once.
  if (optionswindow::ShowTipsAtStartup() == 0) {
    close();
    return;
  }
  loaded_ = true;
  // setChecked() does not emit clicked, so the slot that stores the switch does not run here; the
  // setting is written directly below.
  chkLoadTipsAtStartup->setChecked(true);
  appSettings().options.ShowTips = 1;
  // Seeded before LoadTips(), which already draws the first tip.
  seedRandomFromClock();
  if (!LoadTips(appshell::TipFile())) lblTipText->setText(appshell::TipFileMissingText());
}

bool frmTip::LoadTips(const QString& file) {
  // A failed read leaves the label alone, so the constructor can put its own text there.
  if (!appshell::LoadTips(file, &tips_)) return false;
  cmdNextTip_Click();
  return true;
}

void frmTip::DisplayCurrentTip() {
  // Tip numbers count from 1: number 3 reads list index 2. An empty list or a number below 1 keeps
  // the text shown.
  if (!tips_.isEmpty() && currentTip_ >= 1) lblTipText->setText(tips_.value(currentTip_ - 1));
}

void frmTip::cmdNextTip_Click() {
  currentTip_ = appshell::RandomTipNumber(int32_t(tips_.size()));
  DisplayCurrentTip();
}

void frmTip::chkLoadTipsAtStartup_Click() {
  const int16_t value = chkLoadTipsAtStartup->isChecked() ? 1 : 0;
  optionswindow::SetShowTipsAtStartup(value);
  appSettings().options.ShowTips = value;
}

}  // namespace vyn
