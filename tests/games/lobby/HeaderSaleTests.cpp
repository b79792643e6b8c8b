// The lobby header's sale banner on the fake clock (the title for 6 s, six
// countdown ticks, one cycle in 12 s), which store's end the countdown
// counts to, the fallback listing without a sale; the awards, stats and
// scratchers screens through their ports, and the Google buttons outside a
// device; the header's view: its banner text faded between the title and
// the countdown, and hidden with the banner; its overflow menu shown with the
// header's flag and closed by a touch outside.
#include <gtest/gtest.h>

#include "accounts/GoogleSignIn.h"
#include "core/config/AppConfig.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "games/lobby/HeaderPorts.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "records/economy/StoreRecords.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameCellTests {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::StoreFrontMappingDto;
using Duvevoze::Common::TimeSpan;
using FadeText = KivoGUI::StyledTextFadeBinding::FadeTextOptional;

class FakeSales final : public IHeaderSales {
public:
    bool HasStorefronts() const override { return true; }
    std::shared_ptr<const StoreFrontMappingDto> GetStorefrontMapping(const std::string& name) const override {
        const auto it = mappings.find(name);
        return it == mappings.end() ? nullptr : it->second;
    }
    Engine::Subscription ListenOnPropertyChanged(std::function<void(const std::string&)> handler) override {
        return changed.Connect(std::move(handler));
    }
    std::map<std::string, std::shared_ptr<StoreFrontMappingDto>> mappings;
    Engine::UI::Signal<const std::string&> changed;
};

std::shared_ptr<StoreFrontMappingDto> Sale(std::optional<DateTime> end) {
    auto mapping = std::make_shared<StoreFrontMappingDto>();
    mapping->EndDate = end;
    return mapping;
}

// What the banner shows: the text, or the fade value's text marked "fade:" or "set:".
std::string Shown(const Engine::Value& value) {
    if (value.Kind() == Engine::ValueKind::String) return value.As<std::string>();
    if (const auto fade = value.TryAs<FadeText>()) return (fade->FadeText ? "fade:" : "set:") + fade->NewText;
    return "?";
}

class HeaderSaleTest : public GameCellTest {
protected:
    HeaderSaleTest() { CommonServiceFactory::Register<IHeaderSales>(sales); }
    ~HeaderSaleTest() override {
        CommonServiceFactory::Unregister<IHeaderSales>();
        CommonServiceFactory::Unregister<IHeaderScreens>();
        CommonServiceFactory::Unregister<IHeaderScratchers>();
    }
    HeaderViewModel& AddHeader(bool mainMenu) {
        auto& object = world.CreateObject("Header");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& header = object.AddComponent<HeaderViewModel>();
        header._isOnMainMenu = mainMenu;
        banner = header.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value& v) {
            if (name && *name == "SaleBannerText") texts.push_back(Shown(v));
        });
        Step(1, 0.0f);
        return header;
    }
    DateTime Now() const { return clock->now; }

    std::shared_ptr<FakeSales> sales = std::make_shared<FakeSales>();
    std::vector<std::string> texts;
    Engine::Subscription banner;
};

TEST_F(HeaderSaleTest, TheBannerHoldsTheTitleThenCountsDownSixTicksInATwelveSecondCycle) {
    sales->mappings[HeaderViewModel::BonusRollStorefront] = Sale(Now() + TimeSpan::FromHours(1));
    auto& header = AddHeader(true);
    EXPECT_TRUE(header.ShowSaleBanner());
    EXPECT_EQ(header.BonusRollsMainHeaderLabel(), "");
    EXPECT_EQ(Shown(header.SaleBannerText()), "SPECIAL OFFER");
    texts.clear();
    Step(11, 0.5f);  // 5.5 s: still the title
    EXPECT_TRUE(texts.empty());
    Step(1, 0.5f);  // 6 s
    const std::string left = "1h 00m 00s";  // the fixed clock: an hour to go
    ASSERT_EQ(texts, (std::vector<std::string>{"fade:" + left}));
    Step(10, 0.5f);  // 11 s: ticks 1 to 5
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts.back(), "set:" + left);
    Step(2, 0.5f);  // 12 s: the next cycle's title
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts.back(), "SPECIAL OFFER");
}

TEST_F(HeaderSaleTest, ASaleEndingMidCycleKeepsTheLastCountdownAndHidesTheBanner) {
    auto sale = Sale(Now() + TimeSpan::FromHours(1));
    sales->mappings[HeaderViewModel::BonusRollStorefront] = sale;
    auto& header = AddHeader(true);
    Step(16, 0.5f);  // 8 s: counting down
    sale->EndDate = Now() - TimeSpan::FromSeconds(1);
    texts.clear();
    Step(8, 0.5f);  // 12 s: the cycle's remaining ticks, then the end
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "set:0s") << "the last countdown text, announced as it is";
    EXPECT_FALSE(header.ShowSaleBanner());
    EXPECT_EQ(Shown(header.SaleBannerText()), "") << "hidden: no fallback listing";
    EXPECT_EQ(header.BonusRollsMainHeaderLabel(), "Get More");
}

