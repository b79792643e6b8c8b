// Unlocks on the device, the "new" labels, the seen-items file, claims of
// ready vanity achievements and another player's items.
#include "core/events/DomainEvents.h"
#include "tests/vanity/VanityTestWorld.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityItemUnlockedToast.h"
#include "vanity/VanitySeenItems.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::VanitySeenItems;

// Unlike Awarding, adds no reward, for the case where there is no commodity key to read.
std::shared_ptr<Common::AchievementWithProgress> Rewardless() { return std::make_shared<Common::AchievementWithProgress>(); }

class VanityUnlocksTest : public VanityWorld {
protected:
    // Declared before the subscription, so the list exists before the handler can write to it.
    // Repeats are kept, which lets a test count labels as well as name them.
    std::vector<std::string> newLabels;
    Services::DomainEventSubscription onNew = Services::DomainEvents::Subscribe<Zidavo::Client::VanityItemNewEvent>(
        [this](const Zidavo::Client::VanityItemNewEvent& e) {
            if (e.IsNew) newLabels.push_back(e.CommodityKey);
        });

    // Each catalogue item gets an achievement in progress, owned or not. The equipped request is
    // answered last because AnswerEquipped reaches only requests already held, and those appear
    // while Start runs its frames.
    void StartOwning(const std::vector<std::string>& owned) {
        Manifest(Catalogue());
        for (const auto& c : Catalogue()) awards->Progress.push_back(Awarding(c.Key));
        Own(owned);
        Start();
        AnswerEquipped(std::map<std::string, std::string>{});
    }
    std::shared_ptr<Zidavo::Client::VanityItem> Item(const std::string& domain, const std::string& key) {
        return vanity->GetVanityItem(domain, key);
    }
};

TEST_F(VanityUnlocksTest, UnlockingTwiceKeepsOneEntryAndLabelsTheItemNewEachTime) {
    StartOwning({});
    const auto paws = Item("VanityDice", "Paws.VanityDice");
    vanity->UnlockItemForLocalSession("VanityDice", paws);
    // The list ends with the classic die, which is in neither the catalogue nor the inventory.
    // GetUnlockedVanityItems below leaves it out and counts 1.
    EXPECT_EQ(Keys(vanity->GetUnlockedVanityItemsList("VanityDice")),
              (std::vector<std::string>{"Paws.VanityDice", "Classic.FakeVanityDice"}));
    EXPECT_TRUE(newLabels.empty()) << "the label comes a frame later";
    vanity->UnlockItemForLocalSession("VanityDice", paws);
    // A null item is ignored: of the three calls only two lead to a label.
    vanity->UnlockItemForLocalSession("VanityDice", nullptr);
    Step(2);
    EXPECT_EQ(newLabels, (std::vector<std::string>{"Paws.VanityDice", "Paws.VanityDice"}));
    EXPECT_EQ(vanity->GetUnlockedVanityItems("VanityDice")->size(), 1u);
    // A rebuild from the server's inventory keeps the device's unlock.
    vanity->FetchAllVanityItems("VanityDice");
    EXPECT_TRUE(vanity->IsItemUnlocked(paws, "VanityDice"));
}

TEST_F(VanityUnlocksTest, AnOwnedItemIsNewUntilSeenAndAnOutrankedFrameNever) {
    // Levels 1 and 2 of the family are owned and level 3 is not, so level 2 is the highest
    // unlocked.
    StartOwning({"Paws.VanityDice", "Legendary.VF.1", "Legendary.VF.2"});
    const auto paws = Item("VanityDice", "Paws.VanityDice");
    EXPECT_TRUE(vanity->IsItemNew(paws, "VanityDice"));
    EXPECT_TRUE(vanity->HasNewItems("VanityDice"));
    vanity->MarkItemAsSeen("Paws.VanityDice");
    EXPECT_FALSE(vanity->IsItemNew(paws, "VanityDice"));
    EXPECT_FALSE(vanity->HasNewItems("VanityDice"));
    EXPECT_FALSE(vanity->IsItemNew(Item("VanityFrames", "Legendary.VF.1"), "VanityFrames"));
    EXPECT_TRUE(vanity->IsFrameHigherLevelUnlocked(Item("VanityFrames", "Legendary.VF.1")));
    EXPECT_TRUE(vanity->IsItemNew(Item("VanityFrames", "Legendary.VF.2"), "VanityFrames"));
    // Being new takes ownership as well as being unseen; Stars has never been marked as seen
    // either.
    EXPECT_FALSE(vanity->IsItemNew(Item("VanityDice", "Stars.VanityDice"), "VanityDice")) << "not owned";
    EXPECT_FALSE(vanity->IsItemNew(VanityItemManager::ClassicDie(), "VanityDice"));
}

