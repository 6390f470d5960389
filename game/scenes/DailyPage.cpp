/*
 * Assembles the daily puzzle tab and its two popups as trees of objects built in code, and hands
 * the pieces to the components that drive them. BuildDailyPage creates the DailyManager before the
 * sections, since each section helper writes its labels, buttons or containers into the manager's
 * fields. Day cells and collection rows are kept as prefabs whose builders wire their own
 * component. Taps on the month arrows and the day cells are subscribed here, while the other
 * buttons are only created and handed over. Positions count from the parent's centre, with y
 * growing upwards.
 */
#include "game/scenes/DailyPage.h"

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/daily/CalendarDay.h"
#include "game/daily/DailyColors.h"
#include "game/daily/DailyGift.h"
#include "game/daily/DailyManager.h"
#include "game/daily/PuzzleCollectionItem.h"
#include "game/daily/PuzzleCollectionPopup.h"
#include "game/daily/PuzzlePopup.h"
#include "game/lives/LifeButton.h"
#include "game/menu/Menu.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/DrawnIcons.h"
#include "game/ui/FitToWidth.h"
#include "game/ui/ShakeComponent.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButtonAnimationComponent.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace dialog;

// The first colour of a pair serves the light theme and the second the dark one. PlayGreen, Gold
// and White repeat one colour, so those parts look the same in both.
constexpr Pair Track{Color::FromBytes(228, 221, 208), Color::FromBytes(58, 64, 82)};
constexpr Pair Card{Color::FromBytes(255, 255, 255), Color::FromBytes(46, 51, 66)};
constexpr Pair Purple{Color::FromBytes(0xb7, 0x5e, 0xe5), Color::FromBytes(0xc4, 0x7a, 0xee)};
constexpr Pair PlayGreen{Color::FromBytes(92, 156, 110), Color::FromBytes(92, 156, 110)};
constexpr Pair Gold{Color::FromBytes(242, 182, 50), Color::FromBytes(242, 182, 50)};
constexpr Pair Cover{Color::FromBytes(250, 246, 238), Color::FromBytes(24, 28, 38)};
constexpr Pair White{Color::FromBytes(255, 255, 255), Color::FromBytes(255, 255, 255)};

// Seven columns with their gaps take 7 * 128 + 6 * 6 = 932 across, and six rows take 6 * 88 + 5 *
// 6 = 558 down. The grid's centre is fixed in BuildCalendar, so taller rows would also reach down
// towards the block at BlockTop.
constexpr Vector2 CellSize{128, 88};
constexpr float CellGap = 6;
constexpr float PictureSize = 430;
// The top of the picture and play block: under the calendar's sixth week row, with a gap.
constexpr float BlockTop = -10;

// The icon strings hold bare shapes, drawn in the 96 by 96 box that DrawnIcon wraps around them,
// whatever size the icon is shown at.
const std::string GiftIcon =
    "<rect x='12' y='40' width='72' height='48' rx='8' fill='#b75ee5'/>"
    "<rect x='6' y='28' width='84' height='20' rx='6' fill='#c98af0'/>"
    "<rect x='42' y='28' width='12' height='60' fill='#f2b632'/>"
    "<path d='M48,28 C30,4 14,20 34,28Z M48,28 C66,4 82,20 62,28Z' fill='#f2b632'/>";
const std::string AdIcon =
    "<rect x='8' y='18' width='80' height='60' rx='12' fill='white'/>"
    "<path d='M40,34 L62,48 L40,62Z' fill='#5c9c6e'/>";
const std::string ZoomIcon =
    "<circle cx='40' cy='40' r='26' fill='none' stroke='white' stroke-width='10'/>"
    "<rect x='58' y='54' width='14' height='34' rx='7' fill='white' transform='rotate(-45 65 71)'/>";
const std::string AlbumIcon =
    "<rect x='10' y='14' width='60' height='60' rx='8' fill='white' fill-opacity='0.6'/>"
    "<rect x='24' y='26' width='60' height='60' rx='8' fill='white'/>";
const std::string LockIcon =
    "<rect x='18' y='42' width='60' height='46' rx='10' fill='#637485'/>"
    "<path d='M30,44 V30 A18,18 0 0 1 66,30 V44' fill='none' stroke='#637485' stroke-width='10'/>";
