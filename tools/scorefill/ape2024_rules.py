"""The 2024 family's statements of the fill tool (imported by scorefill.py).

    entry CODE kind=track|sprint|throw given=I:V,... | like=FILE:CODE [E=E k=K] [first=widest]
        a table of the entry rule whose index-90 entry E and constant k are not given: the tool finds the
        whole E and the k (to ten decimals) whose entries meet every given entry (like: every entry of that
        table of another family's data file), with "first" one whose first step is the widest; a given E and
        k are only checked. Output: "table CODE entry kind=... E=... k=...".

    scaleset NAME [write=CODE,...] [spread=S]
        member CODE E=E [given=I:V,...] [steps=LO-HI] [high=yes] [jolt=N] [stretch=I-J:LO-HI]
            [same=REF[:I-J]] [side=REF:I+J+...:SIGN] [lower=REF:LO-HI [equal=LO-HI]] [below=REF:I-J]
            [atleast=REF] [as=CODE] [follow=CODE:J:V,...]
        ...
        one scale set of tables whose ratios are data: every member holds at each index its own E (its entry
        at 90) times that index's ratio, rounded to a whole number. The tool chooses the 101 ratios so that
        every member meets its given entries and its stated relations, as the shortest path over the roundings
        near a smooth line through the fixed entries. steps: the smallest and the largest step (both reached);
        high: a high jump, rising by 0 or 1 and never holding one entry at three indexes; jolt: two neighbouring
        steps differ by at most N; stretch: the steps from index I to J lie from LO to HI.
        A REF is FILE:CODE, a table of another data file (the path relative to the input file), or @CODE, a
        table filled above in this run. same: holds its entries (at I to J only, if given); side: holds its
        entries at the listed indexes and lies on side SIGN of it (+1 above, -1 below) below them, on the other
        side above them; lower: lies LO to HI below it at every index but the given ones (both reached), and
        with "equal" equals it at LO to HI of the indexes 1 to 100; below: lies below it at I to J and not below
        it elsewhere; atleast: never lies below it.
        Output: each member (those of "write" only, if given; under the code "as", if given) as a whole table,
        "table CODE anchors 0:V ... 100:V"; "follow" writes one more table, holding this member's entries up
        to index J and the listed ones above.

    tenths CODE below=FILE:CODE by=N given=I:V,...
        a falling table held in whole tenths that lies N to N + 9 below another: at every index the largest
        multiple of 10 at least N below that table's entry; the given entries are checked.

    copy CODE from=FILE [of=CODE] [given=I:V,...]
        a table that holds the entries of the table of its code (or of the code "of") in another data file:
        that table's statement, copied as it stands; with "given", a whole table with these entries in place of
        that table's at their indexes.
"""
import math
import os
import sys

from fillmath import curve_value, number
import fillmath

# ---------------------------------------------------------------- the entry rule

KINDS = {'track': (1.44, 1.575), 'sprint': (1.44, 1.125), 'throw': (2.4, 1.35)}


def entry_value(kind, e, k, i):
    # The same evaluation, in the same order, as the generator's (tools/scoregen/CurveRules.cpp).
    a, b = KINDS[kind]
    w = (a - 0.9) / (b - 0.9)
    x = i / 100.0
    q = (a - x) * (a - x) - (a - 0.9) * (a - 0.9) if i <= 90 else w * ((b - x) * (b - x) - (b - 0.9) * (b - 0.9))
    return e * math.exp(-k * q) if kind == 'throw' else e * math.exp(k * q)


def entry_q(kind, i):
    return math.log(entry_value(kind, 1.0, 1.0, i)) * (-1 if kind == 'throw' else 1)


def entry_table(kind, e, k):
    return [math.floor(entry_value(kind, e, k, i) + 0.5) for i in range(101)]


def given_pairs(text):
    out = {}
    if text:
        for pair in text.split(','):
            i, v = pair.split(':')
            out[int(i)] = int(v)
    return out


