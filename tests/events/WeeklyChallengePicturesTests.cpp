// The weekly challenge's pictures, through a table of loads the test holds
// and answers by hand: the milestone popup's content and placeholder views
// (which slot shows which content, the vanity slot, thumbnails, the mystery
// dice, overlays), the lobby rows' buddy pictures and frames, the reward
// screen's player picture, frame and dice, the prize popup's dice faces.
#include <gtest/gtest.h>

#include <map>

#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "tests/events/WeeklyChallengeFixture.h"

namespace EventsTests {
namespace {

using Zidavo::Client::WeeklyChallengeButtonViewModel;
using Zidavo::Client::WeeklyChallengeInfosViewModel;
using Zidavo::Client::WeeklyChallengeLobbyCellModel;
using Zidavo::Client::WeeklyChallengeLobbyCellViewModel;
using Zidavo::Client::WeeklyChallengeMilestoneInfosViewModel;
using Zidavo::Client::WeeklyChallengeMilestonePrizeContentViewModel;
using Zidavo::Client::WeeklyChallengeMilestonePrizePlaceholderViewModel;
using Zidavo::Client::WeeklyChallengePictures;
using Zidavo::Client::WeeklyChallengeProgressRewardViewModel;
using CellType = WeeklyChallengeLobbyCellModel::CellType;
using Duvevoze::Client::Services::DomainEvents;

using Handler = WeeklyChallengePictures::Handler;

// Gives a sprite a text that can be compared: (none) for no sprite, the name for one of the test's
// own, and a question mark for a value that is not a string.
std::string SpriteShown(const Engine::Value& sprite) { return sprite.IsNull() ? "(none)" : sprite.TryAs<std::string>().value_or("?"); }
// A sprite in these tests is just its name wrapped in a value, so no image has to be loaded to
// tell which one a view shows.
Engine::Value Sprite(const std::string& name) { return Engine::Value::From(name); }

// Every load the screens ask for, held until the test answers it.
struct HeldPictures {
    // Each entry pairs the key or address asked for with the callback that answers it. Entries
    // stay after being answered, so indexes remain valid and a test can call an old callback again
    // to play a late answer.
    std::vector<std::pair<std::string, Handler>> pictures, frames, thumbnails;
    // One answer brings the sprites of all faces together, unlike the lists above, where each
    // answer is a single sprite.
    std::vector<std::pair<std::string, std::function<void(std::vector<Engine::Value>)>>> faces;
    // The equipped frame's key is asked for without naming anything, so only the callback is kept.
    std::vector<std::function<void(std::string)>> equippedKeys;
    // Null means there is no temporary picture. Like the address and the flag below, it is read
    // when a view asks, so changing it takes effect without installing a new table.
    Engine::Value temporary;
    std::string playerUrl;
    bool contentReady = true;

