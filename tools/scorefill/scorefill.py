#!/usr/bin/env python3
"""scorefill: fills age-group score tables known only in part from their class curve, run by hand.

    tools/scorefill/scorefill.py INPUT.fill > OUTPUT.tables

The output is a data file of the table generator (tools/scoregen): one "curve" table per input table, with the
constants found here and, as departures, every given entry the curve does not meet. Review it and commit it;
the build never runs this tool, and the self-check tests check the entries the generator makes of it.

Input, line based ("#" starts a comment; a line that begins with a blank continues the one above):

    head TEXT                 copied to the output as a line of its own (comments, family, list, index...)
    keep table CODE RULE ...  a table whose rule is known whole, copied to the output as it stands (in its place)
    class NAME a=A k=K c=C [peak=I-J share=S-T jolt=N]
                              a curve class: value = P e^(c h(x)), x = i/100, g(x) = (a - x)^2, plus
                              k (x - 0.9)^2 above index 90, h = g(x) - g(1). A or C may be "fit": C is fitted
                              over all tables of the class (least squares of ln(value / value at 100) on h);
                              C "each" fits it for each table alone; K "fit" searches the top piece's
                              curvature per table (from -10 to 10 in halves);
                              A (and then C) for each table alone, so that its given entries shape its curve
                              (for field tables: a log-quadratic up to 90 and the class's top piece above it).
                              peak, share and jolt state the shape of the class: the largest step is first
                              reached at a step from I to J, the last step is S to T per cent of it, and two
                              neighbouring steps differ by at most N; a curve that breaks them counts as a miss.
    table CODE class=NAME given=I:V,I:V,... [held=hundredths|tenths|tenths:I-J] [upto=N above=V,...]
                              [a=A c=C P=P | like=CODE] [steps=LO-HI]
                              one table: its given entries (index 100 among them), the precision it is held
                              to, optionally entries given one by one past index N, and optionally its whole
                              curve (P with a and c, else the class's), or the curve found for a table above;
                              steps gives the smallest and the largest step of the table (a shape fault else).

    group NAME ... / member CODE ... / check CODE ...
                              tables that share one curve at different scales (see groupfill.py)
    event NAME ... / shaped CODE ... / fixed CODE ...
                              an event's tables of a stated mean curve and step shape (see eventfill.py)
    common NAME ... / along CODE ...
                              an event's tables drawn on one curve that all of them share (see commonfill.py)

For each table the tool tries scales P about the entry at 100 (and, with a=fit, shapes a about the fitted
one) and keeps the curve that meets the most given entries, then the least squared miss; given entries it
still misses become departures. It checks that each table is monotone and reports per table the count of
equal neighbours, the largest step and where it lies, and the last step's share of it (on stderr).
"""
import math
import os
import sys

import ape2024_rules
from fillmath import curve_value, number, pchip, round_entry
import ape_rules
import commonfill
import eventfill
import groupfill


class Table:
    def __init__(self, code, settings):
        self.code = code
        self.cls = settings['class']
        self.given = {}
        for pair in settings['given'].split(','):
            i, v = pair.split(':')
            self.given[int(i)] = int(v)
        held = settings.get('held', 'hundredths')
        self.tenths = set()
        if held == 'tenths':
            self.tenths = set(range(0, 101))
        elif held.startswith('tenths:'):
            lo, hi = held[7:].split('-')
            self.tenths = set(range(int(lo), int(hi) + 1))
        self.upto = int(settings.get('upto', 100))
        self.above = [int(v) for v in settings['above'].split(',')] if 'above' in settings else []
        self.settings = settings


