// The endpoint table of the store, purchases, the inventory and scratchers
// (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

namespace Scratchers = Game::ScratchersV2;
// Both rows that send a PurchaseRequest pass this text as the last argument of BodyOf; the other
// rows of the table with a body leave that argument out.
constexpr const char* PurchaseMapping = "the field numbers of purchases";

// A nullptr list and an empty list are different inputs here. In the GetStore rows a null list
// leaves its key out of the query altogether, while an empty list still writes the key with an
// empty value, so a caller of this helper must pick between them on purpose.
Common::StoreListRequest Listing(RecordModel::List<std::string> overrides, RecordModel::List<std::string> targeted) {
    Common::StoreListRequest r;
    r.StoreFrontMappingOverrides = std::move(overrides);
    r.TargetedScheduledStoreFronts = std::move(targeted);
    return r;
}

TEST_F(EndpointTableTest, StoreInventoryAndScratchers) {
    DiceNetworkRequestFactory f;
    auto none = NoReply();
    using RecordModel::MakeList;
    const auto variables = std::make_shared<Common::StorefrontVariablesRequest>();
    // The body is expected to show a map entry as a nested message with Key and Value. The space
    // in "B 2" stays as it is, since body text is not escaped the way route arguments are.
    variables->StorefrontVariableValues = RecordModel::MakeMap<std::string, std::string>({{"Mapping", "B 2"}});
    // IsDebug is not set on this record, yet the expected body ends with "IsDebug: false": a bool
    // that was left alone is still written. PurchaseInternal takes just a listing name, and its
    // row expects "_" for both the receipt data and the signature.
    const auto purchase = std::make_shared<Common::PurchaseRequest>();
    purchase->StoreListingName = "gems.100";
    // The quotes inside the receipt test text escaping: the expected body prints them as \", and
    // the raw string literal in the row keeps those backslashes literally.
    purchase->StoreReceiptData = "{\"receipt\":1}";
    purchase->StoreReceiptSignature = "sig==";
    // Just the first item of a list reaches the query: {"a", "b"} with version "7" gives
    // "StoreFrontMappingOverrides=a&version=7", and "b" is dropped. These three requests are named
    // locals because GetStore takes them by address.
    const auto firstOnly = Listing(MakeList<std::string>({"a", "b"}), nullptr);
    // Here the overrides are null and vanish, while the empty target list leaves
    // "TargetedScheduledStoreFronts=". The missing version is treated like the empty list, not
    // like the null one, and leaves "version=".
    const auto emptyTargets = Listing(nullptr, MakeList<std::string>({}));
    // With both lists present the order is overrides, targets, version. The space in "x y" is
    // expected unescaped in the query text, whereas the "t 1" of GetScratcherV2Type becomes
    // "t%201" in its route.
    const auto both = Listing(MakeList<std::string>({"x y"}), MakeList<std::string>({"t1", "t2"}));
    const auto store = ReplyOf<Common::StoreResponseDto>("StoreResponseDto");
    const auto bought = ReplyOf<Common::PurchaseResponse>("PurchaseResponse");
    const auto scratchers = ReplyOf<Scratchers::ScratchersResponse>("ScratchersResponse");
    // Redeeming one scratcher and the legacy redeem by count expect this reply type; redeeming a
    // list of ids expects the same ScratchersResponse as reading the scratchers.
    const auto prizeBox = ReplyOf<Common::PrizeBoxes::PrizeBoxDto>("PrizeBoxDto");
    // The 500 milliseconds must come out as seven fractional digits, ".5000000", and the UTC kind
    // as a final "Z" in the "before" parameter.
    const auto halfPast = Common::DateTime(2018, 3, 5, 14, 7, 9, 500, Common::DateTimeKind::Utc);
    // A missing argument does not have one meaning for all endpoints: "limit" and "before"
    // disappear when not given, RedeemMyScratcherV2 keeps "context=" with an empty value, and
    // RedeemScratcher without a key ends its route in a bare slash. Lists differ as well:
    // GetMyScratchersV2ByIds joins them as "ids=s1,s2", while RedeemMyScratchersV2 repeats the Ids
    // field in its body.
    Run({
        {"GetProducts sends the caller's variables", f.GetProducts(variables, none), HttpMethod::Post, "iap/all",
         Priority::High, false, "", "<none>", ReplyOf<Common::CommodityListAllResponse>("CommodityListAllResponse"),
         BodyOf<Common::StorefrontVariablesRequest>(
             "StorefrontVariablesRequest", "dice.endpointcheck.StorefrontVariablesRequest",
             R"(StorefrontVariableValues { Key: "Mapping" Value: "B 2" })")},
        {"GetStore: the first item of a list, then version", f.GetStore("7", &firstOnly, none), HttpMethod::Get,
         "store", Priority::Alone, false, "", "StoreFrontMappingOverrides=a&version=7", store, NoBody()},
        {"GetStore: an empty list as an empty value", f.GetStore(std::nullopt, &emptyTargets, none), HttpMethod::Get,
         "store", Priority::Alone, false, "", "TargetedScheduledStoreFronts=&version=", store, NoBody()},
        {"GetStore with both lists", f.GetStore("3", &both, none), HttpMethod::Get, "store", Priority::Alone, false,
         "", "StoreFrontMappingOverrides=x y&TargetedScheduledStoreFronts=t1&version=3", store, NoBody()},
        {"Purchase sends the caller's record", f.Purchase(purchase, none), HttpMethod::Post, "store/purchase",
         Priority::High, false, "", "<none>", bought,
         BodyOf<Common::PurchaseRequest>(
             "PurchaseRequest", "dice.wirecheck.PurchaseRequest",
             R"(StoreListingName: "gems.100" StoreReceiptData: "{\"receipt\":1}" StoreReceiptSignature: "sig==" IsDebug: false)",
             PurchaseMapping)},
        {"PurchaseInternal", f.PurchaseInternal("frame.7", none), HttpMethod::Post, "store/internal/purchase",
         Priority::High, false, "", "<none>", bought,
         BodyOf<Common::PurchaseRequest>(
             "PurchaseRequest", "dice.wirecheck.PurchaseRequest",
             R"(StoreListingName: "frame.7" StoreReceiptData: "_" StoreReceiptSignature: "_" IsDebug: false)",
             PurchaseMapping)},
        {"GetMyInventory keeps its leading slash", f.GetMyInventory(none), HttpMethod::Get, "/inventory/me/inventory",
         Priority::High, false, "", "<none>", ReplyOf<Common::InventoryResponse>("InventoryResponse"), NoBody()},
        {"GetScratchersManifest", f.GetScratchersManifest(none), HttpMethod::Get, "scratchers/manifest",
         Priority::High, false, "", "<none>", ReplyOf<Common::ScratcherManifestResponse>("ScratcherManifestResponse"),
         NoBody()},
        {"RedeemScratcher with no key", f.RedeemScratcher(std::nullopt, none), HttpMethod::Post, "scratchers/redeem/",
         Priority::High, false, "", "<none>", ReplyOf<Common::RedeemScratcherResponse>("RedeemScratcherResponse"),
         NoBody()},
        {"RedeemScratcher, the key escaped", f.RedeemScratcher("sc/1?x", none), HttpMethod::Post,
         "scratchers/redeem/sc%2F1%3Fx", Priority::High, false, "", "<none>",
         ReplyOf<Common::RedeemScratcherResponse>("RedeemScratcherResponse"), NoBody()},
        {"GetScratchersV2Types keeps its leading slash", f.GetScratchersV2Types(none), HttpMethod::Get,
         "/scratchers/v2/types", Priority::High, false, "", "<none>",
         ReplyOf<Scratchers::ScratcherTypesResponse>("ScratcherTypesResponse"), NoBody()},
        {"GetScratcherV2Type", f.GetScratcherV2Type("t 1", none), HttpMethod::Get, "scratchers/v2/type/t%201",
         Priority::High, false, "", "<none>", ReplyOf<Scratchers::ScratcherTypeDto>("ScratcherTypeDto"), NoBody()},
        {"GetMyScratchersV2 with neither: an empty map", f.GetMyScratchersV2(std::nullopt, std::nullopt, none),
         HttpMethod::Get, "me/scratchers/v2/", Priority::High, false, "", "", scratchers, NoBody()},
        {"GetMyScratchersV2 with a limit", f.GetMyScratchersV2(20, std::nullopt, none), HttpMethod::Get,
         "me/scratchers/v2/", Priority::High, false, "", "limit=20", scratchers, NoBody()},
        {"GetMyScratchersV2 before a UTC time", f.GetMyScratchersV2(std::nullopt, halfPast, none), HttpMethod::Get,
         "me/scratchers/v2/", Priority::High, false, "", "before=2018-03-05T14:07:09.5000000Z", scratchers, NoBody()},
        {"RedeemMyScratchersV2", f.RedeemMyScratchersV2(MakeList<std::string>({"s1", "s2"}), "RedeemAll", none),
         HttpMethod::Post, "me/scratchers/v2/redeem", Priority::High, false, "", "context=RedeemAll", scratchers,
         BodyOf<Scratchers::RedeemScratchersRequest>("RedeemScratchersRequest",
                                                     "dice.endpointcheck.RedeemScratchersRequest",
                                                     R"(Ids: "s1" Ids: "s2")")},
        {"RedeemMyScratcherV2 without a context", f.RedeemMyScratcherV2("s/1", std::nullopt, none), HttpMethod::Post,
         "me/scratchers/v2/redeem/s%2F1", Priority::High, false, "", "context=", prizeBox, NoBody()},
        {"GetMyScratchersV2Legacy", f.GetMyScratchersV2Legacy(none), HttpMethod::Get, "me/scratchers/v2/legacy",
         Priority::High, false, "", "<none>",
         ReplyOf<Scratchers::LegacyScratcherCountResponse>("LegacyScratcherCountResponse"), NoBody()},
        {"RedeemMyScratchersV2Legacy", f.RedeemMyScratchersV2Legacy(3, none), HttpMethod::Post,
         "me/scratchers/v2/legacy/redeem", Priority::High, false, "", "count=3", prizeBox, NoBody()},
        {"GetMyScratchersV2ByIds", f.GetMyScratchersV2ByIds(MakeList<std::string>({"s1", "s2"}), none),
         HttpMethod::Get, "me/scratchers/v2/get", Priority::High, false, "", "ids=s1,s2", scratchers, NoBody()},
        {"GetMyScratchersV2ByIds with an empty list", f.GetMyScratchersV2ByIds(MakeList<std::string>({}), none),
         HttpMethod::Get, "me/scratchers/v2/get", Priority::High, false, "", "ids=", scratchers, NoBody()},
    });
}