    // The lambdas capture this, so the table must be taken out of use before the object dies; the
    // fixture's TearDown does so.
    WeeklyChallengePictures Table() {
        WeeklyChallengePictures table;
        // The shared holder knows the plain commodities, not the vanity dice.
        table.PackedSprite = [](const std::string& key) {
            // The empty value for an unknown key is what sends a view to the thumbnail fetch, and
            // what marks the key as a vanity item for the manager.
            return key == "BonusRoll" || key == "ZizizevEdud" || key == "Stars" ? Sprite("packed " + key) : Engine::Value{};
        };
        // The id becomes part of the name, so a test can see whether a view passed one: the reward
        // screen gets "default picture 42", a buddy row plain "default picture".
        table.DefaultProfilePicture = [](std::optional<int> id) {
            return Sprite(id ? "default picture " + std::to_string(*id) : std::string("default picture"));
        };
        table.DefaultVanityFrame = [] { return Sprite("default frame"); };
        table.TemporaryProfilePicture = [this] { return temporary; };
        table.PlayerId = [] { return 42; };
        table.PlayerPictureUrl = [this] { return playerUrl; };
        table.FetchPicture = [this](const std::string& url, Handler done) { pictures.emplace_back(url, std::move(done)); };
        table.FetchFrame = [this](const std::string& key, Handler done) { frames.emplace_back(key, std::move(done)); };
        table.FetchEquippedFrameKey = [this](std::function<void(std::string)> done) { equippedKeys.push_back(std::move(done)); };
        table.FetchDiceThumbnail = [this](const std::string& key, Handler done) { thumbnails.emplace_back(key, std::move(done)); };
        table.FetchDiceFaces = [this](const std::string& key, std::function<void(std::vector<Engine::Value>)> done) {
            faces.emplace_back(key, std::move(done));
        };
        table.ContentReady = [this] { return contentReady; };
        return table;
    }
};

// The names a view raised, each with the value it read at that moment.
struct Heard {
    std::vector<std::string> names;
    Engine::Subscription subscription;
    // Takes any view with this kind of notice. Following a second view replaces the subscription
    // and so ends the first. The callback points at this object, which must stay where it is while
    // it listens.
    template <class View>
    void Follow(View& view) {
        subscription = view.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            // A notice without a name concerns every property, so it is recorded under a text of
            // its own.
            names.push_back(name ? std::string(*name) : std::string("(all)"));
        });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

Ptr<PrizeBoxContentDto> Content(const std::string& key, int32_t quantity) {
    auto content = std::make_shared<PrizeBoxContentDto>();
    content->CommodityKey = key;
    content->Quantity = quantity;
    return content;
}

// Adds the held pictures to the manager's fixture. The table is installed before any view exists,
// since views may ask for pictures as soon as they are given data.
class WeeklyPicturesTest : public WeeklyChallengeTest {
protected:
    HeldPictures held;

    void SetUp() override {
        WeeklyChallengeTest::SetUp();
        // The vanity test of the manager reads the same holder as the views.
        WeeklyChallengeManager::SetPackedSpriteTest(nullptr);
        WeeklyChallengePictures::Set(held.Table());
        // A static flag that would otherwise carry over from whichever test ran before.
        WeeklyChallengeLobbyCellViewModel::MilestonePressed = false;
    }
    void TearDown() override {
        // The table points into held, so it goes first, while that member is still alive.
        WeeklyChallengePictures::Set(std::nullopt);
        WeeklyChallengeProgressRewardViewModel::SetRefreshes(std::nullopt);
        WeeklyChallengeTest::TearDown();
    }

