"""The desktop's theme, as GTK_THEME sets it, chooses the look of the real
program's window: WebKitGTK hands a dark GTK theme to the page as
prefers-color-scheme: dark, and the page follows it."""

import os
import unittest

from program import Program

LOOK = """
  await click('I Agree');
  await until(() => document.querySelector('h1[data-view-heading]'));
  return [matchMedia('(prefers-color-scheme: dark)').matches, getComputedStyle(document.body).backgroundColor];
"""


class DarkLook(unittest.TestCase):
    def look(self, theme, screenshot):
        program = Program(GTK_THEME=theme)
        try:
            seen = program.eval(LOOK)
            output = os.environ.get("VUO_OUTPUT_DIR")
            if output:
                os.makedirs(output, exist_ok=True)
                program.command({"cmd": "screenshot", "path": os.path.join(output, screenshot)})
            return seen
        finally:
            program.close()

    def test_a_dark_theme_gives_the_dark_look_and_a_light_one_the_light_look(self):
        self.assertEqual(self.look("Adwaita:dark", "host-dark-look.png"), [True, "rgb(15, 23, 42)"])
        self.assertEqual(self.look("Adwaita", "host-light-look.png"), [False, "rgb(248, 250, 252)"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
