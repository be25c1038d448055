# An assistive-technology client that holds on to objects, as a screen reader holds those it met,
# and asks them again later. Its cache is off but for the states: names, roles and children are
# asked of the application every time. (The AT-SPI library reads an object's states while it
# handles an event that comes during a call; uncached, that read is a call of its own, which waits
# for ever on the call under way.) It listens to state changes, so the states it keeps are those
# the application told it of last.
# Arguments: the process id, the output file, the number of tables to wait for.
# Once the application of the process shows that many tables, it holds each of its windows, the
# drawing area in it, every table and the table's first four children and its last one, and
# writes one line per held object:
#   <label>\t<role>\t<name>\t<states>\t<children>\t<answered|gone>
# (label "window:<name>", "area:<window>", "table:<window>/<name>" or
# "child:<window>/<table>:<index>", given when the object was first held; states sorted and joined
# by ","; newlines of a name as "|"). An object the application no longer has on the bus is
# "gone": no role, name or children, and the states the client kept. Then for every held child the
# one the table has at its index now:
#   now:<window>/<table>:<index>\t<same|new|none>\t<name>\t<states>
# and then "end <n>" (n counts the blocks from 1). On SIGUSR1 it asks everything again and writes
# the next block. It runs until killed or until the process ends.
import os
import signal
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

pid = int(sys.argv[1])
out = open(sys.argv[2], "a", buffering=1)
tables_wanted = int(sys.argv[3])
held = []  # (label, object, table, index)
apps = []  # the application
blocks = [0]


def states(obj):
    return ",".join(sorted(s.value_nick for s in obj.getState().getStates()))


def describe(obj):
    try:
        return "\t".join([obj.getRoleName(), obj.name.replace("\n", "|"), states(obj), str(obj.childCount),
                          "answered"])
    except Exception:
        try:
            left = states(obj)
        except Exception as e:
            left = "error:" + str(e).replace("\n", " ")
        return "\t".join(["", "", left, "0", "gone"])


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            app.set_cache_mask(Atspi.Cache.STATES)
            app.clear_cache()
            return app
    return None


def tables_below(node, depth, found):
    if depth > 6:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == "table":
            found.append(child)
        else:
            tables_below(child, depth + 1, found)


def hold(app):
    objects = []
    for w in range(app.childCount):
        window = app.getChildAtIndex(w)
        if window is None:
            continue
        objects.append(("window:" + window.name, window, None, -1))
        for a in range(window.childCount):
            area = window.getChildAtIndex(a)
            if area is not None:
                objects.append(("area:" + window.name, area, None, -1))
        tables = []
        tables_below(window, 0, tables)
        for table in tables:
            place = window.name + "/" + table.name
            objects.append(("table:" + place, table, None, -1))
            n = table.childCount
            for i in sorted(set(list(range(min(n, 4))) + ([n - 1] if n else []))):
                child = table.getChildAtIndex(i)
                if child is not None:
                    objects.append(("child:%s:%d" % (place, i), child, table, i))
    return objects


def same(a, b):
    try:
        return a.path == b.path
    except Exception:
        return a == b


def write_block():
    for label, obj, table, index in held:
        out.write(label + "\t" + describe(obj) + "\n")
    for label, obj, table, index in held:
        if table is None:
            continue
        try:
            now = table.getChildAtIndex(index) if index < table.childCount else None
            if now is None:
                out.write("now:%s\tnone\n" % label[len("child:"):])
            else:
                out.write("now:%s\t%s\t%s\t%s\n" % (label[len("child:"):], "same" if same(now, obj) else "new",
                                                   now.name.replace("\n", "|"), states(now)))
        except Exception as e:
            out.write("now:%s\terror:%s\n" % (label[len("child:"):], str(e).replace("\n", " ")))
    blocks[0] += 1
    out.write("end %d\n" % blocks[0])


def write_next_block():
    write_block()
    return GLib.SOURCE_REMOVE


def on_signal():
    # Every event the application sent before its answer to a call has come with it; the library
    # handles such events in calls of its own before an idle call of low priority.
    try:
        apps[0].childCount
    except Exception:
        pass
    GLib.idle_add(write_next_block, priority=GLib.PRIORITY_LOW)
    return GLib.SOURCE_CONTINUE


# Taken from the start (a request may come as soon as the first block is written), answered in
# the main loop.
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, on_signal)
pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed")
deadline = time.time() + 50
while time.time() < deadline:
    try:
        app = find_app()
        if app is not None:
            found = []
            tables_below(app, 0, found)
            if len(found) >= tables_wanted:
                held = hold(app)
                apps.append(app)
                break
    except Exception as e:  # the application may still be registering
        out.write("note:" + str(e).replace("\n", " ") + "\n")
    time.sleep(0.2)
write_block()


def while_the_application_runs():
    try:
        os.kill(pid, 0)
        return GLib.SOURCE_CONTINUE
    except OSError:  # it ended (a test that crashed): so does the client
        loop.quit()
        return GLib.SOURCE_REMOVE


loop = GLib.MainLoop()
GLib.timeout_add(500, while_the_application_runs)
loop.run()
