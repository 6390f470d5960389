"""The store's built-in defaults: BundlesNew.json, Shop.json, Products.json, ChapterBundlesNew.json; and a
sample remote "Stores" and "Rules" with today's offers (samples/offers/, served with --config).

Amounts follow the built-in prices: a won level pays 10 coins and a Hint pack of 3 costs 285, so
one Hint is worth 95 coins, one Link 75, one Skip 250 and one life about 83. Each product has a
notional shelf price in dollars; a dollar buys COINS_PER_DOLLAR coins in the smallest coin pack,
and every product gives that worth times its value factor, split between its rewards by share.
Prices themselves come from the platform store, never from these files.
"""
from dataclasses import dataclass, field

# Reward and consumer types (the "type" member of their JSON).
COIN, PASS, CONNECT, HINT, LIFE, NO_ADS, BUNDLE_NO_ADS = 0, 1, 2, 3, 4, 5, 6
CHEST = 9
PICK_BOX = 12
FREE, PAY_COIN, REWARDED_VIDEO = -1, 0, 5
# Only these reward kinds and chests ship until puzzle pieces and event rewards come with their features.
SHIPPED_REWARDS = {COIN: "coin", PASS: "Skip", CONNECT: "Link", HINT: "Hint", LIFE: "life", NO_ADS: "no ads",
                   BUNDLE_NO_ADS: "bundle no ads"}
CONSUMER_TYPES = {-1: "free", 0: "coin", 1: "pass", 2: "connect", 3: "hint", 4: "life", 5: "rewarded video",
                  6: "magnifier"}

# Built-in prices and pack sizes of the configuration defaults.
BOOSTER_PRICES = {"hint": 285, "connect": 225, "pass": 500, "life": 250}
BOOSTER_COUNTS = {"hint": 3, "connect": 3, "pass": 2}
LEVEL_COINS = 10
CHAPTER = 7
KIND_NAMES = {PASS: "pass", CONNECT: "connect", HINT: "hint"}
WORTH = {COIN: 1, HINT: BOOSTER_PRICES["hint"] / BOOSTER_COUNTS["hint"],
         CONNECT: BOOSTER_PRICES["connect"] / BOOSTER_COUNTS["connect"],
         PASS: BOOSTER_PRICES["pass"] / BOOSTER_COUNTS["pass"], LIFE: BOOSTER_PRICES["life"] / 3}
COINS_PER_DOLLAR = 200

CONSUMABLE, NON_CONSUMABLE = 0, 1


def reward(kind, amount):
    return {"type": kind, "A": amount}


def chest(look, rewards):
    """A daily chest of that look holding the rewards."""
    return {"type": CHEST, "A": 1, "I": "daily", "O": look, "Rl": {"type": 0, "Rws": rewards}}


def pick_box(rewards):
    """A pick box offering each of the rewards; the player keeps the one picked."""
    return {"type": PICK_BOX, "A": 1, "BType": "pickbox", "Rws": rewards}


# The booster a chest's pick box lets the player choose.
BOOSTER_PICK = [reward(HINT, 2), reward(CONNECT, 2), reward(PASS, 1)]


def rounded_coins(value):
    step = 50 if value >= 300 else 10
    return max(step, int(round(value / step)) * step)


def split(budget, shares):
    """Rewards worth `budget` coins, divided by the shares {kind: fraction}."""
    out = []
    for kind, share in shares.items():
        value = budget * share
        amount = rounded_coins(value) if kind == COIN else max(1, int(round(value / WORTH[kind])))
        out.append(reward(kind, amount))
    return out


@dataclass
class Product:
    id: str
    dollars: float
    value: float                        # worth given per dollar, relative to the smallest coin pack
    shares: dict
    extras: list = field(default_factory=list)   # rewards outside the worth (no ads)

    @property
    def rewards(self):
        return self.extras + split(self.dollars * COINS_PER_DOLLAR * self.value, self.shares)

    @property
    def type(self):
        return NON_CONSUMABLE if any(r["type"] in (NO_ADS, BUNDLE_NO_ADS) for r in self.extras) else CONSUMABLE


