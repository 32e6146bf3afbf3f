// The emulator's side of the protocol, without a port.
#include "track/emulator/trackemulator.h"

#include <gtest/gtest.h>

using vyn::emulator::TrackEmulator;

TEST(TrackEmulator, AnswersAndReportsOnlyWhileStarted) {
  TrackEmulator emu("V2.5");
  // The input is cut inside a command: "i0" waits until "7\n" arrives, and the two are logged as
  // one "i07\n". Of these nine commands V alone draws an answer.
  emu.receive("V\nA4\nC1\nD2\nI1\ni0");
  emu.receive("7\nW0\nB0\nR\n");
  EXPECT_EQ(emu.takeOutput(), QByteArray("V2.5\r\n"));
  EXPECT_EQ(emu.commands(), (QList<QByteArray>{"V\n", "A4\n", "C1\n", "D2\n", "I1\n", "i07\n", "W0\n", "B0\n", "R\n"}));
  EXPECT_EQ(emu.relay(), QByteArray("R"));

  // Paused: no clock, no crossing; the track call always goes out.
  emu.advance(500);
  EXPECT_FALSE(emu.cross(1));
  emu.trackCall();
  EXPECT_EQ(emu.takeOutput(), QByteArray("W"));

  emu.receive("S");
  emu.advance(1200);
  EXPECT_TRUE(emu.cross(2));
  EXPECT_TRUE(emu.cross(3));
  emu.advance(40);
  emu.receive("Pn5\n");
  EXPECT_FALSE(emu.started());
  // 1200 goes out ahead of lane 2's B; lane 3's C falls in the same millisecond and needs no
  // number. P then flushes the remaining 40, so 1240 ms are reported in all.
  EXPECT_EQ(emu.takeOutput(), QByteArray("1200\rBC40\r"));
  EXPECT_EQ(emu.reportedMs(), 1240);
  EXPECT_EQ(emu.relay(), QByteArray("n5"));

  emu.setSensorStatus(9);
  emu.receive("T");
  EXPECT_EQ(emu.takeOutput(), QByteArray("9\r"));
  // The first nine entries are the commands checked above.
  EXPECT_EQ(emu.commands().mid(9), (QList<QByteArray>{"S", "P", "n5\n", "T"}));
}

TEST(TrackEmulator, EscapedTextReadsBack) {
  QByteArray all;
  for (int c = 0; c < 256; ++c) all += char(c);
  EXPECT_EQ(vyn::emulator::unescaped(vyn::emulator::escaped(all)), all);
  EXPECT_EQ(vyn::emulator::escaped("A4\n\r\"x"), QByteArray("A4\\n\\r\\\"x"));
}
