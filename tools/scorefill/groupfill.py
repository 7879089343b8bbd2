"""groupfill: the group statements of scorefill (tables that share one curve at different scales).

    group NAME ref=CODE [S=S0,S10,...,S100] at=I:V,... deviation=N [shape=CODE | curve=A,K,C,P] [knee=I]
          [held=tenths] [meet=R0,...,R100] [R=R0,...,R100] [scale=I] [ends=trend]
          [mean=M0,...,M100 mean_of=CODE,... [within=W] [pairwise=P]] [shrink=N]
    group NAME ref=CODE deviation=N [scale=I] ...   (the reference: a table above, taken whole)
    member CODE group=NAME given=I:V,... [held=tenths] [twin=CODE higher=N] [curve=R0,...,R100] [S=S0,...,S100]
          [jolt=N] [fall=strict]
    check CODE group=NAME [deviation=N]

A group is a set of tables that follow one curve: every member is its own entry at 50 (at I with scale=I)
times the ratio of the group's reference table at the index to the reference's entry there, rounded, within
the group's deviation.

The reference is filled first. S gives its ratios to its entry at 50 at every tenth index to four decimals,
R its ratios to its entry at 100 to three decimals; either fixes its entries there; at gives more of its
entries. Between them the logarithm of the entries runs on a monotone cubic, or, with shape=CODE, follows the
curve of an earlier table of the file (a kept or filled one), or with curve=A,K,C,P the class curve of those
constants, bent through the entries by a smooth residual. Where several whole entries have a ratio (large
entries), the one nearest to the shape is taken, or with meet=R0,...,R100 the one nearest to those ratios
(another table's, that must stay near this one). With knee=I the reference has two pieces that meet between
I and I + 1: the cubic runs up to I, and above I + 1 the steps narrow evenly in a power of the index so that
the last is top=T (0.725 unless given) times the knee's step. ends=trend: the cubic's end slopes carry on the
change of slope of its two end pieces, so steps that shrink from knot to knot keep shrinking up to both ends.

A member is the reference scaled and bent through its own given entries by a smooth residual; an entry that
still lies further from the scaled reference than the deviation is moved to its edge. curve gives its ratios
to its entry at 100 at every tenth index to three decimals (the entry nearest to the scaled reference is
taken); S gives its ratios to its entry at 50 at every tenth index to four decimals (the same way). jolt=N lets
a falling member's step outgrow the one before by N at most (1, or 10 when held to tenths); fall=strict makes
every step of a falling member narrower than the one before (the reference's too, given on the group).
With twin=CODE the member is an earlier member of the group raised by 1 (lowered, N below 0) at its given
entries that differ and then at the indexes whose scaled curve lies nearest to the next whole entry, until N
entries differ. mean gives, at every tenth index, the mean over the tables mean_of (a table may count twice)
of the entry over the entry at 100, to three decimals: the members (not the reference) move single entries by
one unit until it holds, and with within=W (pairwise=P) until every member lies within the share W of the mean
curve (P of every other table of the mean); shrink=N keeps every step of a falling table within N of the
smallest step before it. check tests a table printed above (a kept one) against a group's curve, within the
group's deviation or the one given.

Group and member print a whole table ("anchors" at every index); the member statement of the reference prints
the reference. Faults of the stated shape (not monotone, a given entry missed, a deviation past the stated
one) stop the tool; a stated mean that no single move can reach is reported.
"""
import math
import os
import sys

import ape2024_rules
from fillmath import curve_value, round_entry
import fillmath


def pairs(text):
    out = {}
    for pair in text.split(','):
        i, v = pair.split(':')
        out[int(i)] = int(v)
    return out


