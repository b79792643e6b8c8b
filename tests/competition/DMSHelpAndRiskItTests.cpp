// The tower's help slides (readiness from their pictures: none for page 1
// is never ready, a failed page 2 still is; the skin's texts in the main
// text colour; a newer tower's load outdating an older one's pictures) and
// the board's risk-it prompt (the fresh start's price text, a second request
// while the first is handed over, declining hides the offer).
#include "CompetitionFixture.h"

#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSLandscapeNUX.h"
#include "competition/towers/DMSRiskItViewModel.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/skins/TowerSkins.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/Gameboard.h"
#include "gameplay/board/GameboardFactory.h"
#include "platform/ScreenManager.h"
#include "services/economy/CommodityStringHelper.h"

namespace CompetitionTests {
namespace HelpAndRiskIt {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSHelpScreenViewModel;
using Zidavo::Client::DMSRiskItViewModel;
using SpritePtr = DMSHelpScreenViewModel::SpritePtr;

// A tower of the id with a skin of help pages: `pictures` names the pages with a picture address.
Ptr<TowerInfoModel> HelpTower(const std::string& id, std::vector<int> pictures) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = id;
    info->Tower->Name = "Tower " + id;
    // Collects the picture members of the JSON, joined by commas. With no pages it stays empty and
    // the object around it is still valid.
    std::string images;
    for (int page : pictures)
        images += std::string(images.empty() ? "" : ",") + "\"FtueV2Page" + std::to_string(page) + "ImagePath\":\"https://pictures.example/" +
                  id + "/" + std::to_string(page) + ".png\"";
    info->Tower->Skin = std::make_shared<Duvevoze::Common::PropertyGroupApiModel>();
    // Three titles but a body for page 1 alone, whatever pictures were asked for, so a test can
    // tell the count of titles from the count of pictures.
    info->Tower->Skin->PropertiesJson = "{\"ImagePaths\":{" + images +
                                        "},\"TextSettings\":{\"FtueV2Page1TitleText\":\"Climb\",\"FtueV2Page1BodyText\":\"Up\","
                                        "\"FtueV2Page2TitleText\":\"Streak\",\"FtueV2Page3TitleText\":\"Fresh\"}}";
    return info;
}

// Puts its own image loader in place, so a picture arrives or fails at the moment a test decides,
// in the order it chooses.
class DMSHelpScreenTest : public CompetitionTest {
protected:
    // A picture asked for and the callback waiting for it. An empty callback marks the fetch as
    // answered.
    struct Fetch {
        std::string Url;
        std::function<void(SpritePtr)> Answer;
    };
    std::vector<Fetch> fetches;
    std::vector<bool> readiness;  // every DMSHelpLoadedEvent
    // Declared after `readiness`, which the handler writes to, so the list is built before the
    // subscription and destroyed after it.
    DomainEventSubscription onLoaded = DomainEvents::Subscribe<Zidavo::Client::DiceMasters::DMSHelpLoadedEvent>(
        [this](const Zidavo::Client::DiceMasters::DMSHelpLoadedEvent& e) { readiness.push_back(e.IsMenuReady); });
    DMSHelpScreenViewModel* help = nullptr;

