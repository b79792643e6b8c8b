// The avatar view: a new equipped-items record loads the frame again, the
// same data twice changes nothing, and a frame that arrives for an avatar no
// longer shown is dropped, also when the view has gone meanwhile.
#include "content/images/StaticImages.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/game/PlayerDto.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/vanity/VanityTestWorld.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "vanity/AvatarViewModel.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::AvatarData;
using Zidavo::Client::AvatarViewModel;

// Makes a separate record on each call, even for the same frame, which lets a test tell a changed
// record from changed contents. An empty string stands for an empty slot.
RecordModel::Ptr<Common::EquippedVanityItems> Wearing(const std::string& frame) {
    auto items = std::make_shared<Common::EquippedVanityItems>();
    (*items->Items)["VanityFrames"] = frame;
    return items;
}

// Prepares the catalogue and the owned items before the start, then adds the view. No user is
// signed in here, so a test that needs one has to do that itself.
class AvatarViewModelTest : public VanityWorld {
protected:
    AvatarViewModel* avatar = nullptr;
    void SetUp() override {
        VanityWorld::SetUp();
        Manifest(Catalogue());
        Own({});
        Start();
        avatar = &world->CreateObject("Avatar").AddComponent<AvatarViewModel>();
    }
};

TEST_F(AvatarViewModelTest, TheSameValueTwiceChangesNothingAndANewRecordLoadsTheFrameAgain) {
    // Held in a variable so that both assignments below pass the very same record. A second call
    // to Wearing would count as a change.
    const auto items = Wearing("Legendary.VF.1");
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, items, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 1);
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, items, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 1);
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, Wearing("Legendary.VF.1"), std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 2) << "equal contents, another record";
    // Two more loads follow, from 2 to 4: with no record to compare, the second assignment is not
    // taken as a repeat.
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, nullptr, std::string("Ann")));
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, nullptr, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 4) << "without a record every assignment loads";
    EXPECT_EQ(avatar->PlayerName(), "Ann");
    EXPECT_TRUE(AvatarData().IsEmpty());
    // The id 0 decides; a name alone does not make the data count as filled.
    EXPECT_TRUE(AvatarData(0, 0, std::nullopt, nullptr, std::string("named")).IsEmpty());
}

// The shared pictures: four default avatars and the default frame.
class AvatarPicturesTest : public AvatarViewModelTest {
protected:
    Zidavo::Client::StaticImages* images = nullptr;
    std::vector<std::string> announced;
    // Holds the subscription whose callback writes to `announced` through `this`. TearDown lets go
    // of it before the world is taken down.
    Engine::Subscription listening;
    void SetUp() override {
        AvatarViewModelTest::SetUp();
        images = &world->CreateObject("Images").AddComponent<Zidavo::Client::StaticImages>();
        // Replaces whatever pictures the component brings, so exactly four named ones are left and
        // an index can be told from the texture name.
        images->_defaultProfilePictureSprite.clear();
        for (int i = 0; i < 4; ++i)
            images->_defaultProfilePictureSprite.push_back(Engine::Value::From(Zidavo::Client::PlaceholderSprite("Avatar" + std::to_string(i))));
        images->_defaultVanityFrameSprite = Engine::Value::From(Zidavo::Client::PlaceholderSprite("DefaultFrame"));
        Step();
        listening = avatar->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            // A notification may come without a property name; such a one is not recorded, as
            // there would be nothing to dereference.
            if (name) announced.emplace_back(*name);
        });
    }
    // Ends the listening first, then signs the user out, because the user service is a shared
    // instance and would carry the user into the next test. The base teardown comes last.
    void TearDown() override {
        listening = {};
        Services::UserService::Instance().Logout();
        AvatarViewModelTest::TearDown();
    }
    void SignIn(int id) {
        auto user = std::make_shared<Common::DeviceUserDto>();
        user->Id = id;
        Services::UserService::Instance().SetUser(user);
    }
    // Gives the texture name as a stand-alone string, or "none" when the value holds no sprite or
    // the sprite has no texture, so a missing picture fails as a readable mismatch and not as a
    // crash.
    static std::string Name(const Engine::Value& sprite) {
        const auto s = Engine::UI::SpriteOf(sprite);
        return s && s->texture ? s->texture->name : std::string("none");
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(announced.begin(), announced.end(), name)); }
};

TEST_F(AvatarPicturesTest, WithoutAPictureTheDefaultAvatarIsChosenByTheId) {
    // Positive ids pick by remainder: 7 % 4 = 3, 4 % 4 = 0, 1 % 4 = 1. For -5 the C++ remainder is
    // -1, which is no valid index, and the first picture is expected instead.
    const std::vector<std::pair<int, std::string>> cases = {{-5, "Avatar0"}, {7, "Avatar3"}, {4, "Avatar0"}, {1, "Avatar1"}};
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        // An empty picture string counts as no picture, just as a missing one would.
        avatar->SetAvatarData(AvatarData(id, 2, std::string(), nullptr, std::nullopt));
        EXPECT_EQ(Name(avatar->PlayerAvatar()), expected);
    }
}