def entry_of_ratio(ratio, middle, tenths, target):
    # The whole entry (a whole tenth when held so) whose ratio to the middle rounds to the four-decimal ratio;
    # of several, the one nearest to the target.
    unit = 10 if tenths else 1
    low = math.floor((ratio - 0.0001) * middle / unit) * unit
    high = math.ceil((ratio + 0.0001) * middle / unit) * unit
    found = [v for v in range(low, high + unit, unit) if round(v / middle, 4) == ratio]
    if not found:
        raise SystemExit('no entry has the ratio %s to %d' % (ratio, middle))
    return min(found, key=lambda v: abs(v - target))


class Groups:
    def __init__(self):
        self.groups = {}
        self.done = {}   # every table printed so far: code -> entries
        self.registered = {}

    def shape_of(self, code):
        if code not in self.done:
            raise SystemExit('shape=%s: no such table above' % code)
        return self.done[code]

    def define(self, name, settings):
        ref = settings['ref']
        scale = int(settings.get('scale', 50))
        if 'S' not in settings and 'at' not in settings:
            # The reference is a table above, taken whole.
            out = list(self.shape_of(ref))
            self.groups[name] = {'ref': ref, 'values': out, 'smooth': [float(v) for v in out],
                                 'deviation': int(settings['deviation']), 'knee': None, 'scale': scale,
                                 'settings': settings}
            return
        tenths = settings.get('held') == 'tenths'
        knots = pairs(settings['at'])
        middle = knots[50]
        shape = None
        if 'shape' in settings or 'curve' in settings:
            shape = self.shape_of(settings['shape']) if 'shape' in settings else \
                [curve_value(*(float(v) for v in settings['curve'].split(',')), i) for i in range(101)]
        # Where several entries have the ratio: the one nearest to the ratios to meet as well, else to the shape.
        meet = [float(v) for v in settings['meet'].split(',')] if 'meet' in settings else None
        for k, s in enumerate(settings['S'].split(',') if 'S' in settings else []):
            i = 10 * k
            target = meet[k] * middle if meet else \
                shape[i] * middle / shape[50] if shape else float(s) * middle
            if 10 * k in knots:
                if round(knots[10 * k] / middle, 4) != float(s):
                    raise SystemExit('%s: the entry at %d is %d, against the ratio %s' % (ref, 10 * k, knots[10 * k], s))
            else:
                knots[10 * k] = entry_of_ratio(float(s), middle, tenths, target)
        for k, c in enumerate(float(v) for v in settings['R'].split(',')) if 'R' in settings else []:
            # Ratios to the entry at 100 to three decimals: the entry nearest to the shape among those that have it.
            if 10 * k in knots:
                continue
            unit = 10 if tenths else 1
            top = knots[100]
            found = [v for v in range(math.floor((c - 0.001) * top / unit) * unit,
                                      math.ceil((c + 0.001) * top / unit) * unit + unit, unit) if round(v / top, 3) == c]
            target = shape[10 * k] * top / shape[100] if shape else c * top
            knots[10 * k] = min(found, key=lambda v: abs(v - target))
        xs = sorted(knots)
        values = [0.0] * 101
        knee = int(settings['knee']) if 'knee' in settings else None
        below = [i for i in xs if knee is None or i <= knee]
        if shape:
            residual = [math.log(knots[i] / shape[i]) for i in below]
            for i in range(101):
                values[i] = shape[i] * math.exp(fillmath.pchip(below, residual, i, straight=True))
        else:
            logs = [math.log(knots[i]) for i in below]
            trend = settings.get('ends') == 'trend'
            for i in range(101):
                values[i] = math.exp(fillmath.pchip(below, logs, i, straight=True, trend=trend))
        if knee is not None and not all(i in knots for i in range(knee + 2, 101)):
            # Above the knee: the given first step (knee to knee + 1), then steps that narrow as (j / n)^p, the
            # power chosen so that the last step is the share "top" of the first and the steps reach the entry
            # at 100.
            first = knots[knee + 1] - knots[knee]
            count = 100 - knee - 1
            share = float(settings.get('top', '0.725'))
            need = (count * first - (knots[100] - knots[knee + 1])) / (first * (1 - share))
            lo, hi = 0.05, 20.0
            for _ in range(100):
                power = (lo + hi) / 2
                if sum((j / count) ** power for j in range(1, count + 1)) > need:
                    lo = power
                else:
                    hi = power
            fractions = [(j / count) ** power for j in range(1, count + 1)]
            drop = (count * first - (knots[100] - knots[knee + 1])) / sum(fractions)
            values[knee + 1] = knots[knee + 1]
            for j in range(1, count + 1):
                values[knee + 1 + j] = values[knee + j] + first - drop * fractions[j - 1]
        for i, v in knots.items():
            values[i] = float(v)
        out = [round_entry(v, tenths) for v in values]
        unit = 10 if tenths else 1
        repair(out, list(out), unit, knee, set(knots), unit, strict=settings.get('fall') == 'strict')
        if 'fit' in settings:
            fit_reference(ref, out, values, knots, settings['fit'], int(settings['deviation']), scale)
        self.groups[name] = {'ref': ref, 'values': out, 'smooth': values, 'deviation': int(settings['deviation']),
                             'knee': knee, 'scale': scale, 'settings': settings}
        self.done[ref] = out

    def register(self, code, settings):
        # Members seen ahead (a group with a stated mean builds them all before it prints the first).
        self.registered.setdefault(settings['group'], []).append((code, settings))

    def tune(self, name):
        # The mean over the listed tables of the entry over the entry at 100 rounds, at every tenth index, to the
        # group's stated mean: single entries of the members move by one unit while every rule holds.
        group = self.groups[name]
        settings = group['settings']
        curve = [float(v) for v in settings['mean'].split(',')]
        built = {}
        for code, member_settings in self.registered.get(name, []):
            built[code] = self.build(code, member_settings, group)
        tables = lambda: [built[c] if c in built else self.shape_of(c) for c in settings['mean_of'].split(',')]
        for _ in range(5):
            self.mean_pass(name, group, curve, built, tables, quiet=True)
            if 'within' not in settings or not self.within_pass(name, group, built, tables):
                break
        self.mean_pass(name, group, curve, built, tables)
        group['built'] = built

    def within_pass(self, name, group, built, tables):
        # Every member within the share "within" of the mean curve at every index: entries move by one unit
        # towards the mean while every rule holds. True when an entry moved.
        limit = float(group['settings']['within'])
        shrink = group['settings'].get('shrink')
        moved_any = False
        for code, member_settings in self.registered.get(name, []):
            if code == group['ref']:
                continue
            out = built[code]
            given = pairs(member_settings['given'])
            unit = 10 if member_settings.get('held') == 'tenths' else 1
            pairwise = float(group['settings'].get('pairwise', '1'))
            for i in range(101):
                ts = tables()
                mean = sum(t[i] / t[100] for t in ts) / len(ts)
                off = out[i] / out[100] / mean - 1
                # Against every other table too, when pairs are held closer.
                apart = max(abs(out[i] / out[100] / (t[i] / t[100]) - 1) for t in ts)
                if (abs(off) <= limit and apart <= pairwise) or i in given:
                    continue
                direction = -1 if off > 0 else 1
                jolt = int(member_settings.get('jolt', unit))
                before = shape_faults(out, group['knee'], shrink, jolt)
                out[i] += direction * unit
                try:
                    check(code, out, group, quiet=True)
                    fits = shape_faults(out, group['knee'], shrink, jolt) <= before
                except SystemExit:
                    fits = False
                if fits:
                    moved_any = True
                else:
                    out[i] -= direction * unit
        return moved_any

    def mean_pass(self, name, group, curve, built, tables, quiet=False):
        settings = group['settings']
        for k, c in enumerate(curve):
            i = 10 * k
            for _ in range(20):
                ts = tables()
                mean = sum(t[i] / t[100] for t in ts) / len(ts)
                if round(mean, 3) == c:
                    break
                direction = 1 if mean < c else -1
                moved = False
                for code, member_settings in self.registered.get(name, []):
                    out = built[code]
                    given = pairs(member_settings['given'])
                    if i in given or code == group['ref']:
                        continue
                    unit = 10 if member_settings.get('held') == 'tenths' else 1
                    jolt = int(member_settings.get('jolt', unit))
                    before = shape_faults(out, group['knee'], group['settings'].get('shrink'), jolt)
                    out[i] += direction * unit
                    try:
                        check(code, out, group, quiet=True)
                        fits = shape_faults(out, group['knee'], group['settings'].get('shrink'), jolt) <= before
                        if 'pairwise' in settings:
                            fits = fits and all(abs(out[i] / out[100] / (t[i] / t[100]) - 1) <=
                                                float(settings['pairwise']) for t in tables())
                    except SystemExit:
                        fits = False
                    if fits:
                        moved = True
                        break
                    out[i] -= direction * unit
                if not moved:
                    if quiet:
                        break
                    sys.stderr.write('%s: the mean at %d is %.4f, %s stated, and no entry can move\n' % (name, i, mean, c))
                    break

    def check(self, code, settings):
        group = dict(self.groups[settings['group']])
        group['deviation'] = int(settings.get('deviation', group['deviation']))
        check(code, self.shape_of(code), group)

    def member(self, code, settings):
        group = self.groups[settings['group']]
        if 'mean' in group['settings']:
            if 'built' not in group:
                self.tune(settings['group'])
            out = group['built'][code]
        else:
            out = self.build(code, settings, group)
        check(code, out, group)
        self.done[code] = out
        return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(out)))

    def build(self, code, settings, group):
        ref = group['values']
        if code == group['ref']:
            out = list(ref)
        elif 'twin' in settings:
            out = self.twin(code, settings, group)
        else:
            given = pairs(settings['given'])
            tenths = settings.get('held') == 'tenths'
            at = group['scale']
            middle = given[at]
            # The smooth curve scaled (its rounding would add a second rounding to the member's).
            smooth = group['smooth']
            scaled = [middle * smooth[i] / smooth[at] for i in range(101)]
            if 'curve' in settings:
                # Ratios to the entry at 100 stated to three decimals at every tenth index: the entry nearest to
                # the scaled reference among those that have the ratio.
                unit = 10 if tenths else 1
                for k, c in enumerate(float(v) for v in settings['curve'].split(',')):
                    if 10 * k in given:
                        continue
                    found = [v for v in range(math.floor((c - 0.001) * given[100] / unit) * unit,
                                              math.ceil((c + 0.001) * given[100] / unit) * unit + unit, unit)
                             if round(v / given[100], 3) == c]
                    if not found:
                        raise SystemExit('%s: no entry has the ratio %s at %d' % (code, c, 10 * k))
                    given[10 * k] = min(found, key=lambda v: abs(v - scaled[10 * k]))
            for k, c in enumerate(float(v) for v in settings['S'].split(',')) if 'S' in settings else []:
                # Ratios to the entry at 50 stated to four decimals at every tenth index, the same way.
                if 10 * k not in given:
                    given[10 * k] = entry_of_ratio(c, given[50], tenths, scaled[10 * k])
            xs = sorted(given)
            residual = [math.log(given[i] / scaled[i]) for i in xs]
            out = [round_entry(scaled[i] * math.exp(fillmath.pchip(xs, residual, i, straight=True)), tenths)
                   for i in range(101)]
            limit = group['deviation']
            for i in range(101):
                centre = math.floor(middle * ref[i] / ref[at] + 0.5)
                if i in given:
                    out[i] = given[i]
                else:
                    unit = 10 if tenths else 1
                    low = math.ceil((centre - limit) / unit) * unit
                    high = math.floor((centre + limit) / unit) * unit
                    out[i] = min(max(out[i], low), high)
            centres = [math.floor(middle * ref[i] / ref[at] + 0.5) for i in range(101)]
            repair(out, centres, group['deviation'], group['knee'], set(given), 10 if tenths else 1,
                   int(settings.get('jolt', 10 if tenths else 1)), strict=settings.get('fall') == 'strict')
        return out

    def twin(self, code, settings, group):
        ref = group['values']
        out = list(self.shape_of(settings['twin']))
        given = pairs(settings['given'])
        wanted = int(settings['higher'])
        sign = 1 if wanted > 0 else -1
        for i, v in given.items():
            out[i] = v
        middle = out[50]
        scaled = [middle * ref[i] / ref[50] for i in range(101)]
        twin = self.shape_of(settings['twin'])
        # The nearest to the next entry in the direction of the change first.
        order = sorted((i for i in range(101) if i not in given), key=lambda i: -sign * (scaled[i] - out[i]))
        rising = out[100] > out[0]

        def try_move(i, must_mend):
            candidate = out[i] + sign
            if abs(candidate - math.floor(scaled[i] + 0.5)) > group['deviation']:
                return
            below = out[i - 1] if i > 0 else None
            above = out[i + 1] if i < 100 else None
            if rising and ((below is not None and candidate <= below) or (above is not None and candidate >= above)):
                return
            if not rising and ((below is not None and candidate >= below) or (above is not None and candidate <= above)):
                return
            before = shape_faults(out, group['knee'])
            kept = out[i]
            out[i] = candidate
            after = shape_faults(out, group['knee'])
            if after > before or (must_mend and after == before):
                out[i] = kept

        # First the moves that mend breaks the given entries left, then the nearest to the next entry.
        for i in order:
            try_move(i, True)
        for i in order:
            if sum(1 for j in range(101) if out[j] != twin[j]) >= abs(wanted):
                break
            if out[i] == twin[i]:
                try_move(i, False)
        if sum(1 for j in range(101) if out[j] != twin[j]) != abs(wanted):
            raise SystemExit('%s: differs from %s at another count than %d' % (code, settings['twin'], abs(wanted)))
        return out

    def keep(self, line):
        # A kept whole table (its entries, plateaus, curve or entry rule) may shape a group or count in an event:
        # remember its entries.
        words = line.split()
        settings = dict(w.split('=', 1) for w in words[3:] if '=' in w)
        if len(words) > 2 and words[2] == 'plateau':
            flat = {int(v) for v in settings['flat'].split(',')}
            out = [int(settings['start'])]
            for i in range(100):
                out.append(out[-1] + (0 if i in flat else 1))
            self.done[words[1]] = out
            return
        if len(words) > 2 and words[2] == 'entry':
            self.done[words[1]] = ape2024_rules.entry_table(settings['kind'], float(settings['E']), float(settings['k']))
            return
        if len(words) > 2 and words[2] == 'curve' and 'depart' not in words and 'tenths' not in settings:
            a, k, c, p = (float(settings[n]) for n in ('a', 'k', 'c', 'P'))
            upto = int(settings.get('upto', 100))
            above = [int(v) for v in settings['above'].split(',')] if 'above' in settings else []
            self.done[words[1]] = [math.floor(curve_value(a, k, c, p, i) + 0.5) if i <= upto else above[i - upto - 1]
                                   for i in range(101)]
            return
        if len(words) > 2 and words[2] == 'anchors':
            entries = {}
            for w in words[3:]:
                index, colon, value = w.partition(':')
                if not (colon and index.isdigit() and value.lstrip('-').isdigit()):
                    break
                entries[int(index)] = int(value)
            if sorted(entries) == list(range(101)):
                self.done[words[1]] = [entries[i] for i in range(101)]


