// The vanity item manager's catalogue and lists: what a player owns against
// the manifest, frame families, featured dice, limited-time items, domains.
#include <tuple>

#include "tests/vanity/VanityTestWorld.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::VanityItemOrders;

// Runs the vanity item manager against inputs that each test lays down: a manifest, the
// achievements that award items, and the keys the player owns. Start then creates the manager, and
// the tests read its lists back as keys, so order counts as well as content. Inputs changed after
// Start reach the lists through a fetch, an update or a world step, and several tests keep one
// manager over many cases to show that nothing is left over from the case before.
class VanityListsTest : public VanityWorld {
protected:
    // Appends one achievement per key of Catalogue() to whatever Progress already holds. It does
    // not look at the manifest in use, so it belongs with Manifest(Catalogue()).
    void AwardEverything() {
        for (const auto& c : Catalogue()) awards->Progress.push_back(Awarding(c.Key));
    }
};

// Unlocked and Locked are the expected keys in list order. The default frame is written out in
// each Unlocked list because the manager puts it last itself.
struct FamilyCase {
    const char* Name;
    std::vector<std::string> Owned;
    std::vector<std::string> Unlocked;
    std::vector<std::string> Locked;
};

TEST_F(VanityListsTest, EachFrameFamilyShowsItsHighestOwnedLevelAndTheNextOneToGet) {
    // An owned level hides the ones below it: with levels 1 and 2 owned, only Legendary.VF.2 is
    // shown as unlocked. With nothing owned, the family shows up once among the locked frames, at
    // level 1.
    const std::vector<FamilyCase> cases = {
        {"level 1 owned", {"Legendary.VF.1"}, {"Legendary.VF.1", "VanityFrame.default"}, {"Legendary.VF.2"}},
        {"levels 1 and 2 owned", {"Legendary.VF.1", "Legendary.VF.2"}, {"Legendary.VF.2", "VanityFrame.default"}, {}},
        {"nothing owned", {}, {"VanityFrame.default"}, {"Legendary.VF.1"}},
    };
    Manifest(Catalogue());
    AwardEverything();
    Start();
    for (const auto& c : cases) {
        // Each case replaces what the player owns, and the fetch has to rebuild both lists from
        // it. The last case owns nothing after two that did, so a frame left over from them would
        // show up here.
        Own(c.Owned);
        vanity->FetchAllVanityItems("VanityFrames");
        EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityFrames")), c.Unlocked) << c.Name;
        EXPECT_EQ(Keys(vanity->GetLockedVanityItemsList("VanityFrames")), c.Locked) << c.Name;
    }
}

TEST_F(VanityListsTest, APlayerOwningNothingGetsListsEndingWithThePlaceholders) {
    Manifest(Catalogue());
    AwardEverything();
    // Owning nothing is a known inventory, so loading can finish. That differs from a test that
    // never calls Own, where the manager still waits.
    Own({});
    Start();
    EXPECT_TRUE(vanity->HasFinishedLoadingItems());
    EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityDice")), std::vector<std::string>{"Classic.FakeVanityDice"});
    EXPECT_EQ(Keys(vanity->GetLockedVanityItemsList("VanityDice")).size(), 2u);
    Own({"Paws.VanityDice"});
    // The new inventory reaches the list through this call alone, without a world step.
    vanity->UpdateVanityItems();
    EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityDice")),
              (std::vector<std::string>{"Paws.VanityDice", "Classic.FakeVanityDice"}));
    // An unknown domain gives null and not an empty list, so a caller has to check before reading
    // it.
    EXPECT_EQ(vanity->GetUnlockedVanityItemsList("Elsewhere"), nullptr);
    // The placeholder die is added to the unlocked list but is no catalogue item, so a lookup by
    // its key finds nothing. The placeholder frame does have an achievement, which supplies its
    // title.
    EXPECT_EQ(vanity->GetVanityItem("VanityDice", "Classic.FakeVanityDice"), nullptr);
    EXPECT_EQ(*vanity->GetAchievementForCommodityKey("VanityFrame.default")->Title(), "Classic");
}

TEST_F(VanityListsTest, AnUnknownInventoryIsWaitedFor) {
    Manifest(Catalogue());
    AwardEverything();
    Start();
    // While the inventory is unknown even the placeholder is missing. An empty list therefore
    // means "not loaded yet", whereas a player who owns nothing gets a list of one.
    EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityDice")), std::vector<std::string>{});
    Own({"Paws.VanityDice"});
    // No fetch is called here: a single step is enough for the manager to pick the inventory up.
    Step();
    EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityDice")),
              (std::vector<std::string>{"Paws.VanityDice", "Classic.FakeVanityDice"}));
}

