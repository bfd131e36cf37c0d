"""What a screen reader is told by the real program's window, read through
AT-SPI as Orca reads it: the names of the landmarks, the table's headings and
help marks, the editable cells with their marks' explanations, the plan
cards' buttons and the date picker.

Run with Debian's Python (python3-pyatspi) inside a session bus of its own
under Xvfb; VUO_HOST_DRIVER names the program with its test hooks."""

import time
import unittest

import pyatspi

from program import Program


def accessibles(root):
    """Every accessible under `root`, depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        yield node
        try:
            stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
        except Exception:  # a node gone while it was read
            continue


def window_tree():
    """(role, name, description) of everything in the program's window."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "com.zelkoworks.vuo":
            return [(node.getRoleName(), node.name, node.description) for node in accessibles(app) if node]
    raise AssertionError("the program is not on the accessibility bus")


def read_until(accept, seconds=10):
    """The window's tree once `accept` holds of it: the web process hands changes over as it draws."""
    end = time.monotonic() + seconds
    while True:
        tree = window_tree()
        if accept(tree) or time.monotonic() > end:
            return tree
        time.sleep(0.2)


def named(tree, role):
    return [name for node_role, name, _ in tree if node_role == role]


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.program = Program()
        # The example plan with a scale set, so that weights are marked.
        cls.program.eval(
            """
            await click('I Agree');
            await click('Try an example plan');
            await until(() => document.querySelector('table tbody tr'));
            const scale = [...document.querySelectorAll('input')].find((i) => i.labels?.[0]?.textContent.includes('Scale reads'));
            scale.focus();
            Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(scale, '1');
            scale.dispatchEvent(new Event('input', { bubbles: true }));
            scale.blur();
            await until(() => document.querySelector('td.vuo-step-check'));
            """
        )
        cls.calculator = read_until(lambda tree: "Step 4, % Cut: 5.0%, edit" in named(tree, "push button"))

    @classmethod
    def tearDownClass(cls):
        cls.program.close()

    def test_landmarks_and_the_table_are_named(self):
        self.assertEqual(named(self.calculator, "landmark")[:2], ["Vuoplan", "Calculator"])
        self.assertIn("Schedule", named(self.calculator, "table"))

    def test_column_headers_are_named_by_their_words_and_help_marks_by_their_topic(self):
        headers = named(self.calculator, "column header")
        for heading in ("Step", "% Cut", "Daily Active Ingredient (mg)", "Doses/Day", "Pill Wt/Dose (mg)", "Comment"):
            self.assertIn(heading, headers)
        helps = [name for name in named(self.calculator, "push button") if name.startswith("Help")]
        self.assertIn("Help: Jump Dose (mg)", helps)
        self.assertNotIn("Help", helps)
        table = self.calculator[[role for role, _, _ in self.calculator].index("column header") :]
        in_table = [name for name in named(table, "push button") if name.startswith("Help")]
        self.assertIn("Help: Daily Active Ingredient (mg)", in_table)
        self.assertEqual(len(in_table), len(set(in_table)), "every heading's help mark is told apart")

    def test_editable_cells_say_step_column_value_and_edit(self):
        buttons = named(self.calculator, "push button")
        for name in (
            "Step 4, % Cut: 5.0%, edit",
            "Step 4, Doses/Day: 2, edit",
            "Step 2, Comment: empty, edit",
            "Initial row, Comment: Initial Amount, edit",
        ):
            self.assertIn(name, buttons)

    def test_a_marked_weight_is_named_by_its_value_and_described_by_its_explanation(self):
        cells = [(name, description) for role, name, description in self.calculator if role == "table cell" and description]
        self.assertTrue(cells, "a marked weight per dose")
        name, description = cells[0]
        self.assertEqual(name, "95, hard to measure with your scale")
        self.assertTrue(description.startswith("Hard to weigh: the weight per dose changes by 5.0 mg"), description)

    def test_plan_cards_name_their_plan_and_the_date_picker_its_date(self):
        self.program.eval("await click('Manager'); await until(() => document.querySelector('article h3'));")
        manager = read_until(lambda tree: "Open Example plan" in named(tree, "push button"))
        buttons = named(manager, "push button")
        for name in ("Open Example plan", "Rename Example plan", "Delete Example plan"):
            self.assertIn(name, buttons)

        self.program.eval(
            """
            await click('Calculator');
            (await until(() => document.querySelector('tr[data-position="2"] td.vuo-col-date .vuo-table-box'))).click();
            await until(() => document.querySelector('.vuo-date-picker'));
            """
        )
        picker = read_until(lambda tree: named(tree, "dialog"))
        self.assertRegex(named(picker, "dialog")[0], r"^Date of step 2 \w+ \d{4}$")
        self.program.eval("document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape', bubbles: true}));")


if __name__ == "__main__":
    unittest.main(verbosity=2)
