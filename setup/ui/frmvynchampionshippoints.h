#pragma once
// The championship point system window: the points of each place and the add-laps switch. Closing
// it in any way saves the point tables.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vyn {

class frmVynChampionshipPoints : public QDialog {
  Q_OBJECT
public:
  explicit frmVynChampionshipPoints(QWidget* parent = nullptr);

  std::array<QLabel*, 9> lblPlacment{};
  std::array<QComboBox*, 9> cmbPoints{};
  QCheckBox* chkAddLapsToPoints = nullptr;

  // Reads the point-system file into the tables and shows them (a missing or damaged file is
  // reported; the window then shows the tables as they are).
  void LoadPointSystem();
  // File > Save & Exit: closes the window, which saves.
  void mnuSaveExit_Click();

protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

private:
  void save();
  bool saved_ = false;
};

// Shows the one point-system window without waiting, its values read from the file.
frmVynChampionshipPoints* ShowChampionshipPoints(QWidget* parent);

}  // namespace vyn