TEST_F(VanityListsTest, TheFeaturedListHoldsAtMostThreeActiveLockedDice) {
    // The counts go down so that the list also has to shrink between passes: 5 dice are cut to 3,
    // 2 stay 2, and 0 gives an empty list, not null, with no first item.
    for (const int dice : {5, 2, 0}) {
        std::vector<VanityTests::Commodity> catalogue;
        for (int i = 0; i < dice; ++i) {
            const std::string key = "Die" + std::to_string(i) + ".VanityDice";
            catalogue.push_back({key, "VanityDice", key});
            awards->Progress.push_back(Awarding(key));
        }
        Manifest(catalogue);
        Own({});
        // The manager is created once, after the first manifest and inventory are in place. Later
        // passes keep it and rely on the fetch below.
        if (!vanity) Start();
        vanity->FetchAllVanityItems("VanityDice");
        EXPECT_EQ(vanity->GetFeaturedVanityItems("VanityDice")->size(), static_cast<std::size_t>(std::min(dice, 3))) << dice;
        EXPECT_EQ(vanity->GetFirstFeaturedVanityItem("VanityDice") != nullptr, dice > 0);
        // Progress is only appended to in the loop above, so without this the next pass would
        // still hold achievements for dice its manifest lacks.
        awards->Progress.clear();
    }
}

TEST_F(VanityListsTest, ALimitedTimeItemIsListedOnlyWhileItsAchievementRuns) {
    const Duvevoze::Common::TimeSpan day = Duvevoze::Common::TimeSpan::FromDays(1);
    struct Case {
        const char* Name;
        std::optional<Duvevoze::Common::DateTime> Start, End;
        bool Listed;
    };
    // The end is exclusive: an item whose end equals `now` is already gone. A start without an end
    // keeps the item off the lists, while no dates at all leaves it listed without a limit.
    const std::vector<Case> cases = {
        {"before", now + day, now + day + day, false},
        {"inside", now - day, now + day, true},
        {"at the end", now - day, now, false},
        {"after", now - day - day, now - day, false},
        {"a start date only", now - day, std::nullopt, false},
        {"no dates", std::nullopt, std::nullopt, true},
    };
    Manifest({{"Stars.VanityDice", "VanityDice", "Stars"}});
    Own({});
    Start();
    for (const auto& c : cases) {
        AnswerEquipped(std::map<std::string, std::string>{});  // the refresh before has ended
        // Assigning replaces the achievement of the case before, so exactly one window is in force
        // at a time.
        awards->Progress = {Awarding("Stars.VanityDice", 0, c.Start, c.End)};
        vanity->FetchAllVanityItems();
        Step(3);
        EXPECT_EQ(Keys(vanity->GetLockedVanityItemsList("VanityDice")).size(), c.Listed ? 1u : 0u) << c.Name;
        EXPECT_EQ(vanity->GetFeaturedVanityItems("VanityDice")->size(), c.Listed ? 1u : 0u) << c.Name;
        // Being limited in time depends on having both dates, not on being listed: it holds for
        // "before" and "after" too. The item therefore has to be found by key even while the lists
        // leave it out.
        EXPECT_EQ(vanity->IsItemLimitedTime(vanity->GetVanityItem("VanityDice", "Stars.VanityDice")), c.Start && c.End)
            << c.Name;
    }
}

TEST_F(VanityListsTest, AKeyBelongsToTheDomainItsMarkersName) {
    // A key without a marker has no domain here: "x" gives an empty text. VanityItem::VanityDomain
    // differs, as it counts such a key as a frame.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Paws.VanityDice", "VanityDice"},
        {"Legendary.VF.1", "VanityFrames"},
        {"ArtCol.VanityFrame.4", "VanityFrames"},
        {"x", ""},
    };
    for (const auto& [key, domain] : cases) EXPECT_EQ(VanityItemManager::ParseCommodityKeyIntoDomain(key), domain) << key;
}

TEST_F(VanityListsTest, AFramesCategoryKeyThatNamesNoFrameStaysOutOfTheCatalogue) {
    // Both records claim the frames category, but "Plain.Thing" has no frame marker in its key.
    // The category alone does not admit a record, so one frame remains.
    Manifest({{"Plain.Thing", "VanityFrames", "Thing"}, {"Legendary.VF.1", "VanityFrames", "Legendary", "Legendary", 1}});
    Own({});
    Start();
    EXPECT_EQ(vanity->GetAllVanityItemsList("VanityFrames").size(), 1u);
    EXPECT_EQ(vanity->GetVanityFrameWithLevel("Legendary", 1)->CommodityKey(), "Legendary.VF.1");
    EXPECT_EQ(vanity->GetVanityFrameWithLevel("Legendary", 2), nullptr);
}

