#!/usr/bin/python3
"""Download benchmark of make bench.

Runs lumetra-fetch, aria2c (Metalink v4, 1 MiB MD5 pieces, -k1M) and curl
(single fastest mirror) against lumetra-mirrorsim farms on loopback, compares
every time with the physical limit of the farm, and writes bench/RESULTS.md.
Standard library only; run by tools/bench.sh after the Release build.
"""

import argparse
import datetime
import hashlib
import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import time

MIB = 1048576
GIB = 1024 * MIB
SIZE = 191_950_008
SHORT_SIZE = 64 * MIB        # scenario 1s: where the fixed costs of a run show
WRONG_SIZE = 12 * MIB        # scenario 8: a mirror serving a stale copy
NAME = "lumetra/LumetraPC_full.exe"
CDN_ADDRESS = "127.0.0.250"  # the CDN marker of the loopback settings
CDN_PORT = 18250             # never pinged, so it may have a port of its own
BLOCK = "127.77.0."          # one distinct address per regular mirror (port 80)
STALL_SHARE = 0.30           # scenario 2: the fastest mirror dies at 30 % of the file
CORRUPT_OFFSET = 5_000_000
CRAWL_BPS = 2048             # scenario 6: one mirror alive but crawling
RUN_TIMEOUT = 240            # seconds before a run counts as failed
MD5_BEFORE = {"BM_Md5Stream": 685, "BM_Md5Segments": 684}  # MB/s of the earlier bench run


def mirror(index, cap_mib, **faults):
    entry = {"address": BLOCK + str(11 + index), "port": 80, "bandwidth_bps": int(cap_mib * MIB)}
    entry.update(faults)
    return entry


def cdn(cap_mib):
    return {"address": CDN_ADDRESS, "port": CDN_PORT, "bandwidth_bps": int(cap_mib * MIB)}


def url_of(m):
    port = "" if m["port"] == 80 else ":%d" % m["port"]
    return "http://%s%s/download/%s" % (m["address"], port, NAME)


def limit_with_budgets(size, links):
    """Seconds to move size bytes over links of (bytes/s, byte budget or None) all used from the start."""
    t, left = 0.0, float(size)
    links = [[rate, budget] for rate, budget in links if rate > 0]
    while left > 1e-6 and links:
        rate = sum(r for r, _ in links)
        until = min([b / r for r, b in links if b is not None] + [left / rate])
        t += until
        left -= rate * until
        for link in links:
            if link[1] is not None:
                link[1] -= link[0] * until
        links = [l for l in links if l[1] is None or l[1] > 1e-6]
    return t


