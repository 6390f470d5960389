/*
 * Runs one level from its start to the change of scene. OnStarted leads to Initialize, which
 * restores a saved state or builds a board with StartGame, and Prepare then wires the buttons and
 * raises LevelCreated. Taps reach OnWordSelected, a submit reaches SubmitButtonClick, and that
 * either locks a found group, refills the board and shows its panel, or costs a mistake. The tiles
 * in _words are the shared state: counts, selection and the end of the level are read afresh from
 * their flags. Input locks are named by key, and one method often takes a lock that a later
 * callback gives back.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/i18n/Culture.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/render/HtmlColor.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/Randomness.h"
#include "engine/util/SeededRandom.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Debugger.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/services/VibrationService.h"
#include "game/app/App.h"
#include "game/app/SceneParameters.h"
#include "game/audio/GameAudioManager.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/clock/TimerController.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/consumerbuttons/CoinButton.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/daily/DailyManager.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/events/EventManager.h"
#include "game/offers/OfferManager.h"
#include "game/level/Board.h"
#include "game/level/BoosterExecutor.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/GroupPanel.h"
#include "game/level/HintPanel.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/LevelRewardManager.h"
#include "game/level/MistakeCircle.h"
#include "game/level/ShowWrongAnswer.h"
#include "game/level/SubmitButton.h"
#include "game/level/TopicPanel.h"
#include "game/level/WinPanel.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialManager.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardCollector.h"
#include "game/services/ServiceContext.h"
#include "game/services/ads/ApplovinManager.h"
#include "game/services/ads/InGameInterTimeController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/startup/ConnectionChecker.h"
#include "game/startup/DeviceStore.h"
#include "game/ui/Transitions.h"

namespace game {
namespace {

using framework::Debugger;

// Walks from the end and swaps the last open slot with one drawn from the n slots still open, so a
// placed word is not moved again. Four words take three draws, with n at 4, 3 and 2. An empty or
// one-word list is left alone without using the generator.
void ShuffleInPlace(std::vector<BoardWord>& list, engine::SeededRandom& random) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        const int k = random.Next(n);
        std::swap(list[static_cast<std::size_t>(n - 1)], list[static_cast<std::size_t>(k)]);
    }
}

std::vector<std::string> Texts(const std::vector<BoardWord>& words) {
    std::vector<std::string> texts;
    texts.reserve(words.size());
    for (const BoardWord& word : words) texts.push_back(word.text);
    return texts;
}

// Gives null while there is no manager or no user yet, so callers test the result before they use
// it.
User* Player() {
    UserManager* manager = UserManager::Instance();
    return manager && manager->user ? manager->user.get() : nullptr;
}

void SavePlayer() {
    if (UserManager* manager = UserManager::Instance(); manager && manager->user) manager->SaveUserData();
}

template <typename Hook, typename... Args>
void RunHook(const Hook& hook, const char* name, int levelNo, Args&&... args) {
    // Calling an empty std::function would throw, so an unset hook has to be caught before the
    // call.
    if (hook) {
        hook(std::forward<Args>(args)...);
        return;
    }
    Debugger::Log("Level " + std::to_string(levelNo) + ": " + name + " has no handler in this scene");
}

// Holds an input lock for as long as it lives, so every way out of a task gives input back.
class InputLock {
public:
    // The key is kept as a pointer and read again in the destructor, so its text must outlive the
    // lock.
    explicit InputLock(const char* key) : _key(key) { App::DisabledEventSystem(_key); }
    ~InputLock() {
        // The scene may be going down with the task.
        if (App::Instance()) App::EnabledEventSystem(_key);
    }
    // A copy would give the same key back a second time, perhaps while the first holder still
    // needs it.
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    const char* _key;
};

}  // namespace

// Entries whose Ref is empty are left out, so the result can be shorter than _words. It is a fresh
// list of plain pointers, meant to be used at once and not stored across frames.
std::vector<Word*> LevelManager::Words() const {
    std::vector<Word*> words;
    words.reserve(_words.size());
    for (const auto& word : _words) {
        if (word) words.push_back(word.Get());
    }
    return words;
}

// The popup, connection and coroutine services are set up before Initialize, because building or
// restoring the level may already need them. The base class is started last.
void LevelManager::OnStarted() {
    // Reward flights and other routines of code that is not a component run on the controller.
    framework::CoroutineManager::Initialize(*this);
    if (ApplovinManager* ads = ApplovinManager::Instance()) ads->ShowBanner();
    PopupService::Initialize();
    ConnectionChecker::Init();
    // A booster use changes the board or the stock, so it is followed by a save. The token is kept
    // beside its button so that OnDestroy can unsubscribe the right pair.
    for (BoosterButton* button : BoosterButtons()) {
        _executedTokens.emplace_back(
            button, button->Executed.Subscribe([this](BoosterButton&) { SaveGameState(); }, *this));
    }
    Initialize();
    ThemedComponent::OnStarted();
}

// Chooses between restoring and building, then brings the scene to a playable state. When no level
// can be built it returns early, so neither Prepare nor LevelCreated is reached and the
// end-of-content panel stays.
void LevelManager::Initialize() {
    isDailyGame = SceneParameters::selectedDate.has_value();
    langCode = engine::Engine::Current().GetSystem<engine::i18n::Localization>().LanguageCode();
    if (!langCode.empty()) language_code = langCode;
    // A non-zero testLevel replaces the player's own level. For a daily game StartGame replaces
    // this number again with one derived from the date.
    levelNo = testLevel != 0 ? testLevel : User::GetLevel();
    const std::optional<GameState> restored = LevelManagerSaveSystem::LoadGameState(*this);
    // Must be set before CreateMistakePanel, which reads it to decide whether the remaining
    // mistakes are kept or filled up.
    loadedFromSave = restored.has_value();
    // With nothing restored, a build that has already failed is not tried again; otherwise
    // StartGame runs and reports its own failure on screen.
    if (!restored && (_buildFailed || !StartGame())) return;

    CreateMistakePanel();
    GeneratePlaceHolders();
    UpdateFoundWordGroupText();
    if (restored) {
        // The saved groups are marked in the found-groups popup first. CheckGameFinished then
        // hides the locked tiles and opens the succeeded popup if the stored board was already
        // complete.
        LevelManagerSaveSystem::ActivateCompletedGroupPlaceholders(*this, restored->completedGroupIDs);
        CheckGameFinished();
    } else {
        AnalyticsManager::CustomEvent("level_started");
    }

    // A daily game that has just been started pays out no user gifts here; a normal level and a
    // restored daily game do.
    const bool grantsGifts = !isDailyGame || restored;
    engine::Ref<LevelManager> self(this);
    // The callback holds a Ref and not this, as the manager may be gone by the time the fade has
    // finished.
    Transitions::Fade().ChangeVisibility(false, false, {}, [self, grantsGifts] {
        if (!self) return;
        if (grantsGifts) {
            if (UserManager* users = UserManager::Instance()) users->ExecuteUserGifts();
        }
        engine::Forget(self->QueueExecution().BindTo(*self), "LevelManager.QueueExecution");
    });
    Prepare();
}

// Builds the level from the catalogue by levelNo, or from a stored record when one is given. A
// failed catalogue build shows the end-of-content panel and returns false, while an exception on
// the record path clears currentLevel and is thrown on to the caller. Returns true once the tiles
// exist and Initialized has been raised.
bool LevelManager::StartGame(const std::optional<LevelJsonData>& record) {
    if (User* user = Player()) {
        // The start time is saved before the build begins. ClearLifeCharge takes it away when the
        // level is won or left, and ShowEndOfContent when there is no level to play.
        user->start_game_life_spent_at = TimerController::Now();
        SavePlayer();
    }
    // A restore that failed halfway leaves its tiles behind.
    for (Word* tile : Words()) engine::Destroy(&tile->GetGameObject());
    // Cleared after the loop above, since Words() finds the tiles to destroy through this list.
    _words.clear();
    _selectedWords.clear();

    if (isDailyGame) {
        const engine::DateTime date = *SceneParameters::selectedDate;
        // A language code the culture table does not know falls back to the default culture, so a
        // daily game still gets a title.
        const engine::i18n::Culture culture =
            engine::i18n::Culture::TryFromName(langCode).value_or(engine::i18n::Culture::Default());
        // Upper-casing goes through the culture because the rules differ by language, as with the
        // dotted and dotless i in Turkish.
        const std::string title =
            culture.ToUpper(engine::DateTimeFormat::Format(date, "d MMMM", culture.Months()));
        if (levelText) levelText->SetText(title);
        // The number comes from the date alone, so the same day leads to the same catalogue entry.
        // The title shows the date, but logs, the mistake setting and the boosters get this
        // number.
        levelNo = GetDailyRandomNumber(date);
    } else if (levelText) {
        levelText->SetText(engine::Engine::Current().GetSystem<engine::i18n::Localization>().Phrase(
            "LevelNo", {{"LEVELNO", std::to_string(levelNo)}}));
    }

    std::vector<BoardWord> boardWords;
    try {
        if (record) {
            currentLevel = LevelsData::GetLevel(*record);
            // A key the dictionaries no longer hold reads as a group without words: no level to play.
            for (const auto& group : currentLevel->titles) {
                if (group->words.empty())
                    throw std::runtime_error("the group '" + group->GroupID + "' has no words in the dictionaries");
            }
        } else {
            const auto levels = RemoteConfig::Levels();
            // Without a loaded catalogue the level is simply absent, which takes the same path as
            // a number the catalogue lacks.
            currentLevel = levels ? levels->GetLevel(levelNo) : std::nullopt;
        }
        if (!currentLevel) {
            ShowEndOfContent("the catalogue has no such level");
            return false;
        }
        // Copied before groupCount is capped below, so this copy keeps the level's own value.
        unsortedCurrentLevel = currentLevel;
        maxRow = currentLevel->maxRow;
        // A group of four words fills one row, so more rows than groups could not be filled. Six
        // groups with maxRow 4 give 4 rows; three groups with maxRow 5 give 3.
        rowCount = std::min(static_cast<int>(currentLevel->titles.size()), maxRow);
        if (currentLevel->groupCount > rowCount && static_cast<int>(currentLevel->titles.size()) > rowCount) {
            Debugger::LogWarning("Level " + std::to_string(levelNo) + ": " +
                                 std::to_string(currentLevel->groupCount) + " whole groups do not fit on " +
                                 std::to_string(rowCount) + " rows; " + std::to_string(rowCount) +
                                 " start whole");
        }
        // CustomSort puts this many groups on the board whole, so the number must not exceed the
        // rows. With 5 whole groups asked for and 4 rows, it becomes 4 and no place is left for
        // mixed words.
        currentLevel->groupCount = std::min(currentLevel->groupCount, rowCount);
        boardWords = CustomSort(*currentLevel, rowCount, currentLevel->groupCount, levelNo);
    } catch (const std::exception& error) {
        return CannotBuild(error.what(), record.has_value());
    }

    // Lists every word of the level with its group and index. The log uses it, and so does the
    // later search for words that did not get a place on the board.
    std::vector<BoardWord> all;
    for (std::size_t g = 0; g < currentLevel->titles.size(); ++g) {
        const auto& words = currentLevel->titles[g]->words;
        for (std::size_t i = 0; i < words.size(); ++i)
            all.push_back({static_cast<int>(g), static_cast<int>(i), words[i]});
    }
    Debugger::Log("ALL LEVEL WORDS\n=================================\n" + WriteRows(Texts(all)) +
                  "\n \nUNSHUFFLED CURRENT LEVEL\n=================================\n" +
                  WriteRows(Texts(boardWords)));

    try {
        BuildBoard(std::move(boardWords));
        // Words that were not dealt still get a tile, switched off and placed at -1, -1. They are
        // the reserve FillColumn draws from: six groups are 24 words, so 4 rows hold 16 and 8
        // wait.
        for (const BoardWord& word : all) {
            // Compares group and index, not text, so the same word used in two groups still gets
            // two tiles.
            const bool placed = std::any_of(_words.begin(), _words.end(), [&](const engine::Ref<Word>& tile) {
                return tile && tile->groupIndex == word.group && tile->wordIndex == word.index;
            });
            if (!placed) GetWord(word, -1, -1, false);
        }
    } catch (const std::exception& error) {
        // The tiles made before the failure are removed, so no half-built board is left under the
        // end-of-content panel or for a later build.
        for (Word* tile : Words()) engine::Destroy(&tile->GetGameObject());
        _words.clear();
        return CannotBuild(error.what(), record.has_value());
    }
    if (_board && _board->ResultParent) {
        if (engine::GameObject* parent = _board->ResultParent->GetGameObject().Parent())
            parent->SetSiblingIndex(1000);
    }
    const int groups = static_cast<int>(currentLevel->titles.size());
    // Four groups give 8, where the general formula would give 9. Three groups also give 8, five
    // give 10 and six give 11.
    submitAmount = groups == 4 ? 8 : groups + 5;
    // Set before the event, so that a listener asking the manager sees it as ready.
    _isInit = true;
    Initialized.Raise(*this);
    return true;
}

// Places the chosen words in random order, row by row. CustomSort decides which words start on the
// board; this method decides where they stand.
void LevelManager::BuildBoard(std::vector<BoardWord> boardWords) {
    // Each word gets an independent random key; sorting by key shuffles them.
    std::vector<std::pair<std::array<std::uint8_t, 16>, BoardWord>> keyed;
    keyed.reserve(boardWords.size());
    for (BoardWord& word : boardWords) keyed.emplace_back(engine::Randomness::Key128(), std::move(word));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // The row height has to be known before the first tile is made, because GetWord hands it to
    // the tile. Without a board object the same height is worked out from the row count alone.
    if (_board) {
        _board->Initialize(rowCount);
        _gridHeight = _board->GridHeight();
    } else {
        _gridHeight = Board::GridHeightFor(rowCount);
    }
    // Colours are given to the groups before the tiles receive them, so a tile starts with its
    // group's colour in place.
    PrepareColors();
    // Fills four columns from left to right, then the next row: position 6 lands in column 2, row
    // 1, both counted from 0.
    for (std::size_t c = 0; c < keyed.size(); ++c)
        GetWord(keyed[c].second, static_cast<int>(c % 4), static_cast<int>(c / 4), true);
}

// Makes one tile and enters it in _words. A missing template or component throws, and StartGame's
// catch then clears the board. Reserve words come in with -1, -1 and inactive.
Word* LevelManager::GetWord(const BoardWord& boardWord, int column, int row, bool active) {
    if (!wordPrefab.IsValid()) throw std::runtime_error("the scene gave no tile template");
    Word* tile = engine::Instantiate<Word>(wordPrefab, boardTransform.Get());
    if (!tile) throw std::runtime_error("the tile template has no Word");
    // The at() call throws when the group index lies outside the level, so a bad index ends the
    // build instead of reading past the titles.
    tile->Initialize([this](Word& tapped) { OnWordSelected(tapped); }, Board::GridWidth(), _gridHeight,
                     currentLevel->titles.at(static_cast<std::size_t>(boardWord.group)), boardWord, column,
                     row);
    tile->GetGameObject().SetActive(active);
    _words.emplace_back(tile);
    return tile;
}

// One failure with two outcomes. A stored level throws, so the code restoring it can react, and
// currentLevel is emptied first so that no half-read level stays behind. A catalogue level shows
// the end-of-content panel and gives false.
bool LevelManager::CannotBuild(const std::string& why, bool fromRecord) {
    if (fromRecord) {
        currentLevel.reset();
        throw std::runtime_error("the stored level cannot be built: " + why);
    }
    ShowEndOfContent(why);
    return false;
}

void LevelManager::ShowEndOfContent(const std::string& why) {
    engine::Log::Error("Level " + std::to_string(levelNo) + " cannot be built: " + why);
    // Stops Initialize from calling StartGame again when the failure happened during a restore.
    _buildFailed = true;
    currentLevel.reset();
    if (User* user = Player()) {
        user->start_game_life_spent_at.reset();
        SavePlayer();
    }
    if (endOfContentPanel) {
        endOfContentPanel->SetActive(true);
        endOfContentPanel->SetAsLastSibling();
    }
    // Initialize returns before its own fade call in this case, so the screen has to be uncovered
    // here.
    Transitions::Fade().ChangeVisibility(false, false, {}, {});
}

// Picks the words that start on the board. If everything fits, everything is returned in level
// order; otherwise the first minGroup groups come whole and the other places go to a random mix of
// two words from each later group. With 6 groups, 4 rows and minGroup 2, that is 8 whole-group
// words plus 8 mixed ones, 16 in total. Blocks are cut by position, so a block matches a group
// when groups have four words.
std::vector<BoardWord> LevelManager::CustomSort(const Level& level, int maxRow, int minGroup, int levelNo) {
    std::vector<BoardWord> all;
    for (std::size_t g = 0; g < level.titles.size(); ++g) {
        const auto& words = level.titles[g]->words;
        for (std::size_t i = 0; i < words.size(); ++i)
            all.push_back({static_cast<int>(g), static_cast<int>(i), words[i]});
    }
    // A row has four places, and the blocks below are cut in fours, so a remainder could not be
    // dealt.
    if (all.size() % 4 != 0) throw std::invalid_argument("Word list count must be a multiple of 4.");
    // A negative row count is raised to 0 before the cast, which would otherwise turn it into a
    // huge number and let everything pass as fitting.
    if (static_cast<std::size_t>(std::max(maxRow, 0)) * 4 >= all.size()) return all;

    const std::size_t blocks = all.size() / 4;
    if (minGroup < 0 || blocks < static_cast<std::size_t>(minGroup))
        throw std::invalid_argument("Not enough groups in the word list for the required minGroup.");
    std::vector<BoardWord> result(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(minGroup) * 4);

    // The seed is drawn anew on each call, so the same level can start with a different mix.
    engine::SeededRandom random(engine::Randomness::Range(0, std::numeric_limits<int>::max()));
    std::vector<BoardWord> candidates;
    for (std::size_t block = static_cast<std::size_t>(minGroup); block < blocks; ++block) {
        std::vector<BoardWord> copy(all.begin() + static_cast<std::ptrdiff_t>(block * 4),
                                    all.begin() + static_cast<std::ptrdiff_t>(block * 4 + 4));
        // Shuffling the block and taking its first two gives two different words at random. It
        // also means these later blocks start incomplete and need words from the reserve.
        ShuffleInPlace(copy, random);
        candidates.insert(candidates.end(), copy.begin(), copy.begin() + 2);
    }
    // Places left after the whole groups, four to a row. With 5 groups, 4 rows and minGroup 2, 8
    // are needed but three blocks offer only 6, so the check below throws.
    const std::size_t needed = static_cast<std::size_t>(std::max(maxRow - minGroup, 0)) * 4;
    if (candidates.size() < needed) {
        throw std::invalid_argument("[LevelNo: " + std::to_string(levelNo) +
                                    "] Not enough  eligible words to satisfy the extra selection criteria.");
    }
    // There may be more candidates than places: 8 groups with 4 rows and minGroup 2 give 12 for 8.
    // Without this shuffle the cut below would favour the earlier groups.
    ShuffleInPlace(candidates, random);
    result.insert(result.end(), candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(needed));
    return result;
}

// Year, month and day take separate digit places, so two different days do not share a seed.
// Changing the seed, the bounds or the generator would change which level belongs to a day, also
// for days already played.
int LevelManager::GetDailyRandomNumber(engine::DateTime date) {
    engine::SeededRandom random(date.Year() * 10000 + date.Month() * 100 + date.Day());
    return random.Next(100, 2000);
}

// Writes four words to a line, joined by dashes, for the log. The last line may be shorter: six
// words give one line of four and one of two.
std::string LevelManager::WriteRows(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); i += 4) {
        for (std::size_t j = i; j < std::min(i + 4, words.size()); ++j) {
            if (j > i) text += "-";
            text += words[j];
        }
        text += "\n";
    }
    return text;
}

std::vector<Word*> LevelManager::GetLockedWords() const {
    std::vector<Word*> locked;
    for (Word* tile : Words()) {
        if (tile->IsLocked) locked.push_back(tile);
    }
    return locked;
}

// An empty board is not a finished one; all_of alone would say yes to it and count a level without
// tiles as won. Reserve tiles are in the list too, so the level goes on while words are still
// waiting.
bool LevelManager::IsGameEnd() const {
    const std::vector<Word*> words = Words();
    return !words.empty() &&
           std::all_of(words.begin(), words.end(), [](Word* tile) { return tile->IsLocked; });
}

// _selectedWords keeps the order of the taps, so the search runs backwards and passes over entries
// whose tile is gone.
Word* LevelManager::LastSelectedWord() const {
    for (auto it = _selectedWords.rbegin(); it != _selectedWords.rend(); ++it) {
        if (*it) return it->Get();
    }
    return nullptr;
}

// Counts the tiles' own flags, not _selectedWords, which keeps the tap order and may hold empty
// entries.
int LevelManager::GetSelectedCount() const {
    const std::vector<Word*> words = Words();
    return static_cast<int>(
        std::count_if(words.begin(), words.end(), [](Word* tile) { return tile->IsSelected(); }));
}

// Splits the selection by group, in the order the groups are first met among the tiles. The sizes
// tell a submit's outcome: one entry of 4 is a found group, 3 and 1 is one word off, 2 and 2 is a
// plain miss.
std::vector<std::pair<int, std::vector<Word*>>> LevelManager::SelectedByGroup() const {
    std::vector<std::pair<int, std::vector<Word*>>> groups;
    for (Word* tile : SelectedUnlocked()) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == tile->groupIndex; });
        if (group == groups.end())
            groups.push_back({tile->groupIndex, {tile}});
        else
            group->second.push_back(tile);
    }
    return groups;
}

std::vector<Word*> LevelManager::SelectedUnlocked() const {
    std::vector<Word*> selected;
    for (Word* tile : Words()) {
        if (tile->IsSelected() && !tile->IsLocked) selected.push_back(tile);
    }
    return selected;
}

void LevelManager::CreateMistakePanel() {
    // The level's own setting comes first, then the "default" setting, then 5.
    const int allowed =
        RemoteConfig::GetMistakes(std::to_string(levelNo), RemoteConfig::GetMistakes("default", 5));
    // A restored level keeps what it had left.
    if (!loadedFromSave) mistakeAmount = allowed;
    // Makes a circle for each allowed mistake, not for those left, so a restored level also shows
    // the ones already used.
    for (int i = 0; i < allowed && mistakeCirclePrefab.IsValid(); ++i) {
        if (auto* circle = engine::Instantiate<MistakeCircle>(mistakeCirclePrefab, mistakeParent.Get()))
            _mistakeCircles.emplace_back(circle);
    }
    // Takes no mistake away; it brings the new circles in line with mistakeAmount.
    MadeMistake();
}

void LevelManager::GeneratePlaceHolders() {
    if (_foundGroupsPopup && currentLevel) _foundGroupsPopup->Initialize(currentLevel->titles);
}

// Four locked tiles make one found group, and reserve words count in the total. With 8 of 24 tiles
// locked the text reads 2/6.
void LevelManager::UpdateFoundWordGroupText() {
    if (!_totalGroupCountText) return;
    const std::size_t locked = GetLockedWords().size();
    _totalGroupCountText->SetText(std::to_string(locked / 4) + "/" + std::to_string(Words().size() / 4));
}

// Redraws the circles; the subtraction happens in CountMistake. With five circles and 3 mistakes
// left, those at index 3 and 4 are switched on.
void LevelManager::MadeMistake() {
    for (std::size_t i = 0; i < _mistakeCircles.size(); ++i) {
        if (_mistakeCircles[i]) _mistakeCircles[i]->SetActive(static_cast<int>(i) >= mistakeAmount);
    }
}

// The hint button stays closed while a hint panel is open, and submit opens with exactly four
// selected tiles. To be called again whenever the selection or the hint panel changes.
void LevelManager::CheckButtons() {
    if (_connectionButton) _connectionButton->SetInteractable(_connectionButton->IsUnlocked());
    if (_hintButton) _hintButton->SetInteractable(!_hintPanel && _hintButton->IsUnlocked());
    if (_submitButton) _submitButton->SetInteractable(GetSelectedCount() == 4);
}

void LevelManager::OnWordSelected(Word& tile) {
    if (_hintPanel) {
        _hintPanel->HideHint();
        _hintPanel.Reset();
    }
    HideResultPanel(true);
    // With four tiles selected, a tap may still take one away but cannot add a fifth; that tap
    // shakes the selection and costs nothing.
    if (GetSelectedCount() < 4 || tile.IsSelected()) {
        CloseToastObject();
        tile.SetSelected(!tile.IsSelected(), true);
        if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayWordTap();
        WordSelectChanged.Raise(*this, tile);
        CheckButtons();
    } else {
        ShakeSelectedWords(false);
    }
    // Runs after a refused tap too. That tile is neither selected nor listed, so the list stays as
    // it is and just the hint's free state is refreshed.
    PrepareSelectedWords(tile);
}

// Brings the tap-order list in line with the tile's flag, so it must run after the flag has
// changed. Looking the tile up first keeps it from being listed twice.
void LevelManager::PrepareSelectedWords(Word& tile) {
    const auto found = std::find_if(_selectedWords.begin(), _selectedWords.end(),
                                    [&](const engine::Ref<Word>& entry) { return entry.Get() == &tile; });
    if (tile.IsSelected() && found == _selectedWords.end()) _selectedWords.emplace_back(&tile);
    if (!tile.IsSelected() && found != _selectedWords.end()) _selectedWords.erase(found);
    // Showing a hint the tile already shows costs nothing; a tutorial's free use is its own.
    const Word* last = LastSelectedWord();
    if (_hintButton && !TutorialManager::IsActive()) _hintButton->SetIsFree(last && last->HasHint());
}

// Plays the shake for a wrong submit or for a fifth tap. With no mistakes left input is locked
// until the shake ends; after a submit with mistakes left it stays locked until the interstitial
// step is over. A fifth tap with mistakes left locks nothing.
void LevelManager::ShakeSelectedWords(bool onSubmit) {
    if (mistakeAmount <= 0)
        App::DisabledEventSystem(MistakeKey);
    else if (onSubmit)
        App::DisabledEventSystem(LevelInterKey);
    framework::VibrationService::Current().Failure();
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayWrongGrouping();

    // The earlier shake is finished before a new one begins, so that two sequences do not move the
    // same tiles at once.
    _mistakeSequence.Complete();
    std::vector<engine::Ref<Word>> shaking;
    _mistakeSequence = engine::tween::NewSequence();
    for (Word* tile : Words()) {
        if (!tile->IsSelected()) continue;
        shaking.emplace_back(tile);
        // All shakes are inserted at time 0, so the tiles move together and not one after another.
        _mistakeSequence.Insert(
            0, engine::tween::ShakePosition(tile->GetRectTransform(), ShakeSeconds, 10, 25, 90, false, true,
                                            engine::tween::ShakeMode::Full));
    }
    // The completion callback below uses this without a Ref, so it depends on the sequence being
    // linked to the manager.
    _mistakeSequence.SetLink(*this);
    _mistakeSequence.OnComplete([this, shaking, onSubmit] {
        for (const auto& tile : shaking) {
            if (tile) tile->GetRectTransform().SetLocalRotation(0);
        }
        if (mistakeAmount <= 0)
            App::EnabledEventSystem(MistakeKey);
        else if (onSubmit)
            ShowInterstitialIfAvailable([] { App::EnabledEventSystem(LevelInterKey); });
    });
}

// Judges the selection. Four of one group lock it, three of one group cost a mistake and show the
// toast while mistakes are left, and anything else costs a mistake without a toast. The callback
// runs just for a found group, before this method returns, and FinishPass depends on that.
void LevelManager::SubmitButtonClick(std::function<void()> callback) {
    // Closed at once, so a second press cannot submit the same tiles while this one is being
    // handled.
    if (_submitButton) _submitButton->SetInteractable(false);

    // Taken before anything is locked, since the selection is read from flags that change during
    // the steps below.
    const auto groups = SelectedByGroup();
    AnalyticsParameters parameters = AnalyticsParameters::object();
    int number = 1;
    for (const auto& [group, tiles] : groups) {
        for (Word* tile : tiles) {
            // The numbering runs on across groups, so four tiles give id1 to id4 and index1 to
            // index4. These values are sent with a mistake; a found group does not use them.
            parameters["id" + std::to_string(number)] = tile->levelData ? tile->levelData->GroupID : "";
            parameters["index" + std::to_string(number)] = tile->wordIndex;
            ++number;
        }
    }

    for (const auto& [group, tiles] : groups) {
        if (tiles.size() < 3) continue;
        if (tiles.size() == 3) {
            // Must come before the shake, which reads the lowered mistakeAmount to choose its
            // lock.
            CountMistake(parameters);
            if (mistakeAmount > 0) ShowToastObject();
            ShakeSelectedWords(true);
            if (mistakeAmount <= 0) {
                AnalyticsManager::CustomEvent("level_failed");
                OpenKeepPlayingPopup();
            }
            return;
        }
        CloseToastObject();
        // Listeners are told before the tiles are locked and taken off the board.
        WordsMatched.Raise(tiles);
        // Clears the tap order but not the tiles' flags. WordGroupFound still needs those flags to
        // collect the four tiles.
        _selectedWords.clear();
        WordGroupFound_WithSave(tiles.front()->levelData);
        if (callback) callback();
        for (Word* tile : tiles) tile->SetHasHint(false);
        CheckButtons();
        return;
    }

    // Reached when no group has three tiles in the selection, as with 2 and 2, or 2, 1 and 1.
    CountMistake(parameters);
    // The four tiles stay selected after the miss, so the button is opened again while there are
    // mistakes left.
    if (mistakeAmount > 0 && _submitButton) _submitButton->SetInteractable(true);
    ShakeSelectedWords(true);
    if (mistakeAmount <= 0) {
        AnalyticsManager::CustomEvent("level_failed");
        OpenKeepPlayingPopup();
    }
}

// Lowers what is left and raises the running total. The save comes straight after, so closing the
// app does not bring the mistake back. Playing on refills mistakeAmount but leaves totalMistake as
// it is.
void LevelManager::CountMistake(AnalyticsParameters& parameters) {
    --mistakeAmount;
    ++totalMistake;
    MadeMistake();
    SaveGameState();
    parameters["mistake"] = mistakeAmount;
    parameters["total_mistake"] = totalMistake;
    AnalyticsManager::OnMadeMistake(parameters);
}

void LevelManager::SaveGameState() {
    LevelManagerSaveSystem::SaveGameState(*this);
}

void LevelManager::OpenKeepPlayingPopup() {
    // CountMistake has just saved the failed board. Removing it here means that closing the app at
    // the popup does not restore it; if the player goes on, ResetSubmitAmount saves again.
    LevelManagerSaveSystem::ClearSaveData(*this);
    RunHook(hooks.openKeepPlayingPopup, "the keep-playing popup", levelNo, *this);
}

// Sets the remaining mistakes to a fixed number and does not add to the old one: 1 for the
// rewarded way and 3 for the other, unless the config says otherwise.
void LevelManager::ResetSubmitAmount(bool rewarded) {
    if (rewarded) {
        mistakeAmount = RemoteConfig::GetMistakes("keep_playing_rewarded", 1);
        ++keepPlayingRewardedUsed;
    } else {
        mistakeAmount = RemoteConfig::GetMistakes("keep_playing", 3);
    }
    MadeMistake();
    SaveGameState();
}

void LevelManager::KeepPlayingPopup_Executed(bool rewarded) {
    ResetSubmitAmount(rewarded);
    if (_submitButton) _submitButton->SetInteractable(true);
    // After the save: the next save carries it.
    ++keepPlayedCount;
}

// The five stock messages share one rule: a negative change redraws the control from the user's
// current stock, while a gain is ignored here. The message's own value is not added, so a repeated
// message cannot make the shown number drift.
void LevelManager::OnReceiveMessage(const UserCoinSubscriberMessage& message) {
    User* user = Player();
    if (message.Value < 0 && user && _coinCollector) _coinCollector->SetValue(user->Coin(), true);
}
void LevelManager::OnReceiveMessage(const UserConnectSubscriberMessage& message) {
    User* user = Player();
    if (message.Value < 0 && user && _connectionButton) _connectionButton->SetValue(user->Connect(), true);
}
void LevelManager::OnReceiveMessage(const UserHintSubscriberMessage& message) {
    User* user = Player();
    if (message.Value < 0 && user && _hintButton) _hintButton->SetValue(user->Hint(), true);
}
void LevelManager::OnReceiveMessage(const UserPassSubscriberMessage& message) {
    User* user = Player();
    if (message.Value < 0 && user && _passButton) _passButton->SetValue(user->Pass(), true);
}
void LevelManager::OnReceiveMessage(const UserMagnifierPointSubscriberMessage& message) {
    User* user = Player();
    if (message.Value < 0 && user && _magnifierButton)
        _magnifierButton->SetValue(user->MagnifierPoint(), true);
}

void LevelManager::WordGroupFound_WithSave(const std::shared_ptr<LevelData>& group) {
    WordGroupFound(group);
    // Asked after the tiles are locked, as the last group would otherwise not count. A finished
    // level is not saved, since LevelSucceed clears the stored state.
    if (IsGameEnd())
        LevelSucceed();
    else
        SaveGameState();
}

// Moves the selected tiles to the strip of found words, refills the board and prepares the group's
// panel. FindEmptySlots treats the cells of locked tiles as free, so it has to follow the loop
// that matches them.
void LevelManager::WordGroupFound(const std::shared_ptr<LevelData>& group) {
    const std::vector<Word*> tiles = SelectedUnlocked();
    if (foundWordTransform) foundWordTransform->SetActive(true);
    engine::tween::SequenceHandle fly = engine::tween::NewSequence();
    float x = StripX;
    for (Word* tile : tiles) {
        tile->Matched();
        auto& rect = tile->GetRectTransform();
        // A tile may still be moving from an earlier step. That tween is stopped first, or it
        // would work against the scale set here and the flight to the strip.
        engine::tween::Kill(rect);
        rect.SetLocalScale({1, 1, 1});
        if (foundWordTransform) tile->GetGameObject().SetParent(foundWordTransform.Get(), true);
        const float width = tile->Width();
        fly.Insert(0, engine::tween::AnchoredMove(rect, {x, StripY}, FlySeconds));
        fly.Insert(0, engine::tween::SizeDelta(rect, {width, width - 40}, FlySeconds));
        // The next tile starts one width and one gap further on. With equal widths, tile n stands
        // at StripX plus n times the width and gap, counting from 0.
        x += width + StripGap;
    }
    fly.SetLink(*this);
    fly.OnComplete([] {
        if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayRightGrouping();
    });
    if (!IsGameEnd()) FindEmptySlots();
    UpdateFoundWordGroupText();
    PlaceTopResultPanel(group);
}

// Lets tiles fall and brings in reserve words, column by column from the bottom up. Rows grow
// downward, so row 0 is the top. If rows 2 and 3 of a four-row column are free, the tile at 1 goes
// to 3, the tile at 0 goes to 2, and rows 1 and 0 take reserve words. This works because a moved
// tile's new x and y are seen by the next check.
void LevelManager::FindEmptySlots() {
    const std::vector<Word*> words = Words();
    int bottom = -1;
    // Locked tiles count here as well, so a bottom row that has just been emptied is still found.
    // Reserve tiles start at -1 and do not raise it.
    for (Word* tile : words) bottom = std::max(bottom, tile->y);
    for (int column = 0; column < 4; ++column) {
        // Starts again for each column, because FillColumn uses it to stack entering tiles above
        // that column.
        emptyColumn = 0;
        for (int row = bottom; row >= 0; --row) {
            const bool taken = std::any_of(words.begin(), words.end(), [&](Word* tile) {
                return !tile->IsLocked && tile->x == column && tile->y == row;
            });
            if (!taken) FillColumn(column, row);
        }
    }
}

// Fills one free cell: with the nearest tile above it in the same column, or, if there is none,
// with a word from the reserve.
void LevelManager::FillColumn(int column, int row) {
    const std::vector<Word*> words = Words();
    for (int above = row; above >= 0; --above) {
        for (Word* tile : words) {
            if (tile->IsOnScreen && !tile->IsLocked && !tile->IsSelected() && tile->x == column &&
                tile->y == above) {
                tile->SetPosition(column, row, true);
                return;
            }
        }
    }

    std::vector<Word*> offBoard;
    for (Word* tile : words) {
        if (!tile->IsOnScreen && !tile->IsLocked) offBoard.push_back(tile);
    }
    // With the reserve empty the cell stays free, and the board gets smaller as groups are found.
    if (offBoard.empty()) return;

    // The group most complete on the board sends its missing words first.
    std::map<int, int> counts;
    // Keeps the groups in the order they are met, so a tie in the counts goes to the first one
    // seen and not to the lowest index in the map.
    std::vector<int> order;
    for (Word* tile : words) {
        if (!tile->IsOnScreen || tile->IsLocked) continue;
        // The count is read before it is raised, so 0 means this group is met for the first time.
        if (counts[tile->groupIndex]++ == 0) order.push_back(tile->groupIndex);
    }
    std::vector<Word*> candidates;
    if (!order.empty()) {
        int preferred = order.front();
        for (int group : order) {
            // With three tiles of one group and two of another on the board, the first group's
            // missing word is preferred. The strict comparison keeps the earlier group on a tie.
            if (counts[group] > counts[preferred]) preferred = group;
        }
        for (Word* tile : offBoard) {
            if (tile->groupIndex == preferred) candidates.push_back(tile);
        }
    }
    // The preferred group may have no word waiting, for example when all four are on the board
    // already. Then the first reserve tile is taken.
    if (candidates.empty()) candidates = offBoard;

    // Goes to -1 for the first tile entering a column and -2 for the next, so they start above
    // each other outside the board. The tile is put there first and then sent to its real row.
    --emptyColumn;
    Word* entering = candidates.front();
    entering->GetGameObject().SetActive(true);
    entering->SetPosition(column, emptyColumn, false);
    entering->SetPosition(column, row, true);
}

// Shows the panel of the group just found after a short delay. The lock is chosen before the
// delay: one for the end of the level, one while an interstitial is due, or none. The animation's
// callback gives it back.
void LevelManager::PlaceTopResultPanel(const std::shared_ptr<LevelData>& group) {
    if (IsGameEnd())
        App::DisabledEventSystem(LevelSucceedKey);
    else if (WillShowInterstitial())
        App::DisabledEventSystem(LevelInterKey);
    else
        App::EnabledEventSystem(LevelInterKey);
    // Closes the previous panel even if a tap could not, since the new one takes its place.
    HideResultPanel(false);

    // Collected now but used after the delay, so the tiles are held as Refs and tested again
    // before the panel gets them.
    std::vector<engine::Ref<Word>> locked;
    for (Word* tile : GetLockedWords()) locked.emplace_back(tile);
    engine::tween::DelayedCall(
        PanelDelay,
        [this, group, locked] {
            if (!winPanelPrefab.IsValid()) return;
            auto* panel = engine::Instantiate<WinPanel>(winPanelPrefab, foundWordTransform.Get());
            if (!panel) return;
            panel->Initialize(group, true);
            std::vector<Word*> tiles;
            for (const auto& tile : locked) {
                if (tile) tiles.push_back(tile.Get());
            }
            std::vector<WinPanel*> panels;
            if (_foundGroupsPopup) panels = _foundGroupsPopup->Panels();
            // Kept so that the next tap, through HideResultPanel, can close this panel.
            _resultPanel = panel;
            panel->InitialAnimation(tiles, panels, [self = engine::Ref<LevelManager>(this)] {
                if (!self) return;
                // FinishPass leaves this key locked after a found group, so a Skip ends here, once
                // the panel has played.
                App::EnabledEventSystem(PassKey);
                if (self->IsGameEnd()) {
                    engine::tween::DelayedCall(
                        PanelDelay,
                        [self] {
                            if (!self) return;
                            App::EnabledEventSystem(LevelSucceedKey);
                            self->CheckGameFinished();
                        },
                        true)
                        .SetLink(*self);
                } else if (self->WillShowInterstitial()) {
                    // The timer is asked afresh, as time has passed since the lock was chosen. The
                    // unlock travels with the call and also runs when no interstitial is shown.
                    self->ShowInterstitialIfAvailable([] { App::EnabledEventSystem(LevelInterKey); });
                } else {
                    App::EnabledEventSystem(LevelInterKey);
                }
            });
        },
        true)
        .SetLink(*this);
    // Happens at once and does not wait for the delayed panel.
    if (_hintPanel) {
        _hintPanel->HideHint();
        _hintPanel.Reset();
    }
}

// Cleans up after the last panel or after a restore: locked tiles are hidden, and a complete board
// opens the succeeded popup.
void LevelManager::CheckGameFinished() {
    const std::vector<Word*> locked = GetLockedWords();
    for (Word* tile : locked) tile->Hide(true);
    const bool ended = IsGameEnd();
    if (ended) OpenLevelSucceedPopup();
    if (_submitButton) _submitButton->SetInteractable(true);
    CheckButtons();
    // After CheckButtons, which would open it again.
    if (ended && _hintButton) _hintButton->SetInteractable(false);
}

// A tap passes true and respects a panel that cannot be closed yet; a new panel passes false. The
// found tiles are hidden together with the panel they belong to.
void LevelManager::HideResultPanel(bool onlyWhenAllowed) {
    if (!_resultPanel) return;
    if (onlyWhenAllowed && !_resultPanel->CanBeHid()) return;
    for (Word* tile : GetLockedWords()) tile->Hide(true);
    _resultPanel->HideAndDestroy();
    _resultPanel.Reset();
}

// A setting that cannot be read gives 0. Callers compare with 1, so a failed read turns
// interstitials off and does not stop play.
int LevelManager::PacingValue(const std::string& key) {
    try {
        return ServiceContext::Current().GameConfig(key);
    } catch (const std::exception& error) {
        // The flag is shared with WillShowInterstitial, so the warning is written once and not at
        // every submit.
        if (!_pacingLogged)
            Debugger::LogWarning(std::string("In-level interstitials are off: ") + error.what());
        _pacingLogged = true;
        return 0;
    }
}

// Answers whether an interstitial is due, without showing one, so a lock can be taken in advance.
// The automatic solver and a missing time controller both give no.
bool LevelManager::WillShowInterstitial() {
    if (_isPassActive || !_interTimeController) return false;
    try {
        if (!_interTimeController->EnoughTimePassed()) return false;
    } catch (const std::exception& error) {
        if (!_pacingLogged)
            Debugger::LogWarning(std::string("In-level interstitials are off: ") + error.what());
        _pacingLogged = true;
        return false;
    }
    return PacingValue("show_interstitial_during_game_v2") == 1;
}

// Unlike WillShowInterstitial, this does not ask the timer itself. onEnd often carries an input
// unlock, so it is either handed to the ad callback or run at once, and a new way out must do the
// same.
void LevelManager::ShowInterstitialIfAvailable(std::function<void()> onEnd) {
    ApplovinManager* ads = ApplovinManager::Instance();
    if (!_isPassActive && PacingValue("show_interstitial_during_game_v2") == 1 && ads) {
        ads->ShowInterstitialAd(AdCallback(std::move(onEnd), *this), true, InterstitialSource::InGame);
        return;
    }
    if (onEnd) onEnd();
}

AnalyticsParameters LevelManager::OutcomeParameters() const {
    AnalyticsParameters parameters = AnalyticsParameters::object();
    parameters["mistake_remaining"] = mistakeAmount;
    parameters["mistake_total"] = totalMistake;
    // keepPlayedCount includes the rewarded uses. Three uses with one of them rewarded are
    // reported as 2 and 1.
    parameters["keep_play_used"] = keepPlayedCount - keepPlayingRewardedUsed;
    parameters["keep_play_rewarded_used"] = keepPlayingRewardedUsed;
    return parameters;
}

void LevelManager::ClearLifeCharge() {
    if (User* user = Player()) {
        user->start_game_life_spent_at.reset();
        SavePlayer();
    }
}

// Records the win when the last group is found, before its panel plays; the popup follows later
// from CheckGameFinished. Points, progress and messages are therefore in place even if the app
// closes during the animation.
void LevelManager::LevelSucceed() {
    const AnalyticsParameters parameters = OutcomeParameters();
    if (User* user = Player()) {
        user->SetMagnifierPoint(user->MagnifierPoint() + 1);
        SavePlayer();
    }
    AnalyticsManager::OnLevelCompleted(parameters, isDailyGame);
    if (isDailyGame && SceneParameters::selectedDate) {
        // The day, the month gift it makes due and that gift as owed, in one commit.
        (void)DailyManager::RecordWin(*SceneParameters::selectedDate);
    } else if (!isDailyGame && testLevel == 0) {
        // A test level and a daily game do not move the player's level. levelNo itself keeps the
        // number just played, and LevelSucceedPopup_Executed relies on that.
        User::SetLevel(levelNo + 1);
    }
    const int groups = currentLevel ? static_cast<int>(currentLevel->titles.size()) : 0;
    framework::SubscriberService::Publish(GroupsFoundMessage{groups, isDailyGame});
    framework::SubscriberService::Publish(LevelResultMessage{true, isDailyGame});
    LevelSucceded.Raise();
    LevelManagerSaveSystem::ClearSaveData(*this);
}

void LevelManager::OpenLevelSucceedPopup() {
    ClearLifeCharge();
    if (_coinButton) _coinButton->SetEnabled(false);
    RunHook(hooks.openLevelSucceedPopup, "the succeeded popup", levelNo, *this);
}

// Pays the reward, then leaves the scene from the collector's callback, so the scene does not
// change while the reward is still being collected. Input is locked from the first line on.
void LevelManager::LevelSucceedPopup_Executed(const std::shared_ptr<Reward>& reward) {
    App::DisabledEventSystem(QuitGameKey);
    SceneParameters::gainedCoins = reward ? reward->Amount : 0;
    // levelNo + 1 is the level that comes next. With goto_menu_level at 10, winning level 9 goes
    // to the menu and winning level 8 loads the level scene again. A daily game goes to the menu
    // at any number.
    const bool toMenu = levelNo + 1 >= RemoteConfig::GetGameConfig("goto_menu_level") || isDailyGame;
    RewardCollector::Collect(RewardCollector::RewardCollectData{reward, {}},
                             [self = engine::Ref<LevelManager>(this), toMenu] {
                                 // Running tweens are stopped before GoToScene starts its fade.
                                 engine::tween::KillAll(false);
                                 engine::Resources::UnloadUnusedAssets();
                                 if (self) self->GoToScene(toMenu ? "Menu" : "Main");
                             });
}

void LevelManager::OnReceiveMessage(const UserNoAdsSubscriberMessage& message) {
    if (!message.Value) return;
    if (UIButton* button = App::GetNoAdsButton()) button->GetGameObject().SetActive(false);
}

// Handles leaving without a win. Listeners hear of a lost level whatever the reason is; the reason
// then decides between the menu and another try. The start mark is cleared on each branch before
// the scene changes.
void LevelManager::OnReceiveMessage(const GoToMenuSubscriberMessage& message) {
    App::DisabledEventSystem(QuitGameKey);
    CloseToastObject();
    LevelQuit.Raise();
    framework::SubscriberService::Publish(LevelResultMessage{false, isDailyGame});
    if (message.Reason == GoToMenuState::QuitGame) {
        ClearLifeCharge();
        QuitGame(message.Place);
    } else if (message.Reason == GoToMenuState::TryToPass) {
        ClearLifeCharge();
        TryToPass(message.Place);
    } else {
        // Nothing else is ever sent; the player must not be stuck behind the lock.
        Debugger::LogWarning("Level " + std::to_string(levelNo) + ": leaving for an unknown reason \"" +
                             message.Reason + "\" goes to the menu");
        ClearLifeCharge();
        QuitGame(message.Place);
    }
}

void LevelManager::QuitGame(const std::string& place) {
    AnalyticsParameters parameters = OutcomeParameters();
    parameters["reason"] = place;
    AnalyticsManager::CustomEvent("quit_game", parameters);
    // The stored board goes away with the quit, so coming back starts the level anew.
    LevelManagerSaveSystem::ClearSaveData(*this);
    engine::tween::KillAll(false);
    engine::Resources::UnloadUnusedAssets();
    GoToScene("Menu");
}

void LevelManager::TryToPass(const std::string&) {
    engine::tween::KillAll(false);
    engine::Resources::UnloadUnusedAssets();
    LevelManagerSaveSystem::ClearSaveData(*this);
    const User* user = Player();
    // Another try loads the level scene again. With no lives, or no user, the player goes to the
    // menu instead.
    GoToScene(user && user->Life() != 0 ? "Main" : "Menu");
}

void LevelManager::GoToScene(const std::string& sceneName) {
    const User* user = Player();
    // Tells the menu to open the out-of-lives popup when the player arrives without a life.
    if (sceneName == "Menu" && user && user->Life() <= 0) SceneParameters::openOutOfLives = true;
    // Loading begins in the fade's callback and not right away. The callback captures the scene
    // name by value and nothing of the manager.
    Transitions::Fade().ChangeVisibility(
        true, false, {}, [sceneName] { (void)engine::Engine::Current().Scenes().LoadSceneAsync(sceneName); });
}

void LevelManager::OnApplicationQuit() {
    // Gifts a daily win left owed are paid and cleared in one commit.
    (void)DailyPendingGifts::Grant();
    ThemedComponent::OnApplicationQuit();
}

void LevelManager::OpenFoundWordsGroupPopup() {
    if (_foundGroupsPopup) _foundGroupsPopup->Show(false);
}

void LevelManager::FillLives(int lives) {
    engine::DeviceKeys keys = DeviceStore::Keys();
    // Stores the mistakes used and not the lives left, counted from five: 3 lives are written as
    // 2.
    keys.SetInt("mistake", 5 - lives);
    keys.DeleteKey("mistake_time");
    // Stops at the shorter of lives and hearts, so more lives than the scene has hearts do no
    // harm.
    for (int i = 0; i < lives && i < static_cast<int>(mistakeHearts.size()); ++i) {
        engine::Ref<engine::GameObject> heart = mistakeHearts[static_cast<std::size_t>(i)];
        // The hearts appear one after another, at 0.7, 0.9 and 1.1 for the first three. Dividing
        // by 100.0 keeps the fraction, which whole-number division would drop.
        engine::tween::DelayedCall((i * 20 + 20) / 100.0 + 0.5,
                                   [heart] {
                                       if (!heart) return;
                                       heart->SetActive(true);
                                       // The heart starts at twice its size and shrinks to normal.
                                       heart->Transform().SetLocalScale({2, 2, 1});
                                       engine::tween::Scale(heart->Transform(), 1, 0.5);
                                   },
                                   true)
            .SetLink(*this);
    }
}

GroupPanel* LevelManager::ResultPanel() const {
    return _resultPanel.Get();
}
HintPanel* LevelManager::OpenHintPanel() const {
    return _hintPanel.Get();
}
void LevelManager::SetHintPanel(HintPanel* panel) {
    _hintPanel = panel;
}

ShowWrongAnswer* LevelManager::ToastObject() const {
    return _toastObject.Get();
}

void LevelManager::ShowToastObject() {
    // At most one toast is held, and closing the old one also drops its subscription before the
    // token is overwritten.
    CloseToastObject();
    if (!toastPrefab.IsValid()) {
        Debugger::LogWarning("Level " + std::to_string(levelNo) + ": the scene gave no wrong-word toast");
        return;
    }
    engine::GameObject* parent = foundWordTransform ? foundWordTransform->Parent() : nullptr;
    auto* toast = engine::Instantiate<ShowWrongAnswer>(toastPrefab, parent);
    if (!toast) {
        Debugger::LogWarning("Level " + std::to_string(levelNo) +
                             ": the wrong-word toast template has no toast");
        return;
    }
    _toastObject = toast;
    // Subscribed before ShowToast is called, so the event cannot be missed even if it is raised at
    // once.
    _toastToken =
        toast->Showed.Subscribe([this](ShowWrongAnswer& shown) { ToastObject_Showed(shown); }, *this);
    toast->GetGameObject().SetSiblingIndex(1);
    toast->ShowToast(levelNo);
}

// Does nothing without a toast, so callers need not check first. It unsubscribes before closing,
// and a token of 0 means there is no subscription.
void LevelManager::CloseToastObject() {
    if (!_toastObject) return;
    if (_toastToken) _toastObject->Showed.Unsubscribe(_toastToken);
    _toastToken = 0;
    _toastObject->CloseToast();
    _toastObject.Reset();
}

void LevelManager::ToastObject_Showed(ShowWrongAnswer&) {
    ShowOneWrongWord();
    // Closes only while another reveal is affordable; otherwise the next tap closes it.
    const std::optional<int> price = ShowWrongAnswer::Price();
    const User* user = Player();
    if (price && user && user->Coin() >= *price) CloseToastObject();
}

// Marks the first selected tile that is alone in its group. The toast appears for a 3 and 1
// selection, so that tile is the one word that does not fit.
void LevelManager::ShowOneWrongWord() {
    const auto groups = SelectedByGroup();
    for (const auto& [group, tiles] : groups) {
        if (tiles.size() == 1) {
            tiles.front()->ShowError();
            return;
        }
    }
}

void LevelManager::ApplyTheme(ThemeMode) {
    PrepareColors();
}

// Colours follow the order of the groups in the level. Runs when the board is built and on a theme
// change, which may come before there is a level. Groups beyond the end of the palette keep the
// colour they have.
void LevelManager::PrepareColors() {
    if (!currentLevel) return;
    const std::vector<std::string>& palette = Config::GetColors();
    for (std::size_t i = 0; i < currentLevel->titles.size(); ++i) {
        if (i >= palette.size()) {
            Debugger::LogWarning("Level " + std::to_string(levelNo) + ": no palette colour for group " +
                                 std::to_string(i + 1));
            break;
        }
        // A palette entry that cannot be read as a colour becomes white.
        currentLevel->titles[i]->SetColor(
            engine::render::HtmlColor::Parse(palette[i]).value_or(engine::Color::White()));
    }
}

// Connects the ready level to the rest of the game. Listeners such as the event and offer managers
// are attached first, and LevelCreated is raised last so that they receive it. Needs a
// currentLevel, which Initialize makes sure of by returning early without one.
void LevelManager::Prepare() {
    framework::SubscriberService::Subscribe(this);
    if (EventManager* events = EventManager::Instance(); events && events->IsInitialized())
        events->SetLevelManagerEvents(*this);
    if (OfferManager* offers = OfferManager::Instance(); offers && offers->IsInitialized()) {
        offers->ClearButtons();
        offers->SetLevelManagerEvents(*this);
    }
    if (_levelRewardManager) _levelRewardManager->Initialize(*this);
    const User* user = Player();
    if (user && _coinCollector) _coinCollector->SetValue(user->Coin(), false);
    // Without a user the stock is not set, but the button still gets its callback. The 0 passed in
    // that case is not shown.
    const auto prepareButton = [&](BoosterButton* button, int stock, BoosterButton::Callback callback) {
        if (!button) return;
        if (user) button->SetValue(stock, false);
        button->Initialize(std::move(callback), levelNo);
    };
    prepareButton(_hintButton.Get(), user ? user->Hint() : 0,
                  [this](bool activate) { return Hint(activate); });
    prepareButton(_passButton.Get(), user ? user->Pass() : 0,
                  [this](bool activate) { return Pass(activate); });
    prepareButton(_magnifierButton.Get(), user ? user->MagnifierPoint() : 0,
                  [this](bool activate) { return Magnifier(activate); });
    prepareButton(_connectionButton.Get(), user ? user->Connect() : 0,
                  [this](bool activate) { return Connection(activate); });
    if (_magnifierButton)
        _magnifierButton->canApply = [this] { return BoosterExecutor::Magnifier(*this) != nullptr; };
    if (_testPassButton) {
        const auto& panel = engine::Engine::Current().GetSystem<engine::sdk::DeveloperOptions>();
        // The solver button is visible just when the developer panel is enabled and its entry
        // trigger is on.
        _testPassButton->GetGameObject().SetActive(panel.Enabled() && panel.EntryTrigger());
        _testPassToken = _testPassButton->Click.Subscribe(
            [this](UIButton&) { engine::Forget(TestPass().BindTo(*this), "LevelManager.TestPass"); }, *this);
    }
    if (_submitButton)
        _submitToken = _submitButton->Click.Subscribe([this](UIButton&) { SubmitButtonClick({}); }, *this);
    _interTimeController = std::make_shared<InGameInterTimeController>();
    // Counts the waiting time from the start of this level, so an interstitial is not due straight
    // away.
    _interTimeController->UpdateLastShowed();
    if (ApplovinManager* ads = ApplovinManager::Instance())
        ads->TimeControllersManager.AddInterTimeController(InterstitialSource::InGame, _interTimeController);
    if (GameAudioManager* audio = GameAudioManager::Instance(); audio && audio->isMusicOn)
        audio->SetBackgroundAudio(AudioCommand::Play, false);
    _isLevelCreated = true;
    LevelCreated.Raise(LevelCreatedData{*currentLevel, isDailyGame, Words()});
}

// Undoes what OnStarted and Prepare set up. The managers may already be gone when the game shuts
// down, so they are tested before use, and a level that failed to build gets here without having
// run Prepare.
void LevelManager::OnDestroy() {
    framework::CoroutineManager::Stop();
    PopupService::Clear();
    framework::SubscriberService::Unsubscribe(this);
    if (EventManager* events = EventManager::Instance()) events->RemoveLevelManagerEvents(*this);
    if (OfferManager* offers = OfferManager::Instance()) offers->RemoveLevelManagerEvents(*this);
    if (_submitButton && _submitToken) _submitButton->Click.Unsubscribe(_submitToken);
    if (_toastObject && _toastToken) _toastObject->Showed.Unsubscribe(_toastToken);
    if (_testPassButton && _testPassToken) _testPassButton->Click.Unsubscribe(_testPassToken);
    for (const auto& [button, token] : _executedTokens) {
        if (button) button->Executed.Unsubscribe(token);
    }
    _executedTokens.clear();
    if (_hintPanel && _hintClosedToken) _hintPanel->Closed.Unsubscribe(_hintClosedToken);
    // The function holds a pointer to this manager, so it must not stay on the button.
    if (_magnifierButton) _magnifierButton->canApply = nullptr;
    if (ApplovinManager* ads = ApplovinManager::Instance(); ads && _interTimeController)
        ads->TimeControllersManager.RemoveInterTimeController(InterstitialSource::InGame);
    ThemedComponent::OnDestroy();
}

// Gives the booster buttons the scene has set and leaves out missing ones. The cast is needed
// because the braces must hold a single pointer type.
std::vector<BoosterButton*> LevelManager::BoosterButtons() const {
    std::vector<BoosterButton*> buttons;
    for (BoosterButton* button : {_hintButton.Get(), _connectionButton.Get(), _passButton.Get(),
                                  static_cast<BoosterButton*>(_magnifierButton.Get())}) {
        if (button) buttons.push_back(button);
    }
    return buttons;
}

void LevelManager::ShowBubble(const std::string& line, BoosterButton* near) {
    if (!_bubble) {
        Debugger::Log("Level " + std::to_string(levelNo) + ": " + line);
        return;
    }
    _bubble->Initialize(line, near ? near->GetRectTransform().Position() : engine::Vector3{});
    _bubble->Show();
}

// The first value of the result says whether the booster was used, the second whether that use was
// free. A missing tile or panel template reports no use.
BoosterButton::Result LevelManager::Hint(bool isActivate) {
    if (IsGameEnd()) return {false, false};
    const User* user = Player();
    // The bubble is for a player who owns a hint but has selected nothing. Without a hint in
    // stock, the call goes on to the executor.
    if (!LastSelectedWord() && user && user->Hint() >= 1) {
        ShowBubble(SelectWordFirstText, _hintButton.Get());
        return {false, false};
    }
    const auto [tile, free] = BoosterExecutor::Hint(*this, isActivate);
    if (!tile) return {false, false};
    // An open panel is left as it is, and the use is still reported to the button.
    if (!_hintPanel) {
        HintPanel* panel =
            hintPanelPrefab.IsValid()
                ? engine::Instantiate<HintPanel>(hintPanelPrefab,
                                                 foundWordTransform ? foundWordTransform->Parent() : nullptr)
                : nullptr;
        if (!panel) {
            engine::Log::Error("Level " + std::to_string(levelNo) +
                               ": the scene gave no hint panel template");
            return {false, false};
        }
        _hintClosedToken =
            panel->Closed.Subscribe([this](HintPanel& closed) { HintPanel_Closed(closed); }, *this);
        _hintPanel = panel;
        panel->ShowHint(*tile);
        if (_hintButton) _hintButton->SetInteractable(false);
    }
    return {true, free};
}

// A closing panel may no longer be the current one, because a tap resets _hintPanel before the
// panel has shrunk away. The field is cleared only if it still points at this panel, so a newer
// one is not lost.
void LevelManager::HintPanel_Closed(HintPanel& panel) {
    if (_hintPanel.Get() == &panel) {
        panel.Closed.Unsubscribe(_hintClosedToken);
        _hintPanel.Reset();
    }
    if (!_hintButton) return;
    // A tap may already have opened the next panel while this one shrank away.
    _hintButton->SetInteractable(!_hintPanel && _hintButton->IsUnlocked() && !IsGameEnd());
    const Word* last = LastSelectedWord();
    _hintButton->SetIsFree(last && last->HasHint());
}

// On a refusal the bubble tells why: a mate that is still in the reserve gives one text, and mates
// that are all on the board give the other. An empty list gives no message.
BoosterButton::Result LevelManager::Connection(bool) {
    if (IsGameEnd()) return {false, false};
    if (!LastSelectedWord()) {
        ShowBubble(SelectWordFirstText, _connectionButton.Get());
        return {false, false};
    }
    const auto [tiles, applied] = BoosterExecutor::Connection(*this);
    if (applied) return {true, false};
    // Every mate on the board is outlined or selected already; the rest wait in the reserve.
    if (std::any_of(tiles.begin(), tiles.end(), [](const Word* tile) { return !tile->IsOnScreen; }))
        ShowBubble(NotVisibleText, _connectionButton.Get());
    else if (!tiles.empty())
        ShowBubble(AllShownText, _connectionButton.Get());
    return {false, false};
}

BoosterButton::Result LevelManager::Pass(bool) {
    // Without a whole group on the board there is nothing to solve, and no lock to take.
    if (BoosterExecutor::FirstCompleteGroup(*this).empty()) {
        Debugger::Log("Level " + std::to_string(levelNo) + ": Skip finds no whole group on the board");
        return {false, false};
    }
    const bool applied = BoosterExecutor::Pass(*this, [this] { OnPassCompleted(); });
    // Locked after the executor has accepted the Skip. The key is given back by FinishPass when
    // the submit fails, or by the group's panel when it has played.
    if (applied) App::DisabledEventSystem(PassKey);
    return {applied, false};
}

void LevelManager::OnPassCompleted() {
    FinishPass({}, {});
}

void LevelManager::OnPassCompleted(std::function<void()> callback) {
    FinishPass(std::move(callback), {});
}

// Submits the tiles a Skip has selected, after a short delay. One of the two callbacks reports the
// outcome: found when a group was locked, failed when the button was off or the submit did not
// match. PassAsync waits for one of them.
void LevelManager::FinishPass(std::function<void()> found, std::function<void()> failed) {
    if (!_submitButton || !_submitButton->Interactable()) {
        Debugger::LogWarning("Level " + std::to_string(levelNo) +
                             ": Skip cannot submit; the submit button is off");
        App::EnabledEventSystem(PassKey);
        if (failed) failed();
        return;
    }
    engine::tween::DelayedCall(
        PassSubmitDelay,
        [this, found = std::move(found), failed = std::move(failed)] {
            bool matched = false;
            // The references to local variables are valid because SubmitButtonClick calls this
            // before it returns and does not keep it.
            SubmitButtonClick([&matched, &found] {
                matched = true;
                if (found) found();
            });
            // A found group's panel gives "Pass" back when it has played; anything else ends the Skip here.
            if (matched) return;
            App::EnabledEventSystem(PassKey);
            if (failed) failed();
        },
        true)
        .SetLink(*this);
}

engine::Task<> LevelManager::QueueExecution() {
    co_await engine::NextFrame();
    QueueCommandExecutor::Begin();
}

engine::Task<> LevelManager::TestPass() {
    // Turns interstitials off so that none interrupts the solver. It stays set after the loop
    // ends.
    _isPassActive = true;
    while (!IsGameEnd()) {
        // Taken again in each round, because the panel of the group just found gives the key back.
        App::DisabledEventSystem(PassKey);
        auto pass = PassAsync();
        const bool found = co_await pass;
        if (!found) {
            App::EnabledEventSystem(PassKey);
            Debugger::LogWarning("Level " + std::to_string(levelNo) +
                                 ": the solver stops; Skip found nothing to do");
            co_return;
        }
        co_await engine::DelayUnscaled(TestPassPause);
    }
}

// Turns the callbacks of a Skip into a task that can be awaited. It becomes true when the group is
// locked, which is before the group's panel has played.
engine::Task<bool> LevelManager::PassAsync() {
    // Shared by both callbacks and this task, so it lives until the last of them is done.
    auto source = std::make_shared<engine::CompletionSource<bool>>();
    const bool applied = BoosterExecutor::Pass(*this, [this, source] {
        FinishPass([source] { source->TrySetResult(true); }, [source] { source->TrySetResult(false); });
    });
    // When the Skip is not applied, no callback is expected, so waiting for one would not end.
    if (!applied) co_return false;
    auto wait = source->GetTask();
    co_return co_await wait;
}

BoosterButton::Result LevelManager::Magnifier(bool) {
    if (IsGameEnd() || !BoosterExecutor::Magnifier(*this)) {
        Debugger::Log("Level " + std::to_string(levelNo) + ": Magnifier finds no whole group on the board");
        return {false, false};
    }
    if (_hintPanel) {
        _hintPanel->HideHint();
        _hintPanel.Reset();
    }
    HideResultPanel(true);
    // The work goes on in the background while this call reports success at once, so the use
    // counts before the topic is on screen.
    engine::Forget(MagnifierAsync().BindTo(*this), "LevelManager.MagnifierAsync");
    return {true, false};
}

engine::Task<> LevelManager::MagnifierAsync() {
    // Looks the group up itself and not through a parameter, so it works on the board as it is
    // when the task starts.
    const std::shared_ptr<LevelData> group = BoosterExecutor::Magnifier(*this);
    if (!group) {
        Debugger::LogWarning("Level " + std::to_string(levelNo) +
                             ": Magnifier has no whole group left to show");
        co_return;
    }
    // Held until the task ends by whatever way, including an error or a cancel while it is
    // waiting.
    const InputLock lock(MagnifierKey);
    try {
        co_await engine::DelayUnscaled(MagnifierDelay);
        if (_magnifierButton && foundWordTransform) {
            auto flight = _magnifierButton->PlayActivationAnimation(foundWordTransform->Transform());
            co_await flight;
        }
        if (!topicPanelPrefab.IsValid() || !foundWordTransform)
            throw std::runtime_error("the scene gave no topic panel template or found strip");
        auto* panel = engine::Instantiate<TopicPanel>(topicPanelPrefab, foundWordTransform.Get());
        if (!panel) throw std::runtime_error("the topic panel template has no TopicPanel");
        // A topic shown earlier cannot be closed by a tap; the new one takes its place.
        HideResultPanel(false);
        // Set after HideResultPanel, which would otherwise take down the new panel.
        _resultPanel = panel;
        panel->GetGameObject().SetActive(true);
        foundWordTransform->SetActive(true);
        panel->Initialize(group, false);
    } catch (const engine::OperationCanceled&) {
        // A cancel is part of normal scene teardown, so it is passed on before the general handler
        // could log it as an error.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("Level " + std::to_string(levelNo) +
                           ": Magnifier shows no topic: " + error.what());
    }
}

// Deals the free tiles on the board to new cells at the bottom. Locked and reserve tiles do not
// take part. Twelve free tiles make 3 rows, and the 12 cells are distinct, so no two of these
// tiles get the same one.
void LevelManager::Shuffle(bool animated) {
    try {
        std::vector<Word*> free;
        for (Word* tile : Words()) {
            if (tile->IsOnScreen && !tile->IsLocked) free.push_back(tile);
        }
        const int rows = static_cast<int>(free.size()) / 4;
        // Each item a random key from 0 to 999; sorting by key keeps ties in their order.
        const auto shuffled = [](auto items) {
            std::vector<std::pair<int, typename decltype(items)::value_type>> keyed;
            for (auto& item : items) keyed.emplace_back(engine::Randomness::Range(0, 1000), item);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
            return items;
        };
        std::vector<int> columns{0, 1, 2, 3};
        std::vector<int> rowOrder(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) rowOrder[static_cast<std::size_t>(r)] = r;
        columns = shuffled(columns);
        rowOrder = shuffled(rowOrder);
        std::vector<std::pair<int, int>> cells;
        for (int column : columns) {
            for (int row : rowOrder) cells.emplace_back(column, row);
        }
        // Shuffling columns and rows alone would keep the cells grouped by column, so the finished
        // list of pairs is mixed as well.
        cells = shuffled(cells);

        for (std::size_t i = 0; i < std::min(free.size(), cells.size()); ++i) {
            Word* tile = free[i];
            const int column = cells[i].first;
            // Moves the rows to the bottom of the board. With rowCount 5 and 3 rows, the values 0,
            // 1 and 2 become 2, 3 and 4.
            const int row = rowCount + cells[i].second - rows;
            engine::tween::AnchoredMove(tile->GetRectTransform(),
                                        tile->GetPositionWithParameters(column, row),
                                        animated ? ShuffleSeconds : 0)
                .OnComplete([tile = engine::Ref<Word>(tile), column, row] {
                    if (!tile) return;
                    // The tile's cell changes when the move is complete, so until then x and y
                    // still name the old cell.
                    tile->x = column;
                    tile->y = row;
                })
                .SetLink(*tile);
        }
        // Keep the result panels above the tiles.
        if (_board && _board->ResultParent) {
            if (engine::GameObject* parent = _board->ResultParent->GetGameObject().Parent())
                parent->SetSiblingIndex(1001);
        }

        // The waiting report is replaced at each shuffle, so a quick series sends one report.
        // Three shuffles in a row give a single event with a count of 3.
        _shuffleReport.Kill();
        ++_shuffleSpamCount;
        _shuffleReport = engine::tween::DelayedCall(ShuffleReportDelay, [this] { SendShuffleReport(); });
        _shuffleReport.SetLink(*this);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Shuffle Error: ") + error.what());
    }
}

void LevelManager::SendShuffleReport() {
    AnalyticsParameters parameters = AnalyticsParameters::object();
    parameters["Spam"] = _shuffleSpamCount;
    AnalyticsManager::CustomEvent("shuffle", parameters);
    // Starts the next series from zero once this one has been reported.
    _shuffleSpamCount = 0;
}

}  // namespace game