def parse(path):
    statements = []
    for raw in open(path, encoding='utf-8'):
        text = raw.split('#', 1)[0].rstrip('\n') if not raw.startswith('head ') else raw.rstrip('\n')
        if not text.strip():
            continue
        if text[0] in ' \t' and statements:
            statements[-1] += ' ' + text.strip()
        else:
            statements.append(text)
    heads, classes, tables = [], {}, []
    for s in statements:
        if s.startswith('head '):
            heads.append(s[5:])
            continue
        if s.startswith('keep '):
            tables.append(s[5:])
            continue
        words = s.split()
        settings = dict(w.split('=', 1) for w in words[2:] if '=' in w)
        if words[0] in ('knots', 'knee', 'scaled', 'walk', 'bend', 'like', 'offset'):
            tables.append((words[0], words[1], settings))
        elif words[0] in ('group', 'member', 'check', 'event', 'shaped', 'fixed', 'common', 'along'):
            # Tables that share one curve (groupfill.py), an event's tables of a stated shape (eventfill.py).
            tables.append((words[0], words[1], settings))
        elif words[0] == 'class':
            classes[words[1]] = settings
        elif words[0] == 'table':
            tables.append(Table(words[1], settings))
        elif words[0] in ape2024_rules.STATEMENTS:
            tables.append(ape2024_rules.parse(words, os.path.dirname(os.path.abspath(path))))
        else:
            raise SystemExit('unknown statement: ' + words[0])
    return heads, classes, tables


def fitted_c(a, k, p, given, upto):
    num = den = 0.0
    for i, v in given.items():
        if i > upto or i == 100:
            continue
        hi = math.log(curve_value(a, k, 1.0, 1.0, i))
        num += hi * math.log(v / p)
        den += hi * hi
    return num / den if den else 0.0


def fitted_a(k, table):
    # The a whose h gives the entries at 0 and 50 the ratio of logarithms the table asks for.
    top = table.given[100] if table.upto == 100 else None
    p = top if top else table.given[max(i for i in table.given if i <= table.upto)]
    r0, r50 = math.log(table.given[0] / p), math.log(table.given[50] / p)
    return (0.75 * r0 + 0.01 * k * (r0 - r50) - r50) / (r0 - 2 * r50)


def entries(a, k, c, p, table):
    out = []
    for i in range(101):
        if i > table.upto:
            out.append(table.above[i - table.upto - 1])
        else:
            out.append(round_entry(curve_value(a, k, c, p, i), i in table.tenths))
    return out


def shape_faults(values, cls):
    # The class's stated shape: where the largest step is first reached, the last step's share of it (per cent)
    # and how far two neighbouring steps may differ.
    steps = [values[i + 1] - values[i] for i in range(100)]
    widest = max(steps, key=abs)
    faults = 0
    if 'peak' in cls:
        lo, hi = (int(v) for v in cls['peak'].split('-'))
        faults += not lo <= steps.index(widest) <= hi
    if 'share' in cls:
        lo, hi = (int(v) for v in cls['share'].split('-'))
        faults += not lo <= round(100.0 * steps[99] / widest) <= hi
    if 'steps' in cls:
        lo, hi = (int(v) for v in cls['steps'].split('-'))
        faults += min(steps) != lo or max(steps) != hi
    if 'jolt' in cls:
        faults += max(abs(steps[i + 1] - steps[i]) for i in range(99)) > int(cls['jolt'])
    return faults


def score(a, k, c, p, table, cls):
    values = entries(a, k, c, p, table)
    misses = sum(1 for i, v in table.given.items() if values[i] != v)
    for i, v in table.given.items():
        values[i] = v
    misses += shape_faults(values, dict(cls, **table.settings))
    error = sum((curve_value(a, k, c, p, i) - v) ** 2 for i, v in table.given.items() if i <= table.upto)
    return (misses, error)


