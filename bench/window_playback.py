#!/usr/bin/python3
"""CPU per displayed frame and peak memory of the real program window playing a largest replay.

Runs the installed or built program under Xvfb with a window manager, opens the worst-case largest
replay (1000 layers with long mixed-script names, 7200 frames) in a 1920 x 1080 window with routes and
labels, presses the top speed and play through the accessibility bus as a person's screen reader
would, and reads the program's CPU time (/proc/PID/stat) against the frame counter it shows. After
FRAMES frames (all 7200 by default) it reads the peak resident size (VmHWM).

Usage: bench/window_playback.py [BUILD_DIR] [FRAMES]
Needs the desktop driver of the shared tools (../shared/tools/a11y_driver.py beside the repository)
and the packages it installs (Xvfb, openbox, the accessibility bus).
"""
import os, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
# Beside the repository, or beside the folder of worktrees it is one of.
candidates = [os.path.normpath(os.path.join(here, *(['..'] * up), 'shared', 'tools')) for up in (2, 3)]
tools = next((c for c in candidates if os.path.exists(os.path.join(c, 'a11y_driver.py'))), candidates[0])
if not os.path.exists(os.path.join(tools, 'a11y_driver.py')):
    print('skipped: the desktop driver is not at %s' % tools)
    sys.exit(0)
sys.path.insert(0, tools)
from a11y_driver import Gui  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build'))
frames_wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 7200
binary = os.path.join(build, 'bin')
ticks_per_second = os.sysconf('SC_CLK_TCK')


def cpu_seconds(pid):
    fields = open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks_per_second


def status(pid, key):
    for line in open('/proc/%d/status' % pid):
        if line.startswith(key + ':'):
            return int(line.split()[1]) // 1024
    return 0


work = tempfile.mkdtemp(prefix='wl-playback.')
env = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=work)
txa, wlm = os.path.join(work, 'largest.txa'), os.path.join(work, 'largest.wlm')
subprocess.run([os.path.join(binary, 'wayloom_bench'), '--write-largest', 'worst', txa], env=env, check=True)
subprocess.run([os.path.join(binary, 'wayloom-cli'), 'save', txa, wlm, '--minutes', '30'], env=env, check=True,
               stdout=subprocess.DEVNULL)

with Gui(os.path.join(binary, 'wayloom'), [wlm], size='1920x1080', start_wait=20) as g:
    pid = g.app_proc.pid
    g.sleep(3)
    g.xdotool('search', '--name', 'largest.wlm', 'windowmove', '0', '0', 'windowsize', '1920', '1040')
    g.sleep(2)
    counter = g.find(desc='現在再現中のコマ')
    g.press(g.find(role='radio button', name='4倍速で再現します'))

    def shown_frame():
        # The counter's text read over the bus is now and then empty (read while it is being set):
        # read it again rather than end the run.
        for attempt in range(20):
            text = g.text(counter) or ''
            head = text.split('/')[0].strip()
            if head.isdigit():
                return int(head)
            time.sleep(0.05)
        raise RuntimeError('the frame counter read %r twenty times' % text)

    start_frame, start_cpu, start_time = shown_frame(), cpu_seconds(pid), time.time()
    g.press(g.find(name='再現スタート/ポーズ(一時停止)を切替えます'))
    # CPU per displayed frame over each stretch of about a second, with the frames it covered.
    stretches = []
    last_frame, last_cpu = start_frame, start_cpu
    while True:
        g.sleep(1)
        frame, now_cpu = shown_frame(), cpu_seconds(pid)
        if frame > last_frame:
            stretches.append((last_frame, frame, 1000 * (now_cpu - last_cpu) / (frame - last_frame)))
        last_frame, last_cpu = frame, now_cpu
        if frame - start_frame >= frames_wanted - 1 or frame < start_frame:
            break
    elapsed, cpu = time.time() - start_time, cpu_seconds(pid) - start_cpu
    shown = max(frame - start_frame, 1)

    def quantile(values, q):
        values = sorted(values)
        return values[min(len(values) - 1, int(q * len(values)))] if values else 0.0

    per_frame = [ms for _, _, ms in stretches]
    # The stretch in which the 1000 node slips are on screen (frames 1610 to 2415 of the worst case).
    slips = [ms for first, last, ms in stretches if first >= 1610 and last <= 2415]
    print('cpu_ms_per_frame_median=%.2f p90=%.2f slip_stretch_median=%.2f (%d stretches, %d of them with slips)' %
          (quantile(per_frame, 0.5), quantile(per_frame, 0.9), quantile(slips, 0.5), len(per_frame), len(slips)))
    g.screenshot(os.path.join(work, 'playing.png'))
    print('screenshot', os.path.join(work, 'playing.png'))
    print('frames=%d seconds=%.1f displayed_per_s=%.1f cpu_ms_per_frame=%.2f peak_rss_mb=%d rss_mb=%d' %
          (shown, elapsed, shown / elapsed, 1000 * cpu / shown, status(pid, 'VmHWM'), status(pid, 'VmRSS')))
