// The device's copy of the store ("CachedStorefronts-v3.dat", one StoreDto as
// the root) through LocalStorage and the protocol-buffer serializer.

#include <gtest/gtest.h>

#include "core/masking/ObfuscatorUtility.h"
#include "records/economy/StoreRecords.h"
#include "records/model/Dump.h"
#include "services/storage/LocalStorage.h"
#include "tests/services/ModelStorageFixture.h"
#include "devserver/ProtoBytes.h"

using namespace Duvevoze::Client::Services;
using namespace Duvevoze::Common;

namespace {

using Dice::Testing::FileBytes;
using RecordModel::Ptr;

// Builds one storefront with a single listing, from the inside out. The listing's name goes on
// both the entry and its SKU, and the fallback adds a suffix: "c1" gives "c1-fallback".
Ptr<StoreFrontMappingDto> Storefront(const std::string& name, const std::string& listing) {
    auto sku = std::make_shared<StoreListingSkuDto>();
    sku->Name = listing;
    // The zero is set on purpose, while the fallback below leaves its limit unset. The expected
    // bytes tell the two apart: the SKU has field 5 with 0, the fallback has no field 5.
    sku->PurchaseLimitPerCustomer = 0;
    sku->FallbackListing = std::make_shared<StoreListingSkuDto>();
    sku->FallbackListing->Name = listing + "-fallback";
    auto entry = std::make_shared<StoreFrontStoreListingDto>();
    entry->Name = listing;
    entry->StoreListing = sku;
    auto mapping = std::make_shared<StoreFrontMappingDto>();
    mapping->StoreFront = std::make_shared<StoreFrontDto>();
    mapping->StoreFront->Name = name;
    mapping->StoreFront->Listings = RecordModel::MakeList<Ptr<StoreFrontStoreListingDto>>({entry});
    mapping->StoreFront->DisplayDetails = RecordModel::MakeMap<std::string, RecordModel::Text>({{"tab", name}});
    return mapping;
}

class StorefrontsFileTest : public Dice::Testing::ModelStorageTestBase {};

}  // namespace

TEST_F(StorefrontsFileTest, TwoStorefrontsAreWrittenScrambledAndReadBackEqual) {
    EXPECT_EQ(StoreDto::StorageFileName, "CachedStorefronts-v3.dat");
    const auto path = PathOf(StoreDto::StorageFileName);
    auto store = std::make_shared<StoreDto>();
    store->Version = "7";
    // The keys are given in sorted order, the same order in which the expected bytes list them.
    store->StoreFronts = RecordModel::MakeMap<std::string, Ptr<StoreFrontMappingDto>>(
        {{"coins", Storefront("Coins", "c1")}, {"rolls", Storefront("Rolls", "r1")}});
    // The epoch as the file keeps it: the date message carries no kind.
    store->StoreFronts->at("rolls")->EndDate = DateTime(DateTime::UnixEpochTicks);
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, store, [&] { saved = true; });
    WaitFor(saved);

    // The same store written field by field outside the model (the map in key order).
    using Dice::Testing::ProtoWriter;
    // Mirrors Storefront in raw bytes, so a change to that helper needs the same change here. A
    // map entry is a small message with the key in field 1 and the value in field 2, as in
    // details.
    auto front = [](const std::string& name, const std::string& listing) {
        const auto fallback = ProtoWriter().String(1, listing + "-fallback");
        const auto sku = ProtoWriter().String(1, listing).Int32(5, 0).Message(7, fallback);
        const auto entry = ProtoWriter().String(1, listing).Message(2, sku);
        const auto details = ProtoWriter().String(1, "tab").String(2, name);
        return ProtoWriter().String(1, name).Message(2, entry).Message(3, details);
    };
    // Coins has no dates and therefore only field 1. Rolls also has field 3, an empty message,
    // because its end date is the epoch and the distance from it is zero.
    const auto coins = ProtoWriter().Message(1, front("Coins", "c1"));
    const auto rolls = ProtoWriter().Message(1, front("Rolls", "r1")).Message(3, ProtoWriter());
    // The map is stored as a repeated field 1 with one key and value pair per storefront; the
    // version follows in field 2.
    const auto root = ProtoWriter()
                          .Message(1, ProtoWriter().String(1, "coins").Message(2, coins))
                          .Message(1, ProtoWriter().String(1, "rolls").Message(2, rolls))
                          .String(2, "7");
    const auto onDisk = FileBytes(path);
    const auto& expected = root.Data();
    // The file may be longer than the expected bytes, but not shorter, or the loop would read past
    // its end. Anything after the compared part is left to the read-back.
    ASSERT_GE(onDisk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(onDisk[i], Duvevoze::Common::ObfuscatorUtility::Obfuscate(expected[i])) << i;

    const auto back = LocalStorage::GetObject<StoreDto>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(RecordModel::Dump(*back), RecordModel::Dump(*store));
    ASSERT_EQ(back->StoreFronts->size(), 2u);
    // A reference into the record that back owns; it is valid as long as back is.
    const auto& listing = (*back->StoreFronts->at("coins")->StoreFront->Listings)[0]->StoreListing;
    EXPECT_EQ(listing->FallbackListing->Name, "c1-fallback");
    // The explicit zero survives the read.
    EXPECT_EQ(listing->PurchaseLimitPerCustomer, 0);
    EXPECT_EQ(back->StoreFronts->at("rolls")->EndDate, DateTime::UnixEpoch());
    // StartDate was not set and has no value, while EndDate on the line above came from an empty
    // message and does have one. Presence of the field, not its content, makes the difference.
    EXPECT_FALSE(back->StoreFronts->at("rolls")->StartDate.has_value());
}

// A map without entries takes no bytes in this format, so the file cannot say whether the map was
// empty or missing. For this record the read gives null, and code that uses StoreFronts has to
// check for it.
TEST_F(StorefrontsFileTest, AStoreWithoutStorefrontsReadsBackWithoutAMap) {
    const auto path = PathOf(StoreDto::StorageFileName);
    auto store = std::make_shared<StoreDto>();
    store->Version = "1";
    bool saved = false;
    LocalStorage::SaveObjectAsync(path, store, [&] { saved = true; });
    WaitFor(saved);
    const auto back = LocalStorage::GetObject<StoreDto>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StoreFronts, nullptr);
    EXPECT_EQ(back->Version, "1");
}
