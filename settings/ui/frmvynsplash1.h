#pragma once
// The splash window: the program's first window. A key, a click or the first tick of its
// one-second timer closes it and shows the main window.
#include <QTimer>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;

namespace vyn {

class frmVynSplash1 : public QWidget {
  Q_OBJECT
public:
  // showMain runs once, when the splash ends: it shows the main window (whose load starts the
  // system).
  explicit frmVynSplash1(std::function<void()> showMain, QWidget* parent = nullptr);

  QLabel* imgQuorvel = nullptr;
  QFrame* Frame1 = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblVersion = nullptr;
  QTimer tmrDragSplash;

public slots:
  // Closes the splash and shows the main window, once.
  void EndSplash();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void()> showMain_;
  bool ended_ = false;
};

}  // namespace vyn