def fill(cls, table):
    if 'P' in table.settings:
        # A table whose curve is stated whole (a, c and P of the class or the table) is only rounded here.
        a = number(table.settings.get('a', cls['a']))
        c = number(table.settings.get('c', cls['c']))
        p = number(table.settings['P'])
        return (score(a, number(cls['k']), c, p, table, cls), a, c, p)
    if cls['k'] == 'fit':
        # The top piece's curvature found per table too: a coarser search over shape and scale for each k.
        best = None
        for k_text in ['%g' % (step / 2.0) for step in range(-20, 21)]:
            narrower = dict(cls, k=k_text, coarse='1')
            found = fill(narrower, table)
            if best is None or found[0] < best[0]:
                best = found + (k_text,)
        return best
    a_setting, k, c_setting = cls['a'], number(cls['k']), cls['c']
    unit = 10 if 100 in table.tenths else 1
    top = table.given.get(100, None)
    if table.upto < 100:
        # Entries past upto are given; the curve's scale is found from its given entries below.
        top = None
    best = None
    # More given entries than the three bounds leave the shape freer: search a wider band of shapes.
    spread = 0.01 if len(table.given) <= 4 else 0.05
    a_values = [number(a_setting)] if a_setting != 'fit' else \
        [fitted_a(k, table) * (1 + d * spread / 40.0) for d in range(-40, 41, 4 if 'coarse' in cls else 1)]
    for a in a_values:
        if top is None:
            p_values = [table.P_hint * (1 + d / 2000.0) for d in range(-100, 101)]
        else:
            p_values = [top + unit * d / 100.0 for d in range(-50, 51, 5 if 'coarse' in cls else 1)]
        for p in p_values:
            if c_setting == 'each' or (c_setting == 'fit' and a_setting == 'fit'):
                c = fitted_c(a, k, p, table.given, table.upto)
            elif c_setting == 'fit':
                c = cls['c_fitted']
            else:
                c = number(c_setting)
            s = score(a, k, c, p, table, cls)
            if best is None or s < best[0]:
                best = (s, a, c, p)
    return best


def track_shape(x):
    # h(0) = 1, h(1) = 0: one parabola up to 0.9, a flatter one above, meeting with the same slope.
    if x <= 0.9:
        return 1 - 1.530286 * x + 0.531351 * x * x
    return 0.488865 * (1 - x) + 0.424950 * (1 - x) ** 2


