#!/usr/bin/env python3
"""Level content of Quadrelle: the group pool, the level generator and the checker.

    content.py generate [--remote DIR] [--page-size N]   write assets/levels.json, groups.json, group_ids.json
    content.py check                                     check the pool and the committed files
    content.py level N                                   print level N's groups, one line each

The pool lives in tools/content/pool/*.txt, one group a line:

    key | difficulty | Title | Word, Word, Word, Word / Word, Word, Word, Word | Also, Fits

Variants are separated by "/"; the last field (optional) lists words of other groups
that also fit this title. Keys are stored in saves: never rename or reuse one.
"""
import argparse
import json
import os
import re
import sys
import time
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
POOL_DIR = os.path.join(HERE, "pool")
ASSETS_DIR = os.path.join(ROOT, "assets")

LEVEL_COUNT = 2500
MIN_POOL = 600
MIN_GROUPS, MAX_GROUPS = 4, 40  # the group palette has 40 colours
META = {"d": 1, "l": "en", "r": 7, "g": 6}  # equal to the game's fixed fallbacks
FIXED_DEFAULTS = {"d": 1, "l": "en", "r": 7, "g": 6}
PAGE_SIZE = 500
SEED = 0x5155414452454C4C
# Fewest levels between two uses of a group. The target is 150 over the whole catalogue;
# it stays at 40 until the pool holds the ~2,000 groups that need.
REUSE_DISTANCE = 150
CHAPTER = 7  # levels (chapter - 1) * 7 + 1 ... chapter * 7; a chapter never repeats a group

# Built-in unlock levels of the boosters and the store tutorial; every level up to
# LAST_FLAT_LEVEL keeps all its groups on the board so the drop tutorial comes later.
TUTORIAL_LEVELS = {1: "walkthrough", 5: "Hint", 10: "Link", 13: "Skip", 14: "store"}
LAST_FLAT_LEVEL = 15

MAX_WORD, MAX_TITLE = 12, 24
MARKUP = "|<>{}"
WORD_RE = re.compile(r"^[A-Za-z0-9][A-Za-z0-9 '\-]*$")
TITLE_RE = re.compile(r"^[A-Za-z0-9 '\-_&,.!?]+$")
KEY_RE = re.compile(r"^[a-z0-9_]+$")
MINOR_WORDS = {"a", "an", "the", "and", "or", "nor", "but", "of", "in", "on", "at", "to", "for", "by", "as"}
# Title words that frame a theme without naming it: "Things That Bark" and "Things You Can Catch"
# share no theme. Singular forms, since a plain plural "s" is dropped first. "Kinds" is no frame: most
# "Kinds of Spoon" groups repeat the title word in every answer, so a level takes one at most.
FRAME_WORDS = {"thing", "with", "without", "word", "type", "sound", "like", "that", "you", "can",
               "hidden", "anagram", "rhyme", "are", "way", "term"}
DENY = {"damn", "hell", "crap", "sex", "sexy", "nude", "naked", "porn", "drunk", "beer", "vodka", "whisky",
        "whiskey", "wine", "cigar", "cigarette", "drug", "drugs", "cocaine", "kill", "murder", "bloody",
        "bastard", "bitch", "ass", "butt", "gun", "suicide", "slut"}

FILES = ("levels.json", "groups.json", "group_ids.json")


class PoolError(Exception):
    def __init__(self, problems):
        super().__init__("\n".join(problems))
        self.problems = problems


class GenerationError(Exception):
    pass


@dataclass
class Group:
    key: str
    difficulty: int
    title: str
    variants: list
    also: list
    kind: str
    where: str

    @property
    def fits(self):
        return {w.lower() for v in self.variants for w in v} | {w.lower() for w in self.also}


# ---------------------------------------------------------------- text rules

def word_problems(word):
    found = [f"holds '{c}'" for c in MARKUP if c in word]
    if found:
        return found
    if len(word) > MAX_WORD:
        found.append(f"is {len(word)} characters, more than {MAX_WORD}")
    if not WORD_RE.match(word) or "  " in word or word.endswith(" "):
        found.append("must start with a letter or digit and hold only letters, digits, space, hyphen, apostrophe")
    found += deny_problems(word)
    return found


def title_problems(title):
    found = [f"holds '{c}'" for c in MARKUP if c in title]
    if found:
        return found
    if len(title) > MAX_TITLE:
        found.append(f"is {len(title)} characters, more than {MAX_TITLE}")
    if not TITLE_RE.match(title) or "  " in title or title != title.strip():
        found.append("holds a character titles may not use")
    for i, token in enumerate(title.split(" ")):
        letters = token.lstrip("'-&,.!?")
        if not letters or not letters[0].isalpha():
            continue  # blanks ("___ship") and numbers need no capital
        minor = token.lower() in MINOR_WORDS and i > 0
        if minor and not letters[0].islower():
            found.append(f"is not in title case: '{token}' should be lower case")
        elif not minor and not letters[0].isupper():
            found.append(f"is not in title case: '{token}' should start with a capital")
    found += deny_problems(title)
    return found


def title_words(title):
    """The theme words of a title, lower case, a plain plural "s" dropped: "Shades of Blue" -> shade, blue."""
    found = set()
    for token in re.findall(r"[a-z0-9']+", title.lower()):  # "___" blanks fall away here
        word = token.replace("'", "")
        if len(word) > 3 and word.endswith("s") and not word.endswith("ss"):
            word = word[:-1]
        if word and word not in MINOR_WORDS and word not in FRAME_WORDS:
            found.add(word)
    return found


