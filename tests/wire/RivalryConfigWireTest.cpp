// The rivalry badge manifest and the rivalry configurations, byte for byte:
// the manifest's three levels (outer entry, inner entry over the outer
// entry's field 2, badge), its key rules (a text key once and present, an
// int key once per text key, an absent int key read as 0), runs of entries
// gathered, a read into the manifest held, the two entries as roots, and the
// configurations' optional span and line-item lists.

#include <gtest/gtest.h>

#include <utility>

#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::Rivalry;
using Duvevoze::Common::GrantedLineItemAdjustmentDto;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::Response;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

using Levels = Map<int32_t, Ptr<RivalryBadgeDto>>;

// Sets the two members the rows look at. The badge's field 5 stays zero and is still written,
// which explains the 28 00 at the end of each badge below.
Ptr<RivalryBadgeDto> Badge(const std::string& key, int32_t level) {
    auto badge = Make<RivalryBadgeDto>();
    badge->Key = key;
    badge->Level = level;
    return badge;
}

TEST(RivalryConfigWire, ManifestRows) {
    // In the row with three levels the lengths nest: the badge takes 7 bytes, the inner entry 2 +
    // 2 + 7 = 11 (0B), and the outer entry 3 + 2 + 11 = 16 (10). Changing a badge's size therefore
    // changes all three lengths.
    CheckGolden({
        Golden<RivalryBadgeDto>("a badge with nothing set", [](RivalryBadgeDto&) {}, "10 00 28 00"),
        Golden<RivalryBadgeManifest>("an empty manifest writes nothing",
                                     [](RivalryBadgeManifest& m) { m.Badges = MakeMap<std::string, Levels>(); }, ""),
        Golden<RivalryBadgeManifest>("a key without levels",
                                     [](RivalryBadgeManifest& m) {
                                         m.Badges = MakeMap<std::string, Levels>();
                                         // An empty dictionary leaves just the key in the entry.
                                         // The envelope row below gets the same entry from a null
                                         // one, so the two cannot be told apart on the wire.
                                         m.Badges->emplace("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>());
                                     },
                                     "0A 03 0A 01 61"),
        Golden<RivalryBadgeManifest>("level 0 without a badge",
                                     [](RivalryBadgeManifest& m) {
                                         m.Badges = MakeMap<std::string, Levels>();
                                         // The int key is written even when it is 0, while the
                                         // null badge adds nothing to the inner entry.
                                         m.Badges->emplace("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{0, nullptr}}));
                                     },
                                     "0A 07 0A 01 61 12 02 08 00"),
        Golden<RivalryBadgeManifest>("three levels of items",
                                     [](RivalryBadgeManifest& m) {
                                         m.Badges = MakeMap<std::string, Levels>();
                                         m.Badges->emplace("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{2, Badge("k", 2)}}));
                                     },
                                     "0A 10 0A 01 61 12 0B 08 02 12 07 0A 01 6B 10 02 28 00"),
        Golden<RivalryBadgeManifest>("one level under two keys",
                                     [](RivalryBadgeManifest& m) {
                                         m.Badges = MakeMap<std::string, Levels>();
                                         m.Badges->emplace("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{1, nullptr}}));
                                         // Level 1 appears under both keys with the same inner
                                         // bytes. Int keys have to be unique within one text key,
                                         // not across the manifest.
                                         m.Badges->emplace("b", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{1, nullptr}}));
                                     },
                                     "0A 07 0A 01 61 12 02 08 01 0A 07 0A 01 62 12 02 08 01"),
        Golden<Response<RivalryBadgeManifest>>("the envelope",
                                               [](Response<RivalryBadgeManifest>& r) {
                                                   r.Data = Make<RivalryBadgeManifest>();
                                                   r.Data->Badges = MakeMap<std::string, Levels>();
                                                   r.Data->Badges->emplace("a", nullptr);
                                               },
                                               "10 01 AA 06 05 0A 03 0A 01 61"),
    });
    // An empty manifest and one that was never filled both give zero bytes, and reading those
    // leaves Badges null.
    EXPECT_EQ(Decode<RivalryBadgeManifest>(ByteVector{})->Badges, nullptr);
    // A key without levels reads back mapped to no dictionary, not to an empty one.
    const auto keyOnly = Decode<RivalryBadgeManifest>(Hex("0A 03 0A 01 61"));
    ASSERT_EQ(keyOnly->Badges->count("a"), 1u);
    EXPECT_EQ(keyOnly->Badges->at("a"), nullptr);
    const auto nested = Decode<RivalryBadgeManifest>(Hex("0A 10 0A 01 61 12 0B 08 02 12 07 0A 01 6B 10 02 28 00"));
    // Looks the badge up by text key and then by int key, which checks that both levels of the map
    // were rebuilt.
    EXPECT_EQ(nested->Badges->at("a")->at(2)->Key, "k");
    EXPECT_EQ(nested->Badges->at("a")->at(2)->Level, 2);
    // An inner entry without field 1 is level 0; its badge is read all the same.
    const auto levelZero = Decode<RivalryBadgeManifest>(Hex("0A 09 0A 01 61 12 04 12 02 10 03"));
    // The inner entry 12 02 10 03 holds a badge of level 3 but no key of its own, so the badge is
    // stored under 0. The dictionary key is not taken from the badge's Level.
    EXPECT_EQ(levelZero->Badges->at("a")->at(0)->Level, 3);
}

TEST(RivalryConfigWire, ManifestKeyRules) {
    // A text key twice, or absent, fails; an int key twice under one text key fails.
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 03 0A 01 61 0A 03 0A 01 61")), ProtoException);
    // The entry has a level but no text key.
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 04 12 02 08 01")), ProtoException);
    // An entry of zero length lacks the text key as well, so it fails instead of being ignored.
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 00")), ProtoException);
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 0B 0A 01 61 12 02 08 01 12 02 08 01")), ProtoException);
    // The first inner entry names level 0 and the second has no key, which also reads as 0. The
    // default counts as a key like any other, so the two collide.
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 0B 0A 01 61 12 02 08 00 12 02 12 00")), ProtoException);
    // Under two text keys the same int key passes.
    const auto both = Decode<RivalryBadgeManifest>(Hex("0A 07 0A 01 61 12 02 08 01 0A 07 0A 01 62 12 02 08 01"));
    EXPECT_EQ(both->Badges->at("a")->count(1), 1u);
    EXPECT_EQ(both->Badges->at("b")->count(1), 1u);

    // Inner entries that a key separates are gathered into one dictionary, and
    // runs of outer entries that another field separates into one manifest.
    const auto gathered = Decode<RivalryBadgeManifest>(Hex("0A 0B 12 02 08 01 0A 01 61 12 02 08 02"));
    // The text key sits between levels 1 and 2 here. The reader cannot assume that the key comes
    // first, and must not start a second dictionary after it.
    EXPECT_EQ(gathered->Badges->at("a")->size(), 2u);
    const auto runs = Decode<RivalryBadgeManifest>(Hex("0A 03 0A 01 61 10 05 0A 03 0A 01 62"));
    // The unknown field 10 05 splits the two outer entries, and "a" and "b" must still end up in
    // the same map.
    EXPECT_EQ(runs->Badges->size(), 2u);

    // A read adds to the manifest held; a text key it holds fails.
    auto held = Make<RivalryBadgeManifest>();
    held->Badges = MakeMap<std::string, Levels>();
    held->Badges->emplace("z", nullptr);
    // Keeps a second pointer to the map, so the check after the read can tell whether the same map
    // was filled or a new one put in its place.
    const auto badges = held->Badges;
    Decode<RivalryBadgeManifest>(Hex("0A 03 0A 01 61"), held);
    EXPECT_EQ(held->Badges, badges);
    EXPECT_EQ(held->Badges->size(), 2u);
    // 7A is "z", which the manifest already holds. Its null dictionary still counts as present, so
    // the key is refused and not filled in.
    EXPECT_THROW(Decode<RivalryBadgeManifest>(Hex("0A 03 0A 01 7A"), held), ProtoException);

    RivalryBadgeManifest written;
    written.Badges = MakeMap<std::string, Levels>();
    written.Badges->emplace("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{1, Badge("x", 1)}}));
    // The badge's key "x" (78) differs from the map's "a" (61), which shows that each is written
    // from its own source.
    EXPECT_EQ(ToHex(Encode(written)), "0A 10 0A 01 61 12 0B 08 01 12 07 0A 01 78 10 01 28 00");
}

TEST(RivalryConfigWire, TheTwoEntriesAsRoots) {
    using Outer = std::pair<std::string, Levels>;
    using Inner = std::pair<int32_t, Ptr<RivalryBadgeDto>>;
    // As a root, an entry is written as its bare body, without the 0A tag and length it has inside
    // a manifest. The pair goes in through std::any, so its exact type selects how it is written.
    EXPECT_EQ(ToHex(RootWrite(std::any(Outer("a", MakeMap<int32_t, Ptr<RivalryBadgeDto>>({{1, nullptr}}))))),
              "0A 01 61 12 02 08 01");
    EXPECT_EQ(ToHex(RootWrite(std::any(Outer("a", nullptr)))), "0A 01 61");
    // The int key 0 is written at the root too, so this entry is 08 00 and not empty.
    EXPECT_EQ(ToHex(RootWrite(std::any(Inner(0, nullptr)))), "08 00");
    EXPECT_EQ(ToHex(RootWrite(std::any(Inner(4, Badge("k", 4))))), "08 04 12 07 0A 01 6B 10 04 28 00");
    const auto outer = DecodeRoot<Outer>("0A 01 61 12 02 08 01 12 02 08 02");
    EXPECT_EQ(outer.first, "a");
    // Two inner entries, levels 1 and 2, are gathered into one dictionary at the root just as
    // inside a manifest.
    EXPECT_EQ(outer.second->size(), 2u);
    const auto inner = DecodeRoot<Inner>("12 02 10 03");
    // No key in the bytes, so it reads as 0, while the badge keeps its own level 3.
    EXPECT_EQ(inner.first, 0);
    EXPECT_EQ(inner.second->Level, 3);
}

TEST(RivalryConfigWire, ConfigurationRows) {
    // The two counts are written even at zero. The window is optional: unset it is missing, and
    // set to zero it is the empty field 1A 00, so the reader can tell the two apart.
    CheckGolden({
        Golden<RivalryConfigDto>("nothing set: no window", [](RivalryConfigDto&) {}, "08 00 20 00"),
        Golden<RivalryConfigDto>("a zero window is present",
                                 [](RivalryConfigDto& c) { c.RestrictionWindow = TimeSpan(); }, "08 00 1A 00 20 00"),
        Golden<RivalryConfigDto>("every field",
                                 [](RivalryConfigDto& c) {
                                     c.LevelsPerTrack = 5;
                                     auto bonus = Make<LineItemAdjustmentDto>();
                                     // The quantity is the item's field 2, so the bonus is the
                                     // two-byte message 10 03.
                                     bonus->SetQuantity(3);
                                     c.FirstTimeBonus = MakeList<Ptr<LineItemAdjustmentDto>>({bonus});
                                     // Three hours is a zigzag count of 3 (06) with unit 1 for
                                     // hours, giving 08 06 10 01.
                                     c.RestrictionWindow = TimeSpan(TimeSpan::TicksPerHour * 3);
                                     c.RestrictionThreshold = 2;
                                 },
                                 "08 05 12 02 10 03 1A 04 08 06 10 01 20 02"),
        Golden<RivalryTrackConfigDto>("an empty and a null list",
                                      [](RivalryTrackConfigDto& t) {
                                          t.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({});
                                      },
                                      ""),
        Golden<RivalryTrackConfigDto>("one of each",
                                      [](RivalryTrackConfigDto& t) {
                                          // A new item writes its quantity even at zero, so each
                                          // list has one entry with the body 10 00.
                                          t.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<LineItemAdjustmentDto>()});
                                          t.RestrictedRewards =
                                              MakeList<Ptr<LineItemAdjustmentDto>>({Make<LineItemAdjustmentDto>()});
                                      },
                                      "0A 02 10 00 12 02 10 00"),
        Golden<Response<RivalryConfigDto>>("configuration envelope",
                                           [](Response<RivalryConfigDto>& r) { r.Data = Make<RivalryConfigDto>(); },
                                           "10 01 AA 06 04 08 00 20 00"),
        Golden<Response<RivalryTrackConfigDto>>(
            "track envelope", [](Response<RivalryTrackConfigDto>& r) { r.Data = Make<RivalryTrackConfigDto>(); },
            "10 01 AA 06 00"),
    });
    EXPECT_FALSE(Decode<RivalryConfigDto>(Hex("08 00 20 00"))->RestrictionWindow.has_value());
    // A present but empty window reads as a zero span, the counterpart of the missing one in the
    // line above.
    EXPECT_EQ(Decode<RivalryConfigDto>(Hex("1A 00"))->RestrictionWindow, TimeSpan());
    EXPECT_EQ(Decode<RivalryConfigDto>(Hex("08 00 20 00"))->FirstTimeBonus, nullptr);
    const auto track = Decode<RivalryTrackConfigDto>(ByteVector{});
    // The empty Rewards list in the rows writes nothing, so it comes back as null here, the same
    // as a list that was never set.
    EXPECT_EQ(track->Rewards, nullptr);
    EXPECT_EQ(track->RestrictedRewards, nullptr);

    RivalryConfigDto config;
    config.FirstTimeBonus = MakeList<Ptr<LineItemAdjustmentDto>>({nullptr});
    // A null item fails the write, while a null list is simply left out.
    EXPECT_THROW(Encode(config), NullReferenceException);
    // A granted item can be stored where a line item is expected, but the writer demands the exact
    // type and throws instead of writing only the base part.
    config.FirstTimeBonus = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
    EXPECT_THROW(Encode(config), UnexpectedSubTypeException);
    RivalryTrackConfigDto rewards;
    rewards.RestrictedRewards = MakeList<Ptr<LineItemAdjustmentDto>>({nullptr});
    EXPECT_THROW(Encode(rewards), NullReferenceException);
    // Clears the list with the null item first, so that the granted item in Rewards is the only
    // thing left that can make the write fail.
    rewards.RestrictedRewards = nullptr;
    rewards.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
    EXPECT_THROW(Encode(rewards), UnexpectedSubTypeException);
}

}  // namespace
}  // namespace WireTest
