"""Fixtures for the content checker: each rule rejects a small broken catalogue with its own message."""
import copy
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content as C  # noqa: E402
import assets as A  # noqa: E402  (puts tools/art and tools/sound on the path)
import icons  # noqa: E402
import level_script  # noqa: E402
import pictures  # noqa: E402
import store  # noqa: E402
import synth  # noqa: E402
import texts  # noqa: E402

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
    add_group(docs, pool, "owls | 1 | Raptors | owl, Hawk, Eagle, Falcon")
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


def repeated_title_word(docs, pool):
    # "Shades" and "Shade" are one word once the plural goes; "of" is minor.
    add_group(docs, pool, "reds | 2 | Red Shades | Crimson, Scarlet, Maroon, Cherry")
    level(docs, 20)["ws"] = ["birds", "trees", "blues", "reds"]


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
    (repeated_title_word, "'reds': title 'Red Shades' repeats the title word 'shade' of 'Shades of Blue' ('blues')"),
]


# ---------------------------------------------------------------- rules of the whole catalogue

def catalogue_base():
    """Levels that pass the catalogue rules: the pinned early levels, then groups used once each."""
    levels = {n: {"ws": list(refs)} for n, refs in C.EARLY_LEVELS.items()}
    levels.update({n: {"ws": [f"k{n}a", f"k{n}b-1"]} for n in range(16, 401)})
    return levels


def chapter_repeats_a_group(levels):
    levels[23]["ws"].append("k22a")  # levels 22-28 are one chapter


def group_recurs_too_soon(levels):
    levels[300]["ws"].append(f"k{300 - C.REUSE_DISTANCE + 1}a")


def early_level_changed(levels):
    levels[7]["ws"][-1] = "new_group"


def early_level_missing(levels):
    del levels[3]


def same_set_twice(levels):
    levels[400]["ws"] = ["k100b-2", "k100a"]  # far enough apart for any reuse distance


CATALOGUE_FIXTURES = [
    (chapter_repeats_a_group, "level 23: key 'k22a' is also in level 22 of the same chapter (levels 22-28)"),
    (group_recurs_too_soon, f"level 300: key 'k{301 - C.REUSE_DISTANCE}a' recurs {C.REUSE_DISTANCE - 1} levels"),
    (early_level_changed, "level 7: groups ['school_staff', 'building_site', 'autumn', 'new_group'] differ from "
                          "the pinned early level ['school_staff', 'building_site', 'autumn', 'vegetables_green']"),
    (early_level_missing, "level 3: groups None differ from the pinned early level"),
    (same_set_twice, "level 400: the same groups as level 100"),
]


def catalogue_problems(levels):
    return C.check_curve(levels) + C.check_pins(levels)


# ---------------------------------------------------------------- shipped assets besides the levels

def quick_sound(seconds, loud=0.3):
    """A plain tone standing in for a synthesised sound (the real ones take seconds to make)."""
    return synth.wav_bytes(synth.finish(synth.voice(440, seconds, decay=1), fade=seconds < 2))


_ASSET_BASE = []


def asset_base():
    """Fresh store files, data assets, texts and art, with stand-in sounds: passes every check."""
    if not _ASSET_BASE:
        _ASSET_BASE.append(make_asset_base())
    docs, files, raw = _ASSET_BASE[0]
    return A.Content(copy.deepcopy(docs), set(files), dict(raw))


def make_asset_base():
    picture_files, titles = pictures.render()
    icon_files = icons.render()
    docs = {**store.documents(), **A.data_documents(), A.TEXTS_FILE: texts.merge({})}
    raw = {f"icons/{n}": t.encode() for n, t in icon_files.items() if n[:-len(".svg")] not in A.CHEST_SPRITES}
    bundles = A.bundle_files(titles, picture_files, icon_files)
    raw.update(bundles)
    docs.update({n: json.loads(b) for n, b in bundles.items() if n.endswith(".json")})
    raw.update({f"sounds/{n}": quick_sound(0.2) for n in A.SOUND_EFFECTS})
    raw.update({f"sounds/{n}": quick_sound(10) for n in A.SOUND_MUSIC})
    return json.loads(json.dumps(docs)), set(docs) | set(raw), raw


