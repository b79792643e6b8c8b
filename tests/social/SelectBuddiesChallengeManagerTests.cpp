// The buddy pickers' shared state: the gifting candidates asked for by the
// held duplicate's key, the wagering buddies with the server's tier, failures
// that keep the lists (only the wagering list's caller is told of one), and
// flags announced on every set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/ports/GamesFeaturePorts.h"
#include "games/ports/GiftingPorts.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "social/buddies/SelectBuddyViewModel.h"
#include "tests/support/FeatureSet.h"
#include "tests/support/HeldRequests.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;
using Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUserDto;
using Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse;
using Zidavo::Client::IGiftDuplicateItem;
using Zidavo::Client::SelectBuddiesChallengeManager;
using Factory = Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Drives a SelectBuddiesChallengeManager without a network: the manager's request queue is
// replaced by one that stores each request, and a test then answers or fails a stored request by
// its path. The fixture registers the feature gate, the duplicate holder and the request factory
// before it creates the manager, and takes them away in reverse order once the world is gone.
// Property notices gather in one list and panel openings in one counter, so tests can compare
// exact sequences. Later tests add picker view models and a root view stack to the same world, to
// see flags, commands and back navigation reach them.
class HeldDuplicate final : public IGiftDuplicateItem {
public:
    // Returns a reference to the public field, so a test that assigns key changes what is read at
    // the next request without registering the service again.
    const std::optional<std::string>& DuplicateItemCommodityKey() const override { return key; }
    std::optional<std::string> key = "Rainbow.VanityDice";
};

// Builds a reply whose users differ only in GamesPlayed, which lets Played() check both who is in
// the list and in which order. An empty argument gives a reply with a list in it that holds no
// users, not a reply without a list.
std::shared_ptr<SuggestedGiftingGameUsersResponse> Candidates(std::vector<int32_t> played) {
    auto reply = std::make_shared<SuggestedGiftingGameUsersResponse>();
    for (int32_t games : played) {
        auto user = std::make_shared<SuggestedGiftingGameUserDto>();
        user->GamesPlayed = games;
        reply->SuggestedUsers->push_back(user);
    }
    return reply;
}

class SelectBuddiesTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    // Starts with the one feature the panel command asks about; a test empties the set while
    // running to see the command refuse.
    DiceTests::FeatureSet features{{"RecurringChallenges"}};
    HeldDuplicate duplicate;
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    // Owned by the world through its game object, so this pointer is dead once TearDown resets the
    // world.
    SelectBuddiesChallengeManager* buddies = nullptr;
    // Names of the manager's changed properties, in the order they were announced and with repeats
    // kept.
    std::vector<std::string> notices;
    Engine::Subscription listening;
    int panels = 0;

    void SetUp() override {
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<IGiftDuplicateItem>(duplicate);
        CommonServiceFactory::Register<Factory>(std::make_shared<Factory>());
        // The queue and the panel opener are static and capture this fixture, so TearDown must put
        // null in both before the fixture goes away.
        SelectBuddiesChallengeManager::SetRequestQueue(
            [this](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) { requests.push_back(std::move(r)); });
        SelectBuddiesChallengeManager::SetPanelOpener([this] { ++panels; });
        // The component is created only after the services and both hooks are in place, so
        // whatever it looks up while starting is already there.
        buddies = &world->CreateObject("Singletons").AddComponent<SelectBuddiesChallengeManager>();
        listening = buddies->ListenOnPropertyChanged([this](const std::string& name) { notices.push_back(name); });
    }
    void TearDown() override {
        // The subscription is dropped while the manager still exists, then the world destroys the
        // manager, and only then do the hooks and services it may use go away.
        listening = {};
        world.reset();
        SelectBuddiesChallengeManager::SetRequestQueue(nullptr);
        SelectBuddiesChallengeManager::SetPanelOpener(nullptr);
        CommonServiceFactory::Unregister<Factory>();
        CommonServiceFactory::Unregister<IGiftDuplicateItem>(duplicate);
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>(features);
    }
    // Reads through the optional list, so it may be called only after a first successful reply;
    // before that there is no list to walk.
    std::vector<int32_t> Played() const {
        std::vector<int32_t> played;
        for (const auto& user : *buddies->SuggestedGiftingGameUserDtoList()) played.push_back(user->GamesPlayed);
        return played;
    }
};

