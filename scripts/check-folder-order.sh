#!/usr/bin/env bash
# Fails when an #include runs against the one-way order of the source folders (docs/ARCHITECTURE.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
python=python3
if [ -x /usr/bin/python3 ]; then python=/usr/bin/python3; fi
exec "$python" "$root/scripts/folder_order.py" "$@"
