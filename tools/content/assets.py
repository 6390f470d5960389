#!/usr/bin/env python3
"""Everything the game ships besides the levels: the store defaults, the data assets, the icons,
the month pictures, the sounds and the English texts, with the catalogue of what the asset bundles
serve (assets/bundles/); their generator and their checker.

    assets.py generate    write every file from tools/content/store.py, texts.py, tools/art/, tools/sound/
    assets.py check       check the committed files: fresh-run equality and every cross-check

The checker names the file and the key of each problem and exits 1 when it finds any.
"""
import argparse
import calendar
import io
import json
import math
import os
import re
import sys
import time
import wave
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path[:0] = [HERE, os.path.join(ROOT, "tools", "art"), os.path.join(ROOT, "tools", "sound")]

import icons  # noqa: E402
import pictures  # noqa: E402
import store  # noqa: E402
import synth  # noqa: E402
import texts  # noqa: E402
from content import title_problems  # noqa: E402
from svg import ELEMENTS  # noqa: E402

ASSETS_DIR = os.path.join(ROOT, "assets")
TEXTS_FILE = "i18n/en.json"
STORE_FILES = ("BundlesNew.json", "Shop.json", "Products.json", "ChapterBundlesNew.json")
GENERATED_FOLDERS = ("data", "icons", "bundles", "sounds", "samples")

# ---------------------------------------------------------------- names the game asks for

# Rewards and consumers look their icon up by their kind's lower-case name.
KIND_ICONS = ["coin", "pass", "connect", "hint", "life", "noads", "bundlenoads", "free", "rewardedvideos",
              "magnifier"]
# Inline sprites of texts (a reward's name with its icon, mission titles), each with an alternative.
INLINE_ICONS = ["coin", "link", "skip", "hint", "life", "noads", "bundlenoads", "rewardedvideos"]
# A mission's icon is its kind's name.
MISSION_ICONS = {"LevelCompletion": "mission_level_completion", "DailyLogin": "mission_daily_login",
                 "Purchase": "mission_purchase", "SpendCoin": "mission_spend_coin",
                 "SpendBooster": "mission_spend_booster", "CompleteDailyChallenge": "mission_complete_daily_challenge",
                 "WatchRewarded": "mission_watch_rewarded", "CompleteWordGroup": "mission_complete_word_group",
                 "FirstTry": "mission_first_try", "MultiEventPoints": "mission_multi_event_points"}
# Events look their points icon up by their ID; these are the IDs of the four kinds' events.
EVENT_ICONS = {"wordpoints": "event_word_points", "levelstreak": "event_level_streak",
               "dailyachievements": "event_daily_achievements", "currencychallenge": "event_currency_challenge",
               # The word points event's ID: its tokens' icon, and the inline sprite of the loss sentence.
               "flower": "flower", "flower_alternative": "flower_alternative",
               # The points missions of other events name the word points by their kind: its tokens.
               "wordpoint": "flower",
               # The level streak's shipped ID: its quit sentence reads "wins" with the inline sprite.
               "win": "event_level_streak", "win_alternative": "event_level_streak_alternative"}
MARK_ICONS = ["padlock", "check", "heart", "finger", "gift", "hintmark", "shine"]
OTHER_ICONS = {"pickbox": "gift"}   # the pick-a-box's default box picture

BACKGROUNDS = {"coin": "button_coin", "rewardedvideos": "button_rewardedvideos", "free": "button_free"}
CHEST_SPRITES = ("chest_wood", "chest_silver", "chest_gold")
CHESTS = {"daily": [("1", "chest_wood"), ("2", "chest_silver"), ("3", "chest_gold")],
          "event": [("1", "chest_wood"), ("2", "chest_silver"), ("3", "chest_gold")]}

# Look keys: one per offer content kind and per event kind. Each names the bundle key of its look
# asset, whose members name the templates its feature builds.
OFFER_LOOKS = {
    "offer_plain": ("Looks/Offers/OfferPopupItem",
                    {"item": "OfferPopupItem", "button": "OfferButton", "data": "DefaultOfferData"}),
    "offer_noads": ("Looks/Offers/NoAdsOfferPopupItem",
                    {"item": "NoAdsOfferPopupItem", "button": "NoAdsOfferButton", "data": "DefaultOfferData"}),
    "offer_choose_one": ("Looks/Offers/ChooseOneOfferPopupItem",
                         {"item": "ChooseOneOfferPopupItem", "button": "OfferButton", "data": "ChooseOneOfferData"}),
}
EVENT_LOOKS = {
    kind: (f"Looks/Events/{name}", {"item": f"{name}EventPopupItem", "button": f"{name}EventButton",
                                    "helped": f"{name}HelpedPopupItem"})
    for kind, name in (("currency_challenge", "CurrencyChallenge"), ("word_points", "WordPoint"),
                       ("level_streak", "LevelStreak"), ("daily_achievements", "DailyAchievements"))
}
LOOK_MEMBERS = {"OfferVisualData": ("item", "button", "data"), "EventVisualData": ("item", "button", "helped")}

# ---------------------------------------------------------------- the asset bundles

# Everything the bundles serve lives under bundles/, which the catalogue allow-lists.
CATALOG_FILE = "bundles/catalog.json"
# The data assets every start-up loads, one after another: one small bundle, so a new player's
# first start downloads once. The game's list of them is game/services/resources/StartupAssets.cpp.
STARTUP_BUNDLE = "startup"
STARTUP_TYPES = ("PuzzleAssetReferences", "ChestVisualDatas", "OfferVisualDataAssetReferences",
                 "EventVisualDataAssetReferences")
