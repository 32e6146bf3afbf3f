// The race screen's columns at the sizes an operator gives the window: every name of the event and
// every value shown whole (measured with the font each cell is drawn in), the name column as wide
// as the longest name, the number columns as wide as their values, a smaller font rather than a
// cut name. Built twice: offscreen, and on a real X server with a window manager.
#include "engine/raceengine.h"
#include "platform/ui/racecell.h"
#include "mainwindowfixture.h"
#include "support/xserver.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

using namespace vyn;
using namespace vyntest;

namespace {

// Names of 20 characters, and a field larger than the lanes: the racers waiting are names of the
// event too.
const QStringList kField = {
    "Alexandra Whittacker", "Bartholomew Anderson", "Christopher Williams", "Dominique Castellano",
    "Evangeline Marchetti", "Frederick Montgomery", "Gwendolyn Harrington", "Maximilian Worthmann",
    "Wilhelmina Mortensen", "Jacqueline Rosenberg",
};

class RaceColumns : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    openWindow(8);
  }
  void openWindow(int lanes) override {
    MainWindowTest::openWindow(lanes);
    if (onXServer()) {
      ASSERT_TRUE(showFramed(*window));
    }
  }

  // An eight-lane timed race of the field, the first eight racers on the track, every lane with a
  // few laps.
  void raceUnderWay() {
    raceFormat(3, 0, 10);
    modRotation::NumRacers = int16_t(kField.size());
    for (int racer = 1; racer <= kField.size(); ++racer) modRotation::Racers(racer).Name = kField[racer - 1];
    for (int lane = 1; lane <= 8; ++lane) {
      g.RacerNameByLane[size_t(lane)] = kField[lane - 1];
      modRotation::RacerByLaneHeat(lane, 1) = int16_t(lane);
    }
    // Lap times from 9.65 s to 14.2 s, the leader a lap ahead of some.
    g.HwTimeMs = 200000;
    for (int lane = 1; lane <= 8; ++lane) {
      const size_t l = size_t(lane);
      g.LapCountByLane[l] = int16_t(lane % 3 == 0 ? 11 : 12);
      g.ShownLapTimeMsByLane[l] = 9000 + lane * 650;
      g.BestLapMsByLane[l] = 8900 + lane * 611;
      g.LapEndMsByLane[l] = 190000 + lane * 733;
    }
    race::UpdateRaceScreen();
    window->ShowRaceScreen();
    settle();
  }

  // The size asked for (at least the window's smallest), once the window has it.
  void resizeTo(int width, int height) {
    const QSize size(std::max(width, window->minimumSizeHint().width()),
                     std::max(height, window->minimumSizeHint().height()));
    window->resize(size);
    EXPECT_TRUE(waitFor([&] { return window->size() == size; })) << size.width() << "x" << size.height();
    settle();
  }
  // Layouts done and cells placed.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }

  // Whether text fits the cell in the font the cell draws it in.
  static bool whole(const QLabel* label, const QString& text) {
    const auto* cell = static_cast<const RaceCell*>(label);
    return QFontMetricsF(cell->shownFont()).horizontalAdvance(text) <= cell->contentsRect().width();
  }
  // Every caption on screen, every name of the field in the name column and every header whole.
  bool allWhole() const {
    for (int row = 1; row <= 8; ++row) {
      for (const char* column : {"lblName", "lblLapNum", "lblLapTime", "lblBest", "lblLagTime"}) {
        const QLabel* cell = rowCell(*window, column, row);
        if (!whole(cell, cell->text())) return false;
      }
    }
    for (const QString& name : kField) {
      if (!whole(rowCell(*window, "lblName", 1), " " + name)) return false;
    }
    for (const char* name : {"lblNameHeader", "lblLapNumber", "lblLapTimeHeader", "lblBestLap", "lblLag"}) {
      const QLabel* header = control(*window, name);
      if (!whole(header, header->text())) return false;
    }
    return true;
  }
  // The same, each failure named. On an X server the window manager may still be configuring the
  // window (a busy machine delivers its last resize late): the columns are given until the bound of
  // a wait to follow it before they are judged.
  void expectAllWhole(const QString& where) {
    SCOPED_TRACE(where.toStdString());
    if (onXServer()) waitFor([&] {
        settle();
        return allWhole();
      });
    for (int row = 1; row <= 8; ++row) {
      for (const char* column : {"lblName", "lblLapNum", "lblLapTime", "lblBest", "lblLagTime"}) {
        const QLabel* cell = rowCell(*window, column, row);
        EXPECT_TRUE(whole(cell, cell->text())) << cell->objectName().toStdString() << " \""
                                               << cell->text().toStdString() << "\" in " << cell->width() << " px";
      }
    }
    for (const QString& name : kField) {
      EXPECT_TRUE(whole(rowCell(*window, "lblName", 1), " " + name)) << name.toStdString();
    }
    for (const char* name : {"lblNameHeader", "lblLapNumber", "lblLapTimeHeader", "lblBestLap", "lblLag"}) {
      const QLabel* header = control(*window, name);
      EXPECT_TRUE(whole(header, header->text())) << header->text().toStdString();
    }
  }
  static QFont shown(const QLabel* label) { return static_cast<const RaceCell*>(label)->shownFont(); }
};

}  // namespace

