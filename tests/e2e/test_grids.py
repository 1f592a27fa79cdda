"""The property grids under a real X server, driven with real pointer and key
input: a value picked with the mouse from a drop-down is written, and the
font dialog answered with OK and no change leaves the font as it was.

Rows are found by name: typed into the grid's find line, the name makes its
row current, and the row is found on the screen by its selection band."""

import time

from program_test_case import ProgramTestCase
from xsession import wait_until

WHITE = (255, 255, 255)

# (left, top, width, height) in the window, as designed.
TREE = (984, 8, 312, 313)
GRID_TREE = (984, 327, 307, 401)
LIST = (408, 16, 344, 264)
GRID_LIST = (416, 288, 328, 440)

# Two presses on one spot within Qt's double-click interval (400 ms) make a
# double click.
DOUBLE_CLICK_INTERVAL = 0.5
POINTER_AWAY = (760, 200)
# Where the grid's name column begins.
NAME_X = 4


def selection_like(pixel):
    """The selection band of a row: a strong blue, unlike names, values and
    the grid's background."""
    red, green, blue = pixel
    return blue >= 150 and red <= 120 and blue - red >= 80


class TestGrids(ProgramTestCase):
    def click_at(self, client_point):
        """A click as a hand makes it: press, a one-pixel move, release; never
        a double click with the one before."""
        last_time = getattr(self, "_last_click", 0.0)
        time.sleep(max(0.0, last_time + DOUBLE_CLICK_INTERVAL - time.monotonic()))
        x, y = client_point
        self.move_to((x, y))
        self.session.mouse_down()
        self.move_to((x + 1, y))
        self.session.mouse_up()
        self._last_click = time.monotonic()

    def pixel(self, shot, client_point):
        return shot.pixel(*self.screen_point(*client_point))

    def selected_row(self, shot, grid):
        """The client y of the middle of the selected row in the grid, or
        None."""
        left, top, width, height = grid
        rows = [y for y in range(top + 24, top + height)
                if any(selection_like(self.pixel(shot, (x, y))) for x in range(left + NAME_X, left + NAME_X + 60, 3))]
        if not rows:
            return None
        first = rows[0]
        last = first
        while last + 1 in rows:
            last += 1
        return (first + last) // 2

    def find_row(self, grid, name):
        """Types `name` into the grid's find line, moves on to the rows and
        gives the client y of the row found."""
        left, top, width, height = grid
        self.click_at((left + width // 2, top + 8))
        self.session.key("ctrl+a")
        self.session.type_text(name)
        self.session.key("Return")
        self.move_to(POINTER_AWAY)
        shot = self.wait_for_shot(lambda shot: self.selected_row(shot, grid),
                                  f"the row {name} selected in the grid at {grid}")
        return self.selected_row(shot, grid)

    def text_left(self, shot, area):
        """The leftmost client x of white text in `area`, or None."""
        left, top, width, height = area
        xs = [x for y in range(top, top + height, 2) for x in range(left, left + width)
              if self.pixel(shot, (x, y)) == WHITE]
        return min(xs) if xs else None

    def popup_geometry(self):
        """(x, y, width, height) on the screen of the program's visible window
        other than the test window: an open drop-down list."""
        found = self.session.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)]).split()
        for window in found:
            if window == self.window:
                continue
            geometry = self.session.client_geometry(window)
            if 0 < geometry[3] < 300:
                return geometry
        return None

    def test_text_align_picked_with_the_mouse_moves_the_list_boxs_text(self):
        # The first item's row, left of the strip.
        first_item = (LIST[0] + 2, LIST[1] + 2, LIST[2] - 30, 20)
        self.move_to(POINTER_AWAY)
        before = self.text_left(self.session.screenshot(), first_item)
        self.assertIsNotNone(before, "the list box's first item")

        y = self.find_row(GRID_LIST, "TextAlign")
        left, top, width, height = GRID_LIST
        # A click on the selected row's value opens its editor; one click on
        # the arrow at the value's right end opens the list.
        self.click_at((left + width * 2 // 3, y))
        time.sleep(1)
        # Opening the editor may scroll the row fully into view.
        self.move_to(POINTER_AWAY)
        y = self.selected_row(self.session.screenshot(), GRID_LIST)
        self.click_at((left + width - 28, y))
        popup = wait_until(self.popup_geometry, 5, "the drop-down list of TextAlign")
        time.sleep(DOUBLE_CLICK_INTERVAL)
        # The choices are taLeftJustify, taRightJustify, taCenter: the last.
        px, py, pwidth, pheight = popup
        self.session.mouse_move(px + pwidth // 2, py + pheight * 5 // 6)
        time.sleep(0.2)
        self.session.mouse_down()
        self.session.mouse_up()
        self.move_to(POINTER_AWAY)
        self.wait_for_shot(lambda shot: (self.text_left(shot, first_item) or 0) > before + 20,
                           "the list box's text centred")

    def test_font_dialog_answered_ok_leaves_the_trees_font(self):
        y = self.find_row(GRID_TREE, "Font")
        left, top, width, height = GRID_TREE
        value = (left + width // 2, y - 6, width // 2 - 20, 12)
        self.move_to(POINTER_AWAY)
        time.sleep(0.5)
        before = self.session.screenshot()

        # Enter opens the row's editor, Enter again its dialog.
        self.session.key("Return", "Return")
        dialog = self.session.find_window("vtree1.Font", self.program, timeout=10)
        self.session.run(["xdotool", "windowfocus", "--sync", dialog])
        self.session.key("Return")
        wait_until(lambda: not self.session.windows_titled("vtree1.Font"), 10, "the font dialog to close")
        self.move_to(POINTER_AWAY)

        def area_pixels(shot, area):
            area_left, area_top, area_width, area_height = area
            return [self.pixel(shot, (x, y)) for y in range(area_top, area_top + area_height)
                    for x in range(area_left, area_left + area_width)]

        # The tree's text and the row's summary, "default, 14, bold", as
        # they were; the grid reads the font again within a moment.
        time.sleep(1)
        after = self.session.screenshot()
        tree_text = (TREE[0] + 2, TREE[1] + 2, TREE[2] - 40, TREE[3] - 4)
        self.assertTrue(area_pixels(after, tree_text) == area_pixels(before, tree_text), "the tree's text changed")
        self.assertTrue(area_pixels(after, value) == area_pixels(before, value), "the Font row's summary changed")

