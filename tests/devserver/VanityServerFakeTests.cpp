// The vanity fake: what each account wears (kept in the database), equipping
// only what the account holds, unequipping, the holdings of one category,
// and every player record of a game carrying what its player wears; the
// content manifest's vanity items, a die's with the package of its faces.
#include <gtest/gtest.h>

#include <zip.h>

#include <set>
#include <string>

#include "devserver/AccountServerFake.h"
#include "devserver/ContentServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/VanityServerFake.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/ContentRecords.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// Runs a loopback server whose handler asks the vanity fake first and passes what it does not
// answer to the economy fake, so a scripted player reaches both over HTTP. Tests sign a player up,
// set holdings straight on the economy fake by the returned user id, equip through the route or on
// the vanity fake itself, and read the result from the decoded reply envelope. The game fake gets
// a lookup into the vanity fake, which joins what is worn to the games it serves. The two content
// manifest tests use none of this and hand recorded requests directly to the content fake.
struct VanityDevServer {
    // Declared first and so destroyed last: the vanity fake is given only a raw pointer to it.
    std::unique_ptr<DevServerDatabase> database = DevServerDatabase::InMemory();
    LoopbackGameServer server;
    AccountServerFake accounts;
    // Takes references to the server and the accounts, so both must stay declared above it; the
    // economy below takes this fake's address in turn.
    GameServerFake games{server, accounts};
    EconomyServerFake economy{server, accounts, &games};
    // Filled by Mount, not by an initializer, so that it can be replaced while the database and
    // the other fakes live on.
    std::unique_ptr<VanityServerFake> vanity;

    VanityDevServer() {
        economy.UseDeveloperDefaults();
        Mount();
    }
    // Made again over the same database: a restarted server.
    void Mount() {
        // The new fake is built before the assignment destroys the old one. Whatever the old one
        // kept only in memory goes with it, so what is still worn afterwards was read from the
        // database.
        vanity = std::make_unique<VanityServerFake>(accounts, economy, database.get());
        // Captures this and looks the member up at each call, so the lookup reaches whichever
        // vanity fake is mounted at that moment.
        games.SetEquippedVanityItems([this](int userId) { return vanity->Equipped(userId); });
        server.SetHandler([this](const RecordedRequest& request) {
            // An empty result means the vanity fake does not answer this request; the economy fake
            // then gives the reply, whatever it is.
            if (auto reply = vanity->Handle(request)) return *reply;
            return economy.Handle(request);
        });
    }
    // The handler uses the vanity and economy members, so the server stops before any member is
    // destroyed; otherwise a late request could reach a fake that is gone.
    ~VanityDevServer() { server.Stop(); }
};

// Gives 0 both for a reply without an error and for a body that decodes to no envelope. An
// expected 0 is therefore followed by a look at the state itself, as the equip test does with
// Worn.
int ErrorCodeOf(const ScriptedTurnPlayer::Reply& reply) {
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<>>>(reply.Body);
    return envelope && envelope->Error ? envelope->Error->ErrorCode : 0;
}

// Only the item's key travels in the body; the domain it is worn in is the last part of the
// request's path.
std::vector<std::uint8_t> EquipBody(const std::string& key) {
    auto body = std::make_shared<Duvevoze::Zidavo::Common::DiceEquipVanityItemRequest>();
    body->CommodityKey = key;
    const auto bytes = FakeCodec().Serialize(body);
    return {bytes.begin(), bytes.end()};
}

// A domain present without a key shows as an empty string, so it differs from a domain that is
// absent. A reply without data gives an empty map, the same as wearing nothing.
std::map<std::string, std::string> Worn(ScriptedTurnPlayer& player) {
    const auto reply = player.Send("GET", "me/vanity-items", {}, false);
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::EquippedVanityItems>>>(reply.Body);
    std::map<std::string, std::string> worn;
    if (envelope && envelope->Data && envelope->Data->Items)
        for (const auto& [domain, key] : *envelope->Data->Items) worn[domain] = key.value_or("");
    return worn;
}

