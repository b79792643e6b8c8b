// What the game's request factory refuses: a missing argument that the
// request cannot be built without, or a buddy view with nobody signed in.
// Each fails at once with an error that names what is missing, and no
// request is made.
#include <gtest/gtest.h>

#include "services/api/DiceNetworkRequestFactory.h"
// (the factory header first: see services/net/NetworkRequestFactory.h)
#include "core/registry/CommonServiceFactory.h"
#include "services/accounts/UserService.h"

namespace {

using Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;
using Duvevoze::Client::Services::UserService;
namespace Common = Duvevoze::Common;

// The cases check the text of each error as well as the refusal, so a call that fails for some
// other reason does not pass.
TEST(GameRequestFactoryPreconditions, MissingArgumentsAndNobodySignedInBuildNoRequest) {
    // With no user service registered the factory can find no signed-in user, which the last three
    // cases depend on.
    Common::CommonServiceFactory::Unregister<UserService>();
    DiceNetworkRequestFactory f;
    // Generic in both parameters, so one lambda fits the callback of each reply type used below.
    auto none = [](const auto&, const auto&) {};
    // A complete item with a key, so the EquipItem cases that pass it can fail only over the
    // category.
    struct Item : Zidavo::Client::Modules::Networking::IVanityItem {
        std::optional<std::string> CommodityKey() const override { return "Paws.VanityDice"; }
    } item;
    // Holds a function and not a finished request, so the exception is thrown inside the loop's
    // try. Built directly in the table, the first refusal would end the test.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>()> build;
        const char* says;  // the error names what is missing
    } cases[] = {
        {"GetStore without a listing record", [&] { return f.GetStore("1", nullptr, none); }, "request"},
        {"GetMyScratchersV2ByIds without a list", [&] { return f.GetMyScratchersV2ByIds(nullptr, none); }, "ids"},
        {"EquipItem without an item", [&] { return f.EquipItem("VanityDice", nullptr, none); }, "item"},
        {"EquipItem without a category", [&] { return f.EquipItem(std::nullopt, &item, none); }, "category"},
        {"EquipItem with an empty category", [&] { return f.EquipItem("", &item, none); }, "category"},
        {"UnEquipItem without a category", [&] { return f.UnEquipItem(std::nullopt, none); }, "category"},
        {"GetDMSHistory without a season id",
         [&] { return f.GetDMSHistory(std::nullopt, 20, std::nullopt, none); }, "seasonId"},
        {"CompleteAward without achievements",
         [&] {
             // The element type of the empty list picks the overload: this one must complain about
             // achievements, the int32_t list about ids.
             return f.CompleteAward(RecordModel::List<RecordModel::Ptr<Common::AchievementWithProgress>>(), none);
         },
         "achievements"},
        {"CompleteAward without ids", [&] { return f.CompleteAward(RecordModel::List<int32_t>(), none); }, "ids"},
        {"GetBuddiesLeaderboardEntries signed out", [&] { return f.GetBuddiesLeaderboardEntries("lb", 0, 9, none); },
         "signed-in user"},
        {"GetAwardsBuddiesLeaderboardEntries signed out",
         [&] { return f.GetAwardsBuddiesLeaderboardEntries(Common::LeaderboardLoadBehavior::Top, none); },
         "signed-in user"},
        {"GetBuddiesTournamentSeasonLeaderboardEntries signed out",
         [&] { return f.GetBuddiesTournamentSeasonLeaderboardEntries("s1", none); }, "signed-in user"},
    };
    for (const auto& c : cases) {
        // Declared outside the try so that it can still be checked after the catch.
        std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request;
        try {
            request = c.build();
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.name << ": built a request";
        } catch (const std::exception& e) {
            // Looks for the word anywhere in the message, so the wording may change as long as the
            // missing thing is named.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
        // When build() throws, the assignment does not happen and the pointer keeps its initial
        // null.
        EXPECT_EQ(request, nullptr) << c.name;
    }
}

}  // namespace