TEST_F(VanityListsTest, UnlockedDiceSortTheClassicDieFirstThenByDateWithUndatedDiceLast) {
    using Item = Zidavo::Client::VanityItem;
    auto classic = std::make_shared<Item>("Classic.FakeVanityDice");
    auto old = std::make_shared<Item>("Old.VanityDice");
    old->UnlockDate = now - Duvevoze::Common::TimeSpan::FromDays(2);
    auto young = std::make_shared<Item>("Young.VanityDice");
    young->UnlockDate = now;
    auto undated = std::make_shared<Item>("Undated.VanityDice");
    // The dice start out of order, and the null among them checks that the comparison accepts a
    // missing item, which sorts to the front.
    std::vector<std::shared_ptr<Item>> dice = {undated, young, classic, old, nullptr};
    std::sort(dice.begin(), dice.end(), VanityItemOrders::UnlockedDice);
    EXPECT_EQ(dice[0], nullptr);
    EXPECT_EQ(dice[1], classic);
    EXPECT_EQ(dice[2], old);
    EXPECT_EQ(dice[3], young);
    EXPECT_EQ(dice[4], undated);
    // Strict and weak: no item before itself, and the undated die after both dated ones.
    EXPECT_FALSE(VanityItemOrders::UnlockedDice(undated, undated));
    EXPECT_TRUE(VanityItemOrders::UnlockedDice(old, undated));
    // The reverse has to be false as well, since std::sort requires an order that never holds both
    // ways for the same pair.
    EXPECT_FALSE(VanityItemOrders::UnlockedDice(undated, old));
}

}  // namespace

namespace {

// Dice and Frames are the expected answers to the two domain questions. The general question,
// whether any vanity item is awarded, is checked as one or the other.
struct AwardingCase {
    const char* Name;
    std::vector<std::optional<std::string>> Rewards;  // none: a null reward
    bool Dice;
    bool Frames;
};

}  // namespace

TEST_F(VanityListsTest, AnAchievementAwardsTheDomainOfItsFirstRewardWhenTheCatalogueHoldsIt) {
    // Only the first reward decides, so a die behind "Coins" or behind a null reward does not
    // count. Its key must also be in the catalogue, which rules out "Gone.VanityDice" and the
    // classic placeholder although both name a die.
    const std::vector<AwardingCase> cases = {
        {"a catalogue die", {"Paws.VanityDice"}, true, false},
        {"a catalogue frame", {"Legendary.VF.2"}, false, true},
        {"a die second, behind coins", {"Coins", "Paws.VanityDice"}, false, false},
        {"a die outside the catalogue", {"Gone.VanityDice"}, false, false},
        {"a null first reward", {std::nullopt, "Paws.VanityDice"}, false, false},
        {"no rewards", {}, false, false},
        {"the classic die", {"Classic.FakeVanityDice"}, false, false},
    };
    Manifest(Catalogue());
    Own({});
    Start();
    for (const auto& c : cases) {
        Common::Achievement achievement;
        achievement.AchievementRewards = RecordModel::MakeList<RecordModel::Ptr<Common::AchievementReward>>();
        for (const auto& key : c.Rewards) {
            std::shared_ptr<Common::AchievementReward> reward;
            if (key) {
                reward = std::make_shared<Common::AchievementReward>();
                reward->SetCommodityKey(*key);
            }
            // A case without a key pushes a null pointer, so the list really has a null first
            // entry and is not just shorter.
            achievement.AchievementRewards->push_back(reward);
        }
        EXPECT_EQ(vanity->IsVanityDiceAwardingAchievement(achievement), c.Dice) << c.Name;
        EXPECT_EQ(vanity->IsVanityFramesAwardingAchievement(achievement), c.Frames) << c.Name;
        EXPECT_EQ(vanity->IsVanityItemAwardingAchievement(achievement), c.Dice || c.Frames) << c.Name;
    }
}

TEST_F(VanityListsTest, AFrameIsFoundByItsFamilyAndLevelAndTheManifestHoldsNoStoreDie) {
    Manifest(Catalogue());
    Own({});
    Start();
    // An empty key stands for "no such frame". Legendary ends at level 3, so level 4 finds
    // nothing, and neither does "Paws", which belongs to a die.
    const std::vector<std::tuple<std::string, int, std::string>> frames = {
        {"Legendary", 1, "Legendary.VF.1"}, {"Legendary", 3, "Legendary.VF.3"}, {"Legendary", 4, ""}, {"Paws", 1, ""}};
    for (const auto& [name, level, key] : frames) {
        const auto found = vanity->GetVanityFrameWithLevel(name, level);
        EXPECT_EQ(found ? found->CommodityKey() : "", key) << name << " " << level;
    }
    // Store dice come from the storefront's listings, never from the catalogue.
    for (const auto& [domain, key] : std::vector<std::pair<std::string, std::string>>{
             {"VanityDice", "Paws.VanityDice"}, {"VanityDice", ""}, {"VanityDice", "Classic.FakeVanityDice"},
             {"VanityFrames", "Paws.VanityDice"}, {"Elsewhere", "Paws.VanityDice"}})
        EXPECT_FALSE(vanity->IsStoreVanityItem(domain, key)) << domain << " " << key;
}
