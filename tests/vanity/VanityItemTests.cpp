// Vanity item records: the domain read from the key, the social-connect
// items, items from manifest records and inventory lines, equality by key,
// the frame and dice metadata, and a player's equipped keys per domain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/user/UserRecords.h"
#include "services/economy/CommodityService.h"
#include "services/storage/LocalStorage.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItem.h"

namespace {

using namespace Zidavo::Client;
namespace Common = Duvevoze::Common;
using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Commodities = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;
using Manifest = Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>;

// Checks the vanity records as plain values, without a world: items made from a key, a manifest
// record or an inventory line, then the metadata beside them and the key lookups per domain. The
// Commodity helper builds manifest records, which are either converted directly or put into the
// shared commodity service, where FromInventoryItem finds them by key. An item's key carries its
// identity: the domain, the social check, equality and the hash all follow from it, while name,
// rank and dates are only attached.
TEST(VanityItemTest, TheDomainIsDiceOnlyWhenTheKeyNamesAVanityDie) {
    struct Case {
        const char* key;
        VanityItemType domain;
    };
    // Frames are the fallback and need no match: "Stars" and the empty key carry no marker and
    // still count as frames. The dice match ignores letter case and also finds the word inside
    // "Classic.FakeVanityDice".
    for (const Case& c : {Case{"Paws.VanityDice", VanityItemType::VanityDice}, Case{"PAWS.VANITYDICE", VanityItemType::VanityDice},
                          Case{"Classic.FakeVanityDice", VanityItemType::VanityDice},
                          Case{"ArtCol.VanityFrame.4", VanityItemType::VanityFrames},
                          Case{"Legendary.VF.1", VanityItemType::VanityFrames}, Case{"Stars", VanityItemType::VanityFrames},
                          Case{"", VanityItemType::VanityFrames}})
        EXPECT_EQ(VanityItem(c.key).VanityDomain(), c.domain) << c.key;
    EXPECT_STREQ(VanityDomainText(VanityItemType::VanityDice), "VanityDice");
    EXPECT_STREQ(VanityDomainText(VanityItemType::VanityFrames), "VanityFrames");

    // A new key is worked out again.
    VanityItem item("Paws.VanityDice");
    // The domain is read once before the key changes, so a result remembered from the first key
    // would fail the check after SetCommodityKey.
    EXPECT_EQ(item.VanityDomain(), VanityItemType::VanityDice);
    item.SetCommodityKey("Paws.VanityFrame.1");
    EXPECT_EQ(item.VanityDomain(), VanityItemType::VanityFrames);
}

TEST(VanityItemTest, OnlyTheTwoSocialConnectItemsAreFacebookItems) {
    EXPECT_TRUE(VanityItem("Social.VanityDice").IsFacebook());
    EXPECT_TRUE(VanityItem("Social.VanityFrame.1").IsFacebook());
    EXPECT_FALSE(VanityItem("Social.VanityFrame.2").IsFacebook());
    // Unlike the dice domain, this comparison respects letter case.
    EXPECT_FALSE(VanityItem("social.vanitydice").IsFacebook());
}

TEST(VanityItemTest, ItemsAreEqualByKeyAndHashAlike) {
    VanityItem a("Paws.VanityDice");
    VanityItem b("Paws.VanityDice");
    // Only the name differs between the two items, so the equality below rests on the key alone.
    b.SetCommodityName("Paws");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == VanityItem("paws.vanitydice"));
    EXPECT_EQ(a.HashCode(), b.HashCode());
    // Two objects with an empty key have to hash alike, or the set below could keep both of them.
    EXPECT_EQ(VanityItem("").HashCode(), VanityItem("").HashCode());

    std::unordered_set<std::shared_ptr<const VanityItem>, VanityItemKeyHash, VanityItemKeyEqual> items;
    items.insert(std::make_shared<VanityItem>("Paws.VanityDice"));
    items.insert(std::make_shared<VanityItem>("Paws.VanityDice"));
    items.insert(std::make_shared<VanityItem>(""));
    items.insert(std::make_shared<VanityItem>(""));
    items.insert(nullptr);
    // Five inserts leave three entries: one for the Paws pair, one for the pair with empty keys
    // and one for null. A null pointer is thus an entry of its own, distinct from an item whose
    // key is empty.
    EXPECT_EQ(items.size(), 3u);
    EXPECT_FALSE(VanityItemKeyEqual{}(std::make_shared<VanityItem>(""), nullptr));
}

