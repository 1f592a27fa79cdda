"""Editing in the window's memo with real keys, a real mouse and the real X
clipboard: text from another program pasted and copied back, typed
characters and a dragged selection read back from screenshots."""

import unittest

from program_test_case import ProgramTestCase
from xsession import wait_until

NAVY = (0, 0, 128)
AQUA = (0, 255, 255)    # the cursor cell in insert mode
YELLOW = (255, 255, 0)  # the selection's background
BLACK = (0, 0, 0)       # the selection's text

# The memo's client area in the window, inside Panel2.
MEMO_LEFT, MEMO_TOP, MEMO_WIDTH, MEMO_HEIGHT = 13, 32, 363, 296
# Clear of the rounded top left corner, on the first line and column.
FIRST_CELL = (MEMO_LEFT + 6, MEMO_TOP + 10)

# Cyrillic and tabs, and every kind of line break: CR LF, a lone LF, a lone
# CR and a final CR LF, which adds no line.
PASTED = "Привет,\tмир\r\n\tвторая строка\nthird\rчетвёртая\r\n"
PASTED_LINES = ["Привет,\tмир", "\tвторая строка", "third", "четвёртая"]


class TestMemoEdit(ProgramTestCase):
    def click(self, client_point):
        self.session.mouse_move(*self.screen_point(*client_point))
        self.session.mouse_down()
        self.session.mouse_up()

    def clear_memo(self):
        """Focuses the memo and deletes its whole text; the cursor ends at
        column 1 of line 1, the view at the top left."""
        self.click(FIRST_CELL)
        self.session.key("ctrl+a", "Delete")

    def memo_pixels(self, shot):
        for y in range(MEMO_TOP, MEMO_TOP + MEMO_HEIGHT):
            for x in range(MEMO_LEFT, MEMO_LEFT + MEMO_WIDTH):
                yield x, y, shot.pixel(*self.screen_point(x, y))

    def cursor_cell(self, shot):
        """(left, top, width, height) in client pixels of the cursor block,
        which holds a space where the cursor stands beyond its line's end."""
        cells = [(x, y) for x, y, colour in self.memo_pixels(shot) if colour == AQUA]
        if not cells:
            return None
        xs = [x for x, _ in cells]
        ys = [y for _, y in cells]
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def cell_colours(self, shot, cell, column):
        """The colours inside column `column` (from 1) of the line of
        `cell`, a cell as cursor_cell gives it, in the first column. The
        text runs one pixel right of the cursor's cells, so a pixel at
        either side is left out."""
        left, top, width, height = cell
        x0 = left + (column - 1) * width
        return {shot.pixel(*self.screen_point(x, y))
                for y in range(top, top + height) for x in range(x0 + 1, x0 + width - 1)}

    def cursor_in_column(self, shot, cell, column):
        """Whether the cursor block stands in column `column` of the line
        of `cell`, as cell_colours takes it."""
        cursor = self.cursor_cell(shot)
        return cursor is not None and cursor[1] == cell[1] and abs(cursor[0] - (cell[0] + (column - 1) * cell[2])) <= 1

    def start_on_an_empty_second_line(self):
        """Clears the memo and moves to line 2, clear of the rounded corner;
        gives the cell of column 1 there as cell_colours takes it, measured
        on the screen from the cursor block three columns on, beyond the
        line's end, where the block is whole."""
        self.clear_memo()
        self.session.key("Return", "Right", "Right", "Right")

        def at_column_4_of_line_2(shot):
            cell = self.cursor_cell(shot)
            return cell and cell[1] > MEMO_TOP + cell[3] // 2 and cell[0] > MEMO_LEFT + 2 * cell[2]

        shot = self.wait_for_shot(at_column_4_of_line_2, "the cursor on line 2, column 4")
        left, top, width, height = self.cursor_cell(shot)
        self.session.key("Home")
        return left - 3 * width, top, width, height

    def test_pasted_lines_copy_back_each_followed_by_cr_lf(self):
        self.session.set_clipboard(PASTED)
        self.click(FIRST_CELL)
        self.session.key("Home", "ctrl+a", "ctrl+v")
        self.session.key("ctrl+a", "ctrl+c")
        # The memo keeps an empty spare line after the cursor line; select-all
        # takes it as an empty last piece.
        expected = "".join(line + "\r\n" for line in PASTED_LINES + [""])
        try:
            wait_until(lambda: self.session.clipboard() == expected, 5, "the memo's lines on the clipboard")
        except TimeoutError:
            self.fail(f"clipboard holds {self.session.clipboard()!r}, expected {expected!r}")

    def test_typed_characters_show_and_the_cursor_moves_past_them(self):
        cell = self.start_on_an_empty_second_line()
        shot = self.wait_for_shot(lambda shot: self.cursor_in_column(shot, cell, 1), "the cursor back at column 1")
        for column in range(2, 7):
            self.assertEqual(self.cell_colours(shot, cell, column), {NAVY}, f"column {column} empty before typing")

        self.session.type_text("Quill")
        shot = self.wait_for_shot(lambda shot: self.cursor_in_column(shot, cell, 6), "the cursor five cells on")
        for column in range(1, 6):
            colours = self.cell_colours(shot, cell, column)
            self.assertIn(NAVY, colours, f"column {column} keeps the background")
            self.assertGreater(len(colours - {NAVY}), 0, f"column {column} shows its character")
        self.assertEqual(self.cell_colours(shot, cell, 7), {NAVY}, "nothing after the text")

    def test_a_mouse_drag_selects_in_the_selection_colours(self):
        cell = self.start_on_an_empty_second_line()
        self.session.type_text("Quill")
        left, top, width, height = cell

        def centre(column):
            return left + (column - 1) * width + width // 2, top + height // 2

        self.session.mouse_move(*self.screen_point(*centre(1)))
        self.session.mouse_down()
        try:
            for column in (2, 3, 4):
                self.session.mouse_move(*self.screen_point(*centre(column)))
        finally:
            self.session.mouse_up()

        # Columns 1 to 4 are selected; the cursor block stands on column 4.
        shot = self.wait_for_shot(lambda shot: YELLOW in self.cell_colours(shot, cell, 3), "the selection")
        for column in (1, 2, 3):
            colours = self.cell_colours(shot, cell, column)
            self.assertIn(YELLOW, colours, f"column {column} in the selection's background")
            self.assertIn(BLACK, colours, f"column {column} in the selection's text colour")
            self.assertNotIn(NAVY, colours, f"column {column} entirely selected")
        self.assertIn(AQUA, self.cell_colours(shot, cell, 4), "the cursor on the dragged-to cell")
        self.assertNotIn(YELLOW, self.cell_colours(shot, cell, 5), "column 5 not selected")

        self.session.key("ctrl+c")
        wait_until(lambda: self.session.clipboard() == "Quil\r\n", 5, "the dragged-over cells copied")

    def test_typing_past_the_right_edge_shows_what_a_whole_repaint_shows(self):
        """Typing at the right edge moves the view a column a key; the memo
        moves the pixels shown with it rather than painting them all. A Left
        key then repaints the whole view without moving it: apart from the
        cursor's row, the two pictures must be the same."""
        code = "for (int i = 0; i < count; ++i) total += value[i] * 2; "
        lines = [code * 2, "Привет,\tмир " + code, code + code, "x"]
        self.session.set_clipboard("\r\n".join(lines))
        self.click(FIRST_CELL)
        self.session.key("ctrl+a", "ctrl+v")
        start = self.wait_for_shot(lambda shot: self.cursor_cell(shot) is not None
                                   and self.cursor_cell(shot)[1] > MEMO_TOP + 2 * self.cursor_cell(shot)[3],
                                   "the cursor on the last pasted line")
        width = self.cursor_cell(start)[2]
        columns = MEMO_WIDTH // width

        self.session.type_text("y" * (columns + 8))

        def typed_past_the_edge(shot):
            cell = self.cursor_cell(shot)
            return cell is not None and cell[0] > MEMO_LEFT + MEMO_WIDTH - 2 * width

        self.wait_for_shot(typed_past_the_edge, "the cursor at the right edge")
        # The last characters may still be arriving.
        typed = self.session.screenshot()
        for _ in range(20):
            again = self.session.screenshot()
            if list(self.memo_pixels(again)) == list(self.memo_pixels(typed)):
                break
            typed = again
        cursor = self.cursor_cell(typed)
        self.assertNotEqual(
            [colour for _, y, colour in self.memo_pixels(start) if y < cursor[1]],
            [colour for _, y, colour in self.memo_pixels(typed) if y < cursor[1]],
            "the view moved sideways")

        self.session.key("Left")
        repainted = self.wait_for_shot(
            lambda shot: self.cursor_cell(shot) is not None and self.cursor_cell(shot)[0] < cursor[0],
            "the cursor a column to the left")
        row = range(cursor[1], cursor[1] + cursor[3])
        differing = [(x, y) for (x, y, colour), (_, _, whole) in zip(self.memo_pixels(typed), self.memo_pixels(repainted))
                     if y not in row and colour != whole]
        self.assertEqual(differing[:5], [], f"{len(differing)} pixels differ from a whole repaint")


if __name__ == "__main__":
    unittest.main()
