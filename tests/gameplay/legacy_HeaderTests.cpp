// The legacy board's header: names, the last-turn banner, the opponent and
// forfeit flags, other games, chat, pictures and die skins, forfeit, and the
// opponent's last roll shown when the board is presented.
#include <gtest/gtest.h>

#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/user/UserRecords.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Checks what the header getters of a legacy board answer once Build has put a game on it. A test
// edits the game record or registers a fake service, calls the board and reads the answer back.
// The fakes are changed after registration and the board sees the change, so the factory refers to
// the test's own object. Fakes that hand out pictures or frames keep the callbacks they receive,
// and the test calls them later to decide when an answer arrives and which game is shown by then.
// User 1 is the device player and user 2 the opponent.
class SignedIn final : public ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return id; }
    std::optional<std::string> SignedInUserName() const override { return name; }
    std::optional<std::string> SignedInUserPictureUrlMedium() const override { return picture; }
    // Plain public fields, so a test can switch the signed-in account between two checks without
    // registering again.
    std::optional<int> id;
    std::optional<std::string> name, picture;
};

class LegacyHeaderTest : public LegacyBoardTest {
protected:
    ~LegacyHeaderTest() override
    {
        // Some tests leave their SignedIn registered when the body ends, and a leftover would
        // change PlayerName and PictureUrlFor in later tests. The check covers tests that
        // registered none or have already unregistered it.
        if (CommonServiceFactory::ServiceExists<ISignedInUser>()) CommonServiceFactory::Unregister<ISignedInUser>();
    }
    // The opponent gets two different names so that a test can tell which field was read: "Bob"
    // appears in the last-turn banner, "bob77" in OpponentName.
    void Names()
    {
        Me()->DisplayName = std::string("Ann");
        board->GetGame()->OpponentPlayer()->DisplayName = std::string("Bob");
        board->GetGame()->OpponentPlayer()->Name = std::string("bob77");
    }
};

TEST_F(LegacyHeaderTest, TheAccountsNameWinsOverThePlayersRecord)
{
    Build(Cycle(20));
    Names();
    // No account service is registered yet, so the name falls back to the record's DisplayName.
    EXPECT_EQ(board->PlayerName(), "Ann");
    SignedIn user;
    user.id = 1;
    user.name = "Annie";
    CommonServiceFactory::Register<ISignedInUser>(user);
    EXPECT_EQ(board->PlayerName(), "Annie");
    EXPECT_EQ(board->OpponentName(), "bob77");
    // The placeholder travels in the same Name field as a real user name and is shown unchanged.
    board->GetGame()->OpponentPlayer()->Name = std::string("Searching...");
    EXPECT_EQ(board->OpponentName(), "Searching...") << "the English text of the placeholder";
    // The account still answers "Annie" here, so an empty result shows that a missing game
    // outranks the account.
    board->SetGame(nullptr);
    EXPECT_FALSE(board->PlayerName());
    CommonServiceFactory::Unregister<ISignedInUser>();
}

// The games layer's presence text, the same for every player.
class FixedPresenceText final : public IPlayerPresenceText {
public:
    std::string PresenceString(const PlayerDto&) const override { return text; }
    std::string text;
};

TEST_F(LegacyHeaderTest, TheOpponentsNameWithPresenceLeadsWithThePresenceIcon)
{
    Build(Cycle(20));
    Names();
    // This has to come before the registration below, because it checks the board with no
    // IPlayerPresenceText in the factory.
    EXPECT_EQ(board->OpponentNameWithPresence(), "bob77") << "no presence port: the name alone";
    FixedPresenceText presence;
    CommonServiceFactory::Register<IPlayerPresenceText>(presence);
    const struct {
        const char* icon;
        const char* name;
        const char* shown;
    } cases[] = {{"", "bob77", "bob77"},
                 {"<sprite name=\"PresenceGreen\">", "bob77", "<sprite name=\"PresenceGreen\">bob77"},
                 {"", "Searching...", "Searching..."}};
    for (const auto& c : cases) {
        // The registered object stays the same through the loop; changing its text changes what
        // the board gets on the next call.
        presence.text = c.icon;
        board->GetGame()->OpponentPlayer()->Name = std::string(c.name);
        // The presence text goes directly in front of the name with no separator, so the sprite
        // tag and "bob77" become one string.
        EXPECT_EQ(board->OpponentNameWithPresence(), c.shown) << c.name;
    }
    board->SetGame(nullptr);
    EXPECT_FALSE(board->OpponentNameWithPresence());
    CommonServiceFactory::Unregister<IPlayerPresenceText>();
}

