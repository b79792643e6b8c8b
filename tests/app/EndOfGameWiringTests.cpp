// The end-of-game overlay in the assembled client: the reward-card factory is
// there from start-up; the manager stays away in this build (below the
// feature's version) and comes when the feature service turns the feature on.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "app/terminal/LocalConsoleGame.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/game/EndGameRewards.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/TweeningIntOverText.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/effects/UITightMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "engine/ui/mesh/VertexHelper.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "services/features/FeatureService.h"
#include "tests/app/LegacyGameScript.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::EndGameManager;
using Zidavo::Client::EndOfGameRewardFactory;

// Runs the end-of-game overlay in a woken client, from the feature switch to the last reward
// landing. TurnTheOverlayOn brings in the manager and the overlay's scene; without it a finished
// game has no overlay to show. The reward tests then put an UnclaimedGameInbox in place of the
// client's own, raise a GameOverEvent whose game has the inbox's id and whose rewards come from
// EarnedRewards, and step frames while they watch the card. The terminal test goes through the
// console game instead and reads its printed text.
class EndOfGameWiringTest : public DiceTests::WokenClient {
protected:
    // What a features update does once a build of the feature's version is out.
    void TurnTheOverlayOn()
    {
        // The version comes before the reply, because a manifest received under too low a version
        // does not turn the feature on.
        auto& features = FeatureService::Instance();
        features.SetVersion("4.33.0");
        features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay"});
        // The manager and the overlay's scene arrive during these frames; the tests look both up
        // right after this call.
        for (int i = 0; i < 3; ++i) World().Step(1.0f / 60);
    }
};


// The score a seat has in the board's own end line ("  Ann: 123").
int FinalScore(const std::string& out, const std::string& seat)
{
    // The line breaks and the colon are part of the pattern, so "\n  Ann: 123\n" gives 123, while
    // the overlay's own "  Ann 123  vs  Bob 98" does not match. The seat goes into the pattern as
    // it stands and must hold no regex characters.
    std::smatch m;
    const std::regex line("\n  " + seat + ": (\\d+)\n");
    EXPECT_TRUE(std::regex_search(out, m, line)) << out;
    // EXPECT does not leave the function, so a missing line still needs a return value; -1 cannot
    // be mistaken for a score, as the pattern takes digits without a sign.
    return m.empty() ? -1 : std::stoi(m[1]);
}

TEST_F(EndOfGameWiringTest, TheManagerComesWhenTheFeatureServiceTurnsTheOverlayOn)
{
    // State at start-up: the factory is registered, but neither the manager nor its console
    // command is there yet.
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<EndOfGameRewardFactory>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<EndGameManager>());
    EXPECT_FALSE(CommandRegistry::Instance().Find("ToggleNewEogo"));

    auto& features = FeatureService::Instance();
    // The manifest names the feature while the version is still the one from start-up. The reply
    // must change nothing.
    features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay"});
    World().Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<EndGameManager>()) << "this build is below the feature's version";

    features.SetVersion("4.33.0");
    // Raising the version is followed by a fresh reply, which brings the manager in. The second
    // name in the manifest shows that the feature is found among others.
    features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay", "Maze"});
    World().Step(1.0f / 60);
    World().Step(1.0f / 60);
    ASSERT_TRUE(features.HasFeature("EndOfGameOverlay"));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<EndGameManager>());
    auto& manager = CommonServiceFactory::GetService<EndGameManager>();
    EXPECT_EQ(manager.GetGameObject().Name(), "Singletons");
    EXPECT_TRUE(manager.IsNewEogoActive(Zidavo::Client::GameType::PvP));
    // The command was not found at the start of the test, so it comes with the manager.
    EXPECT_TRUE(CommandRegistry::Instance().Find("ToggleNewEogo"));
    // Executing the command has to reach this very manager: its flag is read back on the next
    // line.
    EXPECT_TRUE(CommandRegistry::Instance().Execute("ToggleMultiCardDisplay"));
    EXPECT_TRUE(manager.IsMultiCardDisplay);
}

}  // namespace

namespace {

TEST_F(EndOfGameWiringTest, WithoutTheFeatureTheOverlaysSceneStaysAway)
{
    // No feature is turned on here; one frame passes so that a scene loaded by mistake would have
    // a chance to appear.
    World().Step(1.0f / 60);
    EXPECT_FALSE(World().FindScene("EndOfGame"));
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::EndOfGameViewModel>());
}