// The suffix depends on the kind of the time: UTC ends in "Z", a time built without a kind has no
// suffix, and a local time ends in a numeric offset.
TEST(GameRequestFactoryForms, RoundTripDatesCarryTheirZone) {
    using Common::DateTime;
    using Common::DateTimeKind;
        EXPECT_EQ(DiceNetworkRequestFactory::RoundTripText(DateTime(2018, 3, 5, 14, 7, 9, 500, DateTimeKind::Utc)),
              "2018-03-05T14:07:09.5000000Z");
    // Adding 1234567 ticks to midnight must give ".1234567", so one tick is 100 nanoseconds and
    // none of the seven digits may be rounded away.
    EXPECT_EQ(DiceNetworkRequestFactory::RoundTripText(DateTime(DateTime(2018, 3, 5).Ticks() + 1234567)),
              "2018-03-05T00:00:00.1234567");
    // A local time names the device zone's offset at that moment.
    const std::string local = DiceNetworkRequestFactory::RoundTripText(DateTime(2018, 3, 5, 14, 7, 9, 0, DateTimeKind::Local));
    // The length is 19 characters up to the seconds, 8 for the point and seven digits, and 6 for
    // an offset such as "+01:00". It is an ASSERT because the lines below index into the text. A
    // "Z" would make 28 characters, so even a device on UTC has to write its offset in numbers.
    ASSERT_EQ(local.size(), 33u) << local;
    EXPECT_EQ(local.substr(0, 27), "2018-03-05T14:07:09.0000000");
    // The offset itself depends on the machine that runs the test, so just its form is checked:
    // the sign at index 27 and the colon at index 30.
    EXPECT_TRUE(local[27] == '+' || local[27] == '-') << local;
    EXPECT_EQ(local[30], ':') << local;
}

}  // namespace
}  // namespace EndpointTables
