#!/usr/bin/env python3
"""A player's path in a real window: on an Xvfb server of its own, a new player's level 1 is
played by mouse through the X server (xdotool), then the window is made landscape and played on.
The game's UI dumps (written by its script every quarter second) say where things are.
Usage: window_play.py QUADRELLE_PROGRAM. Exits 77 (skipped) only when Xvfb cannot start."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
GROUP_1 = ["COW", "PIG", "SHEEP", "GOAT"]
GROUP_2 = ["RED", "ORANGE", "YELLOW", "GREEN"]


def fail(why):
    raise AssertionError(why)


def start_xvfb():
    """Xvfb picks a free display and names it on the pipe; None when it cannot start."""
    if not shutil.which("Xvfb"):
        return None, None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.time() + 10
    while time.time() < deadline and not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        server.wait()
        return None, None
    return server, ":" + number.decode().strip()


class Game:
    def __init__(self, program, folder, display):
        self.dump = os.path.join(folder, "ui.json")
        script = os.path.join(folder, "window.txt")
        with open(script, "w") as out:
            # The level-1 walkthrough would lead the mouse tile by tile: it is marked seen.
            out.write("data set-int tutorial_initial 1\nexpect scene Main\ninteractive\nwait 1\n")
            # A fresh dump every quarter second for two minutes: the driver reads the latest.
            out.write(("dump %s\nwait 0.25\n" % self.dump) * 480)
            out.write("quit\n")
        self.log = open(os.path.join(folder, "game.log"), "w")
        env = dict(os.environ, DISPLAY=display)
        self.process = subprocess.Popen(
            [program, "--data-dir", os.path.join(folder, "data"), "--now", "2026-03-01T10:00:00Z",
             "--seed", "7", "--no-sound", "--size", "540x960", "--script", script],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.env = env
        self.window = None

    def ui(self):
        """The latest complete dump, or None."""
        try:
            with open(self.dump) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait_for(self, what, check, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.process.poll() is not None:
                fail("the game exited (%s) while waiting for %s" % (self.process.returncode, what))
            dump = self.ui()
            if dump and check(dump):
                return dump
            time.sleep(0.1)
        fail("timed out waiting for " + what)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def find_window(self):
        out = self.xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.process.pid))
        self.window = out.split()[0]

    def click(self, dump, text):
        x, y = window_point(dump, find(dump, text))
        self.press(round(x), round(y))

    def press(self, x, y):
        # Held for a few frames, as a hand would: on a loaded machine a click's press and release
        # can otherwise reach the game in one frame.
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "mousedown", "1")
        time.sleep(0.1)
        self.xdotool("mouseup", "1")
        time.sleep(0.3)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def visible_texts(dump):
    return [o for o in dump["objects"] if o.get("text") and o["activeInHierarchy"] and o["alpha"] > 0]


def find(dump, text):
    for o in visible_texts(dump):
        if o["text"].strip() == text:
            return o
    fail("no visible text %r" % text)


def window_point(dump, o):
    """The centre of an object in window pixels (y down), from its rect in the game area (y up)."""
    screen, r = dump["screen"], o["rect"]
    x = screen["areaX"] + r["x"] + r["width"] / 2
    y = screen["windowHeight"] - (screen["areaY"] + r["y"] + r["height"] / 2)
    return x, y


def shows(text):
    return lambda dump: any(o["text"].strip() == text for o in visible_texts(dump))


def play_group(game, words, found):
    # Tiles fall and grow in after a found group: click once they stand still.
    last = {}

    def settled(dump):
        if not all(shows(w)(dump) for w in words):
            return False
        rects = {w: find(dump, w)["rect"] for w in words}
        still = rects == last.get("rects")
        last["rects"] = rects
        return still

    game.wait_for("the words of the group", settled)
    time.sleep(0.3)
    dump = game.wait_for("the words of the group", settled)
    for word in words:
        game.click(dump, word)
    game.click(game.wait_for("a dump", lambda d: True), "Submit")
    game.wait_for('"%s"' % found, shows(found))


def main():
    program = sys.argv[1]
    server, display = start_xvfb()
    if not server:
        print("skipped: no Xvfb")
        return SKIPPED
    folder = tempfile.mkdtemp(prefix="quadrelle-window-")
    game = None
    try:
        game = Game(program, folder, display)
        game.wait_for("the level", shows("0/4"), seconds=30)
        game.find_window()
        play_group(game, GROUP_1, "1/4")
        print("portrait: a group found by mouse, 1/4 shows")

        game.xdotool("windowsize", game.window, "1000", "700")
        dump = game.wait_for("the landscape window", lambda d: d["screen"]["windowWidth"] == 1000
                             and d["screen"]["windowHeight"] == 700)
        if dump["screen"]["width"] >= 1000 or dump["screen"]["areaX"] <= 0:
            fail("a landscape window should show the game in a centred area: %s" % dump["screen"])
        x, y = window_point(dump, find(dump, "Submit"))
        if not (0 <= x <= 1000 and 0 <= y <= 700):
            fail("Submit lies outside the 1000 x 700 window, at %.0f, %.0f" % (x, y))
        # A click on a bar goes nowhere.
        game.press(20, 350)
        play_group(game, GROUP_2, "2/4")
        if os.environ.get("QUADRELLE_WINDOW_SHOT"):
            subprocess.run(["import", "-window", "root", os.environ["QUADRELLE_WINDOW_SHOT"]], env=game.env)
        print("landscape: Submit at %.0f, %.0f inside the window, a second group found, 2/4 shows" % (x, y))
        return 0
    except (AssertionError, subprocess.CalledProcessError) as e:
        print("FAILED: %s" % e)
        if game:
            game.log.flush()
            with open(os.path.join(folder, "game.log")) as log:
                print("the game's log ends:\n" + "".join(log.readlines()[-15:]))
        if os.environ.get("QUADRELLE_WINDOW_SHOT"):
            subprocess.run(["import", "-window", "root", os.environ["QUADRELLE_WINDOW_SHOT"]],
                           env=dict(os.environ, DISPLAY=display))
        return 1
    finally:
        if game:
            game.stop()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