def deny_problems(text):
    return [f"uses the denied word '{t}'" for t in re.split(r"[^a-z]+", text.lower()) if t in DENY]


# ---------------------------------------------------------------- pool

def pool_files(pool_dir):
    return sorted(os.path.join(pool_dir, f) for f in os.listdir(pool_dir) if f.endswith(".txt"))


def shown(path):
    return os.path.relpath(path, ROOT) if path.startswith(ROOT) else path


def parse_pool(pool_dir):
    """Reads every pool file; raises PoolError listing each broken line."""
    groups, problems, keys, titles = [], [], {}, {}
    for path in pool_files(pool_dir):
        kind = os.path.basename(path).split(".")[0]  # "blanks.food.txt" holds blanks too
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                text = line.strip()
                if not text or text.startswith("#"):
                    continue
                where = f"{shown(path)}:{number}"
                group, errors = parse_line(text, kind, where)
                if group is not None:
                    if group.key in keys:
                        errors.append(f"key '{group.key}' already used at {keys[group.key]}")
                    if group.title.lower() in titles:
                        errors.append(f"title '{group.title}' already used at {titles[group.title.lower()]}")
                    keys.setdefault(group.key, where)
                    titles.setdefault(group.title.lower(), where)
                problems += [f"{where}: {e}" for e in errors]
                if group is not None and not errors:
                    groups.append(group)
    if not problems:
        problems = pool_cross_problems(groups)
    if problems:
        raise PoolError(problems)
    return groups


def parse_line(text, kind, where):
    fields = [f.strip() for f in text.split("|")]
    if len(fields) not in (4, 5):
        return None, [f"expected 4 or 5 fields separated by '|', found {len(fields)}"]
    key, difficulty, title, variants_text = fields[:4]
    errors = []
    if "-" in key:
        errors.append(f"key '{key}' holds '-'")
    elif not KEY_RE.match(key):
        errors.append(f"key '{key}' must hold only a-z, 0-9 and '_'")
    if difficulty not in ("1", "2", "3"):
        errors.append(f"difficulty '{difficulty}' is not 1, 2 or 3")
    errors += [f"title '{title}' {p}" for p in title_problems(title)]
    variants = []
    for i, variant in enumerate(variants_text.split("/")):
        words = [w.strip() for w in variant.split(",")]
        if len(words) != 4:
            errors.append(f"variant {i} has {len(words)} words, not 4")
        if len({w.lower() for w in words}) != len(words):
            errors.append(f"variant {i} repeats a word")
        variants.append(words)
    also = [w.strip() for w in fields[4].split(",")] if len(fields) == 5 and fields[4] else []
    for w in [w for v in variants for w in v] + also:
        errors += [f"word '{w}' {p}" for p in word_problems(w)]
    own = {w.lower() for v in variants for w in v}
    errors += [f"also-fits word '{w}' is already one of the group's words" for w in also if w.lower() in own]
    if errors:
        return None, errors
    return Group(key, int(difficulty), title, variants, also, kind, where), []


def pool_cross_problems(groups):
    problems = []
    words = {}
    for g in groups:
        for w in {w.lower() for v in g.variants for w in v}:
            words.setdefault(w, set()).add(g.key)
    for g in groups:
        for w in g.also:
            if not words.get(w.lower(), set()) - {g.key}:
                problems.append(f"{g.where}: also-fits word '{w}' is in no other group")
    if len(groups) < MIN_POOL:
        problems.append(f"{shown(POOL_DIR)}: {len(groups)} groups, fewer than {MIN_POOL}")
    return problems


# ---------------------------------------------------------------- the curve

