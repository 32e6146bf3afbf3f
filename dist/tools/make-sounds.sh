#!/usr/bin/env bash
# Makes the shipped sound files from nothing but sox and espeak-ng, so that every file can be
# rebuilt here. Run from anywhere: bash dist/tools/make-sounds.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tone() { # file frequency seconds
  sox -n -r 22050 -c 1 -b 16 "$1" synth "$3" sine "$2" fade 0.005 "$3" 0.02 vol 0.6
}
tone "$here/Vynsound/beep.wav" 880 0.15
tone "$here/LapSound/beep.wav" 880 0.15