TEST_F(LegacyHeaderTest, TheLastTurnBanner)
{
    Build(Cycle(20));
    Names();
    auto& game = *board->GetGame();
    const struct Case {
        const char* name;
        GameStatus status;
        // An absent LastMove and an empty one are different inputs: the searching row has none,
        // while the fresh game has an empty string and yields "No turns have been made" even
        // though the loop gives it a last roll.
        std::optional<std::string> lastMove;
        bool myTurn;
        std::string banner;
    } cases[] = {
        {"waiting for an opponent", GameStatus::Searching, std::nullopt, true, "Currently finding you an opponent"},
        {"a fresh game", GameStatus::Playing, std::string(), true, "No turns have been made"},
        {"resigned, my turn", GameStatus::Resigned, std::string("x"), true, "Bob resigned!"},
        {"resigned, their turn", GameStatus::Resigned, std::string("x"), false, "Ann resigned!"},
        {"online move", GameStatus::Playing, std::string("x"), true, "Bob played 25 on Full House"},
    };
    for (const Case& c : cases) {
        game.Status = c.status;
        game.LastMove = c.lastMove;
        // For a resigned game the banner names the player whose turn it is not. With myTurn true
        // the current player is 1, so the text is "Bob resigned!"; with 2 it is "Ann resigned!".
        game.CurrentPlayerId = c.myTurn ? 1 : 2;
        // Each row gets a fresh roll of 25 points on Full House, but just the online move row
        // shows it. The other rows prove that status and LastMove are considered before the roll.
        game.LastRoll = RecordModel::Make<LastRollDto>();
        game.LastRoll->Category = RollCategory::FullHouse;
        game.LastRoll->Points = 25;
        // A missing banner becomes "(none)", so a failing row prints readable text instead of
        // reading an empty optional.
        EXPECT_EQ(board->LastTurnPlayed().value_or("(none)"), c.banner) << c.name;
    }
    // The game is still in the state of the last row, playing with a move made, so the missing
    // roll is the one thing that removes the banner.
    game.LastRoll = nullptr;
    EXPECT_FALSE(board->LastTurnPlayed()) << "an online game without a last roll";
}

TEST_F(LegacyHeaderTest, OpponentForfeitAndOtherGames)
{
    Build(Cycle(20));
    auto& game = *board->GetGame();
    EXPECT_TRUE(board->HasOpponent());
    EXPECT_TRUE(board->ShowForfeitButton());
    // A user id of -1 marks the second seat as vacant although the Player2 record exists.
    game.Player2->UserId = -1;
    EXPECT_FALSE(board->HasOpponent()) << "no second player yet";
    game.Player2->UserId = 2;
    // Each blocker is cleared before the next is set, so every false answer below has exactly one
    // cause.
    game.TournamentId = std::string("cup");
    EXPECT_FALSE(board->ShowForfeitButton()) << "tournament";
    game.TournamentId.reset();
    game.SitAndGoTierId = 3;
    EXPECT_FALSE(board->ShowForfeitButton()) << "fast play";
    game.SitAndGoTierId.reset();
    // The tournament and tier ids are empty again, which leaves the finished status as the sole
    // reason to hide the button.
    game.Status = GameStatus::Won;
    EXPECT_FALSE(board->ShowForfeitButton()) << "finished";

    EXPECT_FALSE(board->HasOtherGames());
    // The shown game has the id "g1", so a list holding just that id counts as no other game.
    games.yourTurnGames = {"g1"};
    EXPECT_FALSE(board->HasOtherGames()) << "the only your-turn game is this one";
    games.yourTurnGames = {"g7"};
    EXPECT_TRUE(board->HasOtherGames());
    // With the shown game first and "g7" second the answer must still be true, so looking at the
    // first entry alone would not be enough.
    games.yourTurnGames = {"g1", "g7"};
    EXPECT_TRUE(board->HasOtherGames());
}

