"""The English texts that the game's screens show, merged into assets/i18n/en.json.

The file belongs to the localisation layer: entries it already holds stay where they are, and ours
are added (or brought back to our wording) in the order below. Tokens are written {NAME}. Texts
that the code writes itself (prices, counters, "OUT OF ...", "Lvl {0}") are not here.
"""
import json

TEXTS = {
    # Level scene
    "LevelNo": "Level {LEVELNO}",
    "Submit": "Submit",
    "Shuffle": "Shuffle",
    "FoundGroups": "Found Groups",
    "MistakesRemaining": "Mistakes Remaining",
    "Hint": "Hint",
    "Link": "Link",
    "Skip": "Skip",
    "Magnifier": "Magnifier",
    "BoosterFree": "Free",
    "MagnifierInfo": "Win levels to fill the Magnifier. Once it is full, watch a short video and it shows "
                     "you the topic of a group.",
    "EndOfContentTitle": "You Solved Them All!",
    "EndOfContentBody": "You have finished every level we have made so far. New puzzles are on the way, "
                        "so check back soon!",
    "EndOfContentDaily": "Until then, the daily puzzles are waiting for you every day.",
    "BackToMenu": "Back to Menu",
    # Tutorial
    "TutorialWalkthrough": "Find four words that belong together. Tap each highlighted word, then tap Submit.",
    "TutorialDrop": "More words are waiting below the board. Solve a group and new words drop in to fill "
                    "the gap.",
    "TutorialHint": "Not sure about a word? Select it and tap Hint to see its group's category. This one "
                    "is free!",
    "TutorialLink": "Select a word and tap Link: another word from the same group lights up. This one is "
                    "free!",
    "TutorialSkip": "Tap Skip to clear a whole group at once. This one is on us!",
    "TutorialGotIt": "Got It",
    # Level end
    "KeepPlayingTitle": "Out of Mistakes!",
    "KeepPlayingBody": "So close! Get more mistakes and finish this level.",
    "KeepPlaying": "Keep Playing",
    "WatchVideo": "Watch Video",
    "GiveUp": "Give Up",
    "GiveUpTitle": "Are You Sure?",
    "GiveUpBody": "If you give up, you lose a life and your progress on this level.",
    "LoseRewards": "If you quit, you will lose {loseText} your progress on this level.",
    "QuitLevelTitle": "Quit Level?",
    "QuitLevelBody": "Quitting now costs a life.",
    "Quit": "Quit",
    "KeepTrying": "Keep Trying",
    "LevelFailedTitle": "Level Failed",
    "TryAgain": "Try Again",
    "Continue": "Continue",
    # Menu, store and settings
    "Settings": "Settings",
    "Sound": "Sound",
    "Music": "Music",
    "Vibration": "Vibration",
    "Notifications": "Notifications",
    "DarkMode": "Dark Mode",
    "Support": "Support",
    "HowToPlay": "How to Play",
    "QuitLevel": "Quit Level",
    "Store": "Store",
    "Bundles": "Bundles",
    "Coins": "Coins",
    "Boosters": "Boosters",
    "DailyFree": "Daily Free",
    "NoAds": "No Ads",
    "NoAdsBody": "Play without banners or videos between levels.",
    "RestorePurchases": "Restore Purchases",
    "DailyPuzzle": "Daily Puzzle",
    "Collection": "Collection",
    "OK": "OK",
    "Next": "Next",
    # How to play
    "HowToPlayPage1": "Every board hides groups of four words that share something: a category, a pattern "
                      "or a phrase.",
    "HowToPlayPage2": "Tap four words and Submit. When they belong together, the group is solved and its "
                      "words move to the top.",
    "HowToPlayPage3": "Three out of four means you are one away. A wrong guess costs a mistake, so think "
                      "before you submit!",
    "HowToPlayPage4": "Use boosters when you are stuck, and play the daily puzzle to reveal the month's "
                      "picture piece by piece.",
    # General popups
    "ConnectionLostTitle": "No Connection",
    "ConnectionLostBody": "Quadrelle needs the internet to start. Check your connection and we will try again.",
    "UpdateTitle": "Update Available",
    "UpdateBody": "A new version of Quadrelle is ready, with fixes and improvements.",
    "Update": "Update",
    "Later": "Later",
    "DarkModeTitle": "Try Dark Mode?",
    "DarkModeBody": "Easy on the eyes, day and night. You can switch back any time in Settings.",
    "DarkModeSwitch": "Switch",
    "DarkModeKeep": "Keep Light",
    "OutOfLivesTitle": "Out of Lives",
    "OutOfLivesBody": "Refill your lives to play now, or take a break until the next one arrives.",
    "RefillLives": "Refill",
    "NextLifeIn": "Next life in",
}

TOKENS = {"LEVELNO", "loseText"}


def merge(existing):
    """The file's entries with ours added; existing keys keep their place."""
    merged = dict(existing)
    merged.update(TEXTS)
    return merged


def render(existing):
    return json.dumps(merge(existing), indent=2, ensure_ascii=False) + "\n"
