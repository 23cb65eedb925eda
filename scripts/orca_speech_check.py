#!/usr/bin/python3
"""Checks what Orca says while the slots are stopped and started by key.

Run inside an X server and a D-Bus session of its own with the
accessibility bus up (scripts/screen-reader does that):
    orca_speech_check.py PROGRAM OUTPUT_FOLDER

It starts Orca with a settings folder of its own and its debug log on, then
PROGRAM alone in a temporary folder, and presses S three times (stop, start,
stop). Orca's log holds every line it speaks ("SPEECH OUTPUT: '...'"):

  - focusing the main window, Orca says Start/Stop (the focus is not left
    on a slot, which hands it on);
  - after each stop, Orca says the phrase that stands in the slots (read
    through AT-SPI), not only the key;
  - after the start, it says no phrase.

The lines Orca spoke, with their times, are written to
OUTPUT_FOLDER/orca-speech.txt (orca-speech-en.txt for English). All of it in
a Japanese locale (C.UTF-8) and in an English one (en_US.UTF-8).
Exit status 0 when all holds.
"""
import os
import datetime
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

LANGUAGES = [
    {"locale": "C.UTF-8", "suffix": "", "title": "けさみん！", "stop": "ストップ"},
    {"locale": "en_US.UTF-8", "suffix": "-en", "title": "Kessamin", "stop": "Stop"},
]
SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(\{.*)?$")
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def spoken(log_file):
    """The lines Orca spoke, each with the time of day it logged."""
    try:
        with open(log_file, encoding="utf-8", errors="replace") as log:
            return [(m.group(1), m.group(2)) for m in map(SPOKEN.match, log) if m]
    except FileNotFoundError:
        return []


def between(lines, start, end=None):
    return [text for at, text in lines if at >= start and (end is None or at < end)]


def now():
    """The time of day as Orca's log writes it."""
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def wait_until(condition, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False


def main_window(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "kessamin":
            continue
        for window in app:
            if window is not None and window.name == title and \
                    window.getState().contains(pyatspi.STATE_SHOWING):
                return window
    return None


def phrase_of(window):
    """The words the slots show, joined as the collection file has them."""
    slots = []
    stack = [window]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if node.getRoleName() == "text":
            slots.append(node.queryText().getText(0, -1))
        stack.extend(child for child in node)
    return "\u3000".join(slots)


def press(keys):
    """Presses the keys into the window that has the focus; gives back when."""
    at = now()
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
    time.sleep(2.5)
    return at


def check_language(program, output, language):
    print(f"In {language['locale']}:")
    folder = tempfile.mkdtemp(prefix="kessamin-orca-")
    home = os.path.join(folder, "home")
    prefs = os.path.join(folder, "orca")
    os.makedirs(home)
    os.makedirs(prefs)
    log_file = os.path.join(folder, "orca-debug.txt")
    shutil.copy(program, os.path.join(folder, "kessamin"))
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", LANGUAGE="", LC_ALL="", LC_MESSAGES="",
               LANG=language["locale"])
    orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file", log_file],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program_process = None
    try:
        time.sleep(5)  # Orca starts
        program_process = subprocess.Popen([os.path.join(folder, "kessamin")], cwd=folder, env=env)
        window = None
        if wait_until(lambda: main_window(language["title"]) is not None, 30):
            window = main_window(language["title"])
        check(window is not None, "the main window is in the accessibility tree")
        if window is None:
            return
        time.sleep(3)  # the splash window goes after about two seconds
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", language["title"]],
                               capture_output=True, text=True).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False,
                           stderr=subprocess.DEVNULL)
        time.sleep(2)

        first_stop = press("s")
        first_phrase = phrase_of(window)
        start = press("s")
        second_stop = press("s")
        second_phrase = phrase_of(window)
        # Orca writes its log as it goes, not line by line: it is read once
        # Orca has ended.
        orca.terminate()
        orca.wait(20)
        lines = spoken(log_file)

        opening = between(lines, "00", first_stop)
        check(any(language["stop"] in line for line in opening),
              f"the focus is heard on {language['stop']!r} ({opening[-3:]})")
        heard = between(lines, first_stop, start)
        check(first_phrase.strip("\u3000") != "" and any(first_phrase in line for line in heard),
              f"the first stop speaks the phrase {first_phrase!r} ({heard})")
        heard = between(lines, start, second_stop)
        check(not any(first_phrase in line for line in heard), f"the start speaks no phrase ({heard})")
        heard = between(lines, second_stop)
        check(any(second_phrase in line for line in heard),
              f"the second stop speaks the phrase {second_phrase!r} ({heard})")

        os.makedirs(output, exist_ok=True)
        with open(os.path.join(output, f"orca-speech{language['suffix']}.txt"), "w",
                  encoding="utf-8") as out:
            out.write(f"S pressed at {first_stop}, {start} and {second_stop}\n")
            out.write("\n".join(f"{at} {text}" for at, text in lines) + "\n")
    finally:
        for process in (program_process, orca):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if shutil.which("orca") is None:
        print("FAIL Orca is not installed (apt-get install orca)")
        return 1
    program, output = sys.argv[1], sys.argv[2]
    for language in LANGUAGES:
        check_language(program, output, language)
    print("all held" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
