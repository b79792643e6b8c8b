// Clubs byte for byte through the model's dispatch: a club as constructed
// (its inventory pre-filled, written as an empty item and there again after a
// read), the strict club enumerations inside the records, the perk flags
// passed through, optional numbers holding 0, the member ids in either form,
// the int-keyed levels map (a level without its record, an entry without its
// key, a key repeated), null list elements and sub-typed records refused, and
// the envelopes' success default.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "records/clubs/ClubRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common::Modules::Clubs;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Response;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Common::Enums::ClubMembershipRoles;
using Duvevoze::Common::Enums::ClubMembershipUpdates;
using Duvevoze::Common::Enums::ClubPerkFlags;
using Duvevoze::Common::Enums::ClubRequestStatuses;
using Duvevoze::Common::Enums::ClubTypes;
using RecordModel::ListOf;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A club as constructed: the value fields, the empty inventory, the zero date.
#define BARE_CLUB "18 00 20 00 38 00 40 00 48 00 52 00 5A " MIN_DATE " 60 00"
// The same as a nested item (20 bytes).
#define BARE_CLUB_ITEM "14 " BARE_CLUB
// The club rules at their defaults: every number, no currency.
#define BARE_CONFIGS "08 00 10 00 18 00 28 00 30 00 38 00"
// A ten-byte varint of -1.
#define MINUS_ONE "FF FF FF FF FF FF FF FF FF 01"

// Records of other types than the layouts' own.
struct SpecialMember : RecordModel::RecordOf<SpecialMember, ClubMemberDto> {};
// Adds no members of its own to ClubDto, so a refusal can come only from the record's type and not
// from its contents. It is used both nested, as the club of a request, and as the root value.
struct SpecialClub : RecordModel::RecordOf<SpecialClub, ClubDto> {};

// Ties three lookups together: key to name, key to known type, and C++ type to key. The keys 359
// to 383 run without a gap, while the map entry type stands apart at 740. A type that moves to
// another key must change here and in the tables together.
TEST(ClubWire, EveryTypeAnswersItsKey) {
    const std::pair<int, std::string> keys[] = {
        {359, "ClubConfigsDto"},
        {360, "Response<ClubConfigsDto>"},
        {361, "ClubDto"},
        {362, "Response<List<ClubDto>>"},
        {363, "Response<ClubDto>"},
        {364, "ClubInventoryDto"},
        {365, "ClubLevelDto"},
        {366, "ClubMemberDto"},
        {367, "Response<List<ClubMemberDto>>"},
        {368, "Response<ClubMemberDto>"},
        {369, "ClubPerkDto"},
        {370, "ClubProfileDto"},
        {371, "ClubRequestDto"},
        {372, "Response<List<ClubRequestDto>>"},
        {373, "Response<ClubRequestDto>"},
        {374, "ClubSetResponse"},
        {375, "Response<ClubSetResponse>"},
        {376, "ClubsPerksDto"},
        {377, "Response<ClubsPerksDto>"},
        {378, "CreateClubRequest"},
        {379, "SearchClubsRequest"},
        {380, "UpdateClubMembershipRequest"},
        {381, "UpdateClubRequest"},
        {382, "UserClubResponse"},
        {383, "Response<UserClubResponse>"},
        {740, "KeyValuePair<int,ClubLevelDto>"},
    };
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(key), name);
        // The name and the known type come from two separate lookups, so a key that has a name but
        // no registered type fails on this line alone.
        EXPECT_NE(Zidavo::Client::Wire::KnownTypes().Find(key), nullptr);
    }
    const Zidavo::Client::Serializers model;
    // The opposite direction, from a C++ type to its key. The checked types are a list envelope, a
    // map entry and a plain record.
    EXPECT_EQ(model.GetKey<Response<ListOf<Ptr<ClubRequestDto>>>>(), 372);
    // The extra parentheses keep the comma inside std::pair from being taken by the preprocessor
    // as the end of the macro's argument.
    EXPECT_EQ((model.GetKey<std::pair<int32_t, Ptr<ClubLevelDto>>>()), 740);
    EXPECT_EQ(model.GetKey<UpdateClubRequest>(), 381);
}