TEST_F(VanityUnlocksTest, TheSeenItemsFileIsAListOfKeysAndAnUnreadableOneReadsAsNone) {
    // Paws is listed twice on purpose: encoding neither sorts nor removes repeats, so the same
    // three keys come back in order.
    const std::vector<std::string> keys = {"Paws.VanityDice", "Legendary.VF.1", "Paws.VanityDice"};
    const auto bytes = VanitySeenItems::Encode(keys);
    // 0x0A is the protobuf tag of field 1 with a length, written before a key.
    EXPECT_EQ(bytes.front(), 0x0A);
    EXPECT_EQ(VanitySeenItems::Decode(bytes), keys);
    // Empty input is a valid file with no keys, distinct from the nullopt that a corrupt one
    // gives.
    EXPECT_EQ(VanitySeenItems::Decode({}), std::vector<std::string>{});
    // The first announces nine bytes but holds one, the second carries a number in field 2 instead
    // of a key, and the third is a varint that breaks off after its first byte.
    for (const std::vector<std::uint8_t>& corrupt : {std::vector<std::uint8_t>{0x0A, 0x09, 'x'}, {0x10, 0x01}, {0xff}})
        EXPECT_FALSE(VanitySeenItems::Decode(corrupt).has_value());
}

TEST_F(VanityUnlocksTest, ClaimsGoToTheAwardsEvenWhenNothingIsReady) {
    StartOwning({});
    // Has to be an ASSERT: calling back() on an empty vector below would be undefined.
    ASSERT_FALSE(awards->Claims.empty()) << "the start-up's achievement map ends with a claim";
    EXPECT_TRUE(awards->Claims.back().empty());
    awards->Ready = {Awarding("Legendary.VF.1")};
    vanity->ClaimPendingVanityItemAchievements();
    EXPECT_EQ(awards->Claims.back().size(), 1u);
}

TEST_F(VanityUnlocksTest, OnlyTheDeviceUsersOwnItemsCanBeAskedFor) {
    StartOwning({});
    // Drops what start-up left held, so an empty queue afterwards shows that the refused call sent
    // nothing.
    requests.clear();
    EXPECT_FALSE(vanity->AcquireUnlockedVanityItemsForUser(4242, "VanityDice"));
    EXPECT_TRUE(requests.empty());
}

TEST_F(VanityUnlocksTest, AwardingAchievementsAreToldByTheirFirstReward) {
    StartOwning({});
    // The domain follows from the reward's commodity: the same die counts for VanityDice and not
    // for VanityFrames. Without a domain argument, a reward from the frames counts too, while a
    // key outside the vanity items does not.
    EXPECT_TRUE(vanity->IsVanityItemAwardingAchievement(*Awarding("Paws.VanityDice"), "VanityDice"));
    EXPECT_FALSE(vanity->IsVanityItemAwardingAchievement(*Awarding("Paws.VanityDice"), "VanityFrames"));
    EXPECT_TRUE(vanity->IsVanityItemAwardingAchievement(*Awarding("Legendary.VF.2")));
    EXPECT_FALSE(vanity->IsVanityItemAwardingAchievement(*Awarding("BonusRoll")));
}

TEST_F(VanityUnlocksTest, AnUnlockToastWithoutAPictureIsNeverHandedOver) {
    StartOwning({});
    int delivered = 0;
    const auto count = [&](std::vector<std::shared_ptr<Zidavo::Client::Toast>>) { ++delivered; };
    using Zidavo::Client::VanityItemUnlockedToast;
    // With no reward there is nothing to show, so the toast is already dismissed when Make
    // returns.
    const auto none = VanityItemUnlockedToast::Make(Rewardless().get(), "VanityFrames", count);
    EXPECT_TRUE(none->dismiss);
    // A frame's key under the dice domain gives a toast that is not dismissed but has no texts.
    const auto wrongDomain = VanityItemUnlockedToast::Make(Awarding("Legendary.VF.1").get(), "VanityDice", count);
    EXPECT_FALSE(wrongDomain->dismiss);
    EXPECT_TRUE(wrongDomain->Title.empty());
    auto empty = std::make_shared<Engine::UI::Texture2D>();
    empty->name = "vanity_frame_empty";
    // Registers the fallback picture under the name the toast looks up; the check below compares
    // pointers, so it must be this very texture.
    world->GetResources().SetAsset("vanity_frame_empty", Engine::Value::From(empty));
    const auto frame = VanityItemUnlockedToast::Make(Awarding("Legendary.VF.1").get(), "VanityFrames", count);
    EXPECT_EQ(frame->Title, "Frame Unlocked!") << "the texts come first";
    EXPECT_EQ(frame->Name, "Legendary");
    const auto shown = Engine::UI::SpriteOf(frame->PrizeTexture);
    ASSERT_TRUE(shown) << "without a manifest entry, the app's empty frame";
    EXPECT_EQ(shown->texture, empty);
    // Gives a late hand-over two frames to happen; the counter is shared by all three toasts.
    Step(2);
    EXPECT_EQ(delivered, 0) << "no picture, no toast";
}

}  // namespace