    // The manager with a challenge whose milestone 100 (i + 1) has the box
    // "box{i}" holding `granted[i]`, and whose milestone 900 is of the type
    // "Milestone" with `loot` (key, overlay path), no box yet.
    void Feed(std::vector<std::vector<Ptr<PrizeBoxContentDto>>> granted, std::vector<std::pair<std::string, Text>> loot) {
        std::vector<Ptr<RecurringChallengeMilestoneDto>> milestones;
        auto boxes = std::make_shared<PrizeBoxesResponse>();
        boxes->PrizeBoxes = RecordModel::MakeList<Ptr<PrizeBoxDto>>({});
        for (std::size_t i = 0; i < granted.size(); ++i) {
            const std::string id = "box" + std::to_string(i);
            // Scores run 100, 200, 300 and so on, so the box at index 2 belongs to score 300. Nine
            // boxes would reach 900 and collide with the milestone added after the loop.
            milestones.push_back(Milestone(100 * static_cast<int32_t>(i + 1), "Milestone", id));
            auto box = std::make_shared<PrizeBoxDto>();
            box->Id = id;
            box->Contents = RecordModel::MakeList<Ptr<PrizeBoxContentDto>>({});
            for (auto& content : granted[i]) box->Contents->push_back(content);
            boxes->PrizeBoxes->push_back(box);
        }
        // Without a box id this milestone counts as not yet won, so the popup shows placeholders
        // for it.
        milestones.push_back(Milestone(900));
        // The goal of 2000 is well above every milestone, so it is not mistaken for one of them.
        StartWith(Challenge(7, 100, 2000, milestones));
        Step(1);
        // Answers the request made during start-up, so it can only come after StartWith.
        Answer("me/prize-boxes", boxes);
        auto type = std::make_shared<PrizeBoxTypeDto>();
        type->Id = "Milestone";
        type->Loot = RecordModel::MakeList<Ptr<PrizeBoxLootDto>>({});
        for (const auto& [key, overlay] : loot) {
            auto entry = std::make_shared<PrizeBoxLootDto>();
            entry->CommodityKey = key;
            // Only the maximum is set. With the minimum and the chance at their defaults the
            // quantity reads 0-5.
            entry->SetMax(5);
            // May be missing, empty or an address; only the last leads to a fetch.
            entry->OverlayPath = overlay;
            type->Loot->push_back(entry);
        }
        auto types = std::make_shared<PrizeBoxTypesResponse>();
        types->PrizeBoxTypes = RecordModel::MakeList<Ptr<PrizeBoxTypeDto>>({type});
        Answer("prize-box-types/", types);
    }
    // The layouts are added before OnLoaded, so they are in place when the popup loads. The caller
    // still has to set a score before anything is shown.
    WeeklyChallengeMilestoneInfosViewModel& Popup() {
        auto& popup = world->CreateObject("Milestone").AddComponent<WeeklyChallengeMilestoneInfosViewModel>();
        Zidavo::Client::AddMilestonePrizeLayouts(popup);
        popup.OnLoaded();
        return popup;
    }
    // Writes each slot as key, quantity and sprite, such as "BonusRoll 5 packed BonusRoll". A slot
    // without data becomes (empty), so a gap in the layout shows up in the comparison.
    static std::vector<std::string> Shown(const WeeklyChallengeMilestoneInfosViewModel& popup) {
        std::vector<std::string> shown;
        for (auto* view : popup.ShownContentViews())
            shown.push_back(view->Data() ? view->Data()->CommodityKey + " " + view->PrizeQuantity() + " " + SpriteShown(view->PrizeImage())
                                         : "(empty)");
        return shown;
    }
};

TEST_F(WeeklyPicturesTest, TheVanityContentTakesTheVanitySlotAndTheOthersKeepTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> contents;
        std::vector<std::string> shown;  // slot by slot; the last slot of each layout is the vanity slot
    };
    // The first two cases hold the same things in a different order and must look the same. In the
    // last one there is no vanity item, so both slots, the vanity slot included, are filled in
    // plain order.
    const std::vector<Case> cases{
        {"VanityFirst", {{"Rainbow.VanityDice", 1}, {"BonusRoll", 5}, {"Stars", 2}},
         {"BonusRoll 5 packed BonusRoll", "Stars 2 packed Stars", "Rainbow.VanityDice 1 (none)"}},
        {"VanityInTheMiddle", {{"BonusRoll", 5}, {"Rainbow.VanityDice", 1}, {"Stars", 2}},
         {"BonusRoll 5 packed BonusRoll", "Stars 2 packed Stars", "Rainbow.VanityDice 1 (none)"}},
        // Two vanity items: the last goes to the vanity slot, the first counts as plain.
        {"TwoVanityItems", {{"Gold.VanityDice", 1}, {"BonusRoll", 5}, {"Rainbow.VanityDice", 1}},
         {"Gold.VanityDice 1 (none)", "BonusRoll 5 packed BonusRoll", "Rainbow.VanityDice 1 (none)"}},
        {"NoVanityItem", {{"ZizizevEdud", 3}, {"BonusRoll", 5}}, {"ZizizevEdud 3 packed ZizizevEdud", "BonusRoll 5 packed BonusRoll"}},
    };
    // The boxes are built from the same table as the expectations, so case i always belongs to
    // milestone 100 times i + 1.
    std::vector<std::vector<Ptr<PrizeBoxContentDto>>> granted;
    for (const auto& c : cases) {
        granted.emplace_back();
        for (const auto& [key, quantity] : c.contents) granted.back().push_back(Content(key, quantity));
    }
    Feed(granted, {});
    // One popup serves all cases in turn. Contents left over from the case before would show up as
    // a wrong slot.
    auto& popup = Popup();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        popup.SetScore(100 * static_cast<int32_t>(i + 1));
        ASSERT_TRUE(popup.IsPrizeGranted());
        // The layout is picked by the number of contents: three things use layout 3, two things
        // layout 2.
        EXPECT_EQ(popup.ShownLayout(), static_cast<int>(cases[i].contents.size()));
        // No thumbnail is answered in this test, so vanity items read (none) while plain ones have
        // their packed sprite at once.
        EXPECT_EQ(Shown(popup), cases[i].shown);
    }
}