def fill_entry(code, settings):
    kind = settings['kind']
    given = given_pairs(settings['given'])
    if 'E' in settings:
        e, k = int(settings['E']), settings['k']
        values = entry_table(kind, e, float(k))
        missed = [i for i, v in given.items() if values[i] != v]
        if missed:
            raise SystemExit('%s: E=%d k=%s misses the given entries at %s' % (code, e, k, missed))
        return 'table %s entry kind=%s E=%d k=%s' % (code, kind, e, k)
    # k from the ends, then every whole E near the entry the ends give at 90, each with the interval of k that
    # keeps every given entry; the middle of the widest interval is taken.
    lo_i, hi_i = min(given), max(given)
    qs = {i: entry_q(kind, i) for i in given}
    k0 = math.log(given[lo_i] / given[hi_i]) / (qs[lo_i] - qs[hi_i])
    e0 = given[hi_i] / math.exp(k0 * qs[hi_i])
    sign = -1 if kind == 'throw' else 1
    best = None
    for e in range(int(e0) - 40, int(e0) + 41):
        low, high = -math.inf, math.inf
        for i, v in given.items():
            q = sign * qs[i]
            if i == 90:
                if v != e:
                    low, high = 1, 0
                continue
            # round(E e^(k q)) == v  <=>  (v - 0.5)/E <= e^(k q) < (v + 0.5)/E
            ends = sorted((math.log((v - 0.5) / e) / q, math.log((v + 0.5) / e) / q))
            low, high = max(low, ends[0]), min(high, ends[1])
        if high > low:
            # The k nearest the middle of the interval whose table keeps its first step the widest.
            for step in sorted(range(1, 100), key=lambda n: abs(n - 50)):
                k_text = '%.10f' % (low + (high - low) * step / 100.0)
                values = entry_table(kind, e, float(k_text))
                steps = [abs(values[n + 1] - values[n]) for n in range(100)]
                if steps[0] == max(steps) or 'first' not in settings:
                    if best is None or high - low > best[0]:
                        best = (high - low, e, k_text)
                    break
    if best is None:
        raise SystemExit(code + ': no E and k meet the given entries')
    _, e, k_text = best
    values = entry_table(kind, e, float(k_text))
    missed = [i for i, v in given.items() if values[i] != v]
    if missed:
        raise SystemExit('%s: E=%d k=%s misses the given entries at %s' % (code, e, k_text, missed))
    return 'table %s entry kind=%s E=%d k=%s' % (code, kind, e, k_text)


# ---------------------------------------------------------------- other families' tables

def _tenths(text):
    if not text:
        return set()
    if text == 'all':
        return set(range(101))
    out = set()
    for item in text.split(','):
        lo, _, hi = item.partition('-')
        out.update(range(int(lo), int(hi or lo) + 1))
    return out


