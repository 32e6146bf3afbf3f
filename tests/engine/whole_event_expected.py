#!/usr/bin/env python3
"""Expected results of the whole-event test (tests/engine/wholeevent_test.cpp), worked out from the
rules of the event, independently of the program: a championship of 6 racers on 4 lanes, straight
sequence, heats of 5 laps, each racer lapping at a steady period of its own in demo mode.

Rules used:
- Rotation "1234", 6 racers (5 and 6 wait): heats as in the rotation's worked example.
- The race loop ticks every 30 ms; a car crosses first at 120 ms, then every P ms; a crossing's count
  starts at 0 (races begin with lap 0).
- The lanes are ranked on every sixth tick (clock multiple of 180): laps descending, then time of
  the last crossing ascending. The checkered flag falls on the first ranking tick at which the
  leader has 5 laps; the others may complete the lap they are on; the deadline is the checkered
  tick + 1.4 x the leader's lap. The heat ends when every lane has completed its lap.
- Places of the final ranking give the points 10, 6, 4, 3 for places 1..4.
"""
P = {1: 3000, 2: 3060, 3: 3300, 4: 3900, 5: 3150, 6: 4020}
HEATS = {1: [1, 2, 3, 4], 2: [5, 1, 2, 3], 3: [6, 5, 1, 2], 4: [4, 6, 5, 1], 5: [3, 4, 6, 5], 6: [2, 3, 4, 6]}
POINTS = {1: 10, 2: 6, 3: 4, 4: 3}
LAPS = 5

def crossing(r, k):
    return 120 + k * P[r]

def count_at(r, t):
    return -1 if t < 120 else (t - 120) // P[r]

total_laps = {r: 0 for r in P}
total_points = {r: 0 for r in P}
for h in range(1, 7):
    racers = HEATS[h]
    t = 180
    while True:
        ranked = sorted(racers, key=lambda r: (-count_at(r, t), crossing(r, count_at(r, t))))
        if count_at(ranked[0], t) == LAPS:
            break
        t += 180
    leader = ranked[0]
    deadline = t + round(1.4 * P[leader])
    finish = {r: (LAPS if r == leader else count_at(r, t) + 1) for r in racers}
    for r in racers:
        last = crossing(r, finish[r])
        assert r == leader or last <= deadline - 300, (h, r)
    counts = finish
    ends = {r: crossing(r, counts[r]) for r in racers}
    final = sorted(racers, key=lambda r: (-counts[r], ends[r]))
    end_tick = max(ends.values())
    print(f"heat {h}: checkered at {t} leader racer {leader}, ends {end_tick}; "
          f"laps {[counts[r] for r in racers]} places {[final.index(r) + 1 for r in racers]}")
    for r in racers:
        total_laps[r] += counts[r]
        total_points[r] += POINTS[final.index(r) + 1]
    print("  totals laps", [total_laps[r] for r in sorted(P)], "points", [total_points[r] for r in sorted(P)])