def fill_knots(code, settings):
    """A table known at a few indexes (its knots) and by the shape of its event only.

        knots CODE at=I:V,... [kind=smooth|high] [shape=track] [held=hundredths|tenths|tenths:I-J|minute]
                   [ends=trend]

    smooth: the logarithm of the entries runs through the knots on a monotone cubic (steps change gently and
    keep their direction); high: straight between the knots, so steps below 1 cm spread as single equal pairs;
    shape=track: a smooth table follows the normalised track curve between its first and last knot, bent
    through the other knots. ends=trend: the smooth cubic's end slopes carry on the trend of the two end
    pieces, so a table whose steps shrink from knot to knot shrinks up to index 0 and index 100 too (with the
    end pieces' own slopes the steps flatten into the last knot and may grow again before it).
    The output is a whole table ("anchors" at every index); every knot is held exactly."""
    knots = sorted((int(i), int(v)) for i, v in (pair.split(':') for pair in settings['at'].split(',')))
    xs, ys = [i for i, _ in knots], [v for _, v in knots]
    held = settings.get('held', 'hundredths')
    tenths = set()
    if held == 'tenths':
        tenths = set(range(101))
    elif held.startswith('tenths:'):
        lo, hi = held[7:].split('-')
        tenths = set(range(int(lo), int(hi) + 1))
    values = []
    for i in range(101):
        if settings.get('kind') == 'high':
            j = max(k for k in range(len(xs) - 1) if xs[k] <= i) if i < xs[-1] else len(xs) - 2
            value = ys[j] + (ys[j + 1] - ys[j]) * (i - xs[j]) / (xs[j + 1] - xs[j])
        elif settings.get('shape') == 'track':
            # The family's normalised track curve carries the shape; the knots bend it by a smooth residual.
            def template(index):
                return math.log(ys[-1]) + math.log(ys[0] / ys[-1]) * track_shape(index / 100.0)
            residuals = [math.log(v) - template(x) for x, v in zip(xs, ys)]
            value = math.exp(template(i) + pchip(xs, residuals, i))
        else:
            value = math.exp(pchip(xs, [math.log(v) for v in ys], i, trend=settings.get('ends') == 'trend'))
        # held=minute: whole tenths from one minute (6000 hundredths) up, hundredths below.
        values.append(round_entry(value, i in tenths or (held == 'minute' and value >= 5995)))
    for i, v in knots:
        values[i] = v
    rising = values[100] > values[0]
    steps = [values[i + 1] - values[i] for i in range(100)]
    strict = settings.get('kind') != 'high'
    if any((s < 0 or (strict and s == 0)) if rising else (s > 0 or s == 0) for s in steps):
        raise SystemExit(code + ': the filled table is not strictly monotone; give it more knots')
    sys.stderr.write('%s: %d knots, %d equal neighbours\n' % (code, len(knots), steps.count(0)))
    return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(values)))


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: scorefill.py INPUT.fill > OUTPUT.tables')
    heads, classes, tables = parse(sys.argv[1])
    # Class constants fitted over every table of the class.
    for name, cls in classes.items():
        if cls['c'] == 'fit' and cls['a'] != 'fit':
            a, k = number(cls['a']), number(cls['k'])
            num = den = 0.0
            for t in tables:
                if not isinstance(t, Table) or t.cls != name:
                    continue
                for i, v in t.given.items():
                    if i == 100:
                        continue
                    hi = math.log(curve_value(a, k, 1.0, 1.0, i))
                    num += hi * math.log(v / t.given[100])
                    den += hi * hi
            if den:
                cls['c_fitted'] = round(num / den, 7)
    # The curve of each kind of the scaled tables, from all tables of the kind.
    kinds = ape_rules.kind_curves([t for t in tables if isinstance(t, tuple) and t[0] == 'scaled'])
    # The reference tables of "like" statements, filled first wherever they stand; a reference that is itself
    # "like" another once its own reference is filled.
    references = {}
    referred = set(u[2]['ref'] for u in tables if isinstance(u, tuple) and u[0] == 'like')
    for t in tables:
        if isinstance(t, tuple) and t[0] in ('bend', 'knots') and t[1] in referred:
            line = ape_rules.fill_bend(t[1], t[2]) if t[0] == 'bend' else fill_knots(t[1], t[2])
            references[t[1]] = [int(p.split(':')[1]) for p in line.split()[3:]]
    waiting = [t for t in tables if isinstance(t, tuple) and t[0] == 'like' and t[1] in referred]
    while waiting:
        ready = [t for t in waiting if t[2]['ref'] in references]
        if not ready:
            raise SystemExit('like: no reference for ' + ', '.join(t[1] for t in waiting))
        for t in ready:
            line = ape_rules.fill_like(t[1], t[2], references[t[2]['ref']])
            references[t[1]] = [int(p.split(':')[1]) for p in line.split()[3:]]
            waiting.remove(t)
    print('\n'.join(heads))
    print()
    found = {}
    groups = groupfill.Groups()
    events = eventfill.Events(groups)
    commons = commonfill.Commons(groups)
    for t in tables:
        if isinstance(t, str):
            groups.keep(t)
        elif isinstance(t, ape2024_rules.Statement) and t.kind == 'copy':
            # A copied table may shape a group defined above it.
            groups.keep(t.fill().partition('\n')[0])
        elif isinstance(t, tuple) and t[0] == 'event':
            events.define(t[1], t[2])
        elif isinstance(t, tuple) and t[0] in ('shaped', 'fixed'):
            events.add(t[0], t[1], t[2])
        elif isinstance(t, tuple) and t[0] == 'member':
            groups.register(t[1], t[2])
        elif isinstance(t, tuple) and t[0] == 'common':
            commons.define(t[1], t[2])
        elif isinstance(t, tuple) and t[0] == 'along':
            commons.add(t[1], t[2])
    for t in tables:
        if isinstance(t, str):
            print(t)
            continue
        if isinstance(t, ape2024_rules.Statement):
            text = t.fill()
            # A whole table written here may be checked against a group further on.
            first, _, depart = text.partition('\n')
            groups.keep(first)
            code = first.split()[1]
            if depart.split()[:1] == ['depart'] and code in groups.done:
                for word in depart.split()[1:]:
                    index, _, values = word.partition(':')
                    groups.done[code][int(index)] = int(values.split('/')[0])
            if code in groups.done:
                ape2024_rules.FILLED.setdefault(code, groups.done[code])
            print(text)
            continue
        if isinstance(t, tuple) and t[0] == 'group':
            groups.define(t[1], t[2])
            continue
        if isinstance(t, tuple) and t[0] in ('event', 'fixed', 'common'):
            continue
        if isinstance(t, tuple) and t[0] == 'along':
            print(commons.table(t[1], t[2]))
            continue
        if isinstance(t, tuple) and t[0] == 'shaped':
            print(events.table(t[1], t[2]))
            continue
        if isinstance(t, tuple) and t[0] == 'check':
            groups.check(t[1], t[2])
            continue
        if isinstance(t, tuple) and t[0] == 'member':
            print(groups.member(t[1], t[2]))
            continue
        if isinstance(t, tuple):
            if t[0] == 'offset':
                print(ape_rules.fill_offset(t[1], t[2], references[t[2]['base']]))
            elif t[0] == 'knee':
                print(ape_rules.fill_knee(t[1], t[2]))
            elif t[0] == 'scaled':
                print(ape_rules.fill_scaled(t[1], t[2], kinds))
            elif t[0] == 'walk':
                print(ape_rules.fill_walk(t[1], t[2]))
            elif t[0] == 'bend':
                print(ape_rules.fill_bend(t[1], t[2]) if t[1] not in references else 'table %s anchors %s' % (
                    t[1], ' '.join('%d:%d' % (i, v) for i, v in enumerate(references[t[1]]))))
            elif t[0] == 'like':
                line = ape_rules.fill_like(t[1], t[2], references[t[2]['ref']])
                # A filled table may be the base of an offset table further on.
                references.setdefault(t[1], [int(p.split(':')[1]) for p in line.split()[3:]])
                print(line)
            else:
                print(fill_knots(t[1], t[2]))
            continue
        cls = classes[t.cls]
        if 'like' in t.settings:
            # The curve of a table above, with entries of its own past upto.
            t.settings.update(zip(('a', 'c', 'P'), found[t.settings['like']]))
        if t.upto < 100:
            t.P_hint = t.given[max(i for i in t.given if i <= t.upto)] / 0.95
        found_fill = fill(cls, t)
        (misses, _), a, c, p = found_fill[:4]
        if cls['k'] == 'fit':
            cls = dict(cls, k=found_fill[4])
        # Fitted constants are written short; given ones exactly as the class gives them.
        a_text = cls['a'] if cls['a'] != 'fit' else '%.6g' % a
        c_text = cls['c'] if cls['c'] not in ('fit', 'each') else '%.8g' % c
        p_text = '%.3f' % p
        p_text = p_text.rstrip('0').rstrip('.')
        if 'P' in t.settings:
            a_text = t.settings.get('a', cls['a'])
            c_text = t.settings.get('c', cls['c'])
            p_text = t.settings['P']
        a, c, p = number(a_text), number(c_text), number(p_text)
        found[t.code] = (a_text, c_text, p_text)
        values = entries(a, number(cls['k']), c, p, t)
        departures = []
        for i in sorted(t.given):
            if values[i] != t.given[i]:
                departures.append('%d:%d/%d' % (i, t.given[i], values[i]))
                values[i] = t.given[i]
        rising = values[100] > values[0]
        steps = [values[i + 1] - values[i] for i in range(100)]
        if any((s < 0) if rising else (s > 0) for s in steps):
            raise SystemExit(t.code + ': the filled table is not monotone; give it more entries or another class')
        ape2024_rules.FILLED[t.code] = values
        flat = sum(1 for s in steps if s == 0)
        widest = max(steps, key=abs)
        where = [i for i, s in enumerate(steps) if s == widest][0]
        jolt = max(abs(steps[i + 1] - steps[i]) for i in range(99))
        sys.stderr.write('%s: equal neighbours %d, largest step %d first at %d, last step %.0f%% of it, '
                         'neighbouring steps differ by up to %d, %d departures\n'
                         % (t.code, flat, widest, where, 100.0 * steps[99] / widest, jolt, len(departures)))
        line = 'table %s curve a=%s k=%s c=%s P=%s' % (t.code, a_text, cls['k'], c_text, p_text)
        if t.tenths:
            line += ' tenths=' + ('all' if len(t.tenths) == 101 else '%d-%d' % (min(t.tenths), max(t.tenths)))
        if t.above:
            line += ' upto=%d above=%s' % (t.upto, ','.join(str(v) for v in t.above))
        if departures:
            line += '\n    depart ' + ' '.join(departures)
        print(line)


if __name__ == '__main__':
    main()