// The inventory is the one nested record that a constructed club already holds, and this test
// follows it through writing, reading and merging. Other absent parts, such as the member list,
// stay null and leave no bytes.
TEST(ClubWire, AClubAsConstructedCarriesAnEmptyInventory) {
    // A row gives a description, a function that changes a freshly constructed record, and the
    // bytes expected for it. An empty function therefore pins the defaults themselves: plain
    // numbers and enumerations are written even at 0, while null strings, lists and records are
    // left out.
    CheckGolden({
        Golden<ClubDto>("as constructed: values, an empty inventory item, the zero date", [](ClubDto&) {},
                        BARE_CLUB),
        Golden<ClubDto>("every field",
                        [](ClubDto& c) {
                            c.Id = "c";
                            c.Name = "n";
                            c.Type = ClubTypes::Private;
                            // A negative int32 is widened to 64 bits before it is written, so -60
                            // takes ten bytes: C4, eight times FF, then 01. A five-byte form would
                            // not match.
                            c.TimeZoneDiffInMins = -60;
                            c.Image = "i";
                            auto member = Make<ClubMemberDto>();
                            member->UserId = 5;
                            member->Role = ClubMembershipRoles::Leader;
                            // The epoch leaves its date message empty, hence 1A 00. The smallest
                            // date needs five bytes, its length included, so an empty date message
                            // does not mean a date that was never set.
                            member->Joined = Epoch();
                            member->ClubPoints = 10;
                            // The member becomes field 6 with a length of 8: 08 05 for the user,
                            // 10 02 for the leader role, 1A 00 for the epoch and 20 0A for the 10
                            // points.
                            c.Members = MakeList<Ptr<ClubMemberDto>>({member});
                            // The first value here above 127, so it needs two varint bytes: 300 is
                            // 2 * 128 + 44, written low group first as AC 02.
                            c.ClubPoints = 300;
                            c.Level = 3;
                            c.AverageMemberLevel = 12;
                            // No inventory is made here: the constructor has already created both
                            // it and its image list. The single image gives 52 03 0A 01 61, which
                            // is field 10 holding one string field.
                            c.Inventory->Images->push_back("a");
                            // One second after the epoch is written as 08 02 10 03. The value is
                            // zigzag coded, so 1 becomes 2, and scale 3 counts seconds. In the
                            // same coding the smallest date's -1 appears as 1.
                            c.CreatedOn = Epoch(TimeSpan::TicksPerSecond);
                            c.MembersCapacity = 50;
                        },
                        "0A 01 63 12 01 6E 18 01 20 C4 FF FF FF FF FF FF FF FF 01 2A 01 69 "
                        "32 08 08 05 10 02 1A 00 20 0A 38 AC 02 40 03 48 0C 52 03 0A 01 61 5A 04 08 02 10 03 60 32"),
        Golden<ClubMemberDto>("a member at its defaults: the zero date", [](ClubMemberDto&) {},
                              "08 00 10 00 1A " MIN_DATE " 20 00"),
        Golden<ClubInventoryDto>("an empty inventory", [](ClubInventoryDto&) {}, ""),
        Golden<ClubConfigsDto>("the rules at their defaults", [](ClubConfigsDto&) {}, BARE_CONFIGS),
        Golden<ClubConfigsDto>("the rules with a currency",
                               [](ClubConfigsDto& c) {
                                   c.MaxMemberCapacity = 50;
                                   // The currency is field 4, between the numbers 3 and 5. Left
                                   // null it disappears from the message, as the row before shows,
                                   // whereas the numbers around it are still written as 0.
                                   c.CostCurrency = "Gems";
                                   c.MaximumLevel = 10;
                               },
                               "08 32 10 00 18 00 22 04 47 65 6D 73 28 00 30 00 38 0A"),
        Golden<ClubProfileDto>("a profile at its defaults", [](ClubProfileDto&) {}, "18 00 28 00"),
        Golden<ClubProfileDto>("a co-leader of a private club",
                               [](ClubProfileDto& p) {
                                   p.Id = "c";
                                   p.Type = ClubTypes::Private;
                                   p.Role = ClubMembershipRoles::CoLeader;
                               },
                               "0A 01 63 18 01 28 01"),
    });

    // Read back, the club as constructed holds an empty inventory and no members.
    const auto bare = RootRead<ClubDto>(std::string(BARE_CLUB));
    // The ASSERT form leaves the test at once on a null pointer, so the lines below can
    // dereference the inventory and its list.
    ASSERT_NE(bare->Inventory, nullptr);
    ASSERT_NE(bare->Inventory->Images, nullptr);
    EXPECT_TRUE(bare->Inventory->Images->empty());
    EXPECT_EQ(bare->Members, nullptr);
    EXPECT_EQ(bare->CreatedOn, DateTime::MinValue());
    // A club without field 10 reads the pre-filled inventory all the same,
    // and writes it again; one whose inventory is gone writes no field 10.
    const auto noInventory = RootRead<ClubDto>(ByteVector{});
    ASSERT_NE(noInventory->Inventory, nullptr);
    EXPECT_EQ(ToHex(RootWrite(*noInventory)), BARE_CLUB);
    ClubDto gone;
    gone.Inventory = nullptr;
    // These are the bytes of a constructed club less 52 00. A null inventory does not survive a
    // round trip, because reading a message without field 10 gives the pre-filled one again.
    EXPECT_EQ(ToHex(RootWrite(gone)), "18 00 20 00 38 00 40 00 48 00 5A " MIN_DATE " 60 00");

    // Two fields 10 merge into the one inventory, their images in message order.
    const auto two = RootRead<ClubDto>(std::string("52 03 0A 01 61 52 03 0A 01 62"));
    ASSERT_EQ(two->Inventory->Images->size(), 2u);
    EXPECT_EQ(two->Inventory->Images->at(0), "a");
    EXPECT_EQ(two->Inventory->Images->at(1), "b");
    // Read into a club that holds an inventory: the images join that list.
    auto held = Make<ClubDto>();
    held->Inventory->Images->push_back("old");
    // Keeps the list pointer from before the read. The comparison after it shows that the read
    // appends to the same list object and does not put a new one in its place, so other holders of
    // that list see the added image too.
    const auto heldImages = held->Inventory->Images;
    RootRead<ClubDto>(std::string("52 03 0A 01 61"), held);
    EXPECT_EQ(held->Inventory->Images, heldImages);
    ASSERT_EQ(held->Inventory->Images->size(), 2u);
    EXPECT_EQ(held->Inventory->Images->at(1), "a");
    // An empty image name is a name.
    EXPECT_EQ(RootRead<ClubInventoryDto>(std::string("0A 00"))->Images->size(), 1u);
}

