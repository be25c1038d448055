# An assistive-technology client: finds the application of the given process on the accessibility
# bus and prints, for each table, a line "table:<name>" and for each focused cell below it a line
# "focused:<name>" (the cell's name as a screen reader would speak it), for a table of rows a line
# "rows:<count>" and "focused-row:<index>" for its focused row (then "focused:<name>"), and for a
# message box a line "alert:<message>".
import sys

import pyatspi


def walk(node, depth=0):
    yield node
    if depth > 12:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            role = node.getRoleName()
            if role == "table":
                print("table:" + node.name)
                if node.childCount and node.getChildAtIndex(0).getRoleName() == "table row":
                    print("rows:%d" % node.childCount)
            elif role == "table row" and node.getState().contains(pyatspi.STATE_FOCUSED):
                print("focused-row:%d" % node.getIndexInParent())
                print("focused:" + node.name.replace("\n", "|"))
            elif role == "alert":
                print("alert:" + node.name.replace("\n", "|"))
            elif role == "table cell" and node.getState().contains(pyatspi.STATE_FOCUSED):
                print("focused:" + node.name.replace("\n", "|"))
        return 0
    print("no application of process %d" % pid)
    return 1


sys.exit(main())
