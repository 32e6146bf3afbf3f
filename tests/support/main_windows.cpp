// Test main for window tests: a QApplication on the offscreen platform unless told otherwise. The
// test program ends the way the program does.
#include "platform/processend.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
int runTests(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VynTimer961"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vyn::endProcess(runTests(argc, argv));
}
