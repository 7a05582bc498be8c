#!/usr/bin/env bash
# Runs every benchmark of the game and prints one table: each figure beside the reference measured in
# the same run, and its target. Medians over repetitions, since the machines are shared and noisy.
#
#   tools/bench.sh              # build in build/ (RelWithDebInfo), 5 repetitions
#   BUILD_DIR=out REPETITIONS=9 tools/bench.sh
#   ROWS=lag tools/bench.sh     # only the input lag and the windowed pacing rows (a few minutes)
#   ROWS=stage tools/bench.sh   # only the stages' starts in the window (a minute)
#
# The windowed rows need a display: without DISPLAY the script starts Xvfb on BENCH_DISPLAY (:97) for
# the run and stops it afterwards, and xdotool to play in the window. Needs python3 to read the
# benchmarks' JSON, and valgrind for the instructions per tick (the rows say n/a without it).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
REPETITIONS=${REPETITIONS:-5}
RUNS=${RUNS:-3}   # headless runs of the recorded game
BENCH_DISPLAY=${BENCH_DISPLAY:-:97}
ROWS=${ROWS:-all}  # all, lag or stage
case "$ROWS" in
  all) filter=. ;;
  lag) filter='BM_InputLag|BM_WindowedPlay' ;;
  stage) filter='BM_StageStart' ;;
  *) echo "bench.sh: ROWS is all, lag or stage, not $ROWS" >&2; exit 2 ;;
esac
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j 2 --target hoshikuzu_bench hoshikuzu-headless hoshikuzu >/dev/null

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  Xvfb "$BENCH_DISPLAY" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &  # no restart as each game quits
  xvfb_pid=$!
  export DISPLAY=$BENCH_DISPLAY
  sleep 1
fi

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$BUILD_DIR/bench/hoshikuzu_bench" --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true \
  --benchmark_filter="$filter" --benchmark_format=json --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null 2>"$work/bench.err" \
  || { cat "$work/bench.err" >&2; exit 1; }
[ "$ROWS" != all ] && RUNS=0
for run in $(seq "$RUNS"); do
  "$BUILD_DIR/hoshikuzu-headless" --quiet --input bench/every_phase.txt --frames 14000 \
    --timing "$work/timing$run.txt" >/dev/null
done
# The same recorded game once more under callgrind: its instructions per tick are the same on every run.
if [ "$ROWS" = all ] && command -v valgrind >/dev/null; then
  tools/tick_instructions.py "$BUILD_DIR/hoshikuzu-headless" bench/every_phase.txt 14000 "$work/instructions.txt"
fi
# The worst-case frame under callgrind too, ours and SDL's: instructions per frame, the same on every run.
# Each side is counted inside its DrawOnce, over the frames the benchmark drew (one call a frame of
# the function named last).
if [ "$ROWS" = all ] && command -v valgrind >/dev/null; then
  frame_instructions() {  # name, DrawOnce's pattern, a function called once a frame inside it
    valgrind --tool=callgrind --callgrind-out-file="$work/frame.$1" --toggle-collect="$2" \
      "$BUILD_DIR/bench/hoshikuzu_bench" --benchmark_filter=BM_WorstFrame --benchmark_min_time=0.02 >/dev/null 2>&1 || return 0
    python3 - "$work/frame.$1" "$3" "$1" >>"$work/frame_instructions.txt" <<'PY'
import re, sys
path, once, who = sys.argv[1:4]
names, total, frames, counting = {}, 0, 0, False
for line in open(path):
    m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2)
        counting = line.startswith("cfn=") and names.get(m.group(1), "").startswith(once)
    elif line.startswith("calls=") and counting:
        frames += int(line.split()[0][6:])
    elif line.startswith("summary:") or line.startswith("totals:"):
        total = int(line.split()[1])
if frames:
    print(f"frame_ir_{who} {total} {frames}")
