"""The window's edit VEdit1 under real pointer and key input, with the real
clipboard: editor mode, typing, Enter, copying and pasting, read back from
screenshots and from the clipboard."""

import unittest

from program_test_case import ProgramTestCase
from xsession import wait_until

NAVY = (0, 0, 128)
TEAL = (0, 128, 128)
# The editor colour of every cell, and the cursor's and the selection's.
BLACK = (0, 0, 0)
BLUE = (0, 0, 255)

EDIT_LEFT, EDIT_TOP = 768, 96
EDIT_WIDTH, EDIT_HEIGHT = 204, 30

# Background in every state: left of the short texts used here, clear of the
# rounded corners.
BACKGROUND_SAMPLE = (EDIT_LEFT + 5, EDIT_TOP + EDIT_HEIGHT // 2)
POINTER_ON_EDIT = (EDIT_LEFT + EDIT_WIDTH // 2, EDIT_TOP + EDIT_HEIGHT // 2)
# The window's own background left of the edit, below the button.
POINTER_OFF_EDIT = (760, 150)

CYRILLIC = "Привет, мир"


class TestEdit(ProgramTestCase):
    def click_edit(self):
        self.move_to(POINTER_ON_EDIT)
        self.session.mouse_down()
        self.session.mouse_up()
        self.wait_for_cells(True, "editor mode after a click")

    def edit_pixels(self, shot):
        """The pixels of the edit's inside, clear of its rounded corners."""
        for y in range(EDIT_TOP + 2, EDIT_TOP + EDIT_HEIGHT - 2):
            for x in range(EDIT_LEFT + 10, EDIT_LEFT + EDIT_WIDTH - 10):
                yield x, shot.pixel(*self.screen_point(x, y))

    def shows_cells(self, shot):
        """Editor mode: black character cells with a blue cursor cell. The
        text's white never blends with the plain backgrounds into pure
        black or blue."""
        colours = {colour for _, colour in self.edit_pixels(shot)}
        return BLACK in colours and BLUE in colours

    def text_width(self, shot):
        """The horizontal extent of the text on the plain background."""
        background = shot.pixel(*self.screen_point(*BACKGROUND_SAMPLE))
        columns = [x for x, colour in self.edit_pixels(shot) if colour != background]
        return max(columns) - min(columns) + 1 if columns else 0

    def wait_for_cells(self, shown, what):
        wait_until(lambda: self.shows_cells(self.session.screenshot()) == shown, 5, what)

    def wait_for_clipboard(self, text, what):
        wait_until(lambda: self.session.clipboard() == text, 5, what)

    def replace_text_by_typing(self, text):
        """Types over the whole selected text; the edit keeps the cursor's
        trailing space after it."""
        self.session.key("ctrl+a")
        self.session.type_text(text)

    def setUp(self):
        super().setUp()
        self.move_to(POINTER_OFF_EDIT)

    def test_typed_text_shows_on_the_plain_colours_after_enter(self):
        self.wait_for_colour(BACKGROUND_SAMPLE, NAVY, "idle edit")
        self.click_edit()
        self.wait_for_colour(BACKGROUND_SAMPLE, TEAL, "edit under the pointer")
        self.replace_text_by_typing("Sample Text")
        self.session.key("Return")
        self.wait_for_cells(False, "the plain colours after Enter")
        long_width = self.text_width(self.session.screenshot())

        self.click_edit()
        self.replace_text_by_typing("Quill")
        self.session.key("Return")
        self.wait_for_cells(False, "the plain colours after Enter")
        self.wait_for_colour(BACKGROUND_SAMPLE, TEAL, "edit still under the pointer")
        short_width = self.text_width(self.session.screenshot())
        self.assertGreater(short_width, 0, "no text shown")
        self.assertLess(short_width, long_width, "the typed text is not shown")

        self.move_to(POINTER_OFF_EDIT)
        self.wait_for_colour(BACKGROUND_SAMPLE, NAVY, "edit after the pointer left")

    def test_select_all_and_copy_fill_the_clipboard(self):
        self.click_edit()
        self.replace_text_by_typing("copy me")
        self.session.key("ctrl+a", "ctrl+c")
        # Select all takes the cursor's trailing space too.
        self.wait_for_clipboard("copy me ", "the copied text on the clipboard")

    def test_pasted_cyrillic_text_replaces_the_selection(self):
        self.session.set_clipboard(CYRILLIC)
        self.click_edit()
        self.session.key("ctrl+a", "ctrl+v", "Return")
        self.wait_for_cells(False, "the plain colours after Enter")
        self.assertGreater(self.text_width(self.session.screenshot()), 0, "no text shown")

        self.session.key("ctrl+a", "ctrl+c")
        self.wait_for_clipboard(CYRILLIC + " ", "the pasted text copied back")


if __name__ == "__main__":
    unittest.main()
