# An assistive-technology client that listens as a screen reader does: for every focus that an
# object of the given process takes it appends a line "<role>:<name>" to the output file, with the
# name read for that event (newlines as "|"). It writes "ready" first and runs until killed.
import sys

import pyatspi

pid = int(sys.argv[1])
out = open(sys.argv[2], "a", buffering=1)


def on_focus(event):
    if not event.detail1:
        return
    try:
        source = event.source
        if source.get_process_id() != pid:
            return
        out.write(source.getRoleName() + ":" + source.name.replace("\n", "|") + "\n")
    except Exception as e:  # the object may be gone already
        out.write("error:" + str(e) + "\n")


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
out.write("ready\n")
pyatspi.Registry.start()
