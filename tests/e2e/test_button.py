"""The window's button VButton2 under real pointer input: its colours follow
the pointer and the mouse button, read back from screenshots."""

import time
import unittest

from program_test_case import ProgramTestCase

NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)

BUTTON_LEFT, BUTTON_TOP = 768, 16
BUTTON_WIDTH, BUTTON_HEIGHT = 204, 56

# Background in every state: left of the picture and the caption, clear of
# the rounded corners.
BACKGROUND_SAMPLE = (BUTTON_LEFT + 6, BUTTON_TOP + BUTTON_HEIGHT // 2)
# Where the pointer rests on the button, away from the sample pixel.
POINTER_ON_BUTTON = (BUTTON_LEFT + 150, BUTTON_TOP + 40)
# The window's own background between the list box and the button, above
# the edit: no control covers it.
POINTER_OFF_BUTTON = (760, 150)
WINDOW_BACKGROUND = (BUTTON_LEFT + 2, BUTTON_TOP - 8)
BUTTON_CORNER = (BUTTON_LEFT, BUTTON_TOP)


class TestButton(ProgramTestCase):
    def assert_corner_shows_window_background(self):
        shot = self.session.screenshot()
        corner = shot.pixel(*self.screen_point(*BUTTON_CORNER))
        background = shot.pixel(*self.screen_point(*WINDOW_BACKGROUND))
        self.assertNotEqual(corner, NAVY, "the button paints its rounded-off corner")
        self.assertEqual(corner, background, "the button's corner does not show the window")

    def setUp(self):
        super().setUp()
        self.move_to(POINTER_OFF_BUTTON)
        self.wait_for_colour(BACKGROUND_SAMPLE, NAVY, "idle button")

    def test_idle_button_is_navy_inside_its_rounded_corners(self):
        self.assert_corner_shows_window_background()

    def test_colour_follows_hover_press_release_and_leave(self):
        self.move_to(POINTER_ON_BUTTON)
        self.wait_for_colour(BACKGROUND_SAMPLE, BLUE, "button under the pointer")
        self.assert_corner_shows_window_background()

        self.session.mouse_down()
        self.wait_for_colour(BACKGROUND_SAMPLE, BLACK, "pressed button")

        self.session.mouse_up()
        self.wait_for_colour(BACKGROUND_SAMPLE, BLUE, "released button under the pointer")

        self.move_to(POINTER_OFF_BUTTON)
        self.wait_for_colour(BACKGROUND_SAMPLE, NAVY, "button after the pointer left")

    def test_press_dragged_off_stays_black_until_release(self):
        self.move_to(POINTER_ON_BUTTON)
        self.wait_for_colour(BACKGROUND_SAMPLE, BLUE, "button under the pointer")
        self.session.mouse_down()
        self.wait_for_colour(BACKGROUND_SAMPLE, BLACK, "pressed button")
        try:
            self.move_to(POINTER_OFF_BUTTON)
            # Give a wrongly handled leave time to repaint before looking.
            time.sleep(0.5)
            self.wait_for_colour(BACKGROUND_SAMPLE, BLACK, "pressed button dragged off", timeout=1)
        finally:
            self.session.mouse_up()
        self.wait_for_colour(BACKGROUND_SAMPLE, NAVY, "button released off itself")


if __name__ == "__main__":
    unittest.main()
