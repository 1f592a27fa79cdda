"""The test window as a user meets it under a real X server: every control in
its place, three properties changed through the grids with real clicks and
keys, and the grids following the window's bottom edge.

The tests of the class run in the order of their names on one program, each
going on from the state the one before left. A grid row is found by its
property's name: a grid lists a control's published properties in published
order, so the row is reached from the first one by the arrow keys, however
the rows are drawn."""

import json
import os
import unittest

from program_test_case import ProgramTestCase
from xsession import SCREEN_WIDTH

NAVY = (0, 0, 128)
GREEN = (0, 128, 0)
RED = (255, 0, 0)
WHITE = (255, 255, 255)

# (left, top, width, height) in the window, as designed.
TREE = (984, 8, 312, 313)
GRID_TREE = (984, 327, 307, 401)
GRID_COMBO = (1304, 56, 312, 681)
GRID_MEMO = (16, 376, 387, 353)
GRID_LIST = (416, 288, 328, 440)
LIST = (408, 16, 344, 264)
LABEL = (44, 5, 70, 25)
GRIDS = {"TIPropertyGrid1": GRID_TREE, "TIPropertyGrid2": GRID_COMBO,
         "TIPropertyGrid3": GRID_MEMO, "TIPropertyGrid4": GRID_LIST}

# Points of the controls' own colours, away from their text and corners.
MEMO_BACKGROUND = (13 + 363 - 10, 32 + 296 - 10)
CONTROL_COLOURS = [
    ("vtree1", (984 + 312 - 25 - 8, 8 + 313 - 20), NAVY),
    ("vtree1's strip", (984 + 312 - 12, 8 + 150), GREEN),
    ("vcombobox1", (1296 + 10 + 30, 8 + 15), NAVY),
    ("VButton2", (768 + 190, 16 + 28), NAVY),
    ("VMemoText1", MEMO_BACKGROUND, NAVY),
    ("VMemoScrollBar1", (13 + 363 + 12, 32 + 150), GREEN),
    ("VMemoScrollBar2", (13 + 150, 32 + 296 + 12), GREEN),
    ("VEdit1", (768 + 12, 96 + 15), NAVY),
    ("vlistbox1", (408 + 344 - 30, 16 + 264 - 20), NAVY),
]

# The window's own background, beside the memo's grid.
WINDOW_BACKGROUND = (8, 365)
POINTER_AWAY = (760, 200)
# Inside the frame of a grid, left of its names: what is drawn there moves
# with the grid only.
GRID_EDGE_X = 3

# What each control publishes, in published order; the widget tests hold
# the controls to it.
with open(os.path.join(os.path.dirname(__file__), os.pardir, "project1", "published-properties.json"),
          encoding="utf-8") as published:
    PUBLISHED = json.load(published)

GROWTH = (50, 80)


def maroonish(pixel):
    red, green, blue = pixel
    return red >= 96 and green < 64 and blue < 64