PY
  }
  frame_instructions ours '*OurFrame::DrawOnce*' 'GfxDevice::Clear('
  frame_instructions sdl '*SdlFrame::DrawOnce*' SDL_RenderFlush
fi
# The browser edition in headless Chromium, where it has been built (tools/build.sh web).
if [ -f build-web/build.ninja ] && [ -x /usr/bin/chromium ] && [ -d tests/web/node_modules ]; then
  NODE_PATH=/usr/share/nodejs cmake --build build-web -j 2 --target site bench-site >/dev/null
  if [ "$ROWS" = all ]; then
    node tests/web/bench.js build-web/site build-web/bench-site >"$work/web.json" || rm -f "$work/web.json"
  fi
  if [ "$ROWS" != stage ]; then
    node tests/web/input_lag.js build-web/site >"$work/web_lag.json" || rm -f "$work/web_lag.json"
  fi
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work" "$load_before" "$load_after" "$ROWS" <<'EOF'
import glob, json, os, re, statistics, subprocess, sys

work, load_before, load_after, only = sys.argv[1:5]
runs = json.load(open(f"{work}/bench.json"))["benchmarks"]

def median(name, key="real_time"):
    """The median of a benchmark over its repetitions (or its one run): a time in its unit, or a counter."""
    single = None
    for b in runs:
        if b["run_name"].split("/iterations")[0].split("/manual_time")[0] != name or "error_occurred" in b:
            continue
        if b.get("aggregate_name") == "median":
            return b.get(key)
        if b.get("run_type") == "iteration":
            single = b.get(key)
    return single

def instructions(key):
    """A figure of the callgrind run: instructions per tick."""
    try:
        for line in open(f"{work}/instructions.txt"):
            if line.startswith(key + " "):
                return line.split(" ", 1)[1].strip()
    except OSError:
        pass
    return None

def timing(key):
    values = []
    for path in sorted(glob.glob(f"{work}/timing*.txt")):
        for line in open(path):
            if line.startswith(key + " "):
                values.append(float(line.split()[1]))
    return statistics.median(values) if values else None

rows = []
group = "all"  # the rows of ROWS=lag (or stage) are those of the group "lag" (or "stage")
def row(what, measured, reference, ratio, target, met):
    rows.append((group, what, measured, reference, ratio, target, "yes" if met else ("NO" if met is not None else "—")))

def fmt(x, unit, digits=2):
    return "n/a" if x is None else f"{x:.{digits}f} {unit}"

# Drawing a worst-case play frame.
ours, sdl, ratio = median("BM_WorstFrame", "ours_us"), median("BM_WorstFrame", "sdl_us"), median("BM_WorstFrame", "ratio")
differing = median("BM_WorstFrame", "differing_pixels_pct")
if ours is not None:
    row("Worst-case play frame (273 quads, its background copied whole), processor time", fmt(ours, "µs", 0),
        f"SDL software renderer {fmt(sdl, 'µs', 0)} (its picture differs in {differing:.2f} % of the pixels)",
        f"{ratio:.2f}", "≤ 0.33 and < 1000 µs", ratio <= 0.33 and ours < 1000)
# The same quads as play follows them from frame to frame: the device keeps the background.
kept, kept_sdl, kept_ratio = (median("BM_PlayFrame", k) for k in ("ours_us", "sdl_us", "ratio"))
if kept is not None:
    row("  the same frame as play follows it, the background kept", fmt(kept, "µs", 0),
        f"SDL software renderer {fmt(kept_sdl, 'µs', 0)}", f"{kept_ratio:.2f}", "—", None)

def frame_instructions(who):
    """Instructions per worst-case frame under callgrind: (instructions, frames) or None."""
    try:
        for line in open(f"{work}/frame_instructions.txt"):
            key, total, frames = line.split()
            if key == f"frame_ir_{who}" and int(frames) > 0:
                return int(total) / int(frames)
    except (OSError, ValueError):
        pass
    return None