TEST_F(WeeklyPicturesTest, AVanityContentShowsItsThumbnailWhenItArrivesAndALateOneIsDropped) {
    Feed({{Content("BonusRoll", 5), Content("Rainbow.VanityDice", 1)}}, {{"BonusRoll", std::nullopt}});
    auto& popup = Popup();
    popup.SetScore(100);
    auto views = popup.ShownContentViews();
    ASSERT_EQ(views.size(), 2u);
    Heard heard;
    // Listening begins after the popup was opened, so only the notices caused by the thumbnail are
    // recorded.
    heard.Follow(*views[1]);
    // One fetch for two contents: BonusRoll has a packed sprite and needs none.
    ASSERT_EQ(held.thumbnails.size(), 1u);
    EXPECT_EQ(held.thumbnails[0].first, "Rainbow.VanityDice");
    held.thumbnails[0].second(Sprite("thumbnail Rainbow"));
    EXPECT_EQ(SpriteShown(views[1]->PrizeImage()), "thumbnail Rainbow");
    EXPECT_EQ(heard.names, (std::vector<std::string>{"PrizeImage", "PrizeQuantity"}));

    // Opened again before the thumbnail came: the answer for the earlier opening is not shown.
    popup.SetScore(100);
    ASSERT_EQ(held.thumbnails.size(), 2u);
    // Calls the first opening's callback a second time. The view is the same object in both
    // openings, so it has to recognise that this answer belongs to the earlier one.
    held.thumbnails[0].second(Sprite("stale"));
    // This also shows that opening again cleared the earlier thumbnail; otherwise the old sprite
    // would still be here.
    EXPECT_EQ(SpriteShown(views[1]->PrizeImage()), "(none)");
    held.thumbnails[1].second(Sprite("thumbnail again"));
    EXPECT_EQ(SpriteShown(views[1]->PrizeImage()), "thumbnail again");
}

TEST_F(WeeklyPicturesTest, PlaceholdersFillTheirLayoutInLootOrderWithTheMysteryDiceAndOverlays) {
    // The three entries cover an overlay address, no overlay and an empty address. The last two
    // must behave alike.
    Feed({}, {{"BonusRoll", std::string("https://art/overlay.png")}, {"Mystery.VanityDice", std::nullopt}, {"Stars", std::string("")}});
    auto& popup = Popup();
    popup.SetScore(900);
    EXPECT_FALSE(popup.IsPrizeGranted());
    // 0 means that no content layout is shown. The placeholder layouts are counted separately, and
    // three loot entries choose the third.
    EXPECT_EQ(popup.ShownLayout(), 0);
    EXPECT_EQ(popup.ShownPlaceholderLayout(), 3);
    auto views = popup.ShownPlaceholderViews();
    ASSERT_EQ(views.size(), 3u);
    std::vector<std::string> keys;
    for (auto* view : views) keys.push_back(view->Data() ? view->Data()->CommodityKey : "(empty)");
    EXPECT_EQ(keys, (std::vector<std::string>{"BonusRoll", "Mystery.VanityDice", "Stars"}));
    EXPECT_EQ(SpriteShown(views[0]->PrizeImage()), "packed BonusRoll");
    EXPECT_EQ(views[0]->PrizeQuantity(), "0-5");
    EXPECT_FALSE(views[0]->IsMysteryDice());
    // Mystery dice stand for a prize not yet known. The view marks them with a flag and has no
    // sprite of its own for them.
    EXPECT_TRUE(views[1]->IsMysteryDice());
    EXPECT_EQ(SpriteShown(views[1]->PrizeImage()), "(none)");
    // Only the entry with an overlay address fetches one; the modifier shows when it arrives.
    ASSERT_EQ(held.pictures.size(), 1u);
    EXPECT_EQ(held.pictures[0].first, "https://art/overlay.png");
    // The modifier depends on the overlay having arrived, not on its address being known, so it is
    // still off while the fetch is open.
    EXPECT_FALSE(views[0]->ShowModifier());
    Heard heard;
    heard.Follow(*views[0]);
    held.pictures[0].second(Sprite("overlay"));
    EXPECT_EQ(SpriteShown(views[0]->PrizeOverlay()), "overlay");
    EXPECT_TRUE(views[0]->ShowModifier());
    // The overlay is announced before the flag that depends on it, so a listener that reacts to
    // the flag finds the sprite in place.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"PrizeOverlay", "ShowModifier"}));
    EXPECT_FALSE(views[1]->ShowModifier());
    EXPECT_FALSE(views[2]->ShowModifier());
    // The other placeholder layouts were not touched.
    for (int n : {1, 2, 4})
        for (auto* view : popup.PrizeBoxPlaceholderLayout[n - 1]->GetComponentsInChildren<WeeklyChallengeMilestonePrizePlaceholderViewModel>(true))
            EXPECT_FALSE(view->Data()) << n;
}