    void SetUp() override {
        CompetitionTest::SetUp();
        // Set before the screen exists, so no picture can be asked of the usual loader.
        DMSHelpScreenViewModel::SetImageLoader([this](const std::string& url, std::function<void(SpritePtr)> answer) {
            fetches.push_back({url, std::move(answer)});
        });
        help = &world->CreateObject("Help").AddComponent<DMSHelpScreenViewModel>();
        Step(1);
    }
    void TearDown() override {
        // The loader is static and captures this fixture, so it must not stay behind after the
        // test.
        DMSHelpScreenViewModel::SetImageLoader(nullptr);
        CompetitionTest::TearDown();
    }
    // Answers the fetch of the page's picture (a picture, or none for a failure).
    void Answer(int page, bool arrives) {
        // The slash belongs to the match: without it, page 1 would also match an address ending in
        // 11.png.
        const std::string ending = "/" + std::to_string(page) + ".png";
        for (auto& fetch : fetches)
            if (fetch.Answer && fetch.Url.size() >= ending.size() &&
                fetch.Url.compare(fetch.Url.size() - ending.size(), ending.size(), ending) == 0) {
                // The callback is taken out and the fetch marked as answered before the call. The
                // callback might ask for more pictures and so grow the vector, which would leave
                // `fetch` dangling, and that is why nothing touches it afterwards.
                auto answer = std::move(fetch.Answer);
                fetch.Answer = nullptr;
                answer(arrives ? std::make_shared<Engine::UI::Sprite>() : nullptr);
                return;
            }
        // Without this, a page that was never asked for would go unnoticed and the test would
        // check the wrong state.
        ADD_FAILURE() << "no fetch of page " << page;
    }
};

TEST_F(DMSHelpScreenTest, ReadyOnceEveryPageIsInAndPageOneHasItsPicture) {
    // Answers are given in the order listed. A null Logged means the row makes no claim about the
    // log.
    struct Case {
        const char* Name;
        std::vector<int> Pictures;
        std::vector<std::pair<int, bool>> Answers;  // page, arrives
        bool Ready;
        const char* Logged;
    };
    const Case cases[] = {
        {"all three arrive", {1, 2, 3}, {{1, true}, {2, true}, {3, true}}, true, nullptr},
        {"page one only", {1}, {{1, true}}, true, nullptr},
        {"page two fails", {1, 2, 3}, {{1, true}, {2, false}, {3, true}}, true, nullptr},
        {"page one fails", {1, 2}, {{1, false}, {2, true}}, false, "Failed to load page 1 image for DMS Help on tower: Tower h-4"},
        {"no page one picture", {2, 3}, {{2, true}, {3, true}}, false, "No image was found for DMS Help slides page 1 on tower: Tower h-5"},
    };
    // Numbers the towers h-1 to h-5 in table order, so each row gets a skin of its own. The logged
    // texts name h-4 and h-5, so adding or moving a row means changing them too.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The screen and these lists serve every row, so what the last row left has to go before
        // the next load.
        fetches.clear();
        readiness.clear();
        log->Lines.clear();
        help->UpdateTowerData(HelpTower("h-" + std::to_string(++n), c.Pictures));
        // A page without a picture address must not ask for one.
        EXPECT_EQ(fetches.size(), c.Pictures.size()) << "one fetch per picture";
        ASSERT_FALSE(readiness.empty()) << "the load is announced as it starts";
        EXPECT_FALSE(readiness.back());
        for (const auto& [page, arrives] : c.Answers) {
            // Holds before each answer, so the first picture alone does not make the menu ready
            // while others are awaited.
            EXPECT_FALSE(help->IsMenuReady()) << "page " << page << " still on its way";
            Answer(page, arrives);
            // A failed page has to stay without a picture and not borrow one from the tower
            // before.
            EXPECT_EQ(help->PageImage(page) != nullptr, arrives);
        }
        EXPECT_EQ(help->IsMenuReady(), c.Ready);
        EXPECT_EQ(readiness.back(), c.Ready);
        // Three pictures give four announcements: one as the load starts and one for each answer,
        // a failed picture included.
        EXPECT_EQ(readiness.size(), c.Answers.size() + 1) << "announced at the start and at each picture";
        if (c.Logged) { EXPECT_TRUE(log->Has(c.Logged)) << ::testing::PrintToString(log->Lines); }
    }
}

TEST_F(DMSHelpScreenTest, TheSkinsTextsInTheMainTextColour) {
    // Without a tower the text is bare and empty, while a tower's missing body below is an empty
    // text inside the colour markup.
    EXPECT_EQ(help->PageTitle(1), "") << "no tower, no texts";
    EXPECT_EQ(help->PagesInFtue(), 0);
    help->UpdateTowerData(HelpTower("h-texts", {1}));
    const auto white = [](const std::string& text) {
        return Duvevoze::Client::Services::CommodityStringHelper::ColorString(text, Engine::Color::White());
    };
    EXPECT_EQ(help->PageTitle(1), white("Climb")) << "white without the theme's colour";
    EXPECT_EQ(help->PageBody(1), white("Up"));
    EXPECT_EQ(help->PageBody(2), white("")) << "a page without a body";
    // One picture but three titles, so the titles decide the number of pages.
    EXPECT_EQ(help->PagesInFtue(), 3) << "a page for each title";
    EXPECT_EQ(help->PageTitle(4), "");

    // The same tower with a new skin: its texts as they are now.
    auto changed = HelpTower("h-texts", {1});
    // Reads the settings once so the first texts are already kept for this id. The properties are
    // changed after that, and UpdateTowerData has to read them again and not serve the kept ones.
    Zidavo::Client::DiceMasters::TowerSkinTextSettings::Get(changed);
    changed->Tower->Skin->PropertiesJson = R"({"TextSettings":{"FtueV2Page1TitleText":"Rise"}})";
    help->UpdateTowerData(changed);
    EXPECT_EQ(help->PageTitle(1), white("Rise"));
    EXPECT_EQ(help->PagesInFtue(), 1);
}

