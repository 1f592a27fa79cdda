"""The test window as a user meets it under a real X server."""

import unittest

from program_test_case import ProgramTestCase


class TestWindow(ProgramTestCase):
    def test_client_area_is_1622_by_737(self):
        self.assertEqual((self.client_width, self.client_height), (1622, 737))


if __name__ == "__main__":
    unittest.main()
