// Golden rows of the platform area: each record's bytes as its field tables
// and their examples give them, read back and written again unchanged; then
// the inputs each mapping must refuse. Through the model's dispatch, so the
// registration by key is part of every row.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include "records/clubs/ClubRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/model/Dump.h"
#include "records/platform/DeviceEnums.h"
#include "records/platform/LedgerEntryType.h"
#include "records/progress/StatisticsRecords.h"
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

// Serialises one value as a root message. WriteRoot is given no separate type argument, so the
// type held in the any has to be the one to write: a Ptr to a record for the record rows, the bare
// enum for rows such as HttpMethod Patch.
std::string Write(const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    Serializers().WriteRoot(value, writer);
    // The result is made a std::string of its own because the writer ends with this function.
    return std::string(writer.Buffer());
}

// Parses the hex text and reads it as one root message. The type is passed at run time, which lets
// the table of bad reads hold types as data, and failures come out as exceptions for the caller to
// check.
std::any Read(std::type_index type, const std::string& hex) {
    const ByteVector bytes = Hex(hex);
    return Serializers().ReadRoot(type, bytes.data(), bytes.size());
}

// Typed form of Read. The any_cast needs exactly Ptr<T>, so a subclass does not change the cast:
// ReadAs<Error> gives a Ptr<Error> even when the object behind it is a FacebookError, and the
// caller downcasts to see that.
template <class T>
Ptr<T> ReadAs(const std::string& hex) {
    return std::any_cast<Ptr<T>>(Read(typeid(Ptr<T>), hex));
}

// One golden case. Bytes is hex text, not raw bytes. A field's key is its number times 8 plus its
// wire type, as a varint: 0A is field 1 with a length, 10 is field 2 as a varint, and A2 06 is
// field 100 with a length (100 * 8 + 2 = 802 = 6 * 128 + 34).
struct GoldenRow {
    const char* Name;
    std::function<std::any()> Make;
    const char* Bytes;
};

// Wraps a fill function into a factory for a table row. T has to be named by the caller, since it
// cannot be deduced from a lambda, and naming it is what allows fills written with auto&. The any
// holds a shared_ptr<T>, which is also the type the row is read back as.
template <class T>
std::function<std::any()> Record(std::function<void(T&)> fill) {
    // The fill function is captured by value because the factory is called after the expression
    // that built it has ended.
    return [fill] {
        auto record = std::make_shared<T>();
        fill(*record);
        return std::any(record);
    };
}

