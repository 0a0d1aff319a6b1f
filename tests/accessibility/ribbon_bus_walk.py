"""Presses every button of the main window through the desktop accessibility bus, as a screen reader
does, and checks that each action is answered within a second, whatever the command opens (modal
dialogs, choosers, menus); whatever opened is then closed with Escape, as a person would.

    ribbon_bus_walk.py WAYLOOM_BINARY SAMPLE_TXA DRIVER_FOLDER

Exits 77 (skipped) when the driver or its packages are not there.
"""
import os
import sys
import time

SKIP = 77
ANSWER_LIMIT = 1.0
# Pressed last: a new replay empties the window of what the others act on.
LAST = ('新規作成',)


def main():
    binary, sample, driver = sys.argv[1:4]
    if not os.path.exists(os.path.join(driver, 'a11y_driver.py')):
        print('no accessibility driver at %s: skipped' % driver)
        return SKIP
    sys.path.insert(0, driver)
    try:
        from a11y_driver import Gui
        import pyatspi  # noqa: F401
    except ImportError as error:
        print('the accessibility bus packages are missing (%s): skipped' % error)
        return SKIP
    slow = []
    pressed = []
    with Gui(binary, [sample], start_wait=3.0) as g:
        buttons = [b for b in g.findall(role='push button') if b.name]
        buttons.sort(key=lambda b: b.name in LAST)
        for button in buttons:
            try:
                action = button.queryAction()
            except NotImplementedError:
                continue
            if action.nActions == 0:
                continue
            started = time.monotonic()
            try:
                action.doAction(0)
            except Exception as error:  # the bus gave up waiting for the answer
                slow.append('%s: no answer (%s)' % (button.name, str(error).split('.')[0]))
                break
            answered = time.monotonic() - started
            pressed.append(button.name)
            if answered > ANSWER_LIMIT:
                slow.append('%s: %.1f s' % (button.name, answered))
            # Whatever the command opened: a dialog, a chooser or a menu closes on Escape.
            g.sleep(0.8)
            g.xdotool('key', '--clearmodifiers', 'Escape')
            g.sleep(0.4)
            if not g.alive():
                print('the program ended after %s' % button.name)
                return 1
    print('pressed %d buttons: %s' % (len(pressed), ', '.join(pressed)))
    if slow:
        print('answered too late:\n  ' + '\n  '.join(slow))
        return 1
    return 0 if pressed else 1


if __name__ == '__main__':
    sys.exit(main())
