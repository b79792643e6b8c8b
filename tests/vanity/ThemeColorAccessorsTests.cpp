// The theme colour accessors paint their targets from the active palette when
// their object is created: the palette's red, green and blue with the
// target's own alpha; a key without an entry leaves the colour as designed;
// without a palette or a target they warn and paint nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/QuietWorld.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "ui/widgets/feedback/PressFeedback.h"
#include "vanity/themes/ActiveColorDatabase.h"
#include "vanity/themes/ThemeColorAccessors.h"

namespace {

using namespace Zidavo::Client;
using Engine::Color;

// The palette colours are opaque, so a lower alpha seen on a target must be the target's own. Grey
// is never put in the palette: finding it means that nothing was painted.
constexpr Color Teal{0.0f, 0.5f, 0.5f, 1.0f};
constexpr Color Plum{0.5f, 0.0f, 0.5f, 1.0f};
constexpr Color Gold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr Color Grey{0.3f, 0.3f, 0.3f, 1.0f};

// Builds the expected result of a painting, with red, green and blue from the palette and alpha
// from the target: WithAlpha(Teal, 0.5f) is {0, 0.5, 0.5, 0.5}.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

class ThemeColorAccessorTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so world is ready here although it
    // is declared last.
    ThemeColorAccessorTest() { PackPalette(); }

    // Stores a new palette under the name the accessors look up. It is handed over without being
    // indexed, since ActiveColorDatabase does that on first use. A test that removed the resource
    // can call this again to restore it.
    void PackPalette() {
        auto palette = std::make_shared<ColorDatabase>(
            std::vector<ColorDatabaseEntry>{{"Teal", Teal}, {"Plum", Plum}, {"Gold", Gold}});
        world.GetResources().SetAsset(ActiveColorDatabase::ResourceName,
                                      Engine::Value::BoxShared(std::make_shared<ActiveColorDatabase>(palette)));
    }
    // Copies the warning texts in the order they are listed, so front() is the earliest one still
    // in the console.
    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        for (const auto& line : world.GetConsole().Lines(Engine::LogChannel::Warning)) texts.push_back(line.text);
        return texts;
    }

    Engine::World world{DiceTests::QuietWorld()};
};

// A graphic of the given colour and, created with it, an accessor of `key`.
struct Painted {
    // Both pointers are borrowed: the components belong to the object in the world and must not be
    // used after it or they are gone.
    Engine::UI::Image* image;
    ThemeColorDatabaseAccessor* accessor;
};
// The accessor paints when the build scope closes, not when it is added. That is why the designed
// colour and the key can be set after the components exist, but must be set before this function
// returns.
Painted PaintedImage(Engine::World& world, const std::string& key, Color designed) {
    Engine::World::BuildScope scope(world);
    auto& object = world.CreateObject("Badge");
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.SetColor(designed);
    auto& accessor = object.AddComponent<ThemeColorDatabaseAccessor>();
    accessor._colorKey = key;
    return {&image, &accessor};
}

// The accessor reports two colours: GetColorValue is the merged one as painted, with alpha 0.5,
// while ColorEntry is the palette's own.
TEST_F(ThemeColorAccessorTest, AGraphicTakesThePalettesColourAndKeepsItsOwnAlpha) {
    const Painted half = PaintedImage(world, "Teal", WithAlpha(Grey, 0.5f));
    EXPECT_EQ(half.image->GetColor(), WithAlpha(Teal, 0.5f));
    EXPECT_EQ(half.accessor->GetColorValue(), WithAlpha(Teal, 0.5f));
    ASSERT_TRUE(half.accessor->ColorEntry());
    // The entry still has alpha 1: merging in the target's alpha must not alter the shared
    // palette.
    EXPECT_EQ(half.accessor->ColorEntry()->colorValue, Teal);
    EXPECT_TRUE(Warnings().empty());
}

// Covers no key at all, a key that differs only in letter case, and an unknown key. Each is
// silent, because a missing entry is not a reason to warn.
TEST_F(ThemeColorAccessorTest, AKeyWithoutAnEntryLeavesTheColourAsDesigned) {
    for (const char* key : {"", "teal", "Missing"}) {
        const Painted painted = PaintedImage(world, key, Grey);
        EXPECT_EQ(painted.image->GetColor(), Grey) << key;
        EXPECT_FALSE(painted.accessor->ColorEntry()) << key;
        // What the pressed colourer restores is the colour shown.
        EXPECT_EQ(painted.accessor->GetColorValue(), Grey) << key;
    }
    EXPECT_TRUE(Warnings().empty());
}

