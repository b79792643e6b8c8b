/*
 * Builds a board screen for a test in a world of its own and replaces the cache, inventory,
 * adverts and content ports with fakes that record calls and give answers the test can set. The
 * constructor registers the ports, MakeBoard puts a model in the cache, and BuildScreen then
 * builds the scene that reads it, so they must run in that order. Tests drive the screen through
 * domain events and stepped frames, and look at the view models or the fakes' records. The
 * services, event handlers and logger factory are process-wide, so the destructor takes them down
 * again.
 */
#pragma once
// A board screen built in a fresh world over one board model the test makes,
// with stand-ins for the ports the test wants to steer.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "engine/World.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "gameplay/views/DiceAnimations.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "gameplay/views/ScorePresentation.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace GameplayTest {

// The one board the view models read.
class FixedCache final : public IGameboardCache {
public:
    // Null until MakeBoard has run. The cache keeps ownership, so the pointer is good only until
    // the board is replaced.
    Gameboard* CurrentGameboard() const override { return board.get(); }
    // Does nothing, so asking for a game to be prepared leaves the test's own board in place.
    void PrepareGameboard(std::shared_ptr<GameData>) override {}
    std::unique_ptr<Gameboard> board;
};

class FakeInventory final : public IGameplayInventory {
public:
    // Calls back before it returns, so a test needs no frame to see the result. Set updateSucceeds
    // to false to play a failed refresh.
    void UpdateInventory(std::function<void(bool)> onComplete) override
    {
        ++updates;
        onComplete(updateSucceeds);
    }
    // A key that was never set counts as zero owned.
    int OwnedQuantity(const std::string& key) const override
    {
        const auto it = owned.find(key);
        return it == owned.end() ? 0 : it->second;
    }
    void ShowStorefrontWithMessage(int, const std::string&, const std::string&, const std::string&) override {}
    // Returns null on success and an error on refusal. With 1 owned and a delta of -2 the result
    // would be -1, so the call is refused and the quantity stays at 1.
    std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string& key, int delta) override
    {
        // Counted before the check, so refused adjustments are included.
        ++adjustments;
        if (refuseDebits || OwnedQuantity(key) + delta < 0)
            return std::make_shared<Duvevoze::Common::Error>();
        owned[key] += delta;
        return nullptr;
    }
    void ShowStorefrontPopup(const std::string& context) override { storeContexts.push_back(context); }
    std::map<std::string, int> owned;
    bool refuseDebits = false;
    int adjustments = 0;
    int updates = 0;  // refreshes asked for
    bool updateSucceeds = true;
    std::vector<std::string> storeContexts;
};

class FakeAds final : public IGameplayAds {
public:
    std::string InterstitialContextForGameType(int type) const override { return "ctx" + std::to_string(type); }
    // Says yes to every question and notes it as context and turn, for example "ctx2@4" for game
    // type 2 on turn 4.
    bool ShouldShowInterstitialAd(const std::string& context, int turn) const override
    {
        asked.push_back(context + "@" + std::to_string(turn));
        return true;
    }
    void ShowInterstitial() override { ++interstitials; }
    void LoadInterstitial() override {}
    bool IsIncentivizedVideoAvailable(const std::string&) const override { return video; }
    // Reports the video as watched to the end, at once.
    void ShowIncentivizedAd(const std::string&, std::function<void(bool)> done) override { done(true); }
    bool video = false;
    int interstitials = 0;
    // Mutable because the question that fills it is a const method.
    mutable std::vector<std::string> asked;
};

class FakeContent final : public IGameplayContent {
public:
    SpritePtr StaticSprite(const std::string& name) const override { return PlaceholderSprite(name); }
    // Finds only the names a test has put in packed and returns null for the rest, whereas
    // StaticSprite above has a placeholder for every name.
    SpritePtr PackedSprite(const std::string& name) const override
    {
        for (const auto& packedName : packed)
            if (packedName == name) return PlaceholderSprite(name);
        return nullptr;
    }
    // Keeps the handler for the test to call, so the time before the sprites arrive can be tested.
    // A second request replaces the handler of the first, though both keys are recorded.
    void GetDiceSkinSprites(const std::string& key, std::function<void(std::vector<SpritePtr>)> handler) override
    {
        requests.push_back(key);
        pending = std::move(handler);
    }
    // Held until a test answers it.
    void LoadBundleTexture(const std::string& bundleName, const std::string& assetName,
                           std::function<void(SpritePtr)> handler) override
    {
        bundleRequests.push_back(bundleName + ":" + assetName);
        // Handlers are kept in step with bundleRequests, so the answer at an index belongs to the
        // request at the same index.
        bundleAnswers.push_back(std::move(handler));
    }
    std::string CurrentLanguageCode() const override { return language; }
    std::string BadgeTitleColor(int) const override { return "#FFFFFF"; }
    std::string language = "en";
    std::vector<std::string> packed;
    std::vector<std::string> requests;
    std::function<void(std::vector<SpritePtr>)> pending;
    std::vector<std::string> bundleRequests;
    std::vector<std::function<void(SpritePtr)>> bundleAnswers;
};