TEST_F(DMSHelpScreenTest, ANewerTowersLoadOutdatesTheOlderOnesPictures) {
    help->UpdateTowerData(HelpTower("h-old", {1}));
    // Takes the first tower's callback aside before the list is cleared, so its picture can arrive
    // late, once h-new is loading.
    auto older = std::move(fetches.at(0).Answer);
    fetches.clear();
    help->UpdateTowerData(HelpTower("h-new", {1}));
    older(std::make_shared<Engine::UI::Sprite>());
    EXPECT_FALSE(help->IsMenuReady()) << "the older tower's picture is not this one's";
    EXPECT_EQ(help->PageImage(1), nullptr);
    // The late picture must not have used up the newer load, which still gets ready by its own.
    Answer(1, true);
    EXPECT_TRUE(help->IsMenuReady());
}

// ---- the landscape first-use overlay ----

TEST_F(CompetitionTest, TheLandscapePromptIsThePortWhileItLivesAndGoesWhenTheDeviceTurnsBack) {
    auto& object = world->CreateObject("Landscape");
    auto& landscape = object.AddComponent<Zidavo::Client::DMSLandscapeNUX>();
    Step(1);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsLandscapePrompt>());
    // The cast matters: the interface part of an object may lie at another address than the object
    // itself, so the two are compared as the same type.
    EXPECT_EQ(&CommonServiceFactory::GetService<Zidavo::Client::IDmsLandscapePrompt>(),
              static_cast<Zidavo::Client::IDmsLandscapePrompt*>(&landscape));
    // Starts from a hidden overlay, so its later appearance can be put down to Show().
    object.SetActive(false);
    Zidavo::Client::ScreenLayoutChangedEvent turned;
    turned.IsLandscape = true;
    DomainEvents::Raise(turned);
    EXPECT_FALSE(landscape.DisplayNUX()) << "not shown away from the first-use overlay's board step";
    // Asked for directly, which the turn of the device alone did not achieve. The frames after it
    // let the overlay come in.
    landscape.Show();
    EXPECT_TRUE(landscape.DisplayNUX());
    Step(4);
    EXPECT_TRUE(object.ActiveSelf()) << "transitioned in";
    // Called by hand for the end of the transition. It clears the flag but leaves the object
    // active, as the check before the next turn confirms.
    landscape.OnSegueComplete();
    EXPECT_FALSE(landscape.DisplayNUX()) << "cleared at the end of its transition in";
    turned.IsLandscape = false;
    EXPECT_TRUE(landscape.IsActiveAndEnabled());
    DomainEvents::Raise(turned);
    // Leaves plenty of frames for the overlay to go away before the object is checked.
    Step(40);
    EXPECT_FALSE(object.ActiveSelf()) << "portrait again: gone";
    object.Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsLandscapePrompt>());
}

// ---- the risk-it prompt ----

class CountingSubmitter final : public Zidavo::Client::AbstractTurnSubmitter {
public:
    CountingSubmitter() : AbstractTurnSubmitter(nullptr) {}
    void SubmitTurn(const Zidavo::Client::TurnData&, Zidavo::Client::RollCategory, int, int) override {}
    void SubmitForfeit() override {}
    void SubmitTripleReplay() override {}
    // Counts first and then runs the hook from inside the call, so a test can act while the prompt
    // is still handing the request over.
    void SubmitFreshStart() override {
        ++FreshStarts;
        if (DuringFreshStart) DuringFreshStart();
    }
    int FreshStarts = 0;
    std::function<void()> DuringFreshStart;
};

// Owns the one board the prompt can find. Resetting Board makes it a cache without a current
// board.
class OneBoard final : public Zidavo::Client::IGameboardCache {
public:
    Zidavo::Client::Gameboard* CurrentGameboard() const override { return Board.get(); }
    void PrepareGameboard(std::shared_ptr<Zidavo::Client::GameData>) override {}
    std::unique_ptr<Zidavo::Client::Gameboard> Board;
};

class DMSRiskItTest : public CompetitionTest {
protected:
    std::shared_ptr<OneBoard> boards = std::make_shared<OneBoard>();
    std::shared_ptr<CountingSubmitter> submitter = std::make_shared<CountingSubmitter>();
    // Shared with the board, so a test changes the price or the offer here and the prompt sees it
    // at its next call.
    std::shared_ptr<Zidavo::Client::DmsGameData> data = std::make_shared<Zidavo::Client::DmsGameData>("g-1", "1");
    DMSRiskItViewModel* prompt = nullptr;

