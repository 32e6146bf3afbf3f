// The rotation table window on a real X server with a window manager that frames it (1920 x 1080
// at 96 dpi): at its default size every name, title and number is shown whole in the fonts the
// screen draws, the window with its frame is on the screen, and the font follows the window. The
// racer selection shows every name placed in a lane or a sit-out slot whole.
#include "results/ui/gridview.h"
#include "settings/appsettings.h"
#include "settings/ui/formsettings.h"
#include "setup/ui/frmnextheat.h"
#include "setup/ui/frmselectracers.h"
#include "rotationtablecheck.h"
#include "setupfixture.h"
#include "support/xserver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace vyn;

namespace {

class RotationWindowOnScreen : public vyntest::SetupTest {
protected:
  void SetUp() override {
    SetupTest::SetUp();
    modFormSettings::SetFormSettingsFolder(SettingsFolder);
  }
  void TearDown() override {
    UnloadNextHeat();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modFormSettings::SetFormSettingsFolder("");
  }
  // Names of 20 characters and more for racers 1..racers.
  void longNames(int racers) {
    const QStringList names = {"Anna Bergstrom-Larsen", "Bartholomew Fitzgerald", "Christina Oyelaran-Kim",
                               "Dmitri Vasquez-Holten", "Evangeline Thornbury", "Maximilian Ostrowski",
                               "Wilhelmina Castellano", "Jonathan Abernathy-Ray", "Penelope Whitmoreland",
                               "Sebastian Kowalczyk-Li", "Rosalind Featherstone", "Konstantin Papadakis"};
    for (int racer = 1; racer <= racers; ++racer) {
      modRotation::Racers(racer).Name = names[(racer - 1) % names.size()];
    }
  }
  // Every cell shows its text whole, and every column is in the width the grid shows.
  static void expectEveryTextWhole(frmNextHeatWindow* window) { vyntest::expectRotationTextsWhole(window); }
};

TEST_F(RotationWindowOnScreen, EightLanesOfLongNamesAreShownWholeAndTheFontFollowsTheWindow) {
  ASSERT_TRUE(vyntest::onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  g.NumLanes = 8;
  field("12345678", 4);
  longNames(12);
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyntest::showFramed(*window));
  const QRect screen = window->screen()->geometry();
  EXPECT_TRUE(screen.contains(vyntest::frameOf(*window))) << vyntest::text(vyntest::frameOf(*window));
  // The window's own font: the screen is wide enough for the names.
  EXPECT_EQ(window->grdgrid->font().pointSizeF(), QApplication::font().pointSizeF());
  expectEveryTextWhole(window);
  vyntest::saveScreenshot(QStringLiteral("rotation-table-8-lanes"));

  const double shown = window->grdgrid->font().pointSizeF();
  const QSize larger(std::min(window->width() * 5 / 4, screen.width() - 40), window->height() * 5 / 4);
  window->resize(larger);
  ASSERT_TRUE(vyntest::waitFor([&] { return window->size() == larger; }));
  QCoreApplication::processEvents();
  EXPECT_GT(window->grdgrid->font().pointSizeF(), shown);
  expectEveryTextWhole(window);

  const QSize smaller(window->width() * 2 / 3, window->height() * 2 / 3);
  window->resize(smaller);
  ASSERT_TRUE(vyntest::waitFor([&] { return window->size() == smaller; }));
  QCoreApplication::processEvents();
  EXPECT_LT(window->grdgrid->font().pointSizeF(), shown);
  expectEveryTextWhole(window);
}

TEST_F(RotationWindowOnScreen, ATableTallerThanTheScreenIsShownInAWindowOnTheScreen) {
  ASSERT_TRUE(vyntest::onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  field("1234", 96);  // 100 heats
  longNames(100);
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyntest::showFramed(*window));
  const QRect screen = window->screen()->geometry();
  EXPECT_EQ(window->table().HeightTwips, screen.height() * 15 - 1200);
  EXPECT_EQ(window->height(), screen.height() - 80);
  EXPECT_TRUE(screen.contains(vyntest::frameOf(*window))) << vyntest::text(vyntest::frameOf(*window));
  EXPECT_GT(window->grdgrid->verticalScrollBar()->maximum(), 0);
  expectEveryTextWhole(window);
}

// The table of a long event opened where the window was last closed, low on the screen: the
// table's height (the screen's height less 80 px) would take the window's frame past the bottom of
// the screen, so the window moves up as far as its frame needs, and scrolled to its end the table
// shows its last heat whole on the screen.
TEST_F(RotationWindowOnScreen, ALongTableOpenedLowOnTheScreenMovesUpUntilItsFrameIsWhole) {
  ASSERT_TRUE(vyntest::onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  // Closed at 381, 320 (twips: 5715, 4800), 600 x 400 px.
  modFormSettings::WritePlacement("frmNextHeat", {4800, 5715, 9000, 6000});
  field("1234", 184);  // 188 heats
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyntest::showFramed(*window));
  const QRect area = window->screen()->availableGeometry();
  EXPECT_EQ(window->table().HeightTwips, window->screen()->geometry().height() * 15 - 1200);
  std::optional<QRect> frame;
  EXPECT_TRUE(vyntest::waitFor([&] {
    frame = vyntest::FrameOnScreen(*window).frame();
    return frame && area.contains(*frame) && frame->bottom() == area.bottom();
  })) << (frame ? frame->y() : -1) << " " << (frame ? frame->height() : -1);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->left(), 381);
  EXPECT_EQ(window->height(), window->screen()->geometry().height() - 80) << "moved, not made smaller";
  GridView* view = window->grdgrid;
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const int lastRow = window->table().grid.rows() - 1;
  ASSERT_EQ(window->table().grid.textMatrix(lastRow, 0), "Heat 188");
  const int bottom = view->rowViewportPosition(lastRow) + view->rowHeight(lastRow);
  EXPECT_LE(bottom, view->viewport()->height());
  EXPECT_LE(view->viewport()->mapToGlobal(QPoint(0, bottom)).y(), area.bottom() + 1);
  vyntest::saveScreenshot(QStringLiteral("rotation-table-moved-up"));