ours_ir, sdl_ir = frame_instructions("ours"), frame_instructions("sdl")
if ours_ir is not None and sdl_ir is not None:
    row("  the same frame in instructions (callgrind)", f"{ours_ir / 1e6:.3f} M", f"SDL software renderer {sdl_ir / 1e6:.3f} M",
        f"{ours_ir / sdl_ir:.2f}", "—", None)

# Instructions per tick of the recorded game under callgrind: the same on every run, whatever the load.
# They are turned into time at the rate of the median play tick measured natively (processor time).
budget = 1000 / 60
rate = None  # milliseconds per instruction
play_cpu_median, play_ir_median = timing("play_cpu_median_ms"), instructions("play_ir_median")
if play_cpu_median is not None and play_ir_median is not None:
    rate = play_cpu_median / float(play_ir_median)
for scene in ("play", "title", "stage_setup"):
    med, p99, worst = (instructions(f"{scene}_ir_{q}") for q in ("median", "p99", "worst"))
    if med is None:
        if scene == "play":
            row("Play tick in instructions (callgrind)", "n/a (valgrind not installed)", "—", "—", "—", None)
        continue
    med, p99, worst = float(med), float(p99), float(worst)
    ms = lambda n: "" if rate is None else f" = {n * rate:.3f} ms"
    mi = lambda n: f"{n / 1e6:.3f} M"
    label = scene.replace("_", " ")
    row(f"{label.capitalize()} tick, median (instructions)", mi(med) + ms(med), "frame budget 16.7 ms",
        "—" if rate is None else f"{med * rate / budget:.3f}", "—", None)
    row(f"{label.capitalize()} tick, 99th percentile (instructions)", mi(p99) + ms(p99), "—", "—", "—", None)
    worst_tick = instructions(f"{scene}_ir_worst_tick")
    if scene == "play":
        row(f"Play tick, worst (instructions), tick {worst_tick}", mi(worst) + ms(worst), f"median {mi(med)}",
            f"{worst / med:.1f} × median", "< 1 ms and ≤ 10 × median",
            rate is not None and worst * rate < 1 and worst <= 10 * med)
        row("  the worst play tick's own instructions, by function", instructions("play_ir_worst_top"), "—", "—", "—", None)
    else:
        row(f"{label.capitalize()} tick, worst (instructions), tick {worst_tick}", mi(worst) + ms(worst), "—", "—", "—", None)
if rate is not None:
    row("  the rate: median play tick's processor time over its instructions", f"{rate * 1e6:.3f} ns per instruction",
        "—", "—", "—", None)

# A whole play tick over the recorded game of every phase, by the clocks.
for clock, label in (("cpu", "processor time"), ("wall", "wall clock")):
    med, p99, worst = (timing(f"play_{clock}_{q}_ms") for q in ("median", "p99", "worst"))
    if med is None:
        continue
    row(f"Play tick, median ({label})", fmt(med, "ms", 3), "frame budget 16.7 ms", f"{med / budget:.3f}", "< 0.5 ms", med < 0.5)
    row(f"Play tick, 99th percentile ({label})", fmt(p99, "ms", 3), "frame budget 16.7 ms", f"{p99 / budget:.3f}", "—", None)
    row(f"Play tick, worst ({label})", fmt(worst, "ms", 3), "frame budget 16.7 ms", f"{worst / budget:.3f}", "< 2 ms", worst < 2)
stall_median, stall_worst = median("BM_MachineStalls", "median_ms"), median("BM_MachineStalls", "worst_ms")
if stall_worst is not None:
    row("  the machine's own stalls: one frame's copy, 14,000 times", f"worst {fmt(stall_worst, 'ms', 3)}",
        f"median {fmt(stall_median, 'ms', 3)}", f"{stall_worst / stall_median:.0f}", "—", None)
