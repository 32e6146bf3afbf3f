#pragma once
// A fresh event for the set-up tests: the program's state as at start-up, test seams, a data
// folder of the test's own filled as on a first run, four lanes, and a roster of its own.
#include "engine/programstate.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "support/tempfolder.h"

#include "setup/field.h"
#include "setup/raceformatdialog.h"
#include "setup/rotation.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vyntest {

class SetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    using namespace vyn;
    ResetProgramState();
    modFiles::FileMkDir();
    g.NumLanes = 4;
    g.RaceFormat.NumRepeat = 1;
    g.RaceFormat.NumRotations = 1;
    g.RaceFormat.QualifyLane = 1;
    writeRoster({});
  }

  QString rosterPath() const { return folders.dataFolder() + "racers/Racers_all.txt"; }
  QString settingsPath(const QString& name) const { return folders.dataFolder() + "settings/" + name; }
  void writeRoster(const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names) bytes += name.toLatin1() + "\r\n";
    writeFile(rosterPath(), bytes);
  }
  // The format of a heat event on the current lane count.
  void heatFormat(int16_t type, int16_t option = 0, const QString& custom = QString(), int16_t repeat = 1,
                  int16_t rotations = 1) {
    using namespace vyn;
    g.RaceFormat.RaceType = type;
    g.RaceFormat.HeatRace = isHeatRaceType(type) ? -1 : 0;
    g.RaceFormat.SequenceOption = option;
    g.RaceFormat.Sequence[2] = custom;
    g.RaceFormat.NumRepeat = repeat;
    g.RaceFormat.NumRotations = rotations;
    modRotation::LaneSequence = frmVynRaceFormat::sequenceOf(g.RaceFormat, g.NumLanes);
  }

  // A round-robin field on the custom sequence seq: lane racers R<lane> on the lanes of seq, then
  // waiting racers W1.. in slot order; its rotation built, heat 1 next.
  void field(const QString& seq, int waiting, int16_t repeat = 1, int16_t rotations = 1) {
    using namespace vyn;
    heatFormat(RaceTypes::RoundRobinTimedHeats, 2, seq, repeat, rotations);
    std::array<QString, 9> names;
    for (int lane = 1; lane <= 8; ++lane) names[size_t(lane)] = QString("R%1").arg(lane);
    const int used = frmSelectRacers::DefineLaneRacers(names);
    QStringList slotNames;
    for (int k = 1; k <= waiting; ++k) slotNames << QString("W%1").arg(k);
    frmSelectRacers::DefineWaitingRacers(slotNames);
    modRotation::NumRacers = int16_t(used + waiting);
    ASSERT_TRUE(modRotation::BuildRotation(modRotation::NumRacers, modRotation::LaneSequence));
    modRotation::CurHeat = 1;
  }

  TempFolders folders;
  vyn::ScopedTestServices seams;
};

}  // namespace vyntest
