// The opponent picker's list on the developer server: the account's buddies
// (the players it has games with, nobody else) with their level against the
// tier's, their BonusRoll, the wagering games the two played and the dates the
// picker sorts by; an unknown tier is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "devserver/SocialServerFake.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameReplies.h"
#include "records/user/UserRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Game = Duvevoze::Zidavo::Common;
using ::Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory;

// Starts an in-process developer server over a scratch folder and reads the picker's list as
// scripted accounts would, over HTTP. Accounts become buddies only through a game, so a test signs
// them up, gives the asker enough BonusRoll for the stake of 10, calls Challenge and then Buddies.
// Each call of Buddies asks the server again, so lists taken before and after a change can be
// compared. Holdings and the lookup of worn items are set directly on the server's fakes; pictures
// and social network connections go through the client's routes.
class WageringBuddiesFake : public ::testing::Test {
protected:
    // Declared before the server, so it is destroyed after it: the server's database lies in this
    // folder.
    ScratchFolder folder;
    // Empty until SetUp, so a test body may rely on it but a member initializer may not.
    std::optional<InProcessDevServer> dev;
    DiceNetworkRequestFactory factory;

    void SetUp() override { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }

    // The tier is part of the path. A refusal gives a null result, with its code in `error` when
    // the caller passes one.
    std::shared_ptr<Game::PvPWageringBuddiesListResponse> Buddies(ScriptedTurnPlayer& player, const std::string& tier, int* error = nullptr) {
        return DataOf<Game::PvPWageringBuddiesListResponse>(player.Send("GET", "pvp-wagering/buddies/" + tier, {}, false), error);
    }
    // A silver challenge of `player` to `opponentId`, as the client sends it.
    void Challenge(ScriptedTurnPlayer& player, int opponentId) {
        Game::PvPWageringBuddy buddy;
        buddy.Id = opponentId;
        const auto request = factory.CreatePVPWageringGame("silver", std::string("BonusRoll"), 10, &buddy,
                                                           Duvevoze::Common::StartContext::Random, true, nullptr);
        // The request exposes its record as a shared pointer to const; the cast is unchecked and
        // relies on the factory making exactly this type. The copy gives Encode a record of its
        // own.
        const auto body = std::make_shared<Game::DiceCreatePvPWageringGameRequest>(
            *std::static_pointer_cast<const Game::DiceCreatePvPWageringGameRequest>(request->RequestRecord()));
        // A failed ASSERT in a helper leaves only the helper. The test goes on, and its own checks
        // on the list then fail as well.
        ASSERT_NE(DataOf<Game::GameGetResponse>(player.Send("POST", "games/pvp-wagering", Encode(body), true)), nullptr);
    }
};

TEST_F(WageringBuddiesFake, TheAccountsBuddiesWithWhatThePickerSortsBy) {
    ScriptedTurnPlayer a(dev->Port()), b(dev->Port()), c(dev->Port());
    const int ida = a.SignUp();
    const int idb = b.SignUp();
    c.SignUp();
    // The two amounts differ so that the list shows whose it reports: after the stake the asker
    // holds 20, the buddy 12.
    dev->economy.SetHolding(ida, "BonusRoll", 30);
    dev->economy.SetHolding(idb, "BonusRoll", 12);
    const auto none = Buddies(a, "silver");
    ASSERT_TRUE(none);
    // Either no list or an empty one is accepted here; the reply itself must exist.
    EXPECT_TRUE(!none->Buddies || none->Buddies->empty()) << "nobody before any game";

    Challenge(a, idb);
    const auto silver = Buddies(a, "silver");
    ASSERT_TRUE(silver && silver->Buddies);
    EXPECT_EQ(silver->TierKey, std::optional<std::string>("silver"));
    ASSERT_EQ(silver->Buddies->size(), 1u) << "the third account has no game with the first";
    const auto& buddy = *silver->Buddies->front();
    EXPECT_EQ(buddy.Id, idb);
    EXPECT_TRUE(buddy.TierUnlocked);
    EXPECT_TRUE(buddy.PvPWageringInvitesEnabled);
    // The buddy's own holding, untouched: a named challenge takes the challenger's stake at once,
    // the other one only on acceptance.
    EXPECT_EQ(buddy.BonusRollCount, 12);
    // The challenge counts as played together although it has not been accepted.
    EXPECT_EQ(buddy.PvPWageringGamesPlayed, 1);
    ASSERT_TRUE(buddy.LastPvPWageringPlayed.has_value());
    // Their only common game is the wagering one, so both dates must be the same.
    EXPECT_EQ(buddy.LastPlayedTogether, *buddy.LastPvPWageringPlayed);
    EXPECT_FALSE(buddy.IsFacebookFriend);

    // Both ways: the second account's list holds the first.
    const auto back = Buddies(b, "silver");
    ASSERT_TRUE(back && back->Buddies && back->Buddies->size() == 1u);
    EXPECT_EQ(back->Buddies->front()->Id, ida);

    const auto gold = Buddies(a, "gold");
    // A tier above the buddy's level does not shorten the list; the buddy stays in it, marked as
    // locked.
    ASSERT_TRUE(gold && gold->Buddies && gold->Buddies->size() == 1u);
    EXPECT_FALSE(gold->Buddies->front()->TierUnlocked) << "a newcomer is below the gold tier's level";

    int error = 0;
    // An unknown tier gives no data at all, not an empty list, which would look like an account
    // without buddies.
    EXPECT_EQ(Buddies(a, "platinum", &error), nullptr);
    EXPECT_EQ(error, -3);
}

