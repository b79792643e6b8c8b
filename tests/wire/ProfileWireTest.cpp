// The profile's remaining messages, the price lists and products and the
// social-network friends, byte for byte through the model's dispatch: what is
// always written (plain values, also 0 and false) and what only when set
// (texts, records, collections, optional values), the picture upload that
// joins repeated fields, the help desk's tags that drop repeats, the settings
// map that the constructor makes, fields the layouts skip, and the map, list
// and enumeration failures.

#include <gtest/gtest.h>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/envelope/Response.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/user/UserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A fresh inventory line: the id, the consumable flag and the quantity (field 101).
#define FRESH_LINE "08 00 38 00 A8 06 00"
// A fresh older profile: the id and the three flags.
#define FRESH_V3_PROFILE "08 00 48 00 50 00 58 00"

Bytes BytesOf(std::initializer_list<uint8_t> values) { return MakeArray<uint8_t>(values); }

TEST(ProfileWire, DemographicsWriteOnlyWhatHasAValue) {
    CheckGolden({
        Golden<DemographicInfo>("nothing set", [](DemographicInfo&) {}, ""),
        Golden<DemographicInfo>("a latitude of 0 is written", [](DemographicInfo& d) { d.Lat = 0.0; },
                                "09 00 00 00 00 00 00 00 00"),
        Golden<DemographicInfo>("longitude 1.5, age 0, gender and segment",
                                [](DemographicInfo& d) {
                                    d.Lng = 1.5;
                                    d.Gender = "f";
                                    d.Age = 0;
                                    d.Segment = "";
                                },
                                "11 00 00 00 00 00 00 F8 3F 1A 01 66 20 00 32 00"),
        Golden<DemographicInfo>("latitude -2, ethnicity", [](DemographicInfo& d) {
                                    d.Lat = -2.0;
                                    d.Ethnicity = "e";
                                },
                                "09 00 00 00 00 00 00 00 C0 2A 01 65"),
    });
    const auto zero = RootRead<DemographicInfo>("09 00 00 00 00 00 00 00 00");
    EXPECT_EQ(zero->Lat, std::optional<double>(0.0));
    EXPECT_FALSE(zero->Lng.has_value());
    EXPECT_FALSE(zero->Age.has_value());
    EXPECT_FALSE(zero->Gender.has_value());
}

