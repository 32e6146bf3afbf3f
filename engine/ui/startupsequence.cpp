/*
 * Takes the window from load to show, then reports the end of the flash and the end of the splash
 * to notice_ separately.
 */
#include "engine/ui/startupsequence.h"

#include "engine/ui/frmvyntimer.h"

#include <QGuiApplication>

namespace vyn {

StartUpSequence::StartUpSequence(frmVynTimer& window, std::function<void()> beforeShow)
    : window_(window), beforeShow_(std::move(beforeShow)) {}

bool StartUpSequence::LoadAndShow() {
  const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const bool loaded = window_.Form_Load();
  if (loaded) {
    if (beforeShow_) beforeShow_();
    window_.show();
  }
  // Restored after a failed load too, so the application's own setting survives either result.
  QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
  return loaded;
}

void StartUpSequence::AfterShow() {
  window_.Form_Show();
  notice_.FlashDone();
}

void StartUpSequence::SplashEnded() { notice_.SplashEnded(); }

}  // namespace vyn
