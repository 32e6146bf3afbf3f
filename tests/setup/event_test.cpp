// Late racers, the abort dialog and the rotation table on events whose heat tables are worked out
// by hand from the rotation rules: the rotation string s (the sequence, each digit repeated, padded
// with sit-out zeros to racers x repeats, written once per track repeat), lane racers starting on
// their lane's digit, the k-th waiting racer on the zero of the mirrored racer's slot, everyone
// moving one position per heat.
#include "setup/field.h"
#include "setup/lateracer.h"
#include "setup/rotation.h"
#include "setup/rotationtable.h"
#include "setupfixture.h"

#include <vector>

using namespace vyn;

namespace {

class EventTest : public vyntest::SetupTest {
protected:
  // Racer numbers of lanes 1..4 in each heat, 0 = empty.
  static std::vector<std::array<int, 4>> lanesByHeat() {
    std::vector<std::array<int, 4>> heats;
    for (int heat = 1; heat <= modRotation::NumHeats; ++heat) {
      std::array<int, 4> row{};
      for (int lane = 1; lane <= 4; ++lane) row[size_t(lane - 1)] = modRotation::RacerByLaneHeat(lane, heat);
      heats.push_back(row);
    }
    return heats;
  }
};

TEST_F(EventTest, LateRacerJoinsWhileTheHeatsRunStayAsTheyWere) {
  // 1234 with racers 5 and 6 waiting: s = 123400; heat 4 is 4-6-5-1.
  field("1234", 2);
  modRotation::CurHeat = 3;
  ASSERT_TRUE(frmVynLateRacer::AddLateRacer("X"));
  // Seven racers: s = 1234000. Heats 1-3 as before, then the new racer 7 takes lane 1 in heat 4.
  const std::vector<std::array<int, 4>> expected = {
      {1, 2, 3, 4}, {5, 1, 2, 3}, {6, 5, 1, 2}, {7, 6, 5, 1}, {4, 7, 6, 5}, {3, 4, 7, 6}, {2, 3, 4, 7}};
  EXPECT_EQ(lanesByHeat(), expected);
  EXPECT_EQ(modRotation::NumRacers, 7);
  EXPECT_EQ(modRotation::Racers(7).Name, "X");
  for (int racer = 5; racer <= 7; ++racer) {
    EXPECT_EQ(modRotation::Racers(racer).StartSitOutSlot, racer - 4);
    EXPECT_EQ(modRotation::Racers(racer).StartLane, 0);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(EventTest, LateRacerIsRefusedWhenAHeatRunWouldChange) {
  // Heat 4 would change from 4-6-5-1 to 7-6-5-1: with one track repeat and with two (where the
  // heat count alone would still let a racer in up to heat 8).
  for (int16_t rotations : {1, 2}) {
    field("1234", 2, 1, rotations);
    modRotation::CurHeat = 4;
    auto before = std::make_unique<EventTables>();
    before->keep();
    EXPECT_FALSE(frmVynLateRacer::LateRacerKeepsHeatsRun());
    seams.prompts.clear();
    EXPECT_FALSE(frmVynLateRacer::AddLateRacer("X"));
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmVynLateRacer::tooLateMessage()}));
    EXPECT_EQ(modRotation::NumRacers, 6);
    EXPECT_EQ(modRotation::NumHeats, 6 * rotations);
    EXPECT_TRUE(before->sameHeats(modRotation::NumHeats));
  }
  // A custom sequence with a sit-out position: 1204 with racer 4 waiting, s = 1204, and a fifth
  // racer makes s = 12040 so heat 2 would change.
  field("1204", 1);
  modRotation::CurHeat = 2;
  EXPECT_FALSE(frmVynLateRacer::LateRacerKeepsHeatsRun());
  modRotation::CurHeat = 1;
  EXPECT_TRUE(frmVynLateRacer::LateRacerKeepsHeatsRun());
}

