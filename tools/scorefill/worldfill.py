#!/usr/bin/env python3
"""worldfill: fills world score tables of points 1 to 1400 known only by given entries and their stated shape.

    tools/scorefill/worldfill.py INPUT.fill > OUTPUT.part

Writes one "anchors" table per input table, every entry from 1 to 1400, for the table generator
(tools/scoregen); the output is pasted into the family's data file in place of the table, reviewed and committed.

Input, line based ("#" starts a comment; a line that begins with a blank continues the one above, a list
broken after a comma going on without a blank):

    table CODE unit=U                 U is the entries' step, 100 for whole seconds, 1 for hundredths
    strict FIRST-LAST at=P:V,...      entries falling at every step by at least one unit from FIRST to LAST;
                                      the given entries at P, the entries between them on a smooth curve of
                                      the square root of the points (the world tables' shape), each step at
                                      least one unit, the surplus spread as the curve's slope spreads it
    runs FIRST-LAST base=B at=P:V,... [longer=I,...]
                                      entries falling by one unit or none from FIRST to LAST: each time held at
                                      B or B + 1 neighbouring points, the time at P starting its run there; the
                                      longer runs of a stretch spread evenly over it from its first time on, or
                                      (one stretch) at the times I counted from its first, chosen so that a
                                      stated comparison with another table holds
    run P-Q V                         the points P to Q all hold V (Q - P + 1 entries)
    gap P V                           P holds V; the step into P may exceed one unit
    scatter FIRST-LAST at=P:V,... curve=P,... low=L high=H ups=N spread=S seed=X
                                      entries in hundredths falling from FIRST to LAST: a smooth curve through the
                                      given entries at the curve's points, plus a scatter of at most S
                                      hundredths about it, the given entries held, so that exactly N
                                      drops are larger than the drop before them, no drop below L but the given
                                      ones, and no drop larger than an earlier one by more than H
"""
import bisect
import math
import random
import sys

from fillmath import pchip


def pairs(text):
    out = []
    for item in text.split(','):
        p, v = item.split(':')
        out.append((int(p), int(v)))
    return sorted(out)


def settings(words):
    return dict(w.split('=', 1) for w in words if '=' in w)


def span(text):
    a, b = text.split('-')
    return int(a), int(b)


def fill_strict(entries, first, last, knots, unit):
    # Steps of at least one unit between given entries, the surplus of each stretch spread as the slope of a
    # monotone curve through the given entries over the square root of the points spreads it.
    xs = [math.sqrt(p) for p, _ in knots]
    ys = [v / unit for _, v in knots]
    for (p1, v1), (p2, v2) in zip(knots, knots[1:]):
        entries[p1] = v1
        entries[p2] = v2
        n = p2 - p1
        surplus = (v1 - v2) // unit - n
        if surplus < 0:
            raise SystemExit('strict %d-%d: too little fall for one unit a step' % (p1, p2))
        want = []
        for p in range(p1, p2):
            d = pchip(xs, ys, math.sqrt(p)) - pchip(xs, ys, math.sqrt(p + 1))
            want.append(max(d - 1.0, 0.0))
        total = sum(want) or 1.0
        done = 0
        value = v1
        acc = 0.0
        for k, w in enumerate(want):
            acc += w * surplus / total
            extra = int(math.floor(acc + 0.5)) - done
            if k == n - 1:
                extra = surplus - done
            done += extra
            value -= (1 + extra) * unit
            entries[p1 + k + 1] = value
        if value != v2:
            raise SystemExit('strict %d-%d: missed the given entry' % (p1, p2))