slowest_cpu, preemptions, preempted = (timing(k) for k in ("play_wall_worst_cpu_ms", "play_wall_worst_preemptions", "play_preempted_ticks"))
if slowest_cpu is not None:
    row("  the slowest tick by the wall clock: its own processor time", fmt(slowest_cpu, "ms", 3),
        f"interrupted {preemptions:.0f} times by other programs; {preempted:.0f} ticks of the run were", "—", "—", None)

# The first stage set-up, cold, in a fresh process.
for stage in range(4):
    name = f"BM_StageSetUpCold/{stage}"
    setup, decode, r = median(name), median(name, "decode_ms"), median(name, "ratio")
    decode_pm, r_pm = median(name, "decode_pm_ms"), median(name, "ratio_pm")
    if setup is None:
        continue
    row(f"Stage {stage} first set-up, cold", fmt(setup, "ms", 1), f"bare decode of its background {fmt(decode, 'ms', 1)}",
        f"{r:.2f}", "≤ 1.25", r <= 1.25)
    row(f"  the same against the decode into picture memory", fmt(setup, "ms", 1), f"{fmt(decode_pm, 'ms', 1)}",
        f"{r_pm:.2f}", "—", None)

# A stage's start in the window, as a player meets it: the title waits a second and a half, S a second
# after K. The longest pass of steps after S: the stage's set-up is in it.
group = "stage"
for stage in range(4):
    longest = median(f"BM_StageStart/stage:{stage}", "longest_pass_ms")
    if longest is None:
        continue
    row(f"Stage {stage} start in the window: the longest step after S", fmt(longest, "ms", 1),
        "frame budget 16.7 ms", f"{longest / budget:.2f}", "≤ 16.7 ms", longest <= budget)
group = "all"

# Start to the first title frame.
headless, windowed = median("BM_StartToFirstFrameHeadless"), median("BM_StartToFirstFrameWindowed")
row("Start to first title frame, headless", fmt(headless, "ms", 1), "—", "—", "< 50 ms", headless is not None and headless < 50)
row("Start to first title frame, windowed (Xvfb)", fmt(windowed, "ms", 1), "—", "—", "—", None)
# The browser edition's first visit: navigation to the first title frame in headless Chromium, a fresh
# browser context with its cache off, over loopback, as serve.js sends the page (every file as it is)
# and as a web site's server would (the program's brotli copy).
web = json.load(open(f"{work}/web.json")) if os.path.exists(f"{work}/web.json") else None
if web is not None:
    windowed_ref = f"the desktop windowed {fmt(windowed, 'ms', 1)}"
    for key, label, target in (("first_frame_ms", "Browser: navigation to the first title frame, cold cache, loopback", True),
                               ("first_frame_precompressed_ms", "  the same with the program precompressed", False)):
        row(label, fmt(web[key], "ms", 0), windowed_ref, "—" if windowed is None else f"{web[key] / windowed:.1f}",
            "< 1000 ms" if target else "—", web[key] < 1000 if target else None)

# Memory over the whole recorded game.
peak, held = timing("peak_resident_bytes"), timing("held_at_peak_bytes")
if peak is not None:
    mib = 1 << 20
    row("Peak resident memory, whole game", fmt(peak / mib, "MiB", 1), f"pictures and sounds held {fmt(held / mib, 'MiB', 1)}",
        f"+{(peak - held) / mib:.1f} MiB", "≤ held + 16 MiB", peak <= held + 16 * mib)

# Audio: 18 voices for one second of output, and the device buffer.
mix_cpu, output_s = median("BM_Mix18Voices", "cpu_time"), median("BM_Mix18Voices", "output_s")
frames, rate = median("BM_Mix18Voices", "buffer_frames"), median("BM_Mix18Voices", "mix_rate")
if mix_cpu is not None:
    share = mix_cpu / 1000 / output_s * 100
    row("Mixing 18 voices, one second of output", fmt(mix_cpu, "ms", 2), "one core-second", f"{share:.3f} %", "< 0.2 %", share < 0.2)
    ms = frames / rate * 1000
    row("Audio buffer", f"{frames:.0f} frames at {rate:.0f} Hz ({ms:.1f} ms)", "—", "—",
        "≤ 21.3 ms (1024 frames at 48 kHz)", ms <= 1024 / 48)