TEST_F(AvatarPicturesTest, TheLevelIsAnnouncedOnTheFirstValueAndOnALevelChangeOnly) {
    // Level 0 may equal the value the view starts with, so comparing old and new levels would not
    // be enough to announce the first one. The badge colour and the level image are announced
    // along with it.
    avatar->SetAvatarData(AvatarData(9, 0, std::nullopt, nullptr, std::string("Bo")));
    EXPECT_EQ(Count("Level"), 1) << "even level 0, the first time";
    EXPECT_EQ(Count("BadgeTitleColor"), 1);
    EXPECT_EQ(Count("LevelImage"), 1);
    avatar->SetAvatarData(AvatarData(9, 0, std::nullopt, nullptr, std::string("Bob")));
    EXPECT_EQ(Count("Level"), 1) << "only the name changed";
    avatar->SetAvatarData(AvatarData(9, 4, std::nullopt, nullptr, std::string("Bob")));
    EXPECT_EQ(Count("Level"), 2);
}

// Another player's frame that is at hand at once (an empty slot: the default
// frame) shows within the assignment; the signed-in user's frame follows the
// manager and waits for its equipped items. That slow first answer arrives
// after the avatar has been given another player: it is dropped.
TEST_F(AvatarPicturesTest, ASlowFirstFrameAnswerNeverOverridesALaterAvatar) {
    SignIn(7);
    // Id 7 is the signed-in user, so the frame in this record is not shown; the view waits for the
    // manager's answer.
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, Wearing("Legendary.VF.1"), std::string("me")));
    Step(2);
    EXPECT_EQ(Count("PlayerVanityFrame"), 0) << "waits for the manager's equipped items";
    // Id 9 is another player with an empty slot, so the default frame needs no waiting and is
    // counted before any step.
    avatar->SetAvatarData(AvatarData(9, 3, std::nullopt, Wearing(""), std::string("Bob")));
    EXPECT_EQ(Count("PlayerVanityFrame"), 1) << "the default frame, at once";
    EXPECT_EQ(Name(avatar->PlayerVanityFrame()), "DefaultFrame");
    // Completes the wait begun for id 7. If that late result were applied, the count would rise to
    // 2 and the frame of one player would appear on another.
    AnswerEquipped(std::map<std::string, std::string>{{"VanityFrames", "Legendary.VF.2"}});
    Step(3);
    EXPECT_EQ(Count("PlayerVanityFrame"), 1) << "the first avatar's frame came too late";
    EXPECT_EQ(avatar->GetAvatarData().PlayerId, 9);
}

TEST_F(AvatarPicturesTest, APlayerRecordShowsTheAvatarAndNoneHidesIt) {
    auto player = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
    player->UserId = 9;
    player->Level = 5;
    player->DisplayName = "Bob";
    player->EquippedVanityItems = Wearing("Legendary.VF.1");
    // Hides the object first, so the check after the next call proves that showing a player turns
    // it on again.
    avatar->ShowPlayer(nullptr);
    EXPECT_FALSE(avatar->GetGameObject().ActiveSelf());
    avatar->ShowPlayer(player);
    EXPECT_TRUE(avatar->GetGameObject().ActiveSelf());
    EXPECT_EQ(avatar->GetAvatarData().PlayerId, 9);
    // The avatar data refers to the player's own record and not to a copy with equal contents,
    // which matters because another record would load the frame again.
    EXPECT_EQ(avatar->GetAvatarData().EquippedVanityItems, player->EquippedVanityItems);
    EXPECT_EQ(avatar->PlayerName(), "Bob");
    EXPECT_EQ(avatar->Level(), 5);

    // An active binding on the object decides its visibility by itself.
    avatar->ShowPlayer(nullptr);
    // Added while the object is hidden. The same call turned the object on above; with the binding
    // present ShowPlayer leaves the active state alone, so it stays hidden.
    avatar->GetGameObject().AddComponent<KivoGUI::ActiveBinding>();
    avatar->ShowPlayer(player);
    EXPECT_FALSE(avatar->GetGameObject().ActiveSelf());
}

TEST_F(AvatarViewModelTest, AViewDestroyedWhileItsFrameLoadsIsLeftAlone) {
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, Wearing("Legendary.VF.1"), std::string("Ann")));
    // From here on `avatar` must not be used, since its object is being destroyed. The test
    // therefore has no value to compare and passes if the steps run through.
    avatar->GetGameObject().Destroy();
    Step(3);  // the load waits for a signed-in user, then finds the view gone (AddressSanitizer watches)
    SUCCEED();
}

}  // namespace
