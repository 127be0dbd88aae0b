#!/usr/bin/env python3
"""Kill soak of the profile store: SIGKILL the game at random moments of bot
play, again and again on one data dir, and check what each restart finds.

Every start runs with --profile-trace, so the game itself says what it read
from the profile, every change the store took (acknowledged, with the
monotonic time it took it) and every save. After a kill the next start's
"loaded" line is compared with the killed run: the profile must equal what
the store held at one moment of that run. The lost time of a run is the age,
at the kill, of the oldest acknowledged change the profile does not hold.

    soak_kill.py --binary build/hidepoint --runs 100 [--seed 1] [--report FILE]
"""

import argparse
import glob
import json
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

BALANCES = ("cash", "gold", "energy")
# What the store logs when it opens a profile it cannot use as it stands.
UNREADABLE_SIGNS = ("is damaged", "cannot use", "cannot write", "stopped early", "unreadable entries")
SAVE_FAILED = "could not save"
SANITIZER_SIGNS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
INT_KIND = 0


class Ended(Exception):
    """The game's console is gone (killed, or it ended by itself)."""


class Console:
    """The automation console of one `hidepoint drive` process."""

    def __init__(self, process):
        self.process = process

    def send(self, command):
        try:
            self.process.stdin.write(json.dumps(command) + "\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline()
        except (BrokenPipeError, OSError, ValueError):
            raise Ended()
        if not answer:
            raise Ended()
        return json.loads(answer)

    def click(self, path):
        return self.send({"op": "click", "path": path}).get("clicked", False)

    def frames(self, n, dt=1 / 30):
        self.send({"op": "frames", "n": n, "dt": dt})

    def wait_scene(self, scene, timeout=20):
        held = self.send({"op": "wait", "scene": scene, "timeout": timeout}).get("held", False)
        self.frames(15)  # the screen's buttons take their first ticks
        return held

    def pref(self, key):
        return self.send({"op": "prefs", "key": key}).get("value", 0)

    def buttons(self):
        return self.send({"op": "find", "component": "Button"}).get("paths", [])

    def dismiss_ad(self):
        showing = self.send({"op": "ads"}).get("showing")
        if not showing:
            return
        actions = showing.get("actions", [])
        for action in ("close", "skip"):
            if action in actions:
                self.send({"op": "ads", "action": action})
                return
        self.frames(90)


class ScriptedPlayer:
    """Plays through the console as a person would: menus, the lottery, a
    rewarded video for energy, level 1 with its energy paid, moves, aim and
    fire, then home. Its choices come from its own seeded generator."""

    HUD = "/Canvas/HUD1/"

    def __init__(self, rng):
        self.rng = rng

    def play(self, game):
        game.send({"op": "load", "scene": 0})
        game.wait_scene(1)
        while True:
            roll = self.rng.random()
            if roll < 0.15:
                self.spin_lottery(game)
            elif roll < 0.2:
                game.click("/Canvas/Sound")
                game.frames(5)
            elif roll < 0.3:
                self.watch_energy_video(game)
            else:
                self.fight(game)

    def watch_energy_video(self, game):
        game.click("/Canvas/TopBar/Energy/Add")
        game.frames(5)
        if game.click("/Canvas/EnergyInapp/Window/Video"):
            game.send({"op": "seconds", "t": 6})
            game.dismiss_ad()
            game.frames(5)
        game.click("/Canvas/EnergyInapp/Window/Close")
        game.frames(5)

    def spin_lottery(self, game):
        if not game.click("/Canvas/Lottery"):
            return
        game.wait_scene("Lottery")
        game.dismiss_ad()
        if game.click("/Canvas/Spin"):
            game.send({"op": "seconds", "t": 10})
            game.click("/Canvas/RewardPanel/Window/Collect")
        game.frames(10)
        game.click("/Canvas/TopBar/Back")
        game.wait_scene(1)

    def fight(self, game):
        if game.pref("energy") < 3:
            self.watch_energy_video(game)
            return
        if not game.click("/Canvas/Play"):
            return
        game.wait_scene(2)
        game.click("/Canvas/Page1/Level1")
        game.wait_scene(3)
        game.click("/Canvas/Start")
        if game.wait_scene(4):
            game.dismiss_ad()
            self.skirmish(game)
        self.go_home(game)

    def skirmish(self, game):
        for _ in range(self.rng.randint(3, 12)):
            roll = self.rng.random()
            if roll < 0.25:
                game.click(self.HUD + "Controls/" + self.rng.choice(["Left", "Right"]))
            elif roll < 0.35:
                game.click(self.HUD + "Controls/" + self.rng.choice(["Reload", "SwitchWeapon"]))
            else:
                game.send({"op": "key", "code": 324, "down": True})
                game.send({"op": "key", "code": 32, "down": True})
                game.frames(self.rng.randint(10, 120))
                game.send({"op": "key", "code": 32, "down": False})
                game.send({"op": "key", "code": 324, "down": False})
            game.frames(self.rng.randint(5, 90))

    def go_home(self, game):
        for _ in range(3):
            home = [p for p in game.buttons() if p.endswith("/Home")]
            if home and game.click(home[0]):
                break
            game.click(self.HUD + "Pause")
            game.frames(5)
        game.wait_scene(1)
        game.dismiss_ad()


def common_options(data_dir, segment, seed):
    return ["--data-dir", data_dir, "--log", segment.log, "--profile-trace", segment.trace, "--seed", str(seed)]


class AutoplayBot:
    """`hidepoint autoplay` from a level already open (the profile's
    "levels" + 1 at most) to the last: menus, energy paid, both modes fought."""

    interactive = False
    normal_exits = (0, 1)  # every level won; some lost

    def command(self, binary, data_dir, segment, rng, levels_done):
        first = rng.randint(1, min(20, levels_done + 1))
        return [binary, "autoplay", "--levels", "%d-20" % first] + common_options(data_dir, segment, rng.randrange(1 << 31))


class DriveSession:
    """A scripted `hidepoint drive` session (ScriptedPlayer) over the console."""

    interactive = True
    normal_exits = (0,)

    def command(self, binary, data_dir, segment, rng, levels_done):
        return [binary, "drive"] + common_options(data_dir, segment, rng.randrange(1 << 31))

    @staticmethod
    def player(rng):
        return ScriptedPlayer(random.Random(rng.randrange(1 << 31)))


PLAYERS = {"autoplay": AutoplayBot, "drive": DriveSession}


def read_trace(path):
    """(loaded, changes, saves): loaded maps key -> (kind, bits), or None when
    the run died before the store opened; changes are (t, key, (kind, bits));
    saves are times. A last line cut short by the kill is ignored."""
    loaded, changes, saves = None, [], []
    try:
        with open(path, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                try:
                    record = json.loads(line)
                except ValueError:
                    continue
                if "loaded" in record:
                    loaded = {key: (kind, bits) for key, kind, bits in record["loaded"]}
                elif "set" in record:
                    key, kind, bits = record["set"]
                    changes.append((record["t"], key, (kind, bits)))
                elif "saved" in record:
                    saves.append(record["t"])
    except FileNotFoundError:
        pass
    return loaded, changes, saves


def held_changes(start, changes, found):
    """How many of the run's changes the found profile holds: the longest
    prefix of them that, applied to the profile the run started from, gives
    exactly the found profile; None when no moment of the run gives it."""
    state = dict(start)
    differing = {key for key in set(state) | set(found) if state.get(key) != found.get(key)}
    held = 0 if not differing else None
    for index, (_, key, value) in enumerate(changes):
        state[key] = value
        if value == found.get(key):
            differing.discard(key)
        else:
            differing.add(key)
        if not differing:
            held = index + 1
    return held


def as_int(value):
    kind, bits = value
    if kind != INT_KIND:
        return None
    return bits - (1 << 32) if bits >= 1 << 31 else bits


def percentile(values, fraction):
    if not values:
        return 0.0
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


class Segment:
    """One start of the game, from its launch to its kill or its own end."""

    def __init__(self, index, work):
        self.index = index
        self.trace = os.path.join(work, "trace-%d.jsonl" % index)
        self.log = os.path.join(work, "log-%d.txt" % index)
        self.stderr = os.path.join(work, "stderr-%d.txt" % index)
        self.opened = False
        self.unreadable = False
        self.killed_at = None
        self.returncode = None

    def trace_has_loaded(self):
        try:
            with open(self.trace, encoding="utf-8", errors="replace") as lines:
                return any('"loaded"' in line for line in lines)
        except FileNotFoundError:
            return False

    def cleanup(self):
        for path in (self.trace, self.log, self.stderr):
            if os.path.exists(path):
                os.remove(path)


class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.work = args.work_dir or tempfile.mkdtemp(prefix="hp-soak-kill-")
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.data, exist_ok=True)
        self.figures = {
            "runs": 0, "starts": 0, "ended_by_themselves": 0, "changes": 0, "saves": 0,
            "unreadable_profiles": 0, "moved_aside_profiles": 0, "inconsistent_profiles": 0,
            "saved_changes_lost": 0, "save_failures": 0, "negative_balances": 0, "crashes": 0, "sanitizer_reports": 0,
            "lost_ms_max": 0.0, "lost_ms_p99": 0.0, "runs_over_limit": 0,
        }
        self.lost_ms = []
        self.faults = []
        self.player = PLAYERS[args.player]()
        self.levels_done = 0

    # ---- running ----

    def start(self, segment, command, interactive):
        with open(segment.stderr, "w") as stderr:
            process = subprocess.Popen(command, stdin=subprocess.PIPE if interactive else subprocess.DEVNULL,
                                       stdout=subprocess.PIPE if interactive else subprocess.DEVNULL,
                                       stderr=stderr, text=True, bufsize=1)
        self.figures["starts"] += 1
        return process

    def wait_until_open(self, segment, process):
        deadline = time.monotonic() + 60
        while not segment.trace_has_loaded():
            if process.poll() is not None or time.monotonic() > deadline:
                return False
            time.sleep(0.002)
        return True

    def play_and_kill(self, segment):
        command = self.player.command(self.args.binary, self.data, segment, self.rng, self.levels_done)
        process = self.start(segment, command, self.player.interactive)
        playing = None
        if self.player.interactive:
            playing = threading.Thread(target=self.play_quietly,
                                       args=(self.player.player(self.rng), Console(process)), daemon=True)
        segment.opened = self.wait_until_open(segment, process)
        if segment.opened:
            if playing:
                playing.start()
            try:
                process.wait(timeout=self.rng.uniform(self.args.min_seconds, self.args.max_seconds))
            except subprocess.TimeoutExpired:
                process.send_signal(signal.SIGKILL)
                segment.killed_at = time.monotonic_ns()
        elif process.poll() is None:
            process.kill()
        segment.returncode = process.wait()
        self.close_pipes(process)
        if playing and segment.opened:
            playing.join(timeout=10)

    @staticmethod
    def play_quietly(player, game):
        try:
            player.play(game)
        except Ended:
            pass

    @staticmethod
    def close_pipes(process):
        for pipe in (process.stdin, process.stdout):
            try:
                if pipe:
                    pipe.close()
            except OSError:
                pass

    def open_and_quit(self, segment):
        process = self.start(segment, DriveSession().command(self.args.binary, self.data, segment, self.rng, 0), True)
        try:
            Console(process).send({"op": "quit"})
        except Ended:
            pass
        segment.returncode = process.wait(timeout=60)
        self.close_pipes(process)

    # ---- checking ----

    def moved_aside(self):
        return len(glob.glob(os.path.join(self.data, "profile.db.damaged-*")))

    def check_restart(self, killed, restart):
        """What the restart after `killed` found in the profile."""
        start, changes, saves = read_trace(killed.trace)
        found, _, _ = read_trace(restart.trace)
        self.figures["changes"] += len(changes)
        self.figures["saves"] += len(saves)
        run = "run %d" % (killed.index + 1)
        if found is None:
            return self.fault(run, "the restart could not open the profile (exit %s)" % restart.returncode)
        self.levels_done = max(0, min(20, as_int(found.get("levels", (INT_KIND, 0))) or 0))
        if restart.unreadable:
            return  # the profile itself is gone; nothing of it to compare
        for key in BALANCES:
            if key in found and (as_int(found[key]) or 0) < 0:
                self.figures["negative_balances"] += 1
                self.fault(run, "%s is %d" % (key, as_int(found[key])))
        if start is None:
            return self.fault(run, "the killed run left no account of its profile")
        held = held_changes(start, changes, found)
        if held is None:
            self.figures["inconsistent_profiles"] += 1
            return self.fault(run, "the profile matches no moment of the run")
        saved_before_kill = sum(1 for t, _, _ in changes if saves and t <= saves[-1])
        if held < saved_before_kill:
            self.figures["saved_changes_lost"] += 1
            self.fault(run, "changes the store had saved are missing")
        if killed.killed_at is None:
            if held < len(changes):
                self.fault(run, "the run ended by itself and still lost changes")
            return
        lost_ns = 0 if held == len(changes) else killed.killed_at - changes[held][0]
        self.record_lost(run, lost_ns / 1e6)

    def record_lost(self, run, lost_ms):
        self.lost_ms.append(lost_ms)
        if lost_ms > self.args.max_lost_ms:
            self.figures["runs_over_limit"] += 1
            self.fault(run, "lost %.1f ms of acknowledged changes" % lost_ms)

    def check_ending(self, segment):
        where = "start %d" % (segment.index + 1)
        if os.path.exists(segment.log):
            with open(segment.log, encoding="utf-8", errors="replace") as log:
                profile_lines = [line.strip() for line in log if line.startswith("profile:")]
            segment.unreadable = any(sign in line for line in profile_lines for sign in UNREADABLE_SIGNS)
            if segment.unreadable:
                self.figures["unreadable_profiles"] += 1
                self.fault(where, "; ".join(profile_lines))
            if any(SAVE_FAILED in line for line in profile_lines):
                self.figures["save_failures"] += 1
                self.fault(where, "; ".join(profile_lines))
        if os.path.exists(segment.stderr):
            with open(segment.stderr, encoding="utf-8", errors="replace") as err:
                reports = [line.strip() for line in err if any(sign in line for sign in SANITIZER_SIGNS)]
            if reports:
                self.figures["sanitizer_reports"] += 1
                self.fault(where, reports[0])
        if segment.killed_at is None and segment.returncode not in self.player.normal_exits + (0,):
            self.figures["crashes"] += 1
            self.fault(where, "ended with exit %s before the kill" % segment.returncode)

    def fault(self, where, what):
        self.faults.append("%s: %s" % (where, what))

    # ---- the soak ----

    def run(self):
        began = time.monotonic()
        previous = None
        moved_before = self.moved_aside()
        index = 0
        # A player that ends by itself before its kill is started again: only kills count as runs.
        while self.figures["runs"] < self.args.runs and index < 3 * self.args.runs + 10:
            previous = self.next_segment(previous, index, last=False)
            index += 1
        previous = self.next_segment(previous, index, last=True)
        if len(self.faults) == 0:
            previous.cleanup()
        self.figures["moved_aside_profiles"] = self.moved_aside() - moved_before
        self.figures["lost_ms_max"] = round(max(self.lost_ms, default=0.0), 1)
        self.figures["lost_ms_p99"] = round(percentile(self.lost_ms, 0.99), 1)
        self.figures["seconds"] = round(time.monotonic() - began, 1)
        self.figures["seed"] = self.args.seed
        self.figures["player"] = self.args.player
        self.figures["faults"] = self.faults[:50]
        if self.faults:
            self.figures["kept"] = self.work  # the traces and logs of the runs with faults
        elif not self.args.work_dir:
            shutil.rmtree(self.work, ignore_errors=True)
        return self.figures

    def next_segment(self, previous, index, last):
        segment = Segment(index, self.work)
        if last:
            self.open_and_quit(segment)
        else:
            self.play_and_kill(segment)
        faults_before = len(self.faults)
        self.check_ending(segment)
        if previous is not None:
            self.check_restart(previous, segment)
            if len(self.faults) == faults_before:
                previous.cleanup()
        if segment.killed_at is not None:
            self.figures["runs"] += 1
            self.progress(self.figures["runs"])
        elif not last:
            self.figures["ended_by_themselves"] += 1
        return segment

    def progress(self, done):
        if not self.args.quiet and (done % 50 == 0 or done == self.args.runs):
            print("soak-kill: %d/%d runs, lost max %.1f ms, %d faults"
                  % (done, self.args.runs, max(self.lost_ms, default=0.0), len(self.faults)),
                  file=sys.stderr, flush=True)


def passed(figures, runs, max_lost_ms):
    return (figures["runs"] == runs and figures["lost_ms_max"] <= max_lost_ms
            and not any(figures[key] for key in (
                "unreadable_profiles", "moved_aside_profiles", "inconsistent_profiles", "saved_changes_lost",
                "save_failures", "negative_balances", "crashes", "sanitizer_reports")))


def summary(figures):
    lines = [
        "soak-kill: %(runs)d runs killed during play by %(player)s, %(seconds).1f s (seed %(seed)d)" % figures,
        "  starts %(starts)d, of them ended by themselves before the kill %(ended_by_themselves)d" % figures,
        "  profile changes acknowledged  %(changes)d, saves %(saves)d" % figures,
        "  unreadable profiles           %(unreadable_profiles)d" % figures,
        "  moved-aside profiles          %(moved_aside_profiles)d" % figures,
        "  profiles matching no moment   %(inconsistent_profiles)d" % figures,
        "  saved changes lost            %(saved_changes_lost)d" % figures,
        "  failed saves                  %(save_failures)d" % figures,
        "  negative balances             %(negative_balances)d" % figures,
        "  crashes / sanitizer reports   %(crashes)d / %(sanitizer_reports)d" % figures,
        "  lost time                     max %(lost_ms_max).1f ms, p99 %(lost_ms_p99).1f ms" % figures,
        "  runs over the limit           %(runs_over_limit)d" % figures,
    ]
    lines += ["  fault: " + fault for fault in figures["faults"]]
    if "kept" in figures:
        lines.append("  traces and logs of those runs are kept in " + figures["kept"])
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True, help="the hidepoint executable")
    parser.add_argument("--runs", type=int, required=True, help="number of SIGKILLs")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments and the play")
    parser.add_argument("--player", choices=sorted(PLAYERS), default="autoplay",
                        help="who plays: the autoplay bot, or a scripted drive session (lottery, videos, level 1)")
    parser.add_argument("--min-seconds", type=float, default=0.05, help="earliest kill after the profile opened")
    parser.add_argument("--max-seconds", type=float, default=3.0, help="latest kill after the profile opened")
    parser.add_argument("--max-lost-ms", type=float, default=1000.0, help="most lost time a run may show")
    parser.add_argument("--report", help="also write the figures to this file as JSON")
    parser.add_argument("--work-dir", help="keep the data dir and traces here (default: a temporary folder)")
    parser.add_argument("--quiet", action="store_true", help="no progress lines")
    args = parser.parse_args()
    if args.runs < 1 or not 0 <= args.min_seconds <= args.max_seconds:
        parser.error("--runs must be at least 1 and --min-seconds at most --max-seconds")
    figures = Soak(args).run()
    print(summary(figures))
    if args.report:
        with open(args.report, "w") as report:
            json.dump(figures, report, indent=1)
            report.write("\n")
    return 0 if passed(figures, args.runs, args.max_lost_ms) else 1


if __name__ == "__main__":
    sys.exit(main())
