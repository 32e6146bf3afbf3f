#!/usr/bin/env python3
"""Expected heat tables for rotation_test.cpp, worked out from the rotation rules alone.

Run it to print the C++ initialisers pasted into the test. The field is numbered as the racer
selection numbers it: lane racers by ascending lane of the sequence, then the waiting racers, the
k-th waiting racer on sit-out slot (k - 1) x repeat + 1. An event has as many heats as the
rotation string has positions.
"""


def rotation(seq, lanes, repeat, rotations, racers):
    used = [l for l in range(1, lanes + 1) if str(l) in seq]
    start_lane, slot = {}, {}
    for i in range(1, racers + 1):
        if i <= len(used):
            start_lane[i], slot[i] = used[i - 1], 0
        else:
            start_lane[i], slot[i] = 0, (i - len(used) - 1) * repeat + 1
    s = "".join(c * repeat for c in seq)
    while len(s) < racers * repeat:
        s += "0"
    s = s * rotations
    L = len(s)

    def start(lane, sl):
        if lane:
            return s.find(str(lane)) + 1
        zeros = [p + 1 for p, c in enumerate(s) if c == "0"]
        if sl == 0 or not zeros:
            return 0
        # count zeros from the start, going round again, one step per zero, at most L steps
        count, steps, k = 0, 0, -1
        while steps < L:
            k = (k + 1) % len(zeros)
            count += 1
            steps += 1
            if count == sl:
                return zeros[k]
        return 0

    lane_of = {}
    racer_in = {}
    for i in range(1, racers + 1):
        mirror = racers - i + len(used) + 1
        p = start(start_lane[i], slot[mirror] if i > len(used) else 0)
        for h in range(1, L + 1):
            pos = (p + h - 1) % L or L
            lane = int(s[pos - 1])
            lane_of[i, h] = lane
            if lane:
                racer_in[lane, h] = i
    run = {}
    for i in range(1, racers + 1):
        for h in range(1, L + 1):
            lane = lane_of[i, h]
            run[i, h] = sum(1 for k in range(1, h + 1) if lane_of[i, k] == lane) if lane else 0
    columns = len(used) * rotations * repeat
    return L, columns, lane_of, racer_in, run


CASES = [
    ("1234", 4, 1, 1, 6),
    ("1234", 4, 1, 2, 4),
    ("1234", 4, 2, 1, 5),
    ("1342", 4, 1, 1, 5),
    ("1234", 4, 1, 1, 2),
    ("1204", 4, 1, 2, 3),
    ("1122", 4, 1, 1, 3),
    ("", 4, 1, 1, 3),
    ("13578642", 8, 2, 1, 10),
    ("3102", 4, 2, 2, 5),
]

if __name__ == "__main__":
    for seq, lanes, rep, rot, n in CASES:
        L, cols, lane_of, racer_in, run = rotation(seq, lanes, rep, rot, n)
        heats = ", ".join(
            '"' + " ".join(str(racer_in.get((l, h), 0)) for l in range(1, lanes + 1)) + '"' for h in range(1, L + 1))
        lanes_by_racer = ", ".join(
            '"' + " ".join(str(lane_of[i, h]) for h in range(1, L + 1)) + '"' for i in range(1, n + 1))
        runs = ", ".join(
            '"' + " ".join(str(run[i, h]) for h in range(1, L + 1)) + '"' for i in range(1, n + 1))
        print(f'{{"{seq}", {lanes}, {rep}, {rot}, {n}, {L}, {cols},\n {{{heats}}},\n {{{lanes_by_racer}}},\n {{{runs}}}}},')