# Bigger coin packs carry a bigger bonus.
COIN_PACKS = [Product(f"coin_pack_{i + 1}", dollars, 1 + bonus, {COIN: 1.0})
              for i, (dollars, bonus) in enumerate([(0.99, 0), (4.99, 0.1), (9.99, 0.2), (19.99, 0.3), (49.99, 0.4),
                                                    (99.99, 0.5)])]
# One pack per booster, of that booster alone: its rows sell only the first reward.
BOOSTER_PACKS = [
    Product("booster_pack_pass", 2.99, 1.6 * 0.8, {PASS: 1.0}),
    Product("booster_pack_connect", 1.99, 1.6 * 0.8, {CONNECT: 1.0}),
    Product("booster_pack_hint", 1.99, 1.6 * 0.8, {HINT: 1.0}),
]
NO_ADS_PRODUCT = Product("no_ads", 3.99, 0, {}, [reward(NO_ADS, 1)])
STARTER = Product("no_ads_starter", 4.99, 1.5, {COIN: 0.4, HINT: 0.25, CONNECT: 0.2, PASS: 0.15},
                  [reward(NO_ADS, 1)])
STARTER_LEVEL = 5   # the no-ads offer starts with interstitials ("show_interstitial_level")
BUNDLES = [
    (Product("bundle_booster", 4.99, 1.6, {COIN: 0.3, HINT: 0.3, CONNECT: 0.2, PASS: 0.2}), "Booster Bundle",
     True, False),
    # NO_ADS, not BUNDLE_NO_ADS: the bundle's buyer must lose the ads and see it leave the store.
    (Product("bundle_no_ads", 9.99, 1.8, {COIN: 0.45, HINT: 0.2, CONNECT: 0.15, PASS: 0.2},
             [reward(NO_ADS, 1)]), "No Ads Bundle", False, True),
    # The mega bundle's chest, coins and a pick of boosters, comes on top of its worth.
    (Product("bundle_mega", 19.99, 2.0, {COIN: 0.5, HINT: 0.2, CONNECT: 0.15, PASS: 0.15},
             [chest("3", [reward(COIN, 50 * LEVEL_COINS), pick_box(BOOSTER_PICK)])]), "Mega Bundle", False, False),
]
# The keep-playing popup's bundles: "bundle_hard" on HARD levels, "bundle_safety" on the others.
KEEP_PLAYING_BUNDLES = [
    ("bundle_hard", Product("bundle_hard", 4.99, 1.7, {COIN: 0.35, HINT: 0.25, CONNECT: 0.2, PASS: 0.2}),
     "Hard Level Pack"),
    ("bundle_safety", Product("bundle_safety", 2.99, 1.6, {COIN: 0.4, HINT: 0.3, CONNECT: 0.3}), "Safety Pack"),
]
# The store's daily free rows; each key is the device key of the row's last claim.
DAILY = [
    ("daily_free_coins", "daily_free", FREE, [reward(COIN, 2 * LEVEL_COINS)]),
    ("daily_video_coins", "daily_video", REWARDED_VIDEO, [reward(COIN, 5 * LEVEL_COINS)]),
    ("daily_video_hint", "daily_video", REWARDED_VIDEO, [reward(HINT, 1)]),
]


# The timed offers sell products of their own, so their rewards never mix with the shop's. The no-ads
# offer sells the shop's no-ads product: owning no-ads is one entitlement whichever way it was bought.
OFFER_PACK = Product("offer_pack", 4.99, 2.2, {COIN: 0.5, HINT: 0.2, CONNECT: 0.15, PASS: 0.15})
# A choose-one offer: three products bought in order, each its slice of one reward list.
OFFER_CHOICES = [Product(f"offer_choice_{i + 1}", dollars, 1.8, {COIN: 0.6, HINT: 0.4})
                 for i, dollars in enumerate([1.99, 4.99, 9.99])]
OFFERS_START_LEVEL = 3


