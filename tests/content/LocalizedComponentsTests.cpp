// The localized text and image components and the post-processors.
#include <stdexcept>

#include "content/localization/LocalizedComponents.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "tests/content/ContentFixture.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace ContentTests {
namespace {

using namespace Zidavo::Client;

// Puts localized components on objects in a test world and checks what the label or image beside
// them shows. A text component asks LocalizationManager for its key, passes the answer through the
// post-processors on the same object and writes the label. It does so at its first frame and again
// whenever LocalizationsUpdatedEvent is raised, which a language change does. Key, context and
// processors must therefore be in place before the first Frame. The post-processors are also
// called directly, without a world.
class ComponentsTest : public ContentTest {
protected:
    void SetUp() override {
        // "Empty" is present but blank, which differs from a missing key. French has only
        // "Winner", the text used to follow a language change.
        Pack("en", {{"Winner", "The winner"}, {"Empty", ""}, {"Flag", "flag-en"}});
        Pack("fr", {{"Winner", "Le gagnant"}});
        LocalizationManager::Initialize("en_US");
    }
    // One step starts the components added since the last one; the first localized text shows only
    // after it.
    void Frame() { world.Step(1.0f / 60); }

    // A label with its designed text and a LocalizeText for `key`.
    template <class Label, class Localize>
    std::pair<Label*, Localize*> MakeLabel(const std::string& key, const std::string& context,
                                           const std::string& designed) {
        auto& object = world.CreateObject("Label");
        auto& label = object.AddComponent<Label>();
        label.SetText(designed);
        auto& localize = object.AddComponent<Localize>();
        // Set after AddComponent, which works because the key is not read before the first step.
        localize.localizationKey = key;
        localize.localizationContext = context;
        // The pointers refer to components owned by the world's object, so they are good only
        // while that object exists.
        return {&label, &localize};
    }
};

TEST_F(ComponentsTest, PlainLabelTakesWhateverTheTableAnswers) {
    auto [found, _] = MakeLabel<Engine::UI::Text, LocalizeText>("Winner", "", "designed");
    auto [noContext, _2] = MakeLabel<Engine::UI::Text, LocalizeText>("Missing", "", "designed");
    auto [withContext, _3] = MakeLabel<Engine::UI::Text, LocalizeText>("Missing2", "Result title", "designed");
    auto [noKey, _4] = MakeLabel<Engine::UI::Text, LocalizeText>("", "", "designed");
    Frame();
    EXPECT_EQ(found->GetText(), "The winner");
    // With no context the manager answers null, and the plain label shows that as empty text,
    // losing its design.
    EXPECT_EQ(noContext->GetText(), "");
    // With a context the designed text goes along as the caller's default and comes back as the
    // answer.
    EXPECT_EQ(withContext->GetText(), "designed");
    EXPECT_EQ(Text(LocalizationManager::GetString("Missing2")), "designed");  // kept as the key's default
    EXPECT_EQ(noKey->GetText(), "designed");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "LocalizeText component has no key! Fix it or remove it!"));

    // A language change reaches the label.
    LocalizationManager::SetOverrideLanguage(std::string("fr"));
    // No frame is needed here: the event raised by the override updates the label at once.
    EXPECT_EQ(found->GetText(), "Le gagnant");
}