// Covers records that hold a club. Unlike the club's inventory, their nested club, rules and list
// start out null, so an untouched page or player's club writes no bytes at all.
TEST(ClubWire, RequestsPagesAndThePlayersClub) {
    CheckGolden({
        Golden<ClubRequestDto>("a request at its defaults: no club, no receiver", [](ClubRequestDto&) {},
                               "10 00 18 00 22 " MIN_DATE),
        Golden<ClubRequestDto>("a receiver holding 0 is written",
                               [](ClubRequestDto& r) {
                                   r.Club = Make<ClubDto>();
                                   r.Sender = 7;
                                   r.Status = ClubRequestStatuses::Denied;
                                   r.Date = Epoch();
                                   // The receiver is optional, so presence decides and not the
                                   // value: a held 0 gives 28 00, while the row above, with no
                                   // receiver, has no field 5. The sender is a plain number and is
                                   // written in both rows.
                                   r.Receiver = 0;
                               },
                               "0A " BARE_CLUB_ITEM " 10 07 18 02 22 00 28 00"),
        Golden<ClubSetResponse>("an empty page", [](ClubSetResponse&) {}, ""),
        Golden<ClubSetResponse>("two clubs and a token",
                                [](ClubSetResponse& s) {
                                    s.Clubs = MakeList<Ptr<ClubDto>>({Make<ClubDto>(), Make<ClubDto>()});
                                    s.Token = "t";
                                },
                                "0A " BARE_CLUB_ITEM " 0A " BARE_CLUB_ITEM " 12 01 74"),
        Golden<UserClubResponse>("no club", [](UserClubResponse&) {}, ""),
        Golden<UserClubResponse>("the club and its rules",
                                 [](UserClubResponse& u) {
                                     u.Club = Make<ClubDto>();
                                     // The rules at their defaults are six fields of two bytes,
                                     // which gives the length 0C after tag 12. A new number field
                                     // in the rules would change this length as well as the bytes
                                     // after it.
                                     u.Configs = Make<ClubConfigsDto>();
                                 },
                                 "0A " BARE_CLUB_ITEM " 12 0C " BARE_CONFIGS),
    });
    // The reading side of the same rule: 28 00 must give a receiver that holds 0, and an empty
    // message must give none. Treating 0 as absent would lose the difference.
    const auto withZero = RootRead<ClubRequestDto>(std::string("28 00"));
    ASSERT_TRUE(withZero->Receiver.has_value());
    EXPECT_EQ(*withZero->Receiver, 0);
    EXPECT_FALSE(RootRead<ClubRequestDto>(ByteVector{})->Receiver.has_value());
    EXPECT_EQ(RootRead<ClubRequestDto>(ByteVector{})->Club, nullptr);
    // A page read without clubs has none; the clubs read each hold their own inventory.
    EXPECT_EQ(RootRead<ClubSetResponse>(std::string("12 01 74"))->Clubs, nullptr);
    // Two items of length 0 still make two clubs, each as constructed. The inventories are
    // compared by pointer, because with a shared one an image added to one club would show up in
    // the other.
    const auto page = RootRead<ClubSetResponse>(std::string("0A 00 0A 00"));
    ASSERT_EQ(page->Clubs->size(), 2u);
    EXPECT_NE(page->Clubs->at(0)->Inventory, page->Clubs->at(1)->Inventory);
}