TEST_F(WeeklyPicturesTest, ABuddyRowShowsTheDefaultPictureUntilItsOwnArrivesAndItsFrame) {
    StartWith(Challenge(7, 100));
    // Three cases for the frame: no key leaves the equipped items unset, an empty key is stored as
    // an empty text, and any other key names a frame to fetch. An empty address means there is no
    // picture to fetch.
    auto buddyWith = [](Text url, Text frameKey) {
        auto user = std::make_shared<UserInfo>();
        user->UserId = 5;
        user->Name = "Ann";
        user->UserPicture = std::make_shared<Duvevoze::Common::UserPicture>();
        user->UserPicture->Small = std::move(url);
        if (frameKey) {
            user->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
            (*user->EquippedVanityItems->Items)["VanityFrames"] = *frameKey;
        }
        return user;
    };
    auto& object = world->CreateObject("Row");
    auto& row = object.AddComponent<WeeklyChallengeLobbyCellViewModel>();
    Heard heard;
    heard.Follow(row);

    // With an address: the default first, then the fetched picture; the frame of the equipped key.
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("https://pics/ann-small", "Gold.VanityFrames")));
    // The row shows something at once and does not wait for the fetch.
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "default picture");
    ASSERT_EQ(held.pictures.size(), 1u);
    EXPECT_EQ(held.pictures[0].first, "https://pics/ann-small");
    ASSERT_EQ(held.frames.size(), 1u);
    EXPECT_EQ(held.frames[0].first, "Gold.VanityFrames");
    held.pictures[0].second(Sprite("ann"));
    held.frames[0].second(Sprite("gold frame"));
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "ann");
    EXPECT_EQ(SpriteShown(row.BuddyVanityFrame()), "gold frame");
    // The same frame handed back again raises nothing; an empty one changes nothing.
    heard.names.clear();
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("", "Gold.VanityFrames")));
    // Answers with the sprite the row already holds; comparing before raising keeps the row from
    // redrawing for nothing.
    held.frames[1].second(Sprite("gold frame"));
    EXPECT_EQ(heard.Count("BuddyVanityFrame"), 0);
    EXPECT_EQ(held.pictures.size(), 1u) << "no address: nothing fetched";
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "default picture");
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("", std::nullopt)));
    EXPECT_EQ(held.frames.back().first, "VanityFrame.default") << "nothing equipped: the default frame's key";
    // An empty answer leaves the gold frame of the earlier binding in place. A failed picture is
    // treated differently below: it clears the picture.
    held.frames.back().second({});
    EXPECT_EQ(SpriteShown(row.BuddyVanityFrame()), "gold frame");
    // An equipped key written empty: the holder's default frame, nothing fetched.
    const auto framesAsked = held.frames.size();
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("", std::string(""))));
    EXPECT_EQ(held.frames.size(), framesAsked);
    EXPECT_EQ(SpriteShown(row.BuddyVanityFrame()), "default frame");

    // A failed fetch leaves no picture; a rebound row drops the earlier row's answer.
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("https://pics/broken", std::nullopt)));
    held.pictures.back().second({});
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "(none)");
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("https://pics/first", std::nullopt)));
    // Keeps the index of the first request, since the next binding adds another one behind it.
    const auto first = held.pictures.size() - 1;
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("https://pics/second", std::nullopt)));
    held.pictures[first].second(Sprite("first"));
    // Binding the row again put the default back, and the first address's answer did not replace
    // it. Without that check a recycled row would show another buddy's face.
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "default picture");
    held.pictures.back().second(Sprite("second"));
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "second");

    // A row that is not shown keeps the default picture and fetches nothing.
    object.SetActive(false);
    // Taken after the row was hidden, so the comparison covers the hidden binding alone.
    const auto asked = held.pictures.size();
    row.SetModel(WeeklyChallengeLobbyCellModel(CellType::Buddy, 40, buddyWith("https://pics/hidden", std::nullopt)));
    EXPECT_EQ(held.pictures.size(), asked);
    EXPECT_EQ(SpriteShown(row.BuddyPicture()), "default picture");
}

