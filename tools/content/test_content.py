"""Fixtures for the content checker: each rule rejects a small broken catalogue with its own message."""
import copy
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content as C  # noqa: E402

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content.py")

POOL = """\
birds | 1 | Garden Birds | Robin, Wren, Finch, Sparrow / Owl, Thrush, Starling, Magpie
trees | 1 | Trees | Oak, Elm, Ash, Birch / Maple, Pine, Cedar, Willow
metals | 1 | Metals | Iron, Tin, Zinc, Lead / Gold, Copper, Nickel, Steel
seas | 1 | Bodies of Water | Lake, Pond, River, Ocean / Creek, Canal, Bay, Lagoon
blues | 2 | Shades of Blue | Navy, Teal, Azure, Cobalt | Ocean
cards | 2 | Card Games | Snap, Bridge, Poker, Rummy
gems | 2 | Gemstones | Ruby, Opal, Topaz, Garnet
cats | 1 | Big Cats | Lion, Tiger, Puma, Jaguar
"""


def pool_from(text):
    groups = []
    for number, line in enumerate(text.splitlines(), 1):
        group, errors = C.parse_line(line, "groups", f"groups.txt:{number}")
        assert not errors, errors
        groups.append(group)
    return groups


def base():
    """A catalogue that passes every rule: four plain groups a level, all on the board."""
    groups = pool_from(POOL)
    docs = {
        "groups": {g.key: ["|".join(v) for v in g.variants] for g in groups},
        "ids": {g.key: g.title for g in groups},
        "levels": {"Meta": dict(C.META),
                   "Levels": {str(n): {"ws": ["birds", "trees", "metals", "seas"]} for n in range(1, C.LEVEL_COUNT + 1)}},
    }
    return docs, {g.key: g for g in groups}


def problems(docs, pool):
    found = C.check_dictionaries(docs["groups"], docs["ids"])
    found += C.check_levels(docs["levels"], docs["groups"], docs["ids"], pool)
    return found


def level(docs, number):
    return docs["levels"]["Levels"][str(number)]


def add_group(docs, pool, line):
    group, errors = C.parse_line(line, "groups", "extra")
    assert not errors, errors
    docs["groups"][group.key] = ["|".join(v) for v in group.variants]
    docs["ids"][group.key] = group.title
    pool[group.key] = group


def owl_twice(docs, pool):
    add_group(docs, pool, "owls | 1 | Birds of Prey | owl, Hawk, Eagle, Falcon")
    level(docs, 20)["ws"] = ["birds-1", "owls", "metals", "seas"]


def variant_three_of_two(docs, pool):
    level(docs, 20)["ws"] = ["birds-3", "trees", "metals", "seas"]


def key_with_hyphen(docs, pool):
    docs["groups"]["g-12"] = docs["groups"].pop("gems")
    docs["ids"]["g-12"] = docs["ids"].pop("gems")


def absent_key(docs, pool):
    level(docs, 20)["ws"] = ["birds", "trees", "metals", "dogs"]


def thirty_words(docs, pool):
    docs["groups"]["gems"] = ["Ruby|Opal"]
    level(docs, 20)["ws"] = ["birds", "trees", "metals", "seas", "blues", "cards", "gems", "cats"]


def thirteen_letters(docs, pool):
    docs["groups"]["gems"] = ["Ruby|Opal|Topaz|Aquamarinesss"]


def markup_in_title(docs, pool):
    docs["ids"]["gems"] = "Gems <b>Bold</b>"


def long_title(docs, pool):
    docs["ids"]["gems"] = "Stones People Wear on Rings"


def lower_case_title(docs, pool):
    docs["ids"]["gems"] = "gemstones"


def denied_word(docs, pool):
    docs["groups"]["gems"] = ["Ruby|Opal|Topaz|Damn"]


def whole_groups_above_rows(docs, pool):
    level(docs, 20).update({"r": 7, "g": 8, "ws": ["birds", "trees", "metals", "seas", "blues", "cards", "gems", "cats"]})


def too_few_later_groups(docs, pool):
    level(docs, 20).update({"r": 6, "g": 3, "ws": ["birds", "trees", "metals", "seas", "blues", "cards", "gems", "cats"]})


def three_groups(docs, pool):
    level(docs, 20)["ws"] = ["birds", "trees", "metals"]


def forty_one_groups(docs, pool):
    level(docs, 20)["ws"] = ["birds"] * 41