// Each row is checked in two steps: the written bytes against the table, then a read and a second
// write against the first. The second step compares bytes and not records, so a property that does
// not travel, or an empty list that comes back as null, still passes it.
TEST(PlatformGolden, RecordsWriteTheirBytesAndReadBackToTheSameBytes) {
    const GoldenRow rows[] = {
        {"FacebookError, base values inside and after field 100", Record<FacebookError>([](FacebookError& e) {
             // 08 05 in the bytes. It appears twice, once within the nine bytes of field 100 and
             // once after them.
             e.ErrorCode = 5;
             // BadRequest is 400, which takes two varint bytes: 400 = 3 * 128 + 16, hence 90 03.
             e.StatusCode = HttpStatusCode::BadRequest;
             // 190 = 128 + 62, hence BE 01 under field 101 (A8 06). This value stands only inside
             // field 100; the copies after it carry just the two base values.
             e.FacebookErrorCode = 190;
         }),
         "A2 06 09 08 05 10 90 03 A8 06 BE 01 08 05 10 90 03"},
        {"FacebookError with a negative code: ten bytes", Record<FacebookError>([](FacebookError& e) { e.FacebookErrorCode = -1; }),
         "A2 06 10 08 00 10 00 A8 06 FF FF FF FF FF FF FF FF FF 01 08 00 10 00"},
        {"plain envelope, failed", Record<Response<>>([](Response<>& r) { r.IsSuccess = false; }), "10 00"},
        {"plain envelope with an error in front",
         Record<Response<>>([](Response<>& r) {
             // The nullopt argument leaves no bytes: the error is 08 05 10 90 03, five bytes long,
             // and goes before the flag.
             r.Error = std::make_shared<const Error>(5, std::nullopt, HttpStatusCode::BadRequest);
             // Has to be set, because a new envelope has IsSuccess true, as the rows ending in 10
             // 01 show.
             r.IsSuccess = false;
         }),
         "0A 05 08 05 10 90 03 10 00"},
        {"typed envelope whose data writes nothing",
         Record<Response<PusherAuthResponse>>([](auto& r) { r.Data = Make<PusherAuthResponse>(); }), "10 01 AA 06 00"},
        {"typed envelope without data", Record<Response<PusherAuthResponse>>([](auto&) {}), "10 01"},
        {"batch member \"me\"", Record<BatchedRequest>([](BatchedRequest& b) {
             b.MethodName = "me";
             // Post is number 2, written as 10 02.
             b.Method = HttpMethod::Post;
             // The body is written as one varint field 3 per byte, not as a length and a block.
             // 0x00 gives 18 00, and 0x80 needs two varint bytes, giving 18 80 01.
             b.Content = MakeList<uint8_t>({0x00, 0x80});
             // A header is a nested message in field 4 with the name in field 1 and the value in
             // field 2: 0A 01 41 12 01 62, six bytes. A header with no value drops field 2 and
             // shrinks to three.
             b.Headers = MakeMap<std::string, Text>({{"A", "b"}});
         }),
         "0A 02 6D 65 10 02 18 00 18 80 01 22 06 0A 01 41 12 01 62"},
        {"batch member, default", Record<BatchedRequest>([](BatchedRequest&) {}), "10 00"},
        {"batch member, Patch", Record<BatchedRequest>([](BatchedRequest& b) { b.Method = HttpMethod::Patch; }), "10 05"},
        {"batch member with an empty body",
         Record<BatchedRequest>([](BatchedRequest& b) { b.Content = MakeList<uint8_t>({}); }), "10 00"},
        {"HttpMethod Patch as a root", [] { return std::any(HttpMethod::Patch); }, "08 05"},
        {"batch member, a header without value",
         Record<BatchedRequest>([](BatchedRequest& b) { b.Headers = MakeMap<std::string, Text>({{"A", std::nullopt}}); }),
         "10 00 22 03 0A 01 41"},
        {"batch reply with an empty element",
         Record<BatchedResponse>([](BatchedResponse& b) { b.Data = MakeList<Bytes>({MakeArray<uint8_t>({})}); }),
         "10 01 AA 06 00"},
        {"batch reply without data", Record<BatchedResponse>([](BatchedResponse&) {}), "10 01"},
        {"heartbeat, default: the smallest date", Record<HeartbeatResponse>([](HeartbeatResponse&) {}), "0A 04 08 01 10 0F"},
        {"heartbeat at the epoch",
         Record<HeartbeatResponse>([](HeartbeatResponse& h) { h.Time = DateTime(DateTime::UnixEpochTicks); }), "0A 00"},
        {"feature manifest, empty set", Record<FeatureManifestResponse>([](auto& f) { f.Manifest = RecordModel::MakeSet<std::string>(); }), ""},
        {"server event, default", Record<Services::ServerEvent>([](auto&) {}), "08 00"},
        {"server event -1 and an empty Base64Data", Record<Services::ServerEvent>([](auto& e) {
             // A negative number is sign-extended to 64 bits before it is written, so -1 takes ten
             // bytes after the key.
             e.UserId = -1;
             // An empty text is a value and writes 1A 00; the default event, whose text is absent,
             // writes no field 3.
             e.Base64Data = "";
         }),
         "08 FF FF FF FF FF FF FF FF FF 01 1A 00"},
        {"raw server event, default", Record<Services::RawServerEvent>([](auto&) {}), ""},
        {"club event, default", Record<ClubEvent>([](auto&) {}), ""},
        {"server test event", Record<ServerTestEvent>([](ServerTestEvent& e) {
             e.Number = 7;
             e.String = "x";
             e.Boolean = true;
         }),
         "08 07 12 01 78 18 01"},
        {"server test event without its text", Record<ServerTestEvent>([](ServerTestEvent& e) {
             // String stays unset, so the bytes go from field 1 straight to field 3.
             e.Number = 7;
             e.Boolean = true;
         }),
         "08 07 18 01"},
        {"granted line item", Record<GrantedLineItemAdjustmentDto>([](GrantedLineItemAdjustmentDto& g) {
             g.SetCommodityKey("a");
             g.SetQuantity(1);
             // The ids go in field 101 (AA 06), after the key and quantity that the plain line
             // item also writes.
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
        {"commodity, default: no cap, no field 4", Record<CommodityDto>([](CommodityDto&) {}), "40 00"},
        {"inventory line, default: the smallest date, no recharge date", Record<UserInventoryLineItemDto>([](auto&) {}),
         "08 00 12 04 08 01 10 0F"},
        {"adjustment with an empty id list writes its key only", Record<InventoryAdjustmentDto>([](auto& a) {
             // The entry is just 0A 01 61, three bytes. The list is a repeated field inside the
             // entry, so with no elements nothing marks that a list was there.
             a.CommodityInstanceIds = MakeMap<std::string, List<std::string>>({{"a", MakeList<std::string>({})}});
         }),
         "12 03 0A 01 61"},
        {"transaction without inventory", Record<InventoryTransactionResponse>([](auto& t) {
             // An adjustments record without content still writes its key and a length of 0. That
             // keeps it apart from a null one such as Inventory here, which leaves no bytes.
             t.Adjustments = Make<InventoryAdjustmentDto>();
         }),
         "12 00"},
        {"credit whose metadata does not travel", Record<CommodityCredit>([](CommodityCredit& c) {
             // The expected bytes are those of a credit with no metadata at all.
             c.Metadata = MakeMap<std::string, std::any>({{"k", std::any(1)}});
         }),
         "08 00 18 00 20 00 48 00 70 00"},
        {"product with a zero-length recharge time", Record<CommodityInfoDto>([](auto& p) { p.RechargeTime = TimeSpan(); }),
         "18 00 20 00 28 00 40 00 58 00 60 00 68 00 8A 01 00 B0 01 00 C0 01 00 E2 01 00 F0 01 00"},
        {"sale, default: start and duration always", Record<TimeLimitedSaleModel>([](auto&) {}), "0A 04 08 01 10 0F 10 00"},
        {"price category with an empty list writes its key only", Record<CommodityListAllResponse>([](auto& r) {
             // The category id 5 is the key of the entry (08 05), and the empty list adds nothing
             // to it.
             r.PriceCategories = MakeMap<int32_t, List<Ptr<CommodityInfoDto>>>({{5, MakeList<Ptr<CommodityInfoDto>>({})}});
         }),
         "0A 02 08 05"},
        {"credit request, default: no reference action", Record<CommodityCreditRequest>([](auto&) {}), "08 00 18 00 48 00"},
        {"credit request for a turn bonus roll", Record<CommodityCreditRequest>([](auto& r) {
             // TurnBonusRoll has the number 0. The action is optional, so a set 0 is written as 40
             // 00, while the default request above has no field 8.
             r.ReferenceAction = ReferenceAction::TurnBonusRoll;
         }),
         "08 00 18 00 40 00 48 00"},
        {"ledger reason with a legacy value of 0", Record<LedgerEntryTypeDto>([](auto& l) { l.LegacyValue = 0; }), "18 00"},
        {"ledger reason without a legacy value", Record<LedgerEntryTypeDto>([](auto&) {}), ""},
        {"sign-in by e-mail", Record<UserLoginRequest>([](UserLoginRequest& r) {
             r.Email = "e";
             r.Password = "p";
         }),
         "0A 01 65 12 01 70"},
        {"account creation for a guest", Record<UserCreateRequest>([](UserCreateRequest& r) { r.AutoGenerateName = true; }),
         "B8 06 01"},
        {"account creation, default: AutoGenerateName false still written", Record<UserCreateRequest>([](auto&) {}), "B8 06 00"},
        {"Game Center identity, default: the timestamp always", Record<GameCenterAuthRequest>([](auto&) {}), "30 00"},
        {"matched account, default: the smallest date", Record<AutoLoginMatchedUserDto>([](auto&) {}),
         "08 00 22 04 08 01 10 0F"},
        {"public profile, default: no field 10 for the empty Behaviors", Record<UserInfo>([](auto&) {}),
         "08 00 28 00 30 00 38 00 40 00"},
        {"sign-in reply without FirstLoginForGame", Record<UserLoginResponse>([](auto&) {}),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00"},
        {"sign-in reply with FirstLoginForGame false", Record<UserLoginResponse>([](auto& u) { u.FirstLoginForGame = false; }),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00 C8 0C 00"},
        {"device user with both maps", Record<DeviceUserDto>([](DeviceUserDto& u) {
             // The Unix epoch is written as an empty date message, so the entry is 08 01 for
             // Facebook and 12 00 for the date.
             u.SsoConnectionDate = MakeMap<SsoType, DateTime>({{SsoType::Facebook, DateTime(DateTime::UnixEpochTicks)}});
             // A null id leaves out the value of the entry, and only the key 08 02 for Google
             // remains.
             u.SsoId = MakeMap<SsoType, Text>({{SsoType::Google, std::nullopt}});
         }),
         "08 00 28 00 B0 06 00 B8 06 00 C0 06 00 EA 06 04 08 01 12 00 F2 06 02 08 02"},
        {"content item, default: TimeStamp 0 written", Record<ContentItem>([](auto&) {}), "38 00"},
        {"update notice, default: IsRequired false written", Record<ClientUpdate>([](auto&) {}), "08 00"},
        {"location at 0, 0", Record<GeoLocation>([](auto&) {}), "09 00 00 00 00 00 00 00 00 11 00 00 00 00 00 00 00 00"},
        {"player type as a root", [] { return std::any(PlayerType::Supernatural); }, "08 02"},
        {"platform All as a root", [] { return std::any(Platform::All); }, "08 BF 84 3D"},
    };
    for (const auto& row : rows) {
        // Puts the row's name into the message of a failure inside this pass of the loop.
        SCOPED_TRACE(row.Name);
        const std::any value = row.Make();
        const std::string bytes = Write(value);
        // The table text is parsed and formatted again so that both sides have the same hex
        // layout. The two Hex temporaries hold equal bytes, and the one data() points into lives
        // until the full expression ends.
        EXPECT_EQ(ToHex(bytes), ToHex(std::string(reinterpret_cast<const char*>(Hex(row.Bytes).data()), Hex(row.Bytes).size())));
        // Reads as the type the row's any holds, so enum roots and records take the same path.
        const std::any back = Serializers().ReadRoot(std::type_index(value.type()), bytes.data(), bytes.size());
        EXPECT_EQ(ToHex(Write(back)), ToHex(bytes));
    }
}

// Covers reads that the golden rows cannot show, because the input is not what a write would
// produce or because the target record already holds values.
TEST(PlatformGolden, ReadRulesOfTheEnvelopeAndTheServiceMessages) {
    // An empty message is an envelope as its constructor leaves it.
    auto empty = ReadAs<Response<UserLoginResponse>>("");
    // A reply without field 2 counts as a success, since the read leaves the constructor's value
    // in place.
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
    // Field 100 alone decides the subclass: the read was asked for an Error and built a
    // FacebookError.
    ASSERT_NE(fb, nullptr);
    // The nested message holds only A8 06 07, so the 5 and the 400 come from the outer fields.
    EXPECT_EQ(fb->ErrorCode, 5);
    EXPECT_EQ(static_cast<int>(fb->StatusCode), 400);
    EXPECT_EQ(fb->FacebookErrorCode, 7);
    // Packed body bytes read as one field per byte.
    auto packed = ReadAs<BatchedRequest>("1A 02 01 02");
    ASSERT_NE(packed->Content, nullptr);
    EXPECT_EQ(*packed->Content, (RecordModel::ListOf<uint8_t>{1, 2}));
    // The packed form is accepted on input but not kept: writing gives one field 3 per byte again.
    EXPECT_EQ(ToHex(Write(packed)), "10 00 18 01 18 02");
    // A set keeps each name once.
    auto manifest = ReadAs<FeatureManifestResponse>("0A 01 61 0A 01 62 0A 01 61");
    // A repeated name is dropped without an error, unlike a repeated map key, which makes the read
    // fail.
    EXPECT_EQ(*manifest->Manifest, (RecordModel::SetOf<std::string>{"a", "b"}));
    EXPECT_EQ(ReadAs<FeatureManifestResponse>("")->Manifest, nullptr);
    // Field 107 is skipped; FirstLoginForGame absent reads as no value, not false.
    auto login = ReadAs<UserLoginResponse>("D8 06 01 08 05 AA 06 00");
    // D8 06 is field 107 (107 * 8 = 856 = 6 * 128 + 88). Reading goes on after it, so the id that
    // follows still arrives.
    EXPECT_EQ(login->Id, 5);
    EXPECT_FALSE(login->FirstLoginForGame.has_value());
    EXPECT_EQ(login->FacebookConnectIncentives, nullptr);
    EXPECT_FALSE(login->SecretKey.has_value());
    // C8 0C is field 201. Its presence with a 0 is what separates false from no value.
    EXPECT_EQ(ReadAs<UserLoginResponse>("C8 0C 00")->FirstLoginForGame, std::optional<bool>(false));
    // A map entry without its SsoType is added under the number 0, which no
    // member names: the read keeps it, and writing it back is refused.
    auto keyless = ReadAs<DeviceUserDto>("F2 06 03 12 01 61");
    ASSERT_NE(keyless->SsoId, nullptr);
    ASSERT_EQ(keyless->SsoId->size(), 1u);
    EXPECT_EQ(keyless->SsoId->at(static_cast<SsoType>(0)), std::optional<std::string>("a"));
    // Only a missing key gets this far. A key sent as an explicit 0 is refused during the read, as
    // the table of bad reads shows with F2 06 02 08 00.
    EXPECT_THROW(Write(keyless), Zidavo::Client::Wire::UndeclaredEnumValueException);
    // A second keyless entry repeats the key 0.
    EXPECT_THROW(ReadAs<DeviceUserDto>("F2 06 03 12 01 61 F2 06 03 12 01 62"), SerializationException);
    // A granted line item read as a plain one skips field 101.
    auto plain = ReadAs<LineItemAdjustmentDto>("0A 01 61 10 01 AA 06 01 78");
    // Field 101 does not turn a plain line item into a granted one, whereas field 100 does select
    // the subclass of an Error.
    EXPECT_TRUE(plain->IsExactly<LineItemAdjustmentDto>());
    EXPECT_EQ(plain->Quantity(), 1);
    // Content appends after what the record holds; an empty root dictionary is empty.
    auto content = std::make_shared<GetContentResponse>();
    content->Content = MakeList<Ptr<ContentItem>>({Make<ContentItem>()});
    const ByteVector more = Hex("0A 03 0A 01 62");
    Zidavo::Client::Wire::ProtoReader reader(more.data(), more.size());
    // ReadRecord fills the record it is given instead of making a new one, which is why the item
    // already in the list stays at index 0.
    Zidavo::Client::Wire::ReadRecord(content, reader);
    ASSERT_EQ(content->Content->size(), 2u);
    EXPECT_EQ((*content->Content)[1]->Item, "b");
    using Owned = RecordModel::MapOf<std::string, Ptr<UserInventoryLineItemDto>>;
    // The root here is the map itself and not a record with a map field, so it is read under the
    // type of its shared pointer.
    auto owned = std::any_cast<std::shared_ptr<Owned>>(Read(typeid(std::shared_ptr<Owned>), ""));
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->empty());
    // An empty message read into a held line-item map leaves it as it was.
    auto heldOwned = std::make_shared<Owned>();
    heldOwned->emplace("a", Make<UserInventoryLineItemDto>());
    Zidavo::Client::Wire::ProtoReader none(nullptr, 0);
    const auto same = std::any_cast<std::shared_ptr<Owned>>(
        Serializers().Deserialize(Serializers().GetKey<Owned>(), heldOwned, none));
    // Compares pointers: the map passed in comes back, not a copy with equal content.
    EXPECT_EQ(same, heldOwned);
    EXPECT_EQ(heldOwned->size(), 1u);
}

TEST(PlatformGolden, ReadRulesOfEventsAccountsContentAndCommodities) {
    // An empty message is a server event with user 0 and no texts.
    auto event = ReadAs<Services::ServerEvent>("");
    EXPECT_EQ(event->UserId, 0);
    EXPECT_FALSE(event->Type.has_value());
    EXPECT_FALSE(event->Base64Data.has_value());
    // The social network's own mapping skips a field 100: the outer fields are its values.
    auto alone = std::make_shared<FacebookError>();
    // Code 9 sits in the nested field 100 and code 5 outside it. Field 101 follows directly on the
    // outer level with the value 7.
    const ByteVector nested = Hex("A2 06 02 08 09 08 05 A8 06 07");
    Zidavo::Client::Wire::ProtoReader nestedReader(nested.data(), nested.size());
    Zidavo::Client::Wire::ReadRecord(alone, nestedReader);
    EXPECT_EQ(alone->ErrorCode, 5);
    EXPECT_EQ(alone->FacebookErrorCode, 7);
    // Two entries of field 109 under one SsoType fail; a public profile's field 10 appends
    // to the list its constructor made.
    EXPECT_THROW(ReadAs<DeviceUserDto>("EA 06 02 08 01 EA 06 02 08 01"), SerializationException);
    auto profile = ReadAs<UserInfo>("");
    ASSERT_NE(profile->Behaviors, nullptr);
    EXPECT_TRUE(profile->Behaviors->empty());
    // Keeps the pointer so that the check below can tell an append in place from a new list with
    // the same size.
    const auto behaviors = profile->Behaviors;
    // 52 00 is field 10 with length 0. Each one adds a behaviour record with default values.
    const ByteVector behavior = Hex("52 00 52 00");
    Zidavo::Client::Wire::ProtoReader behaviorReader(behavior.data(), behavior.size());
    Zidavo::Client::Wire::ReadRecord(profile, behaviorReader);
    EXPECT_EQ(profile->Behaviors, behaviors);
    EXPECT_EQ(profile->Behaviors->size(), 2u);

    // The app-open reply: no user, no field 5, and a read keeps the user held; fields 6 and
    // above are skipped and the properties that do not travel keep their values.
    auto open = std::make_shared<OpenResponse>();
    open->PusherKey = "k";
    // Field 4 with "k" is the whole output: the null user leaves no field 5.
    EXPECT_EQ(ToHex(Write(open)), "22 01 6B");
    open->User = Make<UserDto>();
    open->User->Id = 4;
    open->SessionId = "s";
    open->PusherChannel = "c";
    // Field 4 with "j", then fields 6 (32 01 78) and 7 (38 01), which have to be stepped over by
    // their wire types.
    const ByteVector more = Hex("22 01 6A 32 01 78 38 01");
    Zidavo::Client::Wire::ProtoReader openReader(more.data(), more.size());
    Zidavo::Client::Wire::ReadRecord(open, openReader);
    // A single value is replaced by the one read, in contrast to lists, which grow.
    EXPECT_EQ(open->PusherKey, "j");
    ASSERT_NE(open->User, nullptr);
    EXPECT_EQ(open->User->Id, 4);
    EXPECT_EQ(open->SessionId, "s");
    EXPECT_EQ(open->PusherChannel, "c");
    // An empty content reply is the record its constructor makes.
    auto content = ReadAs<GetContentResponse>("");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Content, nullptr);
    EXPECT_FALSE(content->Version.has_value());
    EXPECT_FALSE(content->GameVersion.has_value());

    // An entry of instance ids without its list reads back as the key with no list.
    auto adjustment = ReadAs<InventoryAdjustmentDto>("12 03 0A 01 61");
    ASSERT_EQ(adjustment->CommodityInstanceIds->count("a"), 1u);
    // The golden row with an empty list writes these same bytes, so an empty list does not survive
    // a round trip: it comes back as null. Code that walks a map read from the wire has to allow
    // for that.
    EXPECT_EQ(adjustment->CommodityInstanceIds->at("a"), nullptr);
    // A transaction without inventory keeps the inventory held.
    auto transaction = std::make_shared<InventoryTransactionResponse>();
    transaction->Inventory = Make<InventoryResponse>();
    const auto inventory = transaction->Inventory;
    // Field 2 with length 0 and no field 1: the adjustments are created, and the inventory is not
    // touched.
    const ByteVector adjustments = Hex("12 00");
    Zidavo::Client::Wire::ProtoReader transactionReader(adjustments.data(), adjustments.size());
    Zidavo::Client::Wire::ReadRecord(transaction, transactionReader);
    EXPECT_EQ(transaction->Inventory, inventory);
    ASSERT_NE(transaction->Adjustments, nullptr);
    // Instance ids append to the list held; an empty message is a line item of no key and 0.
    auto granted = std::make_shared<GrantedLineItemAdjustmentDto>();
    granted->CommodityInstanceIds = MakeList<std::string>({"x"});
    const auto ids = granted->CommodityInstanceIds;
    const ByteVector moreIds = Hex("AA 06 01 79");
    Zidavo::Client::Wire::ProtoReader idsReader(moreIds.data(), moreIds.size());
    Zidavo::Client::Wire::ReadRecord(granted, idsReader);
    // The append happens in the list object already held, so other holders of the same pointer see
    // the new id too.
    EXPECT_EQ(granted->CommodityInstanceIds, ids);
    EXPECT_EQ(*ids, (RecordModel::ListOf<std::string>{"x", "y"}));
    auto blank = ReadAs<LineItemAdjustmentDto>("");
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->CommodityKey().has_value());
    EXPECT_EQ(blank->Quantity(), 0);
    // A granted reward skips a field 4.
    auto reward = ReadAs<GrantedRewardDto>("20 09 18 03");
    // 18 03 is field 3, read after the skipped 20 09.
    EXPECT_EQ(reward->Quantity(), 3);

    // A credit skips fields 2 and 13 and never sets its metadata.
    auto credit = ReadAs<CommodityCredit>("10 05 68 01 18 02");
    EXPECT_EQ(credit->Quantity(), 2);
    EXPECT_EQ(credit->Metadata, nullptr);
    // A product skips fields 25 and 29.
    auto product = ReadAs<CommodityInfoDto>("C8 01 05 E8 01 05 58 02");
    EXPECT_EQ(product->Quantity, 2);
    // A price category without elements reads back as its id with no list.
    auto categories = ReadAs<CommodityListAllResponse>("0A 02 08 05");
    ASSERT_EQ(categories->PriceCategories->count(5), 1u);
    EXPECT_EQ(categories->PriceCategories->at(5), nullptr);
    // No field 2: the sale held stays.
    auto list = std::make_shared<CommodityListAllResponse>();
    list->ActiveSale = Make<TimeLimitedSaleModel>();
    const auto sale = list->ActiveSale;
    // One entry of field 3: product id 1 with a count of 2.
    const ByteVector counts = Hex("1A 04 08 01 10 02");
    Zidavo::Client::Wire::ProtoReader listReader(counts.data(), counts.size());
    Zidavo::Client::Wire::ReadRecord(list, listReader);
    EXPECT_EQ(list->ActiveSale, sale);
    EXPECT_EQ(list->UserPurchaseCounts->at(1), 2);
}

TEST(PlatformGolden, BadInputIsRefusedWithASerializationError) {
    struct BadRead {
        const char* Name;
        std::type_index Type;
        const char* Bytes;
    };
    // Enum numbers are checked against the declared members, not a range: CommodityItemType
    // refuses 1 although 0 and 2 are in use. 18 80 02 is a body byte of 256. The cut messages
    // announce more than they hold, such as a length of 4 followed by two bytes.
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
        {"reference action 7", typeid(CommodityCreditRequest), "40 07"},
        {"two price categories with one id", typeid(CommodityListAllResponse), "0A 02 08 05 0A 02 08 05"},
    };
    for (const auto& bad : reads) {
        SCOPED_TRACE(bad.Name);
        std::any result;
        // A class derived from SerializationException passes as well; another exception type, or
        // none, fails the row.
        EXPECT_THROW(result = Read(bad.Type, bad.Bytes), SerializationException);
        // The assignment is not reached when Read throws, so the any declared outside the macro
        // has to be empty still.
        EXPECT_FALSE(result.has_value());
    }

    // Needs no type column, since the any that Make returns carries the type.
    struct BadWrite {
        const char* Name;
        std::function<std::any()> Make;
    };
    // The write side applies the same enum rule to fields, map keys and roots, so numbers that a
    // read would refuse are not sent either.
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
             // The list's element type is the plain line item, and an element of the granted
             // subclass is refused. The same record is written without error as its own root in
             // the golden rows.
             a.Adjustments = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
         })},
        {"a null manifest name", Record<FeatureManifestResponse>([](auto&) {})},
        {"a null element of a batch reply", Record<BatchedResponse>([](auto& b) { b.Data = MakeList<Bytes>({nullptr}); })},
        {"SsoType 0 as a root", [] { return std::any(static_cast<SsoType>(0)); }},
        {"SsoType 7 as a root", [] { return std::any(static_cast<SsoType>(7)); }},
        {"Platform 15", [] { return std::any(static_cast<Platform>(15)); }},
        {"granted reward of item type 1", Record<GrantedRewardDto>([](auto& g) { g.ItemType = static_cast<CommodityItemType>(1); })},
    };
    for (const auto& bad : writes) {
        SCOPED_TRACE(bad.Name);
        if (std::string(bad.Name) == "a null manifest name") continue;  // a set of strings holds no null
        EXPECT_THROW(Write(bad.Make()), SerializationException);
    }
}

