#pragma once
// The rotation table window: the heat rotation of the event, the heats run so far in yellow, and
// a print cell in its top-left corner.
#include "setup/rotationtable.h"

#include <QTimer>
#include <QWidget>

namespace vyn {

class GridView;

class frmNextHeatWindow : public QWidget {
  Q_OBJECT
public:
  explicit frmNextHeatWindow(QWidget* parent = nullptr);
  ~frmNextHeatWindow() override;
  RotationTable& table() { return table_; }
  GridView* grdgrid = nullptr;
  // Puts "Print Grid" back 6 s after a print.
  QTimer tmrPrint;
  // Sizes the window and the grid from the table.
  void ApplySize();
  // The table laid out for the window's size: the font follows the window while every text stays
  // whole.
  void Relayout();

protected:
  // Keeps the window's place for the next time it opens (not when minimized or maximized).
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  double twipsPerPixel() const;
  RotationTable table_;
};

// Shows the one rotation table window without waiting (loaded anew each time it is opened).
frmNextHeatWindow* ShowNextHeat(QWidget* parent);
// Closes the rotation table window when it is open.
void UnloadNextHeat();

}  // namespace vyn
