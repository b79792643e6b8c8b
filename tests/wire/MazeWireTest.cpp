// The maze event, byte for byte: the two request bodies, a default cell and
// a maze at its defaults (the three dates always written), the strict cell
// status in a cell and as a root value, the two string-keyed maps (a cell key
// without a cell, keys repeated or missing, entries merged and spread over
// the message), the pre-filled list of events, null list elements and
// sub-typed line items refused, and the three envelopes.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/MazeRecords.h"
#include "records/model/Dump.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::GrantedLineItemAdjustmentDto;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A maze with nothing set: the three dates, the coins and the explore cost.
#define BARE_MAZE "22 " MIN_DATE " 2A " MIN_DATE " 32 " MIN_DATE " 40 00 50 00"
// The same with the entries of field 7 in their place, after the dates.
#define BARE_MAZE_WITH(entries) "22 " MIN_DATE " 2A " MIN_DATE " 32 " MIN_DATE " " entries " 40 00 50 00"
// A cell with nothing set: no field 3.
#define BARE_CELL "08 00 10 00 20 00 28 00"
// Field 7 entries: the key "0,0" with a default cell, and with no cell.
#define CELL_ENTRY "3A 0F 0A 03 30 2C 30 12 08 " BARE_CELL
// The lengths are counted by hand. In the entry above, 0F is 15: five bytes of key field, two of
// header for field 2 and the eight of BARE_CELL. Here 05 counts the key field alone. If a default
// cell ever writes more or fewer bytes, the 08 and the 0F must change with it, and so must the 27
// and 29 of the envelope row that embeds the entry.
#define KEY_ONLY_ENTRY "3A 05 0A 03 30 2C 30"

// A cell of some other record type than the maze's own.
struct SpecialCell : RecordModel::RecordOf<SpecialCell, UserMazeCellDto> {};

// Makes a line item of exactly the base type, the one type the cell and reward fields accept.
// Line("a", 3) stands for the five bytes 0A 01 61 10 03 in the rows below, so a one-letter key
// gives a nested length of 05.
Ptr<LineItemAdjustmentDto> Line(const std::string& key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// Pins the number of each type in both directions, from key to name and from type to key. The two
// KeyValuePair rows are the entry types of the maze's maps, which have keys of their own beside
// the records they carry.
TEST(MazeWire, EveryTypeAnswersItsKey) {
    const std::pair<int, std::string> keys[] = {
        {681, "ExploreMazeRequest"},
        {682, "MazeAcknowledgeResponse"},
        {683, "Response<MazeAcknowledgeResponse>"},
        {684, "MazeCellStatus"},
        {686, "MazeCurrencyObtainedEvent"},
        {687, "MazeEventDetailsDto"},
        {688, "MazeEventDetailsResponse"},
        {689, "Response<MazeEventDetailsResponse>"},
        {690, "MazeEventDto"},
        {691, "MazeEventResponse"},
        {692, "Response<MazeEventResponse>"},
        {693, "PurchaseMazeRewardRequest"},
        {694, "UserMazeCellDto"},
        {695, "UserMazeRewardProgressDto"},
        {756, "KeyValuePair<string,UserMazeCellDto>"},
        {757, "KeyValuePair<string,UserMazeRewardProgressDto>"},
    };
    // The name alone would not prove that a type can be served, so each key must also be found in
    // the table of known types. The trace names the row that failed.
    for (const auto& [key, name] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(key), name);
        EXPECT_NE(Zidavo::Client::Wire::KnownTypes().Find(key), nullptr);
    }
    const Zidavo::Client::Serializers model;
    EXPECT_EQ(model.GetKey<MazeCellStatus>(), 684);
    // The entry type is a pair whose key is a plain std::string, not const as in the value_type of
    // a standard map. The extra parentheses keep the comma between the template arguments from
    // splitting the macro's arguments; in the next check those of typeid do that.
    EXPECT_EQ((model.GetKey<std::pair<std::string, Ptr<UserMazeCellDto>>>()), 756);
    EXPECT_EQ(Zidavo::Client::Wire::KnownTypes().KeyOf(typeid(std::pair<std::string, Ptr<UserMazeRewardProgressDto>>)),
              757);
}

