// The level-up overlay: its variant by the rewarded frame and the worn one,
// its rewards text, the levels it ignores and the one it keeps for later.
#include "core/events/DomainEvents.h"
#include "engine/ui/RectTransform.h"
#include "records/progress/AwardEvents.h"
#include "tests/vanity/VanityTestWorld.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::LevelUpOverlayType;
using Zidavo::Client::LevelUpOverlayViewModel;

// Builds an achievement with one reward per pair, in the given order, which matters where several
// frames are rewarded. No pairs give an empty list, not a null one.
std::shared_ptr<Common::AchievementWithProgress> Rewarding(std::vector<std::pair<std::string, std::optional<int>>> rewards) {
    auto achievement = std::make_shared<Common::AchievementWithProgress>();
    achievement->AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Common::AchievementReward>>();
    for (const auto& [key, quantity] : rewards) {
        auto reward = std::make_shared<Common::AchievementReward>();
        reward->SetCommodityKey(key);
        reward->SetQuantity(quantity);
        achievement->AchievementRewards->push_back(reward);
    }
    return achievement;
}

class LevelUpOverlayTest : public VanityWorld {
protected:
    LevelUpOverlayViewModel* overlay = nullptr;

    // Builds the world around the overlay: catalogue and owned items go in before the start, and
    // the answer with the worn frame follows it. Without a frame the answer is an empty map,
    // meaning nothing is worn.
    void StartWearing(std::optional<std::string> frame) {
        auto catalogue = Catalogue();
        // A display name with markup in it, used to check that the shown frame name cannot open a
        // tag.
        catalogue.push_back({"Hostile.VF.1", "VanityFrames", "<b>Bold", "Hostile", 1});
        Manifest(catalogue);
        Own({});
        Start();
        AnswerEquipped(frame ? std::map<std::string, std::string>{{"VanityFrames", *frame}}
                             : std::map<std::string, std::string>{});
        auto& root = world->CreateObject("LevelUpOverlayRoot");
        root.AddComponent<Engine::UI::RectTransform>();
        auto& object = world->CreateObject("LevelUpOverlay", &root);
        overlay = &object.AddComponent<LevelUpOverlayViewModel>();
        overlay->OnLoaded();
        // Inactive means not on screen, so a level raised now is taken at once. A test that wants
        // the overlay on screen activates it itself.
        object.SetActive(false);
    }
    // Sends the level through the domain events, so the overlay's subscription is tested too; the
    // table test calls LeveledUp directly to see its return value.
    void Raise(int level, std::shared_ptr<Common::AchievementWithProgress> achievement) {
        Zidavo::Client::LeveledUpEvent e;
        e.LevelReached = level;
        e.Achievement = std::move(achievement);
        Services::DomainEvents::Raise(e);
    }
};

