// The competition layer in the assembled client: both managers are there from
// wake-up with their ports, and the competition screens' scene, listed to load
// on demand, comes in when a screen is first asked for.
#include <gtest/gtest.h>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/ranked/RankedMenu.h"
#include "competition/ranked/RankedPlayManager.h"
#include "core/events/DomainEvents.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "services/config/ConfigManager.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/SeasonsLeaderboard.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/TowersManager.h"
#include "content/textures/TextureManager.h"
#include "ui/framework/views/Views.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/ServerClock.h"
#include "progress/TournamentPorts.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "platform/ScreenManager.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "games/lobby/GameCellServices.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::TournamentConfirmViewModel;

// Runs against a client that has already woken, reaching its managers, ports and screens through
// CommonServiceFactory. The tests push a change in through a port, an event or a server reply,
// step the world where the work is spread over frames, and then check the registry, the root view
// stack or the object handed on. Step gives a fixed budget of frames; where a screen may take
// longer, a test loops until its condition holds.
class CompetitionWiringTest : public DiceTests::WokenClient {
protected:
    // Advances world time, not real time: Step(30) is half a second to the client, however fast it
    // runs.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
};

// No frame is stepped here, so a manager or port that registers only in a later frame fails the
// test.
TEST_F(CompetitionWiringTest, TheManagersAndTheirPortsAreThereFromWakeUp) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::TournamentManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::FastPlayManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ICellTournaments>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ICellFastPlay>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ITournamentsPromotion>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ITournamentBoardFacts>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ICellLegacyBoards>());
}

// The ladder: its season manager with the seasons' leaderboard's port, and the
// tower screen, whose scene loads in the background, which stores itself
// under its name and which the promotion card hands its tower (the online
// tests show it pushed).
TEST_F(CompetitionWiringTest, TheLaddersSeasonAndTowerScreenAreThere) {
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::DMSSeasonManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsSeasonLeaderboard>());
    Step(30);
    // Ends the test on failure, since everything below works on the registered screen.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::DMSTowerViewModel>());
    auto& screen = CommonServiceFactory::GetService<Zidavo::Client::DMSTowerViewModel>();
    auto tower = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = std::string("9");
    CommonServiceFactory::GetService<Zidavo::Client::ITowersPromotion>().OpenTower(tower);
    Step(10);
    // Compares pointers: the screen must hold the very object handed to OpenTower, and a copy with
    // the same Id would fail.
    EXPECT_EQ(screen.Tower(), tower);
    // The view found by name must be the same instance as the one registered by type, not a second
    // one.
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().GetNamed(Zidavo::Client::TowersManager::TowerView), &screen);
}

// The end-of-turn tower card's play, by the screen's layout: with landscape
// forced the towers lobby comes up (the tower is played from there);
// otherwise the tower screen on the card's tower, over the screen on top in
// landscape and in its place in portrait.
struct TowerCardLayout {
    // Becomes the end of the test's name, so it must be unique among the layouts and hold only
    // letters, digits or underscores.
    const char* name;
    bool forced;
    // Applied after the wake by resizing the screen. The forced case leaves it false, so its
    // landscape comes from the flag alone.
    bool landscape;
};

class TowerCardPlay : public DiceTests::WokenClient, public ::testing::WithParamInterface<TowerCardLayout> {
protected:
    void SetUp() override {
        // Set before the base wakes the client, so the whole start-up runs under it.
        Zidavo::Client::ScreenManager::SetForceLandscape(GetParam().forced);
        WokenClient::SetUp();
    }
    void TearDown() override {
        WokenClient::TearDown();
        // The setting belongs to the class, not to this fixture, so it would carry over into later
        // tests of the same process.
        Zidavo::Client::ScreenManager::SetForceLandscape(false);
    }
};