# Presenting, each way the game may open its presenter.
for kind, label in ((0, "accelerated, vertical sync (waits for the refresh)"), (1, "accelerated"), (2, "software")):
    t = median(f"BM_PresentFrame/{kind}")
    name = next((b.get("label", "") for b in runs if b["run_name"].startswith(f"BM_PresentFrame/{kind}/")), "")
    if t is None:
        row(f"Presenting, {label}", "not available", "—", "—", "—", None)
        continue
    target_met = (t <= 250 if kind == 2 else t < 500) if kind != 0 else None
    copied, cpu = median(f"BM_PresentFrame/{kind}", "copied_us"), median(f"BM_PresentFrame/{kind}", "cpu_us")
    drawn_in = median(f"BM_PresentFrame/{kind}", "drawn_into_window")
    reference = "frame budget 16.7 ms"
    if copied is not None:
        reference = (f"the frame copied in first, as before: {fmt(copied, 'µs', 0)}" if drawn_in
                     else f"frame budget 16.7 ms (the frame is copied in: {fmt(copied, 'µs', 0)})")
    row(f"Presenting, {label} [{name}]{', drawn straight into the window' if drawn_in else ''}", fmt(t, "µs", 0),
        reference, f"{t / copied:.2f}" if copied else f"{t / 1000 / budget:.3f}",
        ("≤ 250 µs" if kind == 2 else "< 500 µs") if kind != 0 else "—", target_met)
    if cpu is not None:
        row("  its processor time in the game", fmt(cpu, "µs", 0), "—", "—", "—", None)
    floor = median("BM_PresentFloorX11") if kind == 2 else None
    waited = median(f"BM_PresentFrame/{kind}", "waited_us")
    if floor is not None and waited is not None:
        # On X the present does not wait for the server; the next frame's drawing does, where the server
        # has not yet taken the frame: at once in play, a whole frame's time later.
        row("  the next frame's wait until the X server has taken it, frames back to back",
            fmt(waited, "µs", 0), f"bare Xlib putting the same frame and waiting: {fmt(floor, 'µs', 0)}",
            f"{waited / floor:.2f}", "—", None)