// The image goes from Grey to Teal at creation, stays Teal when only the property changes, and
// turns Gold through SetKey. Each repaint records the colour it replaces.
TEST_F(ThemeColorAccessorTest, SettingAKeyRepaintsAndRecordsTheColourJustBefore) {
    const Painted painted = PaintedImage(world, "Teal", Grey);
    painted.accessor->SetColorKey("Plum");  // the property alone does not repaint
    EXPECT_EQ(painted.image->GetColor(), Teal);
    painted.accessor->SetKey("Gold");
    EXPECT_EQ(painted.accessor->GetKey(), "Gold");
    EXPECT_EQ(painted.image->GetColor(), Gold);
    // The recorded colour is Teal, the one shown just before SetKey, and not the designed Grey.
    // The reset below therefore goes back one step only.
    EXPECT_EQ(painted.accessor->GetOriginalColor(), Teal);
    painted.accessor->ResetGraphicColor();
    EXPECT_EQ(painted.image->GetColor(), Teal);
}

TEST_F(ThemeColorAccessorTest, WithoutAPaletteOrAGraphicTheAccessorWarnsAndPaintsNothing) {
    // Must happen before the object is built, since the accessor looks for the palette while it is
    // being created.
    world.GetResources().RemoveAsset(ActiveColorDatabase::ResourceName);
    const Painted painted = PaintedImage(world, "Teal", Grey);
    EXPECT_EQ(painted.image->GetColor(), Grey);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // warned.
    ASSERT_FALSE(Warnings().empty());
    EXPECT_EQ(Warnings().front(), "Badge:No active ColorDatabase found, this component will be inoperable");

    // With the palette back and the console empty, the warning expected below can only come from
    // the missing graphic.
    PackPalette();
    world.GetConsole().Clear();
    {
        Engine::World::BuildScope scope(world);
        world.CreateObject("Bare").AddComponent<ThemeColorDatabaseAccessor>()._colorKey = "Teal";
    }
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "Bare:There is no graphic on this ColorDatabaseAccessor, it will be inoperable"));
}

// The text variant looks for a Text component specifically. The second object carries an Image,
// which the plain accessor would paint, and here it stays Grey and brings a warning.
TEST_F(ThemeColorAccessorTest, TheTextVariantPaintsTheText) {
    Engine::UI::Text* text = nullptr;
    {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Title");
        text = &object.AddComponent<Engine::UI::Text>();
        text->SetColor(WithAlpha(Grey, 0.25f));
        object.AddComponent<ThemeColorDatabaseAccessorText>()._colorKey = "Plum";
    }
    EXPECT_EQ(text->GetColor(), WithAlpha(Plum, 0.25f));
    Engine::UI::Image* picture = nullptr;
    {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Picture");
        picture = &object.AddComponent<Engine::UI::Image>();
        picture->SetColor(Grey);
        object.AddComponent<ThemeColorDatabaseAccessorText>()._colorKey = "Plum";
    }
    EXPECT_EQ(picture->GetColor(), Grey);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "Picture:There is no text on this ThemeColorDatabaseAccessorText"));
}

// The two halves have different alphas, 0.5 and 0.75, and separate keys, so a mix-up of top and
// bottom would show. A key without an entry leaves its own half alone and does not stop the other
// from being painted.
TEST_F(ThemeColorAccessorTest, TheGradientsTopAndBottomArePaintedApartEachTimeItIsEnabled) {
    Engine::GameObject* object = nullptr;
    UIVerticalGradientEffect* gradient = nullptr;
    {
        Engine::World::BuildScope scope(world);
        object = &world.CreateObject("Banner");
        object->AddComponent<Engine::UI::Image>();
        gradient = &object->AddComponent<UIVerticalGradientEffect>();
        gradient->SetColorTop(WithAlpha(Grey, 0.5f));
        gradient->SetColorBottom(WithAlpha(Grey, 0.75f));
        auto& accessor = object->AddComponent<ThemeColorDatabaseAccessorVerticalGradient>();
        accessor._topColorKey = "Gold";
        accessor._bottomColorKey = "Missing";
    }
    EXPECT_EQ(gradient->ColorTop(), WithAlpha(Gold, 0.5f));
    EXPECT_EQ(gradient->ColorBottom(), WithAlpha(Grey, 0.75f));

    auto* accessor = object->GetComponent<ThemeColorDatabaseAccessorVerticalGradient>();
    // The original top colour is the designed one, recorded before Gold was painted over it.
    EXPECT_EQ(accessor->OriginalTopColorValue(), WithAlpha(Grey, 0.5f));
    accessor->_bottomColorKey = "Teal";
    // Switching the object off and on runs the painting again, and it reads the keys afresh: the
    // bottom key, until now without an entry, takes effect here.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(gradient->ColorBottom(), WithAlpha(Teal, 0.75f));
    // The top was already Gold when the object was enabled again, yet the reset gives Grey. The
    // second painting must therefore not overwrite the recorded originals, unlike SetKey on the
    // plain accessor.
    accessor->ResetGraphicColor();
    EXPECT_EQ(gradient->ColorTop(), WithAlpha(Grey, 0.5f));
    EXPECT_EQ(gradient->ColorBottom(), WithAlpha(Grey, 0.75f));
}