TEST_F(SelectBuddiesTest, GiftCandidatesAreAskedForByTheHeldKeyAndAFailureKeepsTheList) {
    // One counter serves all three calls that pass a completion: fail, succeed, fail. It must read
    // 0, 1 and still 1.
    int completions = 0;
    // A failure before the first success: still no list, no call back.
    buddies->UpdateSuggestedGiftDuplicateUsers([&] { ++completions; });
    Fail("suggested-users/gifting-game/Rainbow.VanityDice");
    EXPECT_FALSE(buddies->SuggestedGiftingGameUserDtoList().has_value());
    EXPECT_EQ(completions, 0);

    buddies->UpdateSuggestedGiftDuplicateUsers([&] { ++completions; });
    Answer("suggested-users/gifting-game/Rainbow.VanityDice", Candidates({5, 12}));
    EXPECT_EQ(Played(), (std::vector<int32_t>{5, 12}));  // as the server sent them
    EXPECT_EQ(completions, 1);

    // A later failure keeps the earlier list and never calls back.
    duplicate.key = "Social.VanityDice";
    // The key changed since the last request, so the path now ends in Social.VanityDice; the key
    // is read at each call, not once at start.
    buddies->UpdateSuggestedGiftDuplicateUsers([&] { ++completions; });
    Fail("suggested-users/gifting-game/Social.VanityDice");
    EXPECT_EQ(Played(), (std::vector<int32_t>{5, 12}));
    EXPECT_EQ(completions, 1);

    // A reply with no users replaces the list with an empty one.
    buddies->UpdateSuggestedGiftDuplicateUsers(nullptr);
    // This request was made with a null completion, so the answer also exercises the path where
    // there is nobody to call back.
    Answer("suggested-users/gifting-game/Social.VanityDice", Candidates({}));
    // An empty list and no list yet are different states: the optional must hold a value here. The
    // assertion also guards the dereference below.
    ASSERT_TRUE(buddies->SuggestedGiftingGameUserDtoList().has_value());
    EXPECT_TRUE(buddies->SuggestedGiftingGameUserDtoList()->empty());
}

