// The lobby's panels: the turns and promotions modules, the marquee banner,
// the play-your-buddy ticker on the fake clock, and the edit drag.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/GameCellViewModel.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/LobbyPanels.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"
#include "games/lobby/MainMenuViewModel.h"
#include "tests/games/lobby/CellFakes.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace GameCellTests {
namespace {

using Duvevoze::Common::MarqueeModel;

class HeldSummaries : public FakeGamesManager {
    ENGINE_CLASS(HeldSummaries, FakeGamesManager)
public:
    // Replaces the held summaries instead of adding to them. They are stored by game id, so of two
    // with the same id, or two without one (both stored under the empty key), the later stays. The
    // raise makes listening panels read again.
    void Hold(const SummaryList& summaries) {
        _gameSummariesById.clear();
        for (const auto& s : summaries) _gameSummariesById[s->GameId.value_or("")] = s;
        RaisePropertyChanged("Games");
    }
};

// HasMarquees is derived from the list, so the two cannot disagree. Changing a field announces
// nothing; the test raises the property's name on the notifier when the panel should notice.
class FakeEvents : public IMenuEvents, public NotifyingFake {
public:
    INotifyPropertyChanged& Notifier() override { return notifier; }
    bool HasMarquees() const override { return !marquees.empty(); }
    std::vector<MarqueePtr> Marquees() const override { return marquees; }
    std::vector<int32_t> EventIds() const override { return ids; }
    void OpenEventDetails(int32_t id) override { opened.push_back(id); }
    void UpdateRewards() override { ++rewardUpdates; }
    int rewardUpdates = 0;
    std::vector<MarqueePtr> marquees;
    std::vector<int32_t> ids;
    std::vector<int32_t> opened;
};

class FakeLinks : public IMenuDeepLinks {
public:
    void RaiseDeepLink(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

class PanelTest : public GameCellTest {
protected:
    // The manager gets a frame of its own, so it is in place before a test adds the first panel
    // that looks for it.
    PanelTest() {
        held = &world.CreateObject("Held").AddComponent<HeldSummaries>();
        Step();
    }
    // Runs after each test, also those that registered neither port, so no fake stays in the
    // shared registry for the next one.
    ~PanelTest() override {
        CommonServiceFactory::Unregister<IMenuEvents>();
        CommonServiceFactory::Unregister<IMenuDeepLinks>();
    }
    // The object is active from the start, so the component comes alive inside this call and any
    // port it should find has to be registered before. A test that must set fields first, like the
    // ticker's, builds an inactive object by hand.
    template <class T>
    T& Add(const char* name) {
        auto& object = world.CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        auto& component = object.AddComponent<T>();
        Step();
        return component;
    }
    HeldSummaries* held = nullptr;
};

TEST_F(PanelTest, TurnsModuleWithoutGamesAndWithThreeAndTwo) {
    auto& module = Add<TurnsModuleViewModel>("Turns");
    EXPECT_TRUE(module.GamesList().empty());
    EXPECT_EQ(module.TurnInfo(), "Turns: 0");
    EXPECT_EQ(module.TurnsModuleTitle(), "turns");

    // The two kinds are handed over alternately, so the grouping checked below has to come from
    // the module and not from the order given here.
    held->Hold({Summary("y1", GameStatus::Playing, true), Summary("t1", GameStatus::Playing, false),
                Summary("y2", GameStatus::Playing, true), Summary("t2", GameStatus::Playing, false),
                Summary("y3", GameStatus::Playing, true)});
    std::vector<std::string> ids;
    for (const auto& v : module.GamesList()) ids.push_back(v.As<Ptr<GameInfoDto>>()->GameId.value_or(""));
    ASSERT_EQ(ids.size(), 5u);
    // Only the grouping is fixed: the first three ids must start with y, in whatever order among
    // themselves.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ids[i][0], 'y') << "your turn before their turn";
    // Of the five games the count takes just the three where it is the player's turn.
    EXPECT_EQ(module.TurnInfo(), "Turns: 3");
}

// The lobby's turns module, as the scene builds it, shows its title, its
// count of turns and its games, a game cell each in the module's order.
TEST_F(PanelTest, TheTurnsModulesPartsShowItsTitleItsCountAndItsGames) {
    auto& lobby = world.CreateObject("Lobby");
    lobby.AddComponent<Engine::UI::RectTransform>();
    AddLobbyModules(world, lobby);
    Step(2);
    const Engine::GameObject* title = lobby.Find("TurnsModule/TurnsModuleTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<Engine::UI::Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<Engine::UI::Text>()->GetText(), "turns");
    const Engine::GameObject* module = lobby.Find("TurnsModule");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(KivoGUI::BoundPartText(*module, "TurnInfo"), "Turns: 0");
    auto* turns = module->GetComponent<TurnsModuleViewModel>();
    EXPECT_TRUE(TurnsModuleCells(*turns).empty());

    held->Hold({Summary("t1", GameStatus::Playing, false), Summary("y1", GameStatus::Playing, true),
                Summary("y2", GameStatus::Playing, true)});
    // The view model's getters answer at once, but the parts and cells bound to them catch up over
    // the next frames, so the scene is stepped before it is read.
    Step(3);
    EXPECT_EQ(KivoGUI::BoundPartText(*module, "TurnInfo"), "Turns: 2");
    std::vector<std::string> shown;
    for (const GameCellViewModel* cell : TurnsModuleCells(*turns)) shown.push_back(cell->GameInfo()->GameId.value_or(""));
    EXPECT_EQ(shown, (std::vector<std::string>{"y1", "y2", "t1"})) << "the your-turn games before the their-turn game";
}

TEST_F(PanelTest, AHiddenTurnsModuleAnnouncesNothing) {
    auto& module = Add<TurnsModuleViewModel>("Turns");
    std::vector<std::string> heard;
    auto listening = module.ListenOnPropertyChanged([&](KivoGUI::PropertyName n, const Engine::Value&) {
        heard.push_back(n ? std::string(*n) : "*");
    });
    module.SetIsVisible(false);
    held->Hold({Summary("y1")});
    EXPECT_TRUE(heard.empty());
    module.SetIsVisible(true);
    held->Hold({Summary("y1")});
    // One pair of names, for the second Hold. The change made while hidden is not announced later,
    // and becoming visible adds nothing of its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"TurnInfo", "GamesList"}));
}

TEST_F(PanelTest, PromotionsFollowOnlyMarquees) {
    auto events = std::make_shared<FakeEvents>();
    CommonServiceFactory::Register<IMenuEvents>(events);
    auto& module = Add<PromotionsModuleViewModel>("Promotions");
    std::vector<std::string> heard;
    auto listening = module.ListenOnPropertyChanged([&](KivoGUI::PropertyName n, const Engine::Value&) {
        heard.push_back(n ? std::string(*n) : "*");
    });
    EXPECT_FALSE(module.HasMarquees());
    EXPECT_TRUE(module.Marquees().empty());
    // Another property of the same owner: the module has to look at the name and must not pass on
    // each change it hears.
    events->notifier.RaisePropertyChanged("Events");
    EXPECT_TRUE(heard.empty());
    events->marquees.push_back(std::make_shared<MarqueeModel>());
    events->notifier.RaisePropertyChanged("Marquees");
    EXPECT_EQ(heard, (std::vector<std::string>{"HasMarquees", "Marquees"}));
    EXPECT_TRUE(module.HasMarquees());
}

// The lobby's promotions module as the scene builds it: a carousel of banner
// cells, shown while there are banners, each cell showing its banner's texts,
// its countdown only while the banner shows one, and tapping through its
// button; each page stays up for its banner's own time (or the carousel's).
TEST_F(PanelTest, ThePromotionsCarouselShowsEachBannerThroughItsCell) {
    // The cell templates are registered before the lobby is built, so the carousel has a banner
    // cell to make its pages from.
    RegisterGameListCellTemplates(world);
    auto events = std::make_shared<FakeEvents>();
    // Only banner 4 has an event to match, which is what lets its tap open the details with no
    // deep link set.
    events->ids = {4};
    CommonServiceFactory::Register<IMenuEvents>(events);
    auto& lobby = world.CreateObject("Lobby");
    lobby.AddComponent<Engine::UI::RectTransform>();
    AddLobbyModules(world, lobby);
    Step(2);
    auto* module = lobby.GetComponentInChildren<PromotionsModuleViewModel>();
    ASSERT_NE(module, nullptr);
    const Engine::GameObject* carousel = lobby.Find("PromotionsModule/HasMarquees/Shown/Carousel");
    ASSERT_NE(carousel, nullptr);
    EXPECT_FALSE(carousel->ActiveInHierarchy()) << "no banners: no carousel";
    EXPECT_TRUE(PromotionCells(*module).empty());

    // Both banners end an hour from now, so whether the countdown shows depends on hideDuration
    // alone.
    const auto banner = [this](int32_t id, const char* title, int seconds, bool hideDuration) {
        auto marquee = std::make_shared<MarqueeModel>();
        marquee->Id = id;
        marquee->Title = std::string(title);
        marquee->Subtitle = std::string(title) + " below";
        marquee->EndTime = Now() + TimeSpan::FromSeconds(3600);
        marquee->HideDuration = hideDuration;
        marquee->DurationSeconds = seconds;
        return marquee;
    };
    events->marquees = {banner(4, "Counting", 3, false), banner(5, "Quiet", 0, true)};
    events->notifier.RaisePropertyChanged("Marquees");
    Step(3);
    EXPECT_TRUE(carousel->ActiveInHierarchy());
    const std::vector<MarqueeViewModel*> cells = PromotionCells(*module);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(CellText(*cells[0], "Title"), "Counting");
    EXPECT_EQ(CellText(*cells[0], "SubTitle"), "Counting below");
    EXPECT_EQ(CellText(*cells[0], "ButtonText"), "Enter") << "no button text of its own";
    EXPECT_TRUE(CellFlagShown(*cells[0], "ShowTimeRemaining"));
    EXPECT_EQ(CellTextShownBy(*cells[0], "ShowTimeRemaining", "TimeRemaining"),
              TimeSpanExtensions::FriendlyText(TimeSpan::FromSeconds(3600)));
    EXPECT_FALSE(CellFlagShown(*cells[1], "ShowTimeRemaining")) << "its duration hidden";
    // A part hidden by its flag yields an empty text, whatever its binding would give.
    EXPECT_EQ(CellTextShownBy(*cells[1], "ShowTimeRemaining", "TimeRemaining"), "");

    // The button is the banner's tap: without a link, its event's details.
    const Engine::GameObject* button = cells[0]->GetGameObject().Find("OnClickMarquee");
    ASSERT_NE(button, nullptr);
    Engine::UI::PointerEventData tap;
    // Clicks the bound button instead of calling OnClickMarquee, so the binding between the two is
    // covered as well.
    button->GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(tap);
    EXPECT_EQ(events->opened, (std::vector<int32_t>{4}));

    // Once on the first banner's page it stays up for that banner's 3 s; the
    // second banner has no time of its own (0) and gets the carousel's 8 s.
    auto* pages = carousel->GetComponent<HorizontalPageSnapScrollRect>();
    ASSERT_NE(pages, nullptr);
    // Steps in tenths of a second until the page comes up, then counts the tenths until it leaves:
    // 30 steps give 3.0. Each loop gives up after 300 steps, or 30 s, so a stuck carousel fails
    // and does not hang. Called while the page is already up, it measures just the time that is
    // left.
    const auto secondsOnPage = [&](int page) {
        for (int tenth = 0; tenth < 300 && pages->CurrentPage() != page; ++tenth) Step(1, 0.1f);
        int tenths = 0;
        for (; tenths < 300 && pages->CurrentPage() == page; ++tenths) Step(1, 0.1f);
        return tenths / 10.0;
    };
    // It opens on the first banner, whole (the row covers the view on every
    // page, so its bounds do not pull it half a page off); the first turn
    // comes after the carousel's time, read before any page was shown.
    Step(2, 0.1f);
    // Pages are numbered downwards from -1: the first banner is page -1 and the second is page -2.
    EXPECT_EQ(pages->CurrentPage(), -1);
    // The row rests half a page width to the left on the first page and one and a half on the
    // second, so the two pages lie exactly one width apart.
    EXPECT_NEAR(pages->content->AnchoredPosition().x, -0.5f * pages->pageWidth, 1.0f);
    // The time is counted in steps of 0.1 s, so a margin of 0.25 s leaves room for about two steps
    // either way.
    EXPECT_NEAR(secondsOnPage(-2), 8.0, 0.25);
    EXPECT_NEAR(secondsOnPage(-1), 3.0, 0.25) << "round again";
    EXPECT_NEAR(secondsOnPage(-2), 8.0, 0.25);
    // On the second banner's page the row rests on it.
    for (int tenth = 0; tenth < 300 && pages->CurrentPage() != -2; ++tenth) Step(1, 0.1f);
    // One more second lets the row finish its slide, because the page number may change before the
    // row has come to rest.
    Step(10, 0.1f);
    EXPECT_EQ(pages->CurrentPage(), -2);
    EXPECT_NEAR(pages->content->AnchoredPosition().x, -1.5f * pages->pageWidth, 1.0f);
}

TEST_F(PanelTest, MarqueeCountdownAroundItsEnd) {
    auto& page = Add<MarqueeViewModel>("Marquee");
    // Without a marquee the value is null, not an empty string, while the button text still falls
    // back to "Enter".
    EXPECT_TRUE(page.TimeRemaining().IsNull()) << "no marquee";
    EXPECT_EQ(page.DurationSeconds(), 0);
    EXPECT_EQ(page.ButtonText(), "Enter");
    auto marquee = std::make_shared<MarqueeModel>();
    marquee->EndTime = Now() + TimeSpan::FromSeconds(90 * 60);
    marquee->DurationSeconds = 0;
    page.SetData(Engine::Value::BoxShared(marquee));
    EXPECT_TRUE(page.ShowTimeRemaining());
    EXPECT_EQ(page.TimeRemaining().As<std::string>(), TimeSpanExtensions::FriendlyText(TimeSpan::FromSeconds(90 * 60)));
    EXPECT_EQ(page.DurationSeconds(), 0) << "0: the carousel's own interval applies";
    // The same getter read through the interface, so that code which knows the page just as an
    // IBannerDuration gets the 0 too.
    EXPECT_EQ(static_cast<IBannerDuration&>(page).DurationSeconds(), 0);

    // One second past the end the time left would be -1 s; the text stops at zero while the flag
    // turns false.
    clock->now = marquee->EndTime + TimeSpan::FromSeconds(1);
    EXPECT_FALSE(page.ShowTimeRemaining()) << "past its end, even with HideDuration false";
    EXPECT_EQ(page.TimeRemaining().As<std::string>(), TimeSpanExtensions::FriendlyText(TimeSpan(0)));
    // A minute is left again, so it is HideDuration alone that hides the countdown now.
    clock->now = marquee->EndTime - TimeSpan::FromSeconds(60);
    marquee->HideDuration = true;
    EXPECT_FALSE(page.ShowTimeRemaining());

    // The refresh routine announces the time left once a second.
    int announced = 0;
    auto listening = page.ListenOnPropertyChanged([&](KivoGUI::PropertyName n, const Engine::Value&) {
        if (n && *n == "TimeRemaining") ++announced;
    });
    // Three frames of one second each. At least 2 announcements are asked for, not exactly 3, as
    // it is not fixed where in its second the routine stands.
    Step(3, 1.0f);
    EXPECT_GE(announced, 2);
}

TEST_F(PanelTest, MarqueeTapFollowsTheDeepLinkBeforeTheEvent) {
    auto events = std::make_shared<FakeEvents>();
    events->ids = {3, 7};
    CommonServiceFactory::Register<IMenuEvents>(events);
    auto links = std::make_shared<FakeLinks>();
    CommonServiceFactory::Register<IMenuDeepLinks>(links);
    auto& page = Add<MarqueeViewModel>("Marquee");
    auto marquee = std::make_shared<MarqueeModel>();
    marquee->Id = 7;
    marquee->DeepLinkUrl = "dice://events/7";
    page.SetData(Engine::Value::BoxShared(marquee));
    page.OnClickMarquee();
    EXPECT_EQ(links->links, (std::vector<std::string>{"dice://events/7"}));
    EXPECT_TRUE(events->opened.empty()) << "the deep link only";
    // With the link gone the tap falls back to the event: id 7 is among {3, 7} and opens. Id 9
    // below is not, so the list of opened events stays at one entry.
    marquee->DeepLinkUrl.reset();
    page.OnClickMarquee();
    EXPECT_EQ(events->opened, (std::vector<int32_t>{7}));
    marquee->Id = 9;
    page.OnClickMarquee();
    EXPECT_EQ(events->opened.size(), 1u) << "no matching event: nothing";
}

TEST_F(PanelTest, TickerOfThreeLinesOnTheFakeClockRestartsAfterDisable) {
    auto& object = world.CreateObject("Buddy");
    // Kept inactive until the speed and the lines are set, because the ticker starts when the
    // object is enabled and should find them in place.
    object.SetActive(false);
    auto& cell = object.AddComponent<PlayYourBuddyMainMenuCellViewModel>();
    cell.tickerRefreshSpeedSeconds = 2.0f;
    cell.tickerSubtitles = {{"LineOne", "One", ""}, {"LineTwo", "Two", ""}, {"LineThree", "Three", ""}};
    std::vector<std::string> shown;
    auto listening = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName n, const Engine::Value& v) {
        if (n && *n == "SubtitleText") shown.push_back(v.As<std::string>());
    });
    object.SetActive(true);
    // Eight seconds at 2 s a line leave room for four lines: One, Two, Three and, after wrapping
    // round, One again.
    for (int i = 0; i < 8; ++i) Step(1, 1.0f);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
              (std::vector<std::string>{"One", "Two", "Three", "One"}));
    object.SetActive(false);
    shown.clear();
    Step(3, 1.0f);
    EXPECT_TRUE(shown.empty()) << "stopped while disabled";
    object.SetActive(true);
    // A frame of 0.01 s is far shorter than the 2 s per line, so a line heard here was shown on
    // the enable itself and not after a wait.
    Step(1, 0.01f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "One") << "starts again at the first line";
}

TEST_F(PanelTest, EditDragTakesOnlyABooleanTrueAsTrue) {
    auto& cell = world.CreateObject("Cell");
    cell.AddComponent<Engine::UI::RectTransform>();
    // The flag comes from the main menu's edit switch.
    auto& vm = cell.AddComponent<MainMenuViewModel>();
    auto& content = world.CreateObject("Content", &cell);
    auto& rect = content.AddComponent<Engine::UI::RectTransform>();
    auto& drag = content.AddComponent<GameEditDrag>();
    drag.toScroll = Engine::Ref<Engine::UI::RectTransform>(&rect);
    drag.slideX = -120.0f;
    drag.defaultX = 0.0f;
    drag.propertyName = "ShowDelete";
    Step();
    struct Case {
        const char* name;
        Engine::Value value;
        bool inverse;
        float x;
        bool locked;
    };
    // The content opens when exactly one of two things holds: the value is the boolean true, or
    // inverse is set. A string or a number counts as false, so "yes" and 1 close it. Open means
    // slideX, -120, and locked; closed means defaultX, 0, and unlocked.
    const std::vector<Case> cases{
        {"true opens and locks", Engine::Value(true), false, -120.0f, true},
        {"false closes", Engine::Value(false), false, 0.0f, false},
        {"a non-boolean is false", Engine::Value(std::string("yes")), false, 0.0f, false},
        {"one is not a boolean", Engine::Value(1), false, 0.0f, false},
        {"inverse true closes", Engine::Value(true), true, 0.0f, false},
        {"inverse false opens", Engine::Value(false), true, -120.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag.inverse = c.inverse;
        // The value travels with the raise, so a case can send a string or a number that the
        // menu's own flag does not hold. Each case starts from where the one before left the
        // content: the second has to bring it back from -120 to 0.
        vm.RaisePropertyChanged("ShowDelete", c.value);
        // The content slides over several frames; after 30 it has to be within half a unit of its
        // goal.
        Step(30);
        EXPECT_NEAR(rect.AnchoredPosition().x, c.x, 0.5f);
        EXPECT_EQ(drag.IsLockedOpen(), c.locked);
    }
}

}  // namespace
}  // namespace GameCellTests
