#!/usr/bin/env python3
"""Prints the summary of a `make demo` run from the files it left.

Usage: demo-summary.py OUT

OUT is the demo's output folder: farm.json and requests.jsonl (the mirrors),
install.log (setup's log), records/ (the stand-in installer's and product's
command lines), opened-urls.txt (the URL-opener seam), standin/ (the reports
the stand-in services received) and screenshots/.
"""
import glob
import json
import os
import re
import sys

MIB = 1048576


def say(text=""):
    print(("demo: " + text).rstrip())


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def log_lines(text):
    """(seconds, message) for each line of setup's log ("HH:MM:SS :message")."""
    lines = []
    for line in text.splitlines():
        m = re.match(r"(\d\d):(\d\d):(\d\d) :\s?(.*)", line)
        if m:
            h, mi, s, message = m.groups()
            lines.append((int(h) * 3600 + int(mi) * 60 + int(s), message))
    return lines


def first(lines, needle):
    return next(((t, m) for t, m in lines if needle in m), None)


def fault_of(mirror):
    faults = []
    if mirror.get("corrupt"):
        faults.append("corrupt byte")
    if "stall_after_bytes" in mirror:
        faults.append("silent after %d MiB" % (mirror["stall_after_bytes"] // MIB))
    return ", ".join(faults) or "-"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    out = sys.argv[1]
    farm = json.loads(read_text(os.path.join(out, "farm.json")))
    payload_path = "/download/" + farm["name"]
    requests = [json.loads(line) for line in read_text(os.path.join(out, "requests.jsonl")).splitlines() if line]
    transfers = [r for r in requests if r["method"] == "GET" and r["path"] == payload_path]
    log = log_lines(read_text(os.path.join(out, "install.log")))
    reports = []
    for folder in sorted(glob.glob(os.path.join(out, "standin", "*-stats"))):
        data = json.loads(read_text(os.path.join(folder, "json_data.json")) or "{}")
        reports.append((os.path.relpath(os.path.join(folder, "json_data.json")), data))
    start = next((r for r in reports if r[1].get("install", {}).get("install_status") == "start"), None)
    finish = next((r for r in reports if r[1].get("install", {}).get("install_status") != "start"), None)
    finish_install = finish[1].get("install", {}) if finish else {}

    say("---- summary ----")
    size = os.path.getsize(farm["file"])
    delivered = [r for r in transfers if r["complete"]]
    if delivered:
        # A silent mirror's transfers end only when the farm stops: the last
        # complete range ends the download.
        span = max(r["end"] for r in delivered) - min(r["start"] for r in transfers)
        began = first(log, "OnBtnInstall(OnInstall)")
        verified = first(log, "Download_CheckFinish : Finish download.")
        line = "download: %s bytes in %.1f s on the mirrors (first request to last complete range)" % (
            format(size, ","), span)
        if began and verified:
            line += "; %d s from the install action to the verified file in setup's log" % (verified[0] - began[0])
        say(line)
        if finish_install:
            say("          the finish report: download_second %s, average speed %s" % (
                finish_install.get("download_second"), finish_install.get("average_speed_string")))
    for t, message in log:
        m = re.search(r"Download_RepairData : GetBestURL Info, start\((\d+)\), end\((\d+)\)", message)
        if m:
            wanted = "%s-%s" % m.groups()
            by = next((r["mirror"] for r in transfers if r.get("range") == wanted), "?")
            say("repaired: bytes %s (a 1 MiB segment with a corrupt byte), fetched again from %s" % (
                wanted, by))

    counted = {u.get("domain"): u.get("download_file_size_kb")
               for u in finish_install.get("used_url_info", []) if u.get("domain")}
    say("%-12s %-9s %-20s %-22s %-16s %s" % ("mirror", "cap", "fault", "ranges (ended early)",
                                              "payload bytes", "engine counted"))
    for mirror in farm["mirrors"]:
        address = mirror["address"]
        mine = [r for r in transfers if r["mirror"] == address]
        cap = "%g MiB/s" % (mirror["bandwidth_bps"] / MIB) if mirror.get("bandwidth_bps") else "-"
        ranges = "%d (%d)" % (len(mine), sum(1 for r in mine if not r["complete"]))
        engine = "%s KB" % format(counted[address], ",") if address in counted else "-"
        say("%-12s %-9s %-20s %-22s %-16s %s" % (address, cap, fault_of(mirror), ranges,
                                                  format(sum(r["bytes"] for r in mine), ","), engine))

    installer = read_text(os.path.join(out, "records", "standin-installer.log"))
    command = next((l[len("command_line="):] for l in installer.splitlines() if l.startswith("command_line=")), "?")
    say("payload's command line: " + command)
    product = [l for l in read_text(os.path.join(out, "records", "standin-product.log")).splitlines() if l]
    say("product's command line: " + (product[-1] if product else "? (the product did not start)"))
    thank_you = first(log, "thankyou url: ")
    say("thank-you address as logged: " + (thank_you[1][len("thankyou url: "):] if thank_you else "? (not logged)"))
    opened = [l for l in read_text(os.path.join(out, "opened-urls.txt")).splitlines() if l]
    say("addresses the URL-opener seam recorded instead of opening them: %d (%s)" % (
        len(opened), os.path.relpath(os.path.join(out, "opened-urls.txt"))))

    if start:
        app, install = start[1].get("app", {}), start[1].get("install", {})
        say("start report (%s): install_status %s, install_type %s, %s build %s, token %s, uuid %s" % (
            start[0], install.get("install_status"), install.get("install_type"), app.get("type"),
            app.get("version"), "present" if start[1].get("user_info", {}).get("token_id") else "absent",
            install.get("uuid")))
    else:
        say("start report: ? (the stand-in received none)")
    if finish:
        i = finish_install
        say("finish report (%s): install_status %s, download_last_error %s, install_last_error %s," % (
            finish[0], i.get("install_status"), i.get("download_last_error"), i.get("install_last_error")))
        say("    download_second %s, install_second %s, show_thankyou %s, shellexe_return %s, auto_install %s," % (
            i.get("download_second"), i.get("install_second"), i.get("show_thankyou"), i.get("shellexe_return"),
            i.get("auto_install")))
        say("    auto_run_app %s, run_app %s, close_way %s, uac_show %s, uac_contine %s, uuid %s" % (
            i.get("auto_run_app"), i.get("run_app"), i.get("close_way"), i.get("uac_show"),
            i.get("uac_contine"), i.get("uuid")))
    else:
        say("finish report: ? (the stand-in received none)")

    shots = sorted(glob.glob(os.path.join(out, "screenshots", "*.png")))
    say("screenshots (%d): %s" % (len(shots), ", ".join(os.path.basename(s) for s in shots)))
    say("    in %s; setup's log: %s; the mirrors' requests: %s" % (
        os.path.relpath(os.path.join(out, "screenshots")), os.path.relpath(os.path.join(out, "install.log")),
        os.path.relpath(os.path.join(out, "requests.jsonl"))))
    return 0 if start and finish and product and thank_you else 1


if __name__ == "__main__":
    sys.exit(main())
