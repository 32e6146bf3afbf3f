#include "common/textfile.h"
#include "setup/racerselection.h"
#include "setupfixture.h"

using namespace vyn;
using frmSelectRacers::RacerSelection;

namespace {

class RacerSelectionTest : public vyntest::SetupTest {
protected:
  // The main window shows these lane names (" " & name, as the lane labels hold them).
  void laneNames(const QStringList& names) {
    for (int lane = 1; lane <= 8; ++lane) raceScreen.lblName[size_t(lane)].Caption = QString();
    for (int lane = 1; lane <= names.size(); ++lane) {
      if (!names[lane - 1].isEmpty()) raceScreen.lblName[size_t(lane)].Caption = " " + names[lane - 1];
    }
  }
  // Places the race-list names one by one into the given slots.
  static void fillSlots(RacerSelection& s, const QStringList& names, const QList<int>& slotNumbers) {
    for (qsizetype i = 0; i < names.size(); ++i) {
      s.lstRace << names[i];
      s.lstRaceIndex = int(s.lstRace.size()) - 1;
      s.cmdSitOut_Click(slotNumbers[i]);
    }
  }
  QString fieldFile() const { return settingsPath("RoundRobinChamp.dat"); }
};

TEST_F(RacerSelectionTest, CountsRacersAndOpensOneSlotPerWaitingName) {
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  modRotation::LaneSequence = "123";
  RacerSelection s;
  s.Form_Load();
  fillSlots(s, {"S1", "S2"}, {1, 2});
  s.lstRace = QStringList{"A", "B", "C", "D"};
  s.countRacers();
  // 3 lanes of the sequence + 2 filled slots + 4 names; slots = unused lanes + total - lanes.
  EXPECT_EQ(s.TotalRacers, 9);
  EXPECT_EQ(s.SitOutSlots, 6);
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(s.slotOpen(slot), slot <= 6) << slot;
  EXPECT_EQ(s.lanes[4].Caption, "> 4");
  EXPECT_FALSE(s.lanes[4].Enabled);

  // 31 open slots: the next page can be reached from page 1 only.
  for (int i = 0; i < 25; ++i) s.lstRace << QString("N%1").arg(i);
  s.countRacers();
  EXPECT_EQ(s.SitOutSlots, 31);
  EXPECT_TRUE(s.cmdNext.Enabled);
  s.cmdNext_Click();
  EXPECT_EQ(s.page, 1);
  EXPECT_FALSE(s.cmdNext.Enabled);
  EXPECT_EQ(s.cmdPrevious.Caption, "Sit-Out 1-30");
}

TEST_F(RacerSelectionTest, FormatWithoutSitOutsWarnsAndKeepsTheExtraRacers) {
  writeRoster({"Ann", "Bob", "Cy", "Dee", "Eve"});
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  modRotation::LaneSequence = "1234";
  RacerSelection s;
  s.Form_Load();
  EXPECT_EQ(s.cmdClearCaption, "Clear Racers in Lanes");
  s.cmdAddAll_Click();
  // Add All reverses the roster's order.
  EXPECT_EQ(s.lstRace, QStringList({"Eve", "Dee", "Cy", "Bob", "Ann"}));
  EXPECT_EQ(s.SitOutSlots, 0);
  EXPECT_FALSE(s.slotOpen(1));
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "Race Format is currently set to: Lap Race\r\nTo use sit-outs, select Round Robin or Championship format.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Sit-Outs");
}