TEST_F(WeeklyPicturesTest, TheRewardScreenShowsThePlayersPictureFrameAndTheDiceWon) {
    StartWith(Challenge(7, 100));
    WeeklyChallengeProgressRewardViewModel::SetRefreshes(WeeklyChallengeProgressRewardViewModel::Refreshes{
        [](const std::string&) { return true; }, [](std::function<void(bool)> done) { done(true); }, [] {}});
    held.playerUrl = "https://pics/me-medium";
    auto& object = world->CreateObject("Reward");
    // Hidden before the component is added, so that loading and listening are done before the
    // first showing. The notices of that showing are then all counted.
    object.SetActive(false);
    auto& reward = object.AddComponent<WeeklyChallengeProgressRewardViewModel>();
    reward.OnLoaded();
    Heard heard;
    heard.Follow(reward);
    object.SetActive(true);
    // Each showing: the default frame at once, then the equipped one.
    EXPECT_EQ(SpriteShown(reward.PlayerVanityFrame()), "default frame");
    // The frame takes two fetches: first the key of what the player has equipped, then the sprite
    // for that key.
    ASSERT_EQ(held.equippedKeys.size(), 1u);
    held.equippedKeys[0]("Gold.VanityFrames");
    ASSERT_EQ(held.frames.size(), 1u);
    EXPECT_EQ(held.frames[0].first, "Gold.VanityFrames");
    held.frames[0].second(Sprite("gold frame"));
    EXPECT_EQ(SpriteShown(reward.PlayerVanityFrame()), "gold frame");
    // Two notices for one showing, the default frame and then the equipped one.
    EXPECT_EQ(heard.Count("PlayerVanityFrame"), 2);
    // The picture: the default for the player's id until the medium one arrives;
    // a temporary picture comes before both.
    EXPECT_EQ(SpriteShown(reward.PlayerPicture()), "default picture 42");
    ASSERT_EQ(held.pictures.size(), 1u);
    EXPECT_EQ(held.pictures[0].first, "https://pics/me-medium");
    held.pictures[0].second(Sprite("me"));
    EXPECT_EQ(SpriteShown(reward.PlayerPicture()), "me");
    EXPECT_EQ(heard.Count("PlayerPicture"), 1);
    // The temporary picture is looked up whenever the property is read, so it wins even over a
    // picture that was already fetched.
    held.temporary = Sprite("just taken");
    EXPECT_EQ(SpriteShown(reward.PlayerPicture()), "just taken");

    // The goal's dice: its thumbnail once it arrives.
    DomainEvents::Raise(Duvevoze::Common::WeeklyChallengeGoalEarnedEvent{});
    ASSERT_EQ(held.thumbnails.size(), 1u);
    // The event was raised with no field set, so this key is the featured item of the current
    // challenge.
    EXPECT_EQ(held.thumbnails[0].first, "Rainbow.VanityDice");
    held.thumbnails[0].second(Sprite("rainbow thumbnail"));
    EXPECT_EQ(SpriteShown(reward.DiceReward()), "rainbow thumbnail");

    // Shown again: answers of the earlier showing are dropped.
    object.SetActive(false);
    // Hiding and showing again starts a new round, with a new request for the equipped key.
    object.SetActive(true);
    // Answers the first showing's request once more. Had it been accepted, it would have started a
    // second frame fetch.
    held.equippedKeys[0]("Old.VanityFrames");
    EXPECT_EQ(held.frames.size(), 1u);
    EXPECT_EQ(SpriteShown(reward.PlayerVanityFrame()), "default frame");
}

