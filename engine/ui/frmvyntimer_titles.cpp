// The main window's titles and flags: window caption, race title, flag picture, race-over colour,
// the column header clicks and the column choices kept at the end of the program.
#include "settings/captions.h"
#include "engine/columnheaders.h"
#include "engine/finishrules.h"
#include "engine/ui/frmvyntimer.h"
#include "model/racescreen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace vyn {

namespace {

constexpr int kFlagWidth = 60;
constexpr int kFlagHeight = 40;

// The flag pictures: green, idle, white, red, yellow and checkered; an empty picture for none.
QPixmap flagPixmap(int16_t picture) {
  // The label imgQuorvel has the same fixed size as this pixmap, so the picture fills it without
  // scaling.
  QPixmap pixmap(kFlagWidth, kFlagHeight);
  // A new pixmap has undefined pixels, so it is cleared first. The default case returns it in this
  // state, which wipes the previous flag from the label.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // The cloth is 52 by 28 pixels, starting one pixel to the right of the pole, which covers x 2 to
  // 4.
  const QRect cloth(6, 2, kFlagWidth - 8, kFlagHeight - 12);
  const auto pole = [&painter] { painter.fillRect(QRect(2, 2, 3, kFlagHeight - 2), QColor(90, 90, 90)); };
  switch (picture) {
    case FlagPicture::Green:
      pole();
      painter.fillRect(cloth, QColor(0, 170, 0));
      break;
    case FlagPicture::Idle:
      pole();
      painter.fillRect(cloth, QColor(190, 190, 190));
      break;
    case FlagPicture::White:
      pole();
      painter.fillRect(cloth, Qt::white);
      painter.setPen(QColor(120, 120, 120));
      // A one-pixel pen draws the right and bottom edges just outside the rectangle given, so it
      // is shrunk by one to keep the outline on the cloth.
      painter.drawRect(cloth.adjusted(0, 0, -1, -1));
      break;
    case FlagPicture::Red:
      pole();
      painter.fillRect(cloth, QColor(220, 0, 0));
      break;
    case FlagPicture::Yellow:
      pole();
      painter.fillRect(cloth, QColor(255, 220, 0));
      break;
    case FlagPicture::Checkered: {
      pole();
      // Four rows fill the height exactly: 28 / 4 gives squares of 7 pixels.
      const int square = cloth.height() / 4;
      for (int row = 0; row < 4; ++row) {
        for (int col = 0; col * square < cloth.width(); ++col) {
          // The width is no multiple of 7, so the last column is cut at the cloth's edge: column 7
          // starts at x 55 and gets 58 - 55 = 3 pixels.
          const QRect cell(cloth.left() + col * square, cloth.top() + row * square,
                           std::min(square, cloth.right() + 1 - (cloth.left() + col * square)), square);
          painter.fillRect(cell, (row + col) % 2 == 0 ? Qt::black : Qt::white);
        }
      }
      break;
    }
    default:
      break;
  }
  return pixmap;
}

}  // namespace

void frmVynTimer::buildTitles() {
  auto* outer = qobject_cast<QVBoxLayout*>(centralWidget()->layout());
  lblRaceFormat = new QLabel(this);
  lblRaceFormat->setObjectName(QStringLiteral("lblRaceFormat"));
  lblRaceFormat->setAlignment(Qt::AlignCenter);
  QFont titleFont = lblRaceFormat->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblRaceFormat->setFont(titleFont);
  imgQuorvel = new QLabel(this);
  imgQuorvel->setObjectName(QStringLiteral("imgQuorvel"));
  imgQuorvel->setFixedSize(kFlagWidth, kFlagHeight);
  auto* top = new QHBoxLayout();
  top->addWidget(imgQuorvel);
  top->addWidget(lblRaceFormat, 1);
  // An empty space as wide as the flag balances it, so the title is centred on the window and not
  // on the room left beside the flag.
  top->addSpacing(kFlagWidth);
  if (outer) outer->insertLayout(0, top);

  for (QLabel* header : {lblBestLap, lblLag, lblLapNumber}) header->setCursor(Qt::PointingHandCursor);
}

void frmVynTimer::ShowLaneControls() {
  modVynTimer::ShowLaneControls();
  bool any = false;
  // Lanes count from 1, so entry 0 of both arrays is not touched here.
  for (int row = 1; row <= 8; ++row) {
    const bool shown = windowTitles.LaneControlsVisible[size_t(row)];
    lblLapNumT[size_t(row)]->setVisible(shown);
    any = any || shown;
  }
  // The heading stays as long as at least one lane shows its lap number.
  lblTlap->setVisible(any);
  LayOutRaceColumns();
}

void frmVynTimer::ShowTitles() {
  // An empty caption leaves the window's present title alone.
  if (!windowTitles.Caption.isEmpty()) setWindowTitle(windowTitles.Caption);
  lblRaceFormat->setText(windowTitles.lblRaceFormat);
  // The picture last shown is remembered, so repeated calls do not draw the same flag again.
  if (shownFlag_ != flagDisplay.Picture) {
    shownFlag_ = flagDisplay.Picture;
    imgQuorvel->setPixmap(flagPixmap(shownFlag_));
  }
  if (shownRaceOverColor_ != flagDisplay.RaceOverForeColor) {
    shownRaceOverColor_ = flagDisplay.RaceOverForeColor;
    // Values other than these two are shown as yellow.
    const QString color = shownRaceOverColor_ == kColorRed     ? QStringLiteral("#FF0000")
                          : shownRaceOverColor_ == 0x00FF00 ? QStringLiteral("#00FF00")
                                                            : QStringLiteral("#FFFF00");
    lblRaceOver->setStyleSheet(QStringLiteral("color: %1; background: black; font-weight: bold;").arg(color));
  }
}

void frmVynTimer::SetHeightTwips(int32_t twips) {
  if (twips <= 0) return;
  // A twip is 1/1440 inch: at 96 dpi, 7200 twips become 480 pixels. The result is raised to the
  // layout's minimum height if it is smaller.
  const int pixels = int(double(twips) * logicalDpiY() / 1440.0);
  resize(width(), std::max(pixels, minimumSizeHint().height()));
}

bool frmVynTimer::eventFilter(QObject* watched, QEvent* event) {
  // Keys are tried first, then labels; returning true keeps a handled event from reaching the
  // watched object.
  if (keyEvent(watched, event) || labelEvent(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vyn
