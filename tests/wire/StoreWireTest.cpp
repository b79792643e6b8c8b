// Purchases, restores, store listings, storefronts and subscription
// purchases, byte for byte.

#include <gtest/gtest.h>

#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::ProtoReader;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// `levels` fields 7 (FallbackListing) nested in one another, the innermost empty.
std::string NestedFallbacks(int levels) {
    std::string body;
    for (int i = 0; i < levels; ++i) {
        std::string outer;
        outer.push_back('\x3A');
        size_t length = body.size();
        while (length >= 0x80) {
            outer.push_back(static_cast<char>(0x80 | (length & 0x7F)));
            length >>= 7;
        }
        outer.push_back(static_cast<char>(length));
        body = outer + body;
    }
    return body;
}

TEST(StoreWire, PurchaseBodiesKeepReceiptsAsGiven) {
    PurchaseRequest nameOnly;
    nameOnly.StoreListingName = "a";
    ExpectGolden(nameOnly, "0A 01 61 20 00");
    PurchaseRequest full;
    full.StoreListingName = "a";
    full.StoreReceiptData = "{\"r\":1}\n";
    full.StoreReceiptSignature = "";
    full.IsDebug = true;
    full.TransactionId = "t";
    auto back = ExpectGolden(full, "0A 01 61 12 08 7B 22 72 22 3A 31 7D 0A 1A 00 20 01 2A 01 74");
    EXPECT_EQ(back->StoreReceiptData, "{\"r\":1}\n");
    EXPECT_EQ(back->StoreReceiptSignature, "");

    // The subscription purchase: the base fields exactly as the base writes them, then 101 and 102.
    SubscriptionPurchaseRequest subscription;
    subscription.StoreListingName = "a";
    subscription.StoreReceiptData = "{\"r\":1}\n";
    subscription.StoreReceiptSignature = "";
    subscription.IsDebug = true;
    subscription.TransactionId = "t";
    ExpectGolden(subscription, "0A 01 61 12 08 7B 22 72 22 3A 31 7D 0A 1A 00 20 01 2A 01 74 A8 06 00");
    subscription.IsTrial = false;
    auto trial = ExpectGolden(subscription, "0A 01 61 12 08 7B 22 72 22 3A 31 7D 0A 1A 00 20 01 2A 01 74 A8 06 00 B0 06 00");
    EXPECT_EQ(trial->IsTrial, false);
    EXPECT_FALSE(Decode<SubscriptionPurchaseRequest>(Hex("A8 06 01"))->IsTrial.has_value());

    // Each mapping takes its own exact type only.
    EXPECT_THROW(Encode<PurchaseRequest>(subscription), UnexpectedSubTypeException);
    PurchaseResponse plain;
    EXPECT_EQ(Encode(plain), "");
    EXPECT_THROW(Encode<PurchaseResponse>(SubscriptionPurchaseResponse{}), UnexpectedSubTypeException);
}

