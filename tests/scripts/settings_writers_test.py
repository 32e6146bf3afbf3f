#!/usr/bin/env python3
"""The settings-writer check finds a second writer of a settings value in every form a write takes,
and lets reads, the settings object itself and test code pass. Each case runs the check on a
small tree of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "settings_writers.py")

SECOND_WRITERS = [
    ("an assignment", "engine/start.cpp", "  g.FirstLapMinus1 = int16_t(first - 1);"),
    ("an assignment without blanks", "track/port.cpp", "g.CommPort=n;"),
    ("a compound assignment", "engine/start.cpp", "  g.MinLapTimeSec += 0.5f;"),
    ("a lane of a lane array", "engine/window.cpp", "  g.SpeedMultiplierByLane[size_t(lane)] = m;"),
    ("an increment", "engine/window.cpp", "  ++g.NumLanes;"),
    ("a decrement after", "engine/window.cpp", "  g.NumLanes--;"),
    ("a field of the race format", "engine/start.cpp", "  g.RaceFormat.DelayViewSec = 155;"),
    ("its address", "engine/start.cpp", "  readInto(&g.ScaleFactor);"),
    ("a reference bound to it", "engine/start.cpp", "  auto& lanes = g.NumLanes;"),
    ("a qualified name", "setup/dialog.cpp", "  vyn::g.IsPractice = -1;"),
]

READS = [
    ("a comparison", "engine/start.cpp", "  if (g.NumLanes == 4 && g.CommPort != 0) return;"),
    ("an ordering", "engine/start.cpp", "  for (int lane = 1; lane <= g.NumLanes; ++lane) {}"),
    ("a copy", "engine/start.cpp", "  const float m = g.MinLapTimeSec;"),
    ("a const reference", "engine/start.cpp", "  const auto& lanes = g.SpeedMultiplierByLane;"),
    ("a logical and", "engine/start.cpp", "  const bool b = ready &&g.DemoMode;"),
    ("a comment", "engine/start.cpp", "  // g.NumLanes = 4 was the old rule"),
    ("a text", "engine/start.cpp", '  log("g.NumLanes = 4");'),
    ("another value", "engine/start.cpp", "  g.NumLanesShown = 4;"),
    ("the settings object", "settings/appsettings.cpp", "  g.NumLanes = lanes;"),
    ("a test", "tests/engine/start_test.cpp", "  g.NumLanes = 4;"),
]


def run_check(path, line):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write("void f() {\n" + line + "\n}\n")
        env = dict(os.environ, VYN_SETTINGS_WRITERS_ROOT=root)
        return subprocess.run([sys.executable, CHECK], env=env, capture_output=True, text=True)


class SettingsWritersTest(unittest.TestCase):
    def test_every_form_of_a_second_writer_fails(self):
        for what, path, line in SECOND_WRITERS:
            with self.subTest(what):
                result = run_check(path, line)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(path + ":2: g.", result.stdout)

    def test_reads_the_owner_and_tests_pass(self):
        for what, path, line in READS:
            with self.subTest(what):
                result = run_check(path, line)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
