"""Fills of the age-group tables whose shape is stated step by step rather than by a curve: throws with a knee
(steps that widen up to the knee, jump there by a stated factor and narrow after it), and track tables that are
scaled copies of one curve per kind of event, and walks whose steps shrink at every index. Used by scorefill.py
for the statements "knee", "scaled" and "walk" (the last is described at fill_walk).

    knee CODE at=I:V,... [bend=90] first=LO-HI last=LO-HI rise=LO-HI [tail=2] [start=N]

        The entries at the given indexes are held. Up to the bend the steps widen (their real profile is
        piecewise linear between the given indexes and one free entry at 80, rounded), so no whole step is
        more than 1 narrower than the one before; the step after the bend is FIRST times the one before it; the
        steps after the bend never widen and the last is LAST times the first of them; the rise from 90 to 100
        is RISE times the rise from 80 to 90 (ratios taken to two decimals). tail=2: the last two steps are
        equal. start: the first step wanted.

    scaled CODE kind=NAME at=I:V,... [held=hundredths|tenths|minute] [leap=I:N] [above=CODE:LO-HI]
                [percent=CODE:LO~HI;...] [agree=top] [curve=I,J]

        A falling track table that is its kind's curve times a factor of its own. The kind's curve is ln v =
        quadratic in i/100 through the kind's mean shares of the entry at 100 at the indexes 0 and 50; each
        table holds its given entries through a small smooth correction (monotone cubic of the log residuals).
"""
import functools
import math
import sys

from fillmath import end_slope


def _ratio_in(value, text):
    lo, hi = (float(v) for v in text.split('-'))
    # Ratios are stated to two decimals: the value rounds into the range.
    return lo - 0.005 - 1e-9 <= value < hi + 0.005 - 1e-9


def _mid(text):
    lo, hi = (float(v) for v in text.split('-'))
    return (lo + hi) / 2


def _knots(settings):
    return dict((int(i), int(v)) for i, v in (p.split(':') for p in settings['at'].split(',')))


def _bottom(known, bend):
    """The real steps d(0..bend-1), linear between the knots, that meet every knot; None if they do not widen."""
    xs = sorted(i for i in known if i <= bend)
    if xs[-1] != bend or xs[-2] != bend - 1:
        return None
    sigma = {bend - 1: known[bend] - known[bend - 1]}
    for j in range(len(xs) - 2, 0, -1):
        a, b = xs[j - 1], xs[j]
        length = b - a
        total = known[b] - known[a]
        sigma[a] = (total - sigma[b] * (length - 1) / 2.0) / ((length + 1) / 2.0)
    order = [sigma[x] for x in xs[:-1]]
    if any(order[k] > order[k + 1] + 1e-9 for k in range(len(order) - 1)) or order[0] < 1.0:
        return None
    d = []
    for j in range(len(xs) - 2):
        a, b = xs[j], xs[j + 1]
        for k in range(a, b):
            d.append(sigma[a] + (sigma[b] - sigma[a]) * (k - a) / (b - a))
    d.append(sigma[bend - 1])
    values = [known[0]]
    run = float(known[0])
    for step in d:
        run += step
        values.append(int(math.floor(run + 0.5)))
    return values, sigma


@functools.lru_cache(maxsize=None)
def _top(first, last, total, count, tail):
    """count whole steps from first down to last that never widen and sum to total; None if none do."""
    if first < last:
        return None
    inner = count - 2 - (1 if tail else 0)
    rest = total - first - last * (2 if tail else 1)
    if inner <= 0:
        return [first] + [last] * (count - 1) if rest == 0 else None
    # Concave profile first - (first - last) (m / (inner + 1))^p, with p found so that its sum is rest.
    def profile(p):
        return [first - (first - last) * (m / (inner + 1.0)) ** p for m in range(1, inner + 1)]
    lo, hi = 0.05, 60.0
    for _ in range(80):
        p = (lo + hi) / 2
        if sum(profile(p)) < rest:
            lo = p
        else:
            hi = p
    steps = [int(math.floor(v)) for v in profile((lo + hi) / 2)]
    steps = [min(first, max(last, s)) for s in steps]
    short = rest - sum(steps)
    while short > 0:
        for m in range(inner):
            bound = first if m == 0 else steps[m - 1]
            if steps[m] + 1 <= bound:
                steps[m] += 1
                short -= 1
                break
        else:
            return None
    while short < 0:
        for m in range(inner - 1, -1, -1):
            bound = last if m == inner - 1 else steps[m + 1]
            if steps[m] - 1 >= bound:
                steps[m] -= 1
                short += 1
                break
        else:
            return None
    out = [first] + steps + [last] * (2 if tail else 1)
    return out if sum(out) == total and len(out) == count else None


