"""Base for tests that drive the real program: one private X session and one
program instance per test class, whose window is found by its caption."""

import os
import signal
import tempfile
import unittest

from xsession import XSession, wait_until

PROGRAM = os.environ.get("QUILL_PROGRAM", "")
ARTIFACTS_DIR = os.environ.get("QUILL_E2E_ARTIFACTS",
                               os.path.join(tempfile.gettempdir(), "quill-e2e-artifacts"))

# The caption once the English catalogue is selected at the end of creation.
WINDOW_TITLE = "Test of Quill components"

# Ends a class that hangs despite the bounded waits, before CTest's timeout,
# so the clean-up still runs.
CLASS_TIME_LIMIT = 90


class ProgramTestCase(unittest.TestCase):
    # The program a class drives and the caption of its window.
    program_path = PROGRAM
    window_title = WINDOW_TITLE
    # Whether the program starts with the accessibility bus switched on.
    accessibility_bus = False

    @classmethod
    def prepare_working_directory(cls, path):
        """Puts files into the program's working directory before it starts."""

    @classmethod
    def setUpClass(cls):
        if not os.access(cls.program_path, os.X_OK):
            raise AssertionError(f"program not built: {cls.program_path!r}")
        signal.signal(signal.SIGALRM, cls._on_time_limit)
        signal.alarm(CLASS_TIME_LIMIT)
        cls.artifacts = os.path.join(ARTIFACTS_DIR, cls.__name__)
        cls.session = XSession(cls.artifacts)
        try:
            cls.session.start()
            if cls.accessibility_bus:
                cls.session.start_accessibility_bus()
            cls.prepare_working_directory(cls.session.working_directory)
            cls.program = cls.session.start_program(cls.program_path)
            cls.window = cls.session.find_window(cls.window_title, cls.program)
        except BaseException:
            signal.alarm(0)
            cls._dump_program_log()
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        signal.alarm(0)
        cls.session.stop()

    @staticmethod
    def _on_time_limit(signum, frame):
        raise TimeoutError(f"test class ran longer than {CLASS_TIME_LIMIT} s")

    @classmethod
    def program_log(cls):
        """What the program wrote so far on standard output and error."""
        path = os.path.join(cls.artifacts, "program.log")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8", errors="replace") as log:
            return log.read()

    @classmethod
    def _dump_program_log(cls):
        path = os.path.join(cls.artifacts, "program.log")
        print(f"--- {path} ---\n{cls.program_log()[-4000:]}")

    def setUp(self):
        self.assertIsNone(self.program.poll(), "the program has ended")
        self.client_x, self.client_y, self.client_width, self.client_height = \
            self.session.client_geometry(self.window)

    def screen_point(self, client_x, client_y):
        return self.client_x + client_x, self.client_y + client_y

    def move_to(self, client_point):
        self.session.mouse_move(*self.screen_point(*client_point))

    def click_at(self, client_point):
        self.move_to(client_point)
        self.session.mouse_down()
        self.session.mouse_up()

    def wait_for_colour(self, client_point, colour, what, timeout=5):
        """Waits until the pixel at a client point shows `colour`; on failure
        saves the last screenshot beside the logs."""
        x, y = self.screen_point(*client_point)
        last = {}

        def shows_colour():
            last["shot"] = self.session.screenshot()
            return last["shot"].pixel(x, y) == colour

        try:
            wait_until(shows_colour, timeout, what)
        except TimeoutError:
            self.fail(self._describe_failure(last["shot"], (x, y), colour, what))

    def wait_for_shot(self, condition, what, timeout=5, what_else=lambda: ""):
        """Waits until a screenshot meets `condition` and gives it; on failure
        saves the last screenshot beside the logs and adds `what_else()`, what
        the test saw, to the message."""
        last = {}

        def check():
            last["shot"] = self.session.screenshot()
            return condition(last["shot"])

        try:
            wait_until(check, timeout, what)
        except TimeoutError:
            path = os.path.join(self.artifacts, f"{self.id().rsplit('.', 1)[-1]}.png")
            last["shot"].save_png(path)
            self._dump_program_log()
            self.fail(f"{what}: not seen within {timeout} s {what_else()}; screenshot saved to {path}")
        return last["shot"]

    def _describe_failure(self, shot, point, colour, what):
        path = os.path.join(self.artifacts, f"{self.id().rsplit('.', 1)[-1]}.png")
        shot.save_png(path)
        self._dump_program_log()
        return (f"{what}: screen pixel {point} is {shot.pixel(*point)}, expected {colour}; "
                f"screenshot saved to {path}")