TEST(VanityServerFake, OnlyAHeldItemIsEquippedAndItStaysAcrossARestart) {
    VanityDevServer dev;
    ScriptedTurnPlayer player(dev.server.Port());
    const int id = player.SignUp();
    EXPECT_TRUE(Worn(player).empty());
    // Nothing is held yet. The same request succeeds below once the holding is 1, so the holding
    // alone makes the difference.
    EXPECT_EQ(ErrorCodeOf(player.Send("PUT", "me/vanity-items/VanityDice", EquipBody("Paws.VanityDice"), false)), -3);
    EXPECT_EQ(ErrorCodeOf(player.Send("PUT", "me/vanity-items/Hats", EquipBody("Paws.VanityDice"), false)), -3);
    // A missing body has its own code, apart from the -3 of an item that cannot be equipped.
    EXPECT_EQ(ErrorCodeOf(player.Send("PUT", "me/vanity-items/VanityDice", {}, false)), -14);
    dev.economy.SetHolding(id, "Paws.VanityDice", 1);
    EXPECT_EQ(ErrorCodeOf(player.Send("PUT", "me/vanity-items/VanityDice", EquipBody("Paws.VanityDice"), false)), 0);
    EXPECT_EQ(Worn(player), (std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}}));
    // Only the vanity fake is made anew; the accounts and the economy keep running, so the player
    // stays signed up and needs no second login.
    dev.Mount();
    EXPECT_EQ(Worn(player), (std::map<std::string, std::string>{{"VanityDice", "Paws.VanityDice"}}));
    // Unequipping names the domain alone. The entry must disappear altogether: one left with a
    // null key would make Worn return one pair, not an empty map.
    EXPECT_EQ(ErrorCodeOf(player.Send("DELETE", "me/vanity-items/VanityDice", {}, false)), 0);
    EXPECT_TRUE(Worn(player).empty());
}

// The three holdings separate the two conditions: Paws.VanityDice is held but of another category,
// and Legendary.VF.2 is of the right category with a quantity of 0. Dropping either condition
// would make the list longer than one.
TEST(VanityServerFake, TheInventoryOfACategoryListsOnlyItsHeldItems) {
    VanityDevServer dev;
    ScriptedTurnPlayer player(dev.server.Port());
    const int id = player.SignUp();
    dev.economy.SetHolding(id, "Paws.VanityDice", 1);
    dev.economy.SetHolding(id, "Legendary.VF.1", 1);
    dev.economy.SetHolding(id, "Legendary.VF.2", 0);
    const auto reply = player.Send("GET", "inventory?commodityCategoryKey=VanityFrames", {}, false);
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::InventoryGetResponse>>>(reply.Body);
    ASSERT_TRUE(envelope && envelope->Data);
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_EQ(envelope->Data->Items->size(), 1u);
    EXPECT_EQ(envelope->Data->Items->front()->CommodityKey, "Legendary.VF.1");
    EXPECT_EQ(envelope->Data->Items->front()->CategoryKey, "VanityFrames");
}

TEST(VanityServerFake, BothPlayersOfAGameCarryWhatTheyWear) {
    VanityDevServer dev;
    ScriptedTurnPlayer player(dev.server.Port());
    const int id = player.SignUp();
    // Put on directly on the fake, not through the PUT route, and with no holding set for it
    // first.
    dev.vanity->SetEquipped(id, "VanityFrames", "Legendary.VF.1");
    // With a start position of 0, rfind matches only at the beginning, so this is a "starts with"
    // check. The refusal below starts with the same word; that the item was really put on shows in
    // the game record further down.
    EXPECT_EQ(dev.vanity->Command(std::to_string(id) + " VanityDice Stars.VanityDice").rfind("equip: ", 0), 0u);
    EXPECT_EQ(dev.vanity->Command("nobody VanityDice Stars.VanityDice"), "equip: no user nobody");
    const std::string gameId = player.NewGame();
    const auto reply = player.Send("GET", "games/" + gameId, {}, true);
    const auto envelope =
        FakeCodec().Deserialize<std::shared_ptr<Common::Response<Duvevoze::Zidavo::Common::GameGetResponse>>>(reply.Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Game);
    const auto& game = *envelope->Data->Game;
    // The seat is found by user id, so the test does not depend on who is Player1. The next line
    // takes the opposite seat by the same condition; the two must change together.
    const auto& mine = game.Player1 && game.Player1->UserId == id ? game.Player1 : game.Player2;
    const auto& bot = game.Player1 && game.Player1->UserId == id ? game.Player2 : game.Player1;
    ASSERT_TRUE(mine && mine->EquippedVanityItems);
    EXPECT_EQ((*mine->EquippedVanityItems->Items)["VanityFrames"], "Legendary.VF.1");
    EXPECT_EQ((*mine->EquippedVanityItems->Items)["VanityDice"], "Stars.VanityDice");
    ASSERT_TRUE(bot);
    // A player who wears nothing has no record at all, not a record with an empty map.
    EXPECT_EQ(bot->EquippedVanityItems, nullptr);
    // What is worn is joined to the reply's records only. Kept in the stored game, it would go on
    // showing items after the player had changed them.
    EXPECT_EQ(dev.games.Game(gameId)->Player1->EquippedVanityItems, nullptr) << "the stored game is left as it was";
}