def data(content, name):
    return content.docs[f"data/{name}.json"]


def bundle_data(content, name):
    return content.docs[f"bundles/data/{name}.json"]


def ship(content, name, doc):
    content.docs[name] = doc
    content.files.add(name)
    content.raw[name] = A.json_text(doc).encode()


def unship(content, name):
    content.files.discard(name)
    content.docs.pop(name, None)
    content.raw.pop(name, None)


def unknown_product(c):
    c.docs["Shop.json"]["Coins"].append({"id": "coin_pack_9", "rws": [{"type": 0, "A": 100}]})


def unsold_product(c):
    c.docs["Products.json"]["coin_pack_7"] = {"Adj": "tk9999", "Type": 0}


def consumable_no_ads(c):
    c.docs["Products.json"]["no_ads"]["Type"] = 0


def no_ads_without_no_ads(c):
    c.docs["Shop.json"]["NoAds"]["rws"] = [{"type": 0, "A": 100}]


def booster_packs_out_of_order(c):
    packs = c.docs["Shop.json"]["IapBoosters"]
    packs[0], packs[1] = packs[1], packs[0]


def daily_key_twice(c):
    daily = c.docs["Shop.json"]["Daily"]
    daily[1]["Key"] = daily[0]["Key"]


def shop_section_missing(c):
    del c.docs["Shop.json"]["Boosters"]


def chest_in_chapter_bundle(c):
    c.docs["ChapterBundlesNew.json"]["defaultChapterBundle"]["rws"].append(
        {"type": 9, "A": 1, "I": "daily", "O": "7", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 10}]}})