TEST_F(EndOfGameWiringTest, TheTerminalShowsTheOverlayAtALocalGamesEndAndItsRematchIsANewGame)
{
    TurnTheOverlayOn();
    ASSERT_TRUE(World().FindScene("EndOfGame")) << "the overlay's scene comes with the manager";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::EndOfGameViewModel>());

    // After the scripted game, "r" answers the overlay's prompt with a rematch. The lines behind
    // it are input for the time after that, and the run must still end with 0.
    std::istringstream in(DiceTests::FullGameScript() + "r\nb\nq\n");
    std::ostringstream out;
    EXPECT_EQ(Zidavo::Client::RunLocalConsoleGame(World(), in, out, DiceTests::LegacyOptions()), 0);
    const std::string text = out.str();
    // The position of the banner is the starting point for the searches below, so that text
    // printed during the game cannot satisfy them.
    const auto end = text.find("== End of game: ");
    ASSERT_NE(end, std::string::npos) << text;
    // The expected banner is derived from the scores the board printed, so the test does not
    // depend on fixed totals.
    const int ann = FinalScore(text, "Ann"), bob = FinalScore(text, "Bob");
    const std::string winner = ann > bob ? "Ann" : "Bob";
    // The banner speaks to the device's seat: with Ann 210 and Bob 180 it reads "YOU WON!", with
    // the scores swapped "Bob WON!".
    EXPECT_NE(text.find("== End of game: " + (winner == "Ann" ? std::string("YOU WON!") : winner + " WON!") + " ==", end),
              std::string::npos)
        << "Ann is the device's seat: " << text.substr(end);
    EXPECT_NE(text.find("  Ann " + std::to_string(ann) + "  vs  Bob " + std::to_string(bob) + "\n", end), std::string::npos)
        << text.substr(end);
    EXPECT_NE(text.find("Card 1: (no rewards)\n", end), std::string::npos) << "a local game earns nothing";
    EXPECT_NE(text.find("[r rematch]  [x close]", end), std::string::npos) << text.substr(end);
    const auto rematch = text.find("Rematch: a new local game on the classic board.", end);
    ASSERT_NE(rematch, std::string::npos) << text.substr(end);
    // Searched from the rematch line onwards, because the full count of 13 turns has to belong to
    // the new game and not to the start of the first.
    EXPECT_NE(text.find("13 turns left", rematch), std::string::npos) << text.substr(rematch);
}

}  // namespace

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::CardSequenceableSequence;
using Zidavo::Client::InventoryTweenTarget;
using Zidavo::Client::TweenTargetReachedEvent;
using Zidavo::Client::TweenTargetType;

// A finished game that earned the given rewards, as the game's reply carries them.
std::shared_ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto> EarnedRewards(const std::vector<std::pair<std::string, int>>& lines)
{
    // The lines keep the order they are given in, and the flights are later expected to land in
    // that order. Only the PvP part of the rewards is filled.
    auto rewards = std::make_shared<Duvevoze::Zidavo::Common::EndGameRewardsDto>();
    rewards->PvPRewards = std::make_shared<Duvevoze::Zidavo::Common::PvPEndGameRewardDto>();
    rewards->PvPRewards->Rewards = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::GrantedLineItemAdjustmentDto>>();
    for (const auto& [key, quantity] : lines) {
        auto line = std::make_shared<Duvevoze::Common::GrantedLineItemAdjustmentDto>();
        line->SetCommodityKey(key);
        line->SetQuantity(quantity);
        rewards->PvPRewards->Rewards->push_back(line);
    }
    return rewards;
}

// The reward inbox still holds the finished game's reward (the cards play
// only then); the client's own inbox comes back afterwards.
class UnclaimedGameInbox final : public Zidavo::Client::IEndOfGameRewardInbox {
public:
    // The client's inbox is looked up in the initialiser list, before the body unregisters it;
    // afterwards the registry could no longer supply it. The object registers itself by reference,
    // so it has to live for as long as the game's cards are played.
    explicit UnclaimedGameInbox(std::string gameId) : _gameId(std::move(gameId)), _own(&CommonServiceFactory::GetService<IEndOfGameRewardInbox>())
    {
        CommonServiceFactory::Unregister<IEndOfGameRewardInbox>();
        CommonServiceFactory::Register<IEndOfGameRewardInbox>(*this);
    }
    ~UnclaimedGameInbox() override
    {
        // This inbox leaves before the client's own is registered again. The stored pointer is not
        // an owner, so the object must end while the client is still up; as a local of the test
        // body it does, even when an ASSERT returns early.
        CommonServiceFactory::Unregister<IEndOfGameRewardInbox>();
        CommonServiceFactory::Register<IEndOfGameRewardInbox>(*_own);
    }
    // Just the one id counts as unclaimed, so a test must give its game the same id as its inbox
    // or the cards do not play.
    bool IsUnclaimedGame(const std::string& gameId) const override { return gameId == _gameId; }
    void ClaimRewardsForGameId(const std::string&) override {}
    // Calls back at once, so that the caller never waits for an outside reply.
    void UpdateRewards(std::function<void()> done) override { done(); }

private:
    std::string _gameId;
    IEndOfGameRewardInbox* _own;
};