TEST(VanityItemTest, WithNameNamesTheSameItem) {
    VanityItem item("Paws.VanityDice");
    // WithName changes the item in place and returns a reference to it. It makes no copy, so other
    // holders of the same item see the new name too.
    VanityItem& named = item.WithName("Paws");
    EXPECT_EQ(&named, &item);
    EXPECT_EQ(item.CommodityName(), "Paws");
    EXPECT_EQ(VanityItem("X").CommodityName(), "");
}

// Sets only the key and the name. Rank and frame fields keep their defaults, so each test adds
// just the fields it examines.
std::shared_ptr<DiceCommodityDto> Commodity(const char* key, const char* name) {
    auto commodity = std::make_shared<DiceCommodityDto>();
    commodity->Key = key;
    commodity->Name = name;
    return commodity;
}

TEST(VanityItemTest, AManifestRecordGivesKeyNameRankAndFrameMetadataOnlyWithBothFrameFields) {
    auto frame = Commodity("Legendary.VanityFrame.2", "Legendary II");
    frame->FeaturePriority = 4;
    frame->FrameName = "Legendary";
    frame->FrameLevel = 2;
    const auto item = VanityItem::FromCommodityDto(*frame);
    EXPECT_EQ(item->CommodityKey(), "Legendary.VanityFrame.2");
    EXPECT_EQ(item->CommodityName(), "Legendary II");
    EXPECT_EQ(item->FeaturePriority, 4);
    ASSERT_TRUE(item->VanityFramesMetadata);
    EXPECT_EQ(item->VanityFramesMetadata->FrameName, "Legendary");
    EXPECT_EQ(item->VanityFramesMetadata->FrameLevel, 2);
    // A manifest record carries no unlock date; the date comes in only when an item is made from
    // an inventory line.
    EXPECT_FALSE(item->UnlockDate);
    EXPECT_FALSE(item->IsAlwaysAvailable);

    // The records below each lack one half of the pair: first a family without a level, then a
    // level without a family, then a level with an empty family name. None of them may yield
    // partial metadata.
    auto noLevel = Commodity("Legendary.VanityFrame.1", "Legendary");
    noLevel->FrameName = "Legendary";
    EXPECT_FALSE(VanityItem::FromCommodityDto(*noLevel)->VanityFramesMetadata);
    auto noName = Commodity("Plain.VanityFrame.1", "Plain");
    noName->FrameLevel = 1;
    EXPECT_FALSE(VanityItem::FromCommodityDto(*noName)->VanityFramesMetadata);
    noName->FrameName = "";
    EXPECT_FALSE(VanityItem::FromCommodityDto(*noName)->VanityFramesMetadata) << "an empty family is none";
    EXPECT_FALSE(VanityItem::FromCommodityDto(*Commodity("Paws.VanityDice", "Paws"))->FeaturePriority);
}

// Switches the process-wide file persistence of the local storage off while the test sets a
// commodity manifest. TearDown sets the switch to true and does not restore a saved value, so the
// fixture counts on persistence being on beforehand.
class VanityItemFromInventoryTest : public ::testing::Test {
protected:
    void SetUp() override { Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false; }
    void TearDown() override { Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true; }
};