// Each row gives a label, a function that changes a fresh record, and the bytes expected for it.
// Rows with an empty function pin what the defaults write: numbers, flags and dates appear even at
// zero, while unset texts and null records leave no field.
TEST(MazeWire, BodiesCellsAndDefaults) {
    CheckGolden({
        Golden<ExploreMazeRequest>("the cell (0, 0): both coordinates written", [](ExploreMazeRequest&) {},
                                   "08 00 10 00"),
        Golden<ExploreMazeRequest>("a negative row in ten bytes",
                                   [](ExploreMazeRequest& r) {
                                       // Distinct values show which coordinate goes where: 3 is
                                       // field 1, as 08 03. The -1 is widened to 64 bits with its
                                       // sign before it becomes a varint, hence nine bytes FF and
                                       // a last 01 after the header 10.
                                       r.CellPosX = 3;
                                       r.CellPosY = -1;
                                   },
                                   "08 03 10 FF FF FF FF FF FF FF FF FF 01"),
        Golden<PurchaseMazeRewardRequest>("no reward id: an empty message", [](PurchaseMazeRewardRequest&) {}, ""),
        Golden<PurchaseMazeRewardRequest>("a reward id", [](PurchaseMazeRewardRequest& r) { r.RewardId = "rw"; },
                                          "0A 02 72 77"),
        Golden<MazeAcknowledgeResponse>("no coins earned", [](MazeAcknowledgeResponse&) {}, "08 00"),
        Golden<MazeCurrencyObtainedEvent>("no coins", [](MazeCurrencyObtainedEvent&) {}, "08 00"),
        Golden<MazeCurrencyObtainedEvent>("five coins", [](MazeCurrencyObtainedEvent& e) { e.Quantity = 5; }, "08 05"),
        Golden<UserMazeCellDto>("a default cell: no field 3", [](UserMazeCellDto&) {}, BARE_CELL),
        Golden<UserMazeCellDto>("an explorable cell with its reward",
                                [](UserMazeCellDto& c) {
                                    // Explorable is number 1 and the cost 2, giving 08 01 10 02.
                                    // The reward follows as field 3 with length 05, then the two
                                    // flags as 20 01 28 01.
                                    c.Status = MazeCellStatus::Explorable;
                                    c.Cost = 2;
                                    c.Reward = Line("a", 3);
                                    c.HiddenReward = true;
                                    c.FixedCost = true;
                                },
                                "08 01 10 02 1A 05 0A 01 61 10 03 20 01 28 01"),
        Golden<UserMazeRewardProgressDto>("a reward at its defaults", [](UserMazeRewardProgressDto&) {}, "28 00 38 00"),
        Golden<UserMazeRewardProgressDto>("a reward with its three line items",
                                          [](UserMazeRewardProgressDto& r) {
                                              // The quantities 1, 4 and 9 differ so that a line
                                              // item written under another one's field number
                                              // shows in the bytes. The last item's length 11 is
                                              // 17 in decimal: two bytes of header and thirteen of
                                              // text for the key, then two for the quantity.
                                              r.Id = "r";
                                              r.Name = "n";
                                              r.Reward = Line("a", 1);
                                              r.UnlockCost = Line("s", 4);
                                              r.UnlockCostOwned = 2;
                                              r.InstantUnlockCost = Line("Maze.Currency", 9);
                                              r.Claimed = true;
                                          },
                                          "0A 01 72 12 01 6E 1A 05 0A 01 61 10 01 22 05 0A 01 73 10 04 28 02 "
                                          "32 11 0A 0D 4D 61 7A 65 2E 43 75 72 72 65 6E 63 79 10 09 38 01"),
        Golden<MazeEventDetailsDto>("an event at its defaults: both dates", [](MazeEventDetailsDto&) {},
                                    "22 " MIN_DATE " 2A " MIN_DATE " 30 00"),
        Golden<MazeEventDetailsDto>("an event shown in the menu",
                                    [](MazeEventDetailsDto& e) {
                                        e.Id = "m";
                                        // A text that is set but empty is still written, as 12 00.
                                        // Only an unset one leaves its field out, as the row
                                        // before shows.
                                        e.Name = "";
                                        e.Description = "d";
                                        // The epoch is the zero of the date message, so its body
                                        // is empty, but the field itself stays: 22 00. The
                                        // smallest date needs four bytes of body, where 08 01 is
                                        // -1 in zigzag form and 10 0F the scale 15.
                                        e.EndDate = Epoch();
                                        e.WarningDate = Epoch();
                                        e.ShowMainMenuEntry = true;
                                    },
                                    "0A 01 6D 12 00 1A 01 64 22 00 2A 00 30 01"),
        Golden<MazeEventDto>("a maze at its defaults: all three dates", [](MazeEventDto&) {}, BARE_MAZE),
        Golden<MazeEventResponse>("no maze", [](MazeEventResponse&) {}, ""),
    });
    // An empty message is valid input and leaves the record at its defaults. The reward id comes
    // back unset, which is not the same as an empty text.
    const auto empty = Decode<PurchaseMazeRewardRequest>(ByteVector{});
    EXPECT_FALSE(empty->RewardId.has_value());
    const auto cell = Decode<UserMazeCellDto>(ByteVector{});
    EXPECT_EQ(cell->Status, MazeCellStatus::Hidden);
    EXPECT_EQ(cell->Reward, nullptr);
    // The maze's maps and list start out null, so code that reads a decoded maze must test them
    // before use. The date check shows the marker turning back into the smallest date.
    const auto maze = Decode<MazeEventDto>(Hex(BARE_MAZE));
    EXPECT_EQ(maze->Map, nullptr);
    EXPECT_EQ(maze->RewardProgress, nullptr);
    EXPECT_EQ(maze->EarnedRewards, nullptr);
    EXPECT_EQ(maze->EndDate, DateTime::MinValue());
}