TEST_F(WeeklyPicturesTest, ThePrizePopupRaisesTheFeaturedDiceFacesInOrder) {
    StartWith(Challenge(7, 100));
    auto& object = world->CreateObject("Infos");
    auto& infos = object.AddComponent<WeeklyChallengeInfosViewModel>();
    infos.OnLoaded();
    std::vector<std::pair<std::string, std::string>> raised;
    auto listening = infos.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        // Keeps only the names that begin with Face and skips notices without a name; the popup
        // raises others as well.
        if (name && name->rfind("Face", 0) == 0) raised.emplace_back(std::string(*name), SpriteShown(value));
    });
    Step(1);  // the first frame starts the popup
    ASSERT_EQ(held.faces.size(), 1u);
    EXPECT_EQ(held.faces[0].first, "Rainbow.VanityDice");
    std::vector<Engine::Value> faces;
    // Twelve sprites are handed over but only the first six are raised, one for each side of a
    // die.
    for (int i = 1; i <= 12; ++i) faces.push_back(Sprite("face " + std::to_string(i)));
    held.faces[0].second(faces);
    ASSERT_EQ(raised.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // The names count from 1 and the list from 0, so the sprite at index 0 becomes Face1.
        EXPECT_EQ(raised[i].first, "Face" + std::to_string(i + 1));
        EXPECT_EQ(raised[i].second, "face " + std::to_string(i + 1));
    }
    // Reads the property by name, as a binding would, and must get the same sprite the notice
    // carried.
    EXPECT_EQ(SpriteShown(infos.GetType().FindProperty("Face6")->Get(infos)), "face 6");
}

// The menu entry's dice: asked for once the downloadable content is in, shown
// when it arrives; an answer after the entry is gone touches nothing.
TEST_F(WeeklyPicturesTest, TheMenuEntryShowsTheWeeksDiceOnceTheContentIsIn) {
    StartWith(Challenge(7, 100));
    // Set before the entry exists, so it is held back from its very first frame.
    held.contentReady = false;
    auto& object = world->CreateObject("Entry");
    auto& entry = object.AddComponent<WeeklyChallengeButtonViewModel>();
    Heard heard;
    heard.Follow(entry);
    Step(3);
    EXPECT_TRUE(held.thumbnails.empty()) << "no thumbnail before the content is in";
    EXPECT_FALSE(entry.VanityItemLoaded());
    held.contentReady = true;
    // Nothing announces that the content has arrived. The entry finds out by asking again while
    // frames pass.
    Step(2);
    ASSERT_EQ(held.thumbnails.size(), 1u);
    EXPECT_EQ(held.thumbnails[0].first, "Rainbow.VanityDice");
    held.thumbnails[0].second(Sprite("rainbow thumbnail"));
    EXPECT_EQ(SpriteShown(entry.DiceReward()), "rainbow thumbnail");
    EXPECT_TRUE(entry.VanityItemLoaded());
    // One notice for each property, so the sprite and the loaded flag are announced together but
    // only once.
    EXPECT_EQ(heard.Count("DiceReward"), 1);
    EXPECT_EQ(heard.Count("VanityItemLoaded"), 1);
    // The bound names read the same values.
    const auto bound = [&entry](const char* name) { return entry.GetType().FindProperty(name)->Get(entry); };
    EXPECT_EQ(SpriteShown(bound("DiceReward")), "rainbow thumbnail");
    EXPECT_EQ(bound("VanityItemLoaded").TryAs<bool>(), std::optional<bool>(true));
    EXPECT_FALSE(bound("Challenge").IsNull());
    EXPECT_NE(entry.GetType().FindProperty("WeeklyChallengeClockTimerColor"), nullptr);
    Step(3);
    EXPECT_EQ(held.thumbnails.size(), 1u) << "fetched once";

    // A second entry destroyed before its answer: the answer is dropped.
    auto& second = world->CreateObject("Second");
    second.AddComponent<WeeklyChallengeButtonViewModel>();
    Step(2);
    ASSERT_EQ(held.thumbnails.size(), 2u);
    // The callback is still in the held list after the object is gone. The step lets the
    // destruction finish before it is called.
    second.Destroy();
    Step(1);
    // There is no expectation after this call: the test passes when the answer returns without
    // reaching into the destroyed component.
    held.thumbnails[1].second(Sprite("late"));
}

}  // namespace
}  // namespace EventsTests