class Rng:
    """SplitMix64: the same numbers on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        limit = (1 << 64) - (1 << 64) % n
        while True:
            x = self.next()
            if x < limit:
                return x % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items


FIRST_RESERVE = (16, (6, 5, 5))  # the drop tutorial: one group waits off the board

# Board shapes by level band and difficulty: (groups,) keeps every group on the board,
# (groups, rows, whole groups) leaves the rest in reserve.
SHAPES = [
    (50, {1: [(5,), (6,), (6, 5, 5)], 2: [(6,), (7,), (6, 5, 4), (7, 6, 6)], 3: [(7, 6, 5), (8, 7, 6)]}),
    (200, {1: [(6,), (7,), (7, 6, 6), (8, 7, 7)], 2: [(7,), (8, 7, 6), (8, 6, 5), (7, 6, 5)],
           3: [(8, 7, 6), (9, 7, 6), (8, 6, 4)]}),
    (500, {1: [(7,), (7, 6, 6), (8, 7, 7), (8, 7, 6)], 2: [(8, 7, 6), (9, 7, 6), (8, 6, 5)],
           3: [(9, 7, 5), (9, 7, 6), (10, 7, 5)]}),
    (1000, {1: [(7, 6, 6), (8, 7, 6), (8, 7, 7)], 2: [(8, 7, 6), (9, 7, 6), (9, 7, 5)],
            3: [(9, 7, 5), (10, 7, 5), (10, 7, 4)]}),
    (LEVEL_COUNT + 1, {1: [(8, 7, 6), (8, 7, 7), (9, 7, 6)], 2: [(9, 7, 6), (9, 7, 5), (10, 7, 6)],
                       3: [(10, 7, 5), (10, 7, 4), (11, 7, 5)]}),
]


def level_difficulty(level):
    """Each chapter of seven ends on its hardest level; hard levels grow more frequent."""
    if level <= LAST_FLAT_LEVEL:
        return 1
    chapter, place = divmod(level - 1, CHAPTER)
    if level < 50:
        return {6: 3 if level >= 28 else 2, 3: 2}.get(place, 1)
    if level < 200:
        return {6: 3, 3: 2, 5: 2}.get(place, 1)
    if level < 500:
        return {6: 3, 3: 3 if chapter % 2 else 2, 1: 2, 5: 2}.get(place, 1)
    if level < 1000:
        return {6: 3, 3: 3, 1: 2, 4: 2, 5: 2}.get(place, 1)
    return {6: 3, 3: 3, 5: 3 if chapter % 2 else 2, 0: 2 if chapter % 2 else 1, 1: 2, 4: 2}.get(place, 1)


def level_shape(level, difficulty, rng):
    if level <= LAST_FLAT_LEVEL:
        return (len(EARLY_LEVELS[level]),)  # every group on the board
    if level == FIRST_RESERVE[0]:
        return FIRST_RESERVE[1]
    for end, table in SHAPES:
        if level < end:
            options = table[difficulty]
            return options[rng.below(len(options))]
    raise GenerationError(f"no board shape for level {level}")


def group_mix(level, difficulty, count):
    """How many groups of difficulty 3 and 2 a level takes; the rest are plain."""
    if level <= LAST_FLAT_LEVEL:
        return 0, 0
    band = 0 if level < 100 else 1 if level < 500 else 2 if level < 1000 else 3
    hard = {1: 0, 2: (0, 1, 1, 1)[band], 3: (1, 2, 2, 3)[band]}[difficulty]
    medium = {1: (1, 1, 2, 2)[band], 2: (2, 3, 3, 4)[band], 3: (2, 3, 3, 4)[band]}[difficulty]
    return hard, min(medium, count - hard - 1)


def herring_target(level, difficulty):
    if level <= LAST_FLAT_LEVEL:
        return 0
    band = 0 if level < 50 else 1 if level < 200 else 2 if level < 1000 else 3
    return (band + difficulty - 1) // 2 + (1 if difficulty == 3 else 0)


def kind_cap(level, kind):
    """Fill-in-the-blank and word-play groups are capped so every level keeps plain groups."""
    if kind in ("blanks", "wordplay"):
        return 1 if level < 150 else 2
    return MAX_GROUPS


# ---------------------------------------------------------------- level rules shared by generator and checker

def herrings(words_by_group, fits_by_group):
    """Words that also fit the title of another group of the level."""
    found = set()
    for i, words in enumerate(words_by_group):
        for w in words:
            if any(w.lower() in fits for j, fits in enumerate(fits_by_group) if j != i):
                found.add(w.lower())
    return found


def second_split(words_by_group, fits_by_group):
    """Another partition of the level's words into its groups, or None."""
    n = len(words_by_group)
    owner = {w.lower(): i for i, ws in enumerate(words_by_group) for w in ws}
    options = {w: [i for i in range(n) if w in fits_by_group[i]] or [owner[w]] for w in owner}
    intended = frozenset(frozenset(w.lower() for w in ws) for ws in words_by_group)
    room = [4] * n
    for w, opts in options.items():
        if len(opts) == 1:
            room[opts[0]] -= 1
    if min(room, default=0) < 0:
        return None
    free = sorted((w for w, o in options.items() if len(o) > 1), key=lambda w: len(options[w]))
    chosen = {}

    def search(k):
        if k == len(free):
            if any(room):
                return None
            split = {}
            for w, opts in options.items():
                split.setdefault(chosen.get(w, opts[0]), set()).add(w)
            if frozenset(frozenset(s) for s in split.values()) != intended:
                return {w: i for w, i in chosen.items() if i != owner[w]}
            return None
        w = free[k]
        for i in options[w]:
            if room[i]:
                room[i] -= 1
                chosen[w] = i
                moved = search(k + 1)
                room[i] += 1
                if moved is not None:
                    return moved
        chosen.pop(w, None)
        return None

    return search(0)


