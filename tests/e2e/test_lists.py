"""The window's list box vlistbox1 and combo box vcombobox1 under real pointer
and keyboard input, read back from screenshots. Row heights are measured on
the screen, from the coloured bands the controls paint."""

import time
import unittest

from program_test_case import ProgramTestCase

NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
GREEN = (0, 128, 0)

LIST_LEFT, LIST_TOP, LIST_WIDTH = 408, 16, 344
# Right of the items' text, left of the strip.
LIST_SAMPLE_X = LIST_LEFT + 300

PANEL_LEFT, PANEL_HEIGHT = 1296, 48
BOX_LEFT, BOX_TOP, BOX_WIDTH, BOX_HEIGHT = PANEL_LEFT + 10, 8, 288, 30
BOX_CENTRE = (BOX_LEFT + BOX_WIDTH // 2, BOX_TOP + BOX_HEIGHT // 2)
DROP_DOWN_TOP = BOX_TOP + BOX_HEIGHT
# Right of the drop-down's left-aligned digits.
DROP_DOWN_SAMPLE_X = BOX_LEFT + 200

# Two presses on one spot within the double-click interval (Qt's 400 ms)
# make a double click, which reports no second click.
DOUBLE_CLICK_INTERVAL = 0.5

# The window's own background between the list box and the button column.
POINTER_AWAY = (760, 200)
WINDOW_BACKGROUND = (760, 250)


class TestLists(ProgramTestCase):
    def move_to(self, client_point):
        self.session.mouse_move(*self.screen_point(*client_point))

    def click_at(self, client_point):
        """A single click, however soon after one on the same spot."""
        last_point, last_time = getattr(self, "_last_click", (None, 0.0))
        if last_point == client_point:
            time.sleep(max(0.0, last_time + DOUBLE_CLICK_INTERVAL - time.monotonic()))
        self.move_to(client_point)
        self.session.mouse_down()
        self.session.mouse_up()
        self._last_click = (client_point, time.monotonic())

    def click_row(self, client_point):
        """A click on a list box row once the row shows the pointer over it:
        the list box chooses the row its last mouse move reported, as a
        user's click follows the highlight they see."""
        self.move_to(client_point)
        self.wait_for_colour(client_point, BLUE, "the row under the pointer")
        self.click_at(client_point)

    def press_key(self, key):
        self.session.run(["xdotool", "windowfocus", "--sync", self.window])
        self.session.run(["xdotool", "key", key])

    def band_height(self, x, top, colour):
        """The number of pixel lines from `top` down that show `colour`."""
        shot = self.session.screenshot()
        height = 0
        while shot.pixel(*self.screen_point(x, top + height)) == colour:
            height += 1
        return height

    def box_image(self):
        shot = self.session.screenshot()
        return [shot.pixel(*self.screen_point(x, y))
                for y in range(BOX_TOP + 2, BOX_TOP + BOX_HEIGHT - 2)
                for x in range(BOX_LEFT + 20, BOX_LEFT + BOX_WIDTH - 20)]

    def drawn_on_navy(self, shot, left, top, right, bottom):
        """What is drawn on the navy background in a client rectangle: its
        pixels, placed from the top left of their bounding box. The box and
        its list draw their items in the same font and colours on navy, so a
        text matches only the same text drawn by the other."""
        drawn = {}
        for y in range(top, bottom):
            for x in range(left, right):
                colour = shot.pixel(*self.screen_point(x, y))
                if colour != NAVY:
                    drawn[(x, y)] = colour
        if not drawn:
            return frozenset()
        left = min(x for x, _ in drawn)
        top = min(y for _, y in drawn)
        return frozenset(((x - left, y - top), colour) for (x, y), colour in drawn.items())

    def box_text(self, shot):
        return self.drawn_on_navy(shot, BOX_LEFT + 20, BOX_TOP + 2, BOX_LEFT + BOX_WIDTH - 20, BOX_TOP + BOX_HEIGHT - 2)

    def list_row_text(self, shot, row, row_height):
        """The text of an open list's row, left of its strip."""
        top = DROP_DOWN_TOP + row * row_height
        return self.drawn_on_navy(shot, BOX_LEFT + 2, top, BOX_LEFT + BOX_WIDTH - 40, top + row_height)

    def setUp(self):
        super().setUp()
        self.move_to(POINTER_AWAY)
        self.background = self.session.screenshot().pixel(*self.screen_point(*WINDOW_BACKGROUND))

    def test_a_clicked_row_shows_in_the_select_colour(self):
        row0 = (LIST_SAMPLE_X, LIST_TOP + 5)
        self.wait_for_colour(row0, NAVY, "the list box before any click")
        self.click_row(row0)
        self.move_to(POINTER_AWAY)
        self.wait_for_colour(row0, GREEN, "the selected row once the pointer left")

        # The band of the first row gives the row height; the frame is its
        # first line.
        row_height = 1 + self.band_height(LIST_SAMPLE_X, LIST_TOP + 1, GREEN)
        self.assertGreater(row_height, 10)
        row2 = (LIST_SAMPLE_X, LIST_TOP + 2 * row_height + row_height // 2)
        self.click_row(row2)
        self.move_to(POINTER_AWAY)
        self.wait_for_colour(row2, GREEN, "the third row after a click on it")
        self.wait_for_colour(row0, NAVY, "the first row once the third was chosen")

    def test_combo_box_opens_below_the_panel_chooses_and_closes(self):
        below_panel = (DROP_DOWN_SAMPLE_X, PANEL_HEIGHT + 4)
        closed_box = self.box_image()

        self.click_at(BOX_CENTRE)
        # The chosen item, "0", is the first row, in the select colour.
        self.wait_for_colour((DROP_DOWN_SAMPLE_X, DROP_DOWN_TOP + 3), BLUE, "the opened list's first row")
        row_height = 1 + self.band_height(DROP_DOWN_SAMPLE_X, DROP_DOWN_TOP + 1, BLUE)
        self.assertGreater(row_height, 10)
        list_bottom = DROP_DOWN_TOP + 5 * row_height
        self.assertGreater(list_bottom, PANEL_HEIGHT, "the list reaches below the panel")
        self.wait_for_colour((DROP_DOWN_SAMPLE_X, list_bottom - 4), NAVY, "the list's last row")

        # The rows "1" to "3", neither chosen nor under the pointer, show
        # their digits on navy as the box shows its item.
        shot = self.session.screenshot()
        digits = {digit: self.list_row_text(shot, digit, row_height) for digit in (1, 2, 3)}
        self.assertTrue(all(digits.values()), "a row of the list shows no text")
        self.assertEqual(len(set(digits.values())), 3, "the rows \"1\", \"2\" and \"3\" look alike")

        row3 = (DROP_DOWN_SAMPLE_X, DROP_DOWN_TOP + 3 * row_height + row_height // 2)
        self.click_at(row3)
        self.wait_for_colour(below_panel, self.background, "the list closed after a choice")
        self.wait_for_shot(lambda shot: self.box_text(shot) == digits[3], "the box showing \"3\" as its list drew it")
        chosen_box = self.box_image()
        self.assertNotEqual(chosen_box, closed_box, "the box still shows the item it showed before")

        # Opened again, the list shows "3" as the chosen row; Escape closes it
        # and keeps "3".
        self.click_at(BOX_CENTRE)
        self.wait_for_colour(row3, BLUE, "the fourth row, \"3\", chosen in the reopened list")
        self.wait_for_colour((DROP_DOWN_SAMPLE_X, DROP_DOWN_TOP + 3), NAVY, "the first row no longer chosen")
        self.press_key("Escape")
        self.wait_for_colour(below_panel, self.background, "the list closed by Escape")
        self.assertEqual(self.box_image(), chosen_box, "Escape changed the box")

        # A click elsewhere in the window closes it without choosing.
        self.click_at(BOX_CENTRE)
        self.wait_for_colour(row3, BLUE, "the list opened once more")
        self.click_at(POINTER_AWAY)
        self.wait_for_colour(below_panel, self.background, "the list closed by a click elsewhere")
        self.assertEqual(self.box_image(), chosen_box, "the click elsewhere changed the box")


if __name__ == "__main__":
    unittest.main()
