"""The window's tree vtree1 under real pointer input: its sample content,
selection, clicks and collapsing, read back from the window's title and
from screenshots.

The tests of the class run in the order of their names on one program, each
going on from the state the one before left."""

import os
import unittest

from program_test_case import ProgramTestCase
from xsession import wait_until

TREE_LEFT, TREE_TOP = 984, 8
TREE_WIDTH, TREE_HEIGHT = 312, 313
SCROLL_WIDTH = 25
# Text of a depth-0 node starts at XOffset, each level LevelOffset further;
# its image ends ImgNegOffset before the text.
X_OFFSET, LEVEL_OFFSET, IMG_NEG_OFFSET, IMAGE_SIZE = 32, 20, 5, 24

GREEN = (0, 128, 0)
# Tile colours of the images, as drawn by project1/images/make_tree_images.py:
# the expanded folder (image 1) and the page (image 2).
OPEN_FOLDER_TILE = (46, 58, 89)
PAGE_TILE = (40, 96, 200)

CAPTION = "Test of Quill components"


class TestTree(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.row_height = None

    def title(self):
        return self.session.run(["xdotool", "getwindowname", self.window]).strip()

    def wait_for_title(self, expected):
        try:
            wait_until(lambda: self.title() == expected, 5, f"the title {expected!r}")
        except TimeoutError:
            self.fail(f"the title is {self.title()!r}, expected {expected!r}")

    def wait_for_screen(self, condition, what):
        """Waits until condition(screenshot) holds; on failure saves the last
        screenshot beside the logs."""
        last = {}

        def holds():
            last["shot"] = self.session.screenshot()
            return condition(last["shot"])

        try:
            wait_until(holds, 5, what)
        except TimeoutError:
            path = os.path.join(self.artifacts, f"{self.id().rsplit('.', 1)[-1]}.png")
            last["shot"].save_png(path)
            self.fail(f"{what}: not seen within 5 s; screenshot saved to {path}")

    def image_column(self, level):
        """A client x inside the image of a node at `level`, on the tile's
        plain edge."""
        return TREE_LEFT + X_OFFSET + level * LEVEL_OFFSET - IMG_NEG_OFFSET - IMAGE_SIZE + 1

    def image_top(self, shot, level, tile):
        """Client y of the first pixel of `tile` in the image column of
        `level`, or None."""
        x = self.client_x + self.image_column(level)
        for y in range(TREE_TOP, TREE_TOP + TREE_HEIGHT):
            if shot.pixel(x, self.client_y + y) == tile:
                return y
        return None

    def rows(self):
        """(height of a row, offset of an image in its row), measured on the
        sample tree as it starts: root-1's open folder in row 0, item-1-1's
        page in row 1."""
        if self.row_height is None:
            shot = self.session.screenshot()
            first = self.image_top(shot, 0, OPEN_FOLDER_TILE)
            second = self.image_top(shot, 1, PAGE_TILE)
            self.assertIsNotNone(first, "no open folder at the top of the tree")
            self.assertIsNotNone(second, "no page image at level 1")
            type(self).row_height = second - first
            type(self).image_offset = first - TREE_TOP
        return self.row_height, self.image_offset

    def shows_image(self, shot, row, level, tile):
        """Whether row `row` shows a tile of the colour at `level`, from the
        image's top to its bottom."""
        height, offset = self.rows()
        x = self.client_x + self.image_column(level)
        top = self.client_y + TREE_TOP + row * height + offset
        return all(shot.pixel(x, top + dy) == tile for dy in (0, IMAGE_SIZE // 2, IMAGE_SIZE - 1))

    def row_point(self, row):
        height, _ = self.rows()
        return TREE_LEFT + 150, TREE_TOP + row * height + height // 2

    def click_row(self, row, button=1):
        self.session.mouse_move(*self.screen_point(*self.row_point(row)))
        self.session.mouse_down(button)
        self.session.mouse_up(button)

    def test_1_sample_tree_starts_with_root_1_at_the_top(self):
        self.session.mouse_move(*self.screen_point(760, 150))
        height, offset = self.rows()
        self.assertLess(offset, height, "the open folder is not in the first row")
        shot = self.session.screenshot()
        self.assertTrue(self.shows_image(shot, 0, 0, OPEN_FOLDER_TILE), "root-1, expanded, in row 0")
        self.assertTrue(self.shows_image(shot, 1, 1, PAGE_TILE), "item-1-1 in row 1")
        self.assertTrue(self.shows_image(shot, 3, 0, OPEN_FOLDER_TILE), "root-2, expanded, in row 3")
        self.assertTrue(self.shows_image(shot, 5, 1, OPEN_FOLDER_TILE), "sub-2-2, expanded, in row 5")
        background_x = TREE_LEFT + TREE_WIDTH - SCROLL_WIDTH - 10
        for row in range(6):
            _, y = self.row_point(row)
            self.assertNotEqual(shot.pixel(*self.screen_point(background_x, y)), GREEN,
                                f"row {row} is selected")
        self.assertEqual(self.title(), CAPTION)

    def test_2_left_clicks_select_then_report_a_click_on_a_leaf(self):
        self.click_row(1)
        self.wait_for_title("select item-1-1")
        _, y = self.row_point(1)
        self.wait_for_colour((TREE_LEFT + TREE_WIDTH - SCROLL_WIDTH - 10, y), GREEN, "item-1-1 selected")
        self.click_row(1)
        self.wait_for_title("click item-1-1")

    def test_3_right_click_selects_and_reports_it(self):
        self.click_row(3, button=3)
        self.wait_for_title("rightClick root-2")

    def test_4_second_click_on_root_1_collapses_it(self):
        self.click_row(0)
        self.wait_for_title("select root-1")
        self.click_row(0)
        self.wait_for_screen(lambda shot: self.shows_image(shot, 1, 0, OPEN_FOLDER_TILE),
                             "root-2 directly below root-1")
        self.assertEqual(self.title(), "select root-1", "collapsing writes no caption")


if __name__ == "__main__":
    unittest.main()