// The idle key paints the image and the pressed key sets the colour held by the colourer. Both
// results carry alpha 0.5, the value the image was designed with.
TEST_F(ThemeColorAccessorTest, AButtonsIdleAndPressedColoursComeFromThePaletteAndItsTintIsTurnedOff) {
    Engine::UI::Image* image = nullptr;
    Engine::UI::Button* button = nullptr;
    PressedGraphicColorer* colorer = nullptr;
    ThemeColorDatabaseButtonAccessor* accessor = nullptr;
    {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Play");
        image = &object.AddComponent<Engine::UI::Image>();
        image->SetColor(WithAlpha(Grey, 0.5f));
        button = &object.AddComponent<Engine::UI::Button>();
        colorer = &object.AddComponent<PressedGraphicColorer>();
        accessor = &object.AddComponent<ThemeColorDatabaseButtonAccessor>();
        accessor->_idleColorKey = "Teal";
        accessor->_pressedColorKey = "Plum";
    }
    EXPECT_EQ(image->GetColor(), WithAlpha(Teal, 0.5f));
    EXPECT_EQ(colorer->PressedColor(), WithAlpha(Plum, 0.5f));
    // The colourer now shows the pressed state, so the button's own tint is switched off to keep
    // the two from colouring the button at once.
    EXPECT_EQ(button->transition, Engine::UI::Selectable::Transition::None);
    EXPECT_TRUE(Warnings().empty());

    // The colourer asks the accessor for the idle colour: a released press shows it.
    DiceTests::StepFrames(world, 2);
    // The press shows Plum and the release returns to Teal, both at alpha 0.5. If the colourer
    // restored the designed colour instead of asking the accessor, Grey would come back.
    colorer->SetColorPressed();
    EXPECT_EQ(image->GetColor(), WithAlpha(Plum, 0.5f));
    colorer->SetColorUnpressed();
    EXPECT_EQ(image->GetColor(), WithAlpha(Teal, 0.5f));

    accessor->ResetGraphicColor();
    EXPECT_EQ(image->GetColor(), WithAlpha(Teal, 0.5f));  // recorded by the last update, just before it
    EXPECT_EQ(colorer->PressedColor(), WithAlpha(Plum, 0.5f));
}

// A missing colourer costs only the pressed colour. The image keeps its default colour until
// painting, and comparing with opaque Gold relies on that default having alpha 1.
TEST_F(ThemeColorAccessorTest, AButtonWithoutAColourerStillTakesItsIdleColourWithAWarning) {
    Engine::UI::Image* image = nullptr;
    {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Quit");
        image = &object.AddComponent<Engine::UI::Image>();
        object.AddComponent<ThemeColorDatabaseButtonAccessor>()._idleColorKey = "Gold";
    }
    EXPECT_EQ(image->GetColor(), Gold);
    EXPECT_TRUE(world.GetConsole().Contains(
        Engine::LogChannel::Warning, "Quit: There is no PressedGraphicColorer on this ThemeColorDatabaseButtonAccessor"));
}