group = "lag"
# The windowed game in 10 s of play: processor time of the whole process, beside the pacing and the
# work of its frames and presents in the same run.
focused_cpu = {}
for vsync, sync_label in ((0, "timer"), (1, "vertical sync")):
    for state, state_label in ((0, "focused"), (1, "unfocused"), (2, "minimised")):
        name = f"BM_WindowedPlay/window:{state}/vsync:{vsync}"
        cpu = median(name, "cpu_pct")
        if cpu is None:
            error = next((b.get("error_message", "") for b in runs if b["run_name"].startswith(name + "/")), "")
            row(f"Windowed play, {state_label}, {sync_label}", f"not measured: {error or 'no display or xdotool'}",
                "—", "—", "—", None)
            continue
        p1, p50, p99 = (median(name, f"interval_{q}_ms") for q in ("p1", "median", "p99"))
        step_work, present, steps = (median(name, k) for k in ("step_work_median_ms", "present_median_ms", "steps_per_s"))
        met = cpu <= 3
        target = "≤ 3 %"
        if state == 0:
            focused_cpu[vsync] = cpu
        elif vsync in focused_cpu:
            # The processor time is counted in 10 ms ticks: 0.1 point over 10 s.
            target = "≤ 3 % and ≤ focused + 0.3"
            met = met and cpu <= focused_cpu[vsync] + 0.3
        row(f"Windowed play, {state_label}, {sync_label}: processor time of a core", f"{cpu:.1f} %",
            f"step {step_work:.3f} ms, present {present:.3f} ms (medians)", "—", target, met)
        bare_p99, bare_worst = median(name, "bare_interval_p99_ms"), median(name, "bare_interval_worst_ms")
        machine = (f"; a bare 60 Hz sleeping loop in the same seconds: p99 {bare_p99:.2f} ms, worst {bare_worst:.2f}"
                   if bare_p99 is not None else "")
        # Within 1 ms of the step is judged where the machine itself can give it: where a bare loop
        # sleeping to the same rhythm in the same seconds kept it too.
        calm = bare_p99 is None or abs(bare_p99 - budget) <= 1
        row(f"  its step intervals", f"p99 {p99:.2f} ms (median {p50:.2f}, p1 {p1:.2f})",
            f"{steps:.1f} steps a second{machine}", "—", "p99 within 1 ms of 16.7 ms where the bare loop is",
            abs(p99 - budget) <= 1 if calm else None)
        if bare_p99 is not None:
            row(f"  its step intervals against the machine's", f"p99 {p99:.2f} ms", f"the bare loop's p99 {bare_p99:.2f} ms",
                f"{p99 / bare_p99:.3f}", "≤ 1.1 × the bare loop's, or within 1 ms of it",
                p99 <= 1.1 * bare_p99 or p99 <= bare_p99 + 1)

# Input lag: a key pressed in the window to the first frame handed to the display that shows it, beside
# the next frame handed over at all after the press.
frame_ms = 1000 / 60
for vsync, sync_label in ((0, "timer"), (1, "vertical sync asked for")):
    name = f"BM_InputLag/vsync:{vsync}"
    lag = median(name, "lag_median_ms")
    if lag is None:
        error = next((b.get("error_message", "") for b in runs if b["run_name"].startswith(name + "/")), "")
        row(f"Input lag, {sync_label}", f"not measured: {error or 'no display, XTest or xdotool'}", "—", "—", "—", None)
        continue
    presenter = next((b.get("label", "") for b in runs if b["run_name"].startswith(name + "/")), "")
    presses, stalled = median(name, "presses"), median(name, "stalled_presses")
    for q, label, most in (("median", "median", 1), ("p95", "95th percentile", 1.5), ("worst", "worst", 2)):
        ms, shortest = median(name, f"lag_{q}_ms"), median(name, f"next_{q}_ms")
        title = (f"Input lag, key to the frame that shows it, {sync_label} [{presenter}], {presses - stalled:.0f} presses: {label}"
                 if q == "median" else f"  {label}")
        later = (f"; {median(name, 'later_than_next'):.0f} presses were shown a frame after it" if q == "median" else "")
        row(title, f"{ms:.2f} ms = {ms / frame_ms:.2f} frames",
            f"the next frame handed over after the press: {shortest:.2f} ms = {shortest / frame_ms:.2f} frames{later}",
            f"{ms / shortest:.2f}", f"≤ {most:g} frame{'s' if most != 1 else ''}", ms <= most * frame_ms)
    worst_stalled = median(name, "stalled_worst_ms")
    row("  presses while the machine stalled (the bare loop or the game woke over 4 ms late, or a pass took over 4 ms), apart",
        f"{stalled:.0f} presses" + (f", worst {worst_stalled:.2f} ms = {worst_stalled / frame_ms:.2f} frames" if stalled else ""),
        f"the bare loop's p99 interval {median(name, 'bare_interval_p99_ms'):.2f} ms", "—", "—", None)
web_lag = json.load(open(f"{work}/web_lag.json")) if os.path.exists(f"{work}/web_lag.json") else None
if web_lag is None:
    row("Browser: input lag", "not measured: build it first with tools/build.sh web", "—", "—", "—", None)
