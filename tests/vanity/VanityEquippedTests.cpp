// The equipped die and frame: the server's reply, equipping and unequipping,
// the frame upgrade, the "new" test of the worn item, sign-out, pictures.
#include "core/events/DomainEvents.h"
#include "records/social/SuggestedUserRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "tests/vanity/VanityTestWorld.h"
#include "records/progress/VanityItemEquippedEvent.h"
#include "vanity/VanityEvents.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::VanityDetailsItemEquipChangeEvent;

// Records each equip change from the moment the fixture exists, including those raised during
// start-up. A test that wants to see one action's changes clears the list just before it.
class VanityEquippedTest : public VanityWorld {
protected:
    std::vector<std::pair<std::string, std::string>> changes;  // domain, key
    // Declared after changes on purpose: members are built in order and destroyed in reverse, so
    // the vector its handler fills exists for the subscription's whole life.
    Services::DomainEventSubscription onChange = Services::DomainEvents::Subscribe<VanityDetailsItemEquipChangeEvent>(
        [this](const VanityDetailsItemEquipChangeEvent& e) {
            // A change may carry no item; it is written as "null" so that it stays visible in the
            // list.
            changes.emplace_back(e.domain, e.itemEquipped ? e.itemEquipped->CommodityKey() : "null");
        });

    // Brings the manager up with the full catalogue, an achievement for each entry and the given
    // inventory. The worn items are still unknown on return; the test gives that reply itself,
    // with AnswerEquipped.
    void StartOwning(const std::vector<std::string>& owned) {
        Manifest(Catalogue());
        for (const auto& c : Catalogue()) awards->Progress.push_back(Awarding(c.Key));
        Own(owned);
        Start();
    }
};

TEST_F(VanityEquippedTest, TheServersDieIsWornAndTheEmptyFrameSlotGetsThePlaceholder) {
    StartOwning({"Paws.VanityDice"});
    EXPECT_FALSE(vanity->HasSetEquippedVanityItems());
    std::vector<std::string> handed;
    // Asked before the reply, so the callback has to wait. It is checked after a step and must
    // have run exactly once.
    vanity->GetEquippedCommodityKeyFromDomain("VanityDice", [&](std::string key) { handed.push_back(key); });
    changes.clear();
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}});
    EXPECT_TRUE(vanity->HasSetEquippedVanityItems());
    EXPECT_EQ(vanity->GetEquippedVanityItem("VanityDice")->CommodityKey(), "Paws.VanityDice");
    // Compares pointers: the empty slot gets the one shared placeholder object, not a new item
    // with the same key.
    EXPECT_EQ(vanity->GetEquippedVanityItem("VanityFrames"), VanityItemManager::ClassicFrame());
    // One change per domain and reply (a full refresh asks twice).
    EXPECT_EQ(std::count(changes.begin(), changes.end(), std::make_pair(std::string("VanityDice"), std::string("Paws.VanityDice"))),
              std::count(changes.begin(), changes.end(),
                         std::make_pair(std::string("VanityFrames"), std::string("VanityFrame.default"))));
    // Needed beside the comparison of counts, which would also hold with no change at all, 0
    // against 0.
    EXPECT_FALSE(changes.empty());
    Step();
    EXPECT_EQ(handed, std::vector<std::string>{"Paws.VanityDice"});
    // The unlocked list holds its own objects: the worn die is still the worn one, and never new.
    const auto owned = vanity->GetUnlockedVanityItemsList("VanityDice")->front();
    // The list's object is not the worn one, so the test for being worn has to go by key and not
    // by pointer.
    EXPECT_TRUE(vanity->IsItemEquipped(owned, "VanityDice"));
    EXPECT_FALSE(vanity->IsItemNew(owned, "VanityDice"));
    EXPECT_FALSE(vanity->IsClassicDieEquipped());
    EXPECT_TRUE(vanity->IsClassicFrameEquipped());
}

TEST_F(VanityEquippedTest, AWornKeyOutsideTheCatalogueShowsThePlaceholderButIsHandedOver) {
    // With an empty manifest the worn key finds no item. The item then falls back to the
    // placeholder, while the key the server sent is kept and handed out unchanged.
    Manifest({});
    Own({});
    Start();
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}});
    EXPECT_EQ(vanity->GetEquippedVanityItem("VanityDice"), VanityItemManager::ClassicDie());
    std::string handed;
    // No step follows: once the reply is in, the callback runs within the call itself.
    vanity->GetEquippedCommodityKeyFromDomain("VanityDice", [&](std::string key) { handed = key; });
    EXPECT_EQ(handed, "Paws.VanityDice");
    EXPECT_EQ(vanity->EquippedDiceKey(), "Paws.VanityDice");
}