TEST_F(SelectBuddiesTest, WageringBuddiesTakeTheServersTier) {
    int completions = 0;
    buddies->UpdateSuggestedUsers("Tier1", [&] { ++completions; });
    auto reply = std::make_shared<PvPWageringBuddiesListResponse>();
    reply->Buddies = RecordModel::MakeList<std::shared_ptr<PvPWageringBuddy>>({std::make_shared<PvPWageringBuddy>()});
    // The reply names another tier than the one asked for, so a current tier of "Tier2" can come
    // only from the reply and not from the request's argument.
    reply->TierKey = "Tier2";
    Answer("pvp-wagering/buddies/Tier1", reply);
    EXPECT_EQ(buddies->CurrentTierKey(), "Tier2");
    EXPECT_EQ(buddies->SuggestedUsers().size(), 1u);
    EXPECT_EQ(completions, 1);

    // No failure callback is passed this time. The failed request for "Tier3" must leave "Tier2",
    // the single buddy and the completion count of 1 as they were.
    buddies->UpdateSuggestedUsers("Tier3", [&] { ++completions; });
    Fail("pvp-wagering/buddies/Tier3");
    EXPECT_EQ(buddies->CurrentTierKey(), "Tier2");
    EXPECT_EQ(buddies->SuggestedUsers().size(), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(SelectBuddiesTest, AFailedWageringListIsHandedBackOnceAndKeepsTheOldList) {
    int completions = 0, failures = 0;
    // The third argument is the failure callback; on a successful reply only the second one runs.
    buddies->UpdateSuggestedUsers("Tier1", [&] { ++completions; }, [&] { ++failures; });
    auto reply = std::make_shared<PvPWageringBuddiesListResponse>();
    reply->Buddies = RecordModel::MakeList<std::shared_ptr<PvPWageringBuddy>>({std::make_shared<PvPWageringBuddy>()});
    reply->TierKey = "Tier1";
    Answer("pvp-wagering/buddies/Tier1", reply);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(failures, 0);
    // Asks for a different tier than the one held, so a tier stored from the request and left
    // there after the failure would show as "Tier2" below.
    buddies->UpdateSuggestedUsers("Tier2", [&] { ++completions; }, [&] { ++failures; });
    Fail("pvp-wagering/buddies/Tier2");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(buddies->CurrentTierKey(), "Tier1");
    EXPECT_EQ(buddies->SuggestedUsers().size(), 1u);
}

TEST_F(SelectBuddiesTest, EveryFlagIsAnnouncedEvenAtItsCurrentValue) {
    // These calls write values the flags already have. A setter that compared old and new before
    // announcing would leave the first five names out of the list.
    buddies->SetBuddySelected(false);
    buddies->SetIsGiftingGame(false);
    buddies->SetIsFeelLucky(false);
    buddies->SetHasEnteredSearchTerm(false);
    buddies->SetGiftDuplicateBuddySelectedInList(nullptr);
    buddies->SetIsFeelLucky(true);
    // Compares the whole sequence, so a missing, extra or reordered notice fails. IsFeelLucky
    // appears twice because it was set twice, first to false and then to true.
    EXPECT_EQ(notices, (std::vector<std::string>{"BuddySelected", "IsGiftingGame", "IsFeelLucky", "HasEnteredSearchTerm",
                                                 "GiftDuplicateBuddySelectedInList", "IsFeelLucky"}));
    EXPECT_TRUE(buddies->IsFeelLucky());
}

// A picker's flags, written by name as a binding writes them, are announced;
// the manager's next notice of a flag copies the manager's value back.
TEST_F(SelectBuddiesTest, APickersFlagsAnnounceWhenWrittenAndFollowTheManager) {
    auto& picker = world->CreateObject("Picker").AddComponent<Zidavo::Client::SelectBuddyViewModel>();
    // One step passes before the listener is attached, so notices raised while the picker starts
    // do not land in the list.
    world->Step(0.02f);
    std::vector<std::pair<std::string, Engine::Value>> raised;
    const Engine::Subscription heard = picker.ListenOnPropertyChanged(
        [&raised](KivoGUI::PropertyName name, const Engine::Value& value) {
            // A notice can come without a property name; such a notice is skipped because there is
            // nothing to compare it with.
            if (name) raised.emplace_back(std::string(*name), value);
        });
    // The order matters: raised is cleared at each turn, so the size check after the loop speaks
    // of the last flag, IsFeelLucky. Inside the loop only the first notice is compared, since
    // BuddySelected brings a second one for the check button.
    for (const char* flag : {"IsGiftingGame", "BuddySelected", "IsFeelLucky"}) {
        raised.clear();
        const auto* property = picker.GetType().FindProperty(flag);
        ASSERT_NE(property, nullptr) << flag;
        property->Set(picker, Engine::Value(true));
        EXPECT_EQ(property->Get(picker), Engine::Value(true)) << flag;
        ASSERT_FALSE(raised.empty()) << flag;
        EXPECT_EQ(raised[0], std::make_pair(std::string(flag), Engine::Value(true))) << flag;
    }
    EXPECT_EQ(raised.size(), 1u) << "IsFeelLucky alone";
    raised.clear();
    picker.SetBuddySelected(false);
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, Engine::Value>>{
                          {"BuddySelected", Engine::Value(false)}, {"ActivateCheckButton", Engine::Value(false)}}))
        << "the check button follows the selection";
    // The loop left the picker's own flag true, so false can reach it only through the manager's
    // notice. This relies on the manager announcing every set, even one that changes nothing.
    buddies->SetIsFeelLucky(false);
    EXPECT_FALSE(picker.IsFeelLucky()) << "the manager's value wins at its notice";
}

TEST_F(SelectBuddiesTest, ThePanelCommandNeedsTheFeature) {
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    ASSERT_TRUE(registry.Find("loadselectbuddieschallenge").has_value());
    registry.Execute("loadselectbuddieschallenge");
    EXPECT_EQ(panels, 1);
    // The command stays registered and asks for the feature each time it runs, so taking the
    // feature away now stops the second run and the counter stays at 1.
    features.on.clear();
    registry.Execute("loadselectbuddieschallenge");
    EXPECT_EQ(panels, 1);
}

