#!/usr/bin/python3
"""The app through the Linux accessibility bus, read with the library screen readers use (AT-SPI):
start page, Drinnen, Küche, Vergiftung by accessible actions alone, a tick and an untick announced
with their new state, and the focus on every new screen's title. Run by atspi-session.sh, which
provides the display and the buses. Argument: the app binary."""

import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian's AT-SPI marks the action names deprecated in favour of calls it does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

failures = []
events = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def pump(seconds=0.4):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


class App:
    def __init__(self, binary, store):
        self.process = subprocess.Popen(
            [binary, "--store", store, "--script", "-", "--language", "de"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line or '"done"' in line or '"error"' in line:
                return line

    def quit(self):
        self.send("quit")
        self.process.wait(10)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def shown(node):
    """The shown objects below node in reading order."""
    out = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None or not showing(child):
            continue
        out.append(child)
        out.extend(shown(child))
    return out


def find(root, role, name):
    for node in shown(root):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def run_action(node, wanted):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i) == wanted:
            Atspi.Action.do_action(node, i)
            return True
    return False


def focused(root):
    for node in shown(root):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return node
    return None


def on_event(event):
    events.append((event.type, event.source.get_name() if event.source else "", event.detail1))


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        app = App(binary, folder + "/atspi.sqlite")
        app.send("wait 300")
        desktop = Atspi.get_desktop(0)
        root = None
        for i in range(desktop.get_child_count()):
            candidate = desktop.get_child_at_index(i)
            if candidate is not None and candidate.get_name() == "wiegenwacht":
                root = candidate
        check(root is not None, "the app is on the accessibility bus")
        if root is None:
            app.quit()
            return 1
        listener = Atspi.EventListener.new(on_event)
        listener.register("object:state-changed:checked")
        listener.register("object:state-changed:focused")

        bar = next((n for n in shown(root) if n.get_role_name() == "page tab list"), None)
        check(bar is not None and bar.get_name() == "Bereiche", "the tab bar is named Bereiche")

        steps = [("page tab", "Drinnen"), ("push button", "Küche"), ("link", "Vergiftung")]
        for role, name in steps:
            node = find(root, role, name)
            check(node is not None and run_action(node, "Press"), f"press on {role} {name}")
            app.send("wait 200")
            pump()
            title = focused(root)
            check(title is not None and title.get_name() == name,
                  f"after {name} the focus is on its title, not {title.get_name() if title else None}")

        selected = [n.get_name() for n in shown(root) if n.get_role_name() == "page tab"
                    and n.get_state_set().contains(Atspi.StateType.SELECTED)]
        check(selected == ["Drinnen"], f"the current tab is selected: {selected}")

        nodes = shown(root)
        for i, node in enumerate(nodes[:-1]):
            if node.get_role_name() == "check box":
                check(nodes[i + 1].get_name() != node.get_name(), "a question is read once: " + node.get_name())

        box = next(n for n in nodes if n.get_role_name() == "check box")
        for expected in (1, 0):
            events.clear()
            check(run_action(box, "Toggle"), "the tick box toggles")
            app.send("wait 200")
            pump()
            checked = [detail for kind, name, detail in events
                       if kind == "object:state-changed:checked" and name == box.get_name()]
            check(checked == [expected], f"the tick box announces {expected}: {checked}")
            check(box.get_state_set().contains(Atspi.StateType.CHECKED) == bool(expected), "its state follows")
        listener.deregister("object:state-changed:checked")
        listener.deregister("object:state-changed:focused")
        app.quit()
    print("atspi:", "ok" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