// Points left as drawn; BuildCalendar mirrors it for the Next arrow.
const std::string ArrowIcon = "<path d='M62,14 L28,48 L62,82' fill='none' stroke='white' stroke-width='14' "
                              "stroke-linecap='round' stroke-linejoin='round'/>";

// The picture takes no taps, so an icon laid over a button does not get between the finger and the
// button's own image.
engine::ui::Image* Icon(GameObject& parent, const std::string& name, const std::string& svg, Vector2 size,
                        Vector2 at, Color tint = Color::White()) {
    GameObject* object = Child(name, &parent, size, at);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(DrawnIcon("daily_" + name, svg));
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    return image;
}

// The radius of 55 is half the 110 side, which turns the rounded square into a disc. The caller
// gets the UIButton to store; nothing is subscribed to it here.
UIButton* IconButton(GameObject& parent, const std::string& name, const std::string& svg, Vector2 at, Pair color) {
    GameObject* object = Child(name, &parent, {110, 110}, at);
    Themed(*object, color, 55);
    object->AddComponent<engine::ui::Button>();
    Icon(*object, "Icon", svg, {64, 64}, {0, 0});
    object->AddComponent<UIButtonAnimationComponent>();
    return object->AddComponent<UIButton>();
}

// A slider used as a progress display: it is not interactable, has no state transition, and
// neither its track nor its fill takes taps. The radius is half the height cut to a whole number,
// so a bar 36 high gets 18 and has fully round ends.
engine::ui::Slider* Bar(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, Pair fillColor) {
    GameObject* bar = Child(name, &parent, size, at);
    Themed(*bar, Track, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    GameObject* fill = GameObject::Create("Fill", bar);
    fill->Transform().Stretch();
    Themed(*fill, fillColor, static_cast<int>(size.y / 2))->SetRaycastTarget(false);
    // The fill starts stretched over the whole track; handing its rect to the slider lets the
    // slider's value decide how much of it shows.
    slider->SetFillRect(&fill->Transform());
    return slider;
}

// The builder makes one cell: a sliced background that starts out transparent, the day's number
// and a tick in the top right corner. The tick is 34 wide at {42, 26}, so it ends at 59 of 64
// across and 43 of 44 up, just inside the cell. CalendarDay receives all three pieces to change
// later.
engine::Prefab DayTemplate() {
    return engine::Prefab("CalendarDay", [](GameObject& root) {
        root.Transform().SetSizeDelta(CellSize);
        auto* bg = root.AddComponent<engine::ui::Image>();
        bg->SetSprite(engine::render::Shapes::RoundedRect(96, 96, 24));
        bg->SetType(engine::ui::ImageType::Sliced);
        bg->SetColor(Color::Clear());
        GameObject* number = GameObject::Create("Number", &root);
        number->Transform().Stretch();
        auto* text = number->AddComponent<engine::ui::Text>();
        text->SetFontSize(44);
        text->SetStyle(engine::ui::FontStyle::Bold);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        engine::ui::Image* tick = Icon(root, "Check", TickIcon, {34, 34}, {42, 26});
        auto* button = root.AddComponent<engine::ui::Button>();
        auto* day = root.AddComponent<CalendarDay>();
        day->bg = bg;
        day->dayText = text;
        day->checkIcon = &tick->GetGameObject();
        // The handler keeps a reference made for this one cell and tests it before use, so a tap
        // does nothing once the cell is gone.
        engine::Ref<CalendarDay> cell(day);
        button->onClick.Subscribe([cell] {
            if (cell) cell->SelectDay();
        });
    });
}

// Fills the manager's month label, arrows, grid transform and day template. The grid itself stays
// empty here; only the weekday headings are made up front.
void BuildCalendar(GameObject& page, DailyManager& manager) {
    GameObject* month = Child("Month", &page, {600, 90}, {0, 700});
    manager.monthName = Label(*month, "", 64, InkColor);
    manager.monthName->SetStyle(engine::ui::FontStyle::Bold);
    engine::Ref<DailyManager> owner(&manager);
    // One pass builds each arrow. The flag picks the side, the icon's direction, the manager's
    // method and the field that stores the object, so these four must stay in agreement.
    for (const bool next : {false, true}) {
        GameObject* arrow = Child(next ? "Next" : "Back", &page, {100, 100}, {next ? 400.0f : -400.0f, 700});
        Themed(*arrow, Purple, 50);
        auto* button = arrow->AddComponent<engine::ui::Button>();
        // The chevron is nudged 4 units towards the side it points to, because its shape does not
        // fill the disc evenly.
        engine::ui::Image* icon = Icon(*arrow, "Icon", ArrowIcon, {56, 56}, {next ? 4.0f : -4.0f, 0});
        if (next) icon->Transform().SetLocalScale({-1, 1, 1});
        button->onClick.Subscribe([owner, next] {
            if (!owner) return;
            if (next) {
                owner->NextMonth();
            } else {
                owner->PreviousMonth();
            }
        });
        (next ? manager.nextButton : manager.backButton) = arrow;
    }
    // The same cell size and gap place the headings and the grid, which keeps each letter over its
    // column. With a width of 932 the first heading is at -466 + 64 = -402, and each next one is
    // 134 further, ending at 402.
    const float width = 7 * CellSize.x + 6 * CellGap;
    const std::array<const char*, 7> weekdays{"M", "T", "W", "T", "F", "S", "S"};
    for (std::size_t i = 0; i < weekdays.size(); ++i) {
        const float x = -width / 2 + CellSize.x / 2 + static_cast<float>(i) * (CellSize.x + CellGap);
        Label(*Child(std::string("Weekday") + std::to_string(i + 1), &page, {CellSize.x, 60}, {x, 615}), weekdays[i],
              34, MutedColor)
            ->SetStyle(engine::ui::FontStyle::Bold);
    }
    // Room for six rows is reserved because a month can touch six weeks: 31 days starting on a
    // Sunday need 6 + 31 = 37 places in a Monday-first grid.
    GameObject* grid = Child("Calendar", &page, {width, 6 * CellSize.y + 5 * CellGap}, {0, 310});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize(CellSize);
    layout->SetSpacing({CellGap, CellGap});
    // The column count is fixed at seven rather than fitted to the width, so a row is one week.
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(7);
    manager.calendarTransform = &grid->Transform();
    manager.dayTemplate = DayTemplate();
}

// The frame is 430 + 24 = 454 wide, leaving a border of 12 around the picture, and its centre is
// at -10 - 227 = -237 so that its top meets BlockTop. Its right edge is at -230 + 227 = -3, so the
// two round buttons centred at -40 straddle that edge. The Puzzle container is left empty for the
// manager.
void BuildPicture(GameObject& page, DailyManager& manager) {
    const float frameSize = PictureSize + 24;
    const float centre = BlockTop - frameSize / 2;
    GameObject* frame = Child("PictureFrame", &page, {frameSize, frameSize}, {-230, centre});
    Themed(*frame, Card, 28)->SetRaycastTarget(false);
    GameObject* container = Child("Puzzle", frame, {PictureSize, PictureSize}, {0, 0});
    manager.puzzleContainer = &container->Transform();
    manager.zoomButton = IconButton(page, "Zoom", ZoomIcon, {-40, centre + 180}, Purple);
    manager.collectionButton = IconButton(page, "Collection", AlbumIcon, {-40, centre - 180}, Purple);
}

void BuildPlay(GameObject& page, DailyManager& manager) {
    GameObject* play = Child("PlayButton", &page, {380, 150}, {250, BlockTop - 140});
    Themed(*play, PlayGreen, 56);
    play->AddComponent<engine::ui::Button>();
    GameObject* label = Child("Label", play, {380, 150}, {0, 0});
    Label(*label, "Play", 76, White)->SetStyle(engine::ui::FontStyle::Bold);
    // The marker is a child of the button, so it moves with the button's animation and shake. It
    // hangs over the top right corner and takes no taps, leaving them to the button.
    GameObject* price = Child("Price", play, {150, 64}, {120, 70});
    Themed(*price, Gold, 32)->SetRaycastTarget(false);
    Icon(*price, "Ad", AdIcon, {48, 48}, {-40, 0});
    GameObject* priceLabel = Child("Amount", price, {80, 60}, {24, 0});
    manager.dailyPriceText = Label(*priceLabel, "", 36, White);
    manager.dailyPriceText->SetStyle(engine::ui::FontStyle::Bold);
    // Hidden from the start; the manager holds both the marker and its text, and the text stays
    // empty until it is set.
    price->SetActive(false);
    manager.priceImage = price;
    play->AddComponent<UIButtonAnimationComponent>();
    manager.playButtonShake = play->AddComponent<ShakeComponent>();
    manager.playButton = play->AddComponent<UIButton>();
}

void BuildGifts(GameObject& page, DailyManager& manager) {
    // As wide as the play button, so the month's count under its end stays on the screen.
    const float width = 400;
    // The bar spans 250 - 200 = 50 to 250 + 200 = 450, to the right of the picture and below Play.
    const Vector2 at{250, BlockTop - 340};
    manager.slider = Bar(page, "Progress", {width, 36}, at, Purple);
    // Places are fractions of the bar. The first two are measured on a scale of 31, while the last
    // gift sits at the full end whatever the month's length.
    const std::array<float, 3> places{5.0f / 31, 15.0f / 31, 1.0f};
    const std::array<const char*, 3> labels{"5 Wins", "15 Wins", "{0} Wins"};
    for (std::size_t i = 0; i < places.size(); ++i) {
        // With the bar starting at 50, the gifts land at about 50 + 64.5 = 114.5, 50 + 193.5 =
        // 243.5 and 450. The last label is 160 wide and so ends at 530, within the 540 that half
        // the layout offers.
        const float x = at.x - width / 2 + places[i] * width;
        GameObject* gift = Child("Gift" + std::to_string(i + 1), &page, {96, 96}, {x, at.y + 80});
        // The icon takes no taps, so this transparent image gives the button its area to hit.
        auto* hit = gift->AddComponent<engine::ui::Image>();
        hit->SetColor(Color::Clear());
        gift->AddComponent<engine::ui::Button>();
        Icon(*gift, "Icon", GiftIcon, {92, 92}, {0, 0});
        gift->AddComponent<UIButtonAnimationComponent>();
        manager.allGifts.emplace_back(gift->AddComponent<DailyGift>());
        engine::ui::Text* label = Label(*Child("Wins" + std::to_string(i + 1), &page, {160, 50}, {x, at.y - 50}),
                                        labels[i], 30, MutedColor);
        // Only the last label has a {0} place to fill in, so it is the only one the manager needs
        // to keep.
        if (i + 1 == places.size()) manager.endOfMonthGiftText = label;
    }
}

// A radius of 0 gives a plain rectangle over the whole page. Unlike the decorative images, this
// one keeps its taps on, so the controls underneath cannot be pressed while it shows.
void BuildLocked(GameObject& page, DailyManager& manager) {
    GameObject* locked = GameObject::Create("Locked", &page);
    locked->Transform().Stretch();
    Themed(*locked, Cover, 0);
    Icon(*locked, "Lock", LockIcon, {180, 180}, {0, 120});
    Label(*Child("Text", locked, {860, 200}, {0, -60}), "Keep winning levels to unlock the daily puzzles", 52,
          InkColor);
    locked->SetActive(false);
    manager.locked = locked;
}

// One collection row of 780 by 300. The title, name, bar and count boxes all start at x = -90, for
// example 130 - 220 for the title and 110 - 200 for the bar, clear of the picture, which ends at
// -115.
engine::Prefab CollectionItemTemplate() {
    return engine::Prefab("PuzzleCollectionItem", [](GameObject& root) {
        root.Transform().SetSizeDelta({780, 300});
        Themed(root, Card, 32);
        root.AddComponent<engine::ui::Button>();
        GameObject* picture = Child("Picture", &root, {250, 250}, {-240, 0});
        GameObject* title = Child("Title", &root, {440, 70}, {130, 90});
        GameObject* name = Child("Name", &root, {440, 60}, {130, 30});
        engine::ui::Slider* slider = Bar(root, "Progress", {400, 30}, {110, -50}, Purple);
        GameObject* count = Child("Count", &root, {400, 50}, {110, -100});
        engine::ui::Image* check = Icon(root, "Check", TickIcon, {64, 64}, {330, 100});
        // Centred on the picture's own position, so it lies over the picture. Both the tick and
        // the lock are built visible, and PuzzleCollectionItem gets their objects to switch.
        engine::ui::Image* lock = Icon(root, "Lock", LockIcon, {90, 90}, {-240, 0});
        auto* item = root.AddComponent<PuzzleCollectionItem>();
        item->pictureParent = &picture->Transform();
        item->title = Label(*title, "", 52, InkColor, engine::ui::TextAnchor::MiddleLeft);
        item->title->SetStyle(engine::ui::FontStyle::Bold);
        item->pictureName = Label(*name, "", 36, MutedColor, engine::ui::TextAnchor::MiddleLeft);
        item->slider = slider;
        item->sliderText = Label(*count, "", 34, MutedColor);
        item->check = &check->GetGameObject();
        item->lock = &lock->GetGameObject();
        item->button = root.AddComponent<UIButton>();
    });
}

}  // namespace