def stuck_board(groups, rows, whole):
    """Looks for a board the level can reach on which no group is complete before the win.

    The board starts with the first `whole` groups complete and two tiles drawn from each
    later group until the rows are full; each found group frees four cells that reserve tiles
    refill, preferring the group with the most tiles on the board. Groups showing the same
    number of tiles behave alike, so a board is kept as counts: complete groups, and groups
    showing 0-3 tiles with some still in reserve. Where the game takes the first reserve tile
    in list order, every reserve group is tried, which covers that choice and every tie.
    Returns a description of such a board, or None."""
    if groups <= rows or whole < 0 or whole > rows:
        return None
    later, needed = groups - whole, (rows - whole) * 4
    if needed > 2 * later:
        return None
    seen = set()

    def refill(complete, counts, entries):
        reserve = sum(c * (4 - j) for j, c in enumerate(counts))
        if entries == 0 or reserve == 0:
            yield complete, counts
            return
        if complete:
            choices = [j for j in range(4) if counts[j]]
        else:
            shown = [j for j in range(1, 4) if counts[j]]
            choices = [max(shown)] if shown else [0]
        for j in choices:
            nxt = list(counts)
            nxt[j] -= 1
            if j + 1 == 4:
                yield from refill(complete + 1, tuple(nxt), entries - 1)
            else:
                nxt[j + 1] += 1
                yield from refill(complete, tuple(nxt), entries - 1)

    def visit(complete, counts):
        if (complete, counts) in seen:
            return None
        seen.add((complete, counts))
        waiting = sum(counts)
        if complete == 0:
            if waiting:
                found = groups - waiting
                tiles = sum(c * j for j, c in enumerate(counts))
                return (f"after {found} found group(s) the board shows {tiles} tiles and no complete group, "
                        f"{sum(c * (4 - j) for j, c in enumerate(counts))} tiles wait off the board")
            return None
        for state in refill(complete - 1, counts, 4):
            problem = visit(*state)
            if problem:
                return problem
        return None

    for two in range(needed // 2 + 1):
        one = needed - 2 * two
        none = later - one - two
        if none >= 0:
            problem = visit(whole, (none, one, two, 0))
            if problem:
                return problem
    return None


def parse_ref(ref):
    """(key, variant) of a level's group reference, or None when it is malformed."""
    parts = ref.split("-")
    if len(parts) == 1:
        return ref, 0
    if len(parts) == 2 and parts[1].isdigit() and parts[1] == str(int(parts[1])):
        return parts[0], int(parts[1])
    return None


# ---------------------------------------------------------------- generator

@dataclass
class Catalogue:
    levels: dict          # level number -> record
    stats: dict


def build_catalogue(groups):
    rng = Rng(SEED)
    index = index_pool(groups)
    by_key, fits = index.by_key, index.fits
    last_use, uses, variant_uses = {}, {g.key: 0 for g in groups}, {}
    sets, levels = set(), {}
    herring_total = 0
    for level in range(1, LEVEL_COUNT + 1):
        difficulty = level_difficulty(level)
        shape = level_shape(level, difficulty, rng)
        count = shape[0]
        if level in EARLY_LEVELS:
            picked = pinned_groups(level, by_key)
        else:
            picked = pick_level(level, difficulty, count, groups, index, last_use, uses, variant_uses, rng, sets)
        keyset = frozenset(k for k, _ in picked)
        sets.add(keyset)
        herring_total += len(herrings([by_key[k].variants[v] for k, v in picked], [fits[k] for k, _ in picked]))
        for k, v in picked:
            last_use[k] = level
            uses[k] += 1
            variant_uses[(k, v)] = variant_uses.get((k, v), 0) + 1
        record = {}
        if difficulty != META["d"]:
            record["d"] = difficulty
        if len(shape) == 3:
            if shape[1] != META["r"]:
                record["r"] = shape[1]
            if shape[2] != META["g"]:
                record["g"] = shape[2]
        record["ws"] = [k if v == 0 else f"{k}-{v}" for k, v in picked]
        levels[level] = record
    return Catalogue(levels, {"herrings": herring_total})


def pick_level(level, difficulty, count, groups, index, last_use, uses, variant_uses, rng, sets):
    banned = set()
    for attempt in range(60):
        picked = pick_groups(level, difficulty, count, groups, index, last_use, uses, variant_uses, rng,
                             attempt, banned)
        if picked is None:
            continue
        moved = second_split([index.by_key[k].variants[v] for k, v in picked], [index.fits[k] for k, _ in picked])
        if moved:
            # Leave out a group whose title takes another group's word, and try again.
            banned.add(picked[max(moved.values())][0])
            continue
        if frozenset(k for k, _ in picked) in sets:
            banned.add(picked[-1][0])
            continue
        return picked
    raise GenerationError(f"level {level}: no group set meets the rules (reuse distance {REUSE_DISTANCE}); "
                          "the pool needs more groups")


# Levels 1-15 as the tutorials and the test scripts know them, whatever the pool becomes.
# Level 1 is the walkthrough, plainest group first.
EARLY_LEVELS = {
    1: ["farm_animals", "rainbow", "weather", "furniture"],
    2: ["candy", "pizza_toppings", "berries", "things_in_a_hospital"],
    3: ["big_cats", "stationery", "fabrics", "crafts"],
    4: ["gardening", "compass", "shapes", "subjects"],
    5: ["garden_birds", "accessories", "utensils", "flowers"],
    6: ["rainy_day", "senses", "length_units", "greetings", "buildings"],
    7: ["school_staff", "building_site", "autumn", "vegetables_green"],
    8: ["picnic", "mexican_food", "horses", "fish", "hotel"],
    9: ["hats", "fantasy", "nuts", "birds_of_prey", "cold_drinks"],
    10: ["trades", "makeup", "waters", "baby_things", "spring"],
    11: ["amphibians", "card_suits", "post_office", "playground", "languages"],
    12: ["genres", "water_sports", "months", "big", "organs", "europe"],
    13: ["reptiles", "insects", "herbs", "in_the_classroom", "continents"],
    14: ["fairground", "time_units", "ball_sports", "bugs_garden", "car_parts"],
    15: ["weekdays", "ways_to_cook", "wind", "shellfish", "planets", "chess"],
}


@dataclass
class PoolIndex:
    by_key: dict
    fits: dict       # key -> lower-case words that fit its title
    words: dict      # key -> lower-case words of each variant
    partners: dict   # key -> keys whose words can be red herrings with it
    title_words: dict  # key -> theme words of its title


def index_pool(groups):
    fits = {g.key: g.fits for g in groups}
    words = {g.key: [[w.lower() for w in v] for v in g.variants] for g in groups}
    owners = {}
    for g in groups:
        for w in fits[g.key]:
            owners.setdefault(w, set()).add(g.key)
    partners = {g.key: set() for g in groups}
    for g in groups:
        for w in {w for v in words[g.key] for w in v}:
            for other in owners.get(w, ()):
                if other != g.key:
                    partners[g.key].add(other)
                    partners[other].add(g.key)
    return PoolIndex({g.key: g for g in groups}, fits, words, partners, {g.key: title_words(g.title) for g in groups})


def pinned_groups(level, by_key):
    picked = [parse_ref(ref) for ref in EARLY_LEVELS[level]]
    for key, variant in picked:
        if key not in by_key or variant >= len(by_key[key].variants):
            raise GenerationError(f"level {level}: the pinned group '{key}' (variant {variant}) is not in the pool")
    return picked


def recently_used(level, last):
    return last is not None and (level - last < REUSE_DISTANCE or chapter_of(level) == chapter_of(last))


def pick_groups(level, difficulty, count, groups, index, last_use, uses, variant_uses, rng, attempt, banned):
    hard, medium = group_mix(level, difficulty, count)
    wanted = [3] * hard + [2] * medium + [1] * (count - hard - medium)
    target = herring_target(level, difficulty)
    allowed = target + 1 + (attempt > 30)
    eligible = [g for g in groups if g.key not in banned and not recently_used(level, last_use.get(g.key))]
    order = {g.key: (uses[g.key], rng.below(1 << 30)) for g in eligible}
    eligible.sort(key=lambda g: order[g.key])
    picked, used_words, fitting, kinds, titles, near = [], set(), {}, {}, set(), set()
    theme_words = set()
    herring_count = 0

    def variant_for(g, need_herring):
        for v in sorted(range(len(g.variants)), key=lambda v: (variant_uses.get((g.key, v), 0), v)):
            ws = index.words[g.key][v]
            if used_words.intersection(ws):
                continue
            added = sum(1 for w in ws if w in fitting) + len(used_words & index.fits[g.key])
            if herring_count + added <= allowed and (added or not need_herring):
                return v, added
        return None

    def usable(g, want, spread):
        return (abs(g.difficulty - want) == spread and g.key not in near and g.title.lower() not in titles
                and not theme_words & index.title_words[g.key] and kinds.get(g.kind, 0) < kind_cap(level, g.kind))

    for slot, want in enumerate(wanted):
        best = None
        if herring_count < target and slot > 0:
            close = near_partners(index, picked)
            for spread in (0, 1):
                for g in eligible:
                    if g.key in close and usable(g, want, spread):
                        choice = variant_for(g, True)
                        if choice:
                            best = (g, *choice)
                            break
                if best:
                    break
        for spread in (0, 1, 2):
            if best:
                break
            for g in eligible:
                if usable(g, want, spread):
                    choice = variant_for(g, False)
                    if choice:
                        best = (g, *choice)
                        break
        if best is None:
            return None
        g, v, added = best
        picked.append((g.key, v))
        near.add(g.key)
        used_words.update(index.words[g.key][v])
        for w in index.fits[g.key]:
            fitting[w] = fitting.get(w, 0) + 1
        kinds[g.kind] = kinds.get(g.kind, 0) + 1
        titles.add(g.title.lower())
        theme_words.update(index.title_words[g.key])
        herring_count += added
    # Easier groups first: the groups that start whole on the board are the plain ones.
    tiebreak = {k: rng.below(1 << 30) for k, _ in picked}
    picked.sort(key=lambda kv: (index.by_key[kv[0]].difficulty, tiebreak[kv[0]]))
    return picked


def near_partners(index, picked):
    found = set()
    for k, _ in picked:
        found |= index.partners[k]
    return found


# ---------------------------------------------------------------- writing

def dump(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def render_levels(levels):
    lines = [f"{dump(str(n))}:{dump(levels[n])}" for n in sorted(levels)]
    return '{"Meta":' + dump(META) + ',"Levels":{\n' + ",\n".join(lines) + "\n}}\n"


def render_map(entries):
    return "{\n" + ",\n".join(f"{dump(k)}:{dump(v)}" for k, v in entries) + "\n}\n"


def render_all(groups, catalogue):
    return {
        "levels.json": render_levels(catalogue.levels),
        "groups.json": render_map((g.key, ["|".join(v) for v in g.variants]) for g in groups),
        "group_ids.json": render_map((g.key, g.title) for g in groups),
    }


def render_remote(levels, page_size):
    pages = {"LevelsMeta.json": dump(META) + "\n"}
    for first in range(1, LEVEL_COUNT + 1, page_size):
        last = first + page_size - 1
        page = {n: levels[n] for n in levels if first <= n <= last}
        pages[f"Levels_{first}_{last}.json"] = render_map((str(n), page[n]) for n in sorted(page))
    return pages


def write_files(directory, files):
    os.makedirs(directory, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(directory, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


# ---------------------------------------------------------------- checker

def resolved(record, meta, name):
    value = record.get(name)
    if value is None and isinstance(meta, dict):
        value = meta.get(name)
    return FIXED_DEFAULTS[name] if value is None else value


def check_dictionaries(groups_doc, ids_doc, groups_file="groups.json", ids_file="group_ids.json"):
    problems = []
    if not isinstance(groups_doc, dict) or not isinstance(ids_doc, dict):
        return [f"{groups_file}: the group dictionaries must be JSON objects"]
    for key, variants in groups_doc.items():
        if "-" in key:
            problems.append(f"{groups_file}: key '{key}' holds '-' (a reference could never name it)")
        if key not in ids_doc:
            problems.append(f"{groups_file}: key '{key}' is absent from {ids_file}")
        if not isinstance(variants, list) or not variants:
            problems.append(f"{groups_file}: key '{key}' needs a list of variants")
            continue
        for i, variant in enumerate(variants):
            words = variant.split("|") if isinstance(variant, str) else []
            if len(words) != 4:
                problems.append(f"{groups_file}: key '{key}' variant {i} has {len(words)} words, not 4")
            for w in words:
                problems += [f"{groups_file}: key '{key}' word '{w}' {p}" for p in word_problems(w)]
    for key, title in ids_doc.items():
        if "-" in key:
            problems.append(f"{ids_file}: key '{key}' holds '-' (a reference could never name it)")
        if key not in groups_doc:
            problems.append(f"{ids_file}: key '{key}' is absent from {groups_file}")
        if not isinstance(title, str):
            problems.append(f"{ids_file}: key '{key}' needs a text title")
            continue
        problems += [f"{ids_file}: key '{key}' title '{title}' {p}" for p in title_problems(title)]
    return problems


def check_levels(doc, groups_doc, ids_doc, pool, levels_file="levels.json"):
    """Every rule a level must meet to play; returns the problems found."""
    if not isinstance(doc, dict) or not isinstance(doc.get("Levels"), dict):
        return [f"{levels_file}: needs an object with \"Meta\" and \"Levels\""]
    meta, levels = doc.get("Meta"), doc["Levels"]
    problems = []
    if not isinstance(meta, dict) or not isinstance(meta.get("d"), int):
        problems.append(f"{levels_file}: \"Meta\" needs a difficulty \"d\"")
    for key in levels:
        if not (key.isdigit() and key == str(int(key)) and 1 <= int(key) <= LEVEL_COUNT):
            problems.append(f"{levels_file}: level key '{key}' is not a level number from 1 to {LEVEL_COUNT}")
    for level in range(1, LEVEL_COUNT + 1):
        if str(level) not in levels:
            problems.append(f"{levels_file}: level {level} is missing")
            continue
        problems += [f"{levels_file}: level {level}: {p}"
                     for p in level_problems(level, levels[str(level)], meta, groups_doc, ids_doc, pool)]
    return problems


def level_problems(level, record, meta, groups_doc, ids_doc, pool):
    if not isinstance(record, dict) or not isinstance(record.get("ws"), list):
        return ["needs an object with a list \"ws\""]
    problems = []
    values = {name: resolved(record, meta, name) for name in ("d", "l", "r", "g")}
    if values["d"] not in (1, 2, 3):
        problems.append(f"difficulty {values['d']!r} is not 1, 2 or 3")
    if not isinstance(values["l"], str):
        problems.append("language \"l\" must be text")
    rows, whole = values["r"], values["g"]
    if not isinstance(rows, int) or not isinstance(whole, int) or rows < 1 or whole < 0:
        return problems + [f"rows {rows!r} and whole groups {whole!r} must be whole numbers, rows at least 1"]
    refs = record["ws"]
    if not MIN_GROUPS <= len(refs) <= MAX_GROUPS:
        problems.append(f"{len(refs)} groups, not between {MIN_GROUPS} and {MAX_GROUPS}")
    groups, seen_words, seen_titles, word_count = [], {}, {}, 0
    for ref in refs:
        parsed = parse_ref(ref) if isinstance(ref, str) else None
        if parsed is None:
            problems.append(f"'{ref}': not a key or a key, '-' and a variant number")
            continue
        key, variant = parsed
        if key not in groups_doc or key not in ids_doc:
            absent = [f for f, d in (("groups.json", groups_doc), ("group_ids.json", ids_doc)) if key not in d]
            problems.append(f"'{ref}': key '{key}' is absent from {' and '.join(absent)}")
            continue
        variants = groups_doc[key]
        if not isinstance(variants, list) or variant >= len(variants):
            size = len(variants) if isinstance(variants, list) else 0
            problems.append(f"'{ref}': variant {variant} asked, key '{key}' has {size} variant(s)")
            continue
        words = variants[variant].split("|") if isinstance(variants[variant], str) else []
        word_count += len(words)
        if len(words) != 4:
            problems.append(f"'{ref}': variant {variant} has {len(words)} words, not 4")
        for w in words:
            if w.lower() in seen_words:
                problems.append(f"'{ref}': word '{w}' is also in '{seen_words[w.lower()]}' (case ignored)")
            seen_words.setdefault(w.lower(), ref)
        title = ids_doc[key]
        if isinstance(title, str):
            if title.lower() in seen_titles:
                problems.append(f"'{ref}': title '{title}' is also the title of '{seen_titles[title.lower()]}'")
            seen_titles.setdefault(title.lower(), ref)
        groups.append((ref, key, words))
    problems += shared_title_word_problems([(ref, ids_doc[key]) for ref, key, _ in groups])
    if word_count % 4:
        problems.append(f"{word_count} words, not a multiple of 4")
    if whole > rows:
        problems.append(f"g {whole} whole groups above the {rows} rows")
    if len(refs) > rows and len(refs) - whole < 2 * (rows - whole):
        problems.append(f"{len(refs)} groups on {rows} rows with g {whole}: {len(refs) - whole} later groups, "
                        f"the rows need at least {2 * (rows - whole)}")
    if problems:
        return problems
    fits = [pool[key].fits if key in pool else {w.lower() for v in groups_doc[key] for w in v.split("|")}
            for _, key, _ in groups]
    words = [ws for _, _, ws in groups]
    moved = second_split(words, fits)
    if moved:
        titles = {i: ids_doc[groups[i][1]] for i in moved.values()}
        shown_moves = ", ".join(f"'{w}' under '{titles[i]}'" for w, i in sorted(moved.items()))
        problems.append(f"a second split into the groups exists: {shown_moves}")
    stuck = stuck_board(len(groups), rows, whole)
    if stuck:
        problems.append(f"g {whole} on {rows} rows can get stuck: {stuck}")
    problems += tutorial_problems(level, values["d"], len(groups), rows, groups, words, fits, pool)
    return problems


def shared_title_word_problems(titled):
    """Two titles of one level naming the same theme word ("Fish" and "Flat Fish") read as one topic."""
    problems, seen = [], []
    for ref, title in titled:
        if not isinstance(title, str):
            continue
        words = title_words(title)
        for other_ref, other_title, other_words in seen:
            shared = words & other_words
            if shared and title.lower() != other_title.lower():  # equal titles have their own message
                problems.append(f"'{ref}': title '{title}' repeats the title word '{min(shared)}' "
                                f"of '{other_title}' ('{other_ref}')")
        seen.append((ref, title, words))
    return problems


def tutorial_problems(level, difficulty, count, rows, groups, words, fits, pool):
    problems = []
    if level in TUTORIAL_LEVELS and difficulty != 1:
        problems.append(f"the {TUTORIAL_LEVELS[level]} tutorial level must be EASY (d 1)")
    if level <= LAST_FLAT_LEVEL and count > rows:
        problems.append(f"groups wait off the board before level {LAST_FLAT_LEVEL + 1}: "
                        "the drop tutorial must come after the booster and store tutorials")
    if level == 1:
        if count != 4:
            problems.append(f"the walkthrough level has {count} groups, not 4")
        ref, key, _ = groups[0]
        levels_of = [pool[k].difficulty if k in pool else None for _, k, _ in groups]
        if None in levels_of or levels_of[0] != 1 or levels_of[0] > min(levels_of):
            problems.append(f"'{ref}': the walkthrough's first group must be a plain group (difficulty 1)")
        if herrings(words, fits) & {w.lower() for w in words[0]} or any(
                w.lower() in fits[0] for ws in words[1:] for w in ws):
            problems.append(f"'{ref}': the walkthrough's first group shares words with another title")
    return problems


def chapter_of(level):
    return (level - 1) // CHAPTER


def check_curve(levels):
    """Rules of the whole catalogue: keys recur only far apart and never within a chapter,
    no group set twice."""
    problems, last, sets = [], {}, {}
    for level in sorted(levels):
        keys = frozenset(parse_ref(r)[0] for r in levels[level]["ws"])
        if keys in sets:
            problems.append(f"level {level}: the same groups as level {sets[keys]}")
        sets.setdefault(keys, level)
        for key in sorted(keys):
            if key in last and chapter_of(level) == chapter_of(last[key]):
                first = chapter_of(level) * CHAPTER + 1
                problems.append(f"level {level}: key '{key}' is also in level {last[key]} of the same chapter "
                                f"(levels {first}-{first + CHAPTER - 1})")
            elif key in last and level - last[key] < REUSE_DISTANCE:
                problems.append(f"level {level}: key '{key}' recurs {level - last[key]} levels after "
                                f"level {last[key]}, less than {REUSE_DISTANCE}")
            last[key] = level
    return problems


def check_pins(levels, pins=None):
    """The early levels the tutorials and the test scripts are written for must stay as pinned."""
    pins = EARLY_LEVELS if pins is None else pins
    problems = []
    for level, refs in sorted(pins.items()):
        record = levels.get(level)
        found = record.get("ws") if isinstance(record, dict) else None
        if found != refs:
            problems.append(f"level {level}: groups {found} differ from the pinned early level {refs}")
    return problems


def smallest_reuse(levels):
    last, best = {}, None
    for level in sorted(levels):
        for ref in levels[level]["ws"]:
            key = parse_ref(ref)[0]
            if key in last:
                best = level - last[key] if best is None else min(best, level - last[key])
            last[key] = level
    return best


def check_fresh(assets_dir, fresh):
    problems = []
    for name, text in fresh.items():
        path = os.path.join(assets_dir, name)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                committed = f.read()
        except OSError:
            problems.append(f"{shown(path)}: missing; run: python3 tools/content/content.py generate")
            continue
        if committed != text:
            problems.append(f"{shown(path)}: differs from a fresh run; run: python3 tools/content/content.py generate")
    return problems


def load_json(path, problems):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f"{shown(path)}: cannot be read as JSON: {e}")
        return None


# ---------------------------------------------------------------- commands

def counted(items):
    found = {}
    for item in items:
        found[item] = found.get(item, 0) + 1
    return ", ".join(f"{k}: {v}" for k, v in sorted(found.items()))


def summary(groups, levels, herring_count=None):
    level_difficulty_counts = {d: sum(1 for r in levels.values() if r.get("d", META["d"]) == d) for d in (1, 2, 3)}
    reserve = [n for n, r in levels.items() if len(r["ws"]) > r.get("r", META["r"])]
    sizes = [len(levels[n]["ws"]) for n in sorted(levels)]
    lines = [
        f"groups: {len(groups)}",
        f"  by difficulty: {counted(g.difficulty for g in groups)}",
        f"  by kind: {counted(g.kind for g in groups)}",
        f"  by file: {counted(os.path.basename(g.where.rsplit(':', 1)[0]) for g in groups)}",
        f"variants: {sum(len(g.variants) for g in groups)}",
        f"levels: {len(levels)} (EASY {level_difficulty_counts[1]}, MEDIUM {level_difficulty_counts[2]}, "
        f"HARD {level_difficulty_counts[3]})",
        f"reserve levels: {len(reserve)} (first {min(reserve, default=None)})",
        f"groups a level: {min(sizes)}-{max(sizes)}, {sum(sizes) / len(sizes):.2f} on average; "
        f"levels 1-500: {sum(sizes[:500]) / len(sizes[:500]):.2f}, "
        f"2001-2500: {sum(sizes[2000:]) / max(1, len(sizes[2000:])):.2f}",
    ]
    if herring_count is not None:
        lines.append(f"red herrings: {herring_count} words")
    lines.append(f"smallest reuse distance: {smallest_reuse(levels)} levels (at least {REUSE_DISTANCE} asked)")
    return "\n".join(lines)


def command_generate(args):
    started = time.perf_counter()
    try:
        groups = parse_pool(args.pool)
        catalogue = build_catalogue(groups)
    except PoolError as e:
        print("\n".join(e.problems), file=sys.stderr)
        print("nothing written", file=sys.stderr)
        return 1
    except GenerationError as e:
        print(f"{e}\nnothing written", file=sys.stderr)
        return 1
    write_files(args.out, render_all(groups, catalogue))
    if args.remote:
        write_files(args.remote, render_remote(catalogue.levels, args.page_size))
    print(summary(groups, catalogue.levels, catalogue.stats["herrings"]))
    print(f"generated in {time.perf_counter() - started:.2f} s")
    return 0


def command_check(args):
    started = time.perf_counter()
    problems = []
    try:
        groups = parse_pool(args.pool)
    except PoolError as e:
        print("\n".join(e.problems), file=sys.stderr)
        return 1
    pool = {g.key: g for g in groups}
    try:
        catalogue = build_catalogue(groups)
        problems += check_fresh(args.assets, render_all(groups, catalogue))
    except GenerationError as e:
        problems.append(str(e))
    paths = {name: os.path.join(args.assets, name) for name in FILES}
    docs = {name: load_json(path, problems) for name, path in paths.items()}
    if None not in docs.values():
        names = {name: shown(path) for name, path in paths.items()}
        problems += check_dictionaries(docs["groups.json"], docs["group_ids.json"],
                                       names["groups.json"], names["group_ids.json"])
        problems += check_levels(docs["levels.json"], docs["groups.json"], docs["group_ids.json"], pool,
                                 names["levels.json"])
        levels = {int(k): v for k, v in docs["levels.json"]["Levels"].items()} if not problems else None
        if levels is not None:
            problems += [f"{names['levels.json']}: {p}" for p in check_curve(levels) + check_pins(levels)]
    for p in problems:
        print(p, file=sys.stderr)
    elapsed = time.perf_counter() - started
    if problems:
        print(f"{len(problems)} problem(s) in {elapsed:.2f} s", file=sys.stderr)
        return 1
    print(summary(groups, levels))
    print(f"content ok: {len(groups)} groups, {LEVEL_COUNT} levels, checked in {elapsed:.2f} s")
    return 0


def command_level(args):
    problems = []
    docs = {name: load_json(os.path.join(args.assets, name), problems) for name in FILES}
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    record = docs["levels.json"]["Levels"].get(str(args.number))
    if record is None:
        print(f"level {args.number} is not in the catalogue", file=sys.stderr)
        return 1
    for ref in record["ws"]:
        key, variant = parse_ref(ref)
        print("|".join([ref, docs["group_ids.json"][key], docs["groups.json"][key][variant]]))
    return 0


def review_table(levels, pool, every):
    """A Markdown table of every `every`th level: its groups and its red herrings, for a read-through."""
    rows = ["| level | d | groups (title: words) | red herrings (word: the other title it fits) |",
            "|---|---|---|---|"]
    for number in range(every, LEVEL_COUNT + 1, every):
        record = levels[number]
        picked = [parse_ref(ref) for ref in record["ws"]]
        groups = [(pool[k].title, pool[k].variants[v]) for k, v in picked]
        fits = [pool[k].fits for k, _ in picked]
        shown = "; ".join(f"{title}: {', '.join(words)}" for title, words in groups)
        herrings = []
        for i, (_, words) in enumerate(groups):
            for w in words:
                others = [groups[j][0] for j in range(len(groups)) if j != i and w.lower() in fits[j]]
                if others:
                    herrings.append(f"{w}: {', '.join(others)}")
        rows.append(f"| {number} | {record.get('d', META['d'])} | {shown} | {'; '.join(herrings) or '-'} |")
    return "\n".join(rows) + "\n"


def command_review(args):
    try:
        groups = parse_pool(args.pool)
    except PoolError as e:
        print("\n".join(e.problems), file=sys.stderr)
        return 1
    problems = []
    doc = load_json(os.path.join(args.assets, "levels.json"), problems)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    levels = {int(k): v for k, v in doc["Levels"].items()}
    print(review_table(levels, {g.key: g for g in groups}, args.every), end="")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description="Quadrelle level content")
    parser.add_argument("--pool", default=POOL_DIR, help="folder of the pool files")
    sub = parser.add_subparsers(dest="command", required=True)
    gen = sub.add_parser("generate", help="write levels.json, groups.json and group_ids.json")
    gen.add_argument("--out", default=ASSETS_DIR, help="folder for the three files (default assets/)")
    gen.add_argument("--remote", help="also write LevelsMeta.json and the Levels_<first>_<last>.json pages here")
    gen.add_argument("--page-size", type=int, default=PAGE_SIZE, help="levels a page (level_distance)")
    check = sub.add_parser("check", help="check the pool and the committed files")
    check.add_argument("--assets", default=ASSETS_DIR)
    review = sub.add_parser("review", help="print a Markdown table of every Nth level's groups and red herrings")
    review.add_argument("--every", type=int, default=50)
    review.add_argument("--assets", default=ASSETS_DIR)
    level = sub.add_parser("level", help="print a level's groups as ref|title|word|word|word|word")
    level.add_argument("number", type=int)
    level.add_argument("--assets", default=ASSETS_DIR)
    args = parser.parse_args(argv)
    if args.command == "generate" and args.page_size < 1:
        parser.error("--page-size must be positive")
    commands = {"generate": command_generate, "check": command_check, "level": command_level,
                "review": command_review}
    return commands[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