def offer_documents():
    """The sample remote "Stores" (today's offers under "Default") and "Rules" (offers from level 3)."""
    choice_rewards = [r for p in OFFER_CHOICES for r in p.rewards]
    offers = {
        NO_ADS_PRODUCT.id: {"I": "NoAds", "As": "offer_noads", "Left": 1, "Rws": NO_ADS_PRODUCT.rewards},
        OFFER_PACK.id: {"I": "LoggedIn", "As": "offer_plain", "Du": 24 * 60, "Left": 1, "Dsc": 40,
                        "Rws": OFFER_PACK.rewards},
        OFFER_CHOICES[0].id: {"I": "LoggedIn2", "As": "offer_choose_one", "Du": 3 * 24 * 60,
                              "Left": len(OFFER_CHOICES), "Prs": [p.id for p in OFFER_CHOICES],
                              "Cos": [len(p.rewards) for p in OFFER_CHOICES[:-1]], "Col": 2, "Dscs": [0, 20, 35],
                              "Rws": choice_rewards},
    }
    return {
        "samples/offers/Stores.json": {"Offers": {"Default": offers}},
        "samples/offers/Rules.json": {"Offers": {"StartLevel": OFFERS_START_LEVEL}},
    }


def chapter_rewards(levels_worth, boosters):
    """A chapter's reward: coins worth that many levels, plus boosters."""
    return [reward(COIN, rounded_coins(levels_worth * LEVEL_COINS))] + [reward(k, n) for k, n in boosters]


# Chapters of seven levels; the level-end popup grants the bundle its "ChapterRules" entry names.
CHAPTER_BUNDLES = {
    "defaultChapterBundle": chapter_rewards(CHAPTER * 0.6, []),
    "chapterBundle": chapter_rewards(CHAPTER * 0.8, [(HINT, 1)]),
    "chapterBundle2": chapter_rewards(CHAPTER, [(HINT, 1), (CONNECT, 1)]),
    # Month gifts of the daily puzzles, by gift index ("DailyChapterBundles").
    "dailyChapterBundle1": chapter_rewards(10, [(HINT, 1)]),
    "dailyChapterBundle2": chapter_rewards(15, [(HINT, 1), (CONNECT, 1)]),
    # The last month gift adds a gold chest of coins and a pick of boosters.
    "dailyChapterBundle3": chapter_rewards(25, [(HINT, 2), (CONNECT, 1), (PASS, 1)])
    + [chest("3", [reward(COIN, 10 * LEVEL_COINS), pick_box(BOOSTER_PICK)])],
}


def bundle(product, title, popular=False, best=False, level=0):
    return {"id": product.id, "title": title, "is_popular": popular, "is_best_value": best, "lvl": level,
            "rws": product.rewards}


def products():
    return [*COIN_PACKS, *BOOSTER_PACKS, NO_ADS_PRODUCT, STARTER, *(b[0] for b in BUNDLES),
            *(p for _, p, _ in KEEP_PLAYING_BUNDLES), OFFER_PACK, *OFFER_CHOICES]


def documents():
    """File name (under assets/) -> JSON value."""
    shop = {
        "NoAds": {"id": NO_ADS_PRODUCT.id, "rws": NO_ADS_PRODUCT.rewards},
        "NoAdsStarter": bundle(STARTER, "Starter Pack", best=True, level=STARTER_LEVEL),
        "Bundles": [bundle(p, title, popular, best) for p, title, popular, best in BUNDLES],
        "Coins": [{"id": p.id, "rws": p.rewards} for p in COIN_PACKS],
        "Boosters": [{"rw": reward(kind, BOOSTER_COUNTS[name]), "c": {"type": PAY_COIN, "A": BOOSTER_PRICES[name]}}
                     for kind, name in ((HINT, "hint"), (CONNECT, "connect"), (PASS, "pass"))],
        "Daily": [{"Key": key, "r": reason, "c": {"type": consumer, "A": 1}, "rws": rws}
                  for key, reason, consumer, rws in DAILY],
        "IapBoosters": [{"id": p.id, "rws": p.rewards} for p in BOOSTER_PACKS],
    }
    # Attribution tokens are deployment settings: these placeholders are replaced at release.
    catalogue = {p.id: {"Adj": f"tk{i + 1:04d}", "Type": p.type} for i, p in enumerate(products())}
    return {
        "Shop.json": shop,
        "BundlesNew.json": {key: bundle(p, title) for key, p, title in KEEP_PLAYING_BUNDLES},
        "Products.json": catalogue,
        "ChapterBundlesNew.json": {key: {"rws": rws} for key, rws in CHAPTER_BUNDLES.items()},
        **offer_documents(),
    }