TEST_F(VanityItemFromInventoryTest, AnInventoryLineGivesTheManifestsItemOrOneNamedByTheLineUnlockedAtItsDate) {
    auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>();
    auto paws = Commodity("Paws.VanityDice", "Paws from the manifest");
    paws->FeaturePriority = 2;
    (*all)["Paws.VanityDice"] = paws;
    // The service is a singleton, and the manifest has to be in it before the first
    // FromInventoryItem call, which looks the line's key up there.
    Commodities::Instance().SetCommodityManifest(std::make_shared<Manifest>(all));

    const Common::DateTime modified = Common::DateTime::UnixEpoch();
    Common::InventoryInfo known;
    known.CommodityKey = "Paws.VanityDice";
    known.CommodityName = "Paws from the inventory";
    known.ModifiedDate = modified;
    const auto fromManifest = VanityItem::FromInventoryItem(known);
    // The two names differ on purpose, to tell the sources apart: name and rank come from the
    // manifest, the unlock date from the line's ModifiedDate.
    EXPECT_EQ(fromManifest->CommodityName(), "Paws from the manifest");
    EXPECT_EQ(fromManifest->FeaturePriority, 2);
    EXPECT_EQ(fromManifest->UnlockDate, modified);

    Common::InventoryInfo unknown;
    unknown.CommodityKey = "Ghost.VanityFrame.1";
    unknown.CommodityName = "Ghost";
    unknown.ModifiedDate = modified;
    const auto fromLine = VanityItem::FromInventoryItem(unknown);
    // No manifest record has this key, so the line's own key and name are used. The key does name
    // a frame, but a line has no family or level to give, hence no frame metadata.
    EXPECT_EQ(fromLine->CommodityKey(), "Ghost.VanityFrame.1");
    EXPECT_EQ(fromLine->CommodityName(), "Ghost");
    EXPECT_EQ(fromLine->UnlockDate, modified);
    EXPECT_FALSE(fromLine->VanityFramesMetadata);
}

TEST(VanityMetadataTest, DiceMetadataReadsDecimalTextAndAnythingElseAsZero) {
    struct Case {
        const char* priority;
        const char* rarity;
        int32_t expectedPriority;
        int32_t expectedRarity;
    };
    // The whole text has to be a decimal number that fits: "1.5", " 4" and "4 " give 0, and
    // 99999999999 lies above the int32 limit of 2147483647 and also gives 0, neither clamped nor
    // wrapped. The two fields are read apart, so "7" beside "x" gives 7 and 0.
    for (const Case& c : {Case{"7", "x", 7, 0}, Case{"-3", "12", -3, 12}, Case{"", "1.5", 0, 0}, Case{" 4", "4 ", 0, 0},
                          Case{"99999999999", "2", 0, 2}}) {
        const VanityDiceMetadata metadata(c.priority, c.rarity);
        EXPECT_EQ(metadata.FeaturePriority, c.expectedPriority) << c.priority;
        EXPECT_EQ(metadata.Rarity, c.expectedRarity) << c.rarity;
    }
    const VanityFramesMetadata frame("Legendary", 3);
    EXPECT_EQ(frame.FrameName, "Legendary");
    EXPECT_EQ(frame.FrameLevel, 3);
}

TEST(EquippedVanityItemsExtensionsTest, EachDomainReadsItsKeyOrItsPlaceholder) {
    using X = EquippedVanityItemsExtensions;
    // The dice and frame getters fall back to a placeholder key, while the lookup by domain
    // reports a missing key as no value. Callers of the latter have to handle that themselves.
    EXPECT_EQ(X::GetCommodityKeyForVanityDice(nullptr), "Classic.FakeVanityDice");
    EXPECT_EQ(X::GetCommodityKeyForVanityFrame(nullptr), "VanityFrame.default");
    EXPECT_FALSE(X::GetCommodityKeyForDomain(nullptr, "VanityDice"));

    Common::EquippedVanityItems noMap;
    // A record whose map is null has to behave like no record at all.
    noMap.Items = nullptr;
    EXPECT_FALSE(X::GetCommodityKeyForDomain(&noMap, "VanityDice"));
    EXPECT_EQ(X::GetCommodityKeyForVanityFrame(&noMap), "VanityFrame.default");

    Common::EquippedVanityItems equipped;
    (*equipped.Items)["VanityDice"] = "Paws.VanityDice";
    EXPECT_EQ(X::GetCommodityKeyForDomain(&equipped, "VanityDice"), "Paws.VanityDice");
    EXPECT_FALSE(X::GetCommodityKeyForDomain(&equipped, "VanityFrames"));
    EXPECT_EQ(X::GetCommodityKeyForVanityDice(&equipped), "Paws.VanityDice");
    EXPECT_EQ(X::GetCommodityKeyForVanityFrame(&equipped), "VanityFrame.default");
    (*equipped.Items)["VanityFrames"] = std::nullopt;
    // The entry exists but holds no key, which counts the same as a missing entry.
    EXPECT_EQ(X::GetCommodityKeyForVanityFrame(&equipped), "VanityFrame.default");
}

}  // namespace
