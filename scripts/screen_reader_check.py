#!/usr/bin/python3
"""Checks what a screen reader gets from the program, through AT-SPI.

Run inside an X server and a D-Bus session of its own (scripts/screen-reader
does that):  screen_reader_check.py PROGRAM OUTPUT_FOLDER

It starts PROGRAM alone in a temporary folder with Qt's accessibility on,
listens on the accessibility bus, and checks:
  - while the slots spin, the slots send no text-change events;
  - S stops them, and the main window's description becomes the phrase,
    changed once, and its notice (a notification) appears, named by the
    phrase;
  - Ctrl+C puts the phrase on the clipboard (read back with xclip);
  - no hidden list is in the tree, and every field, box and button has a
    name;
  - each button and lock box is named in the language of the windows and
    tells its shortcut as the key binding of its action;
and writes the accessibility tree of the main window and of the settings
window (opened with C) to OUTPUT_FOLDER. All of it twice: in a Japanese
locale (C.UTF-8) and in an English one (en_US.UTF-8, the files end in -en).
Exit status 0 when all holds.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

LANGUAGES = [
    {"locale": "C.UTF-8", "suffix": "", "title": "けさみん！", "settings": "設定ウィンドウ",
     "slots": ["スロット1", "スロット2"],
     "bound": [("push button", "スタート", "S"), ("push button", "設定", "C"),
               ("push button", "コレクションに追加", "W"),
               ("check box", "スロット1をロック", "1"), ("check box", "スロット2をロック", "2")]},
    {"locale": "en_US.UTF-8", "suffix": "-en", "title": "Kessamin", "settings": "Settings",
     "slots": ["Slot 1", "Slot 2"],
     "bound": [("push button", "Start", "S"), ("push button", "Config", "C"),
               ("push button", "Save", "W"),
               ("check box", "Lock slot 1", "1"), ("check box", "Lock slot 2", "2")]},
]
NAMED_ROLES = {"text", "check box", "push button", "radio button", "combo box",
               "list", "page tab"}
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def find(predicate, root, depth=0):
    if root is None or depth > 12:
        return None
    if predicate(root):
        return root
    for child in root:
        found = find(predicate, child, depth + 1)
        if found is not None:
            return found
    return None


def wait_for(getter, seconds):
    end = time.time() + seconds
    while time.time() < end:
        value = getter()
        if value is not None:
            return value
        time.sleep(0.2)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kessamin":
            return app
    return None


def frame(title):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.name == title and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def dump(node, out, depth=0, slot_texts=False):
    role = node.getRoleName()
    # The window's notice, while the slots stand, is the phrase of the moment.
    shown_name = "(the phrase)" if slot_texts and role == "notification" else repr(node.name)
    parts = [f"[{role}]", shown_name]
    if node.description:
        # The main window's description is the phrase of the moment.
        shown = "(the phrase)" if slot_texts and depth == 0 else repr(node.description)
        parts.append(f"description={shown}")
    text = text_of(node)
    if text is not None and role == "text":
        # The slots show words at random: their text is not part of the dump.
        parts.append("text=(a word)" if slot_texts else f"text={text!r}")
    labels = labelled_by(node)
    if labels:
        parts.append("labelled-by=" + ",".join(repr(label) for label in labels))
    states = node.getState()
    if not states.contains(pyatspi.STATE_ENABLED):
        parts.append("disabled")
    if not states.contains(pyatspi.STATE_SHOWING):
        parts.append("not-showing")
    out.append("  " * depth + " ".join(parts))
    for child in node:
        if child is not None:
            dump(child, out, depth + 1, slot_texts)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def listen(seconds, events, action=None):
    """Collects the events heard for `seconds`; `action` runs once the
    listeners are in place (Qt sends only what someone listens for)."""
    def record(event):
        events.append((event.type, event.source.name if event.source else "", event.any_data))
    kinds = ["object:text-changed", "object:property-change:accessible-description"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(record, kind)
    if action is not None:
        GLib.timeout_add(500, lambda: action() and False)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(record, kind)


def key(window_title, keys):
    found = subprocess.run(["xdotool", "search", "--name", window_title],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", found[0]], check=False)
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
    time.sleep(0.5)


def check_language(program, output, language):
    TITLE = language["title"]
    SETTINGS_TITLE = language["settings"]
    print(f"In {language['locale']}:")
    folder = tempfile.mkdtemp(prefix="kessamin-a11y-")
    home = os.path.join(folder, "home")
    os.makedirs(home)
    shutil.copy(program, os.path.join(folder, "kessamin"))
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"),
               QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", LANGUAGE="", LC_ALL="", LC_MESSAGES="",
               LANG=language["locale"])
    process = subprocess.Popen([os.path.join(folder, "kessamin")], cwd=folder, env=env)
    try:
        main_window = wait_for(lambda: frame(TITLE), 30)
        check(main_window is not None, "the main window is in the accessibility tree")
        if main_window is None:
            return
        time.sleep(3)  # the splash window goes after about two seconds

        slots = [n for n in walk(main_window) if n.getRoleName() == "text"]
        check(len(slots) == 2 and [s.name for s in slots] == language["slots"],
              f"the two slots are named {language['slots']}")
        spinning = []
        listen(2.0, spinning)
        heard = [e for e in spinning if e[0].startswith("object:text-changed")]
        check(not heard, f"spinning slots send no text changes ({len(heard)} in two seconds)")

        stop = []
        listen(1.5, stop, lambda: key(TITLE, "s"))
        words = [text_of(s) for s in slots]
        phrase = "\u3000".join(words)
        told = [e for e in stop if e[0].startswith("object:property-change:accessible-description")]
        check(len(told) == 1 and told[0][1] == TITLE,
              f"the stop changes the main window's description once ({len(told)})")
        check(main_window.description == phrase, "the main window's description is the phrase")
        notices = [n for n in walk(main_window) if n.getRoleName() == "notification"]
        check(len(notices) == 1 and notices[0].name == phrase,
              "the main window's notice is the phrase")
        heard = [e for e in stop if e[0].startswith("object:text-changed")]
        check(not heard, f"the stop sends no text changes of its own ({len(heard)})")

        # Stopped: each button and lock box by its name, with its key.
        nodes = list(walk(main_window))
        for role, name, binding in language["bound"]:
            found = [n for n in nodes if n.getRoleName() == role and n.name == name]
            told = found[0].queryAction().getKeyBinding(0) if found else None
            check(told == binding, f"{role} {name!r} tells its key {binding!r} ({told!r})")

        key(TITLE, "ctrl+c")
        clip = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                              capture_output=True).stdout
        check(clip == phrase.encode("utf-8"),
              f"Ctrl+C puts the phrase on the clipboard as UTF-8 ({clip!r})")

        # The listening above would have heard text changes: typing into a
        # slot in the edit mode is heard.
        key(TITLE, "ctrl+e")
        x, y, width, height = slots[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "1"], check=True)
        typing = []
        listen(1.5, typing, lambda: subprocess.run(["xdotool", "type", "--delay", "50", "ab"]))
        heard = [e for e in typing if e[0].startswith("object:text-changed") and e[1] == language["slots"][0]]
        check(len(heard) >= 2, f"a letter typed into a slot in the edit mode is heard ({len(heard)})")
        key(TITLE, "ctrl+e")

        nodes = list(walk(main_window))
        check(not any(n.getRoleName() == "list" for n in nodes),
              "no hidden list of built-in words is in the tree")
        unnamed = [n.getRoleName() for n in nodes
                   if n.getRoleName() in NAMED_ROLES and not n.name]
        check(not unnamed, f"every control of the main window has a name ({unnamed})")
        lines = []
        dump(main_window, lines, slot_texts=True)
        os.makedirs(output, exist_ok=True)
        with open(os.path.join(output, f"accessibility-main-window{language['suffix']}.txt"), "w") as out:
            out.write("\n".join(lines) + "\n")

        key(TITLE, "c")
        settings = wait_for(lambda: frame(SETTINGS_TITLE), 10)
        check(settings is not None, "C opens the settings window")
        if settings is None:
            return
        nodes = list(walk(settings))
        unnamed = [n.getRoleName() for n in nodes
                   if n.getRoleName() in NAMED_ROLES and not n.name
                   and n.getState().contains(pyatspi.STATE_SHOWING)]
        check(not unnamed, f"every shown control of the settings window has a name ({unnamed})")
        unlabelled = [n.name for n in nodes if n.getRoleName() == "text" and not labelled_by(n)]
        check(not unlabelled, f"every field of the settings window has its label ({unlabelled})")
        lines = []
        dump(settings, lines)
        with open(os.path.join(output, f"accessibility-settings-window{language['suffix']}.txt"), "w") as out:
            out.write("\n".join(lines) + "\n")
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, output = sys.argv[1], sys.argv[2]
    for language in LANGUAGES:
        check_language(program, output, language)
    print("all held" if not failures else f"{len(failures)} failed")


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
