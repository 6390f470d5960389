#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/ui/CounterText.h"
#include "game/boosters/BoosterButton.h"
#include "game/level/BoardWord.h"
#include "game/level/Level.h"
#include "game/level/LevelHooks.h"
#include "game/level/LevelJsonData.h"
#include "game/level/LevelMessages.h"
#include "game/player/UserMessages.h"
#include "game/services/analytics/AnalyticsProps.h"
#include "game/theme/ThemedComponent.h"

namespace game {

class Board;
class CoinButton;
class FoundGroupsPopup;
class GroupPanel;
class HintPanel;
class InGameInterTimeController;
class ItemsBubbleComponent;
class MagnifierBoosterButton;
class LevelRewardManager;
class MistakeCircle;
class Reward;
class ShowWrongAnswer;
class SubmitButton;
class UIButton;
class Word;

// What LevelCreated hands over: the level, whether it is a daily puzzle and every tile.
struct LevelCreatedData {
    game::Level Level;
    bool IsDailyGame = false;
    std::vector<Word*> Words;
};

// The controller of the level scene: builds the board from the catalogue, keeps the selection,
// submits it, refills the board and shows the panels and mistakes.
class LevelManager
    : public ThemedComponent,
      public framework::Receives<GoToMenuSubscriberMessage, UserCoinSubscriberMessage,
                                 UserConnectSubscriberMessage, UserHintSubscriberMessage,
                                 UserPassSubscriberMessage, UserMagnifierPointSubscriberMessage,
                                 UserNoAdsSubscriberMessage> {
public:
    // Input-lock keys.
    static constexpr const char* LevelInterKey = "Level_inter";
    static constexpr const char* LevelSucceedKey = "LevelSucceed";
    static constexpr const char* MistakeKey = "Mistake";
    static constexpr const char* PassKey = "Pass";
    static constexpr const char* QuitGameKey = "QuitGame";
    static constexpr const char* MagnifierKey = "Magnifier";

    static constexpr double PanelDelay = 0.5;
    static constexpr double FlySeconds = 0.6;
    static constexpr double ShakeSeconds = 0.4;
    static constexpr float StripX = 115;
    static constexpr float StripY = -75;
    static constexpr float StripGap = 10;
    // Skip's submit follows its last tap after this long; the solver rests this long between groups.
    static constexpr double PassSubmitDelay = 0.5;
    static constexpr double TestPassPause = 1.0;
    static constexpr double MagnifierDelay = 0.45;
    static constexpr double ShuffleSeconds = 0.4;
    // Shuffles closer together than this are reported once, with their number.
    static constexpr double ShuffleReportDelay = 1.0;
    static constexpr const char* SelectWordFirstText = "Select a word first";
    static constexpr const char* NotVisibleText = "Other word not visible yet";
    static constexpr const char* AllShownText = "All words are shown";

    engine::Event<LevelManager&> Initialized;
    engine::Event<LevelManager&, Word&> WordSelectChanged;
    engine::Event<const std::vector<Word*>&> WordsMatched;
    engine::Event<const LevelCreatedData&> LevelCreated;
    // The last group was found.
    engine::Event<> LevelSucceded;
    // The level is being left through GoToMenuSubscriberMessage.
    engine::Event<> LevelQuit;

    // Set by the scene.
    int testLevel = 0;
    engine::Ref<engine::ui::Text> levelText;
    engine::Prefab wordPrefab;
    engine::Ref<engine::GameObject> boardTransform;
    engine::Ref<SubmitButton> _submitButton;
    engine::Prefab winPanelPrefab;
    engine::Prefab topicPanelPrefab;
    engine::Prefab hintPanelPrefab;
    engine::Ref<Board> _board;
    engine::Ref<engine::GameObject> foundWordTransform;
    engine::Prefab mistakeCirclePrefab;
    engine::Ref<engine::GameObject> mistakeParent;
    std::vector<engine::Ref<engine::GameObject>> mistakeHearts;
    engine::Ref<engine::ui::Text> _totalGroupCountText;
    engine::Ref<FoundGroupsPopup> _foundGroupsPopup;
    // Shown when the level cannot be built.
    engine::Ref<engine::GameObject> endOfContentPanel;
    engine::Ref<framework::CounterText> _coinCollector;
    engine::Ref<CoinButton> _coinButton;
    engine::Ref<BoosterButton> _hintButton;
    engine::Ref<BoosterButton> _connectionButton;
    engine::Ref<BoosterButton> _passButton;
    engine::Ref<MagnifierBoosterButton> _magnifierButton;
    // Says why a booster did nothing.
    engine::Ref<ItemsBubbleComponent> _bubble;
    // Only testers see it: it solves the level group by group.
    engine::Ref<UIButton> _testPassButton;
    LevelHooks hooks;
    // The wrong-word toast a one-away opens.
    engine::Prefab toastPrefab;
    engine::Ref<LevelRewardManager> _levelRewardManager;

    int maxRow = 7;
    int rowCount = 7;
    std::optional<Level> currentLevel;
    std::optional<Level> unsortedCurrentLevel;
    int levelNo = 0;
    bool isDailyGame = false;
    std::string langCode = "en";
    // The language of the unfinished-level save key.
    std::string language_code = "en";
    bool loadedFromSave = false;
    int mistakeAmount = 0;
    int totalMistake = 0;
    int keepPlayingRewardedUsed = 0;
    int submitAmount = 0;
    int totalSubmitUsed = 0;
    int keepPlayedCount = 0;
    int emptyColumn = 0;

    bool IsInit() const { return _isInit; }
    // LevelCreated has been raised: the board, restored or fresh, is in play.
    bool IsLevelCreated() const { return _isLevelCreated; }
    // Every tile of the level: the board's first, then the reserve.
    std::vector<Word*> Words() const;

    // Builds the board from the record, or from the catalogue's level for levelNo. False, with the
    // end-of-content panel shown, when the catalogue's level cannot be built. A record (a restore)
    // that cannot be built throws instead: the restore drops it and the catalogue's level is built.
    bool StartGame(const std::optional<LevelJsonData>& record = std::nullopt);
    // The words that start on the board, a multiple of four: the first minGroup groups whole, the
    // remaining rows filled with two random words of each later group. Throws std::invalid_argument.
    static std::vector<BoardWord> CustomSort(const Level& level, int maxRow, int minGroup, int levelNo = 0);
    // The catalogue level a day's puzzle plays.
    static int GetDailyRandomNumber(engine::DateTime date);
    // Four words to a line, joined by "-".
    static std::string WriteRows(const std::vector<std::string>& words);

    std::vector<Word*> GetLockedWords() const;
    bool IsGameEnd() const;
    Word* LastSelectedWord() const;
    int GetSelectedCount() const;

    void CreateMistakePanel();
    void GeneratePlaceHolders();
    void UpdateFoundWordGroupText();
    void MadeMistake();
    void CheckButtons();
    void ShakeSelectedWords(bool onSubmit);
    void OnWordSelected(Word& tile);
    void SubmitButtonClick(std::function<void()> callback = {});
    void ResetSubmitAmount(bool rewarded);
    // More mistakes were bought after running out, with coins or (rewarded) an ad.
    void KeepPlayingPopup_Executed(bool rewarded);
    void OpenFoundWordsGroupPopup();
    // The last group was found: report, advance the player or mark the day, tell the bus and the
    // listeners, clear the save.
    void LevelSucceed();
    // The life charge cleared, the coin button off, then the popup.
    void OpenLevelSucceedPopup();
    // The succeeded popup's reward was chosen: it flies in, then the next scene loads.
    void LevelSucceedPopup_Executed(const std::shared_ptr<Reward>& reward);
    void QuitGame(const std::string& place);
    void TryToPass(const std::string& place);
    // Fades the screen in, then loads the scene.
    void GoToScene(const std::string& sceneName);
    // Shows the hearts one by one and notes the lives in the device store.
    void FillLives(int lives);
    // Closes the bar above the board; with onlyWhenAllowed a bar that may not be closed stays.
    void HideResultPanel(bool onlyWhenAllowed);
    bool WillShowInterstitial();
    void ShowInterstitialIfAvailable(std::function<void()> onEnd);

    GroupPanel* ResultPanel() const;
    HintPanel* OpenHintPanel() const;
    // The open wrong-word toast, if any.
    ShowWrongAnswer* ToastObject() const;
    // The player paid the toast's reveal: mark the odd tile, and close the toast while another
    // reveal is still affordable.
    void ToastObject_Showed(ShowWrongAnswer& toast);
    // The odd tile of the selection (the first group with one selected tile) outlined red.
    void ShowOneWrongWord();
    // Takes a hint panel the hint booster opened, so the next tap closes it.
    void SetHintPanel(HintPanel* panel);
    const std::vector<engine::Ref<MistakeCircle>>& MistakeCircles() const { return _mistakeCircles; }

    // The booster buttons' callbacks: (applied, free); only an applied, paid use is charged.
    // Opens the hint panel for the last selected tile; a tile already showing its mark is free.
    BoosterButton::Result Hint(bool isActivate);
    // Outlines a visible group-mate of a selected tile, or says in the bubble why not.
    BoosterButton::Result Connection(bool isActivate);
    // Taps a whole group on the board and submits it; holds "Pass" until the group's panel is done.
    BoosterButton::Result Pass(bool isActivate);
    // Shows the topic of a whole group on the board, after the magnifier's flight.
    BoosterButton::Result Magnifier(bool isActivate);
    engine::Task<> MagnifierAsync();
    void HintPanel_Closed(HintPanel& panel);
    // Skip's last tap ran: submit half a second later, when the submit button allows it.
    void OnPassCompleted();
    // The same; callback runs once the submit found the group.
    void OnPassCompleted(std::function<void()> callback);
    // Testers: Skip after Skip until every group is found; nothing is charged.
    engine::Task<> TestPass();
    // One Skip, awaited until its group is found; false when it could not run.
    engine::Task<bool> PassAsync();
    // The free tiles take the bottom rows in a new random arrangement.
    void Shuffle(bool animated);
    bool IsPassActive() const { return _isPassActive; }

    void ApplyTheme(ThemeMode mode) override;
    // A spend shows on its counter at once; gains land with their flying icons instead.
    // Leaves the level: "quit_game" for the menu, "try_to_pass" to play again.
    void OnReceiveMessage(const GoToMenuSubscriberMessage& message) override;
    void OnReceiveMessage(const UserCoinSubscriberMessage& message) override;
    void OnReceiveMessage(const UserConnectSubscriberMessage& message) override;
    void OnReceiveMessage(const UserHintSubscriberMessage& message) override;
    void OnReceiveMessage(const UserPassSubscriberMessage& message) override;
    void OnReceiveMessage(const UserMagnifierPointSubscriberMessage& message) override;
    // No-ads obtained: the scene's no-ads offer button goes.
    void OnReceiveMessage(const UserNoAdsSubscriberMessage& message) override;

protected:
    void OnStarted() override;
    void OnDestroy() override;
    // Month gifts a won daily puzzle left pending are granted before the application closes.
    void OnApplicationQuit() override;

private:
    // Begins the popup queue one frame after the screen has faded in, as the menu does.
    engine::Task<> QueueExecution();
    void Initialize();
    void Prepare();
    void PrepareColors();
    void ShowEndOfContent(const std::string& why);
    bool CannotBuild(const std::string& why, bool fromRecord);
    void BuildBoard(std::vector<BoardWord> boardWords);
    Word* GetWord(const BoardWord& boardWord, int column, int row, bool active);
    void PrepareSelectedWords(Word& tile);
    void CountMistake(AnalyticsParameters& parameters);
    void OpenKeepPlayingPopup();
    void WordGroupFound_WithSave(const std::shared_ptr<LevelData>& group);
    void WordGroupFound(const std::shared_ptr<LevelData>& group);
    void FindEmptySlots();
    void FillColumn(int column, int row);
    void PlaceTopResultPanel(const std::shared_ptr<LevelData>& group);
    void CheckGameFinished();
    void SaveGameState();
    int PacingValue(const std::string& key);
    AnalyticsParameters OutcomeParameters() const;
    void ClearLifeCharge();
    std::vector<Word*> SelectedUnlocked() const;
    // The selected, unlocked tiles by group, groups in the order their first tile is met.
    std::vector<std::pair<int, std::vector<Word*>>> SelectedByGroup() const;
    std::vector<BoosterButton*> BoosterButtons() const;
    void ShowBubble(const std::string& line, BoosterButton* near);
    // Skip's end: the submit, or "Pass" released when it cannot run.
    void FinishPass(std::function<void()> found, std::function<void()> failed);
    void SendShuffleReport();
    void ShowToastObject();
    void CloseToastObject();

    bool _isInit = false;
    bool _isLevelCreated = false;
    // The level could not be built: no second attempt in this scene.
    bool _buildFailed = false;
    bool _isPassActive = false;
    bool _pacingLogged = false;
    std::vector<engine::Ref<Word>> _words;
    std::vector<engine::Ref<Word>> _selectedWords;
    std::vector<engine::Ref<MistakeCircle>> _mistakeCircles;
    engine::Ref<GroupPanel> _resultPanel;
    engine::Ref<HintPanel> _hintPanel;
    engine::Ref<ShowWrongAnswer> _toastObject;
    engine::EventToken _toastToken = 0;
    engine::tween::SequenceHandle _mistakeSequence;
    std::shared_ptr<InGameInterTimeController> _interTimeController;
    float _gridHeight = 0;
    engine::EventToken _submitToken = 0;
    engine::EventToken _hintClosedToken = 0;
    engine::EventToken _testPassToken = 0;
    std::vector<std::pair<engine::Ref<BoosterButton>, engine::EventToken>> _executedTokens;
    int _shuffleSpamCount = 0;
    engine::tween::TweenHandle _shuffleReport;
};

}  // namespace game