TEST(VanityServerFake, TheContentManifestListsItemsWithThumbnailsTheServerServes) {
    LoopbackGameServer server;
    ContentServerFake content(server, nullptr);
    // The empty file list leaves the item without a package; it still gets a thumbnail.
    content.AddItem({"Legendary.VF.1", {}, true});
    RecordedRequest manifest;
    manifest.Method = "GET";
    manifest.Path = "/content/Phone/High";
    const auto reply = content.Handle(manifest);
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::GetContentResponse>>>(reply.Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Content);
    // One item was added here, so the other is the content fake's own. The added one comes last,
    // which back() relies on.
    ASSERT_EQ(envelope->Data->Content->size(), 2u);
    const auto& frame = envelope->Data->Content->back();
    EXPECT_FALSE(frame->Url.has_value()) << "no package";
    ASSERT_TRUE(frame->ThumbnailLargeUrl.has_value());
    RecordedRequest picture;
    picture.Method = "GET";
    // The route comes without a leading slash, while a request's path has one.
    picture.Path = "/" + content.ThumbnailRoute("Legendary.VF.1");
    const auto png = content.Handle(picture);
    ASSERT_EQ(png.Status, 200);
    // Checked before the body is indexed; a PNG's signature alone takes eight bytes.
    ASSERT_GT(png.Body.size(), 8u);
    // The letters of a PNG's signature begin at its second byte, hence index 1.
    EXPECT_EQ(png.Body[1], 'P');
    picture.Path = "/thumbnails/Nothing.png";
    EXPECT_EQ(content.Handle(picture).Status, 404);
}