def tables_of(path):
    """The tables of a .tables file written with an entry at every index: code -> entries."""
    found = Groups()
    for line in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), path), encoding='utf-8'):
        if line.startswith('table ') and line.split()[2] == 'anchors':
            found.keep(line.strip())
    return found.done


def fit_reference(ref, out, smooth, knots, spec, limit, at):
    """fit=FILE:CODE,CODE,...: tables of another family that belong to this group as they stand. Each entry of
    the reference that would put one of them farther than the deviation from the curve moves to the nearest
    entry that keeps them all within it; given entries never move."""
    path, codes = spec.split(':')
    whole = tables_of(path)
    members = [whole[c] for c in codes.split(',')]
    for i in range(101):
        def worst(r):
            return max(abs(t[i] - math.floor(t[at] * r / out[at] + 0.5)) for t in members)
        if worst(out[i]) <= limit:
            continue
        if i in knots:
            raise SystemExit('%s: the given entry at %d puts a fitted table %d from the curve' % (ref, i, worst(out[i])))
        near = [r for r in range(out[i] - 10, out[i] + 11) if worst(r) <= limit]
        if not near:
            raise SystemExit('%s: no entry at %d keeps the fitted tables on the curve' % (ref, i))
        out[i] = min(near, key=lambda r: (abs(r - out[i]), r))
        smooth[i] = float(out[i])
    rising = out[100] > out[0]
    if any((out[i + 1] < out[i]) if rising else (out[i + 1] > out[i]) for i in range(100)):
        raise SystemExit('%s: the fitted reference turns back' % ref)