def equal_titles(docs, pool):
    add_group(docs, pool, "more_trees | 1 | Trees | Yew, Fir, Larch, Alder")
    level(docs, 20)["ws"] = ["birds", "trees", "more_trees", "seas"]


def second_split(docs, pool):
    # "Ocean" fits both, and "Navy" fits the waters too: the two groups can trade a word.
    pool["seas"].also.append("Navy")
    level(docs, 20)["ws"] = ["birds", "trees", "blues", "seas"]


def stuck_board(docs, pool):
    level(docs, 20).update({"r": 4, "g": 0, "ws": ["birds", "trees", "metals", "seas", "blues", "cards", "gems", "cats"]})


def missing_level(docs, pool):
    del docs["levels"]["Levels"]["1200"]


def reserve_before_drop_tutorial(docs, pool):
    level(docs, 12).update({"r": 4, "g": 4, "ws": ["birds", "trees", "metals", "seas", "blues"]})


def hard_tutorial_level(docs, pool):
    level(docs, 10)["d"] = 3


def walkthrough_of_five(docs, pool):
    level(docs, 1)["ws"] = ["birds", "trees", "metals", "seas", "cats"]


def walkthrough_starts_hard(docs, pool):
    level(docs, 1)["ws"] = ["cards", "trees", "metals", "seas"]


def bad_difficulty(docs, pool):
    level(docs, 20)["d"] = 0


FIXTURES = [
    (owl_twice, "word 'owl' is also in 'birds-1' (case ignored)"),
    (variant_three_of_two, "'birds-3': variant 3 asked, key 'birds' has 2 variant(s)"),
    (key_with_hyphen, "key 'g-12' holds '-'"),
    (absent_key, "'dogs': key 'dogs' is absent from groups.json and group_ids.json"),
    (thirty_words, "30 words, not a multiple of 4"),
    (thirteen_letters, "word 'Aquamarinesss' is 13 characters, more than 12"),
    (markup_in_title, "title 'Gems <b>Bold</b>' holds '<'"),
    (long_title, "is 27 characters, more than 24"),
    (lower_case_title, "'gemstones' should start with a capital"),
    (denied_word, "uses the denied word 'damn'"),
    (whole_groups_above_rows, "g 8 whole groups above the 7 rows"),
    (too_few_later_groups, "8 groups on 6 rows with g 3: 5 later groups, the rows need at least 6"),
    (three_groups, "3 groups, not between 4 and 40"),
    (forty_one_groups, "41 groups, not between 4 and 40"),
    (equal_titles, "title 'Trees' is also the title of 'trees'"),
    (second_split, "a second split into the groups exists"),
    (stuck_board, "g 0 on 4 rows can get stuck: after 0 found group(s)"),
    (missing_level, "level 1200 is missing"),
    (reserve_before_drop_tutorial, "level 12: groups wait off the board before level 16"),
    (hard_tutorial_level, "level 10: the Link tutorial level must be EASY"),
    (walkthrough_of_five, "level 1: the walkthrough level has 5 groups, not 4"),
    (walkthrough_starts_hard, "the walkthrough's first group must be a plain group"),
    (bad_difficulty, "level 20: difficulty 0 is not 1, 2 or 3"),
]


class CheckerFixtures(unittest.TestCase):
    def test_base_fixture_passes(self):
        docs, pool = base()
        self.assertEqual(problems(docs, pool), [])

    def test_each_broken_fixture_is_rejected_with_its_own_message(self):
        for breaker, message in FIXTURES:
            with self.subTest(breaker.__name__):
                docs, pool = base()
                pool = copy.deepcopy(pool)
                breaker(docs, pool)
                found = problems(docs, pool)
                self.assertTrue(any(message in p for p in found), f"{message!r} not in {found}")
                others = [b for b, m in FIXTURES if b is not breaker and any(m in p for p in found)]
                self.assertEqual(others, [], f"{breaker.__name__} also trips other rules: {found}")

    def test_committed_file_that_differs_from_a_fresh_run_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            fresh = {"levels.json": "{}\n", "groups.json": "{}\n", "group_ids.json": "{}\n"}
            C.write_files(folder, fresh)
            self.assertEqual(C.check_fresh(folder, fresh), [])
            with open(os.path.join(folder, "groups.json"), "w") as f:
                f.write("{ }\n")
            found = C.check_fresh(folder, fresh)
            self.assertEqual(len(found), 1)
            self.assertIn("groups.json: differs from a fresh run", found[0])