TEST_P(TowerCardPlay, TheTowerOpensAsTheLayoutWants) {
    using Zidavo::Client::DMSTowerViewModel;
    using Zidavo::Client::EventsDMSViewmodel;
    const TowerCardLayout layout = GetParam();
    if (layout.landscape) World().GetScreen().SetSize(1920, 1080);
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    // Ready means that a screen is on the stack and at rest and that both possible targets are
    // registered, so the count and the top view read below are not those of a half-finished
    // change.
    const auto settled = [&] {
        return stack.Current() && !stack.Current()->IsTransitioning() &&
               CommonServiceFactory::ServiceExists<DMSTowerViewModel>() &&
               CommonServiceFactory::ServiceExists<EventsDMSViewmodel>();
    };
    // At most 600 frames, ten seconds of world time, and fewer when the screens settle early. The
    // loop can also run out, which is why the condition is asserted again after it.
    for (int i = 0; i < 600 && !settled(); ++i) World().Step(1.0f / 60);
    ASSERT_TRUE(settled());
    // Checks that the case really has the layout it is named for, because the expected screen and
    // count below depend on it.
    ASSERT_EQ(KivoGUI::ScreenMetrics::IsLandscape(), layout.forced || layout.landscape);
    // The depth is compared with this count, not with a fixed number: starting from one screen,
    // both landscape cases must end at two and portrait at one.
    const int below = stack.Count();
    auto& screen = CommonServiceFactory::GetService<DMSTowerViewModel>();
    auto tower = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = std::make_shared<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = std::string("9");
    CommonServiceFactory::GetService<Zidavo::Client::ITowersPromotion>().OpenTower(tower);
    World().Step(1.0f / 60);
    if (layout.forced) {
        EXPECT_EQ(stack.Current(), &CommonServiceFactory::GetService<EventsDMSViewmodel>());
        // The tower screen exists in this case too, so what matters is that it was not handed the
        // tower.
        EXPECT_NE(screen.Tower(), tower) << "the lobby, not the tower screen";
        EXPECT_EQ(stack.Count(), below + 1);
    } else {
        EXPECT_EQ(stack.Current(), &screen);
        EXPECT_EQ(screen.Tower(), tower);
        // Only the count tells a push from a swap, as the tower screen is on top either way.
        EXPECT_EQ(stack.Count(), layout.landscape ? below + 1 : below) << "pushed in landscape, swapped in portrait";
    }
}

// The last argument names the runs, for example
// Layouts/TowerCardPlay.TheTowerOpensAsTheLayoutWants/Portrait, where the default would end in the
// index 2.
INSTANTIATE_TEST_SUITE_P(Layouts, TowerCardPlay,
                         ::testing::Values(TowerCardLayout{"ForcedLandscape", true, false},
                                           TowerCardLayout{"Landscape", false, true},
                                           TowerCardLayout{"Portrait", false, false}),
                         [](const ::testing::TestParamInfo<TowerCardLayout>& info) { return std::string(info.param.name); });

// The end-of-turn tower card's pictures in the assembled client: the towers
// make its holder and fetch its master's avatar through the texture manager.
TEST_F(CompetitionWiringTest, TheTowerCardsMasterPicturesComeThroughTheTextureManager) {
    using Zidavo::Client::TextureManager;
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ITowerMasterPictures>());
    auto& pictures = CommonServiceFactory::GetService<Zidavo::Client::ITowerMasterPictures>();
    auto holder = pictures.NewMasterImages();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->MasterAvatar(), nullptr) << "a new holder is empty";

    auto& textures = CommonServiceFactory::GetService<TextureManager>();
    // The .invalid domain never resolves, so the picture can come only from the cache entry
    // planted below.
    const std::string url = "https://pictures.invalid/master.png";
    const auto texture = Engine::UI::Texture2D::Create(4, 4, url);
    // The entry goes in under the escaped form of the address, while the caller below passes the
    // raw one.
    textures.TextureCache().Set(TextureManager::EscapeUrl(url), texture);
    int answers = 0;
    Zidavo::Client::SpritePtr arrived;
    (void)textures.StartRoutine(pictures.GetSprite(url, [&](Zidavo::Client::SpritePtr sprite) {
        // Counted rather than flagged, so a second call of the callback would show.
        ++answers;
        arrived = std::move(sprite);
    }));
    Step(5);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->texture, texture);
    holder->SetMasterAvatar(arrived);
    EXPECT_EQ(holder->MasterAvatar(), arrived);
}

TEST_F(CompetitionWiringTest, TheConfirmDialogsSceneLoadsWhenTheDialogIsFirstAskedFor) {
    // These frames give the scene time to turn up by itself; without them a late load at start
    // would go unnoticed.
    Step(10);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<TournamentConfirmViewModel>()) << "not loaded at start";
    auto dto = std::make_shared<ClientTournamentDto>();
    dto->TournamentMetadata = std::make_shared<Duvevoze::Common::TournamentMetadataModel>();
    dto->TournamentMetadata->Id = std::string("t1");
    int ok = 0;
    // No dialog exists yet, so the call has to bring the scene in and still deliver this dto and
    // callback to it.
    TournamentConfirmViewModel::ShowConfirmDialog(dto, [&ok] { ++ok; }, nullptr);
    Step(30);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TournamentConfirmViewModel>());
    auto& dialog = CommonServiceFactory::GetService<TournamentConfirmViewModel>();
    EXPECT_EQ(dialog.TournamentData(), dto);
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    EXPECT_EQ(stack.Current(), &dialog);
    // Calls the handler directly, with no click through the view tree.
    dialog.OnOK();
    EXPECT_EQ(ok, 1);
}