TEST_F(EndOfGameWiringTest, TheEarningsCardIsRevealedThenItsRewardsFlyToTheStripsCountersWhichCountUp)
{
    TurnTheOverlayOn();
    UnclaimedGameInbox inbox("g-earned");
    auto* screen = Zidavo::Client::FindService<Zidavo::Client::EndOfGameViewModel>();
    ASSERT_NE(screen, nullptr);
    Engine::GameObject& overlay = screen->GetGameObject();
    InventoryTweenTarget* rolls = nullptr;
    InventoryTweenTarget* diamonds = nullptr;
    for (auto* target : overlay.GetComponentsInChildren<InventoryTweenTarget>(true)) {
        // The strip is known by the types of its counters and not by object names; both have to be
        // found before the game ends, since their values are read during the loop.
        if (target->Type() == TweenTargetType::BonusRoll) rolls = target;
        if (target->Type() == TweenTargetType::Diamond) diamonds = target;
    }
    ASSERT_TRUE(rolls && diamonds) << "the inventory strip's two counters";

    struct Arrival {
        TweenTargetType type;
        int quantity;
        std::string key;
        bool revealed;
    };
    std::vector<Arrival> arrivals;
    CardSequenceableSequence* card = nullptr;
    // The handler reads the card pointer at the moment of arrival. An arrival before the card has
    // been found, or before its reveal is complete, is stored as not revealed and fails the check
    // further down.
    auto heard = DomainEvents::Subscribe<TweenTargetReachedEvent>([&](const TweenTargetReachedEvent& e) {
        if (e.AnimationData)
            arrivals.push_back({e.AnimationData->Type, e.AnimationData->Quantity, e.AnimationData->Key,
                                card && card->IsSequenceCardAnimComplete()});
    });

    auto game = Zidavo::Client::PrepareLocalGame("Ann", "Bob");
    // Status and id are set before the event goes out; the id has to equal the one given to the
    // inbox above.
    game->Status = Duvevoze::Common::GameStatus::Won;
    game->GameId = "g-earned";
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, EarnedRewards({{"BonusRoll", 4}, {"ZizizevEdud", 2}})));

    // Until the earnings card has played: its reveal first, then the flights.
    int rollsBefore = -1, diamondsBefore = -1;
    std::vector<Zidavo::Client::TweenScale*> cells;
    // Ends with the second arrival, or after 1800 frames, which is 30 seconds of game time, so
    // that a missing flight fails the count below instead of looping forever.
    for (int frame = 0; frame < 60 * 30 && arrivals.size() < 2; ++frame) {
        World().Step(1.0f / 60);
        // The card is not there right after the event; it is looked for after each step until the
        // carousel holds one, and then kept.
        if (!card) {
            const auto cards = overlay.GetComponentsInChildren<CardSequenceableSequence>(true);
            if (!cards.empty()) card = cards.front();
        }
        // Runs once, on the first frame that finds the reveal complete: the -1 marks that nothing
        // has been read yet. The counters must be read here, before the rewards land and raise
        // them. Collecting the cells in the same block also keeps them from being added twice.
        if (card && rollsBefore < 0 && card->IsSequenceCardAnimComplete()) {
            rollsBefore = rolls->_textSequenceable->CurrentValue();
            diamondsBefore = diamonds->_textSequenceable->CurrentValue();
            for (auto* cell : card->GetGameObject().GetComponentsInChildren<Zidavo::Client::TweenScale>(true))
                if (cell->GetGameObject().Name() == "CommodityIcon") cells.push_back(cell);
        }
    }
    ASSERT_NE(card, nullptr) << "the overlay's carousel holds the earnings card";
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(arrivals.size(), 2u) << "one arrival per reward";
    EXPECT_EQ(arrivals[0].type, TweenTargetType::BonusRoll);
    EXPECT_EQ(arrivals[0].quantity, 4);
    EXPECT_EQ(arrivals[0].key, "BonusRoll");
    EXPECT_EQ(arrivals[1].type, TweenTargetType::Diamond);
    EXPECT_EQ(arrivals[1].quantity, 2);
    // The key stays as the reward line gave it, while the type is what sends the flight to the
    // diamond counter.
    EXPECT_EQ(arrivals[1].key, "ZizizevEdud");
    for (const auto& arrival : arrivals) EXPECT_TRUE(arrival.revealed) << "the flights follow the reveal";
    ASSERT_EQ(cells.size(), 2u) << "the two prizes' pictures grew in";
    for (auto* cell : cells) {
        EXPECT_TRUE(cell->GetGameObject().ActiveSelf());
        EXPECT_TRUE(cell->IsComplete());
    }

    // The counters go on from what they showed by the quantities that landed.
    for (int i = 0; i < 120; ++i) World().Step(1.0f / 60);
    // The two extra seconds let the counting finish. A counter that showed 10 at the reveal must
    // now show 14, whatever the client held at the start.
    EXPECT_EQ(rolls->_textSequenceable->CurrentValue(), rollsBefore + 4);
    EXPECT_EQ(diamonds->_textSequenceable->CurrentValue(), diamondsBefore + 2);
    for (auto* doober : overlay.GetComponentsInChildren<Zidavo::Client::DooberTween>(true))
        EXPECT_FALSE(doober->GetGameObject().ActiveSelf()) << "each doober hides once it has landed";
}