TEST_F(EventTest, LateRacerGetsTheNextSlotAndNeedsANameAndRoom) {
  field("1234", 2, 2);
  ASSERT_TRUE(frmVynLateRacer::AddLateRacer("X"));
  EXPECT_EQ(modRotation::Racers(5).StartSitOutSlot, 1);
  EXPECT_EQ(modRotation::Racers(6).StartSitOutSlot, 3);
  EXPECT_EQ(modRotation::Racers(7).StartSitOutSlot, 5);

  seams.prompts.clear();
  EXPECT_FALSE(frmVynLateRacer::AddLateRacer("  "));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmVynLateRacer::noNameMessage()}));
  EXPECT_EQ(modRotation::NumRacers, 7);

  // 200 racers: a 201st does not fit.
  modRotation::NumRacers = 200;
  seams.prompts.clear();
  EXPECT_FALSE(frmVynLateRacer::AddLateRacer("Y"));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({modRotation::tooManyRacersMessage()}));
  EXPECT_EQ(modRotation::NumRacers, 200);
}

TEST_F(EventTest, RotationTableShowsEveryHeatAndColoursTheHeatsRun) {
  field("1204", 1);  // s = 1204: lane 3 never has a racer.
  RotationTable table;
  frmNextHeat::Form_Load(table);
  const GridModel& grid = table.grid;
  EXPECT_EQ(grid.cols(), 5);
  EXPECT_EQ(grid.rows(), 6);
  EXPECT_EQ(grid.textMatrix(0, 0), "Print Grid");
  EXPECT_EQ(grid.textMatrix(0, 2), "Lane 2");
  EXPECT_EQ(grid.textMatrix(3, 0), "Heat 2");
  // Racers 1, 2, 3 start on lanes 1, 2, 4 (named after their lanes), racer 4 on the zero; in
  // heat 2 racer 3 has moved round to lane 1 and racer 4 onto lane 4.
  const QStringList heat1 = {"R1", "R2", "Empty", "R4"};
  const QStringList heat2 = {"R4", "R1", "Empty", "W1"};
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_EQ(grid.textMatrix(2, lane), heat1[lane - 1]) << lane;
    EXPECT_EQ(grid.textMatrix(3, lane), heat2[lane - 1]) << lane;
  }
  EXPECT_EQ(table.Caption, "  Rotation Sequence");
  EXPECT_EQ(table.WidthTwips, 5000 + 150);
  EXPECT_EQ(table.HeightTwips, 275 * 6 + 500);
  EXPECT_EQ(grid.cell(2, 1).backColor, kHighlightYellow);
  EXPECT_NE(grid.cell(3, 1).backColor, kHighlightYellow);
  setRotationTable(nullptr);
}

TEST_F(EventTest, RotationTableNeverRewritesTheEventsHeats) {
  field("1234", 2);
  auto before = std::make_unique<EventTables>();
  before->keep();
  // A field changed without a rebuild (one racer more in the table only).
  modRotation::NumRacers = 7;
  modRotation::Racers(7).Name = "Z";
  RotationTable table;
  frmNextHeat::Form_Load(table);
  EXPECT_EQ(modRotation::NumHeats, 6);
  EXPECT_TRUE(before->sameHeats(6));
  setRotationTable(nullptr);
}

TEST_F(EventTest, PrintCellPrintsWithAnEmptyCornerOrSaysPrintingIsNotAvailable) {
  field("1234", 0);
  RotationTable table;
  frmNextHeat::Form_Load(table);
  EXPECT_FALSE(frmNextHeat::grdgrid_MouseDown(table, 0, 0));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmNextHeat::printingUnavailableMessage()}));
  QString corner = "unset";
  frmNextHeat::printRotationTable() = [&corner](const GridModel& grid) { corner = grid.textMatrix(0, 0); };
  EXPECT_TRUE(frmNextHeat::grdgrid_MouseDown(table, 0, 0));
  frmNextHeat::printRotationTable() = nullptr;
  EXPECT_EQ(corner, "");
  EXPECT_EQ(table.grid.textMatrix(0, 0), "Printing");
  EXPECT_EQ(table.grid.cell(0, 0).foreColor, 0);
  frmNextHeat::PrintCellBack(table);
  EXPECT_EQ(table.grid.textMatrix(0, 0), "Print Grid");
  EXPECT_EQ(table.grid.cell(0, 0).foreColor, kPrintCellRed);
  setRotationTable(nullptr);
}

}  // namespace