  // Opened there again while the window manager is held up, as on a busy machine: the window waits
  // for its frame, then moves up the same way.
  // Done with the first showing before it is held: it is not stopped while it holds the X server.
  ASSERT_TRUE(vyntest::windowManagerCaughtUp(*window));
  UnloadNextHeat();
  modFormSettings::WritePlacement("frmNextHeat", {4800, 5715, 9000, 6000});
  vyntest::WindowManagerHeld held;
  ASSERT_TRUE(held.took());
  window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  QCoreApplication::processEvents();
  ASSERT_TRUE(held.resume());
  EXPECT_TRUE(vyntest::waitFor([&] {
    frame = vyntest::FrameOnScreen(*window).frame();
    return frame && area.contains(*frame) && frame->bottom() == area.bottom() && frame->left() == 381;
  })) << (frame ? frame->x() : -1) << "," << (frame ? frame->y() : -1) << " " << (frame ? frame->height() : -1);
}

class SelectRacersOnScreen : public vyntest::SetupTest {
protected:
  void TearDown() override {
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Moves a name of the race list to a lane or sit-out slot with the place's button.
  void place(const QString& name, QPushButton* button) {
    const QList<QListWidgetItem*> found = window->lstRace->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    window->lstRace->setCurrentItem(found.front());
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->click();
  }
  // The labels whose name does not show whole, measured with the font the label draws in.
  static QStringList cut(const QList<QLabel*>& labels) {
    QStringList out;
    for (const QLabel* label : labels) {
      const int needs = QFontMetrics(label->font()).horizontalAdvance(label->text());
      if (label->text().isEmpty() || needs > label->contentsRect().width())
        out << QStringLiteral("%1 '%2' needs %3 px, has %4").arg(label->objectName(), label->text()).arg(needs).arg(label->contentsRect().width());
    }
    return out;
  }
  QPointer<frmSelectRacersWindow> window;
};

TEST_F(SelectRacersOnScreen, ANamePlacedInALaneOrASitOutSlotIsShownWhole) {
  ASSERT_TRUE(vyntest::onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  // The name an operator found cut, twenty of the widest letters, and names longer than twenty.
  const QStringList names = {"Mwamba Wembley-woods", "WWWWWWWWWWWWWWWWWWWW", "Maximiliana Oberstein-Wembley Ng",
                             "Bartholomew Fitzgerald-Okonkwo", "Wilhelmina Castellano-Whitmoreland",
                             "Christina Oyelaran-Kim Whitmoreland-Castellano"};
  writeRoster(names);
  heatFormat(RaceTypes::RoundRobinTimedHeats);  // four lanes in a row, sit-outs
  window = ShowSelectRacers(nullptr, false);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyntest::showFramed(*window));
  window->cmdAddAll->click();
  QList<QLabel*> labels;
  for (int lane = 1; lane <= 4; ++lane) {
    place(names[lane - 1], window->cmdOK[size_t(lane)]);
    labels << window->lblName[size_t(lane)];
  }
  for (int slot = 1; slot <= 2; ++slot) {
    place(names[3 + slot], window->cmdSitOut[size_t(slot)]);
    labels << window->lblNameSitOut[size_t(slot)];
  }
  // The window manager gives the window the size its names need in its own time.
  vyntest::waitFor([&] { return cut(labels).isEmpty(); });
  EXPECT_EQ(cut(labels), QStringList());
  EXPECT_TRUE(window->screen()->geometry().contains(vyntest::frameOf(*window))) << vyntest::text(vyntest::frameOf(*window));
  vyntest::saveScreenshot(QStringLiteral("select-racers-long-names"));
}

// A long event's table opens with its lane and colour title rows and the print cell at the top and
// heat 1 right below them; scrolled to its end, the title rows are still there, and the print cell
// still prints.
TEST_F(RotationWindowOnScreen, ALongEventsTitleRowsAndPrintCellStayInView) {
  ASSERT_TRUE(vyntest::onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  appSettings().installationControls.TrackBackColor[1] = 0x800000;  // navy
  field("1234", 96);  // 100 heats
  longNames(100);
  modRotation::CurHeat = 40;
  g.CheckeredShown = -1;  // heats 1..40 in yellow
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyntest::showFramed(*window));
  GridView* view = window->grdgrid;
  const int laneRow = view->rowHeight(0) / 2;
  const int colourRow = view->rowHeight(0) + view->rowHeight(1) / 2;
  const int firstHeat = view->rowHeight(0) + view->rowHeight(1) + view->rowHeight(2) / 2;
  const auto at = [view](int col, int y) { return QPoint(view->columnViewportPosition(col) + 1, y); };
  const auto shown = [view](QPoint inside) { return view->grab().toImage().pixelColor(inside + view->viewport()->pos()); };
  const auto pressPrintCell = [&] {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(0, laneRow));
    QCoreApplication::processEvents();
  };
  ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
  vyntest::saveScreenshot(QStringLiteral("rotation-table-long-opened"));
  EXPECT_EQ(shown(at(1, laneRow)), QColor(0, 0, 128));
  EXPECT_EQ(view->indexAt(at(1, firstHeat)).row(), 2);
  EXPECT_EQ(shown(at(1, firstHeat)), QColor(255, 255, 0));
  pressPrintCell();
  ASSERT_EQ(seams.printer.documents().size(), 1);
  EXPECT_EQ(seams.printer.documents()[0].name, "Rotation");
  EXPECT_EQ(window->table().grid.textMatrix(0, 0), frmNextHeat::kPrinting);

  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  vyntest::saveScreenshot(QStringLiteral("rotation-table-long-scrolled"));
  EXPECT_EQ(shown(at(1, laneRow)), QColor(0, 0, 128));
  EXPECT_EQ(shown(at(2, colourRow)), view->palette().color(QPalette::Button));
  EXPECT_EQ(view->indexAt(QPoint(at(1, 0).x(), view->viewport()->height() - 2)).row(), window->table().grid.rows() - 1);
  pressPrintCell();
  EXPECT_EQ(seams.printer.documents().size(), 2);
}

}  // namespace