def fill_knee(code, settings):
    known = _knots(settings)
    bend = int(settings.get('bend', 90))
    tail = settings.get('tail') == '2'
    v90, v100 = known[90], known[100]
    best = None
    before_choices = [known[bend] - known[bend - 1]] if bend - 1 in known and bend in known else None
    for before in (before_choices or range(1, (known[90] - known[50]) // 20 + 2)):
        firsts = [known[bend + 1] - known[bend]] if bend + 1 in known and bend in known else \
            [f for f in range(int(before * 1.5), int(before * 3) + 2) if _ratio_in(f / before, settings['first'])]
        for first in firsts:
            if not _ratio_in(first / before, settings['first']):
                continue
            lasts = [known[100] - known[99]] if 99 in known else \
                [t for t in range(1, first + 1) if _ratio_in(t / first, settings['last'])]
            for last in lasts:
                if not _ratio_in(last / first, settings['last']):
                    continue
                base = dict(known)
                base[bend - 1] = base.get(bend - 1, (base[bend] if bend in base else v90) - before)
                if bend not in base:
                    continue
                top = _top(first, last, v100 - base[bend], 100 - bend, tail)
                if top is None:
                    continue
                for rise80 in range(1, v90 - known[50]):
                    if not _ratio_in((v100 - v90) / rise80, settings['rise']):
                        continue
                    trial = dict(base)
                    if 80 not in trial:
                        trial[80] = v90 - rise80
                    elif trial[80] != v90 - rise80:
                        continue
                    found = _bottom(trial, bend)
                    if found is None:
                        continue
                    values, sigma = found
                    for s in top:
                        values.append(values[-1] + s)
                    if any(values[i] != v for i, v in known.items()):
                        continue
                    steps = [values[i + 1] - values[i] for i in range(100)]
                    below, above = steps[:bend], steps[bend:]
                    if min(below) < 1 or any(below[k + 1] < below[k] - 1 for k in range(bend - 1)):
                        continue
                    if min(above) <= max(below):
                        continue
                    cost = abs(first / before - _mid(settings['first'])) + abs(last / first - _mid(settings['last'])) \
                        + abs((v100 - v90) / rise80 - _mid(settings['rise']))
                    if 'start' in settings:
                        cost += 10 * abs(steps[0] - int(settings['start']))
                    # Smooth widening: the profile's largest change of slope between neighbouring pieces.
                    nodes = sorted(sigma.items())
                    slopes = [(q[1] - p[1]) / (q[0] - p[0]) for p, q in zip(nodes, nodes[1:])]
                    cost += sum(abs(q - p) for p, q in zip(slopes, slopes[1:]))
                    if best is None or cost < best[0]:
                        best = (cost, values)
    if best is None:
        raise SystemExit(code + ': no table meets the stated knee')
    values = best[1]
    steps = [values[i + 1] - values[i] for i in range(100)]
    sys.stderr.write('%s: knee at %d, steps %d..%d then %d..%d, factor %.3f, last share %.3f, rise %.3f\n' % (
        code, bend, steps[0], steps[bend - 1], steps[bend], steps[99], steps[bend] / steps[bend - 1],
        steps[99] / steps[bend], (values[100] - values[90]) / (values[90] - values[80])))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def _through(points):
    """The polynomial through the points (Newton's divided differences), as a function."""
    xs = [p[0] for p in points]
    coef = [p[1] for p in points]
    for j in range(1, len(xs)):
        for k in range(len(xs) - 1, j - 1, -1):
            coef[k] = (coef[k] - coef[k - 1]) / (xs[k] - xs[k - j])

    def value(x):
        out = coef[-1]
        for k in range(len(xs) - 2, -1, -1):
            out = out * (x - xs[k]) + coef[k]
        return out
    return value


def _hat(xs, ys, x):
    """Straight between the points."""
    j = max(k for k in range(len(xs) - 1) if xs[k] <= x) if x < xs[-1] else len(xs) - 2
    return ys[j] + (ys[j + 1] - ys[j]) * (x - xs[j]) / (xs[j + 1] - xs[j])


def kind_curves(statements):
    """The entries of every scaled table, worked kind by kind. A kind's curve of ln(v / v100) is the
    polynomial through the kind's mean log shares at the indexes every table of the kind gives (and those a
    member names in curve=I,J). Each table departs from it by its log residuals at its given indexes, taken
    straight between the indexes any table of the kind gives, so two tables' ratio stays between its values
    at those indexes but for the rounding to whole entries."""
    by_kind = {}
    for _, code, settings in statements:
        by_kind.setdefault(settings['kind'], []).append((code, settings))
    filled = {}
    for kind, members in by_kind.items():
        logs, named = {}, set()
        for code, settings in members:
            known = _knots(settings)
            for i, v in known.items():
                logs.setdefault(i, []).append(math.log(v / known[100]))
            if 'curve' in settings:
                named.update(int(i) for i in settings['curve'].split(','))
        shared = [i for i, l in sorted(logs.items()) if len(l) == len(members) or i in named]
        curve = _through([(i / 100.0, sum(logs[i]) / len(logs[i])) for i in shared])
        nodes = sorted(logs)
        for code, settings in members:
            known = _knots(settings)
            xs = sorted(known)
            own = [math.log(known[i] / known[100]) - curve(i / 100.0) for i in xs]
            at_nodes = [_hat(xs, own, i) for i in nodes]
            held = settings.get('held', 'hundredths')
            values = []
            for i in range(101):
                value = known[100] * math.exp(curve(i / 100.0) + _hat(nodes, at_nodes, i))
                # minute: whole tenths from one minute (6000 hundredths) up, hundredths below.
                tenths = held == 'tenths' or (held == 'minute' and value >= 5995)
                values.append(10 * int(math.floor(value / 10 + 0.5)) if tenths else int(math.floor(value + 0.5)))
            for i, v in known.items():
                values[i] = v
            _mend_steps(values, known, held, _leaps(settings))
            filled[code] = values
        above = []
        for code, settings in members:
            if 'above' in settings:
                other, span = settings['above'].split(':')
                lo, hi = (int(v) for v in span.split('-'))
                above.append((code, other, lo, hi, False))
            for part in settings.get('percent', '').split(';'):
                if part:
                    # percent=CODE:LO-HI: this table lies LO to HI per cent above CODE (below for negatives).
                    other, span = part.split(':')
                    lo, hi = (float(v) for v in span.split('~'))
                    above.append((code, other, lo, hi, True))
        _even_out({code: filled[code] for code, _ in members},
                  {code: _knots(settings) for code, settings in members},
                  {code: settings.get('held', 'hundredths') for code, settings in members},
                  above, {code: _leaps(settings) for code, settings in members},
                  any(settings.get('agree') == 'top' for _, settings in members))
    return filled


def _mend_steps(values, known, held, leaps):
    """Moves single entries by one unit where a step outgrows the one before it (a given entry nearby bends
    the rounded curve), as long as the move mends more than it breaks."""
    def faults():
        return sum(1 for k in range(99) if not _growth_ok(values, held, leaps, k)) + \
            sum(1 for k in range(100) if values[k] <= values[k + 1])
    count = faults()
    for _ in range(200):
        if count == 0:
            return
        bad = [k for k in range(99) if not _growth_ok(values, held, leaps, k)]
        moved = False
        for k in bad:
            for i, direction in ((k + 2, 1), (k + 1, -1), (k, 1), (k + 2, -1)):
                if i in known or i > 100:
                    continue
                unit = _unit(held, values[i])
                values[i] += direction * unit
                trial = faults()
                if trial < count:
                    count, moved = trial, True
                    break
                values[i] -= direction * unit
            if moved:
                break
        if not moved:
            return


def _spreads(tables, anchored=False):
    """How far two tables' ratio varies over the indexes: as a share of its mean, or (anchored) the largest
    departure from its value at the last index, as a share of that."""
    codes = sorted(tables)
    out = {}
    for a in range(len(codes)):
        for b in range(a + 1, len(codes)):
            r = [x / y for x, y in zip(tables[codes[a]], tables[codes[b]])]
            if anchored:
                out[(codes[a], codes[b])] = 2 * max(abs(v / r[-1] - 1) for v in r)
            else:
                out[(codes[a], codes[b])] = (max(r) - min(r)) / (sum(r) / len(r))
    return out


def _leaps(settings):
    """The stated exceptions to the step rule: leap=I:N lets the step from I to I + 1 exceed the one before it
    by N."""
    return dict((int(i), int(n)) for i, n in (p.split(':') for p in settings['leap'].split(','))) \
        if 'leap' in settings else {}


def _unit(held, value):
    return 10 if held == 'tenths' or (held == 'minute' and value >= 6000) else 1


def _growth_ok(values, held, leaps, k):
    """Whether the step from k + 1 to k + 2 exceeds the one from k to k + 1 by no more than the resolution of
    the entry they share (or the stated leap)."""
    grown = (values[k + 1] - values[k + 2]) - (values[k] - values[k + 1])
    return grown <= leaps.get(k + 1, _unit(held, values[k + 1]))


def _steps_ok(values, held, i, leaps=None):
    leaps = leaps or {}
    for k in range(max(0, i - 2), min(99, i + 1) + 1):
        step = values[k] - values[k + 1]
        if step <= 0 or (k < 99 and not _growth_ok(values, held, leaps, k)):
            return False
    return True


def _outside(tables, above):
    """How far the tables stray from the stated distances above another table (CODE above OTHER by LO to HI)."""
    miss = []
    for code, other, lo, hi, percent in above:
        for i in range(101):
            gap = tables[code][i] - tables[other][i]
            if percent:
                gap = 100.0 * (tables[code][i] / tables[other][i] - 1)
            if gap < lo:
                miss.append((lo - gap, i, code, other, 1))
            elif gap > hi:
                miss.append((gap - hi, i, code, other, -1))
    return miss


def _even_out(tables, known, helds, above=(), leaps=None, anchored=False):
    """Moves single entries of a kind's tables by one unit where that brings a table to its stated distance
    above another or narrows the widest variation of two tables' ratio, keeping every given entry and every
    table's steps (never growing by more than a unit)."""
    def objective():
        spreads = _spreads(tables, anchored)
        miss = _outside(tables, above)
        return (sum(m[0] for m in miss), max(spreads.values()) if spreads else 0.0, sum(spreads.values())), spreads
    current, spreads = objective()
    for _ in range(2000):
        if not spreads:
            return
        moves = []
        for _, i, code, other, sign in _outside(tables, above):
            moves += [(i, code, sign), (i, other, -sign)]
        a, b = max(spreads, key=spreads.get)
        r = [x / y for x, y in zip(tables[a], tables[b])]
        for i, sign in ((r.index(max(r)), -1), (r.index(min(r)), 1)):
            moves += [(i, a, sign), (i, b, -sign)]
        if anchored:
            i = max(range(len(r)), key=lambda k: abs(r[k] / r[-1] - 1))
            sign = -1 if r[i] > r[-1] else 1
            moves = [(i, a, sign), (i, b, -sign)] + moves
        improved = False
        for i, code, direction in moves:
            if i in known[code]:
                continue
            values = tables[code]
            unit = _unit(helds[code], values[i])
            values[i] += direction * unit
            if _steps_ok(values, helds[code], i, (leaps or {}).get(code)):
                trial, trial_spreads = objective()
                if trial < current:
                    current, spreads, improved = trial, trial_spreads, True
                    break
            values[i] -= direction * unit
        if not improved:
            return


def fill_scaled(code, settings, filled):
    values = filled[code]
    held = settings.get('held', 'hundredths')
    steps = [values[i] - values[i + 1] for i in range(100)]
    if min(steps) <= 0 or not all(_growth_ok(values, held, _leaps(settings), k) for k in range(99)):
        raise SystemExit(code + ': the scaled table does not keep its steps')
    sys.stderr.write('%s: kind %s, first step %d, last step %d\n' % (code, settings['kind'], steps[0], steps[99]))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def fill_walk(code, settings):
    """A walk table known at a few indexes: the logarithm of its entries runs through the knots on a monotone
    cubic whose end slopes follow the curve's bend (so its steps keep shrinking to the last one); entries in
    whole tenths but at the indexes named in hundredths=I,J-K, which keep hundredths and end in no 0.

        walk CODE at=I:V,... [hundredths=LIST] [last=SHARE]
    """
    known = _knots(settings)
    xs = sorted(known)
    ys = [math.log(known[i]) for i in xs]
    h = [xs[j + 1] - xs[j] for j in range(len(xs) - 1)]
    d = [(ys[j + 1] - ys[j]) / h[j] for j in range(len(xs) - 1)]
    m = [0.0] * len(xs)
    for j in range(1, len(xs) - 1):
        if d[j - 1] * d[j] > 0:
            w1, w2 = 2 * h[j] + h[j - 1], h[j] + 2 * h[j - 1]
            m[j] = (w1 + w2) / (w1 / d[j - 1] + w2 / d[j])
    m[0] = end_slope(h[0], h[1], d[0], d[1])
    m[-1] = end_slope(h[-1], h[-2], d[-1], d[-2])
    if 'last' in settings:
        # The last step as a share of the last entry, where it is stated.
        m[-1] = math.log(1 - float(settings['last']))
    exact = set()
    for part in settings.get('hundredths', '').split(','):
        if part:
            lo, _, hi = part.partition('-')
            exact.update(range(int(lo), int(hi or lo) + 1))
    values = []
    for i in range(101):
        j = max(k for k in range(len(xs) - 1) if xs[k] <= i) if i < xs[-1] else len(xs) - 2
        t = (i - xs[j]) / h[j]
        h00, h10 = 2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t
        h01, h11 = -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2
        raw = math.exp(h00 * ys[j] + h10 * h[j] * m[j] + h01 * ys[j + 1] + h11 * h[j] * m[j + 1])
        if i in exact:
            value = int(math.floor(raw + 0.5))
            if value % 10 == 0:
                value += 1 if raw > value else -1
        else:
            value = 10 * int(math.floor(raw / 10 + 0.5))
        values.append(value)
    for i, v in known.items():
        values[i] = v
    steps = [values[i] - values[i + 1] for i in range(100)]
    if any(steps[k + 1] >= steps[k] for k in range(99)) or min(steps) <= 0:
        raise SystemExit(code + ': the walk does not shrink its steps at every index')
    sys.stderr.write('%s: %d knots, first step %d, last step %d\n' % (code, len(xs), steps[0], steps[99]))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def _ratio_within(value, text):
    # A stated ratio range, taken to as many decimals as it is written with.
    lo_text, hi_text = text.split('-')
    places = len(lo_text.split('.')[1]) if '.' in lo_text else 0
    half = 0.5 * 10 ** -places
    return float(lo_text) - half - 1e-9 <= value < float(hi_text) + half - 1e-9


@functools.lru_cache(maxsize=None)
def _top_smooth_cached(first, last, total, fixed_items):
    fixed = dict(fixed_items)
    fixed.update({0: first, 9: last})
    # A concave profile from first to last with the sum asked, then whole steps near it that never grow.
    def profile(p):
        return [first - (first - last) * (m / 9.0) ** p for m in range(10)]
    lo, hi = 0.05, 60.0
    for _ in range(80):
        p = (lo + hi) / 2
        if sum(profile(p)) < total:
            lo = p
        else:
            hi = p
    found = _steps_never_growing(profile((lo + hi) / 2), total, fixed)
    return tuple(found) if found is not None else None


def _top_smooth(first, last, total, fixed):
    return _top_smooth_cached(first, last, total, tuple(sorted(fixed.items())))


def fill_bend(code, settings):
    """A field table of two pieces meeting at index 90, its steps free below (straight between the knots and
    one free entry at 80) and, above, either never growing from a first step FIRST times the one before 90 to a
    last one LAST times that first step (throws), or straight between the knots (top=straight, jumps). The rise
    from 90 to 100 is RISE times the rise from 80 to 90, and every step from 90 on is wider than every step
    before it.

        bend CODE at=I:V,... rise=LO-HI [first=LO-HI last=LO-HI | top=straight]
    """
    known = _knots(settings)
    v90, v100 = known[90], known[100]
    straight = settings.get('top') == 'straight'
    best = None
    befores = [known[90] - known[89]] if 89 in known else range(1, (v90 - known[50]) // 10 + 2)
    for before in befores:
        if straight:
            xs = sorted(i for i in known if i >= 90)
            tops = [[_hat(xs, [known[x] for x in xs], i) for i in range(90, 101)]]
            tops = [[int(math.floor(v + 0.5)) for v in tops[0]]]
            tops = [[t[k + 1] - t[k] for k in range(10)] for t in tops]
        else:
            tops = []
            firsts = [known[91] - known[90]] if 91 in known else \
                [f for f in range(int(before * 2), int(before * 3.5) + 2) if _ratio_within(f / before, settings['first'])]
            for first in firsts:
                if not _ratio_within(first / before, settings['first']):
                    continue
                for last in range(1, first + 1):
                    if not _ratio_within(last / first, settings['last']):
                        continue
                    top = _top_smooth(first, last, v100 - v90, dict(
                        (i - 90, known[i + 1] - known[i]) for i in range(90, 100) if i in known and i + 1 in known))
                    if top is not None:
                        tops.append(list(top))
        for top in tops:
            for rise80 in range(1, v90 - known[50]):
                if not _ratio_within((v100 - v90) / rise80, settings['rise']):
                    continue
                trial = dict((i, v) for i, v in known.items() if i <= 90)
                trial[89] = v90 - before
                if trial.get(80, v90 - rise80) != v90 - rise80:
                    continue
                trial[80] = v90 - rise80
                xs = sorted(trial)
                # Straight steps between the knots: the entries are the knots' cumulative real steps, rounded.
                sigma = {89: float(before)}
                ok = True
                for j in range(len(xs) - 2, 0, -1):
                    a, b = xs[j - 1], xs[j]
                    length = b - a
                    sigma[a] = (trial[b] - trial[a] - sigma[b] * (length - 1) / 2.0) / ((length + 1) / 2.0)
                    ok = ok and sigma[a] > 0
                if not ok:
                    continue
                values = [known[0]]
                run = float(known[0])
                for j in range(len(xs) - 2):
                    a, b = xs[j], xs[j + 1]
                    for k in range(a, b):
                        run += sigma[a] + (sigma[b] - sigma[a]) * (k - a) / (b - a)
                        values.append(int(math.floor(run + 0.5)))
                values.append(v90)
                for s in top:
                    values.append(values[-1] + s)
                if any(values[i] != v for i, v in known.items()):
                    continue
                steps = [values[i + 1] - values[i] for i in range(100)]
                if min(steps[:90]) < 1 or min(steps[90:]) <= max(steps[:90]):
                    continue
                nodes = sorted(sigma.items())
                slopes = [(q[1] - p[1]) / (q[0] - p[0]) for p, q in zip(nodes, nodes[1:])]
                cost = sum(abs(q - p) for p, q in zip(slopes, slopes[1:]))
                if best is None or cost < best[0]:
                    best = (cost, values)
    if best is None:
        raise SystemExit(code + ': no table meets the stated bend')
    values = best[1]
    steps = [values[i + 1] - values[i] for i in range(100)]
    sys.stderr.write('%s: steps %d..%d then %d..%d, rise ratio %.2f\n' % (
        code, steps[0], steps[89], steps[90], steps[99], (values[100] - values[90]) / (values[90] - values[80])))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def _steps_never_growing(real_steps, total, fixed):
    """Whole steps that never grow, sum to total, keep the steps fixed by index and lie near the real steps."""
    pooled = [[s, 1] for s in real_steps]
    merged = True
    while merged:
        merged = False
        for k in range(len(pooled) - 1):
            a, b = pooled[k], pooled[k + 1]
            if b[0] / b[1] > a[0] / a[1]:
                pooled[k] = [a[0] + b[0], a[1] + b[1]]
                del pooled[k + 1]
                merged = True
                break
    smooth = [p[0] / p[1] for p in pooled for _ in range(p[1])]
    # Between the fixed first and last steps, if they are fixed.
    top, bottom = fixed.get(0, float('inf')), fixed.get(len(smooth) - 1, 0)
    steps = [fixed.get(k, int(min(top, max(bottom, math.floor(v))))) for k, v in enumerate(smooth)]
    for _ in range(10000):
        short = total - sum(steps)
        if short == 0:
            break
        # The unit goes where the whole step lies furthest from its real one, if the order allows it there.
        if short > 0:
            open_ = [k for k in range(len(steps)) if k not in fixed and (k == 0 or steps[k] + 1 <= steps[k - 1])]
            pick = max(open_, key=lambda k: smooth[k] - steps[k], default=None)
        else:
            open_ = [k for k in range(len(steps))
                     if k not in fixed and (k == len(steps) - 1 or steps[k] - 1 >= steps[k + 1])]
            pick = min(open_, key=lambda k: smooth[k] - steps[k], default=None)
        if pick is None:
            return None
        steps[pick] += 1 if short > 0 else -1
    if sum(steps) != total or any(steps[k + 1] > steps[k] for k in range(len(steps) - 1)):
        return None
    return steps


def _mend_rising(values, known, real, target, deviation, growth):
    """Moves single entries of a throw by one unit, never further than 1.5 units from their real value, where a
    step below 90 is more than one narrower or two wider than the step before it, a step after 90 is wider by
    more than the growth allowed (1 for mend=steps, none for mend=strict) or three narrower than the one before
    it, or an entry lies further than the deviation from its target."""
    def faults():
        steps = [values[i + 1] - values[i] for i in range(100)]
        return sum(1 for k in range(89) if steps[k + 1] < steps[k] - 1 or steps[k + 1] > steps[k] + 2) + \
            sum(1 for k in range(90, 99) if steps[k + 1] > steps[k] + growth or steps[k + 1] < steps[k] - 3) + \
            sum(1 for i in range(101) if abs(values[i] - target[i]) > deviation)
    count = faults()
    for _ in range(300):
        if count == 0:
            return
        moved = False
        # One entry, or two neighbouring entries together, one unit up or down.
        for width in (1, 2):
            for i in range(1, 101 - width):
                span = range(i, i + width)
                if any(j in known for j in span):
                    continue
                for direction in (1, -1):
                    if any(abs(values[j] + direction - real[j]) > 1.5 for j in span):
                        continue
                    for j in span:
                        values[j] += direction
                    trial = faults()
                    if trial < count:
                        count, moved = trial, True
                        break
                    for j in span:
                        values[j] -= direction
                if moved:
                    break
            if moved:
                break
        if not moved:
            return


def fill_like(code, settings, reference):
    """A table of an event whose tables are one curve: the reference table (the event's oldest) scaled by the
    ratio of the entries at 100, bent through its own given entries by a straight correction between them.
    Throws (first= given) keep their steps from 90 on never growing.

        like CODE ref=CODE at=I:V,... [rise=LO-HI] [first=LO-HI last=LO-HI [mend=steps|strict deviation=N]
                                                   | top=straight]

    mend=steps: the entries stay the rounded scaled curve (the steps from 90 on may grow by 1) and single
    entries are moved by a unit where the steps break the stated limits.
    """
    known = _knots(settings)
    ratio = known[100] / reference[100]
    if 'rise' in settings and 80 not in known:
        # The entry at 80 nearest the scaled curve that keeps the stated ratio of the rises about 90.
        near = (reference[90] - reference[80]) * ratio
        fits = [r for r in range(1, known[90] - known[50])
                if _ratio_within((known[100] - known[90]) / r, settings['rise'])]
        known[80] = known[90] - min(fits, key=lambda r: abs(r - near))
    xs = sorted(known)
    residuals = [known[i] - reference[i] * ratio for i in xs]
    real = [reference[i] * ratio + _hat(xs, residuals, i) for i in range(101)]
    values = [int(math.floor(v + 0.5)) for v in real]
    for i, v in known.items():
        values[i] = v
    if settings.get('top') == 'straight':
        tops = sorted(i for i in known if i >= 90)
        for i in range(90, 101):
            values[i] = int(math.floor(_hat(tops, [known[x] for x in tops], i) + 0.5))
    if 'first' in settings and settings.get('mend') != 'steps':
        fixed = dict((i - 90, known[i + 1] - known[i]) for i in range(90, 100) if i in known and i + 1 in known)
        real_top = [real[i + 1] - real[i] for i in range(90, 100)]
        top = _steps_never_growing(real_top, known[100] - known[90], fixed)
        if 'last' in settings:
            # The last step as the stated share of the first wide one, the entries as near the real ones.
            tries = []
            firsts = [fixed[0]] if 0 in fixed else [int(round(real_top[0])) + d for d in (-2, -1, 0, 1, 2)]
            for first in firsts:
                for last in ([fixed[9]] if 9 in fixed else range(1, first + 1)):
                    if _ratio_within(last / first, settings['last']):
                        found = _steps_never_growing(real_top, known[100] - known[90], {**fixed, 0: first, 9: last})
                        if found is not None and _ratio_within(found[0] / (values[90] - values[89]), settings['first']):
                            miss = max(abs(sum(found[:k + 1]) - sum(real_top[:k + 1])) for k in range(10))
                            tries.append((miss, found))
            top = min(tries)[1] if tries else None
        if top is None:
            raise SystemExit(code + ': no top steps that never grow')
        for k, s in enumerate(top):
            values[91 + k] = values[90 + k] + s
    if settings.get('mend') in ('steps', 'strict'):
        # deviation=N: each entry within N of its entry at 50 times the reference's ratio, rounded.
        target = [int(math.floor(known[50] * reference[i] / reference[50] + 0.5)) for i in range(101)]
        _mend_rising(values, known, real, target, int(settings.get('deviation', 100)),
                     1 if settings['mend'] == 'steps' else 0)
    steps = [values[i + 1] - values[i] for i in range(100)]
    if min(steps) < (0 if code.startswith('JMPHigh') else 1):
        raise SystemExit(code + ': not rising')
    worst = max(abs(values[i] - reference[i] * ratio) for i in range(101))
    sys.stderr.write('%s: like %s, furthest %.2f from it scaled, knee %.2f\n' % (
        code, settings['ref'], worst, steps[90] / max(1, steps[89])))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def fill_offset(code, settings, base):
    """A table that holds another table's entries, one unit more at the listed indexes.

        offset CODE base=CODE plus=I-J,K,...
    """
    values = list(base)
    for part in settings['plus'].split(','):
        lo, _, hi = part.partition('-')
        for i in range(int(lo), int(hi or lo) + 1):
            values[i] += 1
    sys.stderr.write('%s: %s, one more at %d indexes\n' % (code, settings['base'], sum(
        1 for a, b in zip(values, base) if a != b)))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))
