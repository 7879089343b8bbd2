"""eventfill: the event statements of scorefill (an event's tables whose mean curve and step shape are stated).

    event NAME curve=C0,C10,...,C100 within=W [knee=90] [rule=VALUE ...]
    shaped CODE event=NAME given=I:V,... [near=CODE:LO-HI]
    fixed CODE event=NAME                  (a table printed above, a kept one, that counts in the mean)

The curve gives, at every tenth index, the mean over the event's tables of the entry divided by the entry at
100, to three decimals; every table lies within the share W of the mean curve at every index. A shaped table
runs through knots at every tenth index (its given entries, else the curve times its entry at 100) and its
other given entries: the logarithm of its entries on a monotone cubic, up to the knee when there is one; above
a knee the steps narrow evenly in a power of the index from the knee's step to the last step. The tool moves
the knots (one unit at a time, within W) until the table keeps the event's stated step shape and the mean of
the event's tables at every tenth index rounds to the curve; what it cannot meet stops it.

Rules (LO-HI ranges, each for every shaped table of the event):
    below=LO-HI       steps from index 0 up to the step 89 to 90
    above=LO-HI       steps from 90 to 91 up to 99 to 100
    growth=LO-HI      mean step 80 to 90 over mean step 0 to 10, to two decimals
    jump=LO-HI        step 90 to 91 over step 89 to 90, to two decimals (knee)
    last=LO-HI        step 99 to 100 over step 90 to 91, to two decimals (knee)
    start=LO-HI late=LO-HI end=LO-HI
                      mean step 0 to 10, 80 to 90, 90 to 100, to one decimal
    tail=LO-HI        mean step 90 to 100 over mean step 80 to 90, to two decimals
    step89=N step90=N the steps 89 to 90 and 90 to 91
    shrink=N          (falling tables) no step more than N above any earlier step
    jolt=N            (falling tables) no step more than N above the step before it
near: the table lies LO to HI above an earlier table of the event at every index.
A table with a knee widens its steps below it (never narrower by more than 1 than the step before) and narrows
them above it (never wider by more than 1).
"""
import math
import sys

import fillmath
import groupfill


def span(text):
    lo, hi = text.split('-')
    return float(lo), float(hi)


class Event:
    def __init__(self, name, settings):
        self.name = name
        self.curve = [float(v) for v in settings['curve'].split(',')]
        self.within = float(settings['within'])
        self.knee = int(settings['knee']) if 'knee' in settings else None
        self.rules = {k: v for k, v in settings.items() if k not in ('curve', 'within', 'knee')}
        self.shaped = []   # (code, given)
        self.fixed = []    # codes
        self.near = {}     # code -> (an earlier table of the event, its distance above it: lo, hi)
        self.solved = None


def build(event, knots, shape=None):
    # The table through its knots (index -> entry), before rounding; shape gives the knee's jump and last
    # share (the middles of their stated ranges unless given).
    xs = sorted(knots)
    below = [i for i in xs if event.knee is None or i <= event.knee]
    logs = [math.log(knots[i]) for i in below]
    values = [math.exp(fillmath.pchip(below, logs, i, straight=True)) for i in range(101)]
    if event.knee is not None:
        knee = event.knee
        before = values[knee] - values[knee - 1]
        if knee + 1 in knots:
            first = knots[knee + 1] - knots[knee]
        else:
            first = before * (shape[0] if shape else sum(span(event.rules.get('jump', '1.8-1.8'))) / 2)
        start = knee + 1 if knee + 1 in knots else knee
        total = knots[100] - (knots[start] if start in knots else values[knee])
        count = 100 - start
        # Steps from start on: first narrowing as (j / (count - 1))^p to share * first at the last.
        share = shape[1] if shape else sum(span(event.rules.get('last', '0.8-0.8'))) / 2
        need = (count * first - total) / (first * (1 - share)) if share < 1 else 0
        lo, hi = 0.02, 50.0
        for _ in range(80):
            power = (lo + hi) / 2
            if sum((j / (count - 1)) ** power for j in range(count)) > need:
                lo = power
            else:
                hi = power
        fractions = [(j / (count - 1)) ** power for j in range(count)]
        drop = (count * first - total) / sum(fractions) if sum(fractions) else 0
        if start in knots:
            values[start] = float(knots[start])
        for j in range(count):
            values[start + j + 1] = values[start + j] + first - drop * fractions[j]
    for i, v in knots.items():
        values[i] = float(v)
    return values