// The client draws a vanity die with twelve pictures of its package: the
// die's item is listed with its package's address, the package is served,
// and it holds those twelve pictures (read with libzip, apart from the
// client's reader). Every item listed with an address is served, also
// under its escaped name.
TEST(VanityServerFake, AVanityDieIsListedWithThePackageOfItsFaces) {
    LoopbackGameServer server;
    ContentServerFake content(server, nullptr);
    content.AddItem(ContentServerFake::VanityDieItem("Rainbow.VanityDice"));
    content.AddItem({"Legendary.VF.1", {}, true});
    RecordedRequest manifest;
    manifest.Method = "GET";
    manifest.Path = "/content/Phone/High";
    const auto reply = content.Handle(manifest);
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Common::GetContentResponse>>>(reply.Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->Content);
    // The loop skips items, so it could end without ever opening the die's archive and still pass;
    // this flag makes that a failure.
    bool dieListed = false;
    for (const auto& item : *envelope->Data->Content) {
        // Items without a package, such as the frame added above, have nothing to fetch.
        if (!item->Url) continue;
        SCOPED_TRACE(*item->Item);
        const std::string prefix = server.BaseUrl();
        // The listed address is absolute and must begin with this server's base. Only then does
        // cutting off the prefix leave the path the fake is asked for.
        ASSERT_EQ(item->Url->rfind(prefix, 0), 0u);
        RecordedRequest package;
        package.Method = "GET";
        package.Path = item->Url->substr(prefix.size());
        const auto zipReply = content.Handle(package);
        ASSERT_EQ(zipReply.Status, 200);
        EXPECT_EQ(zipReply.ContentType, "application/zip");
        // Placed after the status and type checks, so other packages are fetched too; only the
        // die's is opened.
        if (*item->Item != "Rainbow.VanityDice") continue;
        dieListed = true;
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer. It still belongs to zipReply, which must
        // outlive the archive.
        zip_source_t* source = zip_source_buffer_create(zipReply.Body.data(), zipReply.Body.size(), 0, &error);
        ASSERT_NE(source, nullptr);
        // Once opened, the archive owns the source, and zip_close releases both; the source must
        // not be freed separately.
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        ASSERT_NE(archive, nullptr);
        std::set<std::string> names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            char magic[4] = {};
            EXPECT_EQ(zip_fread(file, magic, sizeof magic), 4);
            // The length is given because the four bytes read have no terminator. The message
            // shows how many entries had been seen, which points to the failing one.
            EXPECT_EQ(std::string(magic + 1, 3), "PNG") << names.size();
            zip_fclose(file);
        }
        zip_close(archive);
        // Two states times six faces give the twelve names, from die_unselected_1.png to
        // die_selected_6.png. Comparing sets finds a missing picture as well as an extra one,
        // whatever their order in the archive.
        std::set<std::string> faces;
        for (const char* state : {"unselected", "selected"})
            for (int face = 1; face <= 6; ++face) faces.insert(std::string("die_") + state + "_" + std::to_string(face) + ".png");
        EXPECT_EQ(names, faces);
    }
    EXPECT_TRUE(dieListed) << "the die is listed with its package";

    // A name with a ">" is asked for escaped, as the client sends it.
    content.AddItem({"CommunityEvent>Spring", {{"ftue_1.png", "x"}}});
    RecordedRequest escaped;
    escaped.Method = "GET";
    escaped.Path = "/packages/CommunityEvent%3ESpring.zip";
    EXPECT_EQ(content.Handle(escaped).Status, 200);
    // The hex digits of an escape may be of either case, so both spellings must lead to the same
    // package.
    escaped.Path = "/packages/CommunityEvent%3eSpring.zip";
    EXPECT_EQ(content.Handle(escaped).Status, 200);
}

// The catalogue the client downloads carries the dice's feature ranks and the
// flag of a ticket known as a scratcher by it alone; other commodities have
// neither.
TEST(VanityServerFake, TheCommodityManifestCarriesFeatureRanksAndTheUnknownScratcherFlag) {
    VanityDevServer dev;
    ScriptedTurnPlayer player(dev.server.Port());
    player.SignUp();
    const auto reply = player.Send("GET", "commodities/manifest", {}, false);
    using Manifest = Common::CommodityManifestResponse<Duvevoze::Zidavo::Common::DiceCommodityDto>;
    const auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<Manifest>>>(reply.Body);
    ASSERT_TRUE(envelope && envelope->Data && envelope->Data->AllCommodities) << reply.Body.size();
    const auto& all = *envelope->Data->AllCommodities;
    // An empty optional means that the field must be absent from the reply, which is not the same
    // as 0 or false.
    struct Row {
        const char* key;
        std::optional<int32_t> rank;
        std::optional<bool> unknownScratcher;
    };
    // The rows cover a rank without the flag, the flag without a rank, and neither.
    // Social.VanityDice shows that not every die is ranked.
    for (const Row& row : {Row{"Paws.VanityDice", 1, std::nullopt}, Row{"Stars.VanityDice", 2, std::nullopt},
                           Row{"Social.VanityDice", std::nullopt, std::nullopt},
                           Row{"MysteryTicket", std::nullopt, true}, Row{"BonusRoll", std::nullopt, std::nullopt}}) {
        const auto found = all.find(row.key);
        // Ends the test on a missing key or a null entry, before the record is dereferenced.
        ASSERT_TRUE(found != all.end() && found->second) << row.key;
        EXPECT_EQ(found->second->FeaturePriority, row.rank) << row.key;
        EXPECT_EQ(found->second->UnknownScratcher, row.unknownScratcher) << row.key;
    }
}

}  // namespace