TEST_F(LegacyHeaderTest, TheInfoButtonAsksThePopupsForTheHelpDropDown)
{
    Build(Cycle(20));
    int asked = 0;
    // The handler captures asked by reference. Locals are destroyed in reverse order, so asked has
    // to be declared before the subscription to outlive it.
    auto subscription = DomainEvents::Subscribe<GameboardEvents::GameplayHelpEvent>(
        [&asked](const GameboardEvents::GameplayHelpEvent&) { ++asked; });
    board->InfoButton();
    // No frame is stepped between the press and this check, so the event has to be raised and
    // delivered inside InfoButton.
    EXPECT_EQ(asked, 1);
}

TEST_F(LegacyHeaderTest, ChatOpensOnlyOverThisBoard)
{
    Build(Cycle(20));
    auto& stackObject = world.CreateObject("Stack");
    auto& stack = stackObject.AddComponent<KivoGUI::RootViewStack>();
    auto& other = world.CreateObject("Other").AddComponent<TestLegacyBoard>();
    // The push order matters: the board goes first, so the second push covers it.
    stack.PushWithoutTransition(board);
    stack.PushWithoutTransition(&other);
    board->SetUnreadMessageCount(3);
    board->OpenChat();
    // 1.2 seconds is longer than the one-second wait checked below, so the count of 3 survives
    // because the board is covered and not because too little time has passed.
    StepSeconds(1.2f);
    EXPECT_EQ(board->UnreadMessageCount(), 3) << "another screen is on top";
    stack.Pop(nullptr);
    board->OpenChat();
    // The two steps straddle the wait: at 0.9 seconds the messages are still unread, at 1.1
    // seconds in total they are read.
    StepSeconds(0.9f);
    EXPECT_EQ(board->UnreadMessageCount(), 3) << "a second's wait";
    StepSeconds(0.2f);
    EXPECT_EQ(board->UnreadMessageCount(), 0);
    world.DestroyImmediate(stackObject);
}

TEST_F(LegacyHeaderTest, SkinsRefusePlaceholdersAndPathLikeKeys)
{
    std::vector<SpritePtr> sprites;
    // A skin is built from twelve sprites, matching the six faces and six held faces of a
    // DieSkinHolder.
    for (int i = 0; i < 12; ++i) sprites.push_back(PlaceholderSprite("f" + std::to_string(i)));
    ASSERT_TRUE(BaseGameBoardViewModel::SkinFromSprites(sprites));
    auto failed = sprites;
    // One bad sprite among twelve good ones is enough to refuse the whole skin. Here slot 7 holds
    // an 8 x 8 picture; a null in the same slot is refused below as well.
    failed[7] = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {});
    EXPECT_FALSE(BaseGameBoardViewModel::SkinFromSprites(failed)) << "an 8 x 8 placeholder of a failed download";
    failed[7] = nullptr;
    EXPECT_FALSE(BaseGameBoardViewModel::SkinFromSprites(failed));

    PlayerDto opponent;
    const std::string classic = BoardScreenPorts().Vanity.ClassicDiceKey();
    // This opponent has no EquippedVanityItems record at all, which also leads to the classic key.
    EXPECT_EQ(BaseGameBoardViewModel::OpponentDiceKey(opponent), classic);
    opponent.EquippedVanityItems = RecordModel::Make<Duvevoze::Common::EquippedVanityItems>();
    // A dot inside a key is accepted, so "dice.gold" comes back unchanged. Keys with a slash or a
    // backslash are replaced by the classic key.
    for (const auto& [key, expected] : {std::pair<std::string, std::string>{"dice.gold", "dice.gold"},
                                        {"../../etc/passwd", classic},
                                        {"skins/gold", classic},
                                        {"a\\b", classic},
                                        {"", classic}}) {
        (*opponent.EquippedVanityItems->Items)["VanityDice"] = key;
        EXPECT_EQ(BaseGameBoardViewModel::OpponentDiceKey(opponent), expected) << key;
    }
}

