#!/usr/bin/python3
# Listens to a program's accessibility events the way a screen reader does, so that the
# program's accessibility bridge has someone to talk to. Prints "listening" once registered
# and, when told to end (SIGTERM), how many events it heard.
import signal

import pyatspi
from gi.repository import GLib

EVENTS = ["focus:", "object:state-changed", "object:text-changed", "object:text-caret-moved",
          "object:property-change", "object:value-changed", "object:children-changed",
          "object:selection-changed", "object:active-descendant-changed", "window:activate",
          "window:create"]
heard = 0


def hear(event):
    global heard
    heard += 1
    # A screen reader reads the name and role of what changed; so does this.
    try:
        event.source.name, event.source.getRoleName()
    except Exception:
        pass


def end():
    print(f"heard {heard} events", flush=True)
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


pyatspi.Registry.registerEventListener(hear, *EVENTS)
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, end)
print("listening", flush=True)
pyatspi.Registry.start()