TEST_F(HeaderSaleTest, TheCountdownCountsToTheStoreThatEndsFirst) {
    struct Case {
        const char* What;
        std::optional<int> BonusEndsInHours, MazeEndsInHours;
        std::string Left;
    };
    for (const Case& c : {
             Case{"maze first", 3, 1, "1h 00m 00s"},
             Case{"bonus rolls first", 1, 3, "1h 00m 00s"},
             Case{"both at once", 2, 2, "2h 00m 00s"},
             Case{"only the maze store", std::nullopt, 4, "4h 00m 00s"},
             Case{"maze running, bonus rolls over", -1, 5, "5h 00m 00s"},
             Case{"neither: the bonus rolls' end", -2, std::nullopt, "0s"},
         }) {
        SCOPED_TRACE(c.What);
        sales->mappings.clear();
        auto end = [&](std::optional<int> hours) -> std::optional<DateTime> {
            if (!hours) return std::nullopt;
            return Now() + TimeSpan::FromHours(*hours);
        };
        sales->mappings[HeaderViewModel::BonusRollStorefront] = Sale(end(c.BonusEndsInHours));
        sales->mappings[HeaderViewModel::MazeStorefront] = Sale(end(c.MazeEndsInHours));
        auto& header = AddHeader(true);
        EXPECT_EQ(header.SaleTimeRemaining(), c.Left);
        header.GetGameObject().Destroy();
        Step(1, 0.0f);
    }
    sales->mappings.clear();
    auto& header = AddHeader(true);
    EXPECT_EQ(header.SaleTimeRemaining(), "") << "no mapping, no end date";
    EXPECT_FALSE(header.IsSaleRunning());
}

TEST_F(HeaderSaleTest, AFallbackListingShowsTheTitleWithoutASaleOnTheMainMenuOnly) {
    auto mapping = Sale(std::nullopt);
    mapping->StoreFront = std::make_shared<Duvevoze::Common::StoreFrontDto>();
    auto entry = std::make_shared<Duvevoze::Common::StoreFrontStoreListingDto>();
    entry->StoreListing = std::make_shared<Duvevoze::Common::StoreListingSkuDto>();
    entry->StoreListing->FallbackListing = std::make_shared<Duvevoze::Common::StoreListingSkuDto>();
    mapping->StoreFront->Listings = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::StoreFrontStoreListingDto>>({entry});
    sales->mappings[HeaderViewModel::BonusRollStorefront] = mapping;
    auto& lobby = AddHeader(false);
    EXPECT_FALSE(lobby.ShowSaleBanner()) << "not the main menu's header";
    lobby.GetGameObject().Destroy();
    Step(1, 0.0f);
    auto& menu = AddHeader(true);
    EXPECT_FALSE(menu.IsSaleRunning());
    EXPECT_TRUE(menu.ShowSaleBanner());
    EXPECT_EQ(Shown(menu.SaleBannerText()), "SPECIAL OFFER");
    EXPECT_EQ(menu.BonusRollsMainHeaderLabel(), "");
    texts.clear();
    Step(30, 0.5f);
    EXPECT_TRUE(texts.empty()) << "no sale: no countdown";
}

// The banner's view: its text follows the header through the fade binding
// (the title, then the countdown after the title's 6 s and a fade), and the
// banner's part is off once the sale is over; a header off the main menu
// never shows one.
TEST_F(HeaderSaleTest, TheHeaderViewShowsTheBannerTextAndHidesItWithTheSale) {
    auto sale = Sale(Now() + TimeSpan::FromHours(1));
    sales->mappings[HeaderViewModel::BonusRollStorefront] = sale;
    auto& parent = world.CreateObject("Lobby");
    parent.AddComponent<Engine::UI::RectTransform>();
    auto& lobby = AddHeaderView(world, parent, false);
    auto& menu = AddHeaderView(world, parent, true);
    Step(4, 0.5f);  // 2 s: the title's fade has run (1 s out, 1 s in)
    EXPECT_EQ(HeaderSaleBanner(menu), std::optional<std::string>("SPECIAL OFFER"));
    EXPECT_EQ(HeaderSaleBanner(lobby), std::nullopt) << "not the main menu's header";
    // Below the banner: the store on sale and the sale's end.
    EXPECT_EQ(HeaderStoresOnSale(menu), std::vector<std::string>{"IsBonusRollSaleRunning"});
    EXPECT_EQ(HeaderSaleEnd(menu), "1h 00m 00s");
    EXPECT_TRUE(HeaderStoresOnSale(lobby).empty());
    Step(12, 0.5f);  // 8 s: the countdown faded in after 6 s
    EXPECT_EQ(HeaderSaleBanner(menu), std::optional<std::string>("1h 00m 00s"));
    sale->EndDate = Now() - TimeSpan::FromSeconds(1);
    Step(10, 0.5f);  // 13 s: the cycle's ticks ran out on an ended sale
    EXPECT_EQ(HeaderSaleBanner(menu), std::nullopt);
    EXPECT_EQ(HeaderSaleBanner(lobby), std::nullopt);
    EXPECT_TRUE(HeaderStoresOnSale(menu).empty()) << "gone with the banner";
    EXPECT_EQ(HeaderSaleEnd(menu), "");
}

