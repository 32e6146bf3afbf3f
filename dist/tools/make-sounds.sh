#!/usr/bin/env bash
# Makes the shipped sound files from nothing but sox and espeak-ng, so that every file can be
# rebuilt here. Run from anywhere: bash dist/tools/make-sounds.sh
# Needs the Debian packages sox and espeak-ng. Every file is 22050 Hz, mono, 16-bit PCM;
# announcements are spoken by espeak-ng, the short signals are tones made by sox.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
race="$here/Vynsound"
lap="$here/LapSound"
mkdir -p "$race" "$lap"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Repeatable noise and no dither, so that a rebuild gives the same bytes.
export SOX_OPTS="-R -D"

# Writes the finished file: 22050 Hz mono 16-bit, peak at -1 dB, no header comment.
finish() { # input output
  sox "$1" -r 22050 -c 1 -b 16 -e signed-integer "$2" norm -1
}

say() { # file text
  espeak-ng -v en-us -s 150 -a 180 -w "$work/say.wav" "$2"
  # Cut the silence before and after the words.
  sox "$work/say.wav" "$work/trim.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.02 0.05
  finish "$work/trim.wav" "$1"
}

tone() { # file frequency seconds
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth "$3" sine "$2" fade 0.005 "$3" 0.02
  finish "$work/tone.wav" "$1"
}

chime() { # file first-frequency second-frequency
  sox -n -r 22050 -c 1 -b 16 "$work/a.wav" synth 0.12 sine "$2" fade 0.005 0.12 0.02
  sox -n -r 22050 -c 1 -b 16 "$work/b.wav" synth 0.18 sine "$3" fade 0.005 0.18 0.06
  sox "$work/a.wav" "$work/b.wav" "$work/chime.wav"
  finish "$work/chime.wav" "$1"
}

# Race announcements (the race-sound folder), named as the program plays them.
say "$race/Race Starts in 5 min.wav" "Race starts in five minutes"
say "$race/Race Starts in 2 min.wav" "Race starts in two minutes"
say "$race/Race Starts in 1 min.wav" "Race starts in one minute"
say "$race/Race Starts in 40 sec.wav" "Race starts in forty seconds"
say "$race/Race Starts in 20 sec.wav" "Race starts in twenty seconds"
say "$race/Race Starts in 5 sec.wav" "Race starts in five seconds"
say "$race/Get Ready.wav" "Get ready"
say "$race/Go.wav" "Go!"
say "$race/Yellow Flag.wav" "Yellow flag"
say "$race/White Flag.wav" "White flag, last lap"
say "$race/Red Flag.wav" "Red flag"
say "$race/1 Minute Left.wav" "One minute left"
say "$race/5 Minutes Left.wav" "Five minutes left"
say "$race/halfway thru the race.wav" "Halfway through the race"
say "$race/halfway thru the heat.wav" "Halfway through the heat"
say "$race/10 Seconds Left.wav" "Ten seconds left"
say "$race/Heat Over.wav" "Heat over"
say "$race/Race Over.wav" "Race over"
say "$race/Checkered Flag.wav" "Checkered flag"
say "$race/TrackCallButton.wav" "Track call"

# Short signals of the race-sound folder.
tone "$race/beep.wav" 880 0.15
chime "$race/Add Lap.wav" 660 990
chime "$race/Remove Lap.wav" 990 660
sox -n -r 22050 -c 1 -b 16 "$work/minlap.wav" synth 0.25 square 220 fade 0.005 0.25 0.03 vol 0.5
finish "$work/minlap.wav" "$race/MinLap.wav"

# Lap sounds (the lap-sound folder): a car going by, the short-lap buzz and a few signals to choose.
sox -n -r 22050 -c 1 -b 16 "$work/goby.wav" synth 0.7 brownnoise synth 0.7 sine amod 140-60 \
  fade q 0.25 0.7 0.35 lowpass 1800
finish "$work/goby.wav" "$lap/goby1.wav"
cp "$race/MinLap.wav" "$lap/MinLap.wav"
tone "$lap/beep.wav" 880 0.15
chime "$lap/Ding.wav" 1320 1760
chime "$lap/Best Lap.wav" 784 1175
say "$lap/Personal Best.wav" "Personal best"
say "$lap/Track Record.wav" "Track record"