def scenarios(size):
    """Each scenario: farm mirrors (manifest order), physical limit in seconds, curl's mirror."""
    caps5 = [1, 2, 3, 4, 5]
    total5 = sum(caps5) * MIB
    # Scenario 2: at 30 % of the file the fastest mirror has sent its share (5/15) of it.
    fastest_share = int(size * STALL_SHARE * 5 / 15)
    limit2 = size * STALL_SHARE / total5 + size * (1 - STALL_SHARE) / (total5 - 5 * MIB)
    # Scenario 7: three regular mirrors pass the checks, so each gets two of six
    # ranges; the two fast ones answer 503 to every request after those.
    own_ranges = 2 * (size // 6)
    failing = {"fail_status": 503, "fail_after_bytes": own_ranges}
    # The engine keeps the CDN in reserve while three mirrors are good: its
    # bound has the CDN join only once the two fast mirrors have sent their budget.
    both_spent = own_ranges / (4 * MIB)
    bound7 = both_spent + (size - 2 * own_ranges - both_spent * MIB / 4) / (10.25 * MIB)
    return [
        {"key": "1", "title": "5 mirrors capped 1-5 MiB/s",
         "mirrors": [mirror(i, c) for i, c in enumerate(caps5)], "limit": size / total5, "curl": 4},
        {"key": "2", "title": "as 1, fastest silent for good after 30 %",
         "mirrors": [mirror(i, c, **({"stall_after_bytes": fastest_share, "stall_seconds": -1} if c == 5 else {}))
                     for i, c in enumerate(caps5)],
         "limit": limit2, "curl": 4},
        {"key": "3", "title": "as 1, one corrupt byte at 5,000,000 on the first mirror",
         "mirrors": [mirror(i, c, **({"corrupt": [{"offset": CORRUPT_OFFSET, "xor": 255}]} if i == 0 else {}))
                     for i, c in enumerate(caps5)],
         "limit": size / total5, "curl": 4, "corrupt_mirror": BLOCK + "11"},
        {"key": "4", "title": "CDN only, capped 10 MiB/s",
         "mirrors": [cdn(10)], "limit": size / (10 * MIB), "curl": 0},
        {"key": "4u", "title": "CDN only, uncapped (overhead over one plain transfer)",
         "mirrors": [cdn(0)], "limit": None, "curl": 0},
        {"key": "5", "title": "9 mirrors capped 1-9 MiB/s, slowest first",
         "mirrors": [mirror(i, i + 1) for i in range(9)], "limit": size / (45 * MIB), "curl": 8,
         "engine_bound": size / (15 * MIB)},
        {"key": "6", "title": "as 1, the 1 MiB/s mirror crawling at 2 KB/s (limit without it)",
         "mirrors": [mirror(i, CRAWL_BPS / MIB if c == 1 else c) for i, c in enumerate(caps5)],
         "limit": size / ((sum(caps5) - 1) * MIB), "curl": 4},
        {"key": "7", "title": "two 4 MiB/s mirrors answering 503 after their own ranges, one at 256 KiB/s, "
                              "the CDN at 10 MiB/s",
         "mirrors": [mirror(0, 4, **failing), mirror(1, 4, **failing), mirror(2, 0.25), cdn(10)],
         "limit": limit_with_budgets(size, [(4 * MIB, own_ranges), (4 * MIB, own_ranges), (MIB / 4, None),
                                            (10 * MIB, None)]), "curl": 3, "engine_bound": bound7},
        {"key": "1s", "title": "64 MiB on 5 mirrors capped 2-10 MiB/s (the fixed costs of a run)",
         "mirrors": [mirror(i, 2 * (i + 1)) for i in range(5)], "limit": SHORT_SIZE / (30 * MIB), "curl": 4,
         "size": SHORT_SIZE},
        {"key": "8", "title": "12 MiB; an uncapped mirror answering with the bytes from 1 MiB further on, "
                              "three at 8 MiB/s",
         "mirrors": [mirror(0, 0, content_shift=MIB)] + [mirror(i, 8) for i in (1, 2, 3)],
         "limit": WRONG_SIZE / (24 * MIB), "curl": 1, "size": WRONG_SIZE},
    ]


# ---------------------------------------------------------------- processes

class Simulator:
    """One lumetra-mirrorsim run; stopped by closing its stdin."""

    def __init__(self, binary, workdir, payload, mirrors, tag):
        self.dir = workdir
        self.config = os.path.join(workdir, "farm.json")
        self.log = os.path.join(workdir, "requests-%s.jsonl" % tag)
        self.stats = os.path.join(workdir, "stats-%s.json" % tag)
        for path in (self.log, self.stats):
            if os.path.exists(path):
                os.remove(path)
        with open(self.config, "w") as f:
            json.dump({"file": payload, "name": NAME, "max_seconds": RUN_TIMEOUT + 60, "mirrors": mirrors}, f)
        self.proc = subprocess.Popen([binary, "--config", self.config, "--log", self.log, "--stats", self.stats],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if line != "READY":
            self.proc.wait(timeout=10)
            raise RuntimeError("simulator did not start: " + line)

    def stop(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()

    def requests(self):
        with open(self.log) as f:
            return [json.loads(line) for line in f if line.strip()]


def run_child(cmd, timeout, stats_path):
    """Runs cmd under /usr/bin/time (so the peak RSS is the program's own, not that of a forked
    copy of this script); returns wall seconds, exit code, peak RSS (KiB) and CPU seconds."""
    if os.path.exists(stats_path):
        os.remove(stats_path)
    start = time.monotonic()
    proc = subprocess.Popen(["/usr/bin/time", "-q", "-f", "%M %U %S", "-o", stats_path] + cmd,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    timed_out = False
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        timed_out = True
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    wall = time.monotonic() - start
    rss_kb, cpu = 0, 0.0
    try:
        with open(stats_path) as f:
            fields = f.read().split()
        rss_kb, cpu = int(fields[-3]), float(fields[-2]) + float(fields[-1])
    except (OSError, ValueError, IndexError):
        pass
    return {"wall": wall, "rc": -9 if timed_out else proc.returncode, "rss_kb": rss_kb, "cpu": cpu,
            "timeout": timed_out}


def md5_file(path):
    h = hashlib.md5()
    with open(path, "rb") as f:
        while True:
            block = f.read(4 * MIB)
            if not block:
                break
            h.update(block)
    return h.hexdigest().upper()


# ---------------------------------------------------------------- inputs

def make_payload(path, size):
    """Deterministic pseudo-random bytes (SHAKE-128 of a fixed seed), made once."""
    stamp = path + ".md5"
    if os.path.exists(path) and os.path.getsize(path) == size and os.path.exists(stamp):
        with open(stamp) as f:
            return f.read().strip()
    data = hashlib.shake_128(b"lumetra-bench-payload").digest(size)
    with open(path, "wb") as f:
        f.write(data)
    digest = hashlib.md5(data).hexdigest().upper()
    with open(stamp, "w") as f:
        f.write(digest + "\n")
    return digest


def write_metalink(path, size, manifest_xml_path, urls):
    """A Metalink v4 document with the manifest's digests as 1 MiB MD5 pieces."""
    import xml.etree.ElementTree as ET
    root = ET.parse(manifest_xml_path).getroot()
    hashes = root.find("hash")
    count = int(hashes.get("size"))
    digests = [hashes.find("item_%d" % i).get("value").lower() for i in range(count)]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<metalink xmlns="urn:ietf:params:xml:ns:metalink">',
             '  <file name="out.bin">',
             '    <size>%d</size>' % size,
             '    <hash type="md5">%s</hash>' % digests[0],
             '    <pieces length="%d" type="md5">' % MIB]
    lines += ['      <hash>%s</hash>' % d for d in digests[1:]]
    lines.append('    </pieces>')
    lines += ['    <url>%s</url>' % u for u in urls]
    lines += ['  </file>', '</metalink>']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- runs

def payload_bytes(requests):
    return sum(r["bytes"] for r in requests if r["path"] == "/download/" + NAME)


def one_run(tool, scenario, ctx, run_dir, index):
    out = os.path.join(run_dir, "out.bin")
    if os.path.exists(out):
        os.remove(out)
    sim = Simulator(ctx["sim"], run_dir, ctx["payload"], scenario["mirrors"], "%s-%d" % (tool, index))
    try:
        if tool == "lumetra-fetch":
            summary = os.path.join(run_dir, "fetch-%d.json" % index)
            log = os.path.join(run_dir, "fetch-%d.log" % index)
            if os.path.exists(log):
                os.remove(log)
            cmd = [ctx["fetch"], scenario["manifest"], out, "--quiet", "--json", summary,
                   "--log", log, "--timeout", str(RUN_TIMEOUT - 10)]
            if ctx.get("profile"):
                # Where the CPU goes: samples of the process's CPU clock with call chains
                # (`perf report -i perf-N.data`); the run itself is a little slower for it.
                cmd = ["perf", "record", "-q", "-e", "cpu-clock", "-F", "999", "-g",
                       "-o", os.path.join(run_dir, "perf-%d.data" % index), "--"] + cmd
        elif tool == "aria2c":
            cmd = ["aria2c", "--metalink-file=" + scenario["metalink"], "-d", run_dir, "-k1M",
                   "--file-allocation=none", "--allow-overwrite=true", "--auto-file-renaming=false",
                   "--console-log-level=error", "--summary-interval=0", "--download-result=hide",
                   "--quiet=true", "--remove-control-file=true"]
        else:
            m = scenario["mirrors"][scenario["curl"]]
            cmd = ["curl", "-s", "-f", "-o", out, "--speed-limit", "1", "--speed-time", "15", url_of(m)]
        result = run_child(cmd, RUN_TIMEOUT, os.path.join(run_dir, "time.txt"))
    finally:
        sim.stop()
    requests = sim.requests()
    result["bytes"] = payload_bytes(requests)
    result["requests"] = requests
    result["ok"] = result["rc"] == 0 and os.path.exists(out) and os.path.getsize(out) == ctx["size"] \
        and md5_file(out) == ctx["digest"]
    if os.path.exists(out):
        os.remove(out)
    return result


def delivered_offset(request, offset):
    """Whether a payload response carried the byte at offset."""
    first = int(request["range"].split("-")[0]) if request.get("range") else 0
    return first <= offset < first + request["bytes"]


def repair_check(scenario, requests):
    """Scenario 3: who fetched segment 4 (the only bad one) again. The corrupt mirror's transfer
    digests the segment as it writes it: the mirror is banned and the rest of its range moves,
    segment 4 included, to a clean mirror (a repair of the segment alone is the other way, for
    a segment that no transfer wrote whole). On loopback the pings tie, so a 1 ms difference can
    reorder the mirrors and leave the corrupt byte's range to another mirror: then the file never
    holds the bad byte and nothing is fetched again."""
    payload = [r for r in requests if r["path"] == "/download/" + NAME]
    bad = scenario["corrupt_mirror"]
    served_bad = sum(1 for r in payload if r["mirror"] == bad and delivered_offset(r, CORRUPT_OFFSET))
    again = [r for r in payload if r["mirror"] != bad and delivered_offset(r, CORRUPT_OFFSET)]
    seg = "%d-%d" % (4 * MIB, 5 * MIB - 1)
    return {"repairs": sum(1 for r in payload if r["range"] == seg), "refetched": len(again),
            "served_bad": served_bad}


def median(values):
    return statistics.median(values) if values else None


def summarize(tool, scenario, runs, ctx):
    ok = [r for r in runs if r["ok"]]
    row = {"tool": tool, "runs": len(runs), "ok": len(ok),
           "time": median([r["wall"] for r in ok]),
           "bytes": median([r["bytes"] for r in ok]) if ok else median([r["bytes"] for r in runs]),
           "rss_mb": max(r["rss_kb"] for r in runs) / 1024.0,
           "cpu": median([r["cpu"] for r in runs]),
           "cpu_gib": median([r["cpu"] for r in runs]) / (scenario["size"] / GIB),
           "failures": [("timeout" if r["timeout"] else "exit %d" % r["rc"]) for r in runs if not r["ok"]]}
    if scenario.get("corrupt_mirror") and ok:
        checks = [repair_check(scenario, r["requests"]) for r in ok]
        row["repairs"] = checks
    return row


# ---------------------------------------------------------------- report

def fmt_time(t, limit):
    if t is None:
        return "failed"
    return "%.2f s" % t if not limit else "%.2f s (%.2f×)" % (t, t / limit)


def machine():
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    used = len(os.sched_getaffinity(0))
    pinned = "" if used == os.cpu_count() else ", the bench pinned to %d of them" % used
    return "%d CPUs (%s)%s, Linux %s" % (os.cpu_count(), cpu, pinned, platform.release())


def pin_cpus(count):
    """Keeps this driver and everything it starts (mirrors, clients, the MD5 bench) on the first `count`
    CPUs it may use: the targets were set on two-core machines, and spread over many CPUs a client with a
    thread per transfer pays for its writes to one file in cross-CPU traffic that two cores do not have."""
    allowed = sorted(os.sched_getaffinity(0))
    if count > 0 and count < len(allowed):
        os.sched_setaffinity(0, allowed[:count])


def md5_bench(binary):
    if not binary or not os.path.exists(binary):
        return {}
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_min_time=1"],
                         capture_output=True, text=True, timeout=300)
    data = json.loads(out.stdout)
    return {b["name"]: b["bytes_per_second"] / 1e6 for b in data.get("benchmarks", [])}


def write_report(path, rows, ctx, md5, notes_path, seconds):
    lines = ["# Download benchmark results", "",
             "Generated by `make bench` (tools/bench.sh → bench/mirrorbench.py) on %s." %
             datetime.datetime.now().strftime("%Y-%m-%d %H:%M"),
             "", "Machine: %s. Payload: %s bytes, %d run(s) per tool and scenario, medians of the runs that "
             "ended with a verified file. Whole bench: %.0f s." % (machine(), format(ctx["size"], ","),
                                                                     ctx["runs"], seconds), "",
             "Times are wall-clock from process start to exit with a verified file (lumetra-fetch includes "
             "its mirror checks, the MD5 verification and the engine's teardown), and in brackets the ratio to "
             "the physical limit: the file's bytes over the summed caps of the live mirrors, counting the "
             "stall where it happens.", "",
             "CPU is user+sys seconds of the client (median), also per GiB of the file; `uptime`'s load "
             "average at the start of the bench: %s." % ctx.get("load", "unknown"), "",
             "| Scenario | Limit | lumetra-fetch | aria2c | curl (fastest mirror) | fetched by lumetra-fetch "
             "| peak RSS / CPU (lumetra-fetch) | peak RSS / CPU (aria2c) | CPU s per GiB: ours / aria2c |",
             "|---|---|---|---|---|---|---|---|---|"]
    for key, scen, by_tool in rows:
        limit = scen["limit"]
        f = by_tool.get("lumetra-fetch")
        a = by_tool.get("aria2c")
        c = by_tool.get("curl")

        def cell(r):
            if r is None:
                return "not run"
            text = fmt_time(r["time"], limit)
            if r["ok"] < r["runs"]:
                text += " [%d/%d ok: %s]" % (r["ok"], r["runs"], ", ".join(r["failures"]))
            return text
        fetched = "-"
        if f and f["bytes"] is not None:
            extra = f["bytes"] - scen["size"]
            fetched = "%s (+%s)" % (format(int(f["bytes"]), ","), format(int(extra), ","))
        res = "-" if not f else "%.1f MB / %.2f s" % (f["rss_mb"], f["cpu"])
        ares = "-" if not a else "%.1f MB / %.2f s" % (a["rss_mb"], a["cpu"])
        per_gib = "%s / %s" % ("%.2f" % f["cpu_gib"] if f else "-", "%.2f" % a["cpu_gib"] if a else "-")
        lines.append("| %s %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            key, scen["title"], "%.2f s" % limit if limit else "-", cell(f), cell(a), cell(c), fetched, res,
            ares, per_gib))
    lines += ["", "## Targets", ""]
    lines += targets(rows, ctx)
    if md5:
        lines += ["", "## MD5 (Google Benchmark, bench/md5)", ""]
        for name, mbps in md5.items():
            before = MD5_BEFORE.get(name)
            lines.append("- %s: %.0f MB/s%s" % (name, mbps, "" if before is None else " (was %d MB/s: %s)" % (
                before, "as before" if mbps >= 0.9 * before else "slower")))
    if notes_path and os.path.exists(notes_path):
        with open(notes_path) as f:
            lines += ["", f.read().rstrip()]
    text = "\n".join(lines) + "\n"
    with open(path, "w") as f:
        f.write(text)
    return text


def targets(rows, ctx):
    by_key = {key: (scen, tools) for key, scen, tools in rows}
    out = []

    def get(key, tool):
        scen, tools = by_key.get(key, (None, {}))
        return scen, tools.get(tool)

    s, f = get("1", "lumetra-fetch")
    _, a = get("1", "aria2c")
    if f and f["time"]:
        ratio = f["time"] / s["limit"]
        out.append("- (1) within 1.30× the limit (was 1.47×): %.2f× — %s; aria2c %s" % (
            ratio, "met" if ratio <= 1.30 else "missed", fmt_time(a["time"] if a else None, s["limit"])))
    s, f = get("2", "lumetra-fetch")
    _, a = get("2", "aria2c")
    if f and f["time"]:
        ratio = f["time"] / s["limit"]
        out.append("- (2) within 1.20× (was 1.33×): %.2f× — %s; aria2c %s" % (
            ratio, "met" if ratio <= 1.20 else "missed", fmt_time(a["time"] if a else None, s["limit"])))
    s, f = get("3", "lumetra-fetch")
    if f and f["bytes"] is not None:
        extra = f["bytes"] - s["size"]
        checks = f.get("repairs", [])
        fine = all(c["refetched"] == 1 and c["served_bad"] <= 1 for c in checks)
        clean = sum(1 for c in checks if not c["served_bad"])
        out.append("- (3) segment 4 fetched again once per run from a clean mirror (%s; by a repair of the segment "
                   "alone in %d run(s), else with the corrupt mirror's moved range), the corrupt mirror sent it "
                   "%s time(s)%s; all bytes sent beyond the file size (incl. data in flight when the engine cut "
                   "split or stopped transfers): %s (median) — %s" % (
                       ", ".join(str(c["refetched"]) for c in checks), sum(1 for c in checks if c["repairs"]),
                       ", ".join(str(c["served_bad"]) for c in checks),
                       (" (in %d run(s) the mirrors' ping order left the corrupt byte's range to a clean mirror, "
                        "so nothing needed fetching again)" % clean) if clean else "",
                       format(int(extra), ","), "met" if fine else "missed"))
    s, f = get("4", "lumetra-fetch")
    if f and f["time"]:
        ratio = f["time"] / s["limit"]
        out.append("- (4) within 1.05× the cap: %.2f× — %s" % (ratio, "met" if ratio <= 1.05 else "missed"))
    s, f = get("4u", "lumetra-fetch")
    _, c = get("4u", "curl")
    if f and f["time"] and c and c["time"]:
        extra = f["time"] - c["time"]
        out.append("- uncapped run incl. MD5 over one plain transfer: +%.2f s (lumetra-fetch %.2f s, curl %.2f s) "
                   "— %s" % (extra, f["time"], c["time"], "met" if extra <= 0.5 else "missed"))
    peak = max((tools["lumetra-fetch"]["rss_mb"] for _, _, tools in rows if "lumetra-fetch" in tools), default=None)
    if peak is not None:
        out.append("- peak memory of lumetra-fetch over all runs: %.1f MB (was 15.0 MB) — %s" % (
            peak, "met" if peak < 32 else "missed"))
    s, f = get("5", "lumetra-fetch")
    if f and f["time"]:
        out.append("- (5) %.2f× the 9-mirror limit; %.2f× the bound of the five lowest-ping mirrors the engine "
                   "may use (%.2f s)" % (f["time"] / s["limit"], f["time"] / s["engine_bound"],
                                         s["engine_bound"]))
    s, f = get("6", "lumetra-fetch")
    _, a = get("6", "aria2c")
    if f and f["time"]:
        ratio = f["time"] / s["limit"]
        out.append("- (6) within 1.35× the limit of the farm without the crawler: %.2f× — %s; aria2c %s" % (
            ratio, "met" if ratio <= 1.35 else "missed", fmt_time(a["time"] if a else None, s["limit"])))
    s, f = get("7", "lumetra-fetch")
    _, a = get("7", "aria2c")
    if f and f["runs"]:
        out.append("- (7) finished with a verified file in %d of %d runs (no DispatchFailError): %s — %s; %s the "
                   "bound with the CDN in reserve until both fast mirrors fail (%.2f s); aria2c %s"
                   % (f["ok"], f["runs"], fmt_time(f["time"], s["limit"]),
                      "met" if f["ok"] == f["runs"] else "missed",
                      "%.2f×" % (f["time"] / s["engine_bound"]) if f["time"] else "-", s["engine_bound"],
                      fmt_time(a["time"] if a else None, s["limit"])))
    s, f = get("1s", "lumetra-fetch")
    _, a = get("1s", "aria2c")
    if f and f["time"]:
        ratio = f["time"] / s["limit"]
        fine = ratio <= 1.10 and (not a or not a["time"] or f["time"] <= a["time"])
        out.append("- (1s) within 1.10× the limit and no slower than aria2c: %.2f× — %s; aria2c %s" % (
            ratio, "met" if fine else "missed", fmt_time(a["time"] if a else None, s["limit"])))
    s, f = get("8", "lumetra-fetch")
    if f and f["runs"]:
        out.append("- (8) verified in %d of %d runs despite the mirror with wrong bytes: %s — %s" % (
            f["ok"], f["runs"], fmt_time(f["time"], s["limit"]), "met" if f["ok"] == f["runs"] else "missed"))
    cpu = [(key, tools["lumetra-fetch"]["cpu_gib"], tools["aria2c"]["cpu_gib"]) for key, _, tools in rows
           if "lumetra-fetch" in tools and "aria2c" in tools]
    if cpu:
        worse = [key for key, ours, theirs in cpu if ours > theirs]
        out.append("- CPU per GiB at most aria2c's in every scenario: %s — %s" % (
            ", ".join("%s %.2f/%.2f" % c for c in cpu), "met" if not worse else "missed in " + ", ".join(worse)))
    return out or ["- no lumetra-fetch results"]


# ---------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build/bench")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--scenarios", default="1,2,3,4,4u,5,6,7,1s,8")
    parser.add_argument("--tools", default="lumetra-fetch,aria2c,curl")
    parser.add_argument("--size", type=int, default=SIZE, help="payload size (smaller for a smoke run)")
    parser.add_argument("--out", default="bench/RESULTS.md")
    parser.add_argument("--cpus", type=int, default=2,
                        help="CPUs the bench runs on (the first ones it may use; 0: all)")
    parser.add_argument("--profile", action="store_true",
                        help="run lumetra-fetch under perf record (linux-perf); not for the timed results")
    parser.add_argument("--notes", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "NOTES.md"))
    args = parser.parse_args()

    pin_cpus(args.cpus)
    began = time.monotonic()
    try:
        with open("/proc/loadavg") as f:
            load = " ".join(f.read().split()[:3])
    except OSError:
        load = "unknown"
    build = os.path.abspath(args.build)
    ctx = {"sim": os.path.join(build, "tools/mirrorsim/lumetra-mirrorsim"),
           "fetch": os.path.join(build, "tools/fetch/lumetra-fetch"),
           "manifest": os.path.join(build, "tools/fetch/lumetra-manifest"),
           "runs": args.runs, "size": args.size, "load": load, "profile": args.profile}
    for key in ("sim", "fetch", "manifest"):
        if not os.path.exists(ctx[key]):
            sys.exit("mirrorbench: %s is missing; build first" % ctx[key])
    work = os.path.join(build, "bench-work")
    os.makedirs(work, exist_ok=True)
    base_ctx = ctx

    wanted = args.scenarios.split(",")
    tools = args.tools.split(",")
    rows = []
    for scen in scenarios(args.size):
        if scen["key"] not in wanted:
            continue
        # Scenarios with a size of their own keep it (a smoke run's --size shrinks only the others).
        size = scen.get("size", args.size) if args.size == SIZE else min(args.size, scen.get("size", args.size))
        ctx = dict(base_ctx, size=size)
        scen["size"] = size
        ctx["payload"] = os.path.join(build, "payload-%d.bin" % size)
        print("payload: %s" % ctx["payload"], flush=True)
        ctx["digest"] = make_payload(ctx["payload"], size)
        run_dir = os.path.join(work, "s" + scen["key"])
        shutil.rmtree(run_dir, ignore_errors=True)
        os.makedirs(run_dir)
        urls = [url_of(m) for m in scen["mirrors"]]
        scen["manifest"] = os.path.join(run_dir, "manifest.xml")
        subprocess.run([ctx["manifest"], ctx["payload"], NAME] + urls + ["-o", scen["manifest"]], check=True)
        scen["metalink"] = os.path.join(run_dir, "farm.meta4")
        write_metalink(scen["metalink"], size, scen["manifest"], urls)
        by_tool = {}
        for tool in tools:
            runs = []
            for i in range(args.runs):
                r = one_run(tool, scen, ctx, run_dir, i + 1)
                print("scenario %-2s %-13s run %d: %s %.2f s, %s bytes, rss %.1f MB, cpu %.2f s" % (
                    scen["key"], tool, i + 1, "ok " if r["ok"] else "BAD", r["wall"], format(r["bytes"], ","),
                    r["rss_kb"] / 1024.0, r["cpu"]), flush=True)
                runs.append(r)
                if r["timeout"]:
                    break  # the next runs would only wait as long again
            by_tool[tool] = summarize(tool, scen, runs, ctx)
        rows.append((scen["key"], scen, by_tool))

    md5 = md5_bench(os.path.join(build, "bench/md5/md5_bench"))
    text = write_report(args.out, rows, base_ctx, md5, args.notes, time.monotonic() - began)
    print()
    print(text)


if __name__ == "__main__":
    main()