TEST_F(CompetitionWiringTest, TheProgressPortReadsTheManagersEnterableDailiesAndHearsItsLists) {
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IProgressTournaments>();
    std::vector<std::string> heard;
    auto listening = port.ListenOnChanges([&](const std::string& name) { heard.push_back(name); });
    // Read once, so the three tournaments are placed around the same moment.
    const auto now = Zidavo::Client::ApproximateServerTime();
    // Builds a tournament that began an hour ago and takes entries until the given hours from now:
    // -0.5 puts the last entry half an hour in the past, 5 leaves it open.
    auto model = [&](const char* id, Duvevoze::Common::TournamentType type, double hoursToLastEntry) {
        auto m = std::make_shared<Duvevoze::Common::TournamentModel>();
        m->TournamentMetadata = std::make_shared<Duvevoze::Common::TournamentMetadataModel>();
        m->TournamentMetadata->Id = std::string(id);
        m->TournamentMetadata->Type = type;
        m->TournamentMetadata->Start = now.AddHours(-1);
        m->TournamentMetadata->LastEntry = now.AddHours(hoursToLastEntry);
        return m;
    };
    auto list = std::make_shared<Duvevoze::Common::TournamentResponseModel>();
    // The first two entries each miss one condition: "closed" is a daily past its last entry,
    // "prem" is open but not a daily. Only "daily" meets both.
    list->ActiveTournaments = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::TournamentModel>>(
        {model("closed", Duvevoze::Common::TournamentType::Daily, -0.5), model("prem", Duvevoze::Common::TournamentType::Premium, 5),
         model("daily", Duvevoze::Common::TournamentType::Daily, 5)});
    CommonServiceFactory::GetService<Zidavo::Client::TournamentManager>().HandleTournamentsReply(list, false);
    // No frame runs between the reply and this check, so the listener must be told within the
    // call, and just once for the whole list.
    EXPECT_EQ(heard, std::vector<std::string>{"Tournaments"});
    const auto dailies = port.EnterableDailies();
    ASSERT_EQ(dailies.size(), 1u);
    EXPECT_EQ(dailies[0]->TournamentMetadata->Id, "daily");
    // The list holds only Daily and Premium tournaments, so there is no season to return.
    EXPECT_EQ(port.ActiveSeason(), nullptr);
}

// "/rankedPlay/open" pushes the ranked menu, its path in any case and its
// host exactly, while ranked play is switched on by the remote settings.
TEST_F(CompetitionWiringTest, TheRankedLinkOpensTheMenuWhileRankedPlayIsOn) {
    using Duvevoze::Client::Services::ConfigManager;
    Step(10);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::RankedPlayManager>());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    const auto link = [](const std::string& host, const std::string& path) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        Duvevoze::Client::Services::DomainEvents::Raise(e);
    };
    // The cast of a null pointer gives null, so an empty stack counts as not being on the menu.
    const auto onMenu = [&stack] { return dynamic_cast<Zidavo::Client::VizaDidavMenuViewModel*>(stack.Current()) != nullptr; };
    link("game", "/rankedPlay/open");
    // Absence gives no signal to wait for, so a full second of frames runs before the menu is
    // taken as not opened.
    Step(60);
    EXPECT_FALSE(onMenu()) << "switched off";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ConfigManager>());
    auto table = std::make_shared<ConfigManager::Settings>();
    (*table->Settings)["ranked_play_enabled"] = "True";
    CommonServiceFactory::GetService<ConfigManager>().HandleSettingsReply(ConfigManager::SettingsReply{table});
    // Were ranked play still off, the link with the other host would be ignored for that reason,
    // and the host check would prove nothing.
    ASSERT_TRUE(CommonServiceFactory::GetService<Zidavo::Client::RankedPlayManager>().RankedPlayEnabled());
    link("app", "/rankedPlay/open");
    Step(60);
    EXPECT_FALSE(onMenu()) << "another host";
    // Differs from the first link only in the case of its path, so with the setting now on it has
    // to open the menu.
    link("game", "/RANKEDPLAY/OPEN");
    for (int i = 0; i < 600 && !onMenu(); ++i) Step(1);
    EXPECT_TRUE(onMenu()) << "pushed by its link";
}

}  // namespace