TEST(MazeWire, TheCellStatusIsStrictInACellAndAsARoot) {
    CheckGolden({
        Golden<UserMazeCellDto>("explored", [](UserMazeCellDto& c) { c.Status = MazeCellStatus::Explored; },
                                "08 02 10 00 20 00 28 00"),
    });
    // A bare status has no message of its own, so the root form wraps it as field 1. The expected
    // text is a fixed "08 0" plus one decimal digit, which works only while the numbers stay below
    // ten.
    for (const auto status : {MazeCellStatus::Hidden, MazeCellStatus::Explorable, MazeCellStatus::Explored}) {
        const std::string bytes = EncodeRoot(std::any(status));
        EXPECT_EQ(ToHex(bytes), "08 0" + std::to_string(static_cast<int>(status)));
        EXPECT_EQ(DecodeRoot<MazeCellStatus>(ToHex(bytes)), status);
    }
    // The root form skips other fields and takes the last field 1.
    EXPECT_EQ(DecodeRoot<MazeCellStatus>("10 07 08 00 08 01"), MazeCellStatus::Explorable);

    // The numbers are 3, then -1 in its ten-byte form, then 8 << 28, which is 2147483648 and one
    // more than a signed 32-bit number can hold. Each is refused, none is cut down to a declared
    // status.
    const char* undeclared[] = {"08 03", "08 FF FF FF FF FF FF FF FF FF 01", "08 80 80 80 80 08"};
    for (const char* hex : undeclared) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(Decode<UserMazeCellDto>(Hex(hex)), UndeclaredEnumValueException);
        EXPECT_THROW(DecodeRoot<MazeCellStatus>(hex), UndeclaredEnumValueException);
    }
    // A maze holding such a cell fails as a whole.
    EXPECT_THROW(Decode<MazeEventDto>(Hex("3A 07 0A 01 61 12 02 08 03")), UndeclaredEnumValueException);

    // The write is as strict as the read: a number forced into the enumeration fails in a cell, as
    // a root value and inside a map entry, so the check is not limited to the outermost record.
    for (const int number : {3, -1}) {
        SCOPED_TRACE(number);
        UserMazeCellDto cell;
        cell.Status = static_cast<MazeCellStatus>(number);
        EXPECT_THROW(Encode(cell), UndeclaredEnumValueException);
        EXPECT_THROW(EncodeRoot(std::any(static_cast<MazeCellStatus>(number))), UndeclaredEnumValueException);
        MazeEventDto maze;
        maze.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
        maze.Map->emplace("0,0", Make<UserMazeCellDto>(cell));
        EXPECT_THROW(Encode(maze), UndeclaredEnumValueException);
    }
}

