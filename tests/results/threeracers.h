#pragma once
// Three racers on a two-lane event of one run a lane whose results order differs by every column
// a title click may choose: by position Bob, Ann, Cy; by total time Bob, Cy, Ann; by name Ann,
// Bob, Cy.
#include "model/racers.h"
#include "model/racestate.h"

namespace vyntest {

inline void threeRacersOrderedDifferentlyByEachColumn() {
  using namespace vyn;
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  modRotation::NumRacers = 3;
  const char* names[] = {"Ann", "Bob", "Cy"};
  const int positions[] = {2, 1, 3};
  const int32_t times[] = {300000, 100000, 200000};
  for (int r = 1; r <= 3; ++r) {
    modRotation::Racers(r).Name = QString::fromLatin1(names[r - 1]);
    modRotation::Racers(r).Position = int16_t(positions[r - 1]);
    modRotation::Racers(r).TotalTime = times[r - 1];
  }
}

}  // namespace vyntest