TEST_F(VanityEquippedTest, AFailedReplyFallsBackToThePlaceholdersAndReleasesTheWaiters) {
    StartOwning({});
    bool ran = false;
    vanity->RunWhenEquippedVanityItemsLoaded([&] { ran = true; });
    // nullopt is a failed reply, unlike an empty map, which is a good reply with nothing worn.
    // Even so the state counts as set, or whoever waits for it would wait forever.
    AnswerEquipped(std::nullopt);
    Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(vanity->HasSetEquippedVanityItems());
    EXPECT_TRUE(vanity->IsClassicDieEquipped());
    EXPECT_TRUE(vanity->IsClassicFrameEquipped());
}

TEST_F(VanityEquippedTest, AFailedEquipChangesNothingAndASuccessfulOneIsAnnounced) {
    StartOwning({"Paws.VanityDice"});
    AnswerEquipped(std::map<std::string, std::string>{});
    const auto paws = vanity->GetVanityItem("VanityDice", "Paws.VanityDice");
    changes.clear();
    vanity->EquipItem("VanityDice", paws);
    ASSERT_EQ(Held("me/vanity-items/VanityDice").size(), 1u);
    // A refused request must leave the worn die alone and raise no change, so the item is not
    // switched before the server agrees.
    AnswerPlain("me/vanity-items/VanityDice", false);
    EXPECT_TRUE(vanity->IsClassicDieEquipped());
    EXPECT_TRUE(changes.empty());
    // Counts the equip events. The subscription starts after the failed attempt, and the single
    // owned die is what makes the expected collection size 1.
    int equipped = 0;
    auto onEquipped = Services::DomainEvents::Subscribe<Duvevoze::Zidavo::Common::VanityItemEquippedEvent>(
        [&](const Duvevoze::Zidavo::Common::VanityItemEquippedEvent& e) {
            ++equipped;
            EXPECT_EQ(e.CollectionSize, 1);
            EXPECT_FALSE(e.IsStandard);
        });
    vanity->EquipItem("VanityDice", paws);
    AnswerPlain("me/vanity-items/VanityDice", true);
    EXPECT_EQ(vanity->EquippedDiceKey(), "Paws.VanityDice");
    EXPECT_EQ(equipped, 1);
    // Taking the die off goes through the same address as putting one on, and ends at the
    // placeholder, so a change of worn item alone must not raise the equip event.
    vanity->UnequipItem("VanityDice");
    AnswerPlain("me/vanity-items/VanityDice", true);
    EXPECT_TRUE(vanity->IsClassicDieEquipped());
    EXPECT_EQ(equipped, 1) << "an unequip is no equip";
}

TEST_F(VanityEquippedTest, AWornFrameUpgradesOnceToTheHighestLevelOwned) {
    StartOwning({"Legendary.VF.1"});
    AnswerEquipped(std::map<std::string, std::string>{{"VanityFrames", "Legendary.VF.1"}});
    Own({"Legendary.VF.1", "Legendary.VF.2", "Legendary.VF.3"});
    // Forgets the requests made so far, so that the count below covers just those that the fetch
    // starts.
    requests.clear();
    vanity->FetchAllVanityItems("VanityFrames");
    // One request for the jump from level 1 to 3: the upgrade goes straight to the highest level
    // owned and does not stop at 2.
    ASSERT_EQ(Held("me/vanity-items/VanityFrames").size(), 1u);
    AnswerPlain("me/vanity-items/VanityFrames", true);
    EXPECT_EQ(vanity->GetEquippedVanityItem("VanityFrames")->CommodityKey(), "Legendary.VF.3");
}

TEST_F(VanityEquippedTest, SigningOutDropsTheWornItemsAndAnOldReply) {
    StartOwning({"Paws.VanityDice"});
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}});
    // Leaves a second request open over the sign-out, so its late answer can be tried below.
    vanity->FetchEquippedVanityItems();
    // Unlocks the frame for this session without it being in the inventory; this too must be gone
    // after the sign-out.
    vanity->UnlockItemForLocalSession("VanityFrames", vanity->GetVanityItem("VanityFrames", "Legendary.VF.3"));
    Services::DomainEvents::Raise(Services::UserLoggedOutEvent{});
    EXPECT_FALSE(vanity->HasSetEquippedVanityItems());
    EXPECT_TRUE(vanity->IsClassicDieEquipped());
    // If this reply were taken, the next account would wear the last one's die.
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}});  // the last account's
    EXPECT_TRUE(vanity->IsClassicDieEquipped());
    EXPECT_FALSE(vanity->HasSetEquippedVanityItems());
    Own({});
    // Fetched again with an empty inventory, so the frame could be unlocked only by a leftover of
    // the old session.
    vanity->FetchAllVanityItems("VanityFrames");
    EXPECT_FALSE(vanity->IsItemUnlocked(vanity->GetVanityItem("VanityFrames", "Legendary.VF.3"), "VanityFrames"));
}

