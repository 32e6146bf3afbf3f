#pragma once
// The splash window: the program's first window, on top of the others. A key, a click or the
// first tick of its one-second timer closes it.
#include <QTimer>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;

namespace vyn {

class frmVynSplash1 : public QWidget {
  Q_OBJECT
public:
  // ended runs once, when the splash has closed.
  explicit frmVynSplash1(std::function<void()> ended, QWidget* parent = nullptr);

  QLabel* imgQuorvel = nullptr;
  QFrame* Frame1 = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblVersion = nullptr;
  QTimer tmrDragSplash;

public slots:
  // Closes the splash, once.
  void EndSplash();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void()> ended_;
  bool closed_ = false;
};

}  // namespace vyn