TEST_F(ComponentsTest, RichLabelKeepsItsDesignWhenTheAnswerIsEmpty) {
    auto [missing, _] = MakeLabel<Engine::UI::StyledText, LocalizeRichText>("Missing", "", "<b>designed</b>");
    auto [empty, _2] = MakeLabel<Engine::UI::StyledText, LocalizeRichText>("Empty", "", "<b>designed</b>");
    auto [found, localize] = MakeLabel<Engine::UI::StyledText, LocalizeRichText>("Winner", "", "x");
    auto [noKey, _3] = MakeLabel<Engine::UI::StyledText, LocalizeRichText>("", "", "<b>designed</b>");
    Frame();
    EXPECT_EQ(noKey->GetText(), "<b>designed</b>");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "LocalizeRichText component has no key! Fix it or remove it!"));
    // A null answer leaves the rich label as designed, where the plain label above was emptied; a
    // blank table entry is treated the same way.
    EXPECT_EQ(missing->GetText(), "<b>designed</b>");
    EXPECT_EQ(empty->GetText(), "<b>designed</b>");
    EXPECT_EQ(found->GetText(), "The winner");
    // Set by code, refreshed by the event, also while disabled.
    localize->SetLocalizationKey("Flag");
    // Disabling doesn't end the subscription, so the raise below still applies the new key.
    localize->SetEnabled(false);
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::LocalizationsUpdatedEvent{});
    EXPECT_EQ(found->GetText(), "flag-en");
    // A destroyed component hears no more.
    found->GetGameObject().Destroy();
    // The step lets the destruction take effect before the last raise, which passes by not
    // reaching the dead component.
    Frame();
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::LocalizationsUpdatedEvent{});
}

TEST_F(ComponentsTest, PostProcessorsRunInComponentOrder) {
    struct Case {
        bool removeFirst;
        const char* shown;
    };
    // Removing first turns "The winner" into "winner" and then "WINNER". Uppercasing first gives
    // "THE WINNER", which no longer starts with "The ", so nothing is removed.
    for (const Case& c : {Case{true, "WINNER"}, Case{false, "THE WINNER"}}) {
        auto& object = world.CreateObject("Label");
        auto& label = object.AddComponent<Engine::UI::Text>();
        auto addRemove = [&] { object.AddComponent<PostProcessRemoveLeadingText>()._textToRemove = "The "; };
        auto addUpper = [&] {
            object.AddComponent<PostProcessCapitalization>()._capitalization = CapitalizationOptions::Uppercase;
        };
        // The order of the AddComponent calls is the order in which the processors run.
        if (c.removeFirst) addRemove(), addUpper();
        else addUpper(), addRemove();
        object.AddComponent<LocalizeText>().localizationKey = "Winner";
        Frame();
        EXPECT_EQ(label.GetText(), c.shown);
    }
}

TEST(PostProcessors, EachRuleOnItsOwn) {
    PostProcessCapitalization words;
    words._capitalization = CapitalizationOptions::CapitalizeWords;
    struct Case {
        std::optional<std::string> in;
        std::optional<std::string> out;
    };
    // Each word gets a capital first letter and small letters after it. Only a space starts a new
    // word, so the letter after the tab stays small, and double, leading and trailing spaces are
    // kept. Null stays null and is not turned into empty text.
    for (const Case& c : {Case{"hELLO  wORLD", "Hello  World"}, Case{"dICE", "Dice"}, Case{" leading", " Leading"},
                          Case{"trailing ", "Trailing "}, Case{"tab\tinside", "Tab\tinside"}, Case{"", ""},
                          Case{std::nullopt, std::nullopt}})
        EXPECT_EQ(words.PostProcess(c.in), c.out) << c.in.value_or("<null>");

    PostProcessCapitalization lower;
    // No option is set here, so lowercase is the default.
    EXPECT_EQ(lower.PostProcess("MiXeD"), "mixed");
    PostProcessCapitalization bad;
    // 7 is outside the known options; the cast is how a bad stored setting is imitated.
    bad._capitalization = static_cast<CapitalizationOptions>(7);
    // Caught by hand so that the message can be checked too, as it has to carry the number of the
    // option.
    try {
        bad.PostProcess("x");
        ADD_FAILURE() << "an unknown option is an invalid operation";
    } catch (const Duvevoze::Common::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Could not process capitalization option: 7");
    }
    EXPECT_EQ(bad.PostProcess(""), "");  // empty input never reaches the option

    PostProcessPrepend prepend;
    EXPECT_EQ(prepend.PostProcess("text"), "text");
    EXPECT_EQ(prepend.PostProcess(std::nullopt), std::nullopt);
    prepend._prependWith = "+ ";
    EXPECT_EQ(prepend.PostProcess("text"), "+ text");
    // Once a prefix is set, null counts as empty text and the prefix alone comes back. Without a
    // prefix, null passed through.
    EXPECT_EQ(prepend.PostProcess(std::nullopt), "+ ");

    PostProcessRemoveLeadingText remove;
    // With no text to remove configured, the input is returned as it is.
    EXPECT_EQ(remove.PostProcess("The The end"), "The The end");
    remove._textToRemove = "The ";
    EXPECT_EQ(remove.PostProcess("The The end"), "The end");  // once
    EXPECT_EQ(remove.PostProcess("the end"), "the end");      // case counts
    EXPECT_EQ(remove.PostProcess(std::nullopt), std::nullopt);
}