TEST_F(LegacyHeaderTest, PicturesComeFromTheAccountOnlyForItsOwnPlayer)
{
    PlayerDto player;
    player.UserId = 5;
    // The address field can hold the literal text "(null)", which must not be passed on as an
    // address.
    player.PictureUrlSmall = std::string("(null)");
    EXPECT_EQ(BaseGameBoardViewModel::PictureUrlFor(player), "");
    player.PictureUrlSmall = std::string("https://p/small");
    SignedIn user;
    // The account id 4 differs from the player's id 5, so the account's picture does not apply and
    // the record's small one is used.
    user.id = 4;
    user.picture = "https://p/medium";
    CommonServiceFactory::Register<ISignedInUser>(user);
    EXPECT_EQ(BaseGameBoardViewModel::PictureUrlFor(player), "https://p/small") << "another player";
    // Now both ids are 5, and the account's medium picture takes precedence over the small one
    // that is still in the record.
    user.id = 5;
    EXPECT_EQ(BaseGameBoardViewModel::PictureUrlFor(player), "https://p/medium");
}

// Pictures handed out by the test, with what the board gave back.
class FakePictures final : public IBoardPictures {
public:
    // The fake registers itself for its own lifetime, so a test has to declare it before Build if
    // the board's first requests are to reach it.
    FakePictures() { CommonServiceFactory::Register<IBoardPictures>(*this); }
    ~FakePictures() override { CommonServiceFactory::Unregister<IBoardPictures>(*this); }
    void GetPicture(const std::string& url, std::function<void(SpritePtr)> handler) override
    {
        // The handler is kept instead of called, which lets the test answer late, out of order or
        // with a failed picture.
        asked.push_back({url, std::move(handler)});
    }
    // Records what the board hands back, in order, so a test can check that a picture is returned
    // once it is no longer shown.
    void ReleasePicture(SpritePtr picture) override { released.push_back(std::move(picture)); }
    std::vector<std::pair<std::string, std::function<void(SpritePtr)>>> asked;
    std::vector<SpritePtr> released;
};

TEST_F(LegacyHeaderTest, PlayersPicturesComeThroughThePicturesPortAndAreGivenBack)
{
    FakePictures pictures;
    Build(Cycle(20));
    // The checks below use fixed positions in asked, so nothing may have been requested during
    // Build.
    ASSERT_EQ(pictures.asked.size(), 0u) << "no addresses yet";
    Me()->PictureUrlSmall = std::string("https://p/me");
    board->GetGame()->OpponentPlayer()->PictureUrlSmall = std::string("https://p/you");
    board->LoadImages(false);
    // One LoadImages call makes two requests, the player's first and the opponent's second.
    ASSERT_EQ(pictures.asked.size(), 2u);
    EXPECT_EQ(pictures.asked[0].first, "https://p/me");
    EXPECT_EQ(pictures.asked[1].first, "https://p/you");
    const SpritePtr mine = PlaceholderSprite("me");
    // The same 8 x 8 form that SkinFromSprites refuses, delivered here as a profile picture.
    const SpritePtr failed = Engine::UI::Sprite::Create(Engine::UI::Texture2D::Create(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {});
    pictures.asked[0].second(mine);
    pictures.asked[1].second(failed);
    EXPECT_EQ(board->PlayerProfilePicture(), mine);
    EXPECT_NE(board->OpponentProfilePicture(), failed) << "a failed download's placeholder";
    // The refused picture goes back to the port at once, while the accepted one stays with the
    // board. That is why just one release is counted.
    ASSERT_EQ(pictures.released.size(), 1u);
    EXPECT_EQ(pictures.released[0], failed);

    // Loading again gives back the picture in use, returns to the default and asks anew. The new
    // request for the player is entry 2, answered further down after the game has changed.
    board->LoadImages(false);
    EXPECT_NE(board->PlayerProfilePicture(), mine) << "the default until the new one arrives";
    ASSERT_EQ(pictures.released.size(), 2u);
    EXPECT_EQ(pictures.released[1], mine);
    // The game changes while the second round of requests is still open, so their answers now
    // belong to a game that is off the screen.
    board->SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), "g2"));
    const SpritePtr late = PlaceholderSprite("late");
    pictures.asked[2].second(late);
    EXPECT_NE(board->PlayerProfilePicture(), late) << "a picture of the game no longer shown";
    // An answer that comes too late is still a picture handed to the board, so it has to be given
    // back even though it was never displayed.
    EXPECT_EQ(pictures.released.back(), late);
}