def faults(event, out, code, given=()):
    # How many stated shape rules the table breaks; a step between two given entries is as given.
    falling = out[100] < out[0]
    # Falling tables (times) are measured by the sizes of their steps.
    steps = [abs(out[i + 1] - out[i]) if falling else out[i + 1] - out[i] for i in range(100)]
    free = [not (i in given and i + 1 in given) for i in range(100)]
    r = event.rules
    n = 0

    def outside(value, lo, hi):
        # A break counts 1, and a little more the further it lies outside, so that a search can close in.
        if lo <= value <= hi:
            return 0
        return 1 + min(abs(value - lo), abs(value - hi)) / (abs(hi) + 1e-9) * 0.1

    def off(value, rule, digits):
        lo, hi = span(r[rule])
        return outside(round(value, digits), lo, hi)

    if 'below' in r:
        lo, hi = span(r['below'])
        n += sum(outside(s, lo, hi) for i, s in enumerate(steps[:90]) if free[i])
    if 'above' in r:
        lo, hi = span(r['above'])
        n += sum(outside(s, lo, hi) for i, s in enumerate(steps) if i >= 90 and free[i])
    mean = lambda a, b: (out[b] - out[a]) / (b - a)
    if 'growth' in r:
        n += off(mean(80, 90) / mean(0, 10), 'growth', 2)
    if 'jump' in r:
        n += off(steps[90] / steps[89], 'jump', 2)
    if 'last' in r:
        n += off(steps[99] / steps[90], 'last', 2)
    for rule, a, b in (('start', 0, 10), ('late', 80, 90), ('end', 90, 100)):
        if rule in r:
            n += off(mean(a, b), rule, 1)
    if 'tail' in r:
        n += off(mean(90, 100) / mean(80, 90), 'tail', 2)
    if 'step89' in r:
        n += steps[89] != int(r['step89'])
    if 'step90' in r:
        n += steps[90] != int(r['step90'])
    if event.knee is not None:
        n += sum(1 for i in range(event.knee - 1) if steps[i + 1] < steps[i] - 1)
        n += sum(1 for i in range(event.knee, 99) if steps[i + 1] > steps[i] + 1)
    if falling:
        n += sum(1 for i in range(100) if out[i + 1] >= out[i])
        if 'shrink' in r:
            # No step more than N above any earlier step.
            n += sum(1 for i in range(1, 100) if free[i] and steps[i] > min(steps[:i]) + int(r['shrink']))
        if 'jolt' in r:
            n += sum(1 for i in range(1, 100) if free[i] and steps[i] > steps[i - 1] + int(r['jolt']))
    elif not code.startswith('JMPHigh'):
        n += sum(1 for s in steps if s <= 0)
    else:
        n += sum(1 for s in steps if s < 0)
        n += sum(1 for i in range(99) if steps[i] == 0 and steps[i + 1] == 0)
    return n


