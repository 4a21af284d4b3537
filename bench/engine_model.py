#!/usr/bin/python3
"""A fluid model of the download engine's transfer algorithm, for what-if numbers.

The engine itself is measured by mirrorbench.py. This model replays its rules on
the benchmark farms in 10 ms steps — equal ranges dealt round-robin to at most
five mirrors, each mirror's cap shared equally by its transfers, a dispatcher
every P seconds (and, as built, whenever a transfer ends) that moves failed
ranges, moves ranges silent for 6 s (below 90 % received), and splits the
largest remaining range when a transfer has succeeded,
libcurl's low-speed abort about 10 s after the last byte (its speed, averaged
over 5 s, must stay below 1 B/s for 5 s; 5 s for a transfer that never
received one), and a final MD5 pass — and
adds one rule after another, from the first design to what is built and on
(the engine's choice of the mirror with room for a new transfer is modelled
as the idle mirror; crawling mirrors and failing ones are not modelled). Its
times are estimates: compare its "as built" column with the measured times.

    /usr/bin/python3 bench/engine_model.py          # prints a Markdown table
"""

import sys

MIB = 1048576
SIZE = 191_950_008
MD5_BPS = 650e6           # measured by bench/md5 on the bench machine
LOW_SPEED_ABORT = 10.0    # seconds from the last byte to libcurl's low-speed abort
LOW_SPEED_ABORT_EMPTY = 5.0  # the same for a transfer that never received a byte
DT = 0.01


class Item:
    def __init__(self, ident, mirror, start, end, now):
        self.id, self.mirror, self.start, self.cur, self.end = ident, mirror, start, start, end
        self.state, self.last_data, self.speed, self.shortened = "run", now, 0.0, False


def run(caps, stall_after=None, period=2.0, split="half", max_mirrors=5, threads=2, size=SIZE, target="best",
        wake=True):
    """caps: bytes/s per mirror in manifest (= ping) order; stall_after: {mirror: bytes}."""
    stall_after = stall_after or {}
    used = list(range(min(max_mirrors, len(caps))))
    n = len(used) * threads
    chunk = size // n
    items = [Item(i, used[i % len(used)], i * chunk, size - 1 if i == n - 1 else (i + 1) * chunk - 1, 0.0)
             for i in range(n)]
    sent = {m: 0 for m in used}
    received = 0
    t = 0.0
    next_dispatch = period

    def best(avoid):
        cands = [it for it in items if it.state in ("run", "ok", "stop") and it.mirror != avoid and it.speed > 0]
        return max(cands, key=lambda it: it.speed).mirror if cands else None

    while t < 600:
        # transfers: each mirror's cap shared by its running items with bytes left
        for m in used:
            active = [it for it in items if it.mirror == m and it.state == "run" and it.cur <= it.end]
            stalled = m in stall_after and sent[m] >= stall_after[m]
            for it in active:
                if stalled:
                    continue
                amount = min(caps[m] / len(active) * DT, it.end + 1 - it.cur)
                if m in stall_after:
                    amount = min(amount, max(0, stall_after[m] - sent[m]))
                it.cur += amount
                sent[m] += amount
                received = min(size, received + amount)
                if amount > 0:
                    it.last_data, it.speed = t, amount / DT
        t += DT
        ended = False
        for it in items:
            silent_limit = LOW_SPEED_ABORT if it.cur > it.start else LOW_SPEED_ABORT_EMPTY
            if it.state == "run" and (it.cur > it.end or t - it.last_data >= silent_limit):
                ended = True
            if it.state == "run" and it.cur > it.end:
                it.state = "fail" if it.shortened else "ok"   # cut transfers end with a write error
            elif it.state == "run" and t - it.last_data >= silent_limit:
                it.state = "fail"                             # libcurl low-speed limit
        if not any(it.state == "run" for it in items):
            if sum(min(it.cur, it.end + 1) - it.start for it in items) >= size - 1:
                return t + size / MD5_BPS
        periodic = t + 1e-9 >= next_dispatch
        if not periodic and not (wake and ended):
            continue
        if periodic:
            next_dispatch += period
        m_count = len(items)
        for it in items[:m_count]:
            if it.state == "fail":
                if it.cur >= it.end + 1:
                    it.state = "stop"
                    continue
                url = best(it.mirror)
                if url is None:
                    return None
                items.append(Item(len(items), url, it.cur, it.end, t))
                it.state = "moved"
            elif it.state == "run":
                if received / size > 0.9 or t - it.last_data < 6.0:
                    continue
                url = best(it.mirror)
                if url is None:
                    continue
                items.append(Item(len(items), url, it.cur, it.end, t))
                it.end, it.state = it.cur, "stop"
            elif it.state == "ok":
                running = [x for x in items if x.state == "run"]
                if len(running) >= n:
                    continue
                cands = [x for x in running if x.end - x.cur > 0]
                if not cands:
                    continue
                big = max(cands, key=lambda x: x.end - x.cur)
                remaining = big.end - big.cur
                if remaining < 512000:
                    continue
                url = best(big.mirror) if target == "best" else it.mirror
                if url is None or url == big.mirror:
                    url = it.mirror
                if url == big.mirror:
                    continue
                if split == "speed":
                    v_old = big.speed
                    v_new = max(x.speed for x in items if x.mirror == url)
                    give = remaining * v_new / (v_old + v_new) if v_old + v_new > 0 else remaining / 2
                else:
                    give = remaining / 2
                cut = big.end - give
                items.append(Item(len(items), url, cut, big.end, t))
                big.end, big.shortened = cut, True
    return None


def scenarios():
    caps5 = [c * MIB for c in (1, 2, 3, 4, 5)]
    share = int(SIZE * 0.3 * 5 / 15)
    return [
        ("1", "5 mirrors 1-5 MiB/s", dict(caps=caps5)),
        ("2", "as 1, fastest silent after 30 %", dict(caps=caps5, stall_after={4: share})),
        ("5", "9 mirrors 1-9 MiB/s, slowest first", dict(caps=[c * MIB for c in range(1, 10)])),
    ]


VARIANTS = [
    ("2 s passes, split to the fastest last block", {"wake": False}),
    ("+ passes at each transfer end", {}),
    ("+ split to the idle mirror (as built)", {"target": "idle"}),
    ("+ cut by speed", {"target": "idle", "split": "speed"}),
    ("+ 10 mirrors", {"target": "idle", "split": "speed", "max_mirrors": 10}),
]


def main():
    print("| Scenario | " + " | ".join(v[0] for v in VARIANTS) + " |")
    print("|---" * (len(VARIANTS) + 1) + "|")
    for key, title, args in scenarios():
        cells = []
        for _, change in VARIANTS:
            kwargs = dict(args)
            kwargs.update(change)
            t = run(**kwargs)
            cells.append("%.1f s" % t if t else "fails")
        print("| %s %s | %s |" % (key, title, " | ".join(cells)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
