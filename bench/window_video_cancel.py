#!/usr/bin/python3
"""The real window's video export with an encoder that stops reading, through the accessibility bus.

Runs the built program under Xvfb with a window manager on the bundled sample, with an encoder that
takes nothing and sleeps, opens 動画として保存 from the capture menu, types a file name, and once the
export waits on the encoder measures how long the bus takes to find the progress window's 中止 button
(a walk of the whole window), presses it as a screen reader does, and how long the encoder then takes
to be gone. Prints the figures and whether the program is still running with no file left.

Usage: bench/window_video_cancel.py [BUILD_DIR]
Needs the desktop driver of the shared tools (../shared/tools/a11y_driver.py beside the repository).
"""
import os, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
tools = os.path.normpath(os.path.join(here, '..', '..', 'shared', 'tools'))
if not os.path.exists(os.path.join(tools, 'a11y_driver.py')):
    tools = '/work/shared/tools'  # a clone elsewhere on this machine finds it at its usual place
if not os.path.exists(os.path.join(tools, 'a11y_driver.py')):
    print('skipped: the desktop driver is not at %s' % tools)
    sys.exit(0)
sys.path.insert(0, tools)
from a11y_driver import Gui  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build'))
work = tempfile.mkdtemp(prefix='wl-video-cancel.')
encoder, pid_file, videos = (os.path.join(work, n) for n in ('ffmpeg', 'encoder.pid', 'videos'))
os.makedirs(videos)
with open(encoder, 'w') as f:
    f.write("#!/bin/sh\nif [ \"$2\" = -encoders ]; then echo ' V....D libx264   x'; exit 0; fi\n"
            "echo $$ > '%s'\nexec sleep 600\n" % pid_file)
os.chmod(encoder, 0o755)
config = os.path.join(work, 'config')
os.makedirs(os.path.join(config, 'Orvendal'))
with open(os.path.join(config, 'Orvendal', 'Wayloom.conf'), 'w') as f:
    f.write('[Video]\nEncoder=%s\n[KanSet]\nFirstOpen=0\nDemoDsp=0\n' % encoder)


def wait_for(condition, seconds):
    end = time.time() + seconds
    while not condition() and time.time() < end:
        time.sleep(0.05)
    return condition()


with Gui(os.path.join(build, 'bin', 'wayloom'), [os.path.join(build, 'bin', 'sample.txa')],
         env={'XDG_CONFIG_HOME': config}, start_wait=10) as g:
    g.sleep(3)
    arrow = [a for a in g.walk() if '撮影メニュー' in (a.name or '')][0]
    x, y, w, h = g.extents(arrow)
    menu = g.popup(lambda: g.xdotool('mousemove', str(x + w // 2), str(y + h // 2), 'click', '1'))
    item = [menu.getChildAtIndex(i) for i in range(menu.childCount)
            if '動画' in (menu.getChildAtIndex(i).name or '')][0]
    started = time.time()
    g.press(item)
    print('menu item pressed: the bus answered in %.2f s' % (time.time() - started))
    g.sleep(2)
    g.xdotool('type', '--delay', '20', os.path.join(videos, 'harbour.mp4'))
    g.xdotool('key', 'Return')
    g.sleep(2)
    g.xdotool('key', 'Return')  # the MP4's settings, saved as they stand
    if not wait_for(lambda: os.path.exists(pid_file), 30):
        sys.exit('the encoder never started')
    pid = int(open(pid_file).read())
    g.sleep(3)  # the pipe is full: the export waits on the encoder
    started = time.time()
    cancel = g.find(role='push button', name='中止', timeout=20)
    print('中止 found over the bus, walking the window, in %.2f s' % (time.time() - started))
    print('progress: %s' % [a.name for a in g.findall(role='label') if 'コマ' in (a.name or '')])
    started = time.time()
    g.press(cancel)
    gone = wait_for(lambda: not os.path.exists('/proc/%d' % pid), 10)
    print('press answered and the encoder %s after %.2f s' % ('gone' if gone else 'still there',
                                                                 time.time() - started))
    g.sleep(1)
    print('program running: %s, files left: %s, 中止 buttons left: %d' % (
        g.alive(), os.listdir(videos), len(g.findall(role='push button', name='中止'))))