// The four keys are resolved one by one. Two unknown keys and an empty one leave their states as
// designed, without holding back the pressed colour.
TEST_F(ThemeColorAccessorTest, AFourStateButtonWithOnlyItsPressedKeyInThePaletteChangesOnlyThePressedColour) {
    Engine::UI::Button* button = nullptr;
    // Each state has its own alpha (1, 0.9, 0.6 and 0.3), so a colour written to the wrong state
    // is noticed. The multiplier and fade time are set as well, to show that painting keeps the
    // rest of the block.
    Engine::UI::ColorBlock designed;
    designed.normalColor = Grey;
    designed.highlightedColor = WithAlpha(Grey, 0.9f);
    designed.pressedColor = WithAlpha(Grey, 0.6f);
    designed.disabledColor = WithAlpha(Grey, 0.3f);
    designed.colorMultiplier = 2.0f;
    designed.fadeDuration = 0.25f;
    {
        Engine::World::BuildScope scope(world);
        auto& object = world.CreateObject("Tab");
        object.AddComponent<Engine::UI::Image>();
        button = &object.AddComponent<Engine::UI::Button>();
        button->colors = designed;
        auto& accessor = object.AddComponent<ThemeColorDatabaseButtonFourStateAccessor>();
        accessor.SetNormalColorKey("NoSuchNormal");
        accessor.SetHighlightedColorKey("");
        accessor.SetPressedColorKey("Gold");
        accessor.SetDisabledColorKey("NoSuchDisabled");
    }
    // Starts from the whole designed block and changes one colour, so the comparison also covers
    // the fields the accessor has no key for.
    Engine::UI::ColorBlock expected = designed;
    expected.pressedColor = WithAlpha(Gold, 0.6f);
    EXPECT_EQ(button->colors, expected);
    // Unlike the two-state accessor, this one leaves the tint on: the block's colours are shown
    // through that transition.
    EXPECT_EQ(button->transition, Engine::UI::Selectable::Transition::ColorTint);

    button->GetGameObject().GetComponent<ThemeColorDatabaseButtonFourStateAccessor>()->ResetGraphicColor();
    EXPECT_EQ(button->colors, designed);
}

// The warning calls the accessor inoperable, but the background is written in all three cases. The
// clear mode decides only whether a warning is logged.
TEST_F(ThemeColorAccessorTest, ACameraGetsItsBackgroundEvenWhenItDoesNotClearToAColour) {
    struct Case {
        Engine::UI::CameraClearFlags clear;
        bool warned;
    };
    for (const Case& c : {Case{Engine::UI::CameraClearFlags::SolidColor, false}, Case{Engine::UI::CameraClearFlags::Skybox, true},
                          Case{Engine::UI::CameraClearFlags::Depth, true}}) {
        // Without this the Depth round would find the Skybox round's warning and pass even if it
        // logged none itself.
        world.GetConsole().Clear();
        Engine::UI::Camera* camera = nullptr;
        {
            Engine::World::BuildScope scope(world);
            auto& object = world.CreateObject("BoardCamera");
            camera = &object.AddComponent<Engine::UI::Camera>();
            camera->clearFlags = c.clear;
            // Alpha 0 is kept like any other, so Teal becomes {0, 0.5, 0.5, 0} and the background
            // stays transparent.
            camera->backgroundColor = WithAlpha(Grey, 0.0f);
            object.AddComponent<ThemeColorDatabaseCameraAccessor>()._colorKey = "Teal";
        }
        EXPECT_EQ(camera->backgroundColor, WithAlpha(Teal, 0.0f));
        EXPECT_EQ(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                              "BoardCamera : The camera on this ThemeColorDatabaseCameraAccessor does not "
                                              "clear to a color, it will be inoperable"),
                  c.warned);
    }
}

