"""A private X server for end-to-end tests: Xvfb with openbox, real pointer
and key input through xdotool, the real clipboard through xclip, screenshots
read back as pixels, and on request the accessibility bus that screen readers
use.

Every process started here is ended by its pid in stop(), which also runs on
SIGTERM (CTest's timeout) and at interpreter exit."""

import atexit
import os
import re
import selectors
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN_WIDTH = 1920
SCREEN_HEIGHT = 1080

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def wait_until(condition, timeout, what):
    """Polls condition() until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


class Screenshot:
    """The whole screen as 8-bit RGB."""

    def __init__(self, rgb):
        expected = SCREEN_WIDTH * SCREEN_HEIGHT * 3
        if len(rgb) != expected:
            raise ValueError(f"screenshot holds {len(rgb)} bytes, expected {expected}")
        self.rgb = rgb

    def pixel(self, x, y):
        offset = (y * SCREEN_WIDTH + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def save_png(self, path):
        subprocess.run(
            ["convert", "-size", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "-depth", "8", "rgb:-", path],
            input=self.rgb, check=True, timeout=30)


class XSession:
    def __init__(self, artifacts_dir):
        self.artifacts_dir = artifacts_dir
        os.makedirs(artifacts_dir, exist_ok=True)
        self.temp_dir = tempfile.mkdtemp(prefix="quill-e2e-")  # mode 0700
        self.processes = []
        self.env = dict(os.environ)
        atexit.register(self.stop)
        signal.signal(signal.SIGTERM, self._on_sigterm)

    def _on_sigterm(self, signum, frame):
        self.stop()
        raise SystemExit(128 + signum)

    def _log(self, name):
        return open(os.path.join(self.artifacts_dir, name), "wb")

    def _spawn(self, args, log_name, env=None, **kwargs):
        with self._log(log_name) as log:
            process = subprocess.Popen(
                args, env=env or self.env, stdin=subprocess.DEVNULL, stdout=log,
                stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def start(self, attempts=3):
        # Under load a fresh server now and then refuses the window manager's
        # first connection; a new server on another display then does.
        for attempt in range(1, attempts + 1):
            try:
                self._start_server_and_window_manager()
                break
            except (TimeoutError, RuntimeError) as error:
                self._stop_processes()
                if attempt == attempts:
                    raise RuntimeError(f"{error}; {self._logs_tail()}") from error
        self.run(["setxkbmap", "us"])

    def _start_server_and_window_manager(self):
        # -displayfd lets the server pick a free display number and report it
        # once it accepts connections.
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                         f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-dpi", "96", "-nolisten", "tcp"],
                        "xvfb.log", pass_fds=(write_end,))
        finally:
            os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            display = self._read_first_line(display_pipe, "Xvfb", "xvfb.log")
        if not display.isdigit():
            raise RuntimeError("Xvfb did not start; see xvfb.log")

        runtime_dir = os.path.join(self.temp_dir, "runtime")
        os.makedirs(runtime_dir, 0o700, exist_ok=True)
        self.env.update(DISPLAY=f":{display}", XDG_RUNTIME_DIR=runtime_dir)

        window_manager = self._spawn(["openbox", "--sm-disable"], "openbox.log")

        def managed():
            if window_manager.poll() is not None:
                raise RuntimeError(f"openbox ended with {window_manager.returncode} on :{display}")
            return self._window_manager_running()

        wait_until(managed, 30, "openbox to manage the screen")

    def _logs_tail(self):
        tails = []
        for name in ("xvfb.log", "openbox.log"):
            path = os.path.join(self.artifacts_dir, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as log:
                    tails.append(f"{name}: {log.read()[-600:].strip()!r}")
        return "; ".join(tails)

    @staticmethod
    def _read_first_line(pipe, program, log_name, timeout=15):
        """The first line a starting program reports on `pipe`."""
        with selectors.DefaultSelector() as selector:
            selector.register(pipe, selectors.EVENT_READ)
            if not selector.select(timeout=timeout):
                raise TimeoutError(f"{program} reported nothing within {timeout} s; see {log_name}")
        return pipe.readline().strip()

    def start_accessibility_bus(self):
        """Starts a session D-Bus and on it the accessibility bus, switched on
        as a screen reader switches it on, so that programs started afterwards
        describe themselves to AT-SPI clients. Fails with the reason when
        either bus cannot start."""
        if not os.access(AT_SPI_BUS_LAUNCHER, os.X_OK):
            raise RuntimeError(f"{AT_SPI_BUS_LAUNCHER} is missing; scripts/setup.sh installs at-spi2-core")
        read_end, write_end = os.pipe()
        try:
            self._spawn(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                        "dbus.log", pass_fds=(write_end,))
        finally:
            os.close(write_end)
        with os.fdopen(read_end) as address_pipe:
            address = self._read_first_line(address_pipe, "dbus-daemon", "dbus.log")
        if not address:
            raise RuntimeError("the session D-Bus did not start; see dbus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The launcher owns org.a11y.Bus on the session bus and runs the
        # accessibility bus, which programs and clients look up through it.
        launcher = self._spawn([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], "at-spi-bus.log")

        def bus_answers():
            if launcher.poll() is not None:
                raise RuntimeError(f"at-spi-bus-launcher ended with {launcher.returncode}; see at-spi-bus.log")
            return self._call_accessibility_bus("org.a11y.Bus.GetAddress").returncode == 0

        wait_until(bus_answers, 30, "the accessibility bus to answer")
        enabled = self._call_accessibility_bus("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                               "string:IsEnabled", "variant:boolean:true")
        if enabled.returncode != 0:
            raise RuntimeError(f"could not switch the accessibility bus on: {enabled.stderr.strip()}")

    def _call_accessibility_bus(self, method, *arguments):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               method, *arguments], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=10)

    def _window_manager_running(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return "window id" in result.stdout

    def run(self, args, timeout=10):
        return subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, check=True, timeout=timeout).stdout

    @property
    def working_directory(self):
        """Where programs start: a folder of their own, so they must find
        their run-time files beside themselves."""
        return self.temp_dir

    def start_program(self, path):
        """Starts the program on this display, in the working directory."""
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        env.pop("QUILL_QUIT_AFTER_FIRST_PAINT", None)
        return self._spawn([path], "program.log", env=env, cwd=self.working_directory)

    def windows_titled(self, title):
        """The visible windows whose title is exactly `title`."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                 f"^{re.escape(title)}$"], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return result.stdout.split()

    def find_window(self, title, program, timeout=40):
        """The one visible window whose title is exactly `title`; fails at
        once when the program ends before showing it."""
        def search():
            if program.poll() is not None:
                raise AssertionError(f"the program exited with {program.returncode} "
                                     f"before showing a window titled {title!r}")
            return self.windows_titled(title)

        found = wait_until(search, timeout, f"a window titled {title!r}")
        if len(found) != 1:
            raise AssertionError(f"expected one window titled {title!r}, found {found}")
        return found[0]

    def client_geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen.

        xwininfo gives the true absolute origin; xdotool getwindowgeometry
        adds the frame's offset a second time for reparented windows."""
        info = self.run(["xwininfo", "-id", window])

        def field(name):
            return int(re.search(rf"^\s*{name}:\s*(-?\d+)", info, re.MULTILINE).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def screenshot(self):
        rgb = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True, timeout=30).stdout
        return Screenshot(rgb)

    def mouse_move(self, x, y):
        self.run(["xdotool", "mousemove", str(x), str(y)])

    def mouse_down(self, button=1):
        self.run(["xdotool", "mousedown", str(button)])

    def mouse_up(self, button=1):
        self.run(["xdotool", "mouseup", str(button)])

    def key(self, *keys):
        """Presses and releases keys by their X names, chords as "ctrl+a"."""
        self.run(["xdotool", "key", "--delay", "40", *keys])

    def type_text(self, text):
        """Types ASCII text key by key; put other text on the clipboard."""
        self.run(["xdotool", "type", "--delay", "40", text])

    def set_clipboard(self, text):
        """Makes xclip own the clipboard with `text` as UTF-8, serving it in
        the foreground until another program takes the clipboard."""
        path = os.path.join(self.temp_dir, "clipboard.txt")
        with open(path, "w", encoding="utf-8") as source:
            source.write(text)
        self._spawn(["xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i", path],
                    "xclip.log")
        wait_until(lambda: self.clipboard() == text, 10, "xclip to serve the clipboard")

    def clipboard(self):
        """The clipboard's text, or None while nobody serves it."""
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o"],
                                env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        return result.stdout.decode("utf-8") if result.returncode == 0 else None

    def stop(self):
        self._stop_processes()
        shutil.rmtree(self.temp_dir, ignore_errors=True)

    def _stop_processes(self):
        while self.processes:
            process = self.processes.pop()
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=5)