// A prize's picture is drawn by its sprite's own outline (coins and dice are
// not square), fitted to the picture's 160 x 160 and tinted as the picture.
TEST_F(EndOfGameWiringTest, APrizesPictureIsDrawnByItsSpritesOutline)
{
    // Needs the same set-up as the flight test, since the prizes' pictures are made when the
    // earnings card is built from the rewards.
    TurnTheOverlayOn();
    UnclaimedGameInbox inbox("g-outlined");
    auto* screen = Zidavo::Client::FindService<Zidavo::Client::EndOfGameViewModel>();
    ASSERT_NE(screen, nullptr);
    auto game = Zidavo::Client::PrepareLocalGame("Ann", "Bob");
    game->Status = Duvevoze::Common::GameStatus::Won;
    game->GameId = "g-outlined";
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, EarnedRewards({{"BonusRoll", 4}, {"ZizizevEdud", 2}})));

    std::vector<Zidavo::Client::UITightMesh*> outlines;
    for (int frame = 0; frame < 60 * 10 && outlines.size() < 2; ++frame) {
        World().Step(1.0f / 60);
        // The list is replaced on each frame and not added to, so a picture is counted once. The
        // loop gives up after 600 frames, or 10 seconds.
        outlines = screen->GetGameObject().GetComponentsInChildren<Zidavo::Client::UITightMesh>(true);
    }
    ASSERT_EQ(outlines.size(), 2u) << "one per prize";
    for (auto* outline : outlines) {
        Engine::GameObject& picture = outline->GetGameObject();
        EXPECT_EQ(picture.Name(), "CommodityIcon");
        auto* image = picture.GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr);
        const auto sprite = Engine::UI::SpriteOf(image->Sprite());
        ASSERT_TRUE(sprite) << "the prize's picture has its sprite";
        // The colour is set before the mesh is built, since the vertices take their tint from the
        // image. Half green becomes 128, as 0.5 x 255 = 127.5 is rounded up.
        image->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
        const auto mesh = Engine::UI::GraphicMesh::Build(*image);
        ASSERT_EQ(mesh.Vertices().size(), 4u);
        // The sprite's pivot lies at the origin of the mesh. With a pivot of 0.5 on both axes,
        // left and bottom are -80 and the far corners lie at 80.
        const float left = -sprite->pivot.x * 160, bottom = -sprite->pivot.y * 160;
        // The order matters, as vertices are compared by index: bottom left, top left, top right,
        // bottom right.
        const Engine::Vec2 corners[4] = {{left, bottom}, {left, bottom + 160}, {left + 160, bottom + 160}, {left + 160, bottom}};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& v = mesh.Vertices()[i];
            EXPECT_NEAR(v.position.x, corners[i].x, 1e-3) << i;
            EXPECT_NEAR(v.position.y, corners[i].y, 1e-3) << i;
            EXPECT_EQ(v.color, (Engine::UI::Color32{255, 128, 0, 255})) << i;
        }
    }
}

}  // namespace