// What the picker's row pictures: the buddy's latest picture, and what it
// wears as the vanity fake tells (nothing without one, or before an upload).
TEST_F(WageringBuddiesFake, EachBuddyCarriesItsPictureAndWhatItWears) {
    ScriptedTurnPlayer a(dev->Port()), b(dev->Port());
    a.SignUp();
    const int idb = b.SignUp();
    dev->economy.SetHolding(a.UserId(), "BonusRoll", 30);
    Challenge(a, idb);
    // Taken before any upload and before the lookup is set, so the fields filled in further down
    // are known to come from those two steps.
    const auto bare = Buddies(a, "silver");
    ASSERT_TRUE(bare && bare->Buddies && bare->Buddies->size() == 1u);
    EXPECT_FALSE(bare->Buddies->front()->PictureUrlSmall) << "no picture yet";
    EXPECT_FALSE(bare->Buddies->front()->EquippedVanityItems);

    auto worn = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*worn->Items)[Duvevoze::Common::EquippedVanityItems::DiceDomain] = std::string("Rainbow");
    // Gives a record for the second account only and null for any other. The lambda holds its own
    // reference to the record, so it stays valid as long as the fake keeps the lookup.
    dev->wageringBuddies.SetEquippedVanityItems([worn, idb](int userId) {
        return userId == idb ? worn : std::shared_ptr<Duvevoze::Common::EquippedVanityItems>();
    });
    auto upload = std::make_shared<Duvevoze::Common::ImageUpload>();
    const std::vector<std::uint8_t> bytes{0xFF, 0xD8, 0x01};
    upload->ImageStream = std::make_shared<RecordModel::ArrayOf<std::uint8_t>>(bytes.begin(), bytes.end());
    // The buddy uploads, not the asker. The addresses in this reply are what the asker's list must
    // repeat for all three sizes.
    const auto picture = DataOf<Duvevoze::Common::UserPicture>(b.Send("PUT", "me/picture", Encode(upload), false));
    ASSERT_TRUE(picture && picture->Small && picture->Medium && picture->Large);

    const auto dressed = Buddies(a, "silver");
    ASSERT_TRUE(dressed && dressed->Buddies && dressed->Buddies->size() == 1u);
    const auto& buddy = *dressed->Buddies->front();
    EXPECT_EQ(buddy.PictureUrlSmall, picture->Small);
    EXPECT_EQ(buddy.PictureUrlMedium, picture->Medium);
    EXPECT_EQ(buddy.PictureUrlLarge, picture->Large);
    ASSERT_TRUE(buddy.EquippedVanityItems && buddy.EquippedVanityItems->Items);
    EXPECT_EQ(buddy.EquippedVanityItems->Items->at(Duvevoze::Common::EquippedVanityItems::DiceDomain), std::optional<std::string>("Rainbow"));
}

// A buddy is a friend on the social network when both accounts are connected
// to it (as "me/facebook-friends" lists them): one side connected is not enough.
TEST_F(WageringBuddiesFake, SocialNetworkFriendsAreMarked) {
    ScriptedTurnPlayer a(dev->Port()), b(dev->Port());
    a.SignUp();
    const int idb = b.SignUp();
    dev->economy.SetHolding(a.UserId(), "BonusRoll", 30);
    Challenge(a, idb);
    auto connect = [](ScriptedTurnPlayer& player, const std::string& token) {
        auto update = std::make_shared<Duvevoze::Common::UserUpdateRequest>();
        update->FacebookAccessToken = token;
        int error = 0;
        DataOf<Duvevoze::Common::UserUpdateResponse>(player.Send("PUT", "me/profile", Encode(update), false), &error);
        ASSERT_EQ(error, 0);
    };
    // Also false when the list is missing or does not hold exactly one buddy. The EXPECT_TRUE at
    // the end shows that the list was there to be read.
    auto friendOfA = [&] {
        const auto list = Buddies(a, "silver");
        return list && list->Buddies && list->Buddies->size() == 1u && list->Buddies->front()->IsFacebookFriend;
    };
    EXPECT_FALSE(friendOfA()) << "neither is connected";
    connect(a, std::string(SocialServerFake::StandInTokenPrefix) + "a");
    EXPECT_FALSE(friendOfA()) << "only the asker is connected";
    connect(b, std::string(SocialServerFake::StandInTokenPrefix) + "b");
    EXPECT_TRUE(friendOfA());
    // The lambda above asks for the first account only, so the second one's view is read
    // separately.
    const auto back = Buddies(b, "silver");
    ASSERT_TRUE(back && back->Buddies && back->Buddies->size() == 1u);
    EXPECT_TRUE(back->Buddies->front()->IsFacebookFriend) << "both ways";
}

}  // namespace
