"""The test window as a screen reader finds it: through the accessibility bus
and AT-SPI, with the Python bindings a screen reader is written with. The
memo's and the list box's contents are read, real keys and clicks change them,
and the change is read back.

The bindings talk to the bus named in the environment when they are first
imported, so they are imported once the session's bus runs."""

import importlib
import os
import unittest
import warnings

from program_test_case import ProgramTestCase
from xsession import wait_until

# The first of the lines the window's creation stores in the memo.
MEMO_FIRST_LINE = "0 : Русский012345"
LIST_ITEMS = ["TListBox", "Компонент для отражения списков", "с построчным выделением"]

# How long one read may wait for the program to catch up with the input.
READ_TIMEOUT = 20


class TestAccessibility(ProgramTestCase):
    accessibility_bus = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            os.environ.update({name: cls.session.env[name]
                               for name in ("DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")})
            # The bindings call parts of themselves that they deprecate.
            warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
            try:
                cls.atspi = importlib.import_module("pyatspi")
            except ImportError as error:
                raise AssertionError(f"the AT-SPI bindings cannot be imported by this interpreter ({error}); "
                                     "scripts/setup.sh installs python3-pyatspi for the system's python3") from error
            # Calls into a program busy under load wait longer than the
            # bindings' default of under a second.
            importlib.import_module("gi.repository.Atspi").set_timeout(15000, 30000)
            cls.frame = wait_until(cls._find_window_frame, 30, "the window on the accessibility bus")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def _find_window_frame(cls):
        desktop = cls.atspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None or application.name != "project1":
                continue
            for window in application:
                if window is not None and window.name == cls.window_title:
                    return window
        return None

    def read(self, what, reading, expected):
        """Polls `reading()` until it gives `expected`; fails with the last
        reading or the error that reading raised. The bindings keep what they
        read, so each attempt forgets it first."""
        last = {}

        def matches():
            self.frame.clearCache()
            try:
                last["value"] = reading()
            except Exception as error:  # a call the busy program did not answer in time
                last["value"] = f"no answer: {error}"
                return False
            return last["value"] == expected

        try:
            wait_until(matches, READ_TIMEOUT, what)
        except TimeoutError:
            self._dump_program_log()
            self.fail(f"{what}: read {last.get('value')!r}, expected {expected!r}")

    def find(self, what, predicate):
        """The first object below the window that meets `predicate`."""
        def search():
            self.frame.clearCache()
            return self.atspi.findDescendant(self.frame, predicate, breadth_first=True)

        found = wait_until(search, READ_TIMEOUT, what)
        return found

    def has_state(self, accessible, state):
        return accessible.getState().contains(state)

    def click_centre_of(self, accessible):
        """A real click in the middle of what `accessible` covers on the screen,
        as a hand makes it: press, a small move, release."""
        box = accessible.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        self.session.mouse_move(x, y)
        self.session.mouse_move(x + 1, y)
        self.session.mouse_down()
        self.session.mouse_move(x + 1, y + 1)
        self.session.mouse_up()

    def memo(self):
        return self.find("the memo: multi-line text",
                         lambda a: a.getRole() == self.atspi.ROLE_TEXT
                         and self.has_state(a, self.atspi.STATE_MULTI_LINE))

    def list_box(self):
        return self.find("the list box of the sample items",
                         lambda a: a.getRole() == self.atspi.ROLE_LIST and a.childCount == len(LIST_ITEMS)
                         and a[0].name == LIST_ITEMS[0])

    def test_memo_reads_its_first_line_and_what_keys_type(self):
        memo = self.memo()

        def first_line():
            text, start, _ = memo.queryText().getTextAtOffset(0, self.atspi.TEXT_BOUNDARY_LINE_START)
            return start, text

        self.read("the memo's first line", first_line, (0, MEMO_FIRST_LINE + "\n"))

        # A click on the first character puts the caret before it.
        first = memo.queryText().getCharacterExtents(0, self.atspi.DESKTOP_COORDS)
        self.session.mouse_move(first[0] + 1, first[1] + first[3] // 2)
        self.session.mouse_down()
        self.session.mouse_up()
        self.read("the caret after the click", lambda: memo.queryText().caretOffset, 0)

        self.session.type_text("ab")
        self.read("the memo's first line after typing", first_line, (0, "ab" + MEMO_FIRST_LINE + "\n"))
        self.read("the caret after typing", lambda: memo.queryText().caretOffset, 2)

        self.session.key("End", "BackSpace")
        self.read("the memo's first line after Backspace at its end", first_line,
                  (0, "ab" + MEMO_FIRST_LINE[:-1] + "\n"))
        line_length = len("ab" + MEMO_FIRST_LINE[:-1])
        self.read("the caret at the line's end", lambda: memo.queryText().caretOffset, line_length)
        # Return splits the line at the caret; the next line starts after it.
        self.session.key("Left", "Return")
        self.read("the memo's first line after Return", first_line, (0, "ab" + MEMO_FIRST_LINE[:-2] + "\n"))
        self.read("the line Return made",
                  lambda: memo.queryText().getTextAtOffset(line_length, self.atspi.TEXT_BOUNDARY_LINE_START)[0],
                  MEMO_FIRST_LINE[-2] + "\n")

    def test_list_box_reads_the_item_chosen_by_click_and_key(self):
        box = self.list_box()

        def selected():
            return [item.name for item in box if self.has_state(item, self.atspi.STATE_SELECTED)]

        self.read("the list box's selection at start", selected, [])
        self.click_centre_of(box[1])
        self.read("the list box's selected item after a click", selected, [LIST_ITEMS[1]])
        self.session.key("Down")
        self.read("the list box's selected item after Down", selected, [LIST_ITEMS[2]])
        self.read("the focus on the selected item",
                  lambda: self.has_state(box[2], self.atspi.STATE_FOCUSED), True)


if __name__ == "__main__":
    unittest.main()