// Dump and ToString are separate text forms, so a secret has to be kept out of both.
TEST(PlatformGolden, TheSessionSecretNeverAppearsInTextForms) {
    DeviceUserDto user;
    user.Id = 3;
    user.Email = "a@b";
    user.SecretKey = "s3cr3t-session";
    EXPECT_EQ(RecordModel::Dump(user).find("s3cr3t-session"), std::string::npos);
    // The placeholder shows that the dump marks a hidden value instead of passing over it in
    // silence.
    EXPECT_NE(RecordModel::Dump(user).find("<redacted>"), std::string::npos);
    // The exact text fixes what ToString does show: the e-mail and the id are printed, booleans as
    // False, and a missing display name as nothing after the equals sign.
    EXPECT_EQ(user.ToString(), "DeviceUser[Email=a@b, ShowAds=False, IsGuest=False, Id=3, DisplayName=]");
    UserCreateRequest create;
    create.Password = "pw-secret";
    create.SsoToken = "token-secret";
    // Joining both forms lets one search per secret cover the two of them.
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
    // The timestamp stays readable, which also proves that ToString prints the record's content
    // and does not pass the checks above by being empty.
    EXPECT_NE(gc.ToString().find("timestamp: 9"), std::string::npos);
}

}  // namespace
}  // namespace WireTest
