#!/usr/bin/env python3
"""Prints the data layer's benchmark figures against their goals.

    bench/summarize.py <run> [<run> ...]

Each run is Google Benchmark's JSON output (--benchmark_out_format=json), or several such files
of one run joined by "+" (db_bench's and or_save_bench's). With repetitions, every figure is the
median of the repetitions, except the slowest single pass of a pick list, which is the slowest
of them all. With more than one run, each run's figures are printed, then every goal with its
figure in each run: met only when met in every run.
"""

import json
import re
import statistics
import sys
from collections import defaultdict

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# A slower desk PC the goals hold on too: a cached statement's translation takes 171 ns there.
# A figure measured here is estimated there as itself times that over this run's cached
# translation (the same work in the same run, so a load on this machine falls on both).
SLOWER_PC_TRANSLATION_NS = 171.0


def load(paths):
    context = {}
    runs = defaultdict(list)
    errors = {}
    for path in paths.split("+"):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        context.update(data.get("context", {}))
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            name = b.get("run_name", b["name"])
            if name.endswith("/real_time"):  # timed by the wall clock (UseRealTime)
                name = name[: -len("/real_time")]
            name = re.sub(r"/iterations:\d+$", "", name)  # a set number of iterations
            if b.get("error_occurred"):
                errors[name] = b.get("error_message", "failed")
                continue
            runs[name].append(b)
    return context, runs, errors


def show_time(ns):
    if ns is None:
        return "-"
    if ns < 1e3:
        return f"{ns:.1f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.1f} us"
    return f"{ns / 1e6:.2f} ms"


class Summary:
    def __init__(self, runs, errors):
        self.runs = runs
        self.errors = errors
        self.met = 0
        self.missed = 0
        self.unknown = 0
        self.goals = []  # (label, goal, figure, ok) in the order printed

    def time(self, name):
        entries = self.runs.get(name)
        if not entries:
            return None
        return statistics.median(e["real_time"] * NS_PER_UNIT[e.get("time_unit", "ns")] for e in entries)

    def cpu(self, name):
        entries = self.runs.get(name)
        if not entries:
            return None
        return statistics.median(e["cpu_time"] * NS_PER_UNIT[e.get("time_unit", "ns")] for e in entries)

    def counter(self, name, key, combine):
        values = [e[key] for e in self.runs.get(name, []) if key in e]
        return combine(values) if values else None

    def why_missing(self, *names):
        for n in names:
            if n in self.errors:
                return f"skipped: {self.errors[n]}"
        return "not run"

    def row(self, label, figure, goal, ok, note=""):
        self.goals.append((label, goal, figure, ok))
        if ok is None:
            status = "-"
            self.unknown += 1
        elif ok:
            status = "MET"
            self.met += 1
        else:
            status = "MISSED"
            self.missed += 1
        line = f"  {label:<52} {figure:>12}   goal {goal:<10} {status:<6}"
        if note:
            line += f"  {note}"
        print(line)

    def ratio_row(self, label, top, bottom, limit):
        """A goal on the ratio of benchmark `top`'s median time to `bottom`'s: at most `limit`."""
        t, b = self.time(top), self.time(bottom)
        goal = f"<= {limit:g}x"
        if t is not None and b:
            self.row(label, f"{t / b:.2f}x", goal, t / b <= limit, f"{show_time(t)} vs {show_time(b)}")
        else:
            self.row(label, "-", goal, None, self.why_missing(top, bottom))

    def slower_pc(self):
        """How many times slower the slower desk PC is than this run's machine, or None."""
        cached = self.time("BM_Translate_Cached")
        return SLOWER_PC_TRANSLATION_NS / cached if cached else None

    def info(self, label, figure, note=""):
        line = f"  {label:<52} {figure:>12}"
        if note:
            line += f"   {note}"
        print(line)