    // The board is built and registered before the prompt is created, so the prompt has one to
    // find when it loads.
    void SetUp() override {
        CompetitionTest::SetUp();
        data->OpponentPlayer = std::make_shared<PlayerDto>();
        data->OpponentPlayer->DisplayName = "Bidu";
        data->ShowFreshStartPrompt = true;
        boards->Board = std::make_unique<Zidavo::Client::Gameboard>(data, nullptr, submitter, nullptr);
        CommonServiceFactory::Register<Zidavo::Client::IGameboardCache>(boards);
        prompt = &world->CreateObject("RiskIt").AddComponent<DMSRiskItViewModel>();
        prompt->OnLoaded();
        Step(1);
    }
    void TearDown() override {
        // The fixture still holds the cache itself, so the board is let go here explicitly, ahead
        // of the rest of the teardown.
        boards->Board.reset();
        CommonServiceFactory::Unregister<Zidavo::Client::IGameboardCache>();
        CompetitionTest::TearDown();
    }
};

TEST_F(DMSRiskItTest, TheFreshStartsPriceAsThePromptShowsIt) {
    const std::string sprite = Duvevoze::Client::Services::CommodityStringHelper::GetSprite(std::string("BonusRoll")).value_or("");
    // No cost and a cost of 0 are both free, whatever the key. A positive cost needs a key that is
    // neither missing nor empty, so 3 in BonusRoll reads "Fresh Start:3 " and the sprite. A cost
    // of -2 is neither free nor a price and leaves the bare label.
    struct Case {
        std::optional<int> Cost;
        std::optional<std::string> Key;
        bool Free;
        std::string Text;
    };
    for (const Case& c : {Case{std::nullopt, "BonusRoll", true, "Fresh Start:Free"}, Case{0, "BonusRoll", true, "Fresh Start:Free"},
                          Case{0, std::nullopt, true, "Fresh Start:Free"}, Case{3, "BonusRoll", false, "Fresh Start:3 " + sprite},
                          Case{3, std::nullopt, false, "Fresh Start"}, Case{3, std::string(), false, "Fresh Start"},
                          Case{-2, "BonusRoll", false, "Fresh Start"}}) {
        SCOPED_TRACE((c.Cost ? std::to_string(*c.Cost) : std::string("no cost")) + " in " + c.Key.value_or("no key"));
        // Nothing tells the prompt of the change, so it has to work out the text from the game's
        // data at each call.
        data->FreshStartCost = c.Cost;
        data->FreshStartCostKey = c.Key;
        EXPECT_EQ(prompt->IsFreeFreshStartAvailable(), c.Free);
        EXPECT_EQ(prompt->FreshStartCost(), c.Text);
    }
    EXPECT_EQ(prompt->FreshStartNuxText(),
              "Oh no, <b>Bidu</b> is pulling ahead! Use a <b>Fresh Start!</b> to save your Streak Chest!");
}

TEST_F(DMSRiskItTest, RiskingItHidesTheOfferAndAFreshStartIsHandedOverOnce) {
    EXPECT_TRUE(prompt->CanFreshStart());
    std::vector<bool> requesting;
    // The hook presses again from within the first hand-over. The flag reads true there and the
    // inner press has to be dropped, or the hook would call itself without end.
    submitter->DuringFreshStart = [&] {
        requesting.push_back(prompt->IsRequestingFreshStart());
        prompt->RequestFreshStartDMSGame();  // a second press while the first is handed over
    };
    prompt->RequestFreshStartDMSGame();
    EXPECT_EQ(submitter->FreshStarts, 1);
    EXPECT_EQ(requesting, std::vector<bool>{true});
    EXPECT_FALSE(prompt->IsRequestingFreshStart()) << "cleared once the board has taken it";
    // Removes the hook, so the next press is a plain one and the count goes from 1 to 2.
    submitter->DuringFreshStart = nullptr;
    prompt->RequestFreshStartDMSGame();
    EXPECT_EQ(submitter->FreshStarts, 2) << "the next press is handed over again";

    // Turning the offer down writes to the shared game data, so the offer stays gone for whoever
    // reads that record next.
    prompt->PressRiskIt();
    EXPECT_FALSE(prompt->CanFreshStart());
    EXPECT_FALSE(data->ShowFreshStartPrompt) << "gone from the game's record";
    // The prompt outlives the board here, so it has to ask the cache anew and not hold on to the
    // board it first found.
    boards->Board.reset();
    EXPECT_FALSE(prompt->CanFreshStart()) << "no board, no offer";
    // Nothing is expected of these two calls except that they return when there is no board.
    prompt->PressRiskIt();
    prompt->RequestFreshStartDMSGame();
}

}  // namespace HelpAndRiskIt
}  // namespace CompetitionTests
