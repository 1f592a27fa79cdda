"""The test bench started with a parser plug-in cut short where it looks for
"Parsers\\txt.dll" first, its working directory: the file is taken for one
that cannot be loaded, so the program runs and its memo shows the sample
lines without tokens, as with no plug-in at all: nothing but the background
(and the cursor cell)."""

import os
import unittest

from program_test_case import PROGRAM, ProgramTestCase

NAVY = (0, 0, 128)  # the memo's background
AQUA = (0, 255, 255)  # its insert cursor
# The memo in the window, and a margin that keeps clear of its rounded
# corners and border.
MEMO = (13, 32, 363, 296)
MARGIN = 12
# The first bytes of the real plug-in, as a failed copy leaves them.
KEPT_BYTES = 4096


class TestTruncatedPlugin(ProgramTestCase):
    @classmethod
    def prepare_working_directory(cls, path):
        with open(os.path.join(os.path.dirname(PROGRAM), "Parsers", "txt.dll"), "rb") as plugin:
            head = plugin.read(KEPT_BYTES)
        os.mkdir(os.path.join(path, "Parsers"))
        with open(os.path.join(path, "Parsers", "txt.dll"), "wb") as cut:
            cut.write(head)

    def memo_pixels(self, shot):
        """The colour of each point inside the memo, by client point."""
        left, top, width, height = MEMO
        return {(x, y): shot.pixel(*self.screen_point(x, y))
                for y in range(top + MARGIN, top + height - MARGIN)
                for x in range(left + MARGIN, left + width - MARGIN)}

    def test_the_memo_shows_no_tokens_and_the_program_runs_on(self):
        shot = self.wait_for_shot(lambda shot: NAVY in self.memo_pixels(shot).values(), "the memo painted")
        pixels = self.memo_pixels(shot)
        cursor = [point for point, colour in pixels.items() if colour == AQUA]
        self.assertTrue(cursor, "the cursor cell is drawn")
        xs, ys = [x for x, _ in cursor], [y for _, y in cursor]
        drawn = [point for point, colour in pixels.items() if colour != NAVY]
        outside = [point for point in drawn
                   if not (min(xs) <= point[0] <= max(xs) and min(ys) <= point[1] <= max(ys))]
        self.assertFalse(outside, f"{len(outside)} points drawn beside the cursor cell, such as "
                                  f"{outside[:3]}: lines have tokens")
        self.assertIsNone(self.program.poll(), "the program has ended")

if __name__ == "__main__":
    unittest.main()
