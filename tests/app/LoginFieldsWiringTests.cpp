// The text inputs of the assembled client's log-in screen and its text repair:
// the email sign-in's address field takes the keyboard once its view has slid
// in, with the keyboard for addresses; the name field takes it too, and its
// hint's icon shows exactly while the field is empty; a styled label whose
// text generation fails is re-rendered once by the run's text patcher.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "accounts/screens/LoginViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/StyledText.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/SmallBehaviours.h"
#include "ui/widgets/text/TextInput.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

class LoginFieldsWiring : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
    LoginViewModel* LoadLogin() {
        World().LoadScene(LoginViewModel::SceneName, Engine::LoadSceneMode::Additive);
        for (int i = 0; i < 30 && !CommonServiceFactory::ServiceExists<LoginViewModel>(); ++i) Step(1);
        return CommonServiceFactory::FindService<LoginViewModel>();
    }
};

TEST_F(LoginFieldsWiring, EachFieldTakesTheKeyboardOnceItsViewHasSlidIn) {
    LoginViewModel* login = LoadLogin();
    ASSERT_NE(login, nullptr);
    struct Row {
        const char* view;
        const char* field;
        Engine::UI::TouchScreenKeyboardType keyboard;
        int slideFrames;  // 0: the view comes in at once
    };
    const Row rows[] = {
        {"EmailSignIn", "EmailAddressInputField", Engine::UI::TouchScreenKeyboardType::EmailAddress, 0},
        {"Username", "UsernameInputField", Engine::UI::TouchScreenKeyboardType::Default, 0},
        {"EmailSignIn", "EmailAddressInputField", Engine::UI::TouchScreenKeyboardType::EmailAddress, 10},
    };
    login->GetGameObject().SetActive(true);  // the log-in overlay is up
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.view) + " sliding " + std::to_string(row.slideFrames));
        Engine::GameObject* viewObject = login->GetGameObject().Find(row.view);
        ASSERT_NE(viewObject, nullptr);
        auto* view = viewObject->GetComponent<KivoGUI::ViewModel>();
        Engine::GameObject* fieldObject = viewObject->Find(row.field);
        ASSERT_NE(fieldObject, nullptr);
        auto* field = fieldObject->GetComponent<Engine::UI::InputField>();
        ASSERT_NE(field, nullptr);
        field->DeactivateInputField();
        const int activations = field->ActivationCount();

        if (row.slideFrames > 0) view->HandleSegueBegin();  // as a segue animation does
        viewObject->SetActive(true);  // the view comes in
        for (int i = 0; i < row.slideFrames; ++i) {
            Step(1);
            EXPECT_FALSE(field->IsFocused()) << "not while sliding, frame " << i;
        }
        if (row.slideFrames > 0) view->HandleSegueComplete();
        Step(1);
        EXPECT_TRUE(field->IsFocused()) << "a frame after it is in";
        EXPECT_EQ(field->ActivationCount(), activations + 1);
        EXPECT_EQ(field->keyboardType, row.keyboard);
        viewObject->SetActive(false);  // and goes
        Step(1);
    }
}

TEST_F(LoginFieldsWiring, TheNameFieldsIconShowsWithItsHintWhileTheFieldIsEmpty) {
    LoginViewModel* login = LoadLogin();
    ASSERT_NE(login, nullptr);
    Engine::GameObject* fieldObject = login->GetGameObject().Find("Username/UsernameInputField");
    ASSERT_NE(fieldObject, nullptr);
    login->GetGameObject().Find("Username")->SetActive(true);
    Step(2);
    auto& field = *fieldObject->GetComponent<Engine::UI::InputField>();
    auto* hint = fieldObject->Find("Placeholder")->GetComponent<Engine::UI::Text>();
    auto* icon = fieldObject->Find("PlaceholderIcon")->GetComponent<Engine::UI::Image>();
    ASSERT_NE(icon->GetComponent<PlaceholderIcon>(), nullptr);
    ASSERT_EQ(field.Placeholder(), hint);
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_TRUE(icon->IsEnabled());

    field.TypeText("ada");
    Step(1);
    EXPECT_FALSE(hint->IsEnabled());
    EXPECT_FALSE(icon->IsEnabled());
    field.ReplaceText("");
    Step(1);
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_TRUE(icon->IsEnabled());
}

TEST_F(LoginFieldsWiring, AStyledLabelThatFailsToGenerateIsRerenderedOnce) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<TextPatcher>()) << "the run's patcher has started";
    auto& patcher = CommonServiceFactory::GetService<TextPatcher>();
    Engine::GameObject& object = World().CreateObject("Label");
    object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({300, 60});
    auto& label = object.AddComponent<Engine::UI::StyledText>();
    label.SetText("Hi");
    label.SetFontSize(std::numeric_limits<float>::quiet_NaN());  // a size no layout can use
    Step(1);
    EXPECT_FALSE(label.HasMesh());
    EXPECT_EQ(patcher.PendingCount(), 1u);
    bool warned = false;
    for (const auto& line : World().GetConsole().Lines())
        warned = warned || line.text.find("Text generation failed") != std::string::npos;
    EXPECT_TRUE(warned);

    for (int i = 0; i < 8; ++i) Step(1);  // past the patcher's 0.1 s tick
    EXPECT_EQ(label.AllDirtyCount(), 1);
    EXPECT_EQ(patcher.PendingCount(), 0u);
    for (int i = 0; i < 20; ++i) Step(1);  // it fails again on the rebuild the mark asked for
    EXPECT_EQ(label.AllDirtyCount(), 1) << "at most once per label";
    EXPECT_EQ(patcher.RememberedCount(), 1u);

    label.SetFontSize(30);
    Step(1);
    EXPECT_TRUE(label.HasMesh());
}

}  // namespace