// A template adds an accessor by its name and sets its keys by name before
// the object is created: the keys read back and the target is painted.
TEST_F(ThemeColorAccessorTest, AnAccessorAddedByNameWithItsKeysSetByNamePaintsItsTarget) {
    // Has to come before the lookups by name below, which rely on the types being registered.
    RegisterThemeColorAccessorTypes();
    struct Case {
        const char* type;
        std::vector<std::pair<const char*, const char*>> keys;
    };
    // The property names are those of the registered type and not of the fields: ColorKey stands
    // for _colorKey. Between them the rows cover all six accessors used in these tests.
    const std::vector<Case> cases{
        {"ThemeColorDatabaseAccessor", {{"ColorKey", "Teal"}}},
        {"ThemeColorDatabaseAccessorText", {{"ColorKey", "Plum"}}},
        {"ThemeColorDatabaseAccessorVerticalGradient", {{"TopColorKey", "Gold"}, {"BottomColorKey", "Teal"}}},
        {"ThemeColorDatabaseButtonAccessor", {{"IdleColorKey", "Plum"}, {"PressedColorKey", "Gold"}}},
        {"ThemeColorDatabaseButtonFourStateAccessor",
         {{"NormalColorKey", "Teal"}, {"HighlightedColorKey", "Plum"}, {"PressedColorKey", "Gold"}, {"DisabledColorKey", "Missing"}}},
        {"ThemeColorDatabaseCameraAccessor", {{"ColorKey", "Gold"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr);
        Engine::GameObject* object = nullptr;
        Engine::Component* accessor = nullptr;
        {
            Engine::World::BuildScope scope(world);
            object = &world.CreateObject(std::string("By") + c.type);
            const std::string name = c.type;
            // The accessor looks for its target when it is created, so each type first gets the
            // component it paints. The gradient needs its effect in addition to an image.
            if (name == "ThemeColorDatabaseAccessorText") object->AddComponent<Engine::UI::Text>().SetColor(Grey);
            else if (name == "ThemeColorDatabaseCameraAccessor") object->AddComponent<Engine::UI::Camera>().backgroundColor = Grey;
            else if (name == "ThemeColorDatabaseButtonFourStateAccessor") object->AddComponent<Engine::UI::Button>();
            else object->AddComponent<Engine::UI::Image>().SetColor(Grey);
            if (name == "ThemeColorDatabaseAccessorVerticalGradient") object->AddComponent<UIVerticalGradientEffect>();
            // Added through the type information, the accessor is known only as a Component, so
            // its keys can be reached only through the properties.
            accessor = &object->AddComponent(*type);
            for (const auto& [property, key] : c.keys) {
                const Engine::PropertyInfo* info = type->FindProperty(property);
                ASSERT_NE(info, nullptr) << property;
                // Set while the scope is still open, so that the key is in place when the accessor
                // paints.
                info->Set(*accessor, Engine::Value(key));
            }
        }
        // A key is read back as it was written whether or not the palette knows it: "Missing"
        // comes back unchanged.
        for (const auto& [property, key] : c.keys) EXPECT_EQ(type->FindProperty(property)->Get(*accessor).ToString(), key) << property;
        const std::string name = c.type;
        // The gradient and the four-state button keep default colours whose alpha is not set here,
        // so just one channel is compared for them: red 1 for Gold and green 0.5 for Teal. The
        // other targets began as opaque Grey and can be compared whole.
        if (name == "ThemeColorDatabaseAccessor" || name == "ThemeColorDatabaseButtonAccessor")
            EXPECT_EQ(object->GetComponent<Engine::UI::Image>()->GetColor(), name == "ThemeColorDatabaseAccessor" ? Teal : Plum);
        else if (name == "ThemeColorDatabaseAccessorText")
            EXPECT_EQ(object->GetComponent<Engine::UI::Text>()->GetColor(), Plum);
        else if (name == "ThemeColorDatabaseAccessorVerticalGradient")
            EXPECT_EQ(object->GetComponent<UIVerticalGradientEffect>()->ColorTop().r, Gold.r);
        else if (name == "ThemeColorDatabaseCameraAccessor")
            EXPECT_EQ(object->GetComponent<Engine::UI::Camera>()->backgroundColor, Gold);
        else
            EXPECT_EQ(object->GetComponent<Engine::UI::Button>()->colors.normalColor.g, Teal.g);
    }
}

// Painting at build time writes the palette's colour into the graphic for good, after which the
// accessor is no longer needed and removes itself.
TEST_F(ThemeColorAccessorTest, TheBuildTaskPaintsOnceAndRemovesTheAccessor) {
    Engine::GameObject* object = nullptr;
    {
        Engine::World::BuildScope scope(world);
        object = &world.CreateObject("Stored");
        object->AddComponent<Engine::UI::Image>().SetColor(Grey);
        // Added without a key, so creation leaves the image Grey, and the Plum seen later can only
        // come from OnBuild.
        object->AddComponent<ThemeColorDatabaseAccessor>();
    }
    auto* accessor = object->GetComponent<ThemeColorDatabaseAccessor>();
    accessor->_colorKey = "Plum";
    // Afterwards the local accessor pointer must not be used, because the component has left its
    // object. The check below asks the object again instead.
    accessor->OnBuild();
    EXPECT_EQ(object->GetComponent<Engine::UI::Image>()->GetColor(), Plum);
    EXPECT_EQ(object->GetComponent<ThemeColorDatabaseAccessor>(), nullptr);
    // Runs a frame with the accessor gone, so that a leftover reference to it in the world's
    // update would have a chance to show.
    DiceTests::StepFrames(world, 1);
}

}  // namespace
