// The endpoint table of games, turns, towers, messages, the block list, the
// profile, lessons, variables and the heartbeat, with the two feature and
// inventory routes of the library, at the loopback server (driver:
// EndpointTable.h).
#include "tests/services/EndpointTable.h"
#include <google/protobuf/stubs/strutil.h>

#include "engine/Texture2D.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/wire/proto/game_reply_rows.pb.h"

namespace EndpointTables {
namespace {

// Rows of tower mutations that send a body hand this text to BodyOf as its last argument, next to
// the name of the schema. DmsResurrect and the two DmsAutoPlay rows send no body and so do without
// it.
constexpr const char* TowerMapping = "the field numbers of the tower game mutations";
// Goes with the two BlockBuddy rows, by name and by id, which share one body type. The other block
// list rows are a GET and a DELETE without a body.
constexpr const char* BlockMapping = "the field numbers of the block list";
// The rows name their schemas only as strings, which gives a linker no reason to keep the
// generated code. Calling descriptor() refers to it directly, so the message types of
// game_reply_rows.pb.h are linked in and registered with protobuf even when they come from a
// static library. The pointer itself is not read, hence maybe_unused.
[[maybe_unused]] const auto* const MessageSchema = dice::wirecheck::MessageCreateRequest::descriptor();

// Fills just what DmsReset and DmsPayAhead show on the wire: Tower->Id ends up in the route and
// Status->GameId in the body. With the id "a/b" the reset row therefore expects
// me/towers/a%2Fb/reset and GameId "g-9". Both inner records are created because the two values
// come from different ones.
DiceNetworkRequestFactory::TowerInfoModel Tower(std::string id) {
    DiceNetworkRequestFactory::TowerInfoModel t;
    t.Tower = std::make_shared<Game::TowerModel>();
    t.Tower->Id = std::move(id);
    t.Status = std::make_shared<Game::TowerStatusModel>();
    // Fixed, and unlike the tower ids used below, so a row fails if the factory swaps the two ids.
    t.Status->GameId = "g-9";
    return t;
}

// Ids with reserved characters prove that route segments are escaped. "g 1/?" must arrive as
// g%201%2F%3F, or the slash would split the segment and the question mark would start a query. The
// tower id ".." is expected as %2E%2E, because a segment of two plain dots means one step up in a
// URL, and me/towers/../do-over would collapse to me/do-over.
TEST_F(EndpointTableTest, GamesTurnsAndTowers) {
    // The requests are built by this one factory while the row list is being filled, so they all
    // exist before Run gets the list. A factory call that throws would end the test before a
    // single row is checked.
    DiceNetworkRequestFactory f;
    auto none = NoReply();
    // Shared by GetGame, the rows that create a game, both SubmitTurn rows and
    // ActivatePvPTripleReplay. DmsGetGame does not belong to them: it expects a GameResponse and
    // so has its own check.
    const auto game = ReplyOf<Game::GameGetResponse>("GameGetResponse");
    // Expected where a tower's game is changed without playing a turn: rewind, resurrect, reset,
    // pay-ahead and ActivateDMSTripleReplay.
    const auto mutate = ReplyOf<Game::MutateGameResponse>("MutateGameResponse");
    // For DmsSubmitTurn and both autoplay rows. The ordinary SubmitTurn expects a GameGetResponse
    // instead, so the two kinds of turn cannot share a check.
    const auto played = ReplyOf<Game::PlayTurnResponse>("PlayTurnResponse");
    // Cast from a plain number, which comes back as StartContext: 4 in the body of each row that
    // creates a game. The factory has to pass it through unchanged.
    const auto context = static_cast<Common::StartContext>(4);
    auto version = std::make_shared<Common::GameVersionDto>();
    version->GameId = "g1";
    // The largest unsigned 64-bit value, 2^64 - 1. A detour through a signed type would turn it
    // into -1 and a double would round it up to 2^64, so the second GetGames row passes only if it
    // stays an unsigned integer all the way.
    version->Version = 18446744073709551615ULL;
    // Wrapped in a GameRef for the second SubmitTurn row, where it gives StateVersion "0". The
    // first row passes a bare game id, and there the field is missing from the body altogether, so
    // zero and absent are two different results.
    auto player = std::make_shared<Game::PlayerDto>();  // no state, no version
    // Makes a new record on each call, so the two kept sixes below are separate objects with equal
    // values.
    auto roll = [](int32_t die, bool kept) {
        auto r = std::make_shared<Game::Roll>();
        r->Die = die;
        r->Kept = kept;
        return r;
    };
    // The factory takes a nested array, but the body carries one flat list. The single inner array
    // of five dice becomes five RollsFlattened entries in the same order, 1, 6, 6, 3, 2, with only
    // the sixes marked Kept. The equal sixes must both arrive, since the expected text lists each
    // die.
    auto rolls = RecordModel::MakeArray<RecordModel::Array<RecordModel::Ptr<Game::Roll>>>(
        {RecordModel::MakeArray<RecordModel::Ptr<Game::Roll>>(
            {roll(1, false), roll(6, true), roll(6, true), roll(3, false), roll(2, false)})});
    // Both buddy rows send this message and differ in one field: a string fills OpponentName, an
    // int32_t fills OpponentUserId, and the other field stays absent. The calls spell out the
    // argument types because the type decides which field is filled. The id -7 must keep its sign.
    const std::string pvp = "dice.wirecheck.DiceCreatePvPGameRequest";
    // Both SubmitTurn rows expect UserId 0, unlike GetGames, which fills in the signed-in user 31
    // without being given one. False flags are written out in this message, while CreateRandomGame
    // leaves its false flags out of the body.
    const std::string turn = "dice.wirecheck.TurnCreateRequest";
    Run({
        {"GetGames with none", f.GetGames({}, none), HttpMethod::Post, "games", Priority::Alone, false, "", "<none>",
         ReplyOf<Game::GameListResponse>("GameListResponse"),
         BodyOf<Common::GameListRequest>("GameListRequest", "dice.wirecheck.GameListRequest",
                                         "UserId: 31 IncludeMessageCounts: false")},
        {"GetGames", f.GetGames({version}, none), HttpMethod::Post, "games", Priority::Alone, false, "", "<none>",
         ReplyOf<Game::GameListResponse>("GameListResponse"),
         BodyOf<Common::GameListRequest>(
             "GameListRequest", "dice.wirecheck.GameListRequest",
             R"(UserId: 31 ExistingGames { GameId: "g1" Version: 18446744073709551615 } IncludeMessageCounts: false)")},
        {"GetGame: scrambled without a body", f.GetGame("g 1/?", none), HttpMethod::Get, "games/g%201%2F%3F",
         Priority::High, true, "", "<none>", game, NoBody()},
        {"HideGame", f.HideGame("g1", none), HttpMethod::Delete, "games/g1", Priority::High, false, "", "<none>",
         PlainReply(), NoBody()},
        {"CreatePvpBuddyGame by name", f.CreatePvpBuddyGame(std::string("ann"), context, true, none), HttpMethod::Post,
         "games/pvp", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPGameRequest>("DiceCreatePvPGameRequest", pvp,
                                                R"(StartContext: 4 DoNotLoadMessages: false OpponentName: "ann")")},
        {"CreatePvpBuddyGame by id", f.CreatePvpBuddyGame(int32_t{-7}, context, false, none), HttpMethod::Post,
         "games/pvp", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPGameRequest>("DiceCreatePvPGameRequest", pvp,
                                                R"(StartContext: 4 DoNotLoadMessages: false OpponentUserId: -7)")},
        {"CreatePhantomGame", f.CreatePhantomGame("+15550100", Common::PhantomUserType::SMS, context, none),
         HttpMethod::Post, "games/phantom", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePhantomGameRequest>(
             "DiceCreatePhantomGameRequest", "dice.wirecheck.DiceCreatePhantomGameRequest",
             R"(StartContext: 4 DoNotLoadMessages: false PhantomUserType: 2 PhantomUserId: "+15550100")")},
        {"CreateRandomGame: flags left off are absent", f.CreateRandomGame(context, false, false, none),
         HttpMethod::Post, "games/random", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreateRandomGameRequest>("DiceCreateRandomGameRequest",
                                                   "dice.wirecheck.DiceCreateRandomGameRequest",
                                                   "StartContext: 4 DoNotLoadMessages: false")},
        {"CreateRandomGame against a bot, tutorial", f.CreateRandomGame(context, true, true, none), HttpMethod::Post,
         "games/random", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreateRandomGameRequest>(
             "DiceCreateRandomGameRequest", "dice.wirecheck.DiceCreateRandomGameRequest",
             "StartContext: 4 DoNotLoadMessages: false FembotLust: true IsTutorialGame: true")},
        {"CreateTournamentGame", f.CreateTournamentGame("t1", "BonusRoll", 5, true, context, true, true, none),
         HttpMethod::Post, "games/tournament", Priority::High, false, "", "<none>", game,
         BodyOf<Game::DiceCreateTournamentGameRequest>(
             "DiceCreateTournamentGameRequest", "dice.wirecheck.DiceCreateTournamentGameRequest",
             R"(StartContext: 4 DoNotLoadMessages: false TournamentId: "t1" ExpectedEntryCommodityKey: "BonusRoll" )"
             R"(ExpectedEntryCost: 5 IncentivizedVideoOverrideCost: true)")},
        {"CreateFastPlayGame", f.CreateFastPlayGame(9, 2, "Stars", context, none), HttpMethod::Post,
         "games/sit-and-go", Priority::High, false, "", "<none>", game,
         BodyOf<Game::DiceCreateSitAndGoGameRequest>(
             "DiceCreateSitAndGoGameRequest", "dice.wirecheck.DiceCreateSitAndGoGameRequest",
             R"(StartContext: 4 DoNotLoadMessages: false SitAndGoTierId: 9 ExpectedEntryCommodityKey: "Stars" ExpectedEntryCost: 2)")},
        {"CreateRankedPlayGame", f.CreateRankedPlayGame("s1", 0, "BonusRoll", context, none), HttpMethod::Post,
         "games/ranked", Priority::High, false, "", "<none>", game,
         BodyOf<Game::DiceCreateRankedGameRequest>(
             "DiceCreateRankedGameRequest", "dice.wirecheck.DiceCreateRankedGameRequest",
             R"(StartContext: 4 DoNotLoadMessages: false ExpectedEntryCommodityKey: "BonusRoll" ExpectedEntryCost: 0 SeasonKey: "s1")")},
        {"SubmitTurn declining, no device player",
         f.SubmitTurn(std::string("g-1"), nullptr, false, true, false, false, false, none), HttpMethod::Post,
         "games/turn", Priority::High, true, "", "<none>", game,
         BodyOf<Game::TurnCreateRequest>(
             "TurnCreateRequest", turn,
             R"(GameId: "g-1" UserId: 0 IsBotMove: false Accepted: false Declined: true Resigned: false )"
             R"(UsedBonusRoll: false AllowNullVersion: false DisableRollValidation: false)")},
        {"SubmitTurn, a device player without a version: \"0\"",
         f.SubmitTurn(DiceNetworkRequestFactory::GameRef{"g-1", player}, nullptr, 9, true, false, false, true, true,
                      none),
         HttpMethod::Post, "games/turn", Priority::High, true, "", "<none>", game,
         BodyOf<Game::TurnCreateRequest>(
             "TurnCreateRequest", turn,
             R"(GameId: "g-1" UserId: 0 IsBotMove: false StateVersion: "0" Accepted: true Declined: false )"
             R"(Resigned: false UsedBonusRoll: true AllowNullVersion: false DisableRollValidation: true)")},
        {"ActivatePvPTripleReplay", f.ActivatePvPTripleReplay("g/1", 2, none), HttpMethod::Post, "games/g%2F1/do-over",
         Priority::High, false, "", "<none>", game,
         BodyOf<Game::DoOverRequest>("DoOverRequest", "dice.wirecheck.DoOverRequest", "BonusRollsSpent: 2")},
        {"GetTowers", f.GetTowers(none), HttpMethod::Get, "towers", Priority::Alone, false, "", "<none>",
         ReplyOf<Game::TowersResponse>("TowersResponse"), NoBody()},
        {"DmsGetGame, a tower id with / and a blank", f.DmsGetGame("t/1 a", none), HttpMethod::Get,
         "me/towers/t%2F1%20a", Priority::High, false, "", "<none>", ReplyOf<Game::GameResponse>("GameResponse"),
         NoBody()},
        {"DmsRewind", f.DmsRewind("t1", "g-2", none), HttpMethod::Post, "me/towers/t1/rewind", Priority::High, false,
         "", "<none>", mutate,
         BodyOf<Game::RewindGameRequest>("RewindGameRequest", "dice.wirecheck.RewindGameRequest",
                                         R"(GameId: "g-2")", TowerMapping)},
        {"DmsResurrect", f.DmsResurrect("t1", true, none), HttpMethod::Post, "me/towers/t1/resurrect", Priority::Alone,
         false, "", "incentivizedVideoOverrideCost=True", mutate, NoBody()},
        {"DmsReset", f.DmsReset(Tower("a/b"), true, none), HttpMethod::Post, "me/towers/a%2Fb/reset", Priority::High,
         false, "", "<none>", mutate,
         BodyOf<Game::ResetExpirationRequest>("ResetExpirationRequest", "dice.wirecheck.ResetExpirationRequest",
                                              R"(GameId: "g-9" MaintainPosition: true)", TowerMapping)},
        {"DmsPayAhead", f.DmsPayAhead(Tower("t1"), none), HttpMethod::Post, "me/towers/t1/pay-ahead", Priority::High,
         false, "", "<none>", mutate,
         BodyOf<Game::PayAheadRequest>("PayAheadRequest", "dice.wirecheck.PayAheadRequest",
                                       R"(GameId: "g-9" IncentivizedVideoOverride: false)", TowerMapping)},
        {"DmsSubmitTurn", f.DmsSubmitTurn("t1", "g-9", 3, rolls, 12, true, none), HttpMethod::Post,
         "me/towers/t1/turns", Priority::High, true, "", "<none>", played,
         BodyOf<Game::PlayTurnRequest>(
             "PlayTurnRequest", "dice.wirecheck.PlayTurnRequest",
             R"(GameId: "g-9" TurnNumber: 3 RollsFlattened { Die: 1 Kept: false } RollsFlattened { Die: 6 Kept: true } )"
             R"(RollsFlattened { Die: 6 Kept: true } RollsFlattened { Die: 3 Kept: false } )"
             R"(RollsFlattened { Die: 2 Kept: false } CategoryId: 12 DisableRollValidation: true)",
             TowerMapping)},
        {"DmsAutoPlay without win: no map", f.DmsAutoPlay("t1", std::nullopt, none), HttpMethod::Post,
         "me/towers/t1/autoplay", Priority::High, false, "", "<none>", played, NoBody()},
        {"DmsAutoPlay(false)", f.DmsAutoPlay("t1", false, none), HttpMethod::Post, "me/towers/t1/autoplay",
         Priority::High, false, "", "win=False", played, NoBody()},
        {"ActivateDMSTripleReplay", f.ActivateDMSTripleReplay("..", "g-9", 2, none), HttpMethod::Post,
         "me/towers/%2E%2E/do-over", Priority::High, false, "", "<none>", mutate,
         BodyOf<Game::DoOverMutateGameRequest>("DoOverMutateGameRequest", "dice.wirecheck.DoOverMutateGameRequest",
                                               R"(GameId: "g-9" BonusRollsSpent: 2)", TowerMapping)},
    });
}

// Two ids here are chosen for what a mistake would do to them. UnblockBuddy gets 4294967301, which
// is 2^32 + 5, so an id cut to 32 bits would come out as me/blocklist/5. NudgeUser gets "a#b",
// where a bare # would begin the fragment, which a client does not send, and "/nudge" would be
// lost with it.
TEST_F(EndpointTableTest, MessagesProfileAndLibraryRoutes) {
    DiceNetworkRequestFactory f;
    auto none = NoReply();
    // The three fields set below become the whole query of the GetMessage row, in the order
    // SenderUserId, BeforeDate, ClearUnreadCount. The game id is not among them, as it travels in
    // the route.
    Game::MessageConversationRequest conversation;
    conversation.SenderUserId = 31;
    // Small numbers show which parts are padded: the expected text is "Mon Mar 5 2018 14:07:09",
    // with a bare 5 for the day but two digits for minutes and seconds, and an afternoon hour that
    // proves the 24-hour clock.
    conversation.BeforeDate = Common::DateTime(2018, 3, 5, 14, 7, 9);
    conversation.ClearUnreadCount = true;
    // IsSystem is not set here, yet the expected body has IsSystem: false, so the default is sent
    // and not left out.
    auto message = std::make_shared<Game::MessageCreateRequest>();
    message->SenderPlayerId = 1;
    message->GameId = "g1";
    // The letter after the h is written as its two UTF-8 bytes, C3 and A9, which the expected text
    // spells in octal as \303\251. The blank after \xA9 matters: a hex escape takes in every hex
    // digit that follows it. The & and / must arrive bare, since this text is in the body and not
    // in a URL.
    message->Message = "h\xC3\xA9 & /";
    auto update = std::make_shared<Game::MessagesUpdateRequest>();
    update->GameId = "g1";
    // Zero is a real value here: the expected body has UnreadCount: 0, so it must not be dropped
    // as if it were unset.
    update->UnreadCount = 0;
    // The UpdateProfilePicture row takes the address of this picture, so it has to live until that
    // request has been built.
    const Engine::Texture2D picture(4, 3);
    // The expected bytes come from the same picture and encoder as the request's, so no image file
    // is needed. The quality of 75 has to equal the one the factory uses, because another quality
    // changes the JPEG bytes and the row would fail.
    const auto jpeg = picture.EncodeToJPG(75);
    // JPEG data holds zero bytes, quotes and other bytes that cannot stand bare in protobuf text.
    // The string is built from a pair of iterators, so a zero does not cut it short, and CEscape
    // turns such bytes into escapes that fit between the quotes.
    const std::string jpegText =
        "ImageStream: \"" + google::protobuf::CEscape(std::string(jpeg.begin(), jpeg.end())) + "\"";
    // Both BlockBuddy rows expect the new entry back. Their first argument, 31, shows up neither
    // in the route nor in the body, which holds just BuddyName or BuddyId.
    const auto blocked = ReplyOf<Common::BlockListItem>("BlockListItem");
    // The columns are those of the table above. RefreshFeatures and AllPossibleInventory are
    // called on the class and not on f. The first finds user 31 by itself, and the second passes
    // on the priority it is given, here Alone. The two rows for messages/g1 share a route and are
    // told apart by their verbs, POST and PUT.
    Run({
        {"GetMessage: the page-back date in the English form", f.GetMessage("g/1", conversation, none),
         HttpMethod::Get, "messages/g%2F1", Priority::Alone, false, "",
         "SenderUserId=31&BeforeDate=Mon Mar 5 2018 14:07:09&ClearUnreadCount=True",
         ReplyOf<Game::MessageDtosResponse>("MessageDtosResponse"), NoBody()},
        {"SendMessage", f.SendMessage("g1", message, none), HttpMethod::Post, "messages/g1", Priority::High, false, "",
         "<none>", ReplyOf<Game::MessageDto>("MessageDto"),
         BodyOf<Game::MessageCreateRequest>(
             "MessageCreateRequest", "dice.wirecheck.MessageCreateRequest",
             R"(SenderPlayerId: 1 GameId: "g1" Message: "h\303\251 & /" IsSystem: false)")},
        {"ClearMessages", f.ClearMessages("g1", update, none), HttpMethod::Put, "messages/g1", Priority::High, false,
         "", "<none>", PlainReply(),
         BodyOf<Game::MessagesUpdateRequest>("MessagesUpdateRequest", "dice.wirecheck.MessagesUpdateRequest",
                                             R"(GameId: "g1" UnreadCount: 0)")},
        {"GetBlockList", f.GetBlockList(31, none), HttpMethod::Get, "me/blocklist", Priority::High, false, "", "<none>",
         ReplyOf<Common::BlockListItemsResponse>("BlockListItemsResponse"), NoBody()},
        {"BlockBuddy by name", f.BlockBuddy(31, std::string("bob"), none), HttpMethod::Post, "me/blocklist",
         Priority::High, false, "", "<none>", blocked,
         BodyOf<Common::BlockListRequest>("BlockListRequest", "dice.wirecheck.BlockListRequest",
                                          R"(BuddyName: "bob")", BlockMapping)},
        {"BlockBuddy by id", f.BlockBuddy(31, int32_t{77}, none), HttpMethod::Post, "me/blocklist", Priority::High,
         false, "", "<none>", blocked,
         BodyOf<Common::BlockListRequest>("BlockListRequest", "dice.wirecheck.BlockListRequest", "BuddyId: 77",
                                          BlockMapping)},
        {"UnblockBuddy beyond 32 bits", f.UnblockBuddy(31, 4294967301LL, none), HttpMethod::Delete,
         "me/blocklist/4294967301", Priority::High, false, "", "<none>", PlainReply(), NoBody()},
        {"NudgeUser", f.NudgeUser("a#b", none), HttpMethod::Post, "games/a%23b/nudge", Priority::High, false, "",
         "<none>", PlainReply(), NoBody()},
        {"UpdateProfilePicture: the JPEG", f.UpdateProfilePicture(31, &picture, none), HttpMethod::Put, "me/picture",
         Priority::High, false, "", "<none>", PlainReply(),
         BodyOf<Common::ImageUpload>("ImageUpload", "dice.endpointcheck.ImageUpload", jpegText)},
        {"LoadProfileSettings", f.LoadProfileSettings(none), HttpMethod::Get, "me/profile", Priority::High, false, "",
         "<none>", ReplyOf<Common::UserGetResponse>("UserGetResponse"), NoBody()},
        {"GetFtueLessons", f.GetFtueLessons(none), HttpMethod::Get, "ftue-lessons", Priority::High, false, "",
         "<none>", ReplyOf<Common::FtueLessonsResponse>("FtueLessonsResponse"), NoBody()},
        {"RefreshVariables", f.RefreshVariables(none), HttpMethod::Post, "me/lean-plum-attributes", Priority::High,
         false, "", "<none>", PlainReply(), NoBody()},
        {"HeartbeatTimeSync", f.HeartbeatTimeSync(), HttpMethod::Get, "heartbeat/object", Priority::High, false, "",
         "<none>", PlainReply(), NoBody()},
        {"RefreshFeatures names the signed-in user", DiceNetworkRequestFactory::RefreshFeatures(none), HttpMethod::Get,
         "config/features", Priority::High, false, "", "sessionTokenUserId=31",
         ReplyOf<Common::FeatureManifestResponse>("FeatureManifestResponse"), NoBody()},
        {"AllPossibleInventory at the caller's priority", DiceNetworkRequestFactory::AllPossibleInventory(none, Priority::Alone),
         HttpMethod::Get, "inventory/all-possible-inventory", Priority::Alone, false, "", "<none>",
         ReplyOf<Duvevoze::Client::Services::GetAllPossibleInventoryResponse>("GetAllPossibleInventoryResponse"),
         NoBody()},
    });
    // The date reached the server as the server's English form.
    const auto sent = server.RequestsTo("messages/g%2F1");
    // A failed ASSERT leaves the test, so sent[0] below is not read from an empty list. The count
    // of one also shows that the request was not repeated.
    ASSERT_EQ(sent.size(), 1u);
    // Reads the value as the server received it, apart from the other parameters, so blanks and
    // colons must have survived the trip through the URL.
    EXPECT_EQ(sent[0].QueryValue("BeforeDate"), "Mon Mar 5 2018 14:07:09");
}

}  // namespace
}  // namespace EndpointTables