TEST_F(RacerSelectionTest, AcceptNumbersLanesThenSitOutsAndWritesTheFieldFile) {
  // European on four lanes is 1342; lanes still give racer numbers in ascending lane order.
  heatFormat(RaceTypes::RoundRobinTimedHeats, 1, QString(), 2);
  laneNames({"L1", "L2", "L3", "L4"});
  RacerSelection s;
  s.Form_Load();
  seams.prompts.clear();
  fillSlots(s, {"A", "B"}, {1, 2});
  ASSERT_TRUE(s.CommandOK_Click());
  EXPECT_EQ(modRotation::LaneSequence, "1342");
  EXPECT_EQ(modRotation::NumRacers, 6);
  const struct {
    int racer;
    const char* name;
    int lane;
    int slot;
  } expected[] = {{1, "L1", 1, 0}, {2, "L2", 2, 0}, {3, "L3", 3, 0}, {4, "L4", 4, 0}, {5, "A", 0, 1}, {6, "B", 0, 3}};
  for (const auto& e : expected) {
    const RacerRecord& r = modRotation::Racers(e.racer);
    EXPECT_EQ(r.Name, e.name);
    EXPECT_EQ(r.StartLane, e.lane) << e.racer;
    EXPECT_EQ(r.StartSitOutSlot, e.slot) << e.racer;
  }
  EXPECT_EQ(vyntest::readFile(fieldFile()), "L1\r\nL2\r\nL3\r\nL4\r\nA\r\nB\r\n");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  // The rotation of the field: 11334422 padded to 12 positions; the first waiting racer starts on
  // the last sit-out position and enters lane 1 in heat 3, where racer 1 has moved to lane 3.
  EXPECT_EQ(modRotation::NumHeats, 12);
  EXPECT_EQ(modRotation::RacerByLaneHeat(1, 1), 1);
  EXPECT_EQ(modRotation::RacerByLaneHeat(1, 3), 5);
  EXPECT_EQ(modRotation::RacerByLaneHeat(3, 3), 1);
  EXPECT_TRUE(raceScreen.lblOnDeckVisible);

  // Loading the window again puts the waiting racers back into their slots, out of the roster,
  // without touching the racer table.
  writeRoster({"A", "B", "C"});
  modRotation::Racers(5).Name = "Kept";
  RacerSelection again;
  again.Form_Load();
  EXPECT_EQ(again.sitOuts[1].Name, "A");
  EXPECT_EQ(again.sitOuts[2].Name, "B");
  EXPECT_EQ(again.sitOuts[2].Caption, "< 2");
  EXPECT_EQ(again.lstRacers, QStringList({"C"}));
  EXPECT_EQ(modRotation::Racers(5).Name, "Kept");
}

TEST_F(RacerSelectionTest, RefusedAcceptsChangeNothing) {
  // The field file of an earlier accept (its one name is a lane racer, so no slot is restored).
  const QByteArray previousField = "L1\r\n";
  vyntest::writeFile(fieldFile(), previousField);
  laneNames({"L1", "L2", "L3", "L4"});
  modRotation::NumRacers = 4;

  // Open empty slots 3 and 5: the lowest is named.
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  RacerSelection s;
  s.Form_Load();
  seams.prompts.clear();
  fillSlots(s, {"A", "B", "C"}, {1, 2, 4});
  s.lstRace = QStringList{"D", "E"};
  EXPECT_FALSE(s.CommandOK_Click());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Racer missing in Sit-Out 3 Correct or empty Selected racers box");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Missing Sit-Out");
  EXPECT_EQ(modRotation::NumRacers, 4);
  EXPECT_EQ(vyntest::readFile(fieldFile()), previousField);

  // 4 lanes and 9 waiting racers with 4 lane and 4 track repeats: max(4, 13) x 4 x 4 = 208 heats.
  heatFormat(RaceTypes::RoundRobinTimedHeats, 0, QString(), 4, 4);
  RacerSelection big;
  big.Form_Load();
  seams.prompts.clear();
  QStringList waiting;
  QList<int> slotNumbers;
  for (int i = 1; i <= 9; ++i) {
    waiting << QString("W%1").arg(i);
    slotNumbers << i;
  }
  fillSlots(big, waiting, slotNumbers);
  EXPECT_FALSE(big.CommandOK_Click());
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({modRotation::tooManyHeatsMessage(208)}));
  EXPECT_EQ(modRotation::NumRacers, 4);
  EXPECT_EQ(modRotation::Racers(5).Name, "");
  EXPECT_EQ(vyntest::readFile(fieldFile()), previousField);
}

TEST_F(RacerSelectionTest, NamesLeftInTheRaceListAreNoRacers) {
  heatFormat(RaceTypes::RotationTimedHeats);
  laneNames({"L1", "L2", "L3", "L4"});
  modRotation::Racers(5).Name = "Stale";
  modRotation::Racers(5).StartLane = 2;
  RacerSelection s;
  s.Form_Load();
  s.lstRace = QStringList{"X", "Y"};
  ASSERT_TRUE(s.CommandOK_Click());
  EXPECT_EQ(modRotation::NumRacers, 4);
}

