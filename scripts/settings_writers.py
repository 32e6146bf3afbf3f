#!/usr/bin/env python3
"""Fails when a settings value of the race state `g` is written outside the settings object.

Each value below is written by the load, apply and set steps of `appSettings()`
(settings/appsettings.cpp), each by one rule; docs/ARCHITECTURE.md lists which step writes which
value. Besides them only the reset of the whole state and the race-format record's whole copies
write these values; a copy of a whole record is not a write this check sees. A write here is an assignment (=, +=, ...), an increment or a decrement, taking the
value's address, or binding a reference that is not const to it. A value handed to a function
that takes it by reference is not seen: such a call belongs in the settings object too.

Tests, benchmarks and fuzz targets set the state up as they need and are not read. The tree
read is the one above this script, or VYN_SETTINGS_WRITERS_ROOT when set (the check's own test).
"""
import os
import re
import sys

OWNER = "settings/appsettings.cpp"

VALUES = [
    # The installation settings.
    "NumLanes", "CommPort", "DemoMode", "ScaleText", "ScaleFactor", "SpeedMultiplierByLane",
    # The options.
    "MinLapTimeSec", "FirstLapMinus1", "StartDelaySec", "MinLapBreakOut", "CoastTimeMs",
    "CoastCountedMs", "CoastUncountedMs", "PenaltyDelaySec",
    "RaceFormat.DelayViewSec", "RaceFormat.DelayRotateSec",
    # The race type's practice flag.
    "IsPractice",
]

# Folders that hold no program source, or source that sets state up for itself.
SKIPPED = {"tests", "bench", "fuzz", "dist", "docs", "scripts", ".git", ".ci"}

STRING = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
LINE_COMMENT = re.compile(r"//[^\n]*")


def code_of(text):
    """The text with comments and string literals blanked, line ends kept."""
    blank = lambda m: re.sub(r"[^\n]", " ", m.group(0))
    text = BLOCK_COMMENT.sub(blank, text)
    text = STRING.sub(blank, text)
    return LINE_COMMENT.sub(blank, text)


def patterns(value):
    name = r"\bg\s*\.\s*" + r"\s*\.\s*".join(re.escape(part) for part in value.split(".")) + r"\b"
    index = r"(?:\s*\[[^\]]*\])*"
    return [
        re.compile(name + index + r"\s*(?:[-+*/%&|^]|<<|>>)?=(?!=)"),
        re.compile(name + index + r"\s*(?:\+\+|--)"),
        re.compile(r"(?:\+\+|--)\s*" + name),
        re.compile(r"(?<![&\w)\]])&" + name),
        re.compile(r"&\s*\w+\s*=\s*" + name + index + r"\s*[;,)]"),
    ]


def sources(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED and not d.startswith("build")]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, root).replace(os.sep, "/")


def main():
    root = os.environ.get("VYN_SETTINGS_WRITERS_ROOT") or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    checks = [(value, patterns(value)) for value in VALUES]
    faults = []
    for path, rel in sources(root):
        if rel == OWNER:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = code_of(f.read()).split("\n")
        for number, line in enumerate(lines, 1):
            for value, found in checks:
                for pattern in found:
                    match = pattern.search(line)
                    if not match:
                        continue
                    # A reference bound to the value reads it only when it is const.
                    if pattern is found[-1] and re.search(r"\bconst\b", line[: match.start() + 1]):
                        continue
                    faults.append(f"{rel}:{number}: g.{value} is written outside the settings object ({OWNER})")
                    break
    for fault in faults:
        print(fault)
    if faults:
        print("Ask the settings object to load, apply or set the value instead (docs/ARCHITECTURE.md).")
        return 1
    print(f"Settings values of g written by {OWNER} alone: {len(VALUES)} values checked.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
