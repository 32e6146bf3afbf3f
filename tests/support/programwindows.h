#pragma once
// The main window and its result windows joined as the program joins them (app/wiring.h): the
// hooks and every menu command; and how a test finds a window's controls.
#include "app/wiring.h"
#include "engine/ui/frmvyntimer.h"
#include "results/ui/resultwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <stdexcept>

namespace vyntest {

// A control of a window by its object name, as the operator finds it on screen; a control that is
// not there fails the test. The main window's controls are named as in its header ("lblClock",
// "cmdStart"); its menu items are reached by frmVynTimer::menuAction.
template <typename Control = QLabel>
Control* control(const QObject& window, const QString& name) {
  auto* found = window.findChild<Control*>(name);
  if (found == nullptr) throw std::runtime_error("no control named " + name.toStdString());
  return found;
}
inline QPushButton* button(const QObject& window, const QString& name) { return control<QPushButton>(window, name); }
// A cell of the race screen's lane row 1..8 in the column "lblName", "lblLapNum", "lblLapNumT",
// "lblLapTime", "lblBest" or "lblLagTime".
inline QLabel* rowCell(const QObject& window, const char* column, int row) {
  return control(window, QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(row));
}
// The racer-name list over the name of lane row 1..8.
inline QComboBox* nameList(const QObject& window, int row) {
  return control<QComboBox>(window, QStringLiteral("Select_Name_%1").arg(row));
}

// The result windows of an existing main window, and the wiring of both; keep the result windows
// while the main window lives and let them go first.
inline std::unique_ptr<vyn::ResultWindows> wireProgram(vyn::frmVynTimer& main) {
  auto results = std::make_unique<vyn::ResultWindows>(&main);
  vyn::WireWindows(main, *results);
  return results;
}

struct ProgramWindows {
  ProgramWindows() : results(wireProgram(main)) {}
  vyn::frmVynTimer main;
  std::unique_ptr<vyn::ResultWindows> results;
};

}  // namespace vyntest