def chest_without_contents(c):
    c.docs["ChapterBundlesNew.json"]["defaultChapterBundle"]["rws"].append(
        {"type": 9, "A": 1, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": []}})


def chest_holding_a_pick_box(c, box):
    c.docs["ChapterBundlesNew.json"]["defaultChapterBundle"]["rws"].append(
        {"type": 9, "A": 1, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": [box]}})


def pick_box_of_boosters(c):
    chest_holding_a_pick_box(c, {"type": 12, "A": 1, "BType": "pickbox", "Rws": [
        {"type": 1, "A": 1}, {"type": 2, "A": 2}, {"type": 3, "A": 2}]})


def pick_box_without_options(c):
    chest_holding_a_pick_box(c, {"type": 12, "A": 1, "BType": "pickbox"})


def pick_box_with_unknown_picture(c):
    chest_holding_a_pick_box(c, {"type": 12, "A": 1, "BType": "crate", "Rws": [{"type": 0, "A": 10}]})


def pick_box_of_puzzle_pieces(c):
    chest_holding_a_pick_box(c, {"type": 12, "A": 1, "BType": "pickbox", "Rws": [{"type": 7, "A": 1}]})


def booster_row_off_price(c):
    c.docs["Shop.json"]["Boosters"][0]["c"]["A"] = 300


def chapter_bundle_missing(c):
    del c.docs["ChapterBundlesNew.json"]["chapterBundle2"]


def keep_playing_bundle_renamed(c):
    bundles = c.docs["BundlesNew.json"]
    bundles["bundle_tough"] = bundles.pop("bundle_hard")


def short_key_changed(c):
    data(c, "ShortKeys")["_items"]["Asset"] = "A"


def short_keys_shared(c):
    data(c, "ShortKeys")["_items"]["Segment"] = "Pr"


def short_key_literal(c):
    data(c, "ShortKeys")["_items"]["Locked"] = "Dt"


def missing_icon(c):
    c.files.discard("icons/magnifier.svg")


def mission_without_icon(c):
    del data(c, "IconVisualDatas")["Datas"]["FirstTry"]


def event_id_without_icon(c):
    c.docs["Events.json"] = {"summer": {"StartLevel": 20, "EventData": {"type": 2, "ID": "summerstreak"}}}


def offer_look_unknown(c):
    c.docs["Stores.json"] = {"Offers": {"Default": {"no_ads": {"I": "NoAds", "As": "offer_gold", "Left": 1}}}}


def offer_choice_unknown(c):
    entry = c.docs["samples/offers/Stores.json"]["Offers"]["Default"]["offer_choice_1"]
    entry["Prs"][2] = "offer_choice_9"


def offer_choice_slice_empty(c):
    entry = c.docs["samples/offers/Stores.json"]["Offers"]["Default"]["offer_choice_1"]
    entry["Cos"] = [2, len(entry["Rws"]) - 2]


def offer_look_missing(c):
    del bundle_data(c, "OfferVisualDataAssetReferences")["references"]["offer_noads"]


def chest_sprite_missing(c):
    del c.docs[A.CHEST_ATLAS_FILE]["sprites"]["chest_gold"]


def month_without_picture(c):
    del bundle_data(c, "PuzzleAssetReferences")["references"]["202703"]


def sixty_two_pieces(c):
    bundle_data(c, "PuzzleAssetReferences")["references"]["202504"].update({"columns": 31, "rows": 2})


def picture_title_lower_case(c):
    bundle_data(c, "PuzzleAssetReferences")["references"]["202601"]["title"] = "snowman friends"


def data_asset_not_catalogued(c):
    ship(c, "bundles/data/SpringChests.json", {"type": "ChestVisualDatas", "datas": []})


def catalogued_look_missing(c):
    unship(c, "bundles/looks/Offers/OfferPopupItem.json")


def look_names_missing_key(c):
    bundle_data(c, "EventVisualDataAssetReferences")["references"]["word_points"] = "Looks/Events/Words"


def month_names_missing_key(c):
    bundle_data(c, "PuzzleAssetReferences")["references"]["202505"]["reference"] = "Pictures/209905"


def month_picture_file_missing(c):
    unship(c, "bundles/pictures/202504.svg")


def table_without_type(c):
    del bundle_data(c, "EventVisualDataAssetReferences")["type"]


def built_in_table_without_type(c):
    del data(c, "BackgroundVisualDatas")["type"]


def table_of_unknown_type(c):
    bundle_data(c, "ChestVisualDatas")["type"] = "ChestVisualData"


def table_in_old_items_form(c):
    table = bundle_data(c, "OfferVisualDataAssetReferences")
    table["_items"] = table.pop("references")


def start_up_asset_not_catalogued(c):
    del c.docs[A.CATALOG_FILE]["assets"]["Data/ChestVisualDatas"]


def bundle_size_wrong(c):
    c.docs[A.CATALOG_FILE]["bundles"]["looks"]["size"] = 100


def look_without_template(c):
    del c.docs["bundles/looks/Events/LevelStreak.json"]["helped"]


def svg_with_text(c):
    c.raw["icons/coin.svg"] = b'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96"><text>5</text></svg>'


def loud_sound(c):
    c.raw["sounds/click.wav"] = synth.wav_bytes([0.0] + [0.99] * 2000 + [0.0])


def long_sound(c):
    c.raw["sounds/level_success.wav"] = quick_sound(2)


def text_missing(c):
    del c.docs[A.TEXTS_FILE]["TryAgain"]


def unknown_token(c):
    c.docs[A.TEXTS_FILE]["LevelNo"] = "Level {LEVEL}"


ASSET_FIXTURES = [
    (unknown_product, "Shop.json: Coins[6]: unknown product id 'coin_pack_9' (not in Products.json)"),
    (unsold_product, "Products.json: product 'coin_pack_7' is sold nowhere"),
    (consumable_no_ads, "product 'no_ads' grants no ads, so Products.json must make it non-consumable"),
    (no_ads_without_no_ads, "Shop.json: NoAds grants no reward of type 5"),
    (booster_packs_out_of_order, "IapBoosters start with reward types [2, 1, 3]"),
    (daily_key_twice, "Shop.json: Daily[1]: claim key 'daily_free_coins' is also the key of Daily[0]"),
    (shop_section_missing, "Shop.json: section 'Boosters' is missing"),
    (chest_in_chapter_bundle, "defaultChapterBundle.rws[1]: chest look 'daily'/'7' is not in the chest table"),
    (chest_without_contents, "defaultChapterBundle.rws[1].Rl.Rws: needs a non-empty reward list"),
    (pick_box_without_options, "defaultChapterBundle.rws[1].Rl.Rws[0].Rws: needs a non-empty reward list"),
    (pick_box_with_unknown_picture, "defaultChapterBundle.rws[1].Rl.Rws[0]: pick box picture \"BType\" 'crate' is not "
                                    "one of ['pickbox']"),
    (pick_box_of_puzzle_pieces, "defaultChapterBundle.rws[1].Rl.Rws[0].Rws[0]: reward type 7 is not a coin"),
    (booster_row_off_price, "Boosters[0]: 3 hint for 300 coins; the built-in price is 285 for 3"),
    (chapter_bundle_missing, "ChapterBundlesNew.json: bundle 'chapterBundle2' is missing"),
    (keep_playing_bundle_renamed, "BundlesNew.json: bundle 'bundle_hard' is missing"),
    (short_key_changed, "'Asset' must be stored as 'As', not 'A'"),
    (short_keys_shared, "'Segment' and 'Progress' share the short key 'Pr'"),
    (short_key_literal, "'Locked' is stored as 'Dt', a key saved state already spells literally"),
    (missing_icon, "data/IconVisualDatas.json: icon 'magnifier' names icons/magnifier.svg, which does not exist"),
    (mission_without_icon, "data/IconVisualDatas.json: no icon for 'FirstTry' (a mission kind)"),
    (event_id_without_icon, "no icon for 'summerstreak' (the event id at Events.json: summer.EventData)"),
    (offer_look_unknown, "Stores.json: Offers.Default.no_ads: \"As\" 'offer_gold' names no offer look"),
    (offer_choice_unknown, "samples/offers/Stores.json: Offers.Default.offer_choice_1.Prs[2]: unknown product id "
                           "'offer_choice_9'"),
    (offer_choice_slice_empty, "samples/offers/Stores.json: Offers.Default.offer_choice_1.Prs[2].rws: needs a "
                               "non-empty reward list"),
    (offer_look_missing, "data/OfferVisualDataAssetReferences.json: no look for 'offer_noads'"),
    (chest_sprite_missing, "chest 'daily' look '3' names sprite 'chest_gold', which the chest atlas 'Chests/Atlas' "
                           "lacks"),
    (month_without_picture, "data/PuzzleAssetReferences.json: month 202703 has no picture"),
    (sixty_two_pieces, "month 202504 has 62 pieces; a month of 30 days needs 30 to 60"),
    (picture_title_lower_case, "month 202601 title 'snowman friends' is not in title case"),
    (data_asset_not_catalogued, "bundles/data/SpringChests.json: is shipped but not in bundles/catalog.json"),
    (catalogued_look_missing, "bundles/catalog.json: 'Looks/Offers/OfferPopupItem' names "
                              "bundles/looks/Offers/OfferPopupItem.json, which does not exist"),
    (look_names_missing_key, "bundles/data/EventVisualDataAssetReferences.json: look 'word_points' names "
                             "'Looks/Events/Words', which is no data asset in bundles/catalog.json"),
    (month_names_missing_key, "month 202505 names 'Pictures/209905', which is no atlas in bundles/catalog.json"),
    (month_picture_file_missing, "bundles/pictures/202504.json: sprite '202504' names bundles/pictures/202504.svg, "
                                 "which does not exist"),
    (table_without_type, "bundles/data/EventVisualDataAssetReferences.json: needs a \"type\" naming its reader"),
    (built_in_table_without_type, "data/BackgroundVisualDatas.json: needs a \"type\" naming its reader"),
    (table_of_unknown_type, "bundles/data/ChestVisualDatas.json: type 'ChestVisualData' has no reader in the game"),
    (table_in_old_items_form, "bundles/data/OfferVisualDataAssetReferences.json: needs an object \"references\""),
    (start_up_asset_not_catalogued, "start-up data asset 'Data/ChestVisualDatas' is not catalogued"),
    (bundle_size_wrong, "bundles/catalog.json: bundle 'looks' says 100 bytes, but its files hold 1006"),
    (look_without_template, "bundles/looks/Events/LevelStreak.json: look 'level_streak' needs the template name "
                            "\"helped\""),
    (svg_with_text, "icons/coin.svg: uses <text>, which the game's SVG loader does not draw"),
    (loud_sound, "sounds/click.wav: peaks at -0.1 dBFS, above -6 dBFS"),
    (long_sound, "sounds/level_success.wav: lasts 2.00 s, outside 0.03-1.5 s"),
    (text_missing, "i18n/en.json: term 'TryAgain' is missing"),
    (unknown_token, "i18n/en.json: term 'LevelNo' holds the unknown token {LEVEL}"),
]


class AssetFixtures(unittest.TestCase):
    def test_base_fixture_passes(self):
        self.assertEqual(A.check(asset_base()), [])

    def test_a_chest_holding_a_pick_box_of_boosters_passes(self):
        content = asset_base()
        pick_box_of_boosters(content)
        self.assertEqual(A.check(content), [])

    def test_each_broken_fixture_is_rejected_with_its_own_message(self):
        for breaker, message in ASSET_FIXTURES:
            with self.subTest(breaker.__name__):
                content = asset_base()
                breaker(content)
                found = A.check(content)
                self.assertTrue(any(message in p for p in found), f"{message!r} not in {found}")
                others = [b for b, m in ASSET_FIXTURES if b is not breaker and any(m in p for p in found)]
                self.assertEqual(others, [], f"{breaker.__name__} also trips other rules: {found}")

    def test_generation_is_byte_identical_and_stray_files_are_named(self):
        with tempfile.TemporaryDirectory() as folder:
            with redirect_stdout(io.StringIO()):
                self.assertEqual(A.main(["--assets", folder, "generate"]), 0)
            fresh = A.render_all(folder)
            self.assertEqual(A.check_fresh(folder, fresh), [])
            with open(os.path.join(folder, "icons", "old.svg"), "w") as f:
                f.write("<svg/>")
            with open(os.path.join(folder, "data", "PuzzleAssetReferences.json"), "w") as f:
                f.write("{}")
            with open(os.path.join(folder, "bundles", "looks", "Offers", "Old.json"), "w") as f:
                f.write("{}")
            with open(os.path.join(folder, "Shop.json"), "a") as f:
                f.write(" ")
            self.assertEqual(A.check_fresh(folder, fresh), [
                "assets/Shop.json: differs from a fresh run; run: python3 tools/content/assets.py generate",
                "assets/bundles/looks/Offers/Old.json: is not made by the generator",
                "assets/data/PuzzleAssetReferences.json: is not made by the generator",
                "assets/icons/old.svg: is not made by the generator"])
            with redirect_stdout(io.StringIO()):
                self.assertEqual(A.main(["--assets", folder, "generate"]), 0)
            self.assertEqual(A.check_fresh(folder, fresh), [], "a fresh run removes what it does not make")

    def test_texts_merge_keeps_the_entries_already_there(self):
        merged = texts.merge({"Close": "Close", "LevelNo": "Old {LEVELNO}", "Spare": "Kept"})
        keys = list(merged)
        self.assertEqual(keys[:3], ["Close", "LevelNo", "Spare"])
        self.assertEqual(merged["LevelNo"], "Level {LEVELNO}")
        self.assertEqual(merged["Spare"], "Kept")

    def test_store_amounts_follow_the_built_in_prices(self):
        packs = {p.id: p.rewards for p in store.COIN_PACKS}
        self.assertEqual(packs["coin_pack_1"], [{"type": 0, "A": 200}])
        per_dollar = [p.rewards[0]["A"] / p.dollars for p in store.COIN_PACKS]
        self.assertEqual(per_dollar, sorted(per_dollar), "bigger coin packs give more coins a dollar")
        # A Hint pack of 3 costs 285 coins: the pass pack's worth counts a Hint at 95.
        hint_pack = next(p for p in store.BOOSTER_PACKS if p.id == "booster_pack_hint")
        worth = sum(store.WORTH[r["type"]] * r["A"] for r in hint_pack.rewards)
        self.assertAlmostEqual(worth / (hint_pack.dollars * store.COINS_PER_DOLLAR), hint_pack.value, delta=0.15)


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
    @mock.patch.object(C, "REUSE_DISTANCE", 40)
    def test_key_recurring_too_soon_and_a_repeated_group_set_are_named(self):
        levels = {1: {"ws": ["a", "b"]}, 2: {"ws": ["c", "d-1"]}, 41: {"ws": ["a", "e"]}, 50: {"ws": ["d", "f"]},
                  95: {"ws": ["f", "d-2"]}}
        self.assertEqual(C.check_curve(levels), ["level 95: the same groups as level 50"])
        levels[30] = {"ws": ["b", "g"]}
        found = C.check_curve(levels)
        self.assertIn("level 30: key 'b' recurs 29 levels after level 1, less than 40", found)
        self.assertEqual(C.smallest_reuse(levels), 29)


class CatalogueFixtures(unittest.TestCase):
    def test_base_fixture_passes(self):
        self.assertEqual(catalogue_problems(catalogue_base()), [])

    def test_each_broken_catalogue_is_rejected_with_its_own_message(self):
        for breaker, message in CATALOGUE_FIXTURES:
            with self.subTest(breaker.__name__):
                levels = catalogue_base()
                breaker(levels)
                found = catalogue_problems(levels)
                self.assertEqual(len(found), 1, found)
                self.assertIn(message, found[0])

    def test_a_pool_too_small_for_the_reuse_distance_is_named(self):
        # 617 groups (today's pool size): too few for 150 levels between uses, whatever the pool holds later.
        groups = C.parse_pool(C.POOL_DIR)
        pinned = {C.parse_ref(r)[0] for refs in C.EARLY_LEVELS.values() for r in refs}
        few = [g for g in groups if g.key in pinned] + [g for g in groups if g.key not in pinned][:617 - len(pinned)]
        with mock.patch.object(C, "REUSE_DISTANCE", 150):
            with self.assertRaisesRegex(C.GenerationError, r"reuse distance 150\); the pool needs more groups"):
                C.build_catalogue(few)

    def test_the_generator_keeps_the_pinned_early_levels_and_the_chapter_rule(self):
        catalogue = C.build_catalogue(C.parse_pool(C.POOL_DIR))
        self.assertEqual(catalogue_problems(catalogue.levels), [])
        for number, refs in C.EARLY_LEVELS.items():
            self.assertEqual(catalogue.levels[number], {"ws": refs})


class TitleWords(unittest.TestCase):
    def test_titles_sharing_a_theme_word_are_named(self):
        rows = [
            # (title, title, shared?)
            ("Fish", "Flat Fish", True),
            ("Shades of Blue", "Shades of Red", True),
            ("Tropical Fruits", "Sound Like Fruits", True),   # plural and singular alike
            ("___ Ball", "Ball Sports", True),                 # the blank mark is no word
            ("___tail", "Things With a Tail", True),
            ("Card Games", "things done to CARDS", True),      # case ignored
            ("Things That Bark", "Things You Can Catch", False),  # frame words only
            ("Words for Happy", "Words for Sad", False),
            ("Hidden Animals", "Hidden Colors", False),
            ("Fire ___", "___ Ball", False),
            ("Glass", "Grass", False),
            ("Bus Stops", "Buses", False),                     # "es" is no plain plural
            ("Fishing", "Fish", False),                        # whole words only
            ("Trees", "Trees", False),                         # equal titles have their own rule
        ]
        for first, second, shared in rows:
            with self.subTest(first=first, second=second):
                found = C.shared_title_word_problems([("a", first), ("b", second)])
                self.assertEqual(bool(found), shared, found)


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


class DailyLevels(unittest.TestCase):
    def test_the_daily_level_matches_the_engines_draws(self):
        # The engine's own fixtures (tests/engine/util/SeededRandomTest.cpp).
        rows = [((2025, 1, 1), 296), ((2025, 3, 5), 1388), ((2025, 6, 15), 1297)]
        for date, level in rows:
            with self.subTest(date=date):
                self.assertEqual(level_script.daily_level_of(*date), level)

    def test_the_generator_copies_the_engines_wrap(self):
        def draws(seed):
            random = level_script.SeededRandom(seed)
            return [random.sample() for _ in range(200)]

        self.assertEqual(draws(0)[:5], [1559595546, 1755192844, 1649316166, 1198642031, 442452829])
        self.assertEqual(draws(-2147483648), draws(2147483647))
        self.assertEqual(draws(-12345), draws(12345))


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
