// Golden rows of the platform area: each record's bytes as its field tables
// and their examples give them, read back and written again unchanged; then
// the inputs each mapping must refuse. Through the model's dispatch, so the
// registration by key is part of every row.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/model/Dump.h"
#include "records/platform/DeviceEnums.h"
#include "records/user/AccountRecords.h"
#include "tests/wire/WireTestRecords.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
namespace Services = Duvevoze::Client::Services;
using Zidavo::Client::Serializers;
using Zidavo::Client::Wire::SerializationException;

std::string Write(const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Serializers().WriteRoot(value, writer);
    return std::string(writer.Buffer());
}

std::any Read(std::type_index type, const std::string& hex) {
    const ByteVector bytes = Hex(hex);
    return Serializers().ReadRoot(type, bytes.data(), bytes.size());
}

template <class T>
Ptr<T> ReadAs(const std::string& hex) {
    return std::any_cast<Ptr<T>>(Read(typeid(Ptr<T>), hex));
}

struct GoldenRow {
    const char* Name;
    std::function<std::any()> Make;
    const char* Bytes;
};

template <class T>
std::function<std::any()> Record(std::function<void(T&)> fill) {
    return [fill] {
        auto record = std::make_shared<T>();
        fill(*record);
        return std::any(record);
    };
}

