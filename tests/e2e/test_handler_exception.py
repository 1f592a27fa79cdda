"""An exception that escapes an event handler, in a window of our controls
whose button's click handler raises: the program shows the message in a box
and writes it on standard error, and once the box is dismissed it goes on
running with the memo's text intact."""

import os
import time
import unittest

from program_test_case import ProgramTestCase
from xsession import wait_until

MESSAGE = "Ошибка: the click handler failed"
# The box bears the application's name, which is the program's.
BOX_TITLE = "raising_window"
# (left, top, width, height) in the window, as the program places them.
MEMO = (10, 10, 400, 200)
BUTTON = (10, 230, 200, 40)


def centre(area):
    left, top, width, height = area
    return left + width // 2, top + height // 2


class TestHandlerException(ProgramTestCase):
    program_path = os.environ.get("QUILL_RAISING_PROGRAM", "")
    window_title = "Raising handler"

    def click(self, client_point):
        """Press, a small move, release: as real hands click."""
        x, y = self.screen_point(*client_point)
        self.session.mouse_move(x, y)
        self.session.mouse_down()
        self.session.mouse_move(x + 1, y)
        self.session.mouse_up()

    def raise_and_dismiss(self, times_written):
        """Clicks the raising button, checks the box and the line on standard
        error, and dismisses the box with Enter."""
        self.click(centre(BUTTON))
        box = self.session.find_window(BOX_TITLE, self.program, timeout=20)
        wait_until(lambda: self.program_log().splitlines().count(MESSAGE) == times_written, 5,
                   f"the message written {times_written} time(s) on standard error")
        self.session.run(["xdotool", "windowfocus", "--sync", box])
        self.session.key("Return")
        wait_until(lambda: not self.session.windows_titled(BOX_TITLE), 10, "the box to close")
        self.assertIsNone(self.program.poll(), "the program has ended")

    def test_the_message_is_shown_and_written_and_the_program_keeps_its_text(self):
        self.click((MEMO[0] + 5, MEMO[1] + 5))
        self.session.type_text("kept")

        self.raise_and_dismiss(times_written=1)
        # Another click is another failure the user should see. It comes
        # after the double-click interval (Qt's default is 0.4 s), or it
        # would be the second press of a double click, which clicks nothing.
        time.sleep(1)
        self.raise_and_dismiss(times_written=2)

        self.click((MEMO[0] + 5, MEMO[1] + 5))
        self.session.key("End")
        self.session.type_text(" and more")
        self.session.key("ctrl+a", "ctrl+c")
        # Typing into line 1 also gave the memo an empty line 2.
        wait_until(lambda: self.session.clipboard() == "kept and more\r\n\r\n", 10,
                   f"the memo's text on the clipboard, last seen {self.session.clipboard()!r}")


if __name__ == "__main__":
    unittest.main()