// Covers the bodies for creating, updating and searching clubs and for changing a membership. The
// type is a plain enumeration in the first two, so Public is written as 10 00 even when untouched,
// but optional in the search, where leaving it out means any type.
TEST(ClubWire, TheFourBodies) {
    CheckGolden({
        Golden<CreateClubRequest>("a create body at its defaults", [](CreateClubRequest&) {}, "10 00 20 00"),
        Golden<CreateClubRequest>("a private club with a premium image",
                                  [](CreateClubRequest& r) {
                                      r.Name = "n";
                                      r.Type = ClubTypes::Private;
                                      r.Image = "i";
                                      r.IsPremiumImage = true;
                                  },
                                  "0A 01 6E 10 01 1A 01 69 20 01"),
        Golden<UpdateClubRequest>("an update body: the same layout", [](UpdateClubRequest&) {}, "10 00 20 00"),
        Golden<UpdateClubRequest>("a renamed public club",
                                  [](UpdateClubRequest& r) {
                                      r.Name = "m";
                                      // An empty string is not a null one: it is written as 1A 00,
                                      // while the default row, with a null image, has no field 3.
                                      r.Image = "";
                                  },
                                  "0A 01 6D 10 00 1A 00 20 00"),
        Golden<SearchClubsRequest>("a search for any type: no field 2", [](SearchClubsRequest&) {}, ""),
        Golden<SearchClubsRequest>("a search for public clubs writes the 0",
                                   [](SearchClubsRequest& r) {
                                       r.Name = "d";
                                       // Public has the number 0, so the optional type has to be
                                       // written by presence. Dropping it as a default would turn
                                       // a search for public clubs into a search for any type.
                                       r.Type = ClubTypes::Public;
                                       r.Token = "t";
                                   },
                                   "0A 01 64 10 00 1A 01 74"),
        Golden<UpdateClubMembershipRequest>("no action, no ids", [](UpdateClubMembershipRequest&) {}, "08 00"),
        Golden<UpdateClubMembershipRequest>("remove 5 and 7: two varint fields 2",
                                            [](UpdateClubMembershipRequest& r) {
                                                r.Action = ClubMembershipUpdates::Remove;
                                                // The ids are written unpacked, with a tag before
                                                // each number: 10 05 10 07. The packed form would be
                                                // 12 02 05 07, which is accepted when reading but is
                                                // not what the writer produces.
                                                r.UserIds = MakeList<int32_t>({5, 7});
                                            },
                                            "08 03 10 05 10 07"),
        Golden<UpdateClubMembershipRequest>("a new leader 0 is written",
                                            [](UpdateClubMembershipRequest& r) {
                                                r.Action = ClubMembershipUpdates::Promote;
                                                // User id 0 is a value like any other here. The
                                                // optional holds it, so 18 00 is written after the
                                                // action, and the read further down gets it back.
                                                r.NewLeaderId = 0;
                                            },
                                            "08 01 18 00"),
    });
    const auto publicOnly = RootRead<SearchClubsRequest>(std::string("10 00"));
    ASSERT_TRUE(publicOnly->Type.has_value());
    EXPECT_EQ(*publicOnly->Type, ClubTypes::Public);
    EXPECT_FALSE(RootRead<SearchClubsRequest>(ByteVector{})->Type.has_value());
    EXPECT_EQ(*RootRead<UpdateClubMembershipRequest>(std::string("18 00"))->NewLeaderId, 0);

    // The member ids in either form, appended in message order.
    const auto packed = RootRead<UpdateClubMembershipRequest>(std::string("12 02 05 07"));
    ASSERT_NE(packed->UserIds, nullptr);
    EXPECT_EQ(*packed->UserIds, (std::vector<int32_t>{5, 7}));
    // Writing does not repeat the form that was read: the packed 12 02 05 07 comes out as two
    // tagged fields. The action, absent from the input, is written at its default as 08 00.
    EXPECT_EQ(ToHex(RootWrite(*packed)), "08 00 10 05 10 07");
    // Three pieces for the same list: 10 01 adds 1, the packed 12 02 05 07 adds 5 and 7, and 10 09
    // adds 9. Neither form resets what the other has already added.
    const auto mixed = RootRead<UpdateClubMembershipRequest>(std::string("10 01 12 02 05 07 10 09"));
    EXPECT_EQ(*mixed->UserIds, (std::vector<int32_t>{1, 5, 7, 9}));
    auto held = Make<UpdateClubMembershipRequest>();
    held->UserIds = MakeList<int32_t>({3});
    // A read into an existing record extends its id list, so the held 3 stays in front of the 4
    // from the message. A caller that wants only the message's ids has to start from a fresh
    // record.
    RootRead<UpdateClubMembershipRequest>(std::string("12 01 04"), held);
    EXPECT_EQ(*held->UserIds, (std::vector<int32_t>{3, 4}));
    // An empty list writes nothing and reads back null.
    UpdateClubMembershipRequest none;
    // Null and empty lists look the same on the wire, so code that reads this body cannot tell
    // them apart and must be ready for null.
    none.UserIds = MakeList<int32_t>();
    EXPECT_EQ(ToHex(RootWrite(none)), "08 00");
    EXPECT_EQ(RootRead<UpdateClubMembershipRequest>(std::string("08 00"))->UserIds, nullptr);
}

