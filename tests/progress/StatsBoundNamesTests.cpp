// The stats screens as their views see them: every name a view binds is
// registered, writable where the views write it, and reading or writing it
// by name reaches the screen (the page's lists as sequences, the written
// statistics refreshing the figures after the derived page's picture step,
// the trait cell's data and picture, the header's cells and players).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Console.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "progress/RivalryPorts.h"
#include "progress/WageringPorts.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "records/local/LocalRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/collection/ValueSequence.h"

namespace Zidavo::Client {
namespace StatsBoundNames {

using Duvevoze::Common::CommonServiceFactory;

// Looks the name up on the object's own registered type, so a derived screen also answers for the
// names of its base. An unknown name gives a default Value and no test failure; a check that needs
// the property itself has to test for it separately, as the table test below does.
Engine::Value Read(Engine::Reflected& screen, const char* name) {
    const Engine::PropertyInfo* property = screen.GetType().FindProperty(name);
    return property ? property->Get(screen) : Engine::Value();
}

// Writes through the registered setter, the way a view does. ASSERT_NE needs a void function and
// leaves only this helper, so after an unknown name the calling test is marked failed but still
// runs on.
void Write(Engine::Reflected& screen, const char* name, const Engine::Value& value) {
    const Engine::PropertyInfo* property = screen.GetType().FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    property->Set(screen, value);
}

// Unpacks a list property for checking. A value that is not a sequence fails the test here without
// stopping it, so an "is empty" check on the result cannot pass unnoticed for a property that gave
// no list at all.
std::vector<Engine::Value> Elements(const Engine::Value& value) {
    std::vector<Engine::Value> elements;
    EXPECT_TRUE(KivoGUI::ValueSequence::TryGet(value, elements)) << "not a sequence: " << value.KindName();
    return elements;
}

// One row of the name table. The type pointer refers to a static type description and is not
// owned.
struct BoundName {
    const Engine::TypeInfo* type;
    const char* name;
    // The exact expectation: false means that the property must have no setter, not merely that
    // none is needed.
    bool writable;
};

// Checks the registration alone: no world or screen is created, since the static type descriptions
// already carry the names. A view binds by string, so a renamed property would still compile and
// only show up here.
TEST(StatsBoundNames, EachNameIsRegisteredAndWritableWhereTheViewsWriteIt) {
    const auto& page = PlayerStatsViewModel::StaticType();
    const auto& trait = PlayerTraitViewModel::StaticType();
    const auto& header = StatsHeaderViewModel::StaticType();
    // A property that gains or loses a setter must have its row changed here as well.
    const std::vector<BoundName> table = {
        {&page, "UserId", true},
        {&page, "PlayerDto", true},
        {&page, "PlayerStatsData", true},
        {&page, "PlayerXPData", true},
        {&page, "HighestDMS", true},
        {&page, "PlayerProfilePicture", true},
        {&page, "PlayerVanityFrame", true},
        {&page, "PlayerVanityDice", true},
        {&page, "IsLoadingPlayerStats", false},
        {&page, "StatsPlayerName", false},
        {&page, "Multi5OfaKinds", false},
        {&page, "WageringWins", false},
        {&page, "WageringAvgScore", false},
        {&page, "LastXGamesLabel", false},
        {&page, "Last5Games", false},
        {&page, "HandsPlayedList", false},
        {&page, "PlayerTraits", false},
        {&page, "HasTraits", false},
        {&page, "PlayerBadgeRank", false},
        {&page, "PlayerXPProgress", false},
        {&page, "XpUntillNextLevel", false},
        {&page, "ShowXPToGo", false},
        {&page, "HasActiveTournamentSeason", false},
        {&page, "HasActiveDMSSeason", false},
        {&page, "HasRivalriesFeature", false},
        {&page, "RivalryStatsTemplate", false},
        {&page, "RivalryCarouselTemplate", false},
        {&page, "HandsPlayedPerGameTemplate", false},
        {&trait, "TraitData", true},
        {&trait, "TraitTexture", true},
        {&trait, "TraitName", false},
        {&trait, "TraitDescription", false},
        {&header, "HeaderTitle", false},
        {&header, "StatsHeaderTitle", false},
        {&header, "StatsHeaders", false},
        {&header, "MenuState", false},
        {&header, "ShowName", false},
        {&header, "ShowRivalsStats", false},
        {&header, "IsPlayerView", false},
        {&header, "HidePlayerBoundStats", false},
        {&header, "ShowHandsPlayedPerGame", false},
        {&header, "HideHandsPlayedPerGame", false},
        {&header, "HasWageringStats", false},
        {&header, "WageringEnterLobbyText", false},
        {&header, "PlayerName", false},
        {&header, "OpponentName", false},
        {&header, "PlayerXP", false},
        {&header, "PlayerInfo", false},
        {&header, "OpponentInfo", false},
        {&header, "SelectableUsers", false},
    };
    for (const BoundName& row : table) {
        const Engine::PropertyInfo* property = row.type->FindProperty(row.name);
        // A missing name ends the test at that row, because the checks below dereference the
        // property. Those only record a failure and let the remaining rows run.
        ASSERT_NE(property, nullptr) << row.type->Name() << "." << row.name;
        EXPECT_TRUE(property->CanRead()) << row.type->Name() << "." << row.name;
        // Compared for equality, so a setter on a name listed as read-only fails just like a
        // missing setter on a writable one.
        EXPECT_EQ(property->CanWrite(), row.writable) << row.type->Name() << "." << row.name;
    }
    // Commands are registered as methods, not properties. Only their presence is checked here;
    // nothing is invoked, so no screen is needed.
    for (const char* command : {"OpenDice", "OpenFrames", "OpenAwards", "OpenEvents", "OpenDMSTower", "OpenWageringLobby"})
        EXPECT_NE(page.FindMethod(command), nullptr) << command;
    for (const char* command : {"EnterPvpWageringLobby", "OpenPlayerStats", "OpenOpponentStats", "OpenRivalStats", "ScrollToElement"})
        EXPECT_NE(header.FindMethod(command), nullptr) << command;
}

// A derived page whose picture step sets the highest-tier picture, noting
// what the page had announced by then.
class TierPicturePage : public PlayerStatsViewModel {
    // Registers the page as a type derived from PlayerStatsViewModel, which is how reads by name
    // on this page find the base's properties.
    ENGINE_CLASS(TierPicturePage, PlayerStatsViewModel)
public:
    // Adds no names of its own.
    static void Describe(Engine::ClassBuilder<TierPicturePage>&) {}
    // Announced property names in order of arrival, filled by the test's listener; "*" marks an
    // announcement that carried no name.
    std::vector<std::string> heard;
    // What had been announced when the picture step last ran; none before it ran.
    std::optional<std::vector<std::string>> heardAtPictureStep;
    // The copy is taken before the picture is set, so an announcement made by the setter itself
    // cannot slip into the record of what came earlier.
    void LoadHighestDMSImage() override {
        heardAtPictureStep = heard;
        SetHighestDMS(Engine::Value(std::string("tier picture")));
    }
};

// Builds a behaviour record whose description is derived from its name: "Bold" gives "Bold plays
// boldly".
std::shared_ptr<Duvevoze::Common::UserBehaviorDto> Trait(const char* name) {
    auto trait = std::make_shared<Duvevoze::Common::UserBehaviorDto>();
    trait->DisplayName = name;
    trait->Description = std::string(name) + " plays boldly";
    return trait;
}

// A single write of PlayerStatsData has to do everything: run the picture step, announce the lists
// and recompute the figures. The test calls no refresh of its own, so the setter must trigger the
// work.
TEST(StatsBoundNames, StatisticsWrittenByNameFillTheListsAfterThePictureStep) {
    Engine::World world;
    auto& page = world.CreateObject("Stats").AddComponent<TierPicturePage>();
    auto listening = page.ListenOnPropertyChanged([&page](KivoGUI::PropertyName name, const Engine::Value&) {
        page.heard.push_back(name ? std::string(*name) : "*");
    });
    // Before any statistics arrive the lists must already be sequences, only empty; a null value
    // would fail inside Elements.
    EXPECT_TRUE(Elements(Read(page, "Last5Games")).empty());
    EXPECT_TRUE(Elements(Read(page, "PlayerTraits")).empty());

    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)["LastTenGames"] = "120,200,150,";
    (*stats->StatsStrings)["UpperBonusesPct"] = "0.375";
    // The order matters, as the trait names are compared in this order further down.
    stats->Behaviors = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>>({Trait("Bold"), Trait("Calm")});
    Write(page, "PlayerStatsData", Engine::Value::BoxShared(stats));