STARTUP_KEYS = {t: f"Data/{t}" for t in STARTUP_TYPES}
DATA_FILES = {t: f"bundles/data/{t}.json" for t in STARTUP_TYPES}
CHEST_ATLAS = "Chests/Atlas"
CHEST_ATLAS_FILE = "bundles/chests/atlas.json"
LOOKS_BUNDLE = "looks"
# The tables the game reads from data/ through its built-in resources.
BUILT_IN_TABLES = {"data/ShortKeys.json": "ShortKeys", "data/IconVisualDatas.json": "IconVisualDatas",
                   "data/BackgroundVisualDatas.json": "BackgroundVisualDatas"}
# Every type a data asset may name: the game has a reader for each.
READER_TYPES = set(STARTUP_TYPES) | set(LOOK_MEMBERS) | set(BUILT_IN_TABLES.values())
# The stand-in downloads at 4 MiB/s; a bundle of this size costs a few frames.
BUNDLE_BYTE_LIMIT = 64 * 1024


def picture_key(month):
    return f"Pictures/{month}"


def look_file(reference):
    return "bundles/looks/" + reference[len("Looks/"):] + ".json"


SHORT_KEYS = {
    # the offers' keys, as the offer records store them
    "ID": "I", "Asset": "As", "Enabled": "En", "Discount": "Dsc", "Level": "L", "Duration": "Du",
    "Rewards": "Rws", "Products": "Prs", "Counts": "Cos", "Column": "Col",
    # the live events' keys
    "Missions": "Ms", "Count": "Co", "Reward": "Rw", "Progress": "Pr", "Locked": "Lk", "Segment": "Sg",
}
FIXED_SHORT_KEYS = {k: SHORT_KEYS[k] for k in ("ID", "Asset", "Enabled", "Discount", "Level", "Duration",
                                               "Rewards", "Products", "Counts", "Column", "Missions", "Count",
                                               "Reward")}
# Keys that saved event and offer state spell literally; a chosen short key must not take one.
LITERAL_KEYS = {"VIP", "Ms", "Dt", "Fl", "Ps", "PRws", "CRws", "CRwk", "Sp", "Csm", "F", "Ftp", "Lu", "Ur",
                "Progress", "S", "Rws", "Lvl", "E", "Seg", "Left", "CreatedTime", "Product", "Activated",
                "IsShowed", "Dscs", "C", "A", "Evt", "En", "Icon"}
CHOSEN_SHORT_KEYS = ("Progress", "Locked", "Segment")

REQUIRED_PRODUCTS = ("no_ads", "bundle_no_ads", "no_ads_starter")
SHOP_SECTIONS = ("NoAds", "NoAdsStarter", "Bundles", "Coins", "Boosters", "Daily", "IapBoosters")
IAP_BOOSTER_ORDER = (store.PASS, store.CONNECT, store.HINT)
KEEP_PLAYING_BUNDLES = ("bundle_hard", "bundle_safety")
CHAPTER_BUNDLES = ("defaultChapterBundle", "chapterBundle", "chapterBundle2", "dailyChapterBundle1",
                   "dailyChapterBundle2", "dailyChapterBundle3")
# Device keys the game uses itself; a daily row's claim key must not be one of them.
RESERVED_DEVICE_KEYS = {"user", "no_ads", "bundle_no_ads", "coin", "theme_mode", "last_login", "last_login_daily",
                        "notification_time", "purchaser", "install_id", "TimerLastTime", "showed_dark_mode",
                        "user_purchases", "pending_pick_boxes"}

FIRST_MONTH, LAST_MONTH = (pictures.FIRST_YEAR, 1), (pictures.LAST_YEAR, 12)

SOUND_EFFECTS = sorted(synth.EFFECTS)
SOUND_MUSIC = sorted(synth.MUSIC)
EFFECT_SECONDS = (0.03, 1.5)
MUSIC_SECONDS = (8.0, 30.0)
PEAK_LIMIT = round(32767 * 10 ** (-6 / 20))   # -6 dBFS
QUIET_EDGE = 0.05 * 32767                      # in the first and last half millisecond of an effect


# ---------------------------------------------------------------- generation

def icon_file(stem):
    return f"icons/{stem}.svg"


def data_documents():
    """The built-in tables under data/."""
    icon_table = {}
    for name in KIND_ICONS + INLINE_ICONS + [f"{n}_alternative" for n in INLINE_ICONS] + MARK_ICONS:
        icon_table[name] = icon_file(name)
    for name, stem in {**MISSION_ICONS, **EVENT_ICONS, **OTHER_ICONS}.items():
        icon_table[name] = icon_file(stem)
    return {
        "data/ShortKeys.json": {"type": "ShortKeys", "_items": SHORT_KEYS},
        "data/IconVisualDatas.json": {"type": "IconVisualDatas", "Datas": icon_table},
        "data/BackgroundVisualDatas.json": {"type": "BackgroundVisualDatas",
                                            "Datas": {k: icon_file(v) for k, v in BACKGROUNDS.items()}},
    }


def bundle_documents(titles):
    """The JSON files the bundles serve, besides the catalogue: data assets and atlases."""
    docs = {
        DATA_FILES["ChestVisualDatas"]: {"type": "ChestVisualDatas", "datas": [
            {"type": t, "datas": [{"id": i, "sprite": s} for i, s in looks]} for t, looks in CHESTS.items()]},
        DATA_FILES["PuzzleAssetReferences"]: {"type": "PuzzleAssetReferences", "references": {
            key: {"title": title, "reference": picture_key(key), "columns": pictures.COLUMNS,
                  "rows": pictures.ROWS} for key, title in titles.items()}},
        DATA_FILES["OfferVisualDataAssetReferences"]: {
            "type": "OfferVisualDataAssetReferences", "references": {k: r for k, (r, _) in OFFER_LOOKS.items()}},
        DATA_FILES["EventVisualDataAssetReferences"]: {
            "type": "EventVisualDataAssetReferences", "references": {k: r for k, (r, _) in EVENT_LOOKS.items()}},
        CHEST_ATLAS_FILE: {"sprites": {name: f"{name}.svg" for name in CHEST_SPRITES}},
    }
    for kind, looks in (("OfferVisualData", OFFER_LOOKS), ("EventVisualData", EVENT_LOOKS)):
        for reference, members in looks.values():
            docs[look_file(reference)] = {"type": kind, **members}
    for key in titles:
        docs[f"bundles/pictures/{key}.json"] = {"sprites": {key: f"{key}.svg"}}
    return docs