def summarize(path, title):
    context, runs, errors = load(path)
    s = Summary(runs, errors)

    print()
    print("=" * 100)
    print(f"{title}: figures against goals (times are medians of the repetitions)")
    data_keys = sorted(k for k in context if k.startswith("data: "))
    if data_keys:
        print("  data set: " + ", ".join(f"{context[k]} {k[6:]}" for k in data_keys))
    print("=" * 100)

    # 1. The translator's cache.
    print("Translation of a statement text")
    none, cached, uncached = (s.time("BM_Translate_None"), s.time("BM_Translate_Cached"),
                              s.time("BM_Translate_Uncached"))
    raw_lookup = s.time("BM_Lookup_RawSqlite")
    if none is not None and cached is not None:
        overhead = cached - none
        note = f"cached {show_time(cached)} vs the raw text {show_time(none)}"
        if raw_lookup:
            note += f"; {100.0 * overhead / raw_lookup:.2f}% of a raw look-up"
        s.row("overhead per statement (cached translation)", show_time(overhead), "< 1 us", overhead < 1000.0, note)
    else:
        s.row("overhead per statement (cached translation)", "-", "< 1 us", None,
              s.why_missing("BM_Translate_None", "BM_Translate_Cached"))
    if uncached is not None:
        s.info("a new text, tokenized and translated (for reference)", show_time(uncached))

    # 2. A look-up through the data layer against the C API.
    print("Receipt look-up by number, a new number each time")
    conn, raw = s.time("BM_Lookup_Connection"), s.time("BM_Lookup_RawSqlite")
    s.ratio_row("Connection/Recordset vs C API (prepared once, key bound)", "BM_Lookup_Connection", "BM_Lookup_RawSqlite", 1.1)
    unprepared = s.time("BM_Lookup_RawSqlite_Unprepared")
    if conn is not None and unprepared:
        s.info("vs the C API preparing each text afresh (reference)", f"{conn / unprepared:.2f}x",
               f"{show_time(conn)} vs {show_time(unprepared)}")
    # Where the ratio comes from: the data layer keeps the whole row of "select *" (39 columns),
    # the C API side reads the five fields it needs as pointers into the engine's memory.
    every, nofields = s.time("BM_Lookup_RawSqlite_EveryColumn"), s.time("BM_Lookup_Connection_NoFields")
    if every is not None and raw:
        s.info("the C API keeping every column vs its five (reference)", f"{every / raw:.2f}x",
               f"{show_time(every)} vs {show_time(raw)}")
    if conn is not None and every:
        s.info("vs the C API keeping every column (reference)", f"{conn / every:.2f}x",
               f"{show_time(conn)} vs {show_time(every)}")
    if nofields is not None and raw:
        s.info("the data layer reading no field vs the C API (reference)", f"{nofields / raw:.2f}x",
               f"{show_time(nofields)} vs {show_time(raw)}")
    # The same pair taking turns block by block: a change of the machine's speed falls on both.
    for arg, label in (("0", "the two taking turns, five fields (reference)"),
                       ("1", "taking turns, the date not read (reference)"),
                       ("2", "taking turns, no field read (reference)")):
        name = f"BM_Lookup_Alternating/{arg}"
        ratio = s.counter(name, "ratio", statistics.median)
        if ratio is not None:
            layer_us = s.counter(name, "data_layer_us", statistics.median)
            api_us = s.counter(name, "c_api_us", statistics.median)
            s.info(label, f"{ratio:.3f}x", f"{show_time(1e3 * layer_us)} vs {show_time(1e3 * api_us)} a look-up")
    same, prepared = s.time("BM_Lookup_Connection_SameText"), s.time("BM_Lookup_RawSqlite_Prepared")
    if same is not None and prepared:
        s.info("same text again vs one prepared statement (reference)", f"{same / prepared:.2f}x",
               f"{show_time(same)} vs {show_time(prepared)}")

    # 3. A procedure call that inserts a row against a prepared insert.
    print("Procedure call inserting a row (billing..spCash_SaveToCashTrans2) vs a prepared insert")
    for variant, goal in (("in_transaction", True), ("committed_each", False)):
        proc, ins = s.time(f"BM_ProcedureInsert/{variant}"), s.time(f"BM_RawInsert/{variant}")
        label = "procedure insert inside a transaction" if variant == "in_transaction" else "procedure insert, each call committed (synchronous=FULL)"
        if proc is not None and ins:
            note = f"{show_time(proc)} vs {show_time(ins)}"
            if goal:
                s.row(label, f"{proc / ins:.2f}x", "<= 1.2x", proc / ins <= 1.2, note)
            else:
                s.info(label + " (reference)", f"{proc / ins:.2f}x", note)
        elif goal:
            s.row(label, "-", "<= 1.2x", None,
                  s.why_missing(f"BM_ProcedureInsert/{variant}", f"BM_RawInsert/{variant}"))
    call_text, proc = s.time("BM_Cost_CallText"), s.time("BM_ProcedureInsert/in_transaction")
    if call_text is not None:
        s.info("its call text written for the row (part of it, reference)", show_time(call_text),
               f"{100.0 * call_text / proc:.0f}% of the insert inside a transaction" if proc else "")

    # 4. The hospital-size look-ups.
    print("Hospital-size data set, through Connection/Recordset")
    for name, label in (("BM_Hospital_ReceiptByNumber", "a receipt by number"),
                        ("BM_Hospital_PatientByHospitalNumber", "a patient by hospital number"),
                        ("BM_Hospital_DayReceipts", "a day's receipts (select *)")):
        t, r = s.time(name), s.time(name + "_RawSqlite")
        note = ""
        if r:
            note = f"C API {show_time(r)}" + (f", {t / r:.2f}x" if t is not None else "")
        rows = s.counter(name, "rows_per_day", statistics.median)
        if rows:
            note += f"; {rows:.0f} rows a day"
        if name == "BM_Hospital_DayReceipts":
            # Its goal is the ratio below: the C API itself takes about 2 ms for a day's rows
            # of this data set, so a time of its own would say nothing of the data layer.
            if t is not None:
                s.info(label + " (goal: the ratio below)", show_time(t), note)
        elif t is not None:
            s.row(label, show_time(t), "< 1 ms", t < 1e6, note)
        else:
            s.row(label, "-", "< 1 ms", None, s.why_missing(name))
    t, r = s.time("BM_Hospital_DayReceipts"), s.time("BM_Hospital_DayReceipts_RawSqlite")
    if t is not None and r:
        s.row("a day's receipts (select *) vs the C API", f"{t / r:.2f}x", "<= 1.05x", t / r <= 1.05,
              f"{show_time(t)} vs {show_time(r)}")
    else:
        s.row("a day's receipts (select *) vs the C API", "-", "<= 1.05x", None,
              s.why_missing("BM_Hospital_DayReceipts", "BM_Hospital_DayReceipts_RawSqlite"))
    t, r = s.time("BM_Hospital_DayReceipts_ReportColumns"), s.time("BM_Hospital_DayReceipts_ReportColumns_RawSqlite")
    if t is not None:
        s.info("a day's receipts, four columns (reference)", show_time(t),
               f"C API {show_time(r)}, {t / r:.2f}x" if r else "")

    # The month per revenue: the per-revenue summary's statement over a month. Its data layer
    # against the same statement through the C API, and the statement against the month's lines
    # read straight from the tables (what the day's rule costs beyond reading them).
    s.ratio_row("a month per revenue vs the C API", "BM_Hospital_MonthPerRevenue", "BM_Hospital_MonthPerRevenue_RawSqlite", 1.1)
    s.ratio_row("a month per revenue (C API) vs its lines read raw", "BM_Hospital_MonthPerRevenue_RawSqlite",
                "BM_Hospital_MonthLines_RawSqlite", 4.0)
    # The same month with its days' sums stored (the steady state: the summary's command stores
    # the days it reads, and a day stays stored until a row of it is written), against the same
    # statement through the C API; and the month's days stored from nothing (the first summary
    # of a month) against the month's live sums by day through the C API (what the store reads).
    s.ratio_row("a month per revenue, days stored, vs the C API", "BM_Hospital_MonthPerRevenueStored",
                "BM_Hospital_MonthPerRevenueStored_RawSqlite", 1.1)
    s.ratio_row("a month's days stored vs their live sums (C API)", "BM_Hospital_MonthDaysStored",
                "BM_Hospital_MonthDaysStored_RawSqlite", 1.2)
    # The per-revenue summary whole (its days stored, its document laid out and written to PDF)
    # beside its statement through the C API: nearly all of it is now the report engine and the PDF.
    t, r = s.time("BM_Hospital_MonthPerRevenueDocument"), s.time("BM_Hospital_MonthPerRevenueStored_RawSqlite")
    if t is not None and r:
        s.info("the month per revenue's document (days stored)", show_time(t), f"its statement (C API) {show_time(r)}")
    document, factor = s.time("BM_Hospital_MonthPerRevenueDocument"), s.slower_pc()
    label = "the month per revenue's document, slower desk PC (est.)"
    if document is not None and factor:
        estimate = document * factor
        s.row(label, show_time(estimate), "< 1 s", estimate < 1e9,
              f"{show_time(document)} here x {factor:.2f} ({SLOWER_PC_TRANSLATION_NS:g} ns a cached translation there)")
    else:
        s.row(label, "-", "< 1 s", None, s.why_missing("BM_Hospital_MonthPerRevenueDocument", "BM_Translate_Cached"))

    # 5. The pick lists, one keystroke's re-query.
    print("Pick lists: one keystroke's re-query, median / worst keystroke (each keystroke the median of its passes)")
    picks = sorted(n for n in set(runs) | set(errors) if n.startswith("BM_PickList_"))
    if not picks:
        s.row("pick lists", "-", "< 10 ms", None, "not run")
    for name in picks:
        label = name.replace("BM_PickList_", "").split("/")[0].replace("_", " / ", 1).replace("_", " ")
        median = s.counter(name, "median_ms", statistics.median)
        worst = s.counter(name, "worst_ms", statistics.median)
        slowest = s.counter(name, "slowest_pass_ms", max)
        keys = s.counter(name, "keystrokes", max)
        if median is None or worst is None:
            s.row(label, "-", "< 10 ms", None, s.why_missing(name))
            continue
        note = f"{keys:.0f} keystrokes" if keys else ""
        if slowest is not None:
            note += f"; slowest single pass {slowest:.2f} ms"
        labels = [e.get("label", "") for e in runs.get(name, []) if e.get("label")]
        if labels:
            note += f"; {labels[0]}"
        s.row(label, f"{median:.2f} / {worst:.2f} ms", "< 10 ms", median < 10.0 and worst < 10.0, note)
        raw_worst = s.counter(name, "c_api_worst_ms", statistics.median)
        if raw_worst is not None:
            raw_median = s.counter(name, "c_api_median_ms", statistics.median)
            s.info("  the same statements through the C API (reference)", f"{raw_median:.2f} / {raw_worst:.2f} ms",
                   f"the worst keystroke {worst / raw_worst:.2f}x the C API's" if raw_worst else "")
            factor = s.slower_pc()
            slower = label + ", slower desk PC (est.)"
            if factor:
                s.row(slower, f"{worst * factor:.2f} ms", "< 10 ms", worst * factor < 10.0,
                      f"the worst keystroke {worst:.2f} ms here x {factor:.2f}")
            else:
                s.row(slower, "-", "< 10 ms", None, s.why_missing("BM_Translate_Cached"))

    # 6. Where the data layer's time goes.
    parse, now, iso = s.time("BM_Cost_ReadDateValue"), s.time("BM_Cost_CurrentDateTime"), s.time("BM_Cost_DateToIsoText")
    if parse is not None:
        print("Where the time goes (the data layer's date handling, per value)")
        rows = s.counter("BM_Hospital_DayReceipts", "rows_per_day", statistics.median)
        note = "3 per receipt row"
        if rows:
            note += f"; {show_time(3 * rows * parse)} of a day's receipts"
        s.info("a DATETIME value read into a QDateTime", show_time(parse), note)
        if now is not None:
            s.info("the server's time stamped by a procedure call", show_time(now))
        if iso is not None:
            s.info("a date written as ISO text for a procedure's insert", show_time(iso))

    # 7. The saves through the data layer against the same rows written raw.
    print("Saves: the whole save against the same rows written raw through the C API (prepared once)")
    for name, label in (("BM_OrSave_TenLineAssessment", "a ten-line OR save"),
                        ("BM_OrSave_TenLineAssessment_WithRecord", "a ten-line OR save with its pending record"),
                        ("BM_PrSave_TenLineAssessment", "a ten-line PR (temporary receipt) save"),
                        ("BM_ManualSave_TenLineAssessment", "a ten-line manual receipt save")):
        t, r = s.time(name), s.time(name + "_RawSqlite")
        if t is not None and r:
            note = f"{show_time(t)} vs {show_time(r)}"
            ct, cr = s.cpu(name), s.cpu(name + "_RawSqlite")
            if ct is not None and cr:
                note += f"; CPU {ct / cr:.2f}x ({show_time(ct)} vs {show_time(cr)})"
            s.row(label, f"{t / r:.2f}x", "<= 1.2x", t / r <= 1.2, note)
        else:
            s.row(label, "-", "<= 1.2x", None, s.why_missing(name, name + "_RawSqlite"))

    print("-" * 100)
    print(f"  goals met: {s.met}, missed: {s.missed}, not measured: {s.unknown}")
    print("=" * 100)
    return s


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    paths = sys.argv[1:]
    summaries = []
    for i, path in enumerate(paths):
        title = "Data layer benchmarks" + (f", run {i + 1} of {len(paths)}" if len(paths) > 1 else "")
        summaries.append(summarize(path, title))
    if len(summaries) == 1:
        return 0

    # Every goal over the runs: met when met in each.
    print()
    print("=" * 100)
    print(f"Goals over {len(summaries)} runs (each run's figure; met only when met in every run)")
    print("=" * 100)
    labels = []
    for s in summaries:
        for label, goal, _, _ in s.goals:
            if (label, goal) not in labels:
                labels.append((label, goal))
    met = missed = unknown = 0
    for label, goal in labels:
        figures, oks = [], []
        for s in summaries:
            found = [(f, ok) for (l, g, f, ok) in s.goals if (l, g) == (label, goal)]
            figure, ok = found[0] if found else ("-", None)
            figures.append(figure)
            oks.append(ok)
        if any(ok is None for ok in oks):
            status = "-"
            unknown += 1
        elif all(oks):
            status = "MET"
            met += 1
        else:
            status = "MISSED" if not any(oks) else f"MISSED in {oks.count(False)} of {len(oks)}"
            missed += 1
        print(f"  {label:<52} {' / '.join(f'{f:>10}' for f in figures)}   goal {goal:<10} {status}")
    print("-" * 100)
    print(f"  goals met in every run: {met}, missed: {missed}, not measured: {unknown}")
    print("=" * 100)
    return 0


if __name__ == "__main__":
    sys.exit(main())