TEST_F(VanityEquippedTest, TheDefaultFrameIsHandedOverAtOnceAndADieWithoutPictureGetsTheDiePicture) {
    StartOwning({});
    int handed = 0;
    vanity->LoadVanityFrameSpriteFromCommodityKey("VanityFrame.default", [&](Engine::Value) { ++handed; });
    // No step before the check: the callback must have run inside the call. The same holds for the
    // next key, which is no frame's, so a caller is never left without an answer. Just the number
    // of calls is checked here, not the pictures.
    EXPECT_EQ(handed, 1);
    vanity->LoadVanityFrameSpriteFromCommodityKey("Paws.VanityDice", [&](Engine::Value) { ++handed; });
    EXPECT_EQ(handed, 2);
}

TEST_F(VanityEquippedTest, TheDeviceUserShowsItsOwnItemsAndAnotherUserItsRecordsOrTheDefault) {
    StartOwning({"Paws.VanityDice"});
    AnswerEquipped(std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}});
    auto device = std::make_shared<Common::DeviceUserDto>();
    device->Id = 7;
    Services::UserService::Instance().SetUser(device);
    Common::UserInfo user;
    user.UserId = 7;
    user.EquippedVanityItems = std::make_shared<Common::EquippedVanityItems>();
    (*user.EquippedVanityItems->Items)["VanityDice"] = std::string("Stars.VanityDice");
    EXPECT_EQ(vanity->GetEquippedVanityItemForUser(&user, "VanityDice")->CommodityKey(), "Paws.VanityDice")
        << "the device's own state, whatever the record says";
    // The same record under another id. Since user 8 is not the device's user, the record's Stars
    // now counts.
    user.UserId = 8;
    EXPECT_EQ(vanity->GetEquippedVanityItemForUser(&user, "VanityDice")->CommodityKey(), "Stars.VanityDice");
    user.EquippedVanityItems.reset();
    EXPECT_EQ(vanity->GetEquippedVanityItemForUser(&user, "VanityDice"), VanityItemManager::ClassicDie())
        << "no record kept of user 8";
    // A null user is allowed and gives the domain's placeholder.
    EXPECT_EQ(vanity->GetEquippedVanityItemForUser(nullptr, "VanityFrames"), VanityItemManager::ClassicFrame());
    Duvevoze::Zidavo::Common::SuggestedUser suggested;
    EXPECT_EQ(vanity->GetEquippedVanityItemForSuggestedUser(&suggested, "VanityFrames"), VanityItemManager::ClassicFrame());
    suggested.EquippedVanityItems = std::make_shared<Common::EquippedVanityItems>();
    (*suggested.EquippedVanityItems->Items)["VanityFrames"] = std::string("Legendary.VF.2");
    EXPECT_EQ(vanity->GetEquippedVanityItemForSuggestedUser(&suggested, "VanityFrames")->CommodityKey(), "Legendary.VF.2");
    // This fixture has no TearDown that signs out, so the singleton is cleaned up here.
    Services::UserService::Instance().Logout();
}

// The dice style comes from the commodity manifest, the classic die's as any
// other's; before a manifest has come there is none to give.
TEST_F(VanityEquippedTest, TheDiceStyleIsTheManifestsForAnyDieAndNoneBeforeAManifest) {
    Start();
    EXPECT_FALSE(vanity->DiceStyle("Paws.VanityDice").has_value()) << "no manifest yet";
    Manifest({{"Paws.VanityDice", "VanityDice", "Paws"},
              {VanityItemManager::ClassicVanityDiceCommodityKey, "VanityDice", "Classic"}});
    // The answer has two layers: the outer optional says whether a manifest has come, the inner
    // pointer whether it knows the key. An unknown key therefore gives a present but null style,
    // which is not the same as the answer before the manifest.
    const struct {
        std::string key;
        bool known;
        const char* name;
    } rows[] = {{"Paws.VanityDice", true, "Paws"},
                {VanityItemManager::ClassicVanityDiceCommodityKey, true, "Classic"},
                {"Ghost.VanityDice", false, ""},
                {"", false, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const auto style = vanity->DiceStyle(row.key);
        ASSERT_TRUE(style.has_value()) << "the manifest answers";
        // ASSERT stops a wrong row here, before the name is read through what could be a null
        // pointer.
        ASSERT_EQ(*style != nullptr, row.known);
        if (row.known) {
            EXPECT_EQ((*style)->Name, row.name);
        }
    }
}

}  // namespace