TEST(ProfileWire, PictureUploadWritesItsBytesAndJoinsRepeatedFields) {
    CheckGolden({
        Golden<ImageUpload>("no picture: an empty message", [](ImageUpload&) {}, ""),
        Golden<ImageUpload>("an empty picture", [](ImageUpload& u) { u.ImageStream = BytesOf({}); }, "0A 00"),
        Golden<ImageUpload>("three bytes", [](ImageUpload& u) { u.ImageStream = BytesOf({0xFF, 0xD8, 0x00}); },
                            "0A 03 FF D8 00"),
    });
    EXPECT_EQ(RootRead<ImageUpload>("")->ImageStream, nullptr);
    // Two fields 1 read as one picture: the first bytes, then the second.
    const auto joined = RootRead<ImageUpload>("0A 02 01 02 0A 01 03");
    ASSERT_NE(joined->ImageStream, nullptr);
    EXPECT_EQ(*joined->ImageStream, (RecordModel::ArrayOf<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ToHex(RootWrite(*joined)), "0A 03 01 02 03");
    // The reply carries the new addresses.
    CheckGolden({
        Golden<Response<UserPicture>>("fresh envelope", [](Response<UserPicture>&) {}, "10 01"),
        Golden<Response<UserPicture>>("the small picture",
                                      [](Response<UserPicture>& r) {
                                          r.Data = Make<UserPicture>();
                                          r.Data->Small = "s";
                                      },
                                      "10 01 AA 06 03 0A 01 73"),
        Golden<UserPictureUpdatedEvent>("no pictures", [](UserPictureUpdatedEvent&) {}, ""),
        Golden<UserPictureUpdatedEvent>("small and large",
                                        [](UserPictureUpdatedEvent& e) {
                                            e.Pictures = Make<UserPicture>();
                                            e.Pictures->Small = "s";
                                            e.Pictures->Large = "L";
                                        },
                                        "0A 06 0A 01 73 1A 01 4C"),
    });
    const auto empty = RootRead<Response<UserPicture>>("");
    EXPECT_TRUE(empty->IsSuccess);
    EXPECT_EQ(empty->Data, nullptr);
    EXPECT_EQ(empty->Error, nullptr);
}

TEST(ProfileWire, IdentityAndVanityBodiesWriteTheirTexts) {
    CheckGolden({
        Golden<GameCenterUpdateRequest>("nothing set", [](GameCenterUpdateRequest&) {}, ""),
        Golden<GameCenterUpdateRequest>("player id and name",
                                        [](GameCenterUpdateRequest& r) {
                                            r.PlayerId = "G:1";
                                            r.PlayerName = "ab";
                                        },
                                        "0A 03 47 3A 31 12 02 61 62"),
        Golden<EquipVanityItemRequest>("nothing set", [](EquipVanityItemRequest&) {}, ""),
        Golden<EquipVanityItemRequest>("the commodity key alone",
                                       [](EquipVanityItemRequest& r) { r.CommodityKey = "k"; }, "12 01 6B"),
        Golden<Response<EquipVanityItemRequest>>("item and key",
                                                 [](Response<EquipVanityItemRequest>& r) {
                                                     r.Data = Make<EquipVanityItemRequest>();
                                                     r.Data->VanityItem = "d";
                                                     r.Data->CommodityKey = "k";
                                                 },
                                                 "10 01 AA 06 06 0A 01 64 12 01 6B"),
        // Nothing equipped: the user id alone, always written.
        Golden<Response<EquippedVanityItems>>("nothing equipped",
                                              [](Response<EquippedVanityItems>& r) {
                                                  r.Data = Make<EquippedVanityItems>();
                                              },
                                              "10 01 AA 06 02 10 00"),
        Golden<Response<EquippedVanityItems>>("a failed reply",
                                              [](Response<EquippedVanityItems>& r) { r.IsSuccess = false; },
                                              "10 00"),
    });
    const auto dice = RootRead<Response<EquippedVanityItems>>("AA 06 11 0A 0F 0A 0A 56 61 6E 69 74 79 44 69 63 65 12 01 78");
    ASSERT_NE(dice->Data, nullptr);
    EXPECT_EQ(dice->Data->Items->at(EquippedVanityItems::DiceDomain), std::optional<std::string>("x"));
}

TEST(ProfileWire, HelpDeskTagsDropRepeatsAndSettingsReadIntoTheirMap) {
    CheckGolden({
        Golden<HelpShiftUserMetadata>("fresh: the empty set and map write nothing", [](HelpShiftUserMetadata&) {}, ""),
        Golden<HelpShiftUserMetadata>("two tags and one value",
                                      [](HelpShiftUserMetadata& m) {
                                          m.Tags->insert("b");
                                          m.Tags->insert("a");
                                          m.Metadata->emplace("k", "v");
                                      },
                                      "0A 01 61 0A 01 62 12 06 0A 01 6B 12 01 76"),
        Golden<SettingGetResponse>("fresh", [](SettingGetResponse&) {}, ""),
        Golden<SettingGetResponse>("one setting and the help desk's tag",
                                   [](SettingGetResponse& s) {
                                       s.Settings->emplace("a", "1");
                                       s.HelpShiftMetadata = Make<HelpShiftUserMetadata>();
                                       s.HelpShiftMetadata->Tags->insert("t");
                                   },
                                   "0A 06 0A 01 61 12 01 31 12 03 0A 01 74"),
        Golden<SettingGetResponse>("an empty value is written",
                                   [](SettingGetResponse& s) { s.Settings->emplace("a", ""); }, "0A 05 0A 01 61 12 00"),
        Golden<Response<SettingGetResponse>>("the settings in the envelope",
                                             [](Response<SettingGetResponse>& r) {
                                                 r.Data = Make<SettingGetResponse>();
                                                 r.Data->Settings->emplace("a", "1");
                                             },
                                             "10 01 AA 06 08 0A 06 0A 01 61 12 01 31"),
    });
    const auto tags = RootRead<HelpShiftUserMetadata>("0A 01 61 0A 01 61 0A 01 62");
    EXPECT_EQ(*tags->Tags, (RecordModel::SetOf<std::string>{"a", "b"}));
    EXPECT_TRUE(tags->Metadata->empty());

    const auto empty = RootRead<SettingGetResponse>("");
    ASSERT_NE(empty->Settings, nullptr);
    EXPECT_TRUE(empty->Settings->empty());
    EXPECT_EQ(empty->HelpShiftMetadata, nullptr);
    // A setting without a value reads as the empty text.
    EXPECT_EQ(RootRead<SettingGetResponse>("0A 03 0A 01 61")->Settings->at("a"), "");

    // A read into a held record adds to its map and to its help desk's set.
    auto held = Make<SettingGetResponse>();
    held->Settings->emplace("old", "0");
    held->HelpShiftMetadata = Make<HelpShiftUserMetadata>();
    held->HelpShiftMetadata->Tags->insert("t");
    const auto* heldTags = held->HelpShiftMetadata.get();
    RootRead<SettingGetResponse>("0A 06 0A 01 61 12 01 31 12 06 0A 01 74 0A 01 75", held);
    EXPECT_EQ(held->Settings->size(), 2u);
    EXPECT_EQ(held->HelpShiftMetadata.get(), heldTags);
    EXPECT_EQ(*held->HelpShiftMetadata->Tags, (RecordModel::SetOf<std::string>{"t", "u"}));

    // A key twice, or an entry without a key, fails the read.
    EXPECT_THROW(RootRead<SettingGetResponse>("0A 03 0A 01 61 0A 03 0A 01 61"), ProtoException);
    EXPECT_THROW(RootRead<SettingGetResponse>("0A 03 12 01 31"), ProtoException);
    EXPECT_THROW(RootRead<HelpShiftUserMetadata>("12 03 0A 01 6B 12 03 0A 01 6B"), ProtoException);
}

TEST(ProfileWire, OlderProfileWritesItsFlagsAndReadsItsInventoryIntoANewList) {
    CheckGolden({
        Golden<V3UserGetResponse>("fresh: no Facebook id, no inventory", [](V3UserGetResponse&) {}, FRESH_V3_PROFILE),
        Golden<V3UserGetResponse>("Facebook id 0, a guest with one fresh line",
                                  [](V3UserGetResponse& r) {
                                      r.FacebookUid = 0;
                                      r.IsGuest = true;
                                      r.Inventory = MakeList<Ptr<InventoryInfo>>({Make<InventoryInfo>()});
                                  },
                                  "08 00 40 00 48 00 50 01 58 00 62 07 " FRESH_LINE),
        Golden<V3UserGetResponse>("names and pictures",
                                  [](V3UserGetResponse& r) {
                                      r.UserId = 9;
                                      r.Name = "n";
                                      r.DisplayName = "D";
                                      r.Email = "e";
                                      r.PictureUrlSmall = "s";
                                      r.PictureUrlMedium = "m";
                                      r.PictureUrlLarge = "l";
                                  },
                                  "08 09 12 01 6E 1A 01 44 22 01 65 2A 01 73 32 01 6D 3A 01 6C 48 00 50 00 58 00"),
    });
    const auto fresh = RootRead<V3UserGetResponse>(FRESH_V3_PROFILE);
    EXPECT_EQ(fresh->Inventory, nullptr);
    EXPECT_FALSE(fresh->FacebookUid.has_value());
    const auto two = RootRead<V3UserGetResponse>("62 02 08 01 62 02 08 02");
    ASSERT_NE(two->Inventory, nullptr);
    ASSERT_EQ(two->Inventory->size(), 2u);
    EXPECT_EQ((*two->Inventory)[1]->CommodityId, 2);
    // A missing line cannot be written.
    V3UserGetResponse holes;
    holes.Inventory = MakeList<Ptr<InventoryInfo>>({nullptr});
    EXPECT_THROW(RootWrite(holes), NullReferenceException);
}

TEST(PriceListWire, ListsAndCountsWriteOnlyWhenSet) {
    CheckGolden({
        Golden<CommodityListResponse>("fresh", [](CommodityListResponse&) {}, ""),
        Golden<CommodityListResponse>("a fresh sale and one count",
                                      [](CommodityListResponse& r) {
                                          r.ActiveSale = Make<TimeLimitedSaleModel>();
                                          r.UserPurchaseCounts = MakeMap<int32_t, int32_t>({{5, 2}});
                                      },
                                      "12 08 0A " MIN_DATE " 10 00 1A 04 08 05 10 02"),
        Golden<CommodityListResponse>("a zero count is written",
                                      [](CommodityListResponse& r) {
                                          r.UserPurchaseCounts = MakeMap<int32_t, int32_t>({{0, 0}});
                                      },
                                      "1A 04 08 00 10 00"),
        Golden<CommodityMetadata>("nothing set", [](CommodityMetadata&) {}, ""),
        Golden<CommodityMetadata>("key and value",
                                  [](CommodityMetadata& m) {
                                      m.Key = "k";
                                      m.Value = "v";
                                  },
                                  "0A 01 6B 12 01 76"),
        Golden<IAPGetResponse>("fresh", [](IAPGetResponse&) {}, ""),
        Golden<IAPGetResponse>("an empty price list", [](IAPGetResponse& r) { r.Prices = MakeList<Ptr<CommodityInfoDto>>(); },
                               ""),
    });
    const auto fresh = RootRead<CommodityListResponse>("");
    EXPECT_EQ(fresh->Commodities, nullptr);
    EXPECT_EQ(fresh->UserPurchaseCounts, nullptr);
    EXPECT_EQ(RootRead<IAPGetResponse>("")->Prices, nullptr);
    const auto prices = RootRead<IAPGetResponse>("0A 02 28 07 0A 00");
    ASSERT_EQ(prices->Prices->size(), 2u);
    EXPECT_EQ((*prices->Prices)[0]->CommodityId, 7);
    // A count without its value reads 0, one without its number counts under 0
    // (the model's rule for number keys); a repeated key fails.
    EXPECT_EQ(RootRead<CommodityListResponse>("1A 02 08 04")->UserPurchaseCounts->at(4), 0);
    EXPECT_EQ(RootRead<CommodityListResponse>("1A 02 10 04")->UserPurchaseCounts->at(0), 4);
    EXPECT_THROW(RootRead<CommodityListResponse>("1A 02 08 04 1A 02 08 04"), ProtoException);
}

TEST(PriceListWire, ProductsSalesAndTheOlderPurchaseReply) {
    CheckGolden({
        Golden<StorefrontVariablesRequest>("no variables", [](StorefrontVariablesRequest&) {}, ""),
        Golden<StorefrontVariablesRequest>("an empty map",
                                           [](StorefrontVariablesRequest& r) {
                                               r.StorefrontVariableValues = MakeMap<std::string, std::string>();
                                           },
                                           ""),
        Golden<StorefrontVariablesRequest>("one variable",
                                           [](StorefrontVariablesRequest& r) {
                                               r.StorefrontVariableValues =
                                                   MakeMap<std::string, std::string>({{"a", "b"}});
                                           },
                                           "0A 06 0A 01 61 12 01 62"),
        // The id, the price (0: an empty decimal message), the quantity and the sale flag.
        Golden<ProductInfo>("fresh: no banner", [](ProductInfo&) {}, "08 00 2A 00 30 00 48 00"),
        Golden<ProductInfo>("banner 0, price 12.5, on sale",
                            [](ProductInfo& p) {
                                p.Id = 3;
                                p.Sku = "s";
                                p.Price = *Decimal::Parse("12.5");
                                p.BannerType = 0;
                                p.BannerText = "t";
                                p.IsOnSale = true;
                            },
                            "08 03 12 01 73 2A 04 08 7D 18 02 30 00 38 00 42 01 74 48 01"),
        Golden<UserSaleAssignment>("fresh: the smallest start", [](UserSaleAssignment&) {},
                                   "08 00 12 " MIN_DATE " 18 00"),
        Golden<UserSaleAssignment>("at the epoch for an hour",
                                   [](UserSaleAssignment& s) {
                                       s.VariantId = 2;
                                       s.StartTime = DateTime::UnixEpoch();
                                       s.DurationSeconds = 3600;
                                       s.SaleMessage = "m";
                                   },
                                   "08 02 12 00 18 90 1C 22 01 6D"),
        Golden<V3PurchaseCreateResponse>("fresh", [](V3PurchaseCreateResponse&) {}, ""),
        Golden<V3PurchaseCreateResponse>("one gift and one inventory line",
                                         [](V3PurchaseCreateResponse& r) {
                                             r.Gifts = MakeList<Ptr<InventoryInfo>>({Make<InventoryInfo>()});
                                             r.Inventory = MakeList<Ptr<InventoryInfo>>({Make<InventoryInfo>()});
                                         },
                                         "0A 07 " FRESH_LINE " 12 07 " FRESH_LINE),
    });
    const auto product = RootRead<ProductInfo>("08 00 2A 00 30 00 48 00");
    EXPECT_FALSE(product->BannerType.has_value());
    EXPECT_EQ(RootRead<StorefrontVariablesRequest>("")->StorefrontVariableValues, nullptr);
    // Field 3 is no field of the purchase reply: skipped whole.
    const auto bought = RootRead<V3PurchaseCreateResponse>("1A 02 08 01 22 02 28 07 2A 00");
    EXPECT_EQ(bought->Gifts, nullptr);
    EXPECT_EQ(bought->Inventory, nullptr);
    ASSERT_NE(bought->Purchases, nullptr);
    ASSERT_EQ(bought->Purchases->size(), 1u);
    EXPECT_EQ((*bought->Purchases)[0]->CommodityId, 7);
    ASSERT_EQ(bought->PurchasedItems->size(), 1u);
}

TEST(FriendsWire, FriendsWriteTheirDatesAlwaysAndTheirOptionsOnlyWithAValue) {
    CheckGolden({
        Golden<FriendDto>("fresh: no user id, no level", [](FriendDto&) {},
                          "08 00 2A " MIN_DATE " 32 " MIN_DATE " 38 00"),
        Golden<FriendDto>("user id and level 0, at the epoch",
                          [](FriendDto& f) {
                              f.UserId = 0;
                              f.Level = 0;
                              f.AddedDate = DateTime::UnixEpoch();
                              f.LastActiveDate = DateTime::UnixEpoch();
                          },
                          "08 00 18 00 2A 00 32 00 38 00 48 00"),
        // The shown name (11) comes before the presence (12), whatever the declaration's order.
        Golden<FriendDto>("names, vanity, presence",
                          [](FriendDto& f) {
                              f.FacebookUid = 300;
                              f.FacebookName = "F";
                              f.Name = "n";
                              f.HasDevice = true;
                              f.PictureUrlLarge = "L";
                              f.EquippedVanityItems = Make<EquippedVanityItems>();
                              f.Presence = Make<Presence::PresenceDto>();
                              f.DisplayName = "D";
                              f.AddedDate = DateTime::UnixEpoch();
                              f.LastActiveDate = DateTime::UnixEpoch();
                          },
                          "08 AC 02 12 01 46 22 01 6E 2A 00 32 00 38 01 42 01 4C 52 02 10 00 5A 01 44 62 02 10 00"),
        Golden<FriendListRequest>("fresh: the flag alone", [](FriendListRequest&) {}, "10 00"),
        Golden<FriendListRequest>("a token, invitable friends too",
                                  [](FriendListRequest& r) {
                                      r.FacebookAccessToken = "t";
                                      r.IncludeInvitableFriends = true;
                                  },
                                  "0A 01 74 10 01"),
        Golden<FriendListResponse>("fresh: the empty friends list writes nothing", [](FriendListResponse&) {}, ""),
        Golden<FriendListResponse>("one friend, one invitable friend",
                                   [](FriendListResponse& r) {
                                       auto friendOf = Make<FriendDto>();
                                       friendOf->AddedDate = DateTime::UnixEpoch();
                                       friendOf->LastActiveDate = DateTime::UnixEpoch();
                                       r.Friends->push_back(friendOf);
                                       r.InvitableFriends = MakeList<Ptr<InvitableFriendDto>>({Make<InvitableFriendDto>()});
                                   },
                                   "0A 08 08 00 2A 00 32 00 38 00 12 00"),
        Golden<Response<FriendListResponse>>("an empty list in the envelope",
                                             [](Response<FriendListResponse>& r) { r.Data = Make<FriendListResponse>(); },
                                             "10 01 AA 06 00"),
    });
    const auto fresh = RootRead<FriendDto>("");
    EXPECT_FALSE(fresh->UserId.has_value());
    EXPECT_FALSE(fresh->Level.has_value());
    EXPECT_EQ(RootRead<FriendDto>("18 00")->UserId, std::optional<int32_t>(0));

    // No field 2: no invitable list; no field 1 either: the constructor's empty list.
    const auto none = RootRead<FriendListResponse>("");
    ASSERT_NE(none->Friends, nullptr);
    EXPECT_TRUE(none->Friends->empty());
    EXPECT_EQ(none->InvitableFriends, nullptr);
    const auto invitable = RootRead<FriendListResponse>("12 00 12 03 12 01 62");
    ASSERT_NE(invitable->InvitableFriends, nullptr);
    EXPECT_EQ(invitable->InvitableFriends->size(), 2u);
    EXPECT_TRUE(invitable->Friends->empty());
    // Friends read are added to the list held.
    auto held = Make<FriendListResponse>();
    held->Friends->push_back(Make<FriendDto>());
    RootRead<FriendListResponse>("0A 02 08 05", held);
    ASSERT_EQ(held->Friends->size(), 2u);
    EXPECT_EQ((*held->Friends)[1]->FacebookUid, 5);

    const auto envelope = RootRead<Response<FriendListResponse>>("");
    EXPECT_TRUE(envelope->IsSuccess);
    EXPECT_EQ(envelope->Data, nullptr);

    // A friend's presence status is strict; a missing friend cannot be written.
    EXPECT_THROW(RootRead<FriendDto>("62 02 10 63"), UndeclaredEnumValueException);
    FriendListResponse holes;
    holes.Friends->push_back(nullptr);
    EXPECT_THROW(RootWrite(holes), NullReferenceException);
}

}  // namespace
}  // namespace WireTest