// Two kinds of enumeration meet here. Perk flags are a bit set and take any int32, whereas the
// type, role, status and membership enumerations accept only their declared numbers, both when
// read and when written.
TEST(ClubWire, StrictEnumerationsInTheRecordsAndPassThroughPerkFlags) {
    // Perk flags: combinations and numbers without a member travel unchanged.
    CheckGolden({
        Golden<ClubPerkDto>("a perk at its defaults", [](ClubPerkDto&) {}, "20 00 38 00"),
        Golden<ClubPerkDto>("persistent and commodity: 3",
                            [](ClubPerkDto& p) {
                                p.Id = "p";
                                // The flags are combined as int32_t and cast back, giving 3. No
                                // single member has to carry that number, which is why a strict
                                // check on this field would refuse valid combinations.
                                p.Flags = static_cast<ClubPerkFlags>(static_cast<int32_t>(ClubPerkFlags::Persistent) |
                                                                     static_cast<int32_t>(ClubPerkFlags::Commodity));
                                p.PerkKey = "k";
                                p.Quantity = 2;
                            },
                            "0A 01 70 20 03 32 01 6B 38 02"),
        Golden<ClubPerkDto>("a flag without a member: 8", [](ClubPerkDto& p) { p.Flags = static_cast<ClubPerkFlags>(8); },
                            "20 08 38 00"),
        Golden<ClubPerkDto>("a negative flag set", [](ClubPerkDto& p) { p.Flags = static_cast<ClubPerkFlags>(-1); },
                            "20 " MINUS_ONE " 38 00"),
    });
    EXPECT_EQ(static_cast<int32_t>(RootRead<ClubPerkDto>(std::string("20 08"))->Flags), 8);

    // Numbers that are no member's fail the read wherever they stand.
    const struct {
        const char* name;
        std::function<void()> read;
    } badReads[] = {
        {"club type 2", [] { RootRead<ClubDto>(std::string("18 02")); }},
        {"club type -1", [] { RootRead<ClubDto>(std::string("18 " MINUS_ONE)); }},
        {"profile type 2", [] { RootRead<ClubProfileDto>(std::string("18 02")); }},
        {"profile role 3", [] { RootRead<ClubProfileDto>(std::string("28 03")); }},
        {"member role 3", [] { RootRead<ClubMemberDto>(std::string("10 03")); }},
        {"member role 3 inside a club", [] { RootRead<ClubDto>(std::string("32 02 10 03")); }},
        {"request status 3", [] { RootRead<ClubRequestDto>(std::string("18 03")); }},
        {"create type 2", [] { RootRead<CreateClubRequest>(std::string("10 02")); }},
        {"update type -1", [] { RootRead<UpdateClubRequest>(std::string("10 " MINUS_ONE)); }},
        {"search type 2", [] { RootRead<SearchClubsRequest>(std::string("10 02")); }},
        {"membership update 4", [] { RootRead<UpdateClubMembershipRequest>(std::string("08 04")); }},
        {"membership update -1", [] { RootRead<UpdateClubMembershipRequest>(std::string("08 " MINUS_ONE)); }},
        {"a club type 2 in a list envelope",
         [] { RootRead<Response<ListOf<Ptr<ClubDto>>>>(std::string("AA 06 00 AA 06 02 18 02")); }},
    };
    for (const auto& row : badReads) {
        SCOPED_TRACE(row.name);
        // The exception type matters: an undeclared number must be reported as such and not as a
        // general wire error. Ten-byte -1 values are covered beside the first number above the
        // declared range.
        EXPECT_THROW(row.read(), UndeclaredEnumValueException);
    }

    // Values that are no member fail the write.
    ClubDto club;
    club.Type = static_cast<ClubTypes>(2);
    EXPECT_THROW(RootWrite(club), UndeclaredEnumValueException);
    ClubDto withMember;
    withMember.Members = MakeList<Ptr<ClubMemberDto>>({Make<ClubMemberDto>()});
    // The club itself is valid and only its member is not, so the write must check enumerations in
    // nested records as well as at the root.
    withMember.Members->at(0)->Role = static_cast<ClubMembershipRoles>(3);
    EXPECT_THROW(RootWrite(withMember), UndeclaredEnumValueException);
    ClubRequestDto request;
    request.Status = static_cast<ClubRequestStatuses>(3);
    EXPECT_THROW(RootWrite(request), UndeclaredEnumValueException);
    UpdateClubMembershipRequest membership;
    membership.Action = static_cast<ClubMembershipUpdates>(4);
    EXPECT_THROW(RootWrite(membership), UndeclaredEnumValueException);
    CreateClubRequest create;
    create.Type = static_cast<ClubTypes>(-1);
    EXPECT_THROW(RootWrite(create), UndeclaredEnumValueException);
    // A search type is checked only when it has a value.
    SearchClubsRequest search;
    search.Type = static_cast<ClubTypes>(2);
    EXPECT_THROW(RootWrite(search), UndeclaredEnumValueException);
    // With the type cleared, nothing in the search is set and the output is empty. This also shows
    // that the exception above came from the type and from no other field.
    search.Type.reset();
    EXPECT_EQ(RootWrite(search), "");
}