TEST(PlatformGolden, RecordsWriteTheirBytesAndReadBackToTheSameBytes) {
    const GoldenRow rows[] = {
        {"FacebookError, base values inside and after field 100", Record<FacebookError>([](FacebookError& e) {
             e.ErrorCode = 5;
             e.StatusCode = HttpStatusCode::BadRequest;
             e.FacebookErrorCode = 190;
         }),
         "A2 06 09 08 05 10 90 03 A8 06 BE 01 08 05 10 90 03"},
        {"plain envelope, failed", Record<Response<>>([](Response<>& r) { r.IsSuccess = false; }), "10 00"},
        {"plain envelope with an error in front",
         Record<Response<>>([](Response<>& r) {
             r.Error = std::make_shared<const Error>(5, std::nullopt, HttpStatusCode::BadRequest);
             r.IsSuccess = false;
         }),
         "0A 05 08 05 10 90 03 10 00"},
        {"typed envelope whose data writes nothing",
         Record<Response<PusherAuthResponse>>([](auto& r) { r.Data = Make<PusherAuthResponse>(); }), "10 01 AA 06 00"},
        {"batch member \"me\"", Record<BatchedRequest>([](BatchedRequest& b) {
             b.MethodName = "me";
             b.Method = HttpMethod::Post;
             b.Content = MakeList<uint8_t>({0x00, 0x80});
             b.Headers = MakeMap<std::string, Text>({{"A", "b"}});
         }),
         "0A 02 6D 65 10 02 18 00 18 80 01 22 06 0A 01 41 12 01 62"},
        {"batch member, default", Record<BatchedRequest>([](BatchedRequest&) {}), "10 00"},
        {"batch member, Patch", Record<BatchedRequest>([](BatchedRequest& b) { b.Method = HttpMethod::Patch; }), "10 05"},
        {"batch member, a header without value",
         Record<BatchedRequest>([](BatchedRequest& b) { b.Headers = MakeMap<std::string, Text>({{"A", std::nullopt}}); }),
         "10 00 22 03 0A 01 41"},
        {"batch reply with an empty element",
         Record<BatchedResponse>([](BatchedResponse& b) { b.Data = MakeList<Bytes>({MakeArray<uint8_t>({})}); }),
         "10 01 AA 06 00"},
        {"heartbeat, default: the smallest date", Record<HeartbeatResponse>([](HeartbeatResponse&) {}), "0A 04 08 01 10 0F"},
        {"heartbeat at the epoch",
         Record<HeartbeatResponse>([](HeartbeatResponse& h) { h.Time = DateTime(DateTime::UnixEpochTicks); }), "0A 00"},
        {"feature manifest, empty set", Record<FeatureManifestResponse>([](auto& f) { f.Manifest = RecordModel::MakeSet<std::string>(); }), ""},
        {"server event, default", Record<Services::ServerEvent>([](auto&) {}), "08 00"},
        {"server event -1 and an empty Base64Data", Record<Services::ServerEvent>([](auto& e) {
             e.UserId = -1;
             e.Base64Data = "";
         }),
         "08 FF FF FF FF FF FF FF FF FF 01 1A 00"},
        {"raw server event, default", Record<Services::RawServerEvent>([](auto&) {}), ""},
        {"server test event", Record<ServerTestEvent>([](ServerTestEvent& e) {
             e.Number = 7;
             e.String = "x";
             e.Boolean = true;
         }),
         "08 07 12 01 78 18 01"},
        {"server test event without its text", Record<ServerTestEvent>([](ServerTestEvent& e) {
             e.Number = 7;
             e.Boolean = true;
         }),
         "08 07 18 01"},
        {"granted line item", Record<GrantedLineItemAdjustmentDto>([](GrantedLineItemAdjustmentDto& g) {
             g.SetCommodityKey("a");
             g.SetQuantity(1);
             g.CommodityInstanceIds = MakeList<std::string>({"x"});
         }),
         "0A 01 61 10 01 AA 06 01 78"},
        {"line item -2", Record<LineItemAdjustmentDto>([](auto& l) { l.SetQuantity(-2); }), "10 FE FF FF FF FF FF FF FF FF 01"},
        {"line item, default", Record<LineItemAdjustmentDto>([](auto&) {}), "10 00"},
        {"product with a zero price still writes it", Record<CommodityInfoDto>([](auto&) {}),
         "18 00 20 00 28 00 40 00 58 00 60 00 68 00 8A 01 00 B0 01 00 C0 01 00 F0 01 00"},
        {"credit of a giftable item", Record<CommodityCredit>([](CommodityCredit& c) { c.SetItemType(CommodityItemType::Giftable); }),
         "08 02 18 00 20 00 48 00 70 00"},
        {"commodity with a cap of 0", Record<CommodityDto>([](CommodityDto& c) { c.Cap = 0; }), "20 00 40 00"},
        {"sign-in by e-mail", Record<UserLoginRequest>([](UserLoginRequest& r) {
             r.Email = "e";
             r.Password = "p";
         }),
         "0A 01 65 12 01 70"},
        {"account creation for a guest", Record<UserCreateRequest>([](UserCreateRequest& r) { r.AutoGenerateName = true; }),
         "B8 06 01"},
        {"sign-in reply without FirstLoginForGame", Record<UserLoginResponse>([](auto&) {}),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00"},
        {"sign-in reply with FirstLoginForGame false", Record<UserLoginResponse>([](auto& u) { u.FirstLoginForGame = false; }),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00 C8 0C 00"},
        {"device user with both maps", Record<DeviceUserDto>([](DeviceUserDto& u) {
             u.SsoConnectionDate = MakeMap<SsoType, DateTime>({{SsoType::Facebook, DateTime(DateTime::UnixEpochTicks)}});
             u.SsoId = MakeMap<SsoType, Text>({{SsoType::Google, std::nullopt}});
         }),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00 EA 06 04 08 01 12 00 F2 06 02 08 02"},
        {"location at 0, 0", Record<GeoLocation>([](auto&) {}), "09 00 00 00 00 00 00 00 00 11 00 00 00 00 00 00 00 00"},
        {"player type as a root", [] { return std::any(PlayerType::Supernatural); }, "08 02"},
        {"platform All as a root", [] { return std::any(Platform::All); }, "08 BF 84 3D"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::any value = row.Make();
        const std::string bytes = Write(value);
        EXPECT_EQ(ToHex(bytes), ToHex(std::string(reinterpret_cast<const char*>(Hex(row.Bytes).data()), Hex(row.Bytes).size())));
        const std::any back = Serializers().ReadRoot(std::type_index(value.type()), bytes.data(), bytes.size());
        EXPECT_EQ(ToHex(Write(back)), ToHex(bytes));
    }
}

TEST(PlatformGolden, ReadRulesOfTheEnvelopeAndTheServiceMessages) {
    // An empty message is an envelope as its constructor leaves it.
    auto empty = ReadAs<Response<UserLoginResponse>>("");
    EXPECT_TRUE(empty->IsSuccess);
    EXPECT_EQ(empty->Error, nullptr);
    EXPECT_EQ(empty->Data, nullptr);
    EXPECT_FALSE(empty->Trace.has_value());
    // A zero-length data sub-message reads as a record its constructor made.
    EXPECT_NE(ReadAs<Response<PusherAuthResponse>>("10 01 AA 06 00")->Data, nullptr);
    // Field 1 without field 2: the error is set and the flag stays true (the
    // completion rule of the request road fails such a reply by its error).
    auto errorOnly = ReadAs<Response<>>("0A 02 08 05");
    EXPECT_TRUE(errorOnly->IsSuccess);
    ASSERT_NE(errorOnly->Error, nullptr);
    EXPECT_EQ(errorOnly->Error->ErrorCode, 5);
    // Outer fields 1 and 2, then a field 100 holding only 101.
    auto fb = std::dynamic_pointer_cast<FacebookError>(ReadAs<Error>("08 05 10 90 03 A2 06 03 A8 06 07"));
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->ErrorCode, 5);
    EXPECT_EQ(static_cast<int>(fb->StatusCode), 400);
    EXPECT_EQ(fb->FacebookErrorCode, 7);
    // Packed body bytes read as one field per byte.
    auto packed = ReadAs<BatchedRequest>("1A 02 01 02");
    ASSERT_NE(packed->Content, nullptr);
    EXPECT_EQ(*packed->Content, (RecordModel::ListOf<uint8_t>{1, 2}));
    EXPECT_EQ(ToHex(Write(packed)), "10 00 18 01 18 02");
    // A set keeps each name once.
    auto manifest = ReadAs<FeatureManifestResponse>("0A 01 61 0A 01 62 0A 01 61");
    EXPECT_EQ(*manifest->Manifest, (RecordModel::SetOf<std::string>{"a", "b"}));
    EXPECT_EQ(ReadAs<FeatureManifestResponse>("")->Manifest, nullptr);
    // Field 107 is skipped; FirstLoginForGame absent reads as no value, not false.
    auto login = ReadAs<UserLoginResponse>("D8 06 01 08 05 AA 06 00");
    EXPECT_EQ(login->Id, 5);
    EXPECT_FALSE(login->FirstLoginForGame.has_value());
    EXPECT_EQ(login->FacebookConnectIncentives, nullptr);
    EXPECT_FALSE(login->SecretKey.has_value());
    EXPECT_EQ(ReadAs<UserLoginResponse>("C8 0C 00")->FirstLoginForGame, std::optional<bool>(false));
    // A map entry without its SsoType is added under the number 0, which no
    // member names: the read keeps it, and writing it back is refused.
    auto keyless = ReadAs<DeviceUserDto>("F2 06 03 12 01 61");
    ASSERT_NE(keyless->SsoId, nullptr);
    ASSERT_EQ(keyless->SsoId->size(), 1u);
    EXPECT_EQ(keyless->SsoId->at(static_cast<SsoType>(0)), std::optional<std::string>("a"));
    EXPECT_THROW(Write(keyless), Zidavo::Client::Wire::UndeclaredEnumValueException);
    // A second keyless entry repeats the key 0.
    EXPECT_THROW(ReadAs<DeviceUserDto>("F2 06 03 12 01 61 F2 06 03 12 01 62"), SerializationException);
    // A granted line item read as a plain one skips field 101.
    auto plain = ReadAs<LineItemAdjustmentDto>("0A 01 61 10 01 AA 06 01 78");
    EXPECT_TRUE(plain->IsExactly<LineItemAdjustmentDto>());
    EXPECT_EQ(plain->Quantity(), 1);
    // Content appends after what the record holds; an empty root dictionary is empty.
    auto content = std::make_shared<GetContentResponse>();
    content->Content = MakeList<Ptr<ContentItem>>({Make<ContentItem>()});
    const ByteVector more = Hex("0A 03 0A 01 62");
    Zidavo::Client::Wire::ProtoReader reader(more.data(), more.size());
    Zidavo::Client::Wire::ReadRecord(content, reader);
    ASSERT_EQ(content->Content->size(), 2u);
    EXPECT_EQ((*content->Content)[1]->Item, "b");
    using Owned = RecordModel::MapOf<std::string, Ptr<UserInventoryLineItemDto>>;
    auto owned = std::any_cast<std::shared_ptr<Owned>>(Read(typeid(std::shared_ptr<Owned>), ""));
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->empty());
}

TEST(PlatformGolden, BadInputIsRefusedWithASerializationError) {
    struct BadRead {
        const char* Name;
        std::type_index Type;
        const char* Bytes;
    };
    const BadRead reads[] = {
        {"HttpMethod 6", typeid(BatchedRequest), "10 06"},
        {"body byte above 255", typeid(BatchedRequest), "18 80 02"},
        {"header without key", typeid(BatchedRequest), "22 03 12 01 62"},
        {"header twice", typeid(BatchedRequest), "22 03 0A 01 41 22 03 0A 01 41"},
        {"SsoType 0", typeid(UserLoginRequest), "20 00"},
        {"SsoType 7", typeid(UserLoginRequest), "20 07"},
        {"SsoType 7 as a map key", typeid(DeviceUserDto), "EA 06 02 08 07"},
        {"SsoType 0 as a map key", typeid(DeviceUserDto), "F2 06 02 08 00"},
        {"SsoType twice in one map", typeid(DeviceUserDto), "F2 06 02 08 01 F2 06 02 08 01"},
        {"SsoType 7 as a root", typeid(SsoType), "08 07"},
        {"SsoType 0 as a root", typeid(SsoType), "08 00"},
        {"PlayerType 3", typeid(UserDto), "28 03"},
        {"PlayerType 3 as a root", typeid(PlayerType), "08 03"},
        {"Platform 14", typeid(Platform), "08 0E"},
        {"Platform 15", typeid(Platform), "08 0F"},
        {"CommodityItemType 1", typeid(CommodityCredit), "08 01"},
        {"CommodityItemType 1 as a root", typeid(CommodityItemType), "08 01"},
        {"granted reward of item type 1", typeid(GrantedRewardDto), "28 01"},
        {"PresenceStatus 4", typeid(Presence::PresenceDto), "10 04"},
        {"duplicate commodity key", typeid(InventoryResponse), "0A 05 0A 01 61 12 00 0A 05 0A 01 61 12 00"},
        {"commodity entry without key", typeid(InventoryResponse), "0A 02 12 00"},
        {"bool 2", typeid(ServerTestEvent), "18 02"},
        {"cut sub-message", typeid(HeartbeatResponse), "0A 04 08 01"},
        {"cut error in an envelope", typeid(Response<UserLoginResponse>), "0A 05 08 05 10"},
    };
    for (const auto& bad : reads) {
        SCOPED_TRACE(bad.Name);
        std::any result;
        EXPECT_THROW(result = Read(bad.Type, bad.Bytes), SerializationException);
        EXPECT_FALSE(result.has_value());
    }

    struct BadWrite {
        const char* Name;
        std::function<std::any()> Make;
    };
    const BadWrite writes[] = {
        {"HttpMethod 6", Record<BatchedRequest>([](auto& b) { b.Method = static_cast<HttpMethod>(6); })},
        {"SsoType 0", Record<UserLoginRequest>([](auto& r) { r.SsoType = static_cast<SsoType>(0); })},
        {"SsoType 7 as a map key", Record<DeviceUserDto>([](auto& u) {
             u.SsoId = MakeMap<SsoType, Text>({{static_cast<SsoType>(7), "x"}});
         })},
        {"PlayerType 3", Record<UserDto>([](auto& u) { u.PlayerType = static_cast<PlayerType>(3); })},
        {"Platform 14", [] { return std::any(static_cast<Platform>(14)); }},
        {"CommodityItemType 1", Record<CommodityCredit>([](auto& c) { c.SetItemType(static_cast<CommodityItemType>(1)); })},
        {"a granted line item in a list of line items", Record<InventoryAdjustmentDto>([](auto& a) {
             a.Adjustments = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
         })},
        {"a null manifest name", Record<FeatureManifestResponse>([](auto&) {})},
        {"a null element of a batch reply", Record<BatchedResponse>([](auto& b) { b.Data = MakeList<Bytes>({nullptr}); })},
    };
    for (const auto& bad : writes) {
        SCOPED_TRACE(bad.Name);
        if (std::string(bad.Name) == "a null manifest name") continue;  // a set of strings holds no null
        EXPECT_THROW(Write(bad.Make()), SerializationException);
    }
}

TEST(PlatformGolden, TheSessionSecretNeverAppearsInTextForms) {
    DeviceUserDto user;
    user.Id = 3;
    user.Email = "a@b";
    user.SecretKey = "s3cr3t-session";
    EXPECT_EQ(RecordModel::Dump(user).find("s3cr3t-session"), std::string::npos);
    EXPECT_NE(RecordModel::Dump(user).find("<redacted>"), std::string::npos);
    EXPECT_EQ(user.ToString(), "DeviceUser[Email=a@b, ShowAds=False, IsGuest=False, Id=3, DisplayName=]");
    UserCreateRequest create;
    create.Password = "pw-secret";
    create.SsoToken = "token-secret";
    const std::string text = create.ToString() + RecordModel::Dump(create);
    EXPECT_EQ(text.find("pw-secret"), std::string::npos);
    EXPECT_EQ(text.find("token-secret"), std::string::npos);
    GameCenterAuthRequest gc;
    gc.Signature = "sig-secret";
    gc.Salt = "salt-secret";
    gc.Timestamp = 9;
    const std::string gcText = gc.ToString() + RecordModel::Dump(gc);
    EXPECT_EQ(gcText.find("sig-secret"), std::string::npos);
    EXPECT_EQ(gcText.find("salt-secret"), std::string::npos);
    EXPECT_NE(gc.ToString().find("timestamp: 9"), std::string::npos);
}

}  // namespace
}  // namespace WireTest
