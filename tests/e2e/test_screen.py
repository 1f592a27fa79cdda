"""What the window shows stays true under a real X server: after a control
grows over others and shrinks back, after the combo box's list closes, and
after the window is shrunk far below its controls and grown back, the screen
is the one the window showed at start, pixel for pixel.

The tests of the class run in the order of their names on one program. Each
compares the client area with the one taken at start, before any input, so a
pixel left over from before, or a control out of place, shows as a
difference."""

import time
import unittest

from program_test_case import ProgramTestCase
from xsession import SCREEN_WIDTH, wait_until

# (left, top, width, height) in the window, as designed.
LIST = (408, 16, 344, 264)
GRID_LIST = (416, 288, 328, 440)
# Over the combo box's grid, right of the tree: the list box covers it only
# while it is wider than 900 pixels.
BEYOND_THE_LIST = (1400, 200)
POINTER_AWAY = (760, 200)
# The combo box, in the window: on Panel1 at (1296, 0).
COMBO = (1296 + 10, 8, 288, 30)
NAVY = (0, 0, 128)
# Longer than Qt's double-click interval.
DOUBLE_CLICK_INTERVAL = 0.6
WIDE = 1200


class TestScreen(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.designed_size = cls.session.client_geometry(cls.window)[2:]

    def setUp(self):
        super().setUp()
        if not hasattr(type(self), "at_start"):
            self.move_to(POINTER_AWAY)
            type(self).at_start = self.settled_client_area()

    def client_area(self, shot):
        """The rows of the client area's pixels, top to bottom."""
        return [shot.rgb[((self.client_y + y) * SCREEN_WIDTH + self.client_x) * 3:
                         ((self.client_y + y) * SCREEN_WIDTH + self.client_x + self.client_width) * 3]
                for y in range(self.client_height)]

    def settled_client_area(self):
        """The client area once two screenshots in a row agree."""
        last = {}

        def settled():
            area = self.client_area(self.session.screenshot())
            same = area == last.get("area")
            last["area"] = area
            return same

        wait_until(settled, 10, "the window to stop changing")
        return last["area"]

    def differences(self, area, leave_out=None):
        """The bounding box (left, top, right, bottom) of the client pixels
        that differ from the ones at start, outside `leave_out`; None when
        there are none."""
        box = None
        for y, (row, start) in enumerate(zip(area, self.at_start)):
            if row == start:
                continue
            for x in range(self.client_width):
                if row[x * 3:x * 3 + 3] == start[x * 3:x * 3 + 3]:
                    continue
                if leave_out and leave_out[0] <= x < leave_out[0] + leave_out[2] \
                        and leave_out[1] <= y < leave_out[1] + leave_out[3]:
                    continue
                box = (x, y, x, y) if box is None else \
                    (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
        return box

    def wait_for_the_start_screen(self, what, leave_out=None):
        found = {}

        def as_at_start(shot):
            self.client_x, self.client_y, width, height = self.session.client_geometry(self.window)
            if (width, height) != self.designed_size:
                found["box"] = f"client area {width} x {height}"
                return False
            found["box"] = self.differences(self.client_area(shot), leave_out)
            return found["box"] is None

        self.wait_for_shot(as_at_start, what, what_else=lambda: f"differing in {found.get('box')}")

    def edit_row_showing(self, grid, value, new_value):
        """In `grid`, finds the first row whose line editor holds `value`, by
        opening each row from the top and copying its text, and writes
        `new_value` there. Rows of other editors copy nothing; two Escapes
        close a drop-down and its editor unchanged."""
        left, top, width, height = grid
        self.click_at((left + 40, top + height // 2))
        self.session.key("Home")
        for _ in range(40):
            self.session.set_clipboard("-")
            self.session.key("Return", "ctrl+a", "ctrl+c")
            try:
                copied = wait_until(lambda: self.session.clipboard() not in (None, "-") and self.session.clipboard(),
                                    1, "the row's text on the clipboard")
            except TimeoutError:
                copied = None
            if copied == value:
                self.session.key("ctrl+a")
                self.session.type_text(new_value)
                self.session.key("Return")
                return
            self.session.key("Escape", "Escape", "Down")
        self.fail(f"no row of the grid at {grid} shows {value}")

    def test_1_the_window_shrunk_and_grown_back_shows_every_control_in_its_place(self):
        self.session.run(["xdotool", "windowsize", self.window, "200", "100"])
        wait_until(lambda: self.session.client_geometry(self.window)[2:] == (200, 100), 10,
                   "the window to shrink to 200 x 100")
        self.session.run(["xdotool", "windowsize", self.window, *map(str, self.designed_size)])
        self.wait_for_the_start_screen("the window as at start after shrinking to 200 x 100 and back")

    def test_2_the_list_box_grown_over_others_and_shrunk_back_leaves_nothing_behind(self):
        self.edit_row_showing(GRID_LIST, str(LIST[2]), str(WIDE))
        self.wait_for_colour(BEYOND_THE_LIST, NAVY, f"the list box {WIDE} pixels wide")
        self.edit_row_showing(GRID_LIST, str(WIDE), str(LIST[2]))
        self.move_to(POINTER_AWAY)
        # The grid shows its own selection and the edited row.
        self.wait_for_the_start_screen("the window as at start after the list box grew and shrank back",
                                       leave_out=GRID_LIST)

    def test_3_the_combo_boxs_closed_list_leaves_nothing_behind(self):
        left, top, width, height = COMBO
        below = (left + width // 2, top + height + 20)
        for close in ("Escape", "a click on the box"):
            with self.subTest(close=close):
                self.click_at((left + width // 2, top + height // 2))
                start_pixel = self.at_start[below[1]][below[0] * 3:below[0] * 3 + 3]
                self.wait_for_shot(lambda shot: bytes(shot.pixel(*self.screen_point(*below))) != start_pixel,
                                   "the combo box's list open below it")
                if close == "Escape":
                    self.session.key("Escape")
                else:
                    # Two clicks this close would be a double click, which
                    # the lists' own test covers.
                    time.sleep(DOUBLE_CLICK_INTERVAL)
                    self.click_at((left + width // 2, top + height // 2))
                self.move_to(POINTER_AWAY)
                self.wait_for_the_start_screen(f"the window as at start after {close} closed the list",
                                               leave_out=GRID_LIST)


if __name__ == "__main__":
    unittest.main()
