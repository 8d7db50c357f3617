#!/usr/bin/python3
"""Reads a running program's accessibility tree from the AT-SPI bus, as a screen reader does.

Started by a test with the process id of the program to read. It answers one JSON request a
line on stdin with one JSON line on stdout:
  {"nodes": PATH}  every object from PATH down (PATH: child indices from the application)
  {"node": PATH}   that object alone
  {"press": PATH}  runs the object's "Press" action through the bus
Each object: {"path", "role", "name", "description", "states", "actions"}. A request that fails
answers {"error": text}. The first line out is {"ready": true} once the program is on the bus,
or {"error": ...} after 30 s without it.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

# A tree larger than this is a runaway walk, not a page.
MAX_NODES = 5000


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that left the bus meanwhile
            continue
    return None


def describe(obj, path):
    states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
    actions = []
    try:
        action = obj.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return {
        "path": path,
        "role": obj.getRoleName(),
        "name": obj.name or "",
        "description": obj.description or "",
        "states": states,
        "actions": actions,
    }


def at(app, path):
    obj = app
    for index in path:
        if index < 0 or index >= obj.childCount:
            raise LookupError("no child %d at %s" % (index, path))
        obj = obj.getChildAtIndex(index)
    return obj


def subtree(obj, path, out):
    out.append(describe(obj, path))
    if len(out) > MAX_NODES:
        raise RuntimeError("more than %d objects" % MAX_NODES)
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            subtree(child, path + [i], out)


def answer(app, request):
    app.clear_cache()
    if "nodes" in request:
        out = []
        subtree(at(app, request["nodes"]), list(request["nodes"]), out)
        return {"nodes": out}
    if "node" in request:
        return {"node": describe(at(app, request["node"]), request["node"])}
    if "press" in request:
        action = at(app, request["press"]).queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                return {"pressed": bool(action.doAction(i))}
        return {"error": "no Press action"}
    return {"error": "unknown request"}


def main():
    pid = int(sys.argv[1])
    app = None
    deadline = time.monotonic() + 30
    while app is None and time.monotonic() < deadline:
        app = application(pid)
        if app is None:
            time.sleep(0.2)
    if app is None:
        print(json.dumps({"error": "process %d never appeared on the accessibility bus" % pid}), flush=True)
        return 1
    # Every answer is read from the program, never from a copy kept here.
    app.set_cache_mask(Atspi.Cache.NONE)
    print(json.dumps({"ready": True}), flush=True)
    for line in sys.stdin:
        try:
            reply = answer(app, json.loads(line))
        except Exception as error:  # reported to the test, which names the page
            reply = {"error": "%s: %s" % (type(error).__name__, error)}
        print(json.dumps(reply, ensure_ascii=False), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
