// The endpoint table of settings, content, awards, commodities, the
// inventory, vanity items and video rewards (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

// Passed as the last argument of BodyOf by the three CompleteAward rows; the EquipItem row, the
// other one with a body, does without it.
constexpr const char* AwardMapping = "the field numbers of the achievement replies";

// The smallest vanity item that EquipItem accepts. It supplies a commodity key and nothing else,
// since the key is the one thing the expected body holds.
class Die : public Zidavo::Client::Modules::Networking::IVanityItem {
public:
    // The EquipItem row repeats this key in its expected body, so the two must change together.
    std::optional<std::string> CommodityKey() const override { return "Paws.VanityDice"; }
};

// Sets the id alone, because CompleteAward's body is expected to hold only Ids. Each call makes a
// new object, so the two achievements with id 4 in the table are separate objects with equal ids,
// and both must reach the body.
RecordModel::Ptr<Common::AchievementWithProgress> Achievement(int32_t id) {
    auto a = std::make_shared<Common::AchievementWithProgress>();
    a->SetId(id);
    return a;
}

// Checks the requests for settings, content, awards, commodities, inventory and video rewards, one
// row each, by giving Run the built request beside its expected method, route, priority, query,
// reply and body. Several calls appear more than once to fix how a missing, empty or repeated
// argument is sent. The calls don't agree on this, so a change to shared request code can be right
// for one row and break another.
TEST_F(EndpointTableTest, ContentAwardsAndInventory) {
    DiceNetworkRequestFactory f;
    auto none = NoReply();
    // EquipItem takes the item by address; as a local of the test it outlives the whole Run call.
    Die die;
    using Common::FidelityType;
    using Common::FormFactor;
    // Shared by the three video reward rows.
    const auto transaction = ReplyOf<Common::InventoryTransactionResponse>("InventoryTransactionResponse");
    // Shared by GetInventoryInfo and both GetVanityItemInventory rows, which all read the same
    // route.
    const auto inventory = ReplyOf<Common::InventoryGetResponse>("InventoryGetResponse");
    // Fetching awards and completing them answer with the same reply type, so four rows share
    // this.
    const auto awards = ReplyOf<Common::AchievementGetResponse>("AchievementGetResponse");
    // Missing values differ by call: GetContent without a version sends no map, while
    // GetAwardsManifest sends an empty version. An empty category also drops the map. A category
    // is escaped in a route, VanityDice/x?y becoming VanityDice%2Fx%3Fy, but listed raw in a
    // query, as in Vanity Frames. The 5 given to GetVanityItemInventory shows up in neither route
    // nor query. CompleteAward with an empty list still has a body, one without Ids, which is not
    // the same as NoBody. Equipping and unequipping share a route and differ in the method, PUT or
    // DELETE, and in the body.
    Run({
        {"GetSettings", f.GetSettings(none), HttpMethod::Get, "config", Priority::High, false, "", "<none>",
         ReplyOf<Common::SettingGetResponse>("SettingGetResponse"), NoBody()},
        {"GetWageringConfig", f.GetWageringConfig(none), HttpMethod::Get, "pvp-wagering/config", Priority::High, false,
         "", "<none>", ReplyOf<Game::PvPWageringConfigResponse>("PvPWageringConfigResponse"), NoBody()},
        {"GetContent without a version: no map", f.GetContent(FormFactor::Smartphone, FidelityType::High, {}, none),
         HttpMethod::Get, "content/Smartphone/High", Priority::Alone, false, "", "<none>",
         ReplyOf<Common::GetContentResponse>("GetContentResponse"), NoBody()},
        {"GetContent with a version", f.GetContent(FormFactor::Tablet, FidelityType::ExtraHigh, "v 3", none),
         HttpMethod::Get, "content/Tablet/ExtraHigh", Priority::Alone, false, "", "version=v 3",
         ReplyOf<Common::GetContentResponse>("GetContentResponse"), NoBody()},
        {"GetAwards", f.GetAwards(none), HttpMethod::Get, "me/achievements", Priority::High, false, "", "<none>",
         awards, NoBody()},
        {"GetAwardsManifest without a version: an empty one", f.GetAwardsManifest({}, none), HttpMethod::Get,
         "achievements/manifest", Priority::Alone, false, "", "version=",
         ReplyOf<Common::AchievementManifestResponseV2>("AchievementManifestResponseV2"), NoBody()},
        {"GetAwardsManifest", f.GetAwardsManifest("12", none), HttpMethod::Get, "achievements/manifest",
         Priority::Alone, false, "", "version=12",
         ReplyOf<Common::AchievementManifestResponseV2>("AchievementManifestResponseV2"), NoBody()},
        {"CompleteAward: every id in order, twice when listed twice",
         f.CompleteAward(RecordModel::MakeList<RecordModel::Ptr<Common::AchievementWithProgress>>(
                             {Achievement(4), Achievement(4), Achievement(-9)}),
                         none),
         HttpMethod::Post, "me/achievements/complete", Priority::High, false, "", "<none>", awards,
         BodyOf<Common::AchievementCompleteRequest>("AchievementCompleteRequest",
                                                    "dice.wirecheck.AchievementCompleteRequest",
                                                    "Ids: 4 Ids: 4 Ids: -9", AwardMapping)},
        {"CompleteAward with no achievements",
         f.CompleteAward(RecordModel::MakeList<RecordModel::Ptr<Common::AchievementWithProgress>>(), none),
         HttpMethod::Post, "me/achievements/complete", Priority::High, false, "", "<none>", awards,
         BodyOf<Common::AchievementCompleteRequest>(
             "AchievementCompleteRequest", "dice.wirecheck.AchievementCompleteRequest", "", AwardMapping)},
        {"CompleteAward by ids", f.CompleteAward(RecordModel::MakeList<int32_t>({7, 8}), none), HttpMethod::Post,
         "me/achievements/complete", Priority::High, false, "", "<none>", awards,
         BodyOf<Common::AchievementCompleteRequest>("AchievementCompleteRequest",
                                                    "dice.wirecheck.AchievementCompleteRequest", "Ids: 7 Ids: 8",
                                                    AwardMapping)},
        {"GetCommodityList with an empty category: no map", f.GetCommodityList("", none), HttpMethod::Get,
         "commodities", Priority::High, false, "", "<none>", ReplyOf<Common::CommoditiesResponse>("CommoditiesResponse"),
         NoBody()},
        {"GetCommodityList", f.GetCommodityList("VanityDice", none), HttpMethod::Get, "commodities", Priority::High,
         false, "", "commodityCategoryKeys=VanityDice", ReplyOf<Common::CommoditiesResponse>("CommoditiesResponse"),
         NoBody()},
        {"GetInventoryInfo", f.GetInventoryInfo(none), HttpMethod::Get, "inventory", Priority::High, false, "",
         "<none>", inventory, NoBody()},
        {"GetEquippedItems", f.GetEquippedItems(none), HttpMethod::Get, "me/vanity-items", Priority::High, false, "",
         "<none>", ReplyOf<Common::EquippedVanityItems>("EquippedVanityItems"), NoBody()},
        {"EquipItem, the category escaped", f.EquipItem("VanityDice/x?y", &die, none), HttpMethod::Put,
         "me/vanity-items/VanityDice%2Fx%3Fy", Priority::High, false, "", "<none>", PlainReply(),
         BodyOf<Game::DiceEquipVanityItemRequest>("DiceEquipVanityItemRequest",
                                                  "dice.wirecheck.DiceEquipVanityItemRequest",
                                                  R"(CommodityKey: "Paws.VanityDice")")},
        {"UnEquipItem on EquipItem's route", f.UnEquipItem("VanityDice/x?y", none), HttpMethod::Delete,
         "me/vanity-items/VanityDice%2Fx%3Fy", Priority::High, false, "", "<none>", PlainReply(), NoBody()},
        {"GetVanityItemInventory without a category", f.GetVanityItemInventory(5, std::nullopt, none),
         HttpMethod::Get, "inventory", Priority::High, false, "", "<none>", inventory, NoBody()},
        {"GetVanityItemInventory: the category as a query entry", f.GetVanityItemInventory(5, "Vanity Frames", none),
         HttpMethod::Get, "inventory", Priority::High, false, "", "commodityCategoryKey=Vanity Frames", inventory,
         NoBody()},
        {"RedeemIncentivizedVideoBonusRolls", f.RedeemIncentivizedVideoBonusRolls(none), HttpMethod::Post,
         "offerwall/redeem/video-incentives/bonus-rolls", Priority::High, false, "", "<none>", transaction, NoBody()},
        {"RedeemIncentivizedVideoScratchers", f.RedeemIncentivizedVideoScratchers(none), HttpMethod::Post,
         "offerwall/redeem/video-incentives/scratchers", Priority::High, false, "", "<none>", transaction, NoBody()},
        {"RedeemIncentivizedVideoScratchersV2", f.RedeemIncentivizedVideoScratchersV2(none), HttpMethod::Post,
         "offerwall/redeem/video-incentives/scratchers/v2", Priority::High, false, "", "<none>", transaction,
         NoBody()},
    });
}

}  // namespace
}  // namespace EndpointTables