// The map travels as repeated field 1, one entry each, with the level number in the entry's field
// 1 and the level record in its field 2. The number inside the record is separate data, and
// nothing here makes it agree with the key.
TEST(ClubWire, TheLevelsMapByLevelNumber) {
    // Builds a level whose other fields stay at their defaults, so level(1) is the four bytes 08
    // 01 18 00 wherever it is nested.
    auto level = [](int32_t number) {
        auto l = Make<ClubLevelDto>();
        l->Level = number;
        return l;
    };
    CheckGolden({
        Golden<ClubLevelDto>("a level at its defaults", [](ClubLevelDto&) {}, "08 00 18 00"),
        Golden<ClubLevelDto>("a level with a perk",
                             [](ClubLevelDto& l) {
                                 l.Level = 2;
                                 l.Description = "d";
                                 l.ClubPoints = 100;
                                 l.Perks = MakeList<Ptr<ClubPerkDto>>({Make<ClubPerkDto>()});
                             },
                             "08 02 12 01 64 18 64 22 04 20 00 38 00"),
        Golden<ClubsPerksDto>("no levels", [](ClubsPerksDto&) {}, ""),
        Golden<ClubsPerksDto>("level 2 without its record: field 1 alone",
                              [](ClubsPerksDto& p) {
                                  p.Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
                                  // A null record is allowed as a map value and simply leaves out
                                  // the entry's field 2. A null element in a list is refused
                                  // instead, because a list item has no key to stand for it.
                                  p.Levels->emplace(2, nullptr);
                              },
                              "0A 02 08 02"),
        Golden<ClubsPerksDto>("level 0 and level 1, the key always written",
                              [&](ClubsPerksDto& p) {
                                  p.Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
                                  // The entry for level 0 starts with 08 00, so a zero key is not
                                  // dropped. The entry is 8 bytes long: two for the key, two for
                                  // the tag and length of the record, and four for the record.
                                  p.Levels->emplace(0, level(0));
                                  p.Levels->emplace(1, level(1));
                              },
                              "0A 08 08 00 12 04 08 00 18 00 0A 08 08 01 12 04 08 01 18 00"),
    });
    const auto keyOnly = RootRead<ClubsPerksDto>(std::string("0A 02 08 02"));
    ASSERT_NE(keyOnly->Levels, nullptr);
    ASSERT_EQ(keyOnly->Levels->count(2), 1u);
    // The level stays null after the read. Code that walks the map must check each value, since
    // the presence of a key does not promise a record.
    EXPECT_EQ(keyOnly->Levels->at(2), nullptr);

    // An entry without field 1 is level 0.
    const auto noKey = RootRead<ClubsPerksDto>(std::string("0A 06 12 04 08 05 18 00"));
    ASSERT_EQ(noKey->Levels->count(0), 1u);
    EXPECT_EQ(noKey->Levels->at(0)->Level, 5);
    EXPECT_EQ(ToHex(RootWrite(*noKey)), "0A 08 08 00 12 04 08 05 18 00");
    EXPECT_EQ(RootRead<ClubsPerksDto>(std::string("0A 00"))->Levels->count(0), 1u);

    // A second field 2 of one entry merges into the level it read first;
    // entries spread over the message join the same map.
    const auto merged = RootRead<ClubsPerksDto>(std::string("0A 0A 08 03 12 02 08 03 12 02 18 07 0A 02 08 04"));
    ASSERT_EQ(merged->Levels->size(), 2u);
    EXPECT_EQ(merged->Levels->at(3)->Level, 3);
    EXPECT_EQ(merged->Levels->at(3)->ClubPoints, 7);
    EXPECT_EQ(merged->Levels->at(4), nullptr);
    auto held = Make<ClubsPerksDto>();
    held->Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
    held->Levels->emplace(9, nullptr);
    // As with the club's images, the read must fill the map that is already there. The held key 9
    // stays, key 1 is added, and the pointer does not change.
    const auto heldMap = held->Levels;
    RootRead<ClubsPerksDto>(std::string("0A 02 08 01"), held);
    EXPECT_EQ(held->Levels, heldMap);
    EXPECT_EQ(held->Levels->size(), 2u);

    // An empty map writes nothing and reads back null.
    ClubsPerksDto empty;
    empty.Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
    EXPECT_EQ(RootWrite(empty), "");
    EXPECT_EQ(RootRead<ClubsPerksDto>(ByteVector{})->Levels, nullptr);

    // A key repeated fails the read, a missing key counting as 0.
    const char* repeated[] = {
        "0A 02 08 02 0A 02 08 02",                    // level 2 twice
        "0A 02 08 02 0A 06 08 02 12 02 08 01",        // twice, the second with its record
        "0A 00 0A 02 08 00",                          // a missing key, then 0
        "0A 04 12 02 08 01 0A 04 12 02 08 02",        // two entries without key
    };
    // Neither the first nor the last entry wins: the read throws. This differs from a second field
    // 2 within one entry, which merges.
    for (const char* hex : repeated) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(RootRead<ClubsPerksDto>(std::string(hex)), ProtoException);
    }
    // The same rule inside an envelope: field 101 has a length of 8 and holds two entries for
    // level 2. A bad map therefore fails the whole reply and not just its data.
    EXPECT_THROW(RootRead<Response<ClubsPerksDto>>(std::string("AA 06 08 0A 02 08 02 0A 02 08 02")), ProtoException);

    // The entry as a root value: field 1 the key, field 2 the level.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(std::pair<int32_t, Ptr<ClubLevelDto>>(2, level(2))))),
              "08 02 12 04 08 02 18 00");
    // The pair type is spelled out because std::any keeps the exact type it is given. A type
    // deduced from nullptr would be a pair with std::nullptr_t, which is a different type from the
    // map entry.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(std::pair<int32_t, Ptr<ClubLevelDto>>(0, nullptr)))), "08 00");
    // An entry read as a root follows the map's rule for a missing key: the number becomes 0 while
    // the record keeps its own 6.
    const auto pair = DecodeRoot<std::pair<int32_t, Ptr<ClubLevelDto>>>("12 04 08 06 18 00");
    EXPECT_EQ(pair.first, 0);
    ASSERT_NE(pair.second, nullptr);
    EXPECT_EQ(pair.second->Level, 6);
}

