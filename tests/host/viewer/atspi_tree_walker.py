# An assistive-technology client that walks the accessible tree of the application of the given
# process over and over, as a screen reader reviewing the screen does: every object's name, role,
# states and children, at most the first 60 children of a table. Objects may go while it walks;
# it goes on with the next walk. It appends one line "walked <objects>" to the output file after
# each walk that met the application, and runs until killed or until the program that started it
# ends.
import os
import sys

import pyatspi

pid = int(sys.argv[1])
out = open(sys.argv[2], "a", buffering=1)


def walk(node, depth):
    try:
        node.name, node.getRoleName(), node.getState().getStates()
        n = node.childCount
        if node.getRoleName() == "table":
            n = min(n, 60)
    except Exception:
        return 0
    met = 1
    for i in range(n if depth < 12 else 0):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            met += walk(child, depth + 1)
    return met


starter = os.getppid()
while True:
    try:
        os.kill(starter, 0)
    except OSError:  # the program that started it ended
        break
    try:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                out.write("walked %d\n" % walk(app, 0))
    except Exception:
        pass