// A wrong capitalization setting fails each update: the label keeps its
// designed text, the frame goes on, and the component still follows the
// language once the setting is right.
TEST_F(ComponentsTest, AWrongCapitalizationKeepsTheLabelAndTheFrameGoesOn) {
    auto [label, _] = MakeLabel<Engine::UI::Text, LocalizeText>("Winner", "", "designed");
    // Added after LocalizeText but before the first step, and it still takes part in the first
    // update.
    auto& caps = label->GetGameObject().AddComponent<PostProcessCapitalization>();
    caps._capitalization = static_cast<CapitalizationOptions>(7);
    // The processor's exception ends up as an error in the log and must not escape the step.
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(label->GetText(), "designed");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Error, "Could not process capitalization option: 7"));
    // A second failure, this time inside the event. The component has to stay subscribed for the
    // corrected setting to show below.
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::LocalizationsUpdatedEvent{});
    EXPECT_EQ(label->GetText(), "designed");
    // Changing the field is enough, because the option is read at each run; the next event then
    // shows the text.
    caps._capitalization = CapitalizationOptions::Uppercase;
    Duvevoze::Client::Services::DomainEvents::Raise(KivoGUI::LocalizationsUpdatedEvent{});
    EXPECT_EQ(label->GetText(), "THE WINNER");
}

TEST_F(ComponentsTest, ImageByLanguageWithItsFallback) {
    // Boxed strings stand in for sprites: the test only compares values and never draws them.
    const Engine::Value frenchFlag = Engine::Value::Box(std::string("flag-fr"));
    const Engine::Value defaultFlag = Engine::Value::Box(std::string("flag-default"));
    // Only the French image exists, so a switch to English has to use the default.
    world.GetResources().SetAsset("Flags/flag_fr", frenchFlag);
    LocalizationManager::SetOverrideLanguage(std::string("fr"));

    auto& object = world.CreateObject("Flag");
    auto& image = object.AddComponent<Engine::UI::Image>();
    // Inactive while it is set up; otherwise the image component could update before its name
    // format and default image are filled in.
    object.SetActive(false);
    auto& localize = object.AddComponent<LocalizeImage>();
    localize.imageNameFormat = "Flags/flag_{0}";
    localize.DefaultImage = defaultFlag;
    // Activation alone brings the first update, without a frame. {0} becomes the language code,
    // giving "Flags/flag_fr".
    object.SetActive(true);
    EXPECT_EQ(image.Sprite(), frenchFlag);

    LocalizationManager::SetOverrideLanguage(std::string("en"));
    EXPECT_EQ(image.Sprite(), defaultFlag);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "Image named Flags/flag_en not found"));

    // Disabled, it stops following; enabled again, it catches up at once.
    localize.SetEnabled(false);
    // The language changes while the component is disabled, so the old sprite staying in place
    // shows that the event was not followed.
    LocalizationManager::SetOverrideLanguage(std::string("fr"));
    EXPECT_EQ(image.Sprite(), defaultFlag);
    localize.SetEnabled(true);
    EXPECT_EQ(image.Sprite(), frenchFlag);
}

}  // namespace
}  // namespace ContentTests