// A write fails on a null list element, a record of a derived type fails it too, and a read fails
// on a length that the message cannot fill. Nothing is skipped or cut down to make the message
// fit.
TEST(ClubWire, NullElementsAndSubTypedRecordsAreRefused) {
    ClubDto club;
    // The null stands after a valid member, so the check has to cover the elements past the first.
    club.Members = MakeList<Ptr<ClubMemberDto>>({Make<ClubMemberDto>(), nullptr});
    EXPECT_THROW(RootWrite(club), NullReferenceException);
    ClubLevelDto level;
    level.Perks = MakeList<Ptr<ClubPerkDto>>({nullptr});
    EXPECT_THROW(RootWrite(level), NullReferenceException);
    ClubSetResponse page;
    page.Clubs = MakeList<Ptr<ClubDto>>({nullptr});
    EXPECT_THROW(RootWrite(page), NullReferenceException);
    Response<ListOf<Ptr<ClubMemberDto>>> members;
    members.Data = MakeList<Ptr<ClubMemberDto>>({Make<ClubMemberDto>(), nullptr});
    EXPECT_THROW(RootWrite(members), NullReferenceException);
    // The same two levels deep, through the map.
    ClubsPerksDto perks;
    perks.Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
    // The map value is built from the level above and so brings along its perk list with the null
    // element. The level itself is not null, so the failure comes from the list inside it.
    perks.Levels->emplace(1, Make<ClubLevelDto>(level));
    EXPECT_THROW(RootWrite(perks), NullReferenceException);

    // Each layout takes its own exact type only.
    ClubDto withSpecial;
    withSpecial.Members = MakeList<Ptr<ClubMemberDto>>({Make<SpecialMember>()});
    EXPECT_THROW(RootWrite(withSpecial), UnexpectedSubTypeException);
    ClubRequestDto request;
    request.Club = Make<SpecialClub>();
    EXPECT_THROW(RootWrite(request), UnexpectedSubTypeException);
    // Here the derived record is the root itself, encoded as a plain ClubDto, so the type check
    // cannot be left to nested values alone.
    EXPECT_THROW(Encode<ClubDto>(SpecialClub{}), UnexpectedSubTypeException);

    // A nested item whose length runs past its message fails the read.
    EXPECT_THROW(RootRead<ClubDto>(std::string("32 08 08 05 10 02")), ProtoException);
    EXPECT_THROW(RootRead<ClubsPerksDto>(std::string("0A 06 12 04 08 05")), ProtoException);
}