TEST_F(RaceColumns, EveryNameAndValueIsShownWholeAtEachWindowSize) {
  raceUnderWay();
  ASSERT_FALSE(rowCell(*window, "lblName", 1)->text().isEmpty());
  for (const QSize size : {QSize(640, 335), QSize(480, 400), QSize(930, 762), QSize(1400, 700)}) {
    resizeTo(size.width(), size.height());
    expectAllWhole(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height()));
    saveScreenshot(QStringLiteral("race-screen-%1x%2").arg(window->width()).arg(window->height()));
  }
  if (onXServer()) {
    window->showMaximized();
    ASSERT_TRUE(waitFor([&] { return window->isMaximized() && window->width() > 1400; }));
    settle();
    expectAllWhole(QStringLiteral("maximized"));
    saveScreenshot(QStringLiteral("race-screen-maximized"));
  }
}

TEST_F(RaceColumns, TheNameColumnTakesTheRoomAndTheNumberColumnsTheirValuesWidth) {
  raceUnderWay();
  resizeTo(1400, 700);
  const QFontMetricsF rows(shown(rowCell(*window, "lblName", 1)));
  // A lap time of 10 s and more shows as 12.34: no wider than that and a space or two of air.
  EXPECT_LE(rowCell(*window, "lblLapTime", 1)->width(),
            rows.horizontalAdvance("00.00") + 2 * rows.horizontalAdvance(' ') + 1);
  EXPECT_LE(rowCell(*window, "lblLapNum", 1)->width(),
            rows.horizontalAdvance("*0000") + 2 * rows.horizontalAdvance(' ') + 1);
  // The room left is the names'.
  EXPECT_GT(rowCell(*window, "lblName", 1)->width(), window->width() / 2);
  // Wide enough, the fonts are the ones asked for.
  EXPECT_EQ(shown(rowCell(*window, "lblName", 1)), rowCell(*window, "lblName", 1)->font());
}

TEST_F(RaceColumns, TooNarrowTheRowFontShrinksAndComesBackWhenTheRoomDoes) {
  raceUnderWay();
  resizeTo(1400, 700);
  const double asked = rowCell(*window, "lblName", 1)->font().pointSizeF();
  resizeTo(480, 700);
  const double narrow = shown(rowCell(*window, "lblName", 1)).pointSizeF();
  EXPECT_LT(narrow, asked);
  EXPECT_EQ(shown(rowCell(*window, "lblLapTime", 3)).pointSizeF(), narrow) << "every row cell in one font";
  // A larger font asked for (F9) cannot cut a name either.
  for (int k = 0; k < 6; ++k) window->IncreaseFontSize();
  settle();
  expectAllWhole(QStringLiteral("F9 while narrow"));
  resizeTo(1400, 700);
  EXPECT_EQ(shown(rowCell(*window, "lblName", 1)), rowCell(*window, "lblName", 1)->font());
  expectAllWhole(QStringLiteral("wide again"));
}

TEST_F(RaceColumns, ALongerNameOrALongerValueWidensItsColumn) {
  raceUnderWay();
  resizeTo(1400, 700);
  const int nameWidth = rowCell(*window, "lblName", 1)->width();
  // A late racer with a longer name than any before: the column makes room for it.
  modRotation::NumRacers = int16_t(kField.size() + 1);
  modRotation::Racers(kField.size() + 1).Name = "Maximiliana Wolfgangsdottir-Smythe";
  g.RacerNameByLane[3] = modRotation::Racers(kField.size() + 1).Name;
  race::UpdateRaceScreen();
  window->ShowRaceScreen();
  settle();
  EXPECT_TRUE(whole(rowCell(*window, "lblName", 1), " Maximiliana Wolfgangsdottir-Smythe"));
  EXPECT_GE(rowCell(*window, "lblName", 1)->width(), nameWidth);
  // A lap count past four digits.
  g.LapCountByLane[5] = 12345;
  race::UpdateRaceScreen();
  window->ShowRaceScreen();
  settle();
  expectAllWhole(QStringLiteral("five-digit lap count"));
}

TEST_F(RaceColumns, TheFirstStartShowsEightLanesWithNamesOfTwentyCharactersReadable) {
  // No placement kept yet: the window opens at its first-start size.
  raceUnderWay();
  expectAllWhole(QStringLiteral("first start"));
  EXPECT_EQ(shown(rowCell(*window, "lblName", 1)), rowCell(*window, "lblName", 1)->font())
      << "the row font as designed";
  for (int row = 1; row <= 8; ++row) {
    EXPECT_TRUE(rowCell(*window, "lblName", row)->isVisible());
    EXPECT_GE(rowCell(*window, "lblName", row)->height(), QFontMetrics(shown(rowCell(*window, "lblName", 1))).height());
  }
  saveScreenshot(QStringLiteral("race-screen-first-start"));
}