def catalog_document(files, titles):
    """The catalogue of the bundle files (path -> bytes): each bundle's size is the bytes it holds."""
    assets, members = {}, {}

    def add(key, bundle, kind, file, *others):
        assets[key] = {"bundle": bundle, "type": kind, "file": file[len("bundles/"):]}
        members.setdefault(bundle, []).extend((file,) + others)

    for kind in STARTUP_TYPES:
        add(STARTUP_KEYS[kind], STARTUP_BUNDLE, "data", DATA_FILES[kind])
    add(CHEST_ATLAS, "chests", "atlas", CHEST_ATLAS_FILE, *(f"bundles/chests/{n}.svg" for n in CHEST_SPRITES))
    for looks in (OFFER_LOOKS, EVENT_LOOKS):
        for reference, _ in looks.values():
            add(reference, LOOKS_BUNDLE, "data", look_file(reference))
    for key in titles:
        add(picture_key(key), f"pictures_{key}", "atlas", f"bundles/pictures/{key}.json",
            f"bundles/pictures/{key}.svg")
    bundles = {name: {"size": sum(len(files[f]) for f in held)} for name, held in members.items()}
    return {"bundles": bundles, "assets": assets}


def bundle_files(titles, picture_files, icon_files):
    """Relative path under assets/ -> bytes of everything under bundles/, the catalogue included."""
    out = {name: json_text(doc).encode() for name, doc in bundle_documents(titles).items()}
    out.update({f"bundles/chests/{n}.svg": icon_files[f"{n}.svg"].encode() for n in CHEST_SPRITES})
    out.update({f"bundles/pictures/{n}": t.encode() for n, t in picture_files.items()})
    out[CATALOG_FILE] = json_text(catalog_document(out, titles)).encode()
    return out