class TestWindow(ProgramTestCase):
    def pixel(self, shot, client_point):
        return shot.pixel(*self.screen_point(*client_point))

    def select_row(self, grid, control_class, name):
        """Focuses the grid, which lists a `control_class`, and selects the
        row of the property `name`: from the first row, as many rows down
        as the property stands in the published order."""
        left, top, width, height = grid
        rows = PUBLISHED["every control"] + PUBLISHED[control_class]
        self.click_at((left + 40, top + height // 2))
        self.session.key("Home", *["Down"] * rows.index(name))

    def text_bands(self, shot, area, colour):
        """The number of runs of pixel lines in `area` that hold `colour`."""
        left, top, width, height = area
        screen_left, screen_top = self.screen_point(left, top)
        pattern = bytes(colour)
        bands, inside = 0, False
        for y in range(screen_top, screen_top + height):
            start = (y * SCREEN_WIDTH + screen_left) * 3
            line = shot.rgb[start:start + width * 3]
            at = line.find(pattern)
            while at >= 0 and at % 3:
                at = line.find(pattern, at + 1)
            holds = at >= 0
            bands += holds and not inside
            inside = holds
        return bands

    def test_0_client_area_is_1622_by_737(self):
        self.assertEqual((self.client_width, self.client_height), (1622, 737))

    def test_1_every_control_shows_in_its_place(self):
        self.move_to(POINTER_AWAY)

        wrong = []

        def every_colour(shot):
            wrong[:] = [f"{name} {self.pixel(shot, point)}" for name, point, colour in CONTROL_COLOURS
                        if self.pixel(shot, point) != colour]
            return not wrong

        shot = self.wait_for_shot(every_colour, "every control in its colour", what_else=lambda: wrong)
        label_left, label_top, label_width, label_height = LABEL
        self.assertTrue(any(max(self.pixel(shot, (x, y))) < 80
                            for x in range(label_left, label_left + label_width)
                            for y in range(label_top, label_top + label_height)), "the label's dark text")
        for name, (left, top, width, height) in GRIDS.items():
            values = [self.pixel(shot, (x, y)) for x in range(left + width // 2, left + width - 20)
                      for y in range(top + 20, top + height - 20, 2)]
            self.assertTrue(any(maroonish(value) for value in values), f"maroon values in {name}")
        shot.save_png(os.path.join(self.artifacts, "window.png"))

    def test_2_the_memos_grid_changes_its_colour(self):
        self.assertEqual(self.pixel(self.session.screenshot(), MEMO_BACKGROUND), NAVY)
        self.select_row(GRID_MEMO, "TVMemoText", "Color")
        # Enter opens the row's editor.
        self.session.key("Return", "ctrl+a")
        self.session.type_text("clRed")
        self.session.key("Return")
        self.wait_for_colour(MEMO_BACKGROUND, RED, "the memo's background after Color = clRed")

    def test_3_the_trees_grid_squares_its_corners(self):
        corner = (TREE[0] + 1, TREE[1] + 1)
        shot = self.session.screenshot()
        background = self.pixel(shot, WINDOW_BACKGROUND)
        self.assertEqual(self.pixel(shot, corner), background, "the rounded corner shows the window")
        self.select_row(GRID_TREE, "TVTree", "AngleRoundX")
        self.session.key("Return", "ctrl+a")
        self.session.type_text("0")
        self.session.key("Return")
        self.wait_for_shot(lambda shot: self.pixel(shot, corner) != background,
                           "the tree's top-left corner drawn square")

    def test_4_the_list_boxs_grid_adds_an_item(self):
        list_text = (LIST[0] + 5, LIST[1], LIST[2] - 20, LIST[3])
        self.assertEqual(self.text_bands(self.session.screenshot(), list_text, WHITE), 3)
        self.select_row(GRID_LIST, "TVListBox", "Items")
        # Enter opens the row's editor, Enter again its dialog.
        self.session.key("Return", "Return")
        dialog = self.session.find_window("vlistbox1.Items", self.program, timeout=10)
        self.session.run(["xdotool", "windowfocus", "--sync", dialog])
        # The items end with a line break: the end is a new line.
        self.session.key("ctrl+End")
        self.session.type_text("A new row")
        self.session.key("ctrl+Return")
        self.wait_for_shot(lambda shot: self.text_bands(shot, list_text, WHITE) == 4,
                           "a fourth row in the list box")

    def test_5_the_grids_follow_the_bottom_edge(self):
        self.move_to(POINTER_AWAY)
        before = self.session.screenshot()

        def edge(shot, grid, x_offset, from_y, to_y):
            left = grid[0] + x_offset
            return [self.pixel(shot, (left, y)) for y in range(from_y, to_y)]

        # The moving grids' left edges, top to bottom, and the growing grid's
        # top and bottom ends.
        moving = {name: edge(before, GRIDS[name], GRID_EDGE_X, GRIDS[name][1], GRIDS[name][1] + GRIDS[name][3])
                  for name in ("TIPropertyGrid1", "TIPropertyGrid3", "TIPropertyGrid4")}
        growing = GRIDS["TIPropertyGrid2"]
        growing_bottom = growing[1] + growing[3]
        growing_top_edge = edge(before, growing, GRID_EDGE_X, growing[1], growing[1] + 30)
        growing_bottom_edge = edge(before, growing, GRID_EDGE_X, growing_bottom - 30, growing_bottom)

        grown = (self.client_width + GROWTH[0], self.client_height + GROWTH[1])
        self.session.run(["xdotool", "windowsize", self.window, *map(str, grown)])
        dh = GROWTH[1]

        wrong = []

        def followed(shot):
            # The window manager may move the window as it grows.
            self.client_x, self.client_y, width, height = self.session.client_geometry(self.window)
            wrong[:] = [] if (width, height) == grown else [f"client area {width} x {height}"]
            for name, pixels in moving.items():
                grid = GRIDS[name]
                if edge(shot, grid, GRID_EDGE_X, grid[1] + dh, grid[1] + dh + grid[3]) != pixels:
                    wrong.append(name)
            if edge(shot, growing, GRID_EDGE_X, growing[1], growing[1] + 30) != growing_top_edge:
                wrong.append("top of TIPropertyGrid2")
            if edge(shot, growing, GRID_EDGE_X, growing_bottom + dh - 30, growing_bottom + dh) != growing_bottom_edge:
                wrong.append("bottom of TIPropertyGrid2")
            return not wrong

        self.wait_for_shot(followed, f"the grids moved down and the combo box's grid grown by {dh} pixels",
                           timeout=10, what_else=lambda: wrong)


if __name__ == "__main__":
    unittest.main()