    // The left side is an optional, so this holds only if the step ran and nothing had been heard
    // by then. Had the step not run, the optional would be empty and unequal to an empty vector.
    EXPECT_EQ(page.heardAtPictureStep, std::vector<std::string>{}) << "the picture step runs before the lists are announced";
    // Together with the check above this fixes the order: nothing was announced at the picture
    // step, yet Last5Games has been announced by the end of the write.
    EXPECT_NE(std::find(page.heard.begin(), page.heard.end(), "Last5Games"), page.heard.end());
    // The picture chosen inside the overridden step is visible to a view under the bound name.
    EXPECT_EQ(Read(page, "HighestDMS").TryAs<std::string>().value_or(""), "tier picture");
    std::vector<int32_t> lastGames;
    int32_t top = 0;
    for (const Engine::Value& bar : Elements(Read(page, "Last5Games"))) {
        // Each element carries the bar itself as a value, so it unpacks to StatsBarDto rather than
        // to a pointer.
        const auto shown = bar.TryAs<LocalDtos::StatsBarDto>();
        ASSERT_TRUE(shown);
        lastGames.push_back(shown->CurrentValue);
        top = shown->MaxValue;
    }
    EXPECT_EQ(lastGames, (std::vector<int32_t>{120, 200, 150}));
    // The bars are scaled by the best of the games shown: the largest of 120, 200 and 150.
    EXPECT_EQ(top, 200);
    const auto hands = Elements(Read(page, "HandsPlayedList"));
    // Only one percentage was supplied, yet seven bars come back; patterns without an entry keep
    // their place in the list.
    ASSERT_EQ(hands.size(), 7u);
    const auto upper = hands[0].TryAs<LocalDtos::StatsBarDto>();
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->BarHeader.value_or(""), "Upper Section Bonus");
    EXPECT_EQ(upper->CurrentValue, 38) << "0.375 rounds to the even 38";
    std::vector<std::string> traits;
    for (const Engine::Value& trait : Elements(Read(page, "PlayerTraits")))
        traits.push_back(trait.TryAs<RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>>().value_or(nullptr)->DisplayName.value_or(""));
    EXPECT_EQ(traits, (std::vector<std::string>{"Bold", "Calm"}));
    // (120 + 200 + 150) / 3 is 156.67, which rounds to 157. The fallback of 0 makes an
    // unregistered name or another value type fail here too.
    EXPECT_EQ(Read(page, "AverageScore").TryAs<int32_t>().value_or(0), 157);