TEST(MazeWire, TheMapsByCellKeyAndRewardId) {
    CheckGolden({
        Golden<MazeEventDto>("one default cell",
                             [](MazeEventDto& m) {
                                 // The map is null in a fresh maze and has to be made before an
                                 // entry can go in.
                                 m.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
                                 m.Map->emplace("0,0", Make<UserMazeCellDto>());
                             },
                             BARE_MAZE_WITH(CELL_ENTRY)),
        Golden<MazeEventDto>("a cell key without a cell: field 1 alone",
                             [](MazeEventDto& m) {
                                 m.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
                                 // A null cell is legal in the map and differs on the wire from a
                                 // default one: the entry ends after its key, with no field 2,
                                 // where the default cell above writes 12 08 and eight bytes of
                                 // zeros.
                                 m.Map->emplace("0,0", nullptr);
                             },
                             BARE_MAZE_WITH(KEY_ONLY_ENTRY)),
        Golden<MazeEventDto>(
            "both maps, the earned rewards and the texts",
            [](MazeEventDto& m) {
                m.Id = "m";
                m.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
                // The key "1,-1" has four bytes, so the entry reads 3A 06 0A 04 and then the text.
                // The null cell keeps it that short.
                m.Map->emplace("1,-1", nullptr);
                m.Currency = 7;
                m.RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
                // A default reward has the four bytes 28 00 38 00. With two bytes of header and
                // three for the key "r", the entry's length is 09.
                m.RewardProgress->emplace("r", Make<UserMazeRewardProgressDto>());
                m.ExploreCostPerHiddenCell = 3;
                auto granted = Make<GrantedLineItemAdjustmentDto>();
                granted->SetCommodityKey("g");
                granted->SetQuantity(1);
                // The instance ids are field 101, whose header takes two bytes, AA 06. The granted
                // item is thus 3 + 2 + 4 = 9 bytes long, the 09 after 5A.
                granted->CommodityInstanceIds = MakeList<std::string>({"i"});
                m.EarnedRewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({granted});
                m.CurrencyName = "c";
                m.CurrencyIcon = "i";
                m.StartingCellKey = "0,0";
                m.MazeIcon = "z";
            },
            "0A 01 6D 22 " MIN_DATE " 2A " MIN_DATE " 32 " MIN_DATE " 3A 06 0A 04 31 2C 2D 31 40 07 "
            "4A 09 0A 01 72 12 04 28 00 38 00 50 03 5A 09 0A 01 67 10 01 AA 06 01 69 "
            "62 01 63 6A 01 69 72 03 30 2C 30 7A 01 7A"),
    });

    // Read back: a key without a cell stands for an explored cell.
    const auto keyOnly = Decode<MazeEventDto>(Hex(KEY_ONLY_ENTRY));
    ASSERT_NE(keyOnly->Map, nullptr);
    // The count shows that the key is there, so the null found next means an entry without a cell,
    // not a missing key. CellAt then hides that null from its caller by answering with an explored
    // cell.
    ASSERT_EQ(keyOnly->Map->count("0,0"), 1u);
    EXPECT_EQ(keyOnly->Map->at("0,0"), nullptr);
    EXPECT_EQ(keyOnly->CellAt("0,0")->Status, MazeCellStatus::Explored);

    // Empty maps and lists write nothing and read back null.
    MazeEventDto empties;
    empties.Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    empties.RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    empties.EarnedRewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
    // The wire cannot tell an empty collection from a null one, so this round trip does not give
    // back what was put in: three empty collections go out and three nulls return.
    const auto back = ExpectGolden(empties, BARE_MAZE);
    EXPECT_EQ(back->Map, nullptr);
    EXPECT_EQ(back->RewardProgress, nullptr);
    EXPECT_EQ(back->EarnedRewards, nullptr);

    // Entries of one map spread over the message all join the same map; a
    // second field 2 of one entry merges into the cell it read first.
    const auto spread = Decode<MazeEventDto>(Hex("3A 0B 0A 01 61 12 02 08 01 12 02 10 05 40 02 3A 03 0A 01 62"));
    // The first entry has 11 bytes: the key "a", then a field 2 with status 1 and another with
    // cost 5. Both values survive in one cell because the second message is merged and does not
    // replace the first. The currency, 40 02, stands between the two entries.
    ASSERT_EQ(spread->Map->size(), 2u);
    EXPECT_EQ(spread->Map->at("a")->Status, MazeCellStatus::Explorable);
    EXPECT_EQ(spread->Map->at("a")->Cost, 5);
    EXPECT_EQ(spread->Map->at("b"), nullptr);
    EXPECT_EQ(spread->Currency, 2);
    // Read into a maze that already holds a map: the entries join that map.
    auto held = Make<MazeEventDto>();
    held->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    held->Map->emplace("z", nullptr);
    // Holding the pointer lets the check below compare identity, not content: the read must add to
    // the very map that was there, so others who share it see the new entry.
    const auto heldMap = held->Map;
    Decode<MazeEventDto>(Hex("3A 03 0A 01 62"), held);
    EXPECT_EQ(held->Map, heldMap);
    EXPECT_EQ(held->Map->size(), 2u);
    // Unknown fields inside an entry are skipped.
    EXPECT_EQ(Decode<MazeEventDto>(Hex("4A 05 18 01 0A 01 72"))->RewardProgress->count("r"), 1u);
}