DailyManager* BuildDailyPage(Menu& pageMenu, LifeButton* lifeButton, ItemsBubbleComponent* bubble) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    GameObject& page = pageMenu.GetGameObject();
    // The calendar's seven columns and the block under it fill the 1080-wide layout.
    page.AddComponent<FitToWidth>();
    // The manager sits on its own child object and must exist before the helpers below run, as
    // they all write into it.
    auto* manager = GameObject::Create("DailyManager", &page)->AddComponent<DailyManager>();
    manager->dailyMenu = &pageMenu;
    manager->lifeButton = lifeButton;
    manager->bubble = bubble;
    BuildCalendar(page, *manager);
    BuildPicture(page, *manager);
    BuildPlay(page, *manager);
    BuildGifts(page, *manager);
    // Comes last so that the overlay lies above every section built before it.
    BuildLocked(page, *manager);
    return manager;
}

PuzzleCollectionPopup* BuildPuzzleCollectionPopup(GameObject* parent) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1560;
    // With no button rows and an empty body, the dialog brings only its title and close control,
    // and the rest of the panel is free for the list.
    Dialog dialog = MakeDialog(parent, "PuzzleCollectionPopup", height, 0, "Collection", "");
    // The list is 1560 - 220 = 1340 high and centred at -70, so it runs from 600, just under the
    // title's lower edge at 610, down to -740, 40 above the panel's bottom.
    GameObject* view = Child("List", dialog.panel, {PanelWidth - 60, height - 220}, {0, -70});
    // Invisible, but it lets a drag that starts in a gap between rows reach the list.
    view->AddComponent<engine::ui::Image>()->SetColor(Color::Clear());
    view->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    // Anchored along the view's top edge with the pivot there too, so the content takes the view's
    // width and grows downwards as rows are added.
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0.5f, 1});
    content->Transform().SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // Rows keep the size their template gives them. The fitter then sets the content's height from
    // the layout: five rows need 5 * 300 + 4 * 24 = 1596, more than the view's 1340, so the list
    // scrolls, while three need 948 and fit.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&content->Transform());
    scroll->SetViewport(&view->Transform());
    scroll->SetAxes(false, true);
    auto* popup = dialog.object->AddComponent<PuzzleCollectionPopup>();
    popup->closeButton = dialog.close;
    popup->itemTemplate = CollectionItemTemplate();
    popup->content = &content->Transform();
    popup->scrollRect = scroll;
    return popup;
}

PuzzlePopup* BuildPuzzlePopup(GameObject* parent, GameObject& canvas) {
    engine::Engine::BuildScope build(engine::Engine::Current());
    const float height = 1500;
    // Uses the bare frame, so there is no close control and Continue is the only button. Between
    // the title and that button the panel stays empty.
    Dialog dialog = MakeDialogFrame(parent, "PuzzlePopup", height, true);
    GameObject* title = Child("Title", dialog.panel, {PanelWidth - 80, 120}, {0, height / 2 - 110});
    engine::ui::Text* titleText = Label(*title, "", 64, InkColor);
    titleText->SetStyle(engine::ui::FontStyle::Bold);
    // Row 0 of a 1500 high panel is centred at -750 + 110 = -640, mirroring the title at 640.
    UIButton* continueButton = Button(dialog.panel, "Continue", "Continue", MainButtonColor, MainLabelColor,
                                      {520, ButtonHeight}, {0, ButtonRow(height, 0)});
    auto* popup = dialog.object->AddComponent<PuzzlePopup>();
    popup->titleText = titleText;
    popup->continueButton = continueButton;
    popup->mainCanvas = &canvas.Transform();
    return popup;
}

}  // namespace game