namespace {

// In multi-card display a won scratcher is the earnings card's toaster: while
// it shows, a copy of its picture flies from the card to the reward shelf and
// is gone once it lands; the picture itself stays on the card.
TEST_F(EndOfGameWiringTest, AWonScratchersToasterFliesACopyOfItsPictureToTheRewardShelf)
{
    TurnTheOverlayOn();
    // The command flips the display, so the next line makes sure that it ended up on; this has to
    // be settled before the game-over event builds the card.
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("ToggleMultiCardDisplay"));
    ASSERT_TRUE(CommonServiceFactory::GetService<Zidavo::Client::EndGameManager>().IsMultiCardDisplay);
    UnclaimedGameInbox inbox("g-toaster");
    auto* screen = Zidavo::Client::FindService<Zidavo::Client::EndOfGameViewModel>();
    ASSERT_NE(screen, nullptr);
    Engine::GameObject& overlay = screen->GetGameObject();

    auto game = Zidavo::Client::PrepareLocalGame("Ann", "Bob");
    game->Status = Duvevoze::Common::GameStatus::Won;
    game->GameId = "g-toaster";
    // Two rewards of different kinds: the bonus rolls stay an ordinary prize, and the scratcher
    // alone is counted as a toaster below.
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, EarnedRewards({{"BonusRoll", 4}, {"GoldScratcher", 1}})));

    CardSequenceableSequence* card = nullptr;
    Zidavo::Client::TweenPositionImageCopy* flight = nullptr;
    bool toasterShown = false;
    int copiesSeen = 0;
    Engine::Vec2 copyStart{}, copyLast{};
    // The loop ends when a copy has been seen and can no longer be found. The count is part of the
    // condition because there is no copy before the flight either, and its absence alone would end
    // the loop on the first frame.
    for (int frame = 0; frame < 60 * 30 && !(copiesSeen > 0 && World().FindObject("ToasterReward_copy") == nullptr); ++frame) {
        World().Step(1.0f / 60);
        if (!card) {
            const auto cards = overlay.GetComponentsInChildren<CardSequenceableSequence>(true);
            if (!cards.empty()) card = cards.front();
            // Nothing below can be read without a card, so the frame is skipped.
            if (!card) continue;
            // These checks run a single time, on the frame the card is found, because the block is
            // entered only while the pointer is null.
            ASSERT_EQ(card->ToastersToShow, 1) << "the scratcher is the card's one special reward";
            Engine::GameObject* icon = card->GetGameObject().Find("ToasterReward");
            ASSERT_NE(icon, nullptr);
            flight = icon->GetComponent<Zidavo::Client::TweenPositionImageCopy>();
            ASSERT_NE(flight, nullptr);
            EXPECT_TRUE(flight->UseTarget());
            EXPECT_EQ(flight->_targetType, TweenTargetType::RewardShelf);
            ASSERT_TRUE(card->_toasterTween);
            // Compares addresses: the tween the card plays must be the component on the picture
            // itself, not another one of the same type.
            EXPECT_EQ(card->_toasterTween->_tween.Get(), flight) << "the card's toaster tween plays the flight";
        }
        if (auto* view = card->GetGameObject().GetComponent<Zidavo::Client::EndOfGameRewardsCardViewModel>())
            toasterShown = toasterShown || view->ShowCardToaster();
        // The copy is found by the picture's name with "_copy" added, anywhere in the world, as it
        // need not sit under the card.
        if (Engine::GameObject* copy = World().FindObject("ToasterReward_copy")) {
            const Engine::Vec2 at = copy->GetTransform().Position();
            // The counter counts frames in which a copy was seen, not copies. The first sighting
            // fixes the start, and later ones overwrite the last position.
            if (copiesSeen++ == 0) copyStart = at;
            copyLast = at;
        }
    }
    ASSERT_NE(card, nullptr) << "the overlay's carousel holds the earnings card";
    EXPECT_TRUE(toasterShown) << "the toaster showed";
    // With a single sighting, start and last position would be equal, and the check for movement
    // would say nothing.
    ASSERT_GT(copiesSeen, 1) << "a copy of the picture flew for several frames";
    EXPECT_NE(copyStart, copyLast) << "it moved";
    // Also catches a loop that ran into its frame limit with the copy still in flight.
    EXPECT_EQ(World().FindObject("ToasterReward_copy"), nullptr) << "the copy is gone once it landed";
    EXPECT_TRUE(card->GetGameObject().Find("ToasterReward")->ActiveSelf()) << "the picture stays on the card";
}

}  // namespace