TEST(StoreWire, PurchaseCreationBodyAndItsStrictStore) {
    BasePurchaseCreateRequest request;
    ExpectGolden(request, "08 00 10 00 18 00 38 00");
    request.Store = PlatformStore::Flexion;
    request.StoreUserId = "u";
    request.StoreReceiptData = "r";
    request.StoreReceiptSignature = "s";
    request.AutoRedeem = true;
    ExpectGolden(request, "08 00 10 00 18 05 22 01 75 2A 01 72 32 01 73 38 01");
    EXPECT_THROW(Decode<BasePurchaseCreateRequest>(Hex("18 06")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<BasePurchaseCreateRequest>(Hex("18 FF FF FF FF FF FF FF FF FF 01")), UndeclaredEnumValueException);
    request.Store = static_cast<PlatformStore>(6);
    EXPECT_THROW(Encode(request), UndeclaredEnumValueException);
}

TEST(StoreWire, ListingsLimitsAndNesting) {
    StoreListingSkuDto listing;
    EXPECT_EQ(Encode(listing), "");
    listing.PurchaseLimitPerCustomer = 0;
    auto back = ExpectGolden(listing, "28 00");
    EXPECT_EQ(back->PurchaseLimitPerCustomer, 0);
    EXPECT_FALSE(Decode<StoreListingSkuDto>(ByteVector{})->PurchaseLimitPerCustomer.has_value());

    // Two levels of FallbackListing.
    StoreListingSkuDto outer;
    outer.Name = "a";
    outer.FallbackListing = Make<StoreListingSkuDto>();
    outer.FallbackListing->FallbackListing = Make<StoreListingSkuDto>();
    back = ExpectGolden(outer, "0A 01 61 3A 02 3A 00");
    ASSERT_NE(back->FallbackListing, nullptr);
    ASSERT_NE(back->FallbackListing->FallbackListing, nullptr);
    EXPECT_EQ(back->FallbackListing->FallbackListing->FallbackListing, nullptr);

    // Every related listing and the maps, one of each.
    StoreListingSkuDto related;
    related.OriginalListing = Make<StoreListingSkuDto>();
    related.SecondaryListing = Make<StoreListingSkuDto>();
    related.DisplayDetails = MakeMap<std::string, Text>({{"k", "v"}});
    related.ExtraCredit->emplace("x", nullptr);
    back = ExpectGolden(related, "32 00 42 06 0A 01 6B 12 01 76 4A 00 52 03 0A 01 78");
    EXPECT_EQ(back->ExtraCredit->at("x"), nullptr);
    // A display setting without a value travels as its key alone and comes back without one.
    StoreListingSkuDto valueless;
    valueless.DisplayDetails = MakeMap<std::string, Text>({{"k", std::nullopt}});
    back = ExpectGolden(valueless, "42 03 0A 01 6B");
    ASSERT_EQ(back->DisplayDetails->count("k"), 1u);
    EXPECT_FALSE(back->DisplayDetails->at("k").has_value());
    StoreFrontDto front;
    front.DisplayDetails = MakeMap<std::string, Text>({{"tab", std::nullopt}});
    EXPECT_FALSE(Decode<StoreFrontDto>(Encode(front))->DisplayDetails->at("tab").has_value());

    EXPECT_THROW(Decode<StoreListingSkuDto>(Hex("42 06 0A 01 6B 12 01 76 42 06 0A 01 6B 12 01 77")), ProtoException);
    EXPECT_THROW(Decode<StoreListingSkuDto>(Hex("42 03 12 01 76")), ProtoException);
}

TEST(StoreWire, SelfNestingStopsAtTheReadersLimit) {
    // The reader takes the listing and 63 fallbacks below it (64 nested messages), not one more.
    auto deepest = Decode<StoreListingSkuDto>(NestedFallbacks(ProtoReader::MaxDepth));
    int depth = 0;
    for (auto at = deepest->FallbackListing; at; at = at->FallbackListing) ++depth;
    EXPECT_EQ(depth, ProtoReader::MaxDepth);
    EXPECT_THROW(Decode<StoreListingSkuDto>(NestedFallbacks(ProtoReader::MaxDepth + 1)), ProtoException);
    // Far deeper input fails the same way, long before the stack could run out.
    EXPECT_THROW(Decode<StoreListingSkuDto>(NestedFallbacks(5000)), ProtoException);

    // The same in the cached store's root: store -> entry -> mapping -> front -> listing entry -> listing.
    StoreDto store;
    store.StoreFronts = MakeMap<std::string, Ptr<StoreFrontMappingDto>>();
    auto mapping = Make<StoreFrontMappingDto>();
    mapping->StoreFront = Make<StoreFrontDto>();
    mapping->StoreFront->Listings = MakeList<Ptr<StoreFrontStoreListingDto>>({Make<StoreFrontStoreListingDto>()});
    (*mapping->StoreFront->Listings)[0]->StoreListing = Decode<StoreListingSkuDto>(NestedFallbacks(59));
    store.StoreFronts->emplace("f", mapping);
    const std::string bytes = EncodeRoot(std::any(std::make_shared<StoreDto>(store)));
    EXPECT_NE(DecodeRoot<Ptr<StoreDto>>(ToHex(bytes)), nullptr);
    // One more level: the writer refuses it, as the reader would.
    (*mapping->StoreFront->Listings)[0]->StoreListing = Decode<StoreListingSkuDto>(NestedFallbacks(60));
    EXPECT_THROW(EncodeRoot(std::any(std::make_shared<StoreDto>(store))), ProtoException);
}

TEST(StoreWire, TheWriterStopsAtTheReadersLimit) {
    // 64 nested messages are written (and read back); 65 are refused.
    const auto deepest = Decode<StoreListingSkuDto>(NestedFallbacks(ProtoReader::MaxDepth));
    const std::string written = Encode(*deepest);
    EXPECT_NO_THROW(Decode<StoreListingSkuDto>(written));
    auto deeper = Make<StoreListingSkuDto>();
    deeper->FallbackListing = Decode<StoreListingSkuDto>(NestedFallbacks(ProtoReader::MaxDepth));
    EXPECT_THROW(Encode(*deeper), ProtoException);

    // A listing that holds itself fails with the model's error, not a stack overflow.
    auto loop = Make<StoreListingSkuDto>();
    loop->Name = "loop";
    loop->FallbackListing = loop;
    Zidavo::Client::Wire::ProtoWriter writer;
    EXPECT_THROW(Zidavo::Client::Wire::WriteRecord(*loop, writer), ProtoException);
    loop->FallbackListing = nullptr;  // no cycle left for the leak check
    // The failed write left the writer as it was: empty, at depth 0, usable.
    EXPECT_EQ(writer.Size(), 0u);
    EXPECT_EQ(writer.Depth(), 0);
    Zidavo::Client::Wire::WriteRecord(*deepest, writer);
    EXPECT_EQ(std::string(writer.Buffer()), written);
}

TEST(StoreWire, StorefrontsAndTheirEntries) {
    StoreFrontMappingDto mapping;
    mapping.StoreFront = Make<StoreFrontDto>();
    ExpectGolden(mapping, "0A 00");
    mapping.StartDate = DateTime::UnixEpoch();
    auto back = ExpectGolden(mapping, "0A 00 12 00");
    EXPECT_EQ(back->StartDate, DateTime::UnixEpoch());
    EXPECT_FALSE(back->EndDate.has_value());
    auto none = Decode<StoreFrontMappingDto>(Hex("0A 00"));
    EXPECT_FALSE(none->StartDate.has_value());
    EXPECT_FALSE(none->EndDate.has_value());

    // No storefront map: only the version, read back with StoreFronts null.
    StoreDto store;
    store.Version = "3";
    auto storeBack = ExpectGolden(store, "12 01 33");
    EXPECT_EQ(storeBack->StoreFronts, nullptr);
    // An entry without a value keeps its key; one without a key fails, as do repeated keys.
    auto keyOnly = Decode<StoreDto>(Hex("0A 03 0A 01 66"));
    ASSERT_EQ(keyOnly->StoreFronts->count("f"), 1u);
    EXPECT_EQ(keyOnly->StoreFronts->at("f"), nullptr);
    EXPECT_THROW(Decode<StoreDto>(Hex("0A 02 12 00")), ProtoException);
    EXPECT_THROW(Decode<StoreDto>(Hex("0A 03 0A 01 66 0A 03 0A 01 66")), ProtoException);
    EXPECT_THROW(Decode<StoreFrontDto>(Hex("1A 03 0A 01 6B 1A 03 0A 01 6B")), ProtoException);

    StoreFrontDto front;
    front.Listings = MakeList<Ptr<StoreFrontStoreListingDto>>({nullptr});
    EXPECT_THROW(Encode(front), NullReferenceException);

    // Purchase counts: a zero count is written; an entry without count reads 0.
    PurchaseCountsDto counts;
    counts.UserStoreListingPurchaseCounts = MakeMap<std::string, int32_t>({{"a", 0}});
    ExpectGolden(counts, "0A 05 0A 01 61 10 00");
    EXPECT_EQ(Decode<PurchaseCountsDto>(Hex("0A 03 0A 01 61"))->UserStoreListingPurchaseCounts->at("a"), 0);
}

TEST(StoreWire, SubscriptionRepliesRestoresAndProducts) {
    // Every date is written, the smallest included.
    ExpectGolden(SubscriptionPurchaseDetails{}, "0A 04 08 01 10 0F 12 04 08 01 10 0F 1A 04 08 01 10 0F");
    SubscriptionPurchaseResponse response;
    response.SubscriptionDetails = MakeMap<std::string, Ptr<SubscriptionPurchaseDetails>>({{"s", nullptr}});
    ExpectGolden(response, "AA 06 03 0A 01 73");
    EXPECT_THROW(Decode<SubscriptionPurchaseResponse>(Hex("AA 06 03 0A 01 73 AA 06 03 0A 01 73")), ProtoException);

    // Empty lists write nothing and read back as the constructor left them.
    RestoreResponse restore;
    restore.TransactionResponses = MakeList<Ptr<InventoryTransactionResponse>>();
    restore.RestoredStoreListings = MakeList<Ptr<StoreListingSkuDto>>();
    EXPECT_EQ(Encode(restore), "");
    auto restored = Decode<RestoreResponse>(ByteVector{});
    EXPECT_EQ(restored->TransactionResponses, nullptr);
    EXPECT_EQ(restored->RestoredStoreListings, nullptr);
    auto held = Make<RestoreResponse>();
    held->RestoredStoreListings = MakeList<Ptr<StoreListingSkuDto>>({Make<StoreListingSkuDto>()});
    Decode<RestoreResponse>(Hex("12 03 0A 01 62"), held);
    ASSERT_EQ(held->RestoredStoreListings->size(), 2u);
    EXPECT_EQ((*held->RestoredStoreListings)[1]->Name, "b");

    RestoreRequest restoreRequest;
    restoreRequest.StoreReceiptData = "r";
    ExpectGolden(restoreRequest, "0A 01 72");

    ProductIdsResponseDto products;
    products.ProductIds = MakeList<std::string>({"a", ""});
    products.Version = "v";
    ExpectGolden(products, "0A 01 61 0A 00 12 01 76");
}

TEST(StoreWire, RootsThroughTheirKeys) {
    CheckGolden({
        Golden<Response<PurchaseResponse>>(
            "purchase reply",
            [](Response<PurchaseResponse>& r) {
                r.IsSuccess = true;
                r.Data = Make<PurchaseResponse>();
                r.Data->PurchasedStoreListing = Make<StoreListingSkuDto>();
            },
            "10 01 AA 06 02 12 00"),
        Golden<Response<ProductIdsResponseDto>>(
            "product ids reply",
            [](Response<ProductIdsResponseDto>& r) {
                r.Data = Make<ProductIdsResponseDto>();
                r.Data->Version = "1";
            },
            "10 01 AA 06 03 12 01 31"),
        Golden<Response<StoreResponseDto>>(
            "store reply",
            [](Response<StoreResponseDto>& r) {
                r.Data = Make<StoreResponseDto>();
                r.Data->Store = Make<StoreDto>();
                r.Data->PurchaseCounts = Make<PurchaseCountsDto>();
            },
            "10 01 AA 06 04 0A 00 12 00"),
        Golden<Response<SubscriptionPurchaseResponse>>(
            "subscription reply",
            [](Response<SubscriptionPurchaseResponse>& r) { r.Data = Make<SubscriptionPurchaseResponse>(); },
            "10 01 AA 06 00"),
        Golden<PurchaseRequest>("purchase body", [](PurchaseRequest&) {}, "20 00"),
        Golden<StoreDto>("cache root", [](StoreDto& s) { s.Version = "1"; }, "12 01 31"),
    });
    // A store reply without a store map: the storefront manager falls back on its cached store.
    auto reply = DecodeRoot<Ptr<Response<StoreResponseDto>>>("10 01 AA 06 05 0A 03 12 01 31");
    EXPECT_EQ(reply->Data->Store->StoreFronts, nullptr);
    EXPECT_EQ(reply->Data->Store->Version, "1");
}

}  // namespace
}  // namespace WireTest