class CurveRules(unittest.TestCase):
    def test_key_recurring_too_soon_and_a_repeated_group_set_are_named(self):
        levels = {1: {"ws": ["a", "b"]}, 2: {"ws": ["c", "d-1"]}, 41: {"ws": ["a", "e"]}, 50: {"ws": ["d", "f"]},
                  95: {"ws": ["f", "d-2"]}}
        self.assertEqual(C.check_curve(levels), ["level 95: the same groups as level 50"])
        levels[30] = {"ws": ["b", "g"]}
        found = C.check_curve(levels)
        self.assertIn("level 30: key 'b' recurs 29 levels after level 1, less than 40", found)
        self.assertEqual(C.smallest_reuse(levels), 29)


class BoardSimulation(unittest.TestCase):
    def test_boards(self):
        rows = [
            # (groups, rows, whole groups, stuck?)
            (5, 7, 6, False),   # everything fits on the board
            (8, 7, 6, False),   # one partial row from two later groups
            (9, 7, 1, False),   # a single whole group is enough: refills always finish a group
            (8, 4, 0, True),    # two tiles of every group and none complete
            (10, 5, 0, True),   # five rows of two-tile groups
        ]
        for groups, rows_, whole, stuck in rows:
            with self.subTest(groups=groups, rows=rows_, whole=whole):
                self.assertEqual(C.stuck_board(groups, rows_, whole) is not None, stuck)

    def test_second_split_needs_a_trade_not_just_a_herring(self):
        words = [["A", "B", "C", "D"], ["E", "F", "G", "H"]]
        herring = [{"a", "b", "c", "d", "e"}, {"e", "f", "g", "h"}]
        self.assertIsNone(C.second_split(words, herring), "a herring alone leaves one split")
        trade = [{"a", "b", "c", "d", "e"}, {"a", "e", "f", "g", "h"}]
        self.assertEqual(C.second_split(words, trade), {"e": 0, "a": 1})


class Commands(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)

    def test_broken_pool_line_is_named_and_nothing_is_written(self):
        with tempfile.TemporaryDirectory() as folder:
            pool, out = os.path.join(folder, "pool"), os.path.join(folder, "out")
            os.makedirs(pool)
            with open(os.path.join(pool, "plain.txt"), "w") as f:
                f.write(POOL.replace("cats | 1 | Big Cats | Lion, Tiger, Puma, Jaguar",
                                     "cats | 1 | Big Cats | Lion, Tiger, Puma"))
            result = self.run_tool("--pool", pool, "generate", "--out", out)
            self.assertEqual(result.returncode, 1)
            self.assertIn("plain.txt:8: variant 0 has 3 words, not 4", result.stderr)
            self.assertIn("nothing written", result.stderr)
            self.assertFalse(os.path.exists(out))

    def test_two_runs_are_byte_identical_and_pages_split_the_catalogue(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second, remote = (os.path.join(folder, n) for n in ("first", "second", "remote"))
            self.assertEqual(self.run_tool("generate", "--out", first, "--remote", remote).returncode, 0)
            self.assertEqual(self.run_tool("generate", "--out", second).returncode, 0)
            for name in C.FILES:
                with open(os.path.join(first, name), "rb") as a, open(os.path.join(second, name), "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)
            with open(os.path.join(first, "levels.json")) as f:
                catalogue = json.load(f)
            self.assertEqual(catalogue["Meta"], {"d": 1, "l": "en", "r": 7, "g": 6})
            pages = sorted(os.listdir(remote))
            self.assertEqual(pages, ["LevelsMeta.json", "Levels_1001_1500.json", "Levels_1501_2000.json",
                                     "Levels_1_500.json", "Levels_2001_2500.json", "Levels_501_1000.json"])
            merged = {}
            for page in pages[1:]:
                with open(os.path.join(remote, page)) as f:
                    merged.update(json.load(f))
            self.assertEqual(merged, catalogue["Levels"])

    def test_level_lines_name_each_group(self):
        out = io.StringIO()
        with redirect_stdout(out), redirect_stderr(io.StringIO()):
            self.assertEqual(C.main(["level", "1"]), 0)
        lines = out.getvalue().splitlines()
        self.assertEqual(len(lines), 4)
        self.assertEqual(lines[0], "farm_animals|Farm Animals|Cow|Pig|Sheep|Goat")


if __name__ == "__main__":
    unittest.main()