// The wagering picker's developer command: only once the wagering switch is
// known to be on; then the picker serves a wagering game, loads its data and
// goes over the current screen, back allowed.
TEST_F(SelectBuddiesTest, TheWageringPickerCommandNeedsTheSwitchOn) {
    // A switch with three states: no value means not known yet, and the command must treat that
    // like off.
    class Switch final : public Zidavo::Client::IPvPWageringActivation {
    public:
        std::optional<bool> IsFeatureEnabled() const override { return enabled; }
        Engine::Subscription ListenOnActivationChanged(std::function<void()>) override { return {}; }
        std::optional<bool> enabled;
    } wageringSwitch;
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& picker = world->CreateObject("Picker").AddComponent<Zidavo::Client::SelectBuddyViewModel>();
    // Hands over the existing picker at once instead of loading one. The lambda holds a reference
    // to a local, so the loader is set back to null at the end.
    SelectBuddiesChallengeManager::SetWageringPickerLoader(
        [&picker](SelectBuddiesChallengeManager::WageringPickerUse use) { use(picker); });
    auto& registry = Duvevoze::Common::CommandRegistry::Instance();
    ASSERT_TRUE(registry.Find("loadselectpvpwageringbuddies").has_value());
    // Starts from true so that the command's change to false can be seen; the notice of this set
    // is then cleared away.
    buddies->SetIsGiftingGame(true);
    notices.clear();
    registry.Execute("loadselectpvpwageringbuddies");  // no switch at all
    CommonServiceFactory::Register<Zidavo::Client::IPvPWageringActivation>(wageringSwitch);
    // With the run above this makes three refusals: no switch registered, state unknown and state
    // off. None may change a flag or push a screen.
    for (const std::optional<bool> state : {std::optional<bool>(), std::optional<bool>(false)}) {
        wageringSwitch.enabled = state;
        registry.Execute("loadselectpvpwageringbuddies");
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(stack.Count(), 0);
    wageringSwitch.enabled = true;
    registry.Execute("loadselectpvpwageringbuddies");
    // Exactly one notice: the command turns the gifting flag off and changes no other announced
    // property before the server has answered.
    EXPECT_EQ(notices, (std::vector<std::string>{"IsGiftingGame"}));
    EXPECT_FALSE(buddies->IsGiftingGame());
    ASSERT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Current(), &picker);
    EXPECT_FALSE(stack.Entries().back().IsIsolated);
    EXPECT_TRUE(stack.Entries().back().AllowBack);
    CommonServiceFactory::Unregister<Zidavo::Client::IPvPWageringActivation>(wageringSwitch);
    SelectBuddiesChallengeManager::SetWageringPickerLoader(nullptr);
}

// Going back from any picker tells the gift-duplicate panel; only a picker on
// top of the root view stack pops it (one shown over its panel is no entry).
TEST_F(SelectBuddiesTest, GoingBackTellsThePanelAndPopsOnlyAPickerOnTop) {
    int told = 0;
    SelectBuddiesChallengeManager::SetPanelComingBack([&told] { ++told; });
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    auto& panel = world->CreateObject("Panel").AddComponent<Zidavo::Client::SelectBuddyViewModel>();
    auto& picker = world->CreateObject("Picker").AddComponent<Zidavo::Client::SelectBuddyViewModel>();
    stack.Push(&panel, false, true);
    ASSERT_EQ(stack.Count(), 1);
    // The picker is not on the stack here, so the panel is told but nothing is popped. Popping
    // without looking at the top entry would remove the panel.
    picker.NavigateBack();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(stack.Count(), 1) << "the panel under a picker shown over it stays";
    stack.Push(&picker, false, true);
    ASSERT_EQ(stack.Count(), 2);
    // Bounded at 100 steps of 0.05, which is 5 units of world time, so a transition that never
    // ends cannot hang the test.
    for (int i = 0; i < 100 && picker.IsTransitioning(); ++i) world->Step(0.05f);  // the push's transition ends
    picker.NavigateBack();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Current(), &panel);
    SelectBuddiesChallengeManager::SetPanelComingBack(nullptr);
}

}  // namespace
