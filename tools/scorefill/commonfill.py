"""commonfill: the common statements of scorefill (an event's tables drawn on one curve that all of them share).

    common NAME base=A,K,C mean=M0,M10,...,M100 [fixed=CODE,...] apart=D [peak=I-J] [last=S-T] [jolt=N]
    along CODE common=NAME given=I:V,...

The common curve is the class curve of the constants A, K and C (fillmath.curve_value, scale 1) bent by a smooth
residual through the stated mean shares: at every tenth index the mean over the event's tables of the entry over
the entry at 100, to three decimals. Each table along it is its entry at 100 times the common curve, bent through
its own given entries by a smooth residual (a monotone cubic in the logarithm), and rounded to whole units.

The fixed tables (printed above, kept whole) count in the mean and in the distances but are not filled here.
The event's statements are then checked, and a fault stops the tool:
    mean     the mean share at every tenth index rounds to the stated one;
    apart    any table scaled so that its entry at 100 equals another's lies at most D from it at every index;
    peak     the largest step of each table is first reached at a step from I to J;
    last     the last step (99 to 100) is S to T per cent of the largest;
    jolt     two neighbouring steps differ by at most N;
and every table rises at every step.
"""
import math
import sys

import fillmath
from groupfill import pairs


class Common:
    def __init__(self, name, settings):
        self.name = name
        self.settings = settings
        a, k, c = (fillmath.number(v) for v in settings['base'].split(','))
        self.mean = [float(v) for v in settings['mean'].split(',')]
        base = [fillmath.curve_value(a, k, c, 1.0, i) for i in range(101)]
        tenths = list(range(0, 101, 10))
        residual = [math.log(m / base[i]) for m, i in zip(self.mean, tenths)]
        self.curve = [base[i] * math.exp(fillmath.pchip(tenths, residual, i, straight=True)) for i in range(101)]
        self.fixed = [c for c in settings.get('fixed', '').split(',') if c]
        self.along = []   # (code, given)
        self.solved = None


def span(text):
    lo, hi = text.split('-')
    return int(lo), int(hi)


class Commons:
    def __init__(self, groups):
        self.commons = {}
        self.groups = groups   # the tables printed or kept so far (groupfill.Groups.done)

    def define(self, name, settings):
        self.commons[name] = Common(name, settings)

    def add(self, code, settings):
        self.commons[settings['common']].along.append((code, pairs(settings['given'])))

    def table(self, code, settings):
        common = self.commons[settings['common']]
        if common.solved is None:
            common.solved = self.solve(common)
        out = common.solved[code]
        self.groups.done[code] = out
        return 'table %s anchors %s' % (code, ' '.join('%d:%d' % (i, v) for i, v in enumerate(out)))

    def solve(self, common):
        tables = {}
        for code, given in common.along:
            top = given[100]
            xs = sorted(given)
            residual = [math.log(given[i] / (top * common.curve[i])) for i in xs]
            out = [math.floor(top * common.curve[i] * math.exp(fillmath.pchip(xs, residual, i, straight=True)) + 0.5)
                   for i in range(101)]
            for i, v in given.items():
                out[i] = v
            tables[code] = out
        every = dict(tables)
        for code in common.fixed:
            every[code] = self.groups.shape_of(code)
        self.check(common, tables, every)
        return tables

    def check(self, common, tables, every):
        settings = common.settings
        faults = []
        for k, m in enumerate(common.mean):
            i = 10 * k
            mean = sum(t[i] / t[100] for t in every.values()) / len(every)
            if round(mean, 3) != m:
                faults.append('the mean share at %d is %.4f, %s stated' % (i, mean, m))
        limit = float(settings['apart'])
        worst = (0.0, '')
        for a, ta in every.items():
            for b, tb in every.items():
                if a == b:
                    continue
                for i in range(101):
                    d = abs(ta[i] * tb[100] / ta[100] - tb[i])
                    if d > worst[0]:
                        worst = (d, '%s scaled to %s at %d' % (a, b, i))
        if worst[0] > limit:
            faults.append('%s lies %.2f from it, %s allowed' % (worst[1], worst[0], settings['apart']))
        for code, out in tables.items():
            steps = [out[i + 1] - out[i] for i in range(100)]
            if min(steps) <= 0:
                faults.append(code + ': does not rise at every step')
                continue
            widest = max(steps)
            peak = steps.index(widest)
            last = round(100.0 * steps[99] / widest)
            jolt = max(abs(steps[i + 1] - steps[i]) for i in range(99))
            if 'peak' in settings and not span(settings['peak'])[0] <= peak <= span(settings['peak'])[1]:
                faults.append('%s: the largest step first at %d' % (code, peak))
            if 'last' in settings and not span(settings['last'])[0] <= last <= span(settings['last'])[1]:
                faults.append('%s: the last step is %d%% of the largest' % (code, last))
            if 'jolt' in settings and jolt > int(settings['jolt']):
                faults.append('%s: neighbouring steps differ by %d' % (code, jolt))
            sys.stderr.write('%s: common %s, steps %d..%d, largest first at %d, last step %d%% of it, '
                             'neighbouring steps differ by up to %d\n'
                             % (code, common.name, min(steps), widest, peak, last, jolt))
        sys.stderr.write('%s: tables at most %.2f apart (%s)\n' % (common.name, worst[0], worst[1]))
        if faults:
            raise SystemExit('%s: %s' % (common.name, '; '.join(faults)))