def json_text(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def render_all(assets_dir):
    """Relative path under assets/ -> the bytes a fresh run writes."""
    out = {}
    for name, doc in store.documents().items():
        out[name] = json_text(doc).encode()
    picture_files, titles = pictures.render()
    for name, doc in data_documents().items():
        out[name] = json_text(doc).encode()
    out[TEXTS_FILE] = texts.render(read_texts(assets_dir)).encode()
    icon_files = icons.render()
    out.update({f"icons/{n}": t.encode() for n, t in icon_files.items() if n[:-len(".svg")] not in CHEST_SPRITES})
    out.update(bundle_files(titles, picture_files, icon_files))
    out.update({f"sounds/{n}": b for n, b in synth.render().items()})
    return out


def read_texts(assets_dir):
    path = os.path.join(assets_dir, TEXTS_FILE)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_all(assets_dir, files):
    for name, data in files.items():
        path = os.path.join(assets_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    for name in generated_folder_files(assets_dir):
        if name not in files:
            os.remove(os.path.join(assets_dir, name))
    for folder in GENERATED_FOLDERS:
        for sub, dirs, names in os.walk(os.path.join(assets_dir, folder), topdown=False):
            if not dirs and not names:
                os.rmdir(sub)


def generated_folder_files(assets_dir):
    """Every file now in the folders the generator owns, as a path under assets/."""
    found = []
    for folder in GENERATED_FOLDERS:
        for sub, _, names in os.walk(os.path.join(assets_dir, folder)):
            found += [os.path.relpath(os.path.join(sub, n), assets_dir).replace(os.sep, "/") for n in names]
    return sorted(found)


# ---------------------------------------------------------------- the checks

class Content:
    """What the checks read: parsed JSON by path, the set of files, and the raw bytes of art and sound."""

    def __init__(self, docs, files, raw):
        self.docs, self.files, self.raw = docs, files, raw

    def doc(self, name):
        return self.docs.get(name)


def check(content):
    problems = []
    problems += check_store(content)
    problems += check_data_types(content)
    problems += check_catalog(content)
    problems += check_short_keys(content)
    problems += check_icons(content)
    problems += check_chests(content)
    problems += check_pictures(content)
    problems += check_looks(content)
    problems += check_svgs(content)
    problems += check_sounds(content)
    problems += check_texts(content)
    return problems


def rewards_problems(where, rewards):
    if not isinstance(rewards, list) or not rewards:
        return [f"{where}: needs a non-empty reward list"]
    problems = []
    for i, r in enumerate(rewards):
        if not isinstance(r, dict) or not isinstance(r.get("type"), int) or isinstance(r.get("type"), bool):
            problems.append(f"{where}[{i}]: a reward needs a numeric \"type\"")
            continue
        if r["type"] == store.CHEST:
            problems += chest_problems(f"{where}[{i}]", r)
        elif r["type"] == store.PICK_BOX:
            problems += pick_box_problems(f"{where}[{i}]", r)
        elif r["type"] not in store.SHIPPED_REWARDS:
            problems.append(f"{where}[{i}]: reward type {r['type']} is not a coin, booster, life, no-ads, chest or "
                            f"pick-box reward (types 0-6, 9, 12)")
        amount = r.get("A")
        if not isinstance(amount, int) or isinstance(amount, bool) or amount < 1:
            problems.append(f"{where}[{i}]: amount \"A\" {amount!r} must be a whole number of at least 1")
    return problems


def chest_problems(where, chest):
    """A chest names a look of the chest table and holds a normal rule's non-empty list of rewards."""
    looks = dict(CHESTS).get(chest.get("I"))
    if looks is None or chest.get("O") not in {look for look, _ in looks}:
        return [f"{where}: chest look {chest.get('I')!r}/{chest.get('O')!r} is not in the chest table"]
    rule = chest.get("Rl")
    if not isinstance(rule, dict) or rule.get("type") != 0:
        return [f"{where}: a chest needs a contents rule \"Rl\" of type 0"]
    return rewards_problems(f"{where}.Rl.Rws", rule.get("Rws"))


def pick_box_problems(where, box):
    """A pick box names its picture in the icon table and offers a non-empty list of rewards."""
    if box.get("BType") not in OTHER_ICONS:
        return [f"{where}: pick box picture \"BType\" {box.get('BType')!r} is not one of {sorted(OTHER_ICONS)}"]
    return rewards_problems(f"{where}.Rws", box.get("Rws"))


def consumer_problems(where, consumer, allowed):
    if not isinstance(consumer, dict) or consumer.get("type") not in allowed:
        found = consumer.get("type") if isinstance(consumer, dict) else consumer
        names = ", ".join(f"{t} ({store.CONSUMER_TYPES[t]})" for t in sorted(allowed))
        return [f"{where}: consumer type {found!r} is not one of {names}"]
    return []


def sold_products(content):
    """(where, product id, rewards) of everything the store files sell for money."""
    sold = []
    shop = content.doc("Shop.json") or {}
    for section in ("NoAds", "NoAdsStarter"):
        if isinstance(shop.get(section), dict):
            sold.append((f"Shop.json: {section}", shop[section].get("id"), shop[section].get("rws")))
    for section in ("Bundles", "Coins", "IapBoosters"):
        for i, item in enumerate(shop.get(section) or []):
            if isinstance(item, dict):
                sold.append((f"Shop.json: {section}[{i}]", item.get("id"), item.get("rws")))
    for key, item in (content.doc("BundlesNew.json") or {}).items():
        if isinstance(item, dict):
            sold.append((f"BundlesNew.json: {key}", item.get("id"), item.get("rws")))
    sold += sold_by_offers(content)
    return sold


def offer_slices(entry):
    """(product id, rewards) of a choose-one offer entry: each product its run of "Cos" rewards, the last
    past the end of "Cos" the rest."""
    products, counts, rewards = entry.get("Prs"), entry.get("Cos") or [], entry.get("Rws")
    if not isinstance(products, list) or not isinstance(rewards, list) or not isinstance(counts, list):
        return []
    out, start = [], 0
    for i, pid in enumerate(products):
        count = counts[i] if i < len(counts) and isinstance(counts[i], int) else len(rewards) - start
        out.append((pid, rewards[start:start + count]))
        start += count
    return out


def sold_by_offers(content):
    """What the sample offers sell: each entry's product with its rewards, a choose-one's products with their
    slices."""
    sold = []
    for name, doc in content.docs.items():
        if not name.startswith("samples/") or not name.endswith("/Stores.json") or not isinstance(doc, dict):
            continue
        for day, table in (doc.get("Offers") or {}).items():
            for pid, entry in (table or {}).items() if isinstance(table, dict) else ():
                if not isinstance(entry, dict):
                    continue
                where = f"{name}: Offers.{day}.{pid}"
                slices = offer_slices(entry)
                if slices:
                    sold += [(f"{where}.Prs[{i}]", sub, rws) for i, (sub, rws) in enumerate(slices)]
                else:
                    sold.append((where, pid, entry.get("Rws")))
    return sold


def check_store(content):
    problems = []
    products = content.doc("Products.json")
    shop = content.doc("Shop.json")
    bundles = content.doc("BundlesNew.json")
    chapters = content.doc("ChapterBundlesNew.json")
    for name, doc in (("Products.json", products), ("Shop.json", shop), ("BundlesNew.json", bundles),
                      ("ChapterBundlesNew.json", chapters)):
        if not isinstance(doc, dict):
            problems.append(f"{name}: must be a JSON object")
    if problems:
        return problems
    for pid, entry in products.items():
        if not isinstance(entry, dict) or not isinstance(entry.get("Adj"), str) or not entry["Adj"]:
            problems.append(f"Products.json: product '{pid}' needs an attribution token \"Adj\"")
        elif entry.get("Type", 0) not in (0, 1, 2):
            problems.append(f"Products.json: product '{pid}' has Type {entry['Type']!r}, not 0, 1 or 2")
    for pid in REQUIRED_PRODUCTS:
        if pid not in products:
            problems.append(f"Products.json: product '{pid}' is missing")
    for section in SHOP_SECTIONS:
        if section not in shop:
            problems.append(f"Shop.json: section '{section}' is missing")
    sold = sold_products(content)
    for where, pid, rewards in sold:
        problems += rewards_problems(f"{where}.rws", rewards)
        if pid not in products:
            problems.append(f"{where}: unknown product id '{pid}' (not in Products.json)")
            continue
        grants_no_ads = isinstance(rewards, list) and any(
            isinstance(r, dict) and r.get("type") in (store.NO_ADS, store.BUNDLE_NO_ADS) for r in rewards)
        if grants_no_ads and products[pid].get("Type") != store.NON_CONSUMABLE:
            problems.append(f"{where}: product '{pid}' grants no ads, so Products.json must make it "
                            f"non-consumable (Type 1)")
    used = {pid for _, pid, _ in sold}
    for pid in products:
        if pid not in used:
            problems.append(f"Products.json: product '{pid}' is sold nowhere")
    for section in ("NoAds", "NoAdsStarter"):
        rws = (shop.get(section) or {}).get("rws") if isinstance(shop.get(section), dict) else None
        if isinstance(rws, list) and not any(isinstance(r, dict) and r.get("type") == store.NO_ADS for r in rws):
            problems.append(f"Shop.json: {section} grants no reward of type {store.NO_ADS} (no ads)")
    packs = shop.get("IapBoosters") or []
    firsts = [p["rws"][0].get("type") if isinstance(p, dict) and isinstance(p.get("rws"), list) and p["rws"]
              and isinstance(p["rws"][0], dict) else None for p in packs]
    if tuple(firsts) != IAP_BOOSTER_ORDER:
        problems.append(f"Shop.json: IapBoosters start with reward types {firsts}; one pack per booster is needed, "
                        f"in the order Pass (1), Connect (2), Hint (3)")
    for i, row in enumerate(shop.get("Boosters") or []):
        where = f"Shop.json: Boosters[{i}]"
        rw = row.get("rw") if isinstance(row, dict) else None
        problems += rewards_problems(f"{where}.rw", [rw])
        problems += consumer_problems(f"{where}.c", row.get("c") if isinstance(row, dict) else None,
                                      {store.PAY_COIN, store.REWARDED_VIDEO})
        kind = store.KIND_NAMES.get(rw.get("type")) if isinstance(rw, dict) else None
        consumer = row.get("c") if isinstance(row, dict) else None
        if kind and isinstance(consumer, dict) and consumer.get("type") == store.PAY_COIN:
            expected = store.BOOSTER_PRICES[kind] * rw.get("A", 0) / store.BOOSTER_COUNTS[kind]
            if consumer.get("A") != expected:
                problems.append(f"{where}: {rw.get('A')} {kind} for {consumer.get('A')} coins; the built-in price "
                                f"is {store.BOOSTER_PRICES[kind]} for {store.BOOSTER_COUNTS[kind]}")
    keys = {}
    for i, row in enumerate(shop.get("Daily") or []):
        where = f"Shop.json: Daily[{i}]"
        if not isinstance(row, dict):
            problems.append(f"{where}: must be an object")
            continue
        key = row.get("Key")
        if not isinstance(key, str) or not key:
            problems.append(f"{where}: needs a claim key \"Key\"")
        elif key in keys:
            problems.append(f"{where}: claim key '{key}' is also the key of Daily[{keys[key]}]")
        elif key in RESERVED_DEVICE_KEYS:
            problems.append(f"{where}: claim key '{key}' is a device key the game already uses")
        keys.setdefault(key, i)
        problems += consumer_problems(f"{where}.c", row.get("c"), {store.FREE, store.REWARDED_VIDEO})
        problems += rewards_problems(f"{where}.rws", row.get("rws"))
    for key in KEEP_PLAYING_BUNDLES:
        if key not in bundles:
            problems.append(f"BundlesNew.json: bundle '{key}' is missing")
    for key, item in bundles.items():
        if not isinstance(item, dict) or not isinstance(item.get("title"), str) or not item["title"]:
            problems.append(f"BundlesNew.json: {key}: needs a title")
    for key in CHAPTER_BUNDLES:
        if key not in chapters:
            problems.append(f"ChapterBundlesNew.json: bundle '{key}' is missing")
    for key, item in chapters.items():
        problems += rewards_problems(f"ChapterBundlesNew.json: {key}.rws",
                                     item.get("rws") if isinstance(item, dict) else None)
    return problems


def check_short_keys(content):
    doc = content.doc("data/ShortKeys.json")
    items = doc.get("_items") if isinstance(doc, dict) else None
    if not isinstance(items, dict):
        return ["data/ShortKeys.json: needs an object \"_items\""]
    problems = []
    for long_name, short in FIXED_SHORT_KEYS.items():
        if long_name not in items:
            problems.append(f"data/ShortKeys.json: no short key for '{long_name}'")
        elif items[long_name] != short:
            problems.append(f"data/ShortKeys.json: '{long_name}' must be stored as '{short}', not "
                            f"'{items[long_name]}'")
    for long_name in CHOSEN_SHORT_KEYS:
        if long_name not in items:
            problems.append(f"data/ShortKeys.json: no short key for '{long_name}'")
        elif items[long_name] in LITERAL_KEYS:
            problems.append(f"data/ShortKeys.json: '{long_name}' is stored as '{items[long_name]}', a key saved "
                            f"state already spells literally")
    owners = {}
    for long_name, short in items.items():
        if short in owners:
            problems.append(f"data/ShortKeys.json: '{long_name}' and '{owners[short]}' share the short key "
                            f"'{short}'")
        owners.setdefault(short, long_name)
    return problems


def shipped_configuration(content):
    """The configuration documents that ship: every JSON file outside the data assets, bundles and texts."""
    return {name: doc for name, doc in content.docs.items() if not name.startswith(("data/", "bundles/", "i18n/"))}


def walk(value, path=""):
    yield path, value
    if isinstance(value, dict):
        for key, child in value.items():
            yield from walk(child, f"{path}.{key}" if path else key)
    elif isinstance(value, list):
        for i, child in enumerate(value):
            yield from walk(child, f"{path}[{i}]")


def asked_icons(content):
    """Icon names the game will ask the icon table for, with where each comes from."""
    asked = [(name, "a reward or consumer kind") for name in KIND_ICONS]
    asked += [(name, "an inline sprite") for name in INLINE_ICONS + [f"{n}_alternative" for n in INLINE_ICONS]]
    asked += [(name, "a mission kind") for name in MISSION_ICONS]
    asked += [(name, "a menu mark") for name in MARK_ICONS]
    for file, doc in shipped_configuration(content).items():
        for path, value in walk(doc):
            if not isinstance(value, dict):
                continue
            event = value.get("EventData")
            if isinstance(event, dict) and isinstance(event.get("ID"), str):
                asked.append((event["ID"], f"the event id at {file}: {path}.EventData"))
            if value.get("type") == 9 and "Evt" in value and isinstance(value.get("Icon"), str):
                asked.append((value["Icon"], f"the mission icon at {file}: {path}"))
            if value.get("type") == 12 and isinstance(value.get("BType"), str):
                asked.append((value["BType"], f"the pick box at {file}: {path}"))
    return asked


def check_icons(content):
    problems = []
    for table in ("data/IconVisualDatas.json", "data/BackgroundVisualDatas.json"):
        doc = content.doc(table)
        datas = doc.get("Datas") if isinstance(doc, dict) else None
        if not isinstance(datas, dict):
            problems.append(f"{table}: needs an object \"Datas\"")
            continue
        for name, file in datas.items():
            if file not in content.files:
                problems.append(f"{table}: icon '{name}' names {file}, which does not exist")
    icon_doc = content.doc("data/IconVisualDatas.json")
    datas = icon_doc.get("Datas") if isinstance(icon_doc, dict) and isinstance(icon_doc.get("Datas"), dict) else {}
    for name, why in asked_icons(content):
        if name not in datas:
            problems.append(f"data/IconVisualDatas.json: no icon for '{name}' ({why})")
    return problems


def data_asset_files(content):
    """Paths under assets/ of every shipped data asset: the built-in tables and the catalogue's data."""
    files = [name for name in sorted(content.docs) if name.startswith("data/")]
    files += sorted({asset["file"] for asset in catalog_assets(content).values() if asset["type"] == "data"}
                    & set(content.docs))
    return files


def check_data_types(content):
    problems = []
    for name in data_asset_files(content):
        doc = content.doc(name)
        kind = doc.get("type") if isinstance(doc, dict) else None
        expected = BUILT_IN_TABLES.get(name) or next((t for t, f in DATA_FILES.items() if f == name), None)
        if not isinstance(kind, str) or not kind:
            problems.append(f"{name}: needs a \"type\" naming its reader")
        elif kind not in READER_TYPES:
            problems.append(f"{name}: type '{kind}' has no reader in the game")
        elif expected and kind != expected:
            problems.append(f"{name}: type '{kind}' must be '{expected}'")
    return problems


def catalog_assets(content):
    """Key -> {"bundle", "type", "file" (under assets/)} of the catalogue's readable entries."""
    doc = content.doc(CATALOG_FILE)
    assets = doc.get("assets") if isinstance(doc, dict) else None
    out = {}
    for key, asset in (assets.items() if isinstance(assets, dict) else []):
        if isinstance(asset, dict) and isinstance(asset.get("file"), str):
            out[key] = {"bundle": asset.get("bundle"), "type": asset.get("type"),
                        "file": "bundles/" + asset["file"]}
    return out


def atlas_sprites(content, file):
    """Sprite name -> file under assets/ of an atlas, or None when it is no atlas."""
    doc = content.doc(file)
    sprites = doc.get("sprites") if isinstance(doc, dict) else None
    if not isinstance(sprites, dict):
        return None
    folder = os.path.dirname(file)
    return {name: f"{folder}/{f}" if isinstance(f, str) else None for name, f in sprites.items()}


def check_catalog(content):
    doc = content.doc(CATALOG_FILE)
    if not isinstance(doc, dict) or not isinstance(doc.get("bundles"), dict) or not isinstance(doc.get("assets"),
                                                                                                dict):
        return [f"{CATALOG_FILE}: needs objects \"bundles\" and \"assets\""]
    problems, held = [], {}
    assets = catalog_assets(content)
    for key, asset in doc["assets"].items():
        if key not in assets:
            problems.append(f"{CATALOG_FILE}: '{key}' needs a \"file\"")
            continue
        file, bundle = assets[key]["file"], assets[key]["bundle"]
        if bundle not in doc["bundles"]:
            problems.append(f"{CATALOG_FILE}: '{key}' is in bundle '{bundle}', which the catalogue lacks")
        if assets[key]["type"] not in ("data", "atlas"):
            problems.append(f"{CATALOG_FILE}: '{key}' has type '{assets[key]['type']}', not data or atlas")
        if file not in content.files:
            problems.append(f"{CATALOG_FILE}: '{key}' names {file}, which does not exist")
            continue
        held.setdefault(bundle, set()).add(file)
        if assets[key]["type"] == "atlas":
            sprites = atlas_sprites(content, file)
            if sprites is None:
                problems.append(f"{file}: '{key}' is catalogued as an atlas but has no object \"sprites\"")
                continue
            for name, sprite in sprites.items():
                if sprite not in content.files:
                    problems.append(f"{file}: sprite '{name}' names {sprite}, which does not exist")
                else:
                    held[bundle].add(sprite)
    served = set().union(*held.values()) if held else set()
    for name in sorted(content.files):
        if name.startswith("bundles/") and name != CATALOG_FILE and name not in served:
            problems.append(f"{name}: is shipped but not in {CATALOG_FILE}")
    for bundle, entry in doc["bundles"].items():
        size = entry.get("size") if isinstance(entry, dict) else None
        bytes_held = sum(len(content.raw.get(f, b"")) for f in held.get(bundle, ()))
        if bundle not in held:
            problems.append(f"{CATALOG_FILE}: bundle '{bundle}' holds no asset")
        elif size != bytes_held:
            problems.append(f"{CATALOG_FILE}: bundle '{bundle}' says {size} bytes, but its files hold {bytes_held}")
        if isinstance(size, int) and size > BUNDLE_BYTE_LIMIT:
            problems.append(f"{CATALOG_FILE}: bundle '{bundle}' is {size} bytes; keep bundles under "
                            f"{BUNDLE_BYTE_LIMIT} so start-up stays quick")
    for kind in STARTUP_TYPES:
        key = STARTUP_KEYS[kind]
        asset = assets.get(key)
        if asset is None:
            problems.append(f"{CATALOG_FILE}: start-up data asset '{key}' is not catalogued")
        elif (asset["type"], asset["file"], asset["bundle"]) != ("data", DATA_FILES[kind], STARTUP_BUNDLE):
            problems.append(f"{CATALOG_FILE}: start-up data asset '{key}' must be the data {DATA_FILES[kind]} in "
                            f"bundle '{STARTUP_BUNDLE}'")
    if assets.get(CHEST_ATLAS, {}).get("type") != "atlas":
        problems.append(f"{CATALOG_FILE}: the chest atlas '{CHEST_ATLAS}' is not catalogued as an atlas")
    return problems


def references_of(content, file):
    """The "references" object of a reference table, or None."""
    doc = content.doc(file)
    references = doc.get("references") if isinstance(doc, dict) else None
    return references if isinstance(references, dict) else None


def check_chests(content):
    name = DATA_FILES["ChestVisualDatas"]
    doc = content.doc(name)
    datas = doc.get("datas") if isinstance(doc, dict) else None
    if not isinstance(datas, list) or not datas:
        return [f"{name}: needs a non-empty list \"datas\""]
    atlas = catalog_assets(content).get(CHEST_ATLAS)
    sprites = (atlas_sprites(content, atlas["file"]) if atlas else None) or {}
    problems, types = [], set()
    for chest in datas:
        kind = chest.get("type") if isinstance(chest, dict) else None
        if kind in types:
            problems.append(f"{name}: chest type '{kind}' is listed twice")
        types.add(kind)
        ids = set()
        for look in (chest.get("datas") or []) if isinstance(chest, dict) else []:
            if look.get("id") in ids:
                problems.append(f"{name}: chest '{kind}' has look '{look.get('id')}' twice")
            ids.add(look.get("id"))
            if sprites.get(look.get("sprite")) not in content.files:
                problems.append(f"{name}: chest '{kind}' look '{look.get('id')}' names sprite "
                                f"'{look.get('sprite')}', which the chest atlas '{CHEST_ATLAS}' lacks")
    return problems


def months():
    year, month = FIRST_MONTH
    while (year, month) <= LAST_MONTH:
        yield year, month
        year, month = (year + 1, 1) if month == 12 else (year, month + 1)


def check_pictures(content):
    name = DATA_FILES["PuzzleAssetReferences"]
    items = references_of(content, name)
    if items is None:
        return [f"{name}: needs an object \"references\""]
    problems = []
    assets = catalog_assets(content)
    keys = list(items)
    if keys != sorted(keys):
        problems.append(f"{name}: months must be listed in month order")
    for key in items:
        if not re.fullmatch(r"\d{6}", key) or not 1 <= int(key[4:]) <= 12:
            problems.append(f"{name}: key '{key}' is not a month written yyyyMM")
    for year, month in months():
        key = f"{year}{month:02d}"
        item = items.get(key)
        if item is None:
            problems.append(f"{name}: month {key} has no picture")
            continue
        reference = item.get("reference")
        asset = assets.get(reference) if isinstance(reference, str) else None
        if asset is None or asset["type"] != "atlas":
            problems.append(f"{name}: month {key} names '{reference}', which is no atlas in {CATALOG_FILE}")
        elif key not in (atlas_sprites(content, asset["file"]) or {}):
            problems.append(f"{name}: month {key}: the atlas '{reference}' has no sprite '{key}'")
        title = item.get("title")
        if not isinstance(title, str) or not title:
            problems.append(f"{name}: month {key} needs a title")
        else:
            problems += [f"{name}: month {key} title '{title}' {p}" for p in title_problems(title)]
        columns, rows = item.get("columns"), item.get("rows")
        if not isinstance(columns, int) or not isinstance(rows, int) or columns < 1 or rows < 1:
            problems.append(f"{name}: month {key} needs whole \"columns\" and \"rows\" of pieces")
            continue
        days, pieces = calendar.monthrange(year, month)[1], columns * rows
        if not days <= pieces <= 2 * days:
            problems.append(f"{name}: month {key} has {pieces} pieces; a month of {days} days needs {days} to "
                            f"{2 * days}, one or two a day")
    return problems


def check_looks(content):
    problems, tables = [], {}
    assets = catalog_assets(content)
    for kind, required in (("OfferVisualData", OFFER_LOOKS), ("EventVisualData", EVENT_LOOKS)):
        table = DATA_FILES[f"{kind}AssetReferences"]
        items = references_of(content, table)
        tables[kind] = items
        if items is None:
            problems.append(f"{table}: needs an object \"references\"")
            continue
        for key in required:
            if key not in items:
                problems.append(f"{table}: no look for '{key}'")
        for key, reference in items.items():
            asset = assets.get(reference) if isinstance(reference, str) else None
            if asset is None or asset["type"] != "data":
                problems.append(f"{table}: look '{key}' names '{reference}', which is no data asset in "
                                f"{CATALOG_FILE}")
                continue
            look = content.doc(asset["file"])
            if not isinstance(look, dict) or look.get("type") != kind:
                problems.append(f"{asset['file']}: look '{key}' needs \"type\" '{kind}'")
                continue
            for member in LOOK_MEMBERS[kind]:
                if not isinstance(look.get(member), str) or not look[member]:
                    problems.append(f"{asset['file']}: look '{key}' needs the template name \"{member}\"")
    offers, events = tables["OfferVisualData"], tables["EventVisualData"]
    for file, doc in shipped_configuration(content).items():
        for path, value in walk(doc):
            if isinstance(value, dict) and isinstance(value.get("As"), str) and value["As"]:
                in_event = path == "EventData" or path.endswith(".EventData")
                table = events if in_event else offers
                if table is not None and value["As"] not in table:
                    kind = "event" if in_event else "offer"
                    problems.append(f"{file}: {path}: \"As\" '{value['As']}' names no {kind} look")
    return problems


def check_svgs(content):
    problems = []
    for name, data in sorted(content.raw.items()):
        if not name.endswith(".svg"):
            continue
        try:
            root = ElementTree.fromstring(data)
        except ElementTree.ParseError as e:
            problems.append(f"{name}: is not well-formed SVG: {e}")
            continue
        for element in root.iter():
            tag = element.tag.split("}")[-1]
            if tag not in ELEMENTS:
                problems.append(f"{name}: uses <{tag}>, which the game's SVG loader does not draw")
                break
    return problems


def check_sounds(content):
    problems = []
    for name in SOUND_EFFECTS + SOUND_MUSIC:
        path = f"sounds/{name}"
        data = content.raw.get(path)
        if data is None:
            problems.append(f"{path}: is missing")
            continue
        try:
            with wave.open(io.BytesIO(data)) as w:
                channels, width, rate, count = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
                frames = w.readframes(count)
        except (wave.Error, EOFError) as e:
            problems.append(f"{path}: is not a WAV file: {e}")
            continue
        if channels != 1 or width != 2:
            problems.append(f"{path}: is {channels} channel(s) of {width * 8} bits, not 16-bit mono")
            continue
        samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
        seconds = count / rate
        low, high = MUSIC_SECONDS if name in SOUND_MUSIC else EFFECT_SECONDS
        if not low <= seconds < high:
            problems.append(f"{path}: lasts {seconds:.2f} s, outside {low}-{high} s")
        peak = max((abs(s) for s in samples), default=0)
        if peak > PEAK_LIMIT:
            problems.append(f"{path}: peaks at {20 * math.log10(peak / 32767):.1f} dBFS, above -6 dBFS")
        edge = max(1, rate // 2000)
        if name in SOUND_EFFECTS and samples and (max(abs(s) for s in samples[:edge]) > QUIET_EDGE or
                                                  max(abs(s) for s in samples[-edge:]) > QUIET_EDGE):
            problems.append(f"{path}: does not fade in and out")
    return problems


def check_texts(content):
    doc = content.doc(TEXTS_FILE)
    if not isinstance(doc, dict) or not all(isinstance(v, str) for v in doc.values()):
        return [f"{TEXTS_FILE}: must be an object of term to text"]
    problems = []
    for term in texts.TEXTS:
        if term not in doc:
            problems.append(f"{TEXTS_FILE}: term '{term}' is missing")
    for term, text in doc.items():
        for token in re.findall(r"\{([^{}]*)\}", text):
            if token not in texts.TOKENS:
                problems.append(f"{TEXTS_FILE}: term '{term}' holds the unknown token {{{token}}}")
        if text.count("{") != text.count("}"):
            problems.append(f"{TEXTS_FILE}: term '{term}' has unbalanced braces")
    return problems


def check_fresh(assets_dir, fresh):
    problems = []
    for name, data in sorted(fresh.items()):
        path = os.path.join(assets_dir, name)
        try:
            with open(path, "rb") as f:
                committed = f.read()
        except OSError:
            problems.append(f"assets/{name}: missing; run: python3 tools/content/assets.py generate")
            continue
        if committed != data:
            problems.append(f"assets/{name}: differs from a fresh run; run: python3 tools/content/assets.py generate")
    for name in generated_folder_files(assets_dir):
        if name not in fresh:
            problems.append(f"assets/{name}: is not made by the generator")
    return problems


def load_content(assets_dir):
    docs, raw, files, problems = {}, {}, set(), []
    for folder, _, names in os.walk(assets_dir):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), assets_dir).replace(os.sep, "/")
            files.add(rel)
            if rel.startswith(("icons/", "bundles/", "sounds/")):
                with open(os.path.join(folder, name), "rb") as f:
                    raw[rel] = f.read()
    for rel in sorted(files):
        if rel.endswith(".json") and not rel.startswith("i18n/") or rel == TEXTS_FILE:
            if rel in ("levels.json", "groups.json", "group_ids.json"):
                continue   # the level checker's
            try:
                with open(os.path.join(assets_dir, rel), encoding="utf-8") as f:
                    docs[rel] = json.load(f)
            except ValueError as e:
                problems.append(f"assets/{rel}: cannot be read as JSON: {e}")
    return Content(docs, files, raw), problems


# ---------------------------------------------------------------- commands

def command_generate(args):
    started = time.perf_counter()
    files = render_all(args.assets)
    write_all(args.assets, files)
    print(f"wrote {len(files)} files ({sum(1 for n in files if n.startswith('icons/'))} icons, "
          f"{sum(1 for n in files if n.startswith('bundles/'))} bundle files, "
          f"{sum(1 for n in files if n.startswith('sounds/'))} sounds) in {time.perf_counter() - started:.2f} s")
    return 0


def command_check(args):
    started = time.perf_counter()
    content, problems = load_content(args.assets)
    problems += check_fresh(args.assets, render_all(args.assets))
    problems += check(content)
    for p in problems:
        print(p, file=sys.stderr)
    elapsed = time.perf_counter() - started
    if problems:
        print(f"{len(problems)} problem(s) in {elapsed:.2f} s", file=sys.stderr)
        return 1
    print(f"assets ok: {len(content.files)} files checked in {elapsed:.2f} s")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description="Quadrelle shipped assets besides the levels")
    parser.add_argument("--assets", default=ASSETS_DIR, help="the assets folder")
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("generate", help="write the store defaults, data assets, texts, icons, pictures and sounds")
    sub.add_parser("check", help="check the committed files")
    args = parser.parse_args(argv)
    return {"generate": command_generate, "check": command_check}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
