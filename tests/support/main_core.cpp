// Test main for logic tests: a core application only, no window system. The test program ends the
// way the program does.
#include "platform/processend.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
int runTests(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
}  // namespace

int main(int argc, char** argv) { vyn::endProcess(runTests(argc, argv)); }