    // The XP record, written by name, is refreshed after the picture step too.
    page.heard.clear();
    // Clears the record of the first write. Without this the check below would pass on the old
    // empty list even if the second write skipped the picture step.
    page.heardAtPictureStep.reset();
    auto xp = std::make_shared<LocalDtos::XP>();
    xp->XpCount = 420;
    Write(page, "PlayerXPData", Engine::Value::BoxShared(xp));
    // Pointer equality: the page keeps the very record that was written, not a copy.
    EXPECT_EQ(page.PlayerXPData(), xp);
    EXPECT_EQ(page.heardAtPictureStep, std::vector<std::string>{});
    // Since the list was still empty at the picture step, whatever is in it now was announced
    // afterwards.
    EXPECT_FALSE(page.heard.empty());

    // The shown player and the user id, written by name.
    auto player = std::make_shared<PlayerDto>();
    player->UserId = 31;
    player->Name = "Ann";
    Write(page, "PlayerDto", Engine::Value::BoxShared(player));
    EXPECT_EQ(Read(page, "StatsPlayerName").TryAs<std::string>().value_or(""), "Ann");
    // The id was not written separately; writing the player sets it as well.
    EXPECT_EQ(Read(page, "UserId").TryAs<int32_t>().value_or(0), 31);
    // The id can also be set alone. It is read back through the C++ getter to show that the bound
    // name and the accessor share one value.
    Write(page, "UserId", Engine::Value(32));
    EXPECT_EQ(page.UserId(), 32);
}