TEST_F(LegacyHeaderTest, TheDefaultsUntilThePlayersOwnArrive)
{
    Build(Cycle(20));
    auto mine = std::make_shared<DieSkinHolder>();
    // Every face of the device player's skin is the same recognisable sprite. If the opponent's
    // dice fell back to this skin, the texture names checked below would not match.
    for (size_t i = 0; i < 6; ++i) mine->Faces[i] = mine->HeldFaces[i] = PlaceholderSprite("mine");
    board->_dieSkin = mine;
    board->LoadImages(false);
    // Each player's own default picture, by user id.
    ASSERT_TRUE(board->PlayerProfilePicture() && board->OpponentProfilePicture());
    EXPECT_EQ(board->PlayerProfilePicture()->texture->name, "DefaultProfilePictureFor1");
    EXPECT_EQ(board->OpponentProfilePicture()->texture->name, "DefaultProfilePictureFor2");
    // The opponent's dice are the default dice, never the device player's.
    ASSERT_TRUE(board->OpponentDieSkin());
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(board->OpponentDieSkin()->Faces[i] && board->OpponentDieSkin()->HeldFaces[i]);
        // The array index starts at 0 and the sprite names at 1: index 0 must be
        // "DefaultDiceSkinSprite1" and index 5 "DefaultDiceSkinSprite6".
        EXPECT_EQ(board->OpponentDieSkin()->Faces[i]->texture->name, "DefaultDiceSkinSprite" + std::to_string(i + 1));
        EXPECT_EQ(board->OpponentDieSkin()->HeldFaces[i]->texture->name, "DefaultDiceSkinSpriteHeld" + std::to_string(i + 1));
    }
    // The defaults are checked before this step because the opponent's own skin replaces them as
    // soon as its pictures are in.
    Step(2);  // the opponent's own skin: its twelve pictures
    EXPECT_EQ(board->OpponentDieSkin()->Faces[0]->texture->name, BoardScreenPorts().Vanity.ClassicDiceKey() + ".face1");
}

// The vanity layer's frames: the answers wait for the test.
class FramedVanity final : public IGameplayVanity {
public:
    std::string EquippedDiceKey() const override { return ClassicDiceKey(); }
    std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override { return std::nullopt; }
    int CurrentTheme() const override { return 0; }
    std::string ThemeColor(const std::string&) const override { return "#FFFFFF"; }
    // Runs the action at once, so the board's frame requests are not held up waiting for the
    // vanity items.
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { action(); }
    void LoadEquippedFrameSprite(std::function<void(SpritePtr)> handler) override { mine.push_back(std::move(handler)); }
    void LoadFrameSpriteOf(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>&,
                           std::function<void(SpritePtr)> handler) override
    {
        theirs.push_back(std::move(handler));
    }
    // Callbacks for the device player's frame and for the opponent's frame, in the order they were
    // asked for.
    std::vector<std::function<void(SpritePtr)>> mine, theirs;
};