// Both stores on sale: a marker for each, and the end of the one that ends first.
TEST_F(HeaderSaleTest, TheHeaderViewMarksEachStoreOnSale) {
    sales->mappings[HeaderViewModel::BonusRollStorefront] = Sale(Now() + TimeSpan::FromHours(3));
    sales->mappings[HeaderViewModel::MazeStorefront] = Sale(Now() + TimeSpan::FromHours(2));
    auto& parent = world.CreateObject("Lobby");
    parent.AddComponent<Engine::UI::RectTransform>();
    auto& menu = AddHeaderView(world, parent, true);
    Step(4, 0.5f);
    EXPECT_EQ(HeaderStoresOnSale(menu), (std::vector<std::string>{"IsBonusRollSaleRunning", "IsMazeStoreSaleRunning"}));
    EXPECT_EQ(HeaderSaleEnd(menu), "2h 00m 00s");
}

// The overflow menu's part follows the header's flag: the button opens it, a
// second tap closes it, and once shown its own view model (placed in the
// view, with the header's button) closes it on a touch outside.
TEST_F(HeaderSaleTest, TheHeaderViewsOverflowMenuOpensWithTheButtonAndClosesOnATouchOutside) {
    auto& parent = world.CreateObject("Lobby");
    parent.AddComponent<Engine::UI::RectTransform>();
    auto& header = AddHeaderView(world, parent, true);
    Step(2);
    EXPECT_FALSE(HeaderOverflowMenuShown(header));
    header.ShowOverflowMenu();
    Step(2);
    EXPECT_TRUE(HeaderOverflowMenuShown(header));
    header.ShowOverflowMenu();
    Step(2);
    EXPECT_FALSE(HeaderOverflowMenuShown(header));
    header.ShowOverflowMenu();
    Step(2);
    // It answers touches once it has slid in.
    for (int i = 0; i < 600 && HeaderOverflowMenuMoving(header); ++i) Step();
    Engine::Touch touch;
    touch.position = {5000, 5000};
    touch.phase = Engine::TouchPhase::Began;
    world.GetInput().SetTouches({touch});
    Step();
    world.GetInput().ClearTouches();
    Step(2);
    EXPECT_FALSE(header.IsOverflowMenuVisible());
    EXPECT_FALSE(HeaderOverflowMenuShown(header));
}

class FakeScreens final : public IHeaderScreens {
public:
    explicit FakeScreens(KivoGUI::ViewModel& screen) : _screen(screen) {}
    KivoGUI::ViewModel* OpenAwardsMenu() override { return Open("awards"); }
    KivoGUI::ViewModel* OpenDiceMenu() override { return Open("dice"); }
    KivoGUI::ViewModel* OwnStats() override { return Open("stats"); }
    bool HasStatsScreen() const override { return statsLoaded; }
    std::vector<std::string> opened;
    bool statsLoaded = true;

private:
    KivoGUI::ViewModel* Open(const char* what) {
        opened.emplace_back(what);
        return &_screen;
    }
    KivoGUI::ViewModel& _screen;
};

TEST_F(HeaderSaleTest, TheAwardsAndStatsOpenOnceTheirScreensAreThere) {
    auto& stack = world.CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
    auto& menuObject = world.CreateObject("Menu");
    stack.PushWithoutTransition(&menuObject.AddComponent<KivoGUI::ViewModel>());
    auto& awardsObject = world.CreateObject("Awards");
    auto& awards = awardsObject.AddComponent<KivoGUI::ViewModel>();
    awardsObject.SetActive(false);
    auto& header = AddHeader(true);
    header.ShowAwardsDice();  // the screens are not there yet: it waits
    auto screens = std::make_shared<FakeScreens>(awards);
    CommonServiceFactory::Register<IHeaderScreens>(screens);
    Step(2);
    EXPECT_EQ(screens->opened, (std::vector<std::string>{"dice"}));
    EXPECT_EQ(stack.Current(), &awards);
    Step(120);
    header.ShowStats();
    header.ShowAwards();
    EXPECT_EQ(screens->opened, (std::vector<std::string>{"dice", "stats", "awards"}));
    // The stats layer is there but its screen has not loaded: the tap waits for the screen.
    screens->statsLoaded = false;
    header.ShowStats();
    Step(3);
    EXPECT_EQ(screens->opened.size(), 3u);
    screens->statsLoaded = true;
    Step(2);
    EXPECT_EQ(screens->opened.back(), "stats");
}