def _expand(rule, words):
    params = dict(w.split('=', 1) for w in words if '=' in w)
    if rule == 'curve':
        a, k, c, p = (number(params[n]) for n in ('a', 'k', 'c', 'P'))
        tenths = _tenths(params.get('tenths'))
        upto = int(params.get('upto', 100))
        above = [int(v) for v in params['above'].split(',')] if 'above' in params else []
        out = []
        for i in range(101):
            if i > upto:
                out.append(above[i - upto - 1])
            else:
                v = curve_value(a, k, c, p, i)
                out.append(10 * math.floor(v / 10 + 0.5) if i in tenths else math.floor(v + 0.5))
        return out
    if rule == 'entry':
        tenths = _tenths(params.get('tenths'))
        out = []
        for i in range(101):
            v = entry_value(params['kind'], number(params['E']), number(params['k']), i)
            out.append(10 * math.floor(v / 10 + 0.5) if i in tenths else math.floor(v + 0.5))
        return out
    if rule == 'plateau':
        flat = {int(v) for v in params['flat'].split(',')}
        out = [int(params['start'])]
        for i in range(100):
            out.append(out[-1] + (0 if i in flat else 1))
        return out
    if rule == 'anchors':
        points = sorted((int(i), int(v)) for i, v in (w.split(':') for w in words if ':' in w))
        out = []
        for i in range(101):
            j = max(n for n in range(len(points)) if points[n][0] <= i)
            if points[j][0] == i:
                out.append(points[j][1])
            else:
                (i0, v0), (i1, v1) = points[j], points[j + 1]
                num = v0 * (i1 - i0) + (v1 - v0) * (i - i0)
                out.append((2 * num + (i1 - i0)) // (2 * (i1 - i0)))
        return out
    return None


def read_tables(path):
    """The entries of every table of a data file whose rule this module can work (curve, entry, plateau,
    anchors, same), departures applied."""
    statements = []
    for raw in open(path, encoding='utf-8'):
        text = raw.split('#', 1)[0].rstrip('\n')
        if not text.strip():
            continue
        if text[0] in ' \t' and statements:
            statements[-1] += ' ' + text.strip()
        else:
            statements.append(text)
    tables = {}
    for s in statements:
        words = s.split()
        if words[0] != 'table':
            continue
        code, rule, rest = words[1], words[2], words[3:]
        departs = []
        if 'depart' in rest:
            departs = rest[rest.index('depart') + 1:]
            rest = rest[:rest.index('depart')]
        values = tables.get(rest[0]) if rule == 'same' else _expand(rule, rest)
        if values is None:
            continue
        values = list(values)
        for d in departs:
            i, held = d.split(':')
            values[int(i)] = int(held.split('/')[0])
        tables[code] = values
    return tables


def read_family(paths):
    tables = {}
    for p in paths:
        tables.update(read_tables(p))
    return tables


# ---------------------------------------------------------------- the statements

STATEMENTS = ('entry', 'scaleset', 'copy', 'tenths')

# The tables filled so far in this run, by code (what "same=@CODE" refers to).
FILLED = {}


class Statement:
    def __init__(self, words, folder):
        self.kind, self.name = words[0], words[1]
        self.folder = folder
        self.settings = {}
        self.members = []
        for w in words[2:]:
            if w == 'member':
                self.members.append({})
            elif self.members and '=' not in w:
                self.members[-1]['code'] = w
            elif self.members:
                key, value = w.split('=', 1)
                self.members[-1][key] = value
            else:
                key, value = w.split('=', 1)
                self.settings[key] = value

    def other_table(self, reference):
        # FILE:CODE, the file relative to the input file; @CODE a table filled above in this run.
        if reference.startswith('@'):
            return FILLED[reference[1:]]
        path, code = reference.rsplit(':', 1)
        return read_tables(os.path.join(self.folder, path))[code]

    def fill(self):
        if self.kind == 'entry':
            settings = dict(self.settings)
            if 'like' in settings:
                values = self.other_table(settings.pop('like'))
                settings['given'] = ','.join('%d:%d' % (i, v) for i, v in enumerate(values))
            return fill_entry(self.name, settings)
        if self.kind == 'copy':
            return copy_rule(self)
        if self.kind == 'tenths':
            return tenths_below(self)
        return fill_scale_set(self)


def parse(words, folder):
    return Statement(words, folder)


# ---------------------------------------------------------------- scale sets

def _pchip_log(points, i):
    # Monotone cubic through (index, log ratio) points; ends held flat-sloped by the neighbouring secant.
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    if i <= xs[0]:
        return ys[0]
    if i >= xs[-1]:
        return ys[-1]
    return fillmath.pchip(xs, ys, i)


class Member:
    def __init__(self, stmt, settings):
        self.code = settings['code']
        self.e = int(settings['E'])
        self.lo = [-math.inf] * 101
        self.hi = [math.inf] * 101
        self.high = settings.get('high') == 'yes'
        self.jolt = int(settings['jolt']) if 'jolt' in settings else None
        self.output = settings.get('as', self.code)
        self.follow = settings.get('follow')
        lo_step, _, hi_step = settings.get('steps', '0-1000000').partition('-')
        self.steps = (int(lo_step), int(hi_step))
        for i, v in given_pairs(settings.get('given', '')).items():
            self.hold(i, v, v)
        self.hold(90, self.e, self.e)
        if 'same' in settings:
            # FILE:CODE, or @CODE for a table filled above in this run; :I-J holds only those indexes.
            reference, span = settings['same'], '0-100'
            if reference.count(':') == (2 if not reference.startswith('@') else 1):
                reference, span = reference.rsplit(':', 1)
            i0, i1 = (int(v) for v in span.split('-'))
            values = FILLED[reference[1:]] if reference.startswith('@') else stmt.other_table(reference)
            for i, v in enumerate(values):
                if i0 <= i <= i1:
                    self.hold(i, v, v)
        if 'side' in settings:
            # FILE:CODE:I+J+...:SIGN  equal at the listed indexes, on side SIGN below them, the other above.
            reference, equal, sign = settings['side'].rsplit(':', 2)
            other = stmt.other_table(reference)
            equal = [int(v) for v in equal.split('+')]
            sign = int(sign)
            for i in range(101):
                if i in equal:
                    self.hold(i, other[i], other[i])
                elif (i < min(equal)) == (sign > 0):
                    self.hold(i, other[i] + 1, math.inf)
                else:
                    self.hold(i, -math.inf, other[i] - 1)
        self.stretch = None
        self.lower = None
        self.lam = 0.0
        self.equal = tuple(int(v) for v in settings['equal'].split('-')) if 'equal' in settings else None
        if 'atleast' in settings:
            for i, v in enumerate(stmt.other_table(settings['atleast'])):
                self.hold(i, v, math.inf)
        if 'stretch' in settings:
            # I-J:LO-HI  every step from index I to index J lies from LO to HI.
            span, bounds = settings['stretch'].split(':')
            (i0, i1), (s0, s1) = ([int(v) for v in span.split('-')], [int(v) for v in bounds.split('-')])
            self.stretch = (i0, i1, s0, s1)
        if 'below' in settings:
            # FILE:CODE:I-J  below that table at the indexes I to J, at least its entry at the others.
            reference, span = settings['below'].rsplit(':', 1)
            other = stmt.other_table(reference)
            i0, i1 = (int(v) for v in span.split('-'))
            for i in range(101):
                if i0 <= i <= i1:
                    self.hold(i, -math.inf, other[i] - 1)
                else:
                    self.hold(i, other[i], math.inf)
        if 'lower' in settings:
            # FILE:CODE:LO-HI  lower than that table by LO to HI at every index.
            reference, span = settings['lower'].rsplit(':', 1)
            other = stmt.other_table(reference)
            low, _, high = span.partition('-')
            self.lower = (other, int(low), int(high))
            given = given_pairs(settings.get('given', ''))
            for i in range(101):
                if i not in given:
                    self.hold(i, other[i] - int(high), other[i] - int(low))

    def hold(self, i, lo, hi):
        self.lo[i] = max(self.lo[i], lo)
        self.hi[i] = min(self.hi[i], hi)
        if self.lo[i] > self.hi[i]:
            raise SystemExit('%s: no entry meets everything stated at index %d' % (self.code, i))


def _feasible(members, i):
    return max((m.lo[i] - 0.5) / m.e for m in members) < min((m.hi[i] + 0.5) / m.e for m in members)


def _cells(members, i, centre, spread):
    # The ratios that keep every member within its range at i, near the centre, as cells of one rounding each.
    low = max((m.lo[i] - 0.5) / m.e for m in members)
    high = min((m.hi[i] + 0.5) / m.e for m in members)
    if low >= high:
        raise SystemExit('%s: no ratio at index %d meets every member' % (members[0].code, i))
    wlow, whigh = max(low, centre * (1 - spread)), min(high, centre * (1 + spread))
    if wlow >= whigh:
        wlow, whigh = (low, min(high, low * (1 + spread))) if centre < low else (max(low, high * (1 - spread)), high)
    cuts = {wlow, whigh}
    for m in members:
        v = math.floor(m.e * wlow + 0.5)
        while (v + 0.5) / m.e < whigh:
            if (v + 0.5) / m.e > wlow:
                cuts.add((v + 0.5) / m.e)
            v += 1
    cuts = sorted(cuts)
    out = {}
    for a, b in zip(cuts, cuts[1:]):
        r = (a + b) / 2
        values = tuple(math.floor(m.e * r + 0.5) for m in members)
        if all(m.lo[i] <= v <= m.hi[i] for m, v in zip(members, values)) and values not in out:
            out[values] = r
    return out


def _shortest(name, members, cells, centre, forced, quiet=False):
    # Shortest path over the cells: near the centre line, steps near the centre line's, within each member's
    # step range; a high-jump member never stays on one entry for two steps running.
    layer = {}
    for values, r in cells[0].items():
        layer[(values, (), ())] = (math.log(r / centre[0]) ** 2 * 1e4, None)
    history = [layer]
    for i in range(1, 101):
        nxt = {}
        for (values, flats, last), (cost, _) in layer.items():
            for new, r in cells[i].items():
                ok = True
                step_cost = 0.0
                new_flats = []
                new_last = []
                for n, m in enumerate(members):
                    step = new[n] - values[n]
                    if not m.steps[0] <= step <= m.steps[1] or forced.get((n, i), step) != step:
                        ok = False
                        break
                    if m.stretch and m.stretch[0] < i <= m.stretch[1] and not m.stretch[2] <= step <= m.stretch[3]:
                        ok = False
                        break
                    if m.jolt is not None:
                        if last and abs(step - last[len(new_last)]) > m.jolt:
                            ok = False
                            break
                        new_last.append(step)
                    if m.high:
                        if step == 0 and n in flats:
                            ok = False
                            break
                        if step == 0:
                            new_flats.append(n)
                    ref = m.e * (centre[i] - centre[i - 1])
                    step_cost += (step - ref) ** 2 / max(1.0, abs(ref))
                    if m.lam and new[n] == m.lower[0][i]:
                        step_cost += m.lam
                if not ok:
                    continue
                key = (new, tuple(new_flats), tuple(new_last))
                total = cost + step_cost + math.log(r / centre[i]) ** 2 * 1e4
                if key not in nxt or total < nxt[key][0]:
                    nxt[key] = (total, (values, flats, last))
        if not nxt:
            if quiet:
                return None
            raise SystemExit('%s: no entries at index %d keep the steps' % (name, i))
        history.append(nxt)
        layer = nxt
    key = min(layer, key=lambda k: layer[k][0])
    rows = []
    for i in range(100, -1, -1):
        rows.append(key[0])
        key = history[i][key][1]
    rows.reverse()
    return rows


def fill_scale_set(stmt):
    members = [Member(stmt, m) for m in stmt.members]
    # The centre line: the log ratio through every index where some member's entry is fixed.
    points = []
    for i in range(101):
        fixed = [(m.lo[i] / m.e) for m in members if m.lo[i] == m.hi[i]]
        if fixed:
            points.append((i, math.log(sum(fixed) / len(fixed))))
    centre = [math.exp(_pchip_log(points, i)) for i in range(101)]
    spread = float(stmt.settings.get('spread', '0.006'))
    cells = [_cells(members, i, centre[i], spread) for i in range(101)]
    # Shortest path over the cells: near the centre line, steps near the centre line's, within each member's
    # step range; a high-jump member never stays on one entry for two steps running.
    rows = _shortest(stmt.name, members, cells, centre, {})
    # A member that equals the table it lies below at a stated number of indexes (1 to 100): a cost on
    # equality, raised or lowered until the count is met.
    def equal_count(rows, n):
        return sum(1 for i in range(1, 101) if rows[i][n] == members[n].lower[0][i])
    # Each such cost is bracketed and halved apart (a higher cost, fewer equal indexes).
    brackets = {n: [-math.inf, math.inf] for n, m in enumerate(members) if m.equal}
    for _ in range(60):
        off = [(n, m) for n, m in enumerate(members)
               if m.equal and not m.equal[0] <= equal_count(rows, n) <= m.equal[1]]
        if not off:
            break
        for n, m in off:
            low, high = brackets[n]
            if equal_count(rows, n) > m.equal[1]:
                brackets[n][0] = m.lam
                m.lam = (m.lam + high) / 2 if high < math.inf else max(1.0, 2 * m.lam)
            else:
                brackets[n][1] = m.lam
                m.lam = (m.lam + low) / 2 if low > -math.inf else min(-1.0, 2 * m.lam)
        rows = _shortest(stmt.name, members, cells, centre, {})
    # What the costs leave off is pinned, one index at a time: equal where too few are, one below where too many.
    for n, m in enumerate(members):
        if not m.equal:
            continue
        other = m.lower[0]
        for i in sorted(range(1, 101), key=lambda j: abs(j - 50)):
            count = equal_count(rows, n)
            if m.equal[0] <= count <= m.equal[1]:
                break
            want = other[i] if count < m.equal[0] else other[i] - 1
            if rows[i][n] == want or not m.lo[i] <= want <= m.hi[i]:
                continue
            saved = (m.lo[i], m.hi[i], cells[i])
            m.lo[i] = m.hi[i] = want
            cells[i] = _cells(members, i, centre[i], spread) if _feasible(members, i) else {}
            found = _shortest(stmt.name, members, cells, centre, {}, quiet=True) if cells[i] else None
            if found and abs(equal_count(found, n) - sum(m.equal) / 2) < abs(count - sum(m.equal) / 2) and all(
                    not o.equal or o.equal[0] <= equal_count(found, k) <= o.equal[1]
                    for k, o in enumerate(members) if k != n and o.equal
                    and o.equal[0] <= equal_count(rows, k) <= o.equal[1]):
                rows = found
            else:
                m.lo[i], m.hi[i], cells[i] = saved
    # A member stated to lie LO to HI below a table reaches both: where it misses one, the index nearest to
    # it is pinned there.
    for n, m in enumerate(members):
        if not m.lower:
            continue
        other, low, high = m.lower
        for want in (low, high):
            diffs = [other[i] - rows[i][n] for i in range(101)]
            if want in diffs:
                continue
            for i in sorted(range(101), key=lambda j: (abs(diffs[j] - want), abs(j - 50))):
                if not m.lo[i] <= other[i] - want <= m.hi[i]:
                    continue
                saved = (m.lo[i], m.hi[i], cells[i])
                m.lo[i] = m.hi[i] = other[i] - want
                cells[i] = _cells(members, i, centre[i], spread) if _feasible(members, i) else {}
                found = _shortest(stmt.name, members, cells, centre, {}, quiet=True) if cells[i] else None
                if found:
                    rows = found
                    break
                m.lo[i], m.hi[i], cells[i] = saved
    # Each member's smallest and largest step are stated: where the path misses one, the step nearest to it
    # is forced to it, one index after another, until a path holds it.
    forced = {}
    for n, m in enumerate(members):
        for want in m.steps:
            steps = [rows[i + 1][n] - rows[i][n] for i in range(100)]
            if want in steps or want > 1000:
                continue
            for i in sorted(range(100), key=lambda j: (abs(steps[j] - want), abs(j - 50))):
                trial = dict(forced)
                trial[(n, i + 1)] = want
                found = _shortest(stmt.name, members, cells, centre, trial, quiet=True)
                if found:
                    kept = all(w in [found[j + 1][o] - found[j][o] for j in range(100)]
                               for o, other in enumerate(members) for w in other.steps
                               if w in [rows[j + 1][o] - rows[j][o] for j in range(100)])
                    if kept:
                        forced, rows = trial, found
                        break
    lines = []
    written = stmt.settings['write'].split(',') if 'write' in stmt.settings else [m.code for m in members]
    for n, m in enumerate(members):
        values = [row[n] for row in rows]
        FILLED[m.code] = values
        steps = [values[i + 1] - values[i] for i in range(100)]
        jolt = max(abs(steps[i + 1] - steps[i]) for i in range(99))
        sys.stderr.write('%s: steps %d to %d (asked %d to %d), %d equal neighbours, steps differ by up to %d\n'
                         % (m.code, min(steps), max(steps), m.steps[0], m.steps[1], steps.count(0), jolt))
        if m.code not in written:
            continue
        lines.append('table %s anchors %s' % (m.output, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values))))
        if m.follow:
            # CODE:J:V,V,...  another table that holds this one's entries up to index J and its own above.
            code, upto, above = m.follow.split(':')
            tail = [int(v) for v in above.split(',')]
            follower = values[:int(upto) + 1] + tail
            lines.append('table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(follower))))
    return '\n'.join(lines)


def copy_rule(stmt):
    """copy CODE from=FILE: the table statement of that code in another data file, as it stands there."""
    path = os.path.join(stmt.folder, stmt.settings['from'])
    lines = open(path, encoding='utf-8').read().split('\n')
    source = stmt.settings.get('of', stmt.name)
    for n, line in enumerate(lines):
        if line.startswith('table %s ' % source):
            rule = ['table %s %s' % (stmt.name, line[len('table %s ' % source):])]
            if 'given' in stmt.settings:
                if rule[0].split()[2] != 'anchors':
                    raise SystemExit('%s: given entries replace entries of a whole table only' % stmt.name)
                values = dict((int(i), int(v)) for i, v in (w.split(':') for w in rule[0].split()[3:]))
                values.update(given_pairs(stmt.settings['given']))
                return 'table %s anchors %s' % (stmt.name, ' '.join('%d:%d' % (i, values[i]) for i in range(101)))
            rule += [more for more in lines[n + 1:] if more.startswith((' ', '\t'))][:1] \
                if n + 1 < len(lines) and lines[n + 1].startswith((' ', '\t')) else []
            return '\n'.join(rule)
    raise SystemExit('%s: no table of this code in %s' % (stmt.name, path))


def tenths_below(stmt):
    other = stmt.other_table(stmt.settings['below'])
    by = int(stmt.settings['by'])
    values = [(v - by) // 10 * 10 for v in other]
    missed = [i for i, v in given_pairs(stmt.settings.get('given', '')).items() if values[i] != v]
    if missed:
        raise SystemExit('%s: misses the given entries at %s' % (stmt.name, missed))
    return 'table %s anchors %s' % (stmt.name, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))