class Events:
    def __init__(self, groups):
        self.events = {}
        self.groups = groups   # the tables printed or kept so far (groupfill.Groups.done)

    def define(self, name, settings):
        self.events[name] = Event(name, settings)

    def add(self, kind, code, settings):
        event = self.events[settings['event']]
        if kind == 'fixed':
            event.fixed.append(code)
        else:
            event.shaped.append((code, groupfill.pairs(settings['given'])))
            if 'near' in settings:
                other, limits = settings['near'].split(':')
                event.near[code] = (other, span(limits))

    def table(self, code, settings):
        event = self.events[settings['event']]
        if event.solved is None:
            event.solved = self.solve(event)
        out = event.solved[code]
        self.groups.done[code] = out
        return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(out)))

    def solve(self, event):
        fixed = [self.groups.shape_of(code) for code in event.fixed]
        knots, tables = {}, {}
        for code, given in event.shaped:
            k = dict(given)
            for j, c in enumerate(event.curve):
                k.setdefault(10 * j, math.floor(c * given[100] + 0.5))
            knots[code] = k

        def made(code):
            k = dict(knots[code])
            # Steps stated around 90 hang on the knot at 90.
            given = dict(event.shaped)[code]
            if 'step89' in event.rules and 89 not in given:
                k[89] = k[90] - int(event.rules['step89'])
            if 'step90' in event.rules and 91 not in given:
                k[91] = k[90] + int(event.rules['step90'])
            out = [math.floor(v + 0.5) for v in build(event, k, shapes.get(code))]
            repair(event, out, code, set(k), given)
            return out

        def cost(code, out):
            top = out[100]
            off = sum(1 for j, c in enumerate(event.curve) if abs(out[10 * j] / top / c - 1) > event.within)
            near = 0
            if code in event.near:
                other, (lo, hi) = event.near[code]
                near = sum(1 for i in range(101) if not lo <= out[i] - tables[other][i] <= hi)
            return faults(event, out, code, dict(event.shaped)[code]) + off + near

        # The mean curve between the tenth indexes: the curve's own shape through them.
        mean_curve = build(event, {10 * j: c * 1e6 for j, c in enumerate(event.curve)})
        mean_curve = [v / 1e6 for v in mean_curve]
        shapes = {}
        # Shapes of the knee to try: the middles of the stated ranges first, then their ends.
        tries = [None]
        if event.knee is not None:
            jumps, lasts = span(event.rules.get('jump', '1.8-1.8')), span(event.rules.get('last', '0.8-0.8'))
            for j in (0.5, 0.1, 0.9, 0.3, 0.7):
                for l in (0.5, 0.1, 0.9):
                    tries.append((jumps[0] + j * (jumps[1] - jumps[0]), lasts[0] + l * (lasts[1] - lasts[0])))
        for code, given in event.shaped:
            start = dict(knots[code])
            found = None
            for shape in tries:
                knots[code] = dict(start)
                if shape:
                    shapes[code] = shape
                tables[code] = made(code)
                best = cost(code, tables[code])
                movable = [i for i in knots[code] if i not in given]
                improved = True
                rounds = 0
                # Moves of one knot, then of two neighbouring knots together.
                ordered = sorted(movable)
                moves = [((i, m),) for i in ordered for m in (1, -1, 2, -2, 3, -3)] + \
                    [((i, a), (j, b)) for i, j in zip(ordered, ordered[1:]) for a in (1, -1) for b in (1, -1)]
                while best and improved and rounds < 40:
                    improved = False
                    rounds += 1
                    for move in moves:
                        for i, m in move:
                            knots[code][i] += m
                        if all(abs(knots[code][i] / given[100] / event.curve[i // 10] - 1) <= event.within
                               for i, _ in move):
                            out = made(code)
                            c = cost(code, out)
                            if c < best:
                                best, tables[code], improved = c, out, True
                                break
                        for i, m in move:
                            knots[code][i] -= m
                if found is None or best < found[0]:
                    found = (best, dict(knots[code]), tables[code], shapes.get(code))
                if not best:
                    break
            best, knots[code], tables[code], shape = found
            if shape:
                shapes[code] = shape
            if best:
                out = tables[code]
                steps = [out[i + 1] - out[i] for i in range(100)]
                raise SystemExit('%s: breaks %d of its event\'s stated rules (steps %s)' % (code, best, steps))
        # The mean at every tenth index rounds to the curve: move single knots of shaped tables by one unit.
        for j, c in enumerate(event.curve):
            i = 10 * j
            for _ in range(50):
                ratios = [t[i] / t[100] for t in list(tables.values()) + fixed]
                mean = sum(ratios) / len(ratios)
                if round(mean, 3) == c:
                    break
                direction = 1 if mean < c else -1
                moved = False
                for code, given in sorted(event.shaped, key=lambda cg: cg[1][100]):
                    if i in given:
                        continue
                    # The knot alone, or with a neighbouring knot moved along or against it.
                    for other, along in ((None, 0), (i - 10, 1), (i + 10, 1), (i - 10, -1), (i + 10, -1)):
                        if other is not None and (other not in knots[code] or other in given):
                            continue
                        knots[code][i] += direction
                        if other is not None:
                            knots[code][other] += along * direction
                        out = made(code)
                        if cost(code, out) == 0:
                            tables[code] = out
                            moved = True
                            break
                        knots[code][i] -= direction
                        if other is not None:
                            knots[code][other] -= along * direction
                    if moved:
                        break
                if not moved:
                    # The tables' other stated rules leave no room: said, not hidden.
                    sys.stderr.write('%s: the mean at %d is %.4f, %s stated, and no knot can move\n'
                                     % (event.name, i, mean, c))
                    break
        # Between the tenth indexes the curve is the mean of the event's tables.
        everyone = list(tables.values()) + fixed
        mean_curve = [sum(t[i] / t[100] for t in everyone) / len(everyone) for i in range(101)]
        for code, out in tables.items():
            top = out[100]
            worst = max(abs(out[i] / top / mean_curve[i] - 1) for i in range(101))
            if worst > event.within:
                sys.stderr.write('%s: lies %.4f from the mean curve of its event\n' % (code, worst))
            steps = [out[i + 1] - out[i] for i in range(100)]
            sys.stderr.write('%s: event %s, %.4f from the curve at most, steps %d..%d below 90 and %d..%d above, '
                             'equal neighbours %d\n' % (code, event.name, worst, min(steps[:90]), max(steps[:90]),
                                                        min(steps[90:]), max(steps[90:]), steps.count(0)))
        return tables


def repair(event, out, code, fixed, given):
    # Rounding may break the step pattern: move single entries by one unit while that mends it.
    better = True
    while better and faults(event, out, code, given):
        better = False
        for i in range(101):
            if i in fixed:
                continue
            for move in (1, -1):
                before = faults(event, out, code, given)
                out[i] += move
                if faults(event, out, code, given) < before:
                    better = True
                    break
                out[i] -= move
