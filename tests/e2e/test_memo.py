"""The memo and its two scroll strips under real pointer input: the coloured
sample lines inside the rounded box, scrolling by wheel and drag, hover
colours and hints, read back from screenshots."""

import subprocess
import time
import unittest

from program_test_case import ProgramTestCase
from xsession import wait_until

NAVY = (0, 0, 128)
GREEN = (0, 128, 0)
RED = (255, 0, 0)
LIME = (0, 255, 0)  # the parser's colour for words with non-ASCII letters

# Panel2 holds the memo (client aligned) and the strips (right and bottom).
MEMO = (13, 32, 363, 296)
VERTICAL = (376, 32, 24, 296)
HORIZONTAL = (13, 328, 387, 24)
# The window's own background, left of the box.
WINDOW_BACKGROUND = (6, 200)


def centre(area):
    left, top, width, height = area
    return left + width // 2, top + height // 2


class TestMemo(ProgramTestCase):
    def drag(self, start, end):
        self.move_to(start)
        self.session.mouse_down()
        try:
            self.move_to(end)
        finally:
            self.session.mouse_up()

    def pixel(self, shot, client_point):
        return shot.pixel(*self.screen_point(*client_point))

    def lime_rows(self, shot):
        """Client y of each run of memo rows showing the Russian words."""
        left, top, width, height = MEMO
        rows = []
        for y in range(top, top + height):
            if any(self.pixel(shot, (x, y)) == LIME for x in range(left, left + width)):
                if not rows or rows[-1][1] != y - 1:
                    rows.append([y, y])
                else:
                    rows[-1][1] = y
        return [first for first, _ in rows]

    def lime_left(self, shot):
        """Client x of the leftmost lime pixel in the memo's first line."""
        left, top, width, _ = MEMO
        for x in range(left, left + width):
            if any(self.pixel(shot, (x, y)) == LIME for y in range(top, top + 20)):
                return x
        return None

    def setUp(self):
        super().setUp()
        self.move_to(WINDOW_BACKGROUND)
        self.wait_for_colour((VERTICAL[0] + 12, VERTICAL[1] + 150), GREEN, "idle vertical strip")
        # Start each test at the first line and column: with this short text
        # any vertical drag shows line 1, and a long drag left column 1.
        self.drag(centre(VERTICAL), (VERTICAL[0] + 12, VERTICAL[1] + 10))
        self.drag(centre(HORIZONTAL), (HORIZONTAL[0] + 5, HORIZONTAL[1] + 12))
        self.move_to(WINDOW_BACKGROUND)
        self.top = self.wait_for_shot(lambda shot: self.lime_rows(shot)[:1] and
                                      self.lime_rows(shot)[0] < MEMO[1] + 30, "the first line at the top")

    def test_sample_lines_are_coloured_inside_a_box_rounded_outside(self):
        shot = self.top
        rows = self.lime_rows(shot)
        self.assertGreaterEqual(len(rows), 2, "lines 1 and 5 show their Russian words in lime")
        self.assertEqual(self.pixel(shot, (MEMO[0] + 300, MEMO[1] + 280)), NAVY)

        background = self.pixel(shot, WINDOW_BACKGROUND)
        box_left, box_top = MEMO[0], MEMO[1]
        box_right, box_bottom = box_left + 387 - 1, box_top + 320 - 1
        for corner in [(box_left, box_top), (box_right, box_top), (box_left, box_bottom), (box_right, box_bottom)]:
            self.assertEqual(self.pixel(shot, corner), background, f"outer corner {corner} is rounded off")
        inner = {
            "memo, top right": ((MEMO[0] + MEMO[2] - 1, MEMO[1]), NAVY),
            "memo, bottom left": ((MEMO[0], MEMO[1] + MEMO[3] - 1), NAVY),
            "vertical strip, top left": ((VERTICAL[0], VERTICAL[1]), GREEN),
            "horizontal strip, top left": ((HORIZONTAL[0], HORIZONTAL[1]), GREEN),
            "horizontal strip, top right": ((HORIZONTAL[0] + HORIZONTAL[2] - 1, HORIZONTAL[1]), GREEN),
        }
        for name, (point, colour) in inner.items():
            self.assertEqual(self.pixel(shot, point), colour, f"inner corner of the {name} is square")

    def test_wheel_and_drag_on_the_vertical_strip_scroll_the_memo(self):
        before = self.lime_rows(self.top)
        self.assertGreaterEqual(len(before), 2)
        # Every fourth line holds a Russian word: the runs lie four lines apart.
        line_height = (before[1] - before[0]) / 4

        self.move_to(centre(VERTICAL))
        self.session.run(["xdotool", "click", "5"])  # toward the user: half a page down
        scrolled = self.wait_for_shot(lambda shot: self.lime_rows(shot)[:1] != before[:1],
                                      "the memo scrolled by the wheel")
        # Ten lines a page: five lines down, so line 9 shows as the fourth row.
        self.assertAlmostEqual(self.lime_rows(scrolled)[0] - before[0], 3 * line_height, delta=1)

        # The sixteen lines are shorter than the strip's range: any drag
        # brings the first line back to the top.
        self.session.mouse_down()
        self.move_to((VERTICAL[0] + 12, VERTICAL[1] + 200))
        self.session.mouse_up()
        self.wait_for_shot(lambda shot: self.lime_rows(shot)[:1] == before[:1], "the memo dragged back to line 1")

    def test_dragging_the_horizontal_strip_scrolls_the_columns(self):
        start = self.lime_left(self.top)
        self.assertIsNotNone(start, "the first line's Russian word")
        press = (HORIZONTAL[0] + 100, HORIZONTAL[1] + 12)
        self.move_to(press)
        self.session.mouse_down()
        try:
            self.move_to((press[0] + 60, press[1]))
            scrolled = self.wait_for_shot(lambda shot: (self.lime_left(shot) or 10_000) < start - 20,
                                          "the word moved left by the drag")
            self.assertEqual(self.pixel(scrolled, (MEMO[0] + 300, MEMO[1] + 280)), NAVY)
            self.move_to(press)
            self.wait_for_shot(lambda shot: self.lime_left(shot) == start, "the word back at its column")
        finally:
            self.session.mouse_up()

    def visible_tooltips(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                                env=self.session.env, capture_output=True, text=True, timeout=10)
        tooltips = []
        for window in result.stdout.split():
            kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], env=self.session.env,
                                  capture_output=True, text=True, timeout=10).stdout
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in kind:
                tooltips.append(window)
        return tooltips

    def test_hovering_a_strip_lights_it_and_shows_its_hint(self):
        for strip in (VERTICAL, HORIZONTAL):
            with self.subTest(strip=strip):
                sample = centre(strip)
                self.move_to((sample[0] - 5, sample[1] - 5) if strip is VERTICAL else (sample[0] - 40, sample[1]))
                self.wait_for_colour(sample, RED, "strip under the pointer")
                tooltip = wait_until(self.visible_tooltips, 5, "the strip's hint")
                x, y, width, height = self.session.client_geometry(tooltip[0])
                pointer_x, pointer_y = self.screen_point(*sample)
                self.assertLess(abs(x - pointer_x), 200, "the hint appears beside the pointer")
                self.assertLess(abs(y - pointer_y), 100, "the hint appears beside the pointer")
                self.assertGreater(width, 40, "the hint holds its text")

                self.move_to(WINDOW_BACKGROUND)
                self.wait_for_colour(sample, GREEN, "strip after the pointer left")
                wait_until(lambda: not self.visible_tooltips(), 5, "the hint to go")
                time.sleep(0.2)


if __name__ == "__main__":
    unittest.main()