TEST_F(LegacyHeaderTest, TheEquippedFramesReplaceTheDefaultFrames)
{
    FramedVanity vanity;
    // This registration comes before Build so that the board finds this vanity layer from the
    // start.
    CommonServiceFactory::Register<IGameplayVanity>(vanity);
    Build(Cycle(20));
    board->LoadImages(false);
    ASSERT_FALSE(vanity.mine.empty());
    ASSERT_FALSE(vanity.theirs.empty());
    EXPECT_EQ(board->PlayerVanityFrame()->texture->name, "DefaultVanityFrame") << "the default until the frame arrives";
    const SpritePtr gold = PlaceholderSprite("gold"), silver = PlaceholderSprite("silver");
    // The newest request is answered, since Build and LoadImages may both have asked and an
    // earlier request may have been superseded.
    vanity.mine.back()(gold);
    vanity.theirs.back()(silver);
    EXPECT_EQ(board->PlayerVanityFrame(), gold);
    EXPECT_EQ(board->OpponentVanityFrame(), silver);
    // An answer for a game no longer shown changes nothing.
    const auto late = vanity.mine.back();
    // The old callback was copied out of the vector first. If this call makes the board ask again,
    // the vector can grow, and a reference to its last element would no longer be valid.
    board->SetGame(MakeGame(Cycle(20), std::vector<int>(13, -1), "g2"));
    late(PlaceholderSprite("late"));
    EXPECT_NE(board->PlayerVanityFrame()->texture->name, "late");
    // The fixture's destructor removes just the signed-in user, so this service has to be
    // unregistered here.
    CommonServiceFactory::Unregister<IGameplayVanity>();
}

TEST_F(LegacyHeaderTest, TheOpponentsLastRollShowsOnlyOnThePlayersTurn)
{
    Build(Cycle(20));
    auto& opponentRow = world.CreateObject("OpponentDice", root).AddComponent<PlayerRollsViewModel>();
    opponentRow._isDevicePlayer = false;
    auto opponent = board->GetGame()->OpponentPlayer();
    opponent->LastRoll = RecordModel::Make<LastRollDto>();
    opponent->LastRoll->Varo = RecordModel::MakeArray<int32_t>({6, 6, 5, 5, 5});
    SignedIn user;
    CommonServiceFactory::Register<ISignedInUser>(user);
    // The opponent's turn runs first, while the row is still blank. In the other order the 6 from
    // the player's turn could still stand in the row.
    for (const bool myTurn : {false, true}) {
        // The turn is flipped by changing who is signed in, not by editing the game: as user 1 it
        // is the player's turn, as user 2 it is not.
        user.id = myTurn ? 1 : 2;
        board->SetGame(board->GetGame());
        board->HandleSegueComplete();
        StepSeconds(0.2f);
        // The flag is true in both passes, so it says that the presentation step was done, not
        // that dice were put on the row.
        EXPECT_TRUE(board->HasShownOpponentRolls());
        EXPECT_EQ(opponentRow.Rolls()[0], myTurn ? 6 : 0) << (myTurn ? "the player's turn" : "the opponent's turn");
    }
}

TEST_F(LegacyHeaderTest, ForfeitAsksFirstAndEndsTheGameOnlyAfterAYes)
{
    Build(Cycle(20));
    EventLog log;
    std::optional<AlertEvent> confirm;
    auto onAlert = DomainEvents::Subscribe<AlertEvent>([&](const AlertEvent& a) {
        // Keeps a copy of the confirm alert so its callbacks can be called after the event has
        // been delivered. Other alerts are ignored.
        if (a.IsConfirm) confirm = a;
    });
    board->ForfeitButton();
    ASSERT_TRUE(confirm);
    // The board counts as submitting while the question is open. Both answers have to end that
    // state, or it would remain set.
    EXPECT_TRUE(board->IsSubmittingTurn());
    confirm->OnDismiss();
    EXPECT_FALSE(board->IsSubmittingTurn());
    EXPECT_EQ(board->GetGame()->Status, GameStatus::Playing);

    // Clearing the stored alert makes the next assertion prove that the second press raised a
    // question of its own.
    confirm.reset();
    board->ForfeitButton();
    ASSERT_TRUE(confirm);
    confirm->OnAccept();
    EXPECT_EQ(board->GetGame()->Status, GameStatus::Resigned);
    // The device player resigns, so user 1 is recorded as resigning and user 2 as the winner.
    EXPECT_EQ(board->GetGame()->ResigningPlayerId, 1);
    EXPECT_EQ(board->GetGame()->WinningPlayerId, 2);
    EXPECT_FALSE(board->IsSubmittingTurn());
    // The log covers both presses: the dismissed one added no GameOver, the accepted one added
    // exactly one.
    EXPECT_EQ(log.Count("GameOver"), 1);
    EXPECT_EQ(log.Count("PlayedTurn"), 0) << "a forfeit is no played turn";
}

}  // namespace
}  // namespace GameplayTest