class BoardScreenTest : public ::testing::Test {
protected:
    // The ports are registered here, before any test body can build a scene that looks them up.
    BoardScreenTest()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Register<IGameboardCache>(cache);
        CommonServiceFactory::Register<IGameplayInventory>(inventory);
        CommonServiceFactory::Register<IGameplayAds>(ads);
        // Warnings reach the world's console, where the tests read them.
        previousLogs = Duvevoze::Common::LogManager::Instance().Factory();
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<EngineLoggerFactory>());
    }
    // The order matters: the scene goes first, while its services are still registered, then the
    // world, then the board, and last the process-wide services, handlers and logger factory. A
    // test that destroys the root itself must set it to null, or it would be destroyed twice.
    ~BoardScreenTest() override
    {
        if (root) world.DestroyImmediate(*root);
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        if (cache->board) cache->board->Dispose();
        CommonServiceFactory::Unregister<IGameboardCache>();
        CommonServiceFactory::Unregister<IGameplayInventory>();
        CommonServiceFactory::Unregister<IGameplayAds>();
        // The constructor does not register the content port, so it is removed only if a test has
        // put one in. The ports a test registers beyond these are its own to unregister.
        if (CommonServiceFactory::ServiceExists<IGameplayContent>()) CommonServiceFactory::Unregister<IGameplayContent>();
        DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::LogManager::Instance().SetFactory(previousLogs);
    }

    // A board over Player1 (the device player, to move) against Player2.
    Gameboard& MakeBoard(GameType type, std::vector<int> dealt, std::vector<int> card = std::vector<int>(13, -1),
                         std::vector<int> opponentCard = std::vector<int>(13, -1))
    {
        // A card has 13 entries, one per category. An entry of -1 is still open, and the default
        // card is all open.
        auto p1 = Player(1, std::move(dealt), std::move(card));
        // The record's mode is PvP for every board. The type argument goes into the game data
        // alone.
        record = Record("g1", Duvevoze::Common::GameMode::PvP, p1, Player(2, {}, std::move(opponentCard)));
        data = Data(record, type);
        // The submitter is shared by all the boards of a test, so its counts carry on when a
        // second board is made.
        cache->board = std::make_unique<Gameboard>(data, rules, submitter, std::make_shared<OnlineGameRollService>());
        return *cache->board;
    }
    // Builds the scene and runs its first frame.
    void BuildScreen()
    {
        // Needs a board from MakeBoard. Called once per test, since later boards are picked up by
        // the same scene.
        root = &BuildGameboard(world);
        Step();
    }
    void Refresh(GameDataUpdateContext context)
    {
        GameboardEvents::GameboardRefreshEvent refresh;
        refresh.UpdateContext = context;
        DomainEvents::Raise(refresh);
    }
    void Step(int frames = 1)
    {
        DiceTests::StepFrames(world, frames);
    }
    // Turns seconds into frames at 60 per second, rounded to the nearest: 0.2 s gives 12 frames
    // and 1.35 s gives 81.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Works because the constructor sends the log to the world's console.
    bool Warned(const std::string& fragment)
    {
        return world.GetConsole().Contains(Engine::LogChannel::Warning, fragment);
    }
    // Searches the whole board, inactive objects included. The component must exist, as the result
    // is dereferenced without a check.
    template <class T>
    T& Find()
    {
        return *root->GetComponentInChildren<T>(true);
    }
    GameboardCellViewModel_New& Cell(RollCategory category)
    {
        for (auto* cell : root->GetComponentsInChildren<GameboardCellViewModel_New>(true))
            if (cell->GetRollCategory() == category) return *cell;
        throw std::logic_error("no cell");
    }
    Gameboard& Board() { return *cache->board; }

    // Declared first, so it is destroyed after the other members.
    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<FixedCache> cache = std::make_shared<FixedCache>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<const IRulesService> rules = std::make_shared<DefaultRulesService>();
    std::shared_ptr<RecordingSubmitter> submitter = std::make_shared<RecordingSubmitter>();
    // The record and data stay linked to the live board, so a test can change a turn count or the
    // current player on them and see the views follow.
    Ptr<GameDto> record;
    std::shared_ptr<GameData> data;
    Engine::GameObject* root = nullptr;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> previousLogs;
};

// Records what a view model announces: property names and triggers.
class Announcements final : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(Announcements, Engine::Component)
public:
    void OnRaisePropertyChanged(std::optional<std::string_view> name, const Engine::Value&) override
    {
        // An announcement without a property name is stored as "*".
        properties.push_back(name ? std::string(*name) : std::string("*"));
    }
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { triggers.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
    int Count(const std::vector<std::string>& list, const std::string& name) const
    {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    std::vector<std::string> properties;
    std::vector<std::string> triggers;
};

// Puts the listener on the view model's own object, so it lives as long as that object does. Each
// call adds another listener.
inline Announcements& Listen(KivoGUI::ViewModel& viewModel)
{
    auto& listener = viewModel.GetGameObject().AddComponent<Announcements>();
    viewModel.AddListener(listener);
    return listener;
}

}  // namespace GameplayTest