else:
    frame = web_lag["frame_ms"]
    for q, label, most in (("median", "median", 1.5), ("p95", "95th percentile", None), ("worst", "worst", 2.5)):
        ms = web_lag[f"lag_{q}_ms"]
        title = (f"Browser: input lag, keydown to the animation frame that draws it, in headless {web_lag['chromium']}, "
                 f"{web_lag['presses'] - web_lag['stalled_presses']} presses: {label}" if q == "median" else f"  {label}")
        row(title, f"{ms:.2f} ms = {ms / frame:.2f} frames",
            f"the browser's animation frames {frame:.2f} ms apart (median)", "—",
            f"≤ {most:g} frames" if most else "—", ms <= most * frame if most else None)
    stalled = web_lag["stalled_presses"]
    row("  presses while the machine stalled (an animation frame over 4 ms late or its work over 4 ms), apart",
        f"{stalled} presses" + (f", worst {web_lag['stalled_worst_ms']:.2f} ms = {web_lag['stalled_worst_ms'] / frame:.2f} frames"
                                 if stalled else ""), "—", "—", "—", None)

group = "all"
# The browser edition: the same work timed inside the page, beside the desktop's figures of this run.
if web is None:
    row("Browser edition", "not measured: build it first with tools/build.sh web", "—", "—", "—", None)
else:
    page, desktop = web["worst_frame_us"], ours
    if desktop is not None:
        row(f"Browser: worst-case play frame (273 quads), in headless {web['chromium']}: fastest of 40 batches "
            f"(median {web['worst_frame_median_us']:.0f} µs)", fmt(page, "µs", 0),
            f"desktop {fmt(desktop, 'µs', 0)} (processor time)", f"{page / desktop:.2f}", "≤ 2 × desktop", page <= 2 * desktop)
    for q, label, target in (("median", "median", True), ("p99", "99th percentile", True), ("worst", "worst", False)):
        page, desktop = web[f"play_wall_{q}_ms"], timing(f"play_wall_{q}_ms")
        if desktop is None:
            continue
        row(f"Browser: play tick, {label} (wall clock)", fmt(page, "ms", 3), f"desktop {fmt(desktop, 'ms', 3)}",
            f"{page / desktop:.2f}", "≤ 2 × desktop" if target else "—", page <= 2 * desktop if target else None)
    mib = 1 << 20
    extra = (web["first_load_bytes"] - web["resource_bytes"]) / mib
    row("Browser: bytes transferred on the first load", fmt(web["first_load_bytes"] / mib, "MiB", 2),
        f"the pictures, sounds and icon {fmt(web['resource_bytes'] / mib, 'MiB', 2)}", f"{extra:+.2f} MiB",
        "≤ resources + 1 MiB", extra <= 1)
    row("  the same with the program precompressed", fmt(web["first_load_precompressed_bytes"] / mib, "MiB", 2),
        f"uncompressed {fmt(web['first_load_bytes'] / mib, 'MiB', 2)}",
        f"{web['first_load_precompressed_bytes'] / web['first_load_bytes']:.2f}", "—", None)
    for stage, ms in enumerate(web.get("stage_start_longest_frame_ms", [])):
        row(f"Browser: stage {stage} start in the paced page, the longest frame after S", fmt(ms, "ms", 1),
            "frame budget 16.7 ms", f"{ms / budget:.2f}", "≤ 16.7 ms", ms <= budget)

model = re.search(r"Model name:\s*(.*)", subprocess.run(["lscpu"], capture_output=True, text=True).stdout)
cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
print(f"Machine: {model.group(1) if model else 'unknown'}, {cores} cores; load average {load_before} before, {load_after} after")
print()
print("| what | measured | reference (same run) | ratio | target | met |")
print("|---|---|---|---|---|---|")
for r in rows:
    if only == "all" or r[0] == only:
        print("| " + " | ".join(r[1:]) + " |")
EOF
