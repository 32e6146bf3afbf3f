#!/usr/bin/env bash
# Fails when a settings value of the race state is written outside the settings object
# (docs/ARCHITECTURE.md, "Settings values").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
python=python3
if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; fi
exec "$python" "$root/scripts/settings_writers.py" "$@"
