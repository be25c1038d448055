# An assistive-technology client that listens as a screen reader does: for every focus that an
# object of the given process takes it appends a line "<role>:<name>" to the output file, with the
# name read for that event (newlines as "|"), and a line "name:<role>:<name>" for each name change
# it is told of. It writes "ready" first and runs until killed.
# It keeps what it was told, as a screen reader does: the AT-SPI library keeps a name it read until
# the application tells it the name changed, and the children of an object until told they changed.
# On SIGUSR1 it appends "now:<count>:<role>:<name>" of the last focused object as it knows it then,
# with the number of its parent's children, after a call to the application: every event the
# application sent before its answer has been heard by then.
import signal
import sys

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
out = open(sys.argv[2], "a", buffering=1)
focused = []


def line(obj):
    return obj.getRoleName() + ":" + obj.name.replace("\n", "|")


def on_focus(event):
    if not event.detail1:
        return
    try:
        source = event.source
        if source.get_process_id() != pid:
            return
        focused[:] = [source]
        out.write(line(source) + "\n")
    except Exception as e:  # the object may be gone already
        out.write("error:" + str(e) + "\n")


def on_name(event):
    try:
        if event.source.get_process_id() == pid:
            out.write("name:" + line(event.source) + "\n")
    except Exception as e:
        out.write("error:" + str(e) + "\n")


def say_now():
    try:
        if focused:
            out.write("now:%d:%s\n" % (focused[0].parent.childCount, line(focused[0])))
        else:
            out.write("now:nothing\n")
    except Exception as e:
        out.write("error:" + str(e) + "\n")
    return GLib.SOURCE_REMOVE


def on_signal():
    # The answer comes after every event sent before it; the library handles the events waiting
    # then in calls of its own before an idle call of low priority.
    if focused:
        focused[0].getRelationSet()
    GLib.idle_add(say_now, priority=GLib.PRIORITY_LOW)
    return GLib.SOURCE_CONTINUE


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, on_signal)
out.write("ready\n")
pyatspi.Registry.start(gil=False)  # no idle call of its own: the client has no threads
