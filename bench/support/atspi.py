# Reads a program over the accessibility bus, for the benchmark scripts (Debian's Python has the
# bindings: python3-gi, gir1.2-atspi-2.0):
#   atspi.py point <pid> <item>     presses Down in the program's open menu, as a keyboard user
#                                   does, and prints the centre of the menu item of that name
#   atspi.py list <pid> <window>    walks the window of that name and prints the seconds it
#                                   took, the objects and the characters
#   atspi.py centre <pid> <window> <role> <name>
#                                   prints the centre of the first object of that role ("push
#                                   button", "list item") showing in the window whose name
#                                   begins with the name given
import subprocess, sys, time
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_process_id() == pid:
            return child
    return None

def walk(node, visit):
    if visit(node):
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = walk(child, visit) if child is not None else None
        if found is not None:
            return found
    return None

def named(node, name, role):
    return walk(node, lambda n: n.get_role() == role and n.get_name() == name)

# A menu is no child of the application on the bus: it is reached through its events.
def point(pid, name):
    found = []
    def focused(event):
        if event.source.get_process_id() != pid or not event.detail1:
            return
        menu = event.source.get_parent()
        for i in range(menu.get_child_count()):
            item = menu.get_child_at_index(i)
            if item is not None and item.get_name() == name:
                box = item.get_extents(Atspi.CoordType.SCREEN)
                found.append("%d %d" % (box.x + box.width // 2, box.y + box.height // 2))
        Atspi.event_quit()
    listener = Atspi.EventListener.new(focused)
    listener.register("object:state-changed:focused")
    GLib.timeout_add(200, lambda: subprocess.call(["xdotool", "key", "Down"]) and False)
    GLib.timeout_add(5000, Atspi.event_quit)
    Atspi.event_main()
    if not found:
        sys.exit("no menu item " + name)
    print(found[0])

def listing(pid, name):
    start = time.monotonic()
    window = window_of(pid, name)
    seen = {"objects": 0, "characters": 0}
    def read(node):
        seen["objects"] += 1
        node.get_name()
        node.get_role_name()
        node.get_state_set()
        if "Text" in node.get_interfaces():
            count = Atspi.Text.get_character_count(node)
            seen["characters"] += len(Atspi.Text.get_text(node, 0, count))
        return False
    try:
        walk(window, read)
    except GLib.Error as error:
        # The bus gives up on an answer after some minutes: that is the figure then.
        print("%.2f %d %d %s" % (time.monotonic() - start, seen["objects"], seen["characters"],
                                 error.message))
        return
    print("%.2f %d %d" % (time.monotonic() - start, seen["objects"], seen["characters"]))

# A top-level window of the application, whatever role the toolkit gives it.
def window_of(pid, name):
    app = application(pid)
    if app is None:
        sys.exit("no application of pid %d on the accessibility bus" % pid)
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    window = next((w for w in windows if w is not None and w.get_name() == name), None)
    if window is None:
        sys.exit("no window " + name)
    return window

def centre(pid, window_name, role, name):
    def showing(node):
        return (node.get_role_name() == role and (node.get_name() or "").startswith(name)
                and node.get_state_set().contains(Atspi.StateType.SHOWING))
    found = walk(window_of(pid, window_name), showing)
    if found is None:
        sys.exit("no %s %s in %s" % (role, name, window_name))
    box = found.get_extents(Atspi.CoordType.SCREEN)
    print("%d %d" % (box.x + box.width // 2, box.y + box.height // 2))

# As long as it takes: the listing is what is measured.
Atspi.set_timeout(600000, 600000)
command, pid = sys.argv[1], int(sys.argv[2])
{"point": point, "list": listing, "centre": centre}[command](pid, *sys.argv[3:])
