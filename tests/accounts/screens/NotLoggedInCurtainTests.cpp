// The curtain goes at the first frame that finds a player signed in, and
// never comes back.
#include "accounts/screens/NotLoggedInCurtainViewModel.h"
#include "tests/accounts/screens/LoginFixture.h"

namespace LoginTests {
namespace {

using CurtainTest = LoginTest;

TEST_F(CurtainTest, StartedSignedInItGoesAtOnce) {
    SignIn(5, "five", false);
    Engine::Ref<Engine::GameObject> curtain(&world.CreateObject("Curtain"));
    curtain->AddComponent<NotLoggedInCurtainViewModel>();
    Step(2);
    EXPECT_FALSE(curtain);
}

TEST_F(CurtainTest, ItWaitsForASignInAndStaysGoneAfterASignOut) {
    Engine::Ref<Engine::GameObject> curtain(&world.CreateObject("Curtain"));
    world.CreateObject("Content", curtain.Get());
    // Placed as a scene places it: by the class's full name.
    RegisterAccountScreenTypes();
    const Engine::TypeInfo* type =
        Engine::TypeRegistry::Instance().Find("Accounts", "Zidavo.Client.NotLoggedInCurtainViewModel");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->AddTo(*curtain), nullptr);
    Step(10);
    ASSERT_TRUE(curtain) << "nobody signed in";
    SignIn(5, "five", false);
    Step(2);
    EXPECT_FALSE(curtain);
    EXPECT_EQ(world.FindObject("Content"), nullptr) << "its children go with it";
    Users().Logout();
    Step(5);
    EXPECT_EQ(world.FindObject("Curtain"), nullptr);
}

}  // namespace
}  // namespace LoginTests
