// The main window's menu bar: every menu and item with its caption and shortcut, the commands
// given to the items, and the drawing of the race's menu model.
#include "settings/captions.h"
#include "engine/shellcommands.h"
#include "engine/ui/frmvyntimer.h"
#include "model/mainmenus.h"
#include "model/racescreen.h"

#include <QMenu>
#include <QMenuBar>

namespace vyn {

// The order of the calls is the order on the screen. Each call of `menu` opens a new top-level
// menu, and the `item` calls after it go into that menu, so an `item` before the first `menu`
// would use a null pointer. The entries keep the addresses of the race's switches, not their
// values, so ShowMenus reads them as they are when it draws.
void frmVynTimer::buildMenus() {
  using enum MainMenuItem;
  QMenuBar* bar = menuBar();
  QMenu* current = nullptr;
  int currentMenu = -1;
  const auto enter = [this](MainMenuItem id, QAction* action, const char* name, const QKeySequence& keys,
                            const bool* allowed, int menu) {
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    // Every entry starts without a command and so stays greyed until SetMenuCommand gives it one.
    menuItems_[size_t(id)] = {action, allowed, menu, false};
  };
  const auto menu = [&](MainMenuItem id, const char* name, const QString& caption, const bool* allowed) {
    current = bar->addMenu(caption);
    // The suffix keeps the two objects apart: the drop-down is "mnuFileMenu", while its action on
    // the bar is "mnuFile".
    current->setObjectName(QLatin1String(name) + QLatin1String("Menu"));
    enter(id, current->menuAction(), name, QKeySequence(), allowed, -1);
    // A top-level menu needs no command, as opening it is its action. Left at false, it would be
    // greyed in ShowMenus and all its items with it.
    menuItems_[size_t(id)].hasCommand = true;
    currentMenu = int(id);
  };
  const auto item = [&](MainMenuItem id, const char* name, const QString& caption, const QKeySequence& keys,
                        const bool* allowed) {
    enter(id, current->addAction(caption), name, keys, allowed, currentMenu);
  };
  // A command on the bar itself.
  const auto command = [&](MainMenuItem id, const char* name, const QString& caption, const QKeySequence& keys,
                           const bool* allowed) {
    // With -1 as its menu, a command on the bar depends only on its own switch and command.
    enter(id, bar->addAction(caption), name, keys, allowed, -1);
  };
  const QKeySequence none;

  menu(mnuFile, "mnuFile", QStringLiteral("&File"), &mainMenus.mnuFile);
  item(mnuOpen, "mnuOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), nullptr);
  current->addSeparator();
  item(mnuExit, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);

  menu(mnuRaceFormat, "mnuRaceFormat", QStringLiteral("R&ace Format"), &mainMenus.mnuRaceFormat);
  item(mnuRace, "mnuRace", QStringLiteral("Race Format"), QKeySequence(Qt::CTRL | Qt::Key_F), nullptr);

  // A null switch means that the race never greys this menu; its items can still have switches of
  // their own, as Race Results has.
  menu(mnuViewData, "mnuViewData", QStringLiteral("&View Data"), nullptr);
  item(mnuLapTimes, "mnuLapTimes", QStringLiteral("Lap Times"), QKeySequence(Qt::CTRL | Qt::Key_L), nullptr);
  item(mnuSummary, "mnuSummary", QStringLiteral("Summary"), QKeySequence(Qt::CTRL | Qt::Key_U), nullptr);
  item(mnuRaceResults, "mnuRaceResults", QStringLiteral("Race Results"), QKeySequence(Qt::CTRL | Qt::Key_H),
       &windowTitles.mnuRaceResultsEnabled);
  item(mnuBestLaps2, "mnuBestLaps2", QStringLiteral("Best Laps"), none, nullptr);
  item(mnuQualifyResults, "mnuQualifyResults", QStringLiteral("Qualify results"), none, nullptr);
  item(mnuHeatSequence, "mnuHeatSequence", QStringLiteral("Rotation Sequence"), none,
       &windowTitles.mnuHeatSequenceEnabled);

  menu(mnuRaceR, "mnuRaceR", QStringLiteral("&Racers"), nullptr);
  item(mnuSelectRacers, "mnuSelectRacers", QStringLiteral("Select Racers"), none, &mainMenus.mnuSelectRacers);
  item(mnuAddRacer, "mnuAddRacer", QStringLiteral("Racers Database"), QKeySequence(Qt::CTRL | Qt::Key_R),
       &mainMenus.mnuAddRacer);
  item(mnuLateRacer, "mnuLateRacer", QStringLiteral("Late Racer"), none, &mainMenus.mnuLateRacer);

  menu(mnuRaceSetting, "mnuRaceSetting", QStringLiteral("&Settings"), &mainMenus.mnuRaceSetting);
  item(mnuInstallation, "mnuInstallation", QStringLiteral("Installation Settings"), none,
       &mainMenus.mnuInstallation);

  command(mnuOptions, "mnuOptions", QStringLiteral("Options"), none, nullptr);
  command(mnuSound, "mnuSound", QStringLiteral("S&ound"), none, nullptr);
  command(mnuSellTime, "mnuSellTime", QStringLiteral("Sell Time"), QKeySequence(Qt::Key_F2), nullptr);
  command(mnuDiagnostic, "mnuDiagnostic", QStringLiteral("Test"), none, &mainMenus.mnuDiagnostic);

  menu(mnuHelp, "mnuHelp", QStringLiteral("&Help"), &mainMenus.mnuHelp);
  item(mnuHelpContent, "mnuHelpContent", QStringLiteral("User Manual"), QKeySequence(Qt::Key_F1), nullptr);
  item(deviceManager, "deviceManager", QStringLiteral("Device Manager"), none, nullptr);
  item(mnuInstallDriver, "mnuInstallDriver", QStringLiteral("Install USB to serial driver"), none, nullptr);
  item(mnuSystemInfo, "mnuSystemInfo", QStringLiteral("System Info"), none, nullptr);
  current->addSeparator();
  item(mnuAbout, "mnuAbout", QStringLiteral("About Quorvel Vyn Timer..."), none, nullptr);

  // Commands. An item whose window is not there yet has none and stays greyed.
  SetMenuCommand(mnuExit, [this] { mnuExit_Click(); });
  SetMenuCommand(mnuHelpContent, [] { modVynTimer::mnuHelpContent_Click(); });
}

QAction* frmVynTimer::menuAction(MainMenuItem item) const { return menuItems_[size_t(item)].item; }

// An empty command is ignored and the item stays greyed. Connections add up: a second command for
// the same item would run after the first, not replace it.
void frmVynTimer::SetMenuCommand(MainMenuItem item, std::function<void()> command) {
  MenuItem& entry = menuItems_[size_t(item)];
  if (!command) return;
  entry.hasCommand = true;
  connect(entry.item, &QAction::triggered, this, [command = std::move(command)] { command(); });
  // Whether an item has a command is not part of ShownMenus. Without this reset ShowMenus would
  // see no change and leave the item greyed.
  menusShown_ = false;
  ShowMenus();
}

void frmVynTimer::ShowMenus() {
  // Drawn on every redraw of the race screen: only a change of the models is applied.
  const ShownMenus now{mainMenus, windowTitles.mnuRaceResultsEnabled, windowTitles.mnuHeatSequenceEnabled,
                       raceScreen.mnuSellTimeVisible, g.RaceFormat.HeatRace != 0};
  // The comparison covers only what ShownMenus holds. A new switch kept outside `mainMenus` has to
  // be added there too, or a change of it alone would not be drawn.
  if (menusShown_ && shownMenus_ == now) return;
  menusShown_ = true;
  shownMenus_ = now;
  const auto usable = [](const MenuItem& entry) {
    return entry.hasCommand && (entry.allowed == nullptr || *entry.allowed);
  };
  // Each entry's action is used without a null check, so a new MainMenuItem must be entered in
  // buildMenus before the first SetMenuCommand.
  for (const MenuItem& entry : menuItems_) {
    bool on = usable(entry);
    // Menus are one level deep, so one look at the holder is enough. Installation Settings with a
    // command and its own switch on is still greyed while `mainMenus.mnuRaceSetting` is false.
    if (entry.menu >= 0) on = on && usable(menuItems_[size_t(entry.menu)]);
    entry.item->setEnabled(on);
  }
  // Showing and enabling are separate: the loop above has already enabled or greyed Sell Time,
  // whether or not it is on the bar.
  menuAction(MainMenuItem::mnuSellTime)->setVisible(raceScreen.mnuSellTimeVisible);
  // Race Results is offered only by heat formats; the others do not show it at all.
  menuAction(MainMenuItem::mnuRaceResults)->setVisible(now.heatRace);
}

}  // namespace vyn