class FakeScratchers final : public IHeaderScratchers {
public:
    std::optional<bool> IsV2Enabled() const override { return v2; }
    void PresentScratcherOrStore() override { shown.emplace_back("v2"); }
    void PresentScratcher() override { shown.emplace_back("v1"); }
    std::optional<bool> v2;
    std::vector<std::string> shown;
};

TEST_F(HeaderSaleTest, ScratchersWaitForTheirSwitchThenOpenTheVersionItNames) {
    auto scratchers = std::make_shared<FakeScratchers>();
    CommonServiceFactory::Register<IHeaderScratchers>(scratchers);
    auto& header = AddHeader(true);
    header.OpenScratchers();
    Step(3);
    EXPECT_TRUE(scratchers->shown.empty()) << "the remote switch is not known yet";
    scratchers->v2 = true;
    Step(2);
    scratchers->v2 = false;
    header.OpenScratchers();
    Step(2);
    EXPECT_EQ(scratchers->shown, (std::vector<std::string>{"v2", "v1"}));
}

TEST_F(HeaderSaleTest, GoogleButtonsOutsideADeviceSaySoAndALeaderboardNeedsTheSignIn) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    auto& header = AddHeader(true);
    EXPECT_TRUE(header.OfferGooglePlayLogin());
    EXPECT_FALSE(header.OfferGooglePlayLeaderboard());
    header.ShowLeaderboard();
    header.LoginGooglePlay();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].Title, "Sorry!");
    EXPECT_EQ(alerts[0].Message, "Can't show native leaderboards from the editor");
    EXPECT_EQ(alerts[1].Message, "Can't connect to Google Play from the editor");
    world.GetApplication().SetPlatform(Engine::RuntimePlatform::Android);
    header.ShowLeaderboard();  // not signed in to Google: a warning in the log only
    EXPECT_EQ(alerts.size(), 2u);

    // Signed in, on an activity without the leaderboard's method: the press
    // logs the failure instead of throwing it out of the button.
    struct GoogleSignedIn final : IGoogleSignIn {
        bool SignedIn() const override { return true; }
    } google;
    CommonServiceFactory::Register<IGoogleSignIn>(google);
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 1);
    world.GetNativeBridge().Fail(IGoogleSignIn::ActivityClass, "showLeaderboard", "no such method");
    EXPECT_NO_THROW(header.ShowLeaderboard());
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "GoogleLeaderboardService ShowLeaderboard failed: "));
    EXPECT_EQ(alerts.size(), 2u);
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 0);
    CommonServiceFactory::Unregister<IGoogleSignIn>();
    world.GetApplication().SetPlatform(Engine::RuntimePlatform::Linux);
}

}  // namespace
}  // namespace GameCellTests

namespace GameCellTests {
namespace {

// A desktop run whose native side answers Google (a host standing in for
// it) is no editor for the header: each button goes on to Google, and only
// the button whose method goes unanswered says it is the editor.
TEST_F(HeaderSaleTest, ADesktopRunWhoseNativeSideAnswersGoogleIsNoEditor) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = DomainEvents::Subscribe<KivoGUI::AlertEvent>([&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    auto& google = world.CreateObject(GoogleAuthManager::ObjectName).AddComponent<GoogleAuthManager>();
    auto& header = AddHeader(true);
    Engine::NativeBridge& bridge = world.GetNativeBridge();
    const auto called = [&bridge](const char* method) {
        for (const Engine::NativeCall& call : bridge.Calls())
            if (call.method == method) return true;
        return false;
    };

    // The sign-in's method answered, the leaderboard's not.
    bridge.Answer(IGoogleSignIn::ActivityClass, GoogleAuthManager::SignInMethod, Engine::Value());
    header.LoginGooglePlay();
    EXPECT_TRUE(called(GoogleAuthManager::SignInMethod));
    EXPECT_TRUE(google.IsWaiting());
    header.ShowLeaderboard();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].Message, "Can't show native leaderboards from the editor");

    // Signed in with Google, the leaderboard's method answered too.
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 1);
    bridge.Answer(IGoogleSignIn::ActivityClass, GoogleLeaderboardService::ShowLeaderboardMethod, Engine::Value());
    header.ShowLeaderboard();
    EXPECT_TRUE(called(GoogleLeaderboardService::ShowLeaderboardMethod));
    EXPECT_EQ(alerts.size(), 1u);
    world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 0);
}

}  // namespace
}  // namespace GameCellTests