// A getter may still be called by a view while its page goes away. It must then give null and
// leave a warning instead of handing out the old value.
TEST(StatsBoundNames, APageBeingDestroyedGivesNoDieAndSaysSo) {
    Engine::World world;
    auto& page = world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
    // Searches the world's warnings for this exact text, so a change of wording in the page must
    // be repeated here. The lines are fetched anew at each call, which lets one lambda serve
    // before and after the destruction.
    const auto warned = [&world] {
        for (const Engine::ConsoleLine& line : world.GetConsole().Lines(Engine::LogChannel::Warning))
            if (line.text == "PlayerStatsViewModel is null while getting PlayerVanityDice") return true;
        return false;
    };
    Write(page, "PlayerVanityDice", Engine::Value(std::string("die")));
    EXPECT_EQ(Read(page, "PlayerVanityDice").TryAs<std::string>().value_or(""), "die");
    // Reading from a living page must be silent; otherwise the warning checked at the end could
    // stem from this earlier read.
    EXPECT_FALSE(warned());
    // No frame is stepped between this and the read, so the getter has to react from the moment
    // destruction is requested, while the component can still be reached.
    page.GetGameObject().Destroy();
    // The value written above was readable a moment ago, so the null comes from the destruction
    // and not from an unset property.
    EXPECT_TRUE(Read(page, "PlayerVanityDice").IsNull());
    EXPECT_TRUE(warned());
}

// The cell derives its name and description from the trait record, so a write of TraitData has to
// announce those two names as well, or bound texts would keep showing the previous trait.
TEST(StatsBoundNames, ATraitCellTakesItsTraitAndPictureByName) {
    Engine::World world;
    auto& cell = world.CreateObject("Trait").AddComponent<PlayerTraitViewModel>();
    std::vector<std::string> heard;
    auto listening = cell.ListenOnPropertyChanged([&heard](KivoGUI::PropertyName name, const Engine::Value&) {
        // Announcements without a name are left out, so the list compared below holds named ones
        // only.
        if (name) heard.emplace_back(*name);
    });
    const auto trait = Trait("Bold");
    Write(cell, "TraitData", Engine::Value::BoxShared(trait));
    EXPECT_EQ(Read(cell, "TraitName").TryAs<std::string>().value_or(""), "Bold");
    EXPECT_EQ(Read(cell, "TraitDescription").TryAs<std::string>().value_or(""), "Bold plays boldly");
    // Reading gives back the same record, compared by pointer.
    EXPECT_EQ(Read(cell, "TraitData").TryAs<RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>>().value_or(nullptr), trait);
    Write(cell, "TraitTexture", Engine::Value(std::string("picture")));
    EXPECT_EQ(Read(cell, "TraitTexture").TryAs<std::string>().value_or(""), "picture");
    // The full sequence is compared, so order and number count: the trait write announces three
    // names, the picture write one, and the reads in between announce nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"TraitData", "TraitName", "TraitDescription", "TraitTexture"}));
    Write(cell, "TraitData", Engine::Value());
    // The "?" fallback tells an empty string from no string: without a trait the name must still
    // read as text.
    EXPECT_EQ(Read(cell, "TraitName").TryAs<std::string>().value_or("?"), "");
}

// The rivalry templates, as the rivalries' assets name them once loaded.
class NamedRivalryTemplates final : public IProgressRivalryTemplates {
public:
    std::optional<std::string> RivalryStatsTemplate() const override { return "Stats"; }
    // Left unnamed on purpose of the test below: a registered port may still have no name for a
    // template, and the page must then read null.
    std::optional<std::string> RivalryCarouselTemplate() const override { return std::nullopt; }
    std::optional<std::string> HandsPlayedPerGameTemplate() const override { return "Hands"; }
};

// The wagering port, counting the lobby's openings.
class LobbyOpenings final : public IProgressWagering {
public:
    // Raised once per opening, so a command that fires twice would show.
    int opened = 0;
    bool IsLobbyAvailable() const override { return true; }
    void OnWageringLobbyOpen() override { ++opened; }
    std::optional<int32_t> FirstTierRequiredLevel() const override { return std::nullopt; }
    // Drops the callback, so a buddy search through this port is never answered.
    void FindSuggestedBuddy(const std::string&, std::function<void(Buddy)>) override {}
};

