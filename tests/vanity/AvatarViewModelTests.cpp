// The avatar view: a new equipped-items record loads the frame again, the
// same data twice changes nothing, and a frame that arrives for an avatar no
// longer shown is dropped, also when the view has gone meanwhile.
#include "tests/vanity/VanityTestWorld.h"
#include "vanity/AvatarViewModel.h"

namespace {

using namespace VanityTests;
using Zidavo::Client::AvatarData;
using Zidavo::Client::AvatarViewModel;

RecordModel::Ptr<Common::EquippedVanityItems> Wearing(const std::string& frame) {
    auto items = std::make_shared<Common::EquippedVanityItems>();
    (*items->Items)["VanityFrames"] = frame;
    return items;
}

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
    const auto items = Wearing("Legendary.VF.1");
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, items, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 1);
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, items, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 1);
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, Wearing("Legendary.VF.1"), std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 2) << "equal contents, another record";
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, nullptr, std::string("Ann")));
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, nullptr, std::string("Ann")));
    EXPECT_EQ(avatar->FrameLoads(), 4) << "without a record every assignment loads";
    EXPECT_EQ(avatar->PlayerName(), "Ann");
    EXPECT_TRUE(AvatarData().IsEmpty());
    EXPECT_TRUE(AvatarData(0, 0, std::nullopt, nullptr, std::string("named")).IsEmpty());
}

TEST_F(AvatarViewModelTest, AViewDestroyedWhileItsFrameLoadsIsLeftAlone) {
    avatar->SetAvatarData(AvatarData(7, 3, std::nullopt, Wearing("Legendary.VF.1"), std::string("Ann")));
    avatar->GetGameObject().Destroy();
    Step(3);  // the load waits for a signed-in user, then finds the view gone (AddressSanitizer watches)
    SUCCEED();
}

}  // namespace