// Success starts out true and is written in either state, as field 2. The data is field 101,
// tagged AA 06: a single record takes one such field, and a list takes one per element.
TEST(ClubWire, EnvelopesKeepTheirSuccessDefault) {
    CheckGolden({
        Golden<Response<ClubDto>>("no data", [](Response<ClubDto>&) {}, "10 01"),
        Golden<Response<ClubDto>>("a club as constructed",
                                  [](Response<ClubDto>& r) { r.Data = Make<ClubDto>(); }, "10 01 AA 06 " BARE_CLUB_ITEM),
        Golden<Response<ListOf<Ptr<ClubDto>>>>(
            "two clubs: one field 101 each",
            [](Response<ListOf<Ptr<ClubDto>>>& r) { r.Data = MakeList<Ptr<ClubDto>>({Make<ClubDto>(), Make<ClubDto>()}); },
            "10 01 AA 06 " BARE_CLUB_ITEM " AA 06 " BARE_CLUB_ITEM),
        Golden<Response<ListOf<Ptr<ClubMemberDto>>>>("an empty member list writes no field 101",
                                                     [](Response<ListOf<Ptr<ClubMemberDto>>>& r) {
                                                         // An empty list leaves no trace, unlike an empty
                                                         // record, which still writes AA 06 00. A reader
                                                         // therefore gets null data for an empty list but a
                                                         // constructed record for an empty page.
                                                         r.Data = MakeList<Ptr<ClubMemberDto>>();
                                                     },
                                                     "10 01"),
        Golden<Response<ClubMemberDto>>("a failed member reply",
                                        [](Response<ClubMemberDto>& r) {
                                            // The false must be written as 10 00. A reader that
                                            // finds no field 2 keeps the default true, so leaving
                                            // it out would turn a failed reply into a successful
                                            // one.
                                            r.IsSuccess = false;
                                            r.Trace = "t";
                                        },
                                        "10 00 1A 01 74"),
        Golden<Response<ListOf<Ptr<ClubRequestDto>>>>("one request",
                                                      [](Response<ListOf<Ptr<ClubRequestDto>>>& r) {
                                                          r.Data = MakeList<Ptr<ClubRequestDto>>({Make<ClubRequestDto>()});
                                                      },
                                                      "10 01 AA 06 0A 10 00 18 00 22 " MIN_DATE),
        Golden<Response<ClubRequestDto>>("no request", [](Response<ClubRequestDto>&) {}, "10 01"),
        Golden<Response<ClubConfigsDto>>("the rules",
                                         [](Response<ClubConfigsDto>& r) { r.Data = Make<ClubConfigsDto>(); },
                                         "10 01 AA 06 0C " BARE_CONFIGS),
        Golden<Response<ClubSetResponse>>("an empty page",
                                          [](Response<ClubSetResponse>& r) { r.Data = Make<ClubSetResponse>(); },
                                          "10 01 AA 06 00"),
        Golden<Response<ClubsPerksDto>>("level 1 without its record",
                                        [](Response<ClubsPerksDto>& r) {
                                            r.Data = Make<ClubsPerksDto>();
                                            r.Data->Levels = MakeMap<int32_t, Ptr<ClubLevelDto>>();
                                            // Three lengths nest here: the entry 08 01 is 2 bytes,
                                            // with its own tag and length it makes 4, and that 4
                                            // is the length of field 101.
                                            r.Data->Levels->emplace(1, nullptr);
                                        },
                                        "10 01 AA 06 04 0A 02 08 01"),
        Golden<Response<UserClubResponse>>("no club yet",
                                           [](Response<UserClubResponse>& r) { r.Data = Make<UserClubResponse>(); },
                                           "10 01 AA 06 00"),
    });
    // Neither success nor any club field is in the message, so both come from construction:
    // success is true, and the club made for the empty item already has its inventory.
    const auto noSuccessField = RootRead<Response<ClubDto>>(std::string("AA 06 00"));
    EXPECT_TRUE(noSuccessField->IsSuccess);
    ASSERT_NE(noSuccessField->Data, nullptr);
    EXPECT_NE(noSuccessField->Data->Inventory, nullptr);
    EXPECT_FALSE(RootRead<Response<UserClubResponse>>(std::string("10 00"))->IsSuccess);
    EXPECT_EQ(RootRead<Response<ListOf<Ptr<ClubDto>>>>(std::string("10 01"))->Data, nullptr);
    // Each field 101 adds one member, here with users 5 and 6. Were they merged as a single
    // record's repeated fields are, one member would be left and the size check would stop the
    // test.
    const auto list = RootRead<Response<ListOf<Ptr<ClubMemberDto>>>>(std::string("AA 06 02 08 05 AA 06 02 08 06"));
    ASSERT_EQ(list->Data->size(), 2u);
    EXPECT_EQ(list->Data->at(1)->UserId, 6);
}

}  // namespace
}  // namespace WireTest