TEST_F(RacerSelectionTest, RandomDrawFillsFreeLanesThenOpenSlots) {
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  laneNames({"P1", "", "", "P4"});
  RacerSelection s;
  s.Form_Load();
  s.lstRace = QStringList{"N1", "N2", "N3", "N4", "N5"};
  s.countRacers();
  seams.random = SequenceRandom({0.5, 0.0, 0.9, 0.3, 0.0});
  s.cmdRandom_Click();
  // Lane 2: Int(0.5 x 5) = 2 -> N3; lane 3: Int(0 x 4) = 0 -> N1; slot 1: Int(0.9 x 3) = 2 -> N5;
  // slot 2: Int(0.3 x 2) = 0 -> N2; slot 3: N4.
  EXPECT_EQ(s.lanes[2].Name, "N3");
  EXPECT_EQ(s.lanes[3].Name, "N1");
  EXPECT_EQ(s.lanes[2].Caption, "< 2");
  EXPECT_EQ(raceScreen.lblName[2].Caption, " N3");
  EXPECT_EQ(s.lanes[1].Name, "P1");
  EXPECT_EQ(s.sitOuts[1].Name, "N5");
  EXPECT_EQ(s.sitOuts[2].Name, "N2");
  EXPECT_EQ(s.sitOuts[3].Name, "N4");
  EXPECT_TRUE(s.lstRace.isEmpty());
  EXPECT_EQ(s.SitOutSlots, 3);
  EXPECT_FALSE(s.slotOpen(4));
}

TEST_F(RacerSelectionTest, RandomDrawRefusesAFieldThatCannotFit) {
  struct Case {
    int16_t type;
    int names;
    QStringList lanes;
    const char* message;
  } cases[] = {
      {RaceTypes::RoundRobinTimedHeats, 100, {"P1", "P2", "P3", "P4"},
       "Too many Racers to place in Sit-outs\r\nRemove 10 Racers to continue"},
      {RaceTypes::TimedRace, 4, {"", "P2", "", ""},
       "Too many Racers to place in Lanes or use a Round Robin race format\r\nRemove 1 Racers to continue"},
  };
  for (const Case& c : cases) {
    heatFormat(c.type);
    laneNames(c.lanes);
    RacerSelection s;
    s.Form_Load();
    for (int i = 0; i < c.names; ++i) s.lstRace << QString("N%1").arg(i);
    s.countRacers();
    seams.prompts.clear();
    s.cmdRandom_Click();
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({c.message}));
    EXPECT_EQ(s.lstRace.size(), c.names);
    EXPECT_TRUE(s.sitOuts[1].Name.isEmpty());
  }
}

TEST_F(RacerSelectionTest, QualifiersReplaceTheListsOnlyOnceAFileIsChosen) {
  writeRoster({"Ann"});
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  laneNames({"L1", "L2", "L3", "L4"});
  RacerSelection s;
  s.Form_Load();
  seams.prompts.answerFile(std::nullopt);
  s.mnuLoadQualifiers_Click();
  EXPECT_EQ(s.lanes[1].Name, "L1");
  EXPECT_EQ(s.lstRacers, QStringList({"Ann"}));
  EXPECT_EQ(seams.prompts.fileDialogs().last().filter, "Qualifing Files (*.txt)");

  const QString file = folders.dataFolder() + "q.txt";
  vyntest::writeFile(file, "1  Zoe                  12.345\r\n2  Max                  13.000\r\nab\r\n");
  seams.prompts.answerFile(file);
  s.mnuLoadQualifiers_Click();
  EXPECT_EQ(s.lstRace, QStringList({"1  Zoe", "2  Max"}));
  EXPECT_TRUE(s.lstRacers.isEmpty());
  EXPECT_EQ(s.lanes[1].Caption, "> 1");
  // Placed in a lane, a qualifier shows the name without its rank.
  s.lstRaceIndex = 1;
  s.cmdOK_Click(1);
  EXPECT_EQ(s.lanes[1].Name, "Max");
  EXPECT_EQ(raceScreen.lblName[1].Caption, " Max");
}

TEST_F(RacerSelectionTest, EmptyingALaneReturnsItsNameButNotThePlaceholder) {
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  laneNames({"Ann", "Select Name", "", ""});
  RacerSelection s;
  s.Form_Load();
  s.cmdOK_Click(1);
  s.cmdOK_Click(2);
  EXPECT_EQ(s.lstRace, QStringList({"Ann"}));
  EXPECT_EQ(raceScreen.lblName[1].Caption, "");
  // Closing without accepting puts the racer name list back on the main window.
  vyntest::writeFile(folders.dataFolder() + "racers/Racers.txt", "Ann\r\nBo\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  s.cmdCancel_Click();
  EXPECT_EQ(raceScreen.lblName[1].Caption, " Ann");
}

}  // namespace