// Both ports are optional. The test goes through the states in order: no port, port registered,
// and port removed again for the tests that follow.
TEST(StatsBoundNames, TheRivalryTemplatesAndTheWageringLobbyComeThroughTheirPorts) {
    Engine::World world;
    auto& page = world.CreateObject("Stats").AddComponent<PlayerStatsViewModel>();
    // This must run before the registration below, as it checks the page's answer while no port
    // exists.
    for (const char* name : {"RivalryStatsTemplate", "RivalryCarouselTemplate", "HandsPlayedPerGameTemplate"})
        EXPECT_TRUE(Read(page, name).IsNull()) << name << " without the rivalry assets";
    const auto* wageringCommand = page.GetType().FindMethod("OpenWageringLobby");
    ASSERT_NE(wageringCommand, nullptr);
    wageringCommand->Invoke(page);  // wagering off: nothing happens

    // The page already exists at this point, so the reads below succeed only because it asks for
    // the port when read rather than keeping an answer from its creation.
    CommonServiceFactory::Register<IProgressRivalryTemplates>(std::make_shared<NamedRivalryTemplates>());
    // Kept in a local as well, so that the count can be read after the registry has been given its
    // share.
    auto wagering = std::make_shared<LobbyOpenings>();
    CommonServiceFactory::Register<IProgressWagering>(wagering);
    EXPECT_EQ(Read(page, "RivalryStatsTemplate").TryAs<std::string>().value_or(""), "Stats");
    EXPECT_TRUE(Read(page, "RivalryCarouselTemplate").IsNull());
    EXPECT_EQ(Read(page, "HandsPlayedPerGameTemplate").TryAs<std::string>().value_or(""), "Hands");
    wageringCommand->Invoke(page);
    EXPECT_EQ(wagering->opened, 1);
    // The registry is shared by the whole test program. A wagering port left behind could change
    // the header test below, which expects wagering to be off.
    CommonServiceFactory::Unregister<IProgressRivalryTemplates>();
    CommonServiceFactory::Unregister<IProgressWagering>();
}

TEST(StatsBoundNames, TheHeadersCellsAndPlayersReadByName) {
    // Application state is static and outlives a world, so it is reset before this world is made
    // and again at the end for the next test.
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::World world;
    auto& header = world.CreateObject("Header").AddComponent<StatsHeaderViewModel>();
    auto player = std::make_shared<PlayerDto>();
    player->UserId = 5;
    player->Name = "Ann";
    auto opponent = std::make_shared<PlayerDto>();
    opponent->UserId = 6;
    opponent->Name = "Bo";
    header.SetStatsSettings(/*isPvpMode=*/true, /*enableRivals=*/false, player, opponent, 0, false, true);
    header.Refresh();  // before the start: nothing is built
    EXPECT_TRUE(Elements(Read(header, "StatsHeaders")).empty());
    world.Step(1.0f / 60);  // the start builds the row

    const auto cells = Elements(Read(header, "StatsHeaders"));
    // The bound sequence is measured against the typed accessor instead of a fixed count, so this
    // test need not follow changes in the number of cells.
    ASSERT_EQ(cells.size(), header.StatsHeaders().size());
    // Keeps the loop below from passing on an empty row.
    ASSERT_GE(cells.size(), 2u);
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i].TryAs<StatsHeaderViewModel::CellRecord>().value_or(nullptr), header.StatsHeaders()[i]) << i;
    // The selectable users come from the settings, player first and opponent second, and are the
    // same records that were passed in.
    const auto users = Elements(Read(header, "SelectableUsers"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].TryAs<StatsHeaderViewModel::Player>().value_or(nullptr), player);
    EXPECT_EQ(users[1].TryAs<StatsHeaderViewModel::Player>().value_or(nullptr), opponent);
    EXPECT_EQ(Read(header, "PlayerInfo").TryAs<StatsHeaderViewModel::Player>().value_or(nullptr), player);
    EXPECT_EQ(Read(header, "OpponentInfo").TryAs<StatsHeaderViewModel::Player>().value_or(nullptr), opponent);
    EXPECT_EQ(Read(header, "HideHandsPlayedPerGame").TryAs<bool>(), Read(header, "ShowHandsPlayedPerGame").TryAs<bool>());
    EXPECT_TRUE(Read(header, "PlayerXP").IsNull()) << "no awards progress";

    // Reading the wagering flag also announces the lobby button's words.
    std::vector<std::string> heard;
    // Subscribed only now, so that announcements from the settings and the start do not enter the
    // list.
    auto listening = header.ListenOnPropertyChanged([&heard](KivoGUI::PropertyName name, const Engine::Value&) {
        if (name) heard.emplace_back(*name);
    });
    // Compared as an optional, so a missing or differently typed value does not count as false.
    EXPECT_EQ(Read(header, "HasWageringStats").TryAs<bool>(), std::optional<bool>(false)) << "wagering off";
    EXPECT_EQ(heard, std::vector<std::string>{"WageringEnterLobbyText"});
    KivoGUI::KivoApplication::ResetForNewWorld();
}

}  // namespace StatsBoundNames
}  // namespace Zidavo::Client