TEST(MazeWire, RepeatedOrMissingKeysFailTheRead) {
    // Stricter than the usual protobuf rule for maps, where the last of two equal keys wins and a
    // missing key counts as the empty one. Here both cases fail the read. The second row sets
    // another field between the two entries, so the comparison must cover the whole map and not
    // just the neighbouring entry.
    const char* bad[] = {
        "3A 03 0A 01 61 3A 03 0A 01 61",                    // a cell key twice
        "3A 03 0A 01 61 40 00 3A 07 0A 01 61 12 02 08 01",  // twice, apart and with a cell
        "4A 03 0A 01 72 4A 03 0A 01 72",                    // a reward id twice
        "3A 00",                                            // a cell entry without key
        "3A 04 12 02 08 01",                                // a cell without its key
        "4A 04 12 02 28 01",                                // a reward without its id
    };
    for (const char* hex : bad) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(Decode<MazeEventDto>(Hex(hex)), ProtoException);
    }
    // An empty key is a key.
    EXPECT_EQ(Decode<MazeEventDto>(Hex("3A 02 0A 00"))->Map->count(""), 1u);
    // The same in a whole envelope.
    EXPECT_THROW(RootRead<Response<MazeEventResponse>>(std::string("AA 06 0C 0A 0A 3A 03 0A 01 61 3A 03 0A 01 61")),
                 ProtoException);
}

// This response creates its list together with the record, unlike the maze, whose collections
// start null. Callers can walk the list without a null test even after an empty message, and
// nothing is written while it is empty.
TEST(MazeWire, TheListOfEventsIsPreFilled) {
    EXPECT_EQ(Encode(MazeEventDetailsResponse{}), "");
    const auto none = Decode<MazeEventDetailsResponse>(ByteVector{});
    ASSERT_NE(none->MazeEvents, nullptr);
    EXPECT_TRUE(none->MazeEvents->empty());
    auto held = Make<MazeEventDetailsResponse>();
    held->MazeEvents->push_back(Make<MazeEventDetailsDto>());
    (*held->MazeEvents)[0]->Id = "old";
    // Reading into a held response appends: the first run is an event with the id "n", and 0A 00
    // is an event with nothing set, which still counts as an element. The event already there
    // keeps its id, hence three in all.
    Decode<MazeEventDetailsResponse>(Hex("0A 03 0A 01 6E 0A 00"), held);
    ASSERT_EQ(held->MazeEvents->size(), 3u);
    EXPECT_EQ((*held->MazeEvents)[0]->Id, "old");
    EXPECT_EQ((*held->MazeEvents)[1]->Id, "n");
    EXPECT_FALSE((*held->MazeEvents)[2]->Id.has_value());
}

