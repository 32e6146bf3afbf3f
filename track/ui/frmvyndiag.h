#pragma once
// The diagnostics window "Test" (modal), the sensor status window and the information window
// about the USB-serial converter's driver. Each draws the core's model of it and forwards its
// events to the procedures there.
#include "track/usbserial.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vyn {

class RaceCell;

class frmVynDiagWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmVynDiagWindow(QWidget* parent = nullptr);

  QGroupBox* fraTrackCallSwitchStatus = nullptr;
  QLabel* lblTrackCallSwitchStatus = nullptr;
  QGroupBox* fraSensorDiagnostic = nullptr;
  std::array<RaceCell*, 9> lblLaneNumber{};  // lanes 1..8
  std::array<RaceCell*, 9> lblHit{};
  QPushButton* cmdReset = nullptr;
  QGroupBox* fraTrackPower = nullptr;
  QRadioButton* optOn = nullptr;
  QRadioButton* optOff = nullptr;
  QPlainTextEdit* txtDiag = nullptr;
  QLabel* lblProbe = nullptr;  // the port being tried while ports are probed
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdHelp = nullptr;
  QTimer tmrDiag;

  // Draws the core's diagnostics window.
  void ShowModel();
  // True once the load step (with its port probe) has finished.
  bool Loaded() const { return loaded_; }

public slots:
  void tmrDiag_Timer();
  // Every way of closing comes here: while ports are probed the probe is stopped and the window
  // closes once it has; otherwise the interface is paused and unpowered, then the window closes.
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Form_Load();
  bool loadStarted_ = false;
  bool loaded_ = false;
  bool closeWhenLoaded_ = false;
  int closeResult_ = 0;
};

class frmStatusWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmStatusWindow(QWidget* parent = nullptr);
  QPlainTextEdit* txtMsg = nullptr;
  QPushButton* OK = nullptr;
  void ShowModel();
};

// "USB to serial driver": the converters found with their port, maker and ids, whether this user
// may open each one, and what to do when not. Nothing is installed and no rights are asked for.
class frmUSBdriver : public QDialog {
  Q_OBJECT
public:
  using Source = std::function<QVector<usbserial::Converter>()>;
  // source lists the converters (the system's by default).
  explicit frmUSBdriver(QWidget* parent = nullptr, Source source = usbserial::FindConverters);
  QPlainTextEdit* txtInfo = nullptr;
  QPushButton* cmdOK = nullptr;
  // Lists the converters anew.
  void Refresh();

private:
  Source source_;
};

}  // namespace vyn