TEST_F(LevelUpOverlayTest, TheVariantFollowsTheRewardedFrameAndTheWornOne) {
    struct Case {
        const char* Name;
        std::optional<std::string> Worn;
        std::vector<std::string> Rewarded;
        LevelUpOverlayType Type;
        const char* Headline;
    };
    // The rewarded frame is looked at first: Legendary.VF.1 counts as an unlock even while
    // Legendary.VF.2 is worn. For a higher one the worn family decides between the two upgrade
    // variants. In the last row the first frame alone would give an unlock, but Legendary.VF.2
    // comes later and wins.
    const std::vector<Case> cases = {
        {"a new frame", "Legendary.VF.2", {"Legendary.VF.1"}, LevelUpOverlayType::UnlockFrame,
         "You reached <b>Level 2</b> & unlocked the"},
        {"the worn family upgraded", "Legendary.VF.1", {"Legendary.VF.2"}, LevelUpOverlayType::UpgradedEquipped,
         "You reached <b>Level 3</b> & upgraded your currently equipped"},
        {"classic worn", std::nullopt, {"Legendary.VF.3"}, LevelUpOverlayType::UpgradedUnequipped,
         "You reached <b>Level 4</b> & upgraded the"},
        {"no frame", std::nullopt, {"BonusRoll"}, LevelUpOverlayType::NoVanityItem, "You reached <b>Level 5</b>"},
        {"several frames: the last one wins", "Legendary.VF.1", {"Hostile.VF.1", "BonusRoll", "Legendary.VF.2"},
         LevelUpOverlayType::UpgradedEquipped, "You reached <b>Level 6</b> & upgraded your currently equipped"},
    };
    int level = 1;
    for (const auto& c : cases) {
        // Each case gets a fresh world, since the overlay ignores levels it has passed and keeps
        // its worn frame. The old world's pointers and recorded requests go with it; StartWearing
        // then sets `overlay` anew.
        world = std::make_unique<Engine::World>();
        vanity = nullptr;
        requests.clear();
        StartWearing(c.Worn);
        // Raised before use, so the first row is level 2. The headlines contain these numbers, so
        // a row put in between shifts all that follow.
        ++level;
        std::vector<std::pair<std::string, std::optional<int>>> rewards;
        for (const auto& key : c.Rewarded) rewards.emplace_back(key, 1);
        EXPECT_TRUE(overlay->LeveledUp(level, Rewarding(rewards))) << c.Name;
        EXPECT_EQ(overlay->OverlayType(), c.Type) << c.Name;
        EXPECT_EQ(overlay->PlayerLevel(), c.Headline) << c.Name;
        EXPECT_EQ(overlay->ShowCheckmark(), c.Type == LevelUpOverlayType::UpgradedEquipped) << c.Name;
        EXPECT_EQ(overlay->BannerTitle(), "CONGRATULATIONS!");
    }
}

TEST_F(LevelUpOverlayTest, TheRewardsTextLeavesTheFrameOutAndTheFrameNameOpensNoTag) {
    StartWearing(std::nullopt);
    // The frame stands between the two other rewards on purpose: leaving it out must not leave a
    // doubled "+" behind.
    Raise(2, Rewarding({{"BonusRoll", 100}, {"Hostile.VF.1", 1}, {"ZizizevEdud", 2}}));
    EXPECT_EQ(overlay->Rewards(), "100 <sprite name=\"BonusRoll\">+2 <sprite name=\"ZizizevEdud\">");
    EXPECT_EQ(overlay->FrameName().find('<'), std::string::npos);
    EXPECT_EQ(overlay->LastLevelShown(), 2);
    // An empty reward list has to clear the text of the level before.
    Raise(3, Rewarding({}));
    EXPECT_EQ(overlay->Rewards(), "");
}

TEST_F(LevelUpOverlayTest, LowerOrEqualLevelsAreIgnoredAndOneArrivingWhileShownComesAfterContinue) {
    StartWearing(std::nullopt);
    Raise(6, Rewarding({{"BonusRoll", 1}}));
    EXPECT_EQ(overlay->LastLevelShown(), 6);
    overlay->GetGameObject().SetActive(true);  // on screen
    // With 6 on screen, 6 and 5 are dropped and 8 is kept for later. The 7 arrives after the 8 but
    // is lower, so it does not take its place.
    Raise(6, Rewarding({}));
    Raise(5, Rewarding({}));
    Raise(8, Rewarding({{"BonusRoll", 8}}));
    Raise(7, Rewarding({}));
    EXPECT_EQ(overlay->LastLevelShown(), 6);
    // Continue alone is not the whole way: the overlay also has to leave the screen, and after two
    // frames the kept level 8 is shown with its own rewards.
    overlay->Continue();
    overlay->GetGameObject().SetActive(false);  // the stack took it off
    Step(2);
    EXPECT_EQ(overlay->LastLevelShown(), 8);
    EXPECT_EQ(overlay->Rewards(), "8 <sprite name=\"BonusRoll\">");
}

}  // namespace
