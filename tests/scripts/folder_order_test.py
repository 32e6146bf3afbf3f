#!/usr/bin/env python3
"""The folder check reads every spelling of an include: each upward include below fails it, each
downward or outside one passes. Each case runs the check on a small tree of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "folder_order.py")

UPWARD = [
    ("quoted from the top", "model/low.cpp", '#include "engine/high.h"'),
    ("angle brackets", "model/low.cpp", "#include <engine/high.h>"),
    ("relative to the file", "model/low.cpp", '#include "../engine/high.h"'),
    ("relative through a subfolder", "model/deep/low.h", '#include "../../engine/high.h"'),
    ("a detour through another folder", "model/low.cpp", '#include "settings/../engine/high.h"'),
    ("a doubled slash", "model/low.cpp", '#include "engine//high.h"'),
    ("no blank after include", "model/low.cpp", '#include<engine/high.h>'),
    ("blanks around the hash", "model/low.cpp", '  #  include "engine/high.h"'),
    ("a window header from the core", "engine/high.cpp", '#include "engine/ui/window.h"'),
    ("a window header, relative", "engine/high.cpp", '#include "ui/window.h"'),
]

PASSING = [
    ("downward, quoted", "engine/high.cpp", '#include "model/low.h"'),
    ("downward, angle brackets", "engine/high.cpp", "#include <model/low.h>"),
    ("downward, relative", "engine/high.cpp", '#include "../model/low.h"'),
    ("own folder, bare name", "model/low.cpp", '#include "low.h"'),
    ("a library header", "model/low.cpp", "#include <vector>"),
    ("a name outside the tree", "model/low.cpp", '#include "../../../engine/high.h"'),
]


def run_check(path, line):
    with tempfile.TemporaryDirectory() as root:
        for name in ("engine/high.h", "engine/ui/window.h", "model/low.h", path):
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "a", encoding="utf-8") as f:
                f.write("#pragma once\n")
        with open(os.path.join(root, path), "a", encoding="utf-8") as f:
            f.write(line + "\n")
        env = dict(os.environ, VYN_FOLDER_ORDER_ROOT=root)
        return subprocess.run([sys.executable, CHECK], env=env, capture_output=True, text=True)


def run_tree(files):
    """The check on a tree of the given files (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write("#pragma once\n" + text)
        env = dict(os.environ, VYN_FOLDER_ORDER_ROOT=root)
        return subprocess.run([sys.executable, CHECK], env=env, capture_output=True, text=True)


class FolderOrderTest(unittest.TestCase):
    def test_every_spelling_of_an_upward_include_fails(self):
        for what, path, line in UPWARD:
            with self.subTest(what):
                result = run_check(path, line)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("runs against the folder order", result.stdout)

    def test_downward_own_and_outside_includes_pass(self):
        for what, path, line in PASSING:
            with self.subTest(what):
                result = run_check(path, line)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_hook_struct_is_made_from_its_slot_list_and_visited(self):
        listed = "#define LOW_SLOTS(SLOT) SLOT(void(), redraw)\nstruct LowCalls {\n  VYN_HOOK_SLOTS(LOW_SLOTS)\n};\n"
        by_hand = "struct LowCalls {\n  std::function<void()> redraw;\n};\n"
        registry = '#include "model/low.h"\nvoid visitAll() { hook("LowCalls", lowCalls()); }\n'
        cases = [
            ("listed and visited", listed, registry, None),
            ("slots written by hand", by_hand, registry, "declares its slots outside a slot list"),
            ("listed, not visited", listed, "", "is not visited by the hook registry"),
        ]
        for what, header, hooks, problem in cases:
            with self.subTest(what):
                result = run_tree({"model/low.h": header, "engine/hooks.cpp": hooks})
                if problem is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(problem, result.stdout)


if __name__ == "__main__":
    unittest.main()
