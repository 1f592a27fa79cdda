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
# make a double click; a click this long after the last press is a single one.
DOUBLE_CLICK_INTERVAL = 0.5

# On the drop-down list, below the panel: the window's background while the
# list is closed.
BELOW_PANEL = (DROP_DOWN_SAMPLE_X, PANEL_HEIGHT + 4)

# The window's own background between the list box and the button column.
POINTER_AWAY = (760, 200)
WINDOW_BACKGROUND = (760, 250)


class TestLists(ProgramTestCase):
    def click_at(self, client_point):
        """A click as a hand makes it: one soon after another on the same spot
        is the second click of a double click."""
        self.move_to(client_point)
        self.session.mouse_down()
        self.session.mouse_up()
        self._last_press = time.monotonic()

    def wait_out_double_click(self):
        """Makes the next press on the same spot a single one."""
        last_press = getattr(self, "_last_press", 0.0)
        time.sleep(max(0.0, last_press + DOUBLE_CLICK_INTERVAL - time.monotonic()))

    def clicks_in_place(self, count):
        """Clicks where the pointer is, without moving it, well within the
        double-click interval of each other: pairs of them are double
        clicks."""
        self.session.run(["xdotool", "click", "--repeat", str(count), "--delay", "60", "1"])
        self._last_press = time.monotonic()

    def settle(self):
        """Returns once the program has handled the input sent so far: the
        pointer's visit to the list box shows in its hover colour only after
        the events before it. Moves the pointer away from the combo box."""
        row = (LIST_SAMPLE_X, LIST_TOP + 5)
        self.move_to(row)
        self.wait_for_colour(row, BLUE, "the list box's row under the pointer")
        self.move_to(POINTER_AWAY)
        self.wait_for_shot(lambda shot: shot.pixel(*self.screen_point(*row)) != BLUE,
                           "the list box's row once the pointer left")

    def drop_down_open(self, shot):
        return shot.pixel(*self.screen_point(*BELOW_PANEL)) != self.background

    def wait_for_drop_down(self, open, what):
        self.wait_for_shot(lambda shot: self.drop_down_open(shot) == open,
                           f"{what}: the list {'open' if open else 'closed'}")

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
        # A test that failed with the list open leaves the next one a closed box.
        if self.drop_down_open(self.session.screenshot()):
            self.press_key("Escape")
            self.wait_for_drop_down(False, "Escape before the test")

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
        self.wait_for_colour(BELOW_PANEL, self.background, "the list closed after a choice")
        self.wait_for_shot(lambda shot: self.box_text(shot) == digits[3], "the box showing \"3\" as its list drew it")
        chosen_box = self.box_image()
        self.assertNotEqual(chosen_box, closed_box, "the box still shows the item it showed before")

        # Opened again, the list shows "3" as the chosen row; Escape closes it
        # and keeps "3".
        self.click_at(BOX_CENTRE)
        self.wait_for_colour(row3, BLUE, "the fourth row, \"3\", chosen in the reopened list")
        self.wait_for_colour((DROP_DOWN_SAMPLE_X, DROP_DOWN_TOP + 3), NAVY, "the first row no longer chosen")
        self.press_key("Escape")
        self.wait_for_colour(BELOW_PANEL, self.background, "the list closed by Escape")
        self.assertEqual(self.box_image(), chosen_box, "Escape changed the box")

        # A click elsewhere in the window closes it without choosing.
        self.click_at(BOX_CENTRE)
        self.wait_for_colour(row3, BLUE, "the list opened once more")
        self.click_at(POINTER_AWAY)
        self.wait_for_colour(BELOW_PANEL, self.background, "the list closed by a click elsewhere")
        self.assertEqual(self.box_image(), chosen_box, "the click elsewhere changed the box")

    def test_a_press_on_the_open_box_that_moves_a_pixel_closes_the_list(self):
        self.click_at(BOX_CENTRE)
        self.wait_for_drop_down(True, "a click on the box")
        # A single press, not the second one of a double click.
        self.wait_out_double_click()
        self.session.mouse_down()
        self.move_to((BOX_CENTRE[0] + 1, BOX_CENTRE[1]))
        self.session.mouse_up()
        self.settle()
        self.assertFalse(self.drop_down_open(self.session.screenshot()),
                         "a press on the open box, moved by a pixel before its release, left a list open")

    def test_quick_clicks_on_the_box_open_and_close_the_list_once_each(self):
        self.move_to(BOX_CENTRE)
        self.clicks_in_place(2)
        # A person's next click, the pointer still: a swallowed click shows
        # here.
        self.clicks_in_place(1)
        self.wait_for_drop_down(True, "a double click and one more click")
        self.clicks_in_place(2)
        self.settle()
        self.assertTrue(self.drop_down_open(self.session.screenshot()),
                        "a double click on the open box left it closed")
        self.move_to(BOX_CENTRE)
        self.clicks_in_place(3)
        self.settle()
        self.assertFalse(self.drop_down_open(self.session.screenshot()),
                         "three quick clicks on the open box left it open")


if __name__ == "__main__":
    unittest.main()