def fill_runs(entries, first, last, base, knots, unit, chosen=None):
    # Each time of a stretch between two given run starts holds base or base + 1 points, the longer runs
    # spread evenly from the stretch's first time on, or at the chosen times (counted from the first).
    if chosen is not None and len(knots) != 2:
        raise SystemExit('runs %d-%d: longer runs are chosen for one stretch' % (first, last))
    for (p1, v1), (p2, v2) in zip(knots, knots[1:]):
        times = (v1 - v2) // unit
        scores = p2 - p1
        extra = scores - base * times
        if extra < 0 or extra > times:
            raise SystemExit('runs %d-%d: %d points cannot hold %d times' % (p1, p2, scores, times))
        longer = {(j * times) // extra for j in range(extra)} if extra else set()
        if chosen is not None:
            longer = set(chosen)
            if len(longer) != extra or max(longer, default=0) >= times:
                raise SystemExit('runs %d-%d: %d longer runs among %d times' % (p1, p2, extra, times))
        p = p1
        for t in range(times):
            for _ in range(base + (1 if t in longer else 0)):
                entries[p] = v1 - t * unit
                p += 1
        assert p == p2
    p, v = knots[-1]
    entries[p] = v


def fill_scatter(entries, first, last, knots, curve, low, high, ups, spread, seed):
    # A smooth curve through the curve's given entries (monotone cubic over the square root of the points),
    # then a scatter of at most spread hundredths, drawn again until exactly ups drops exceed the drop before
    # them; every given entry is held.
    given = dict(knots)
    xs = [math.sqrt(p) for p in curve]
    ys = [float(given[p]) for p in curve]
    smooth = {p: pchip(xs, ys, math.sqrt(p)) for p in range(first, last + 1)}
    rng = random.Random(seed)
    best = None
    for attempt in range(4000):
        amplitude = spread * (0.3 + 0.7 * rng.random())
        values = {}
        for p in range(first, last + 1):
            if p in given:
                values[p] = given[p]
            else:
                values[p] = int(math.floor(smooth[p] + rng.uniform(-amplitude, amplitude) + 0.5))
        if not repair(values, given, first, last, low, high):
            continue
        count = sum(1 for p in range(first, last - 1) if drop(values, p + 1) > drop(values, p))
        if best is None or abs(count - ups) < abs(best[0] - ups):
            best = (count, values)
        if count == ups:
            break
    if best is None or best[0] != ups:
        raise SystemExit('scatter: %s drops rise, not %d' % (best and best[0], ups))
    entries.update(best[1])


def drop(values, p):
    return values[p] - values[p + 1]


def repair(values, given, first, last, low, high):
    # Lifts or lowers free entries until every drop but the given ones is at least low and no drop exceeds
    # the smallest drop before it by more than high; False when that cannot be had.
    for _ in range(50):
        changed = False
        smallest = None
        for p in range(first, last):
            d = drop(values, p)
            fixed = p in given and p + 1 in given
            if not fixed and d < low:
                if p + 1 not in given:
                    values[p + 1] = values[p] - low
                else:
                    values[p] = values[p + 1] + low
                changed = True
                d = drop(values, p)
            if smallest is not None and d > smallest + high and not fixed:
                if p + 1 not in given:
                    values[p + 1] = values[p] - (smallest + high)
                else:
                    values[p] = values[p + 1] + smallest + high
                changed = True
                d = drop(values, p)
            smallest = d if smallest is None else min(smallest, d)
        if not changed:
            return True
    return False


def main(path):
    tables = []
    statements = []
    for raw in open(path, encoding='utf-8'):
        text = raw.split('#', 1)[0].rstrip()
        if not text.strip():
            continue
        if text[0] in ' \t' and statements:
            # A list broken after a comma goes on without a blank.
            statements[-1] += ('' if statements[-1].endswith(',') else ' ') + text.strip()
        else:
            statements.append(text.strip())
    for text in statements:
        w = text.split()
        s = settings(w[1:])
        if w[0] == 'table':
            tables.append((w[1], int(s['unit']), {}))
            continue
        code, unit, entries = tables[-1]
        if w[0] == 'strict':
            first, last = span(w[1])
            fill_strict(entries, first, last, pairs(s['at']), unit)
        elif w[0] == 'runs':
            first, last = span(w[1])
            chosen = [int(i) for i in s['longer'].split(',')] if 'longer' in s else None
            fill_runs(entries, first, last, int(s['base']), pairs(s['at']), unit, chosen)
        elif w[0] == 'run':
            first, last = span(w[1])
            for p in range(first, last + 1):
                entries[p] = int(w[2])
        elif w[0] == 'gap':
            entries[int(w[1])] = int(w[2])
        elif w[0] == 'scatter':
            first, last = span(w[1])
            fill_scatter(entries, first, last, pairs(s['at']), [int(p) for p in s['curve'].split(',')],
                         int(s['low']), int(s['high']), int(s['ups']), float(s['spread']), int(s['seed']))
        else:
            raise SystemExit('unknown statement: ' + w[0])
    for code, unit, entries in tables:
        missing = [p for p in range(1, 1401) if p not in entries]
        if missing:
            raise SystemExit('%s: no entry at %s' % (code, missing[:5]))
        if any(entries[p + 1] > entries[p] for p in range(1, 1400)):
            raise SystemExit('%s: an entry rises' % code)
        words = ['%d:%d' % (p, entries[p]) for p in range(1, 1401)]
        lines = []
        line = 'table %s anchors' % code
        for word in words:
            if len(line) + 1 + len(word) > 116:
                lines.append(line)
                line = '   '
            line += ' ' + word
        lines.append(line)
        print('\n'.join(lines))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        raise SystemExit('usage: worldfill.py INPUT.fill')
    main(sys.argv[1])