def shape_faults(out, knee, shrink=None, jolt=1, strict=False):
    # Breaks of the step pattern: a falling table's step may outgrow the one before by 1 at most (strict: must
    # be narrower than the one before); a rising table's with a knee may shrink by 1 at most below it and is
    # narrowest at the bottom, and may grow by 1 at most above it.
    steps = [out[i + 1] - out[i] for i in range(100)]
    faults = 0
    for i in range(99):
        change = steps[i + 1] - steps[i]
        if out[100] < out[0]:
            faults += change <= 0 if strict else change < -jolt
        elif knee is not None and i + 1 <= knee - 1:
            faults += change < -1
        elif knee is not None and i >= knee:
            faults += change > 1
    if shrink is not None and out[100] < out[0]:
        # No step more than shrink above any earlier step.
        faults += sum(1 for i in range(1, 100) if -steps[i] > min(-s for s in steps[:i]) + int(shrink))
    if knee is not None and out[100] > out[0]:
        # The smallest step is the first.
        faults += sum(1 for s in steps[1:knee] if s < steps[0])
    return faults


def repair(out, centres, limit, knee, fixed, unit, jolt=1, strict=False):
    # Rounding may leave a break of the step pattern: move single entries by one unit, within the limit from
    # their centres, while that removes breaks.
    better = True
    while better and shape_faults(out, knee, None, jolt, strict):
        better = False
        for i in range(101):
            if i in fixed:
                continue
            for move in (unit, -unit):
                before = shape_faults(out, knee, None, jolt, strict)
                out[i] += move
                if abs(out[i] - centres[i]) <= limit and shape_faults(out, knee, None, jolt, strict) < before:
                    better = True
                    break
                out[i] -= move


def check(code, out, group, quiet=False):
    ref = group['values']
    steps = [out[i + 1] - out[i] for i in range(100)]
    rising = out[100] > out[0]
    if any((s < 0) if rising else (s >= 0) for s in steps) or (rising and not code.startswith('JMPHigh') and 0 in steps):
        raise SystemExit(code + ': the filled table is not monotone')
    at = group.get('scale', 50)
    worst = max(abs(out[i] - math.floor(out[at] * ref[i] / ref[at] + 0.5)) for i in range(101))
    if worst > group['deviation']:
        raise SystemExit('%s: lies %d from its group curve, %d allowed' % (code, worst, group['deviation']))
    if quiet:
        return
    a = [abs(s) for s in steps]
    rises = [a[i + 1] - a[i] for i in range(99)]
    sys.stderr.write('%s: group %s, deviation %d, steps %d..%d, a step wider than the one before by up to %d, '
                     'narrower by up to %d, equal neighbours %d, %d breaks of the step pattern\n'
                     % (code, group['ref'], worst, min(a), max(a), max(rises), -min(rises), steps.count(0),
                        shape_faults(out, group.get('knee'))))
