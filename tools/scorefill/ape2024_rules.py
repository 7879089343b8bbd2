"""The 2024 family's statements of the fill tool (imported by scorefill.py).

    entry CODE kind=track|sprint|throw given=I:V,... | like=FILE:CODE [E=E k=K] [first=widest]
        a table of the entry rule whose index-90 entry E and constant k are not given: the tool finds the
        whole E and the k (to ten decimals) whose entries meet every given entry (like: every entry of that
        table of another family's data file), with "first" one whose first step is the widest; a given E and
        k are only checked. Output: "table CODE entry kind=... E=... k=...".

    scaleset NAME from=FILE,... [steps=CODE:LO-HI,...] [high=CODE,...]
        member CODE E=E [given=I:V,...] [same=FAMILY:CODE] [side=FAMILY:I,J,...:SIGN] ...
        one scale set of tables whose ratios are data: every member holds at each index its own E times that
        index's ratio, rounded to a whole number. The tool chooses the 101 ratios (ratio 1 at index 90) so that
        every member meets its given entries, keeps its step range, and keeps its stated relation to a table of
        another family: "same" holds every entry of it; "side" holds its entries at the listed indexes, lies
        on the side SIGN (+1 above, -1 below) of it below the first listed index and on the other side above
        the last. A high-jump member ("high") rises by 0 or 1 and never holds one entry at three indexes.
        The tables of other families are read from the data files FILE (paths relative to the input file).
        Output: each member as a whole table, "table CODE anchors 0:V ... 100:V".
"""
import math
import os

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

def _curve_value(a, k, c, p, i):
    def g(index):
        x = index / 100.0
        value = (a - x) * (a - x)
        if index > 90:
            value += k * (x - 0.9) * (x - 0.9)
        return value
    return p * math.exp(c * (g(i) - g(100)))


def _number(text):
    if '/' in text:
        n, d = text.split('/')
        return float(n) / float(d)
    return float(text)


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
        a, k, c, p = (_number(params[n]) for n in ('a', 'k', 'c', 'P'))
        tenths = _tenths(params.get('tenths'))
        upto = int(params.get('upto', 100))
        above = [int(v) for v in params['above'].split(',')] if 'above' in params else []
        out = []
        for i in range(101):
            if i > upto:
                out.append(above[i - upto - 1])
            else:
                v = _curve_value(a, k, c, p, i)
                out.append(10 * math.floor(v / 10 + 0.5) if i in tenths else math.floor(v + 0.5))
        return out
    if rule == 'entry':
        tenths = _tenths(params.get('tenths'))
        out = []
        for i in range(101):
            v = entry_value(params['kind'], _number(params['E']), _number(params['k']), i)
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

STATEMENTS = ('entry', 'scaleset')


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
        # FILE:CODE, the file relative to the input file.
        path, code = reference.rsplit(':', 1)
        return read_tables(os.path.join(self.folder, path))[code]

    def fill(self):
        if self.kind == 'entry':
            settings = dict(self.settings)
            if 'like' in settings:
                values = self.other_table(settings.pop('like'))
                settings['given'] = ','.join('%d:%d' % (i, v) for i, v in enumerate(values))
            return fill_entry(self.name, settings)
        return fill_scale_set(self)


def parse(words, folder):
    return Statement(words, folder)