TEST(MazeWire, NullElementsAndSubTypedLineItemsAreRefused) {
    MazeEventDetailsResponse events;
    // A list has no way to write a gap, so a null element is an error, whereas a null map value is
    // written as its key alone.
    events.MazeEvents->push_back(nullptr);
    EXPECT_THROW(Encode(events), NullReferenceException);
    MazeEventDto maze;
    maze.EarnedRewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>(), nullptr});
    EXPECT_THROW(Encode(maze), NullReferenceException);

    // A granted line item is not a line item on the wire: the cell's reward
    // and the three of a shard reward take exactly LineItemAdjustmentDto.
    UserMazeCellDto cell;
    // The assignment compiles because the granted type derives from the plain one. The mismatch
    // shows only when the write looks at the object's actual type.
    cell.Reward = Make<GrantedLineItemAdjustmentDto>();
    EXPECT_THROW(Encode(cell), UnexpectedSubTypeException);
    auto inMap = Make<MazeEventDto>();
    inMap->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    inMap->Map->emplace("0,0", Make<UserMazeCellDto>(cell));
    auto envelope = Make<Response<MazeEventResponse>>();
    envelope->Data = Make<MazeEventResponse>();
    envelope->Data->MazeEvent = inMap;
    // The same cell is now buried in a map entry, a maze, a response and an envelope. The refusal
    // has to come through all of these levels and leave no partial message as a result.
    EXPECT_THROW(EncodeRoot(std::any(envelope)), UnexpectedSubTypeException);
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        // A fresh reward for each round means that only one of the three fields holds the wrong
        // type, so each field's own check is proved. The conditional yields the chosen field
        // itself, and the assignment lands in the record.
        UserMazeRewardProgressDto reward;
        (which == 0 ? reward.Reward : which == 1 ? reward.UnlockCost : reward.InstantUnlockCost) =
            Make<GrantedLineItemAdjustmentDto>();
        EXPECT_THROW(Encode(reward), UnexpectedSubTypeException);
    }
    // Each mapping takes its own exact type only.
    EXPECT_THROW(Encode<UserMazeCellDto>(SpecialCell{}), UnexpectedSubTypeException);

    // A message cut short inside a field fails as a whole.
    EXPECT_THROW(Decode<MazeEventDto>(Hex("3A 0F 0A 03 30 2C 30 12 08 08 00")), ProtoException);
}

// Success is true in a fresh envelope and is written as 10 01 even without data. The payload goes
// under field 101, header AA 06, whichever response type it is.
TEST(MazeWire, EnvelopesKeepTheirSuccessDefault) {
    CheckGolden({
        Golden<Response<MazeEventResponse>>("no data", [](Response<MazeEventResponse>&) {}, "10 01"),
        Golden<Response<MazeEventResponse>>(
            "a maze with one cell",
            [](Response<MazeEventResponse>& r) {
                r.Data = Make<MazeEventResponse>();
                r.Data->MazeEvent = Make<MazeEventDto>();
                r.Data->MazeEvent->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
                // The maze is 39 bytes long, hex 27: 18 for the dates, 17 for the entry and 4 for
                // the two numbers. Its own header adds two, which makes the 29 after AA 06.
                r.Data->MazeEvent->Map->emplace("0,0", Make<UserMazeCellDto>());
            },
            "10 01 AA 06 29 0A 27 " BARE_MAZE_WITH(CELL_ENTRY)),
        Golden<Response<MazeAcknowledgeResponse>>("coins earned",
                                                  [](Response<MazeAcknowledgeResponse>& r) {
                                                      r.Data = Make<MazeAcknowledgeResponse>();
                                                      r.Data->CurrencyEarnedSinceLastAcknowledged = 12;
                                                  },
                                                  "10 01 AA 06 02 08 0C"),
        Golden<Response<MazeEventDetailsResponse>>(
            "an empty list of events",
            [](Response<MazeEventDetailsResponse>& r) { r.Data = Make<MazeEventDetailsResponse>(); }, "10 01 AA 06 00"),
    });
    // With field 2 absent the default stays, so a reply that leaves it out counts as a success.
    const auto noSuccessField = RootRead<Response<MazeAcknowledgeResponse>>(std::string("AA 06 02 08 03"));
    EXPECT_TRUE(noSuccessField->IsSuccess);
    EXPECT_EQ(noSuccessField->Data->CurrencyEarnedSinceLastAcknowledged, 3);
    EXPECT_EQ(RootRead<Response<MazeEventResponse>>(ByteVector{})->Data, nullptr);
    // A payload of length zero is still a payload: Data exists and its list is there but empty. In
    // the check before, no field 101 came at all and Data stayed null.
    const auto events = RootRead<Response<MazeEventDetailsResponse>>(std::string("AA 06 00"));
    ASSERT_NE(events->Data->MazeEvents, nullptr);
    EXPECT_TRUE(events->Data->MazeEvents->empty());
}

}  // namespace
}  // namespace WireTest
