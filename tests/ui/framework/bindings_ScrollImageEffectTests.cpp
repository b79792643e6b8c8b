#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/SpriteSwap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/controls/ScrollRect.h"
#include "tests/ui/framework/bindings_Support.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/bindings/image/ImageBindings.h"
#include "ui/framework/bindings/scroll/ScrollBindings.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"
#include "ui/framework/bindings/scroll/ScrollToMeFinishedEvent.h"

namespace KivoGUI::Testing {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Engine::UI::Sprite;
using Engine::UI::Texture2D;

// A 400 x 300 scroll view over 20 rows of 100 at the canvas centre; rows carry
// ScrollToMeOnCall so that scrolls start only on request.
class ScrollTest : public BindingTest {
protected:
    void Build() {
        Engine::World::BuildScope scope(world);
        view_ = &Panel("Scroll", Canvas(), {400, 300});
        scroll_ = &view_->AddComponent<Engine::UI::ScrollRect>();
        scroll_->horizontal = false;
        content_ = &world.CreateObject("Content", view_);
        auto& rect = content_->AddComponent<Engine::UI::RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 2000});
        rect.SetAnchoredPosition({0, 0});
        auto& group = content_->AddComponent<Engine::UI::VerticalLayoutGroup>();
        group.childControlHeight = false;
        scroll_->content = &rect;
        for (int i = 0; i < 20; ++i) {
            auto& row = world.CreateObject("Row" + std::to_string(i), content_);
            row.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 100});
            rows_.push_back(&row.AddComponent<ScrollToMeOnCall>());
        }
        view_->AddComponent<Engine::UI::Animator>();
    }
    float ContentY() const { return scroll_->content->AnchoredPosition().y; }

    Engine::GameObject* view_ = nullptr;
    Engine::UI::ScrollRect* scroll_ = nullptr;
    Engine::GameObject* content_ = nullptr;
    std::vector<ScrollToMeOnCall*> rows_;
};

TEST_F(ScrollTest, ScrollToElementArrivesOnItsTargetAndAnnouncesIt) {
    Build();
    Step();
    std::vector<std::string> tags;
    DomainEvents::RegisterDomainEventHandler<ScrollToMeFinishedEvent>(
        [&tags](const ScrollToMeFinishedEvent& e) { tags.push_back(e.eventTriggerTag); });
    ScrollToMeOnCall& row = *rows_[10];  // centre at 1050 below the content's top
    row._snapToView = false;
    row._secondsToArrive = 0.5f;
    row._domainTriggerRaise = "Arrived";
    row._raiseEndAnimatorTrigger = "Bounce";
    row.BeginScroll(false);
    Step(150);
    // The row's centre (1050 below the content's top) at the viewport's pivot,
    // 150 below the viewport's top edge.
    EXPECT_FLOAT_EQ(ContentY(), 900);
    EXPECT_EQ(tags, (std::vector<std::string>{"Arrived"}));
    EXPECT_EQ(view_->GetComponent<Engine::UI::Animator>()->Triggers(), (std::vector<std::string>{"Bounce"}));
    EXPECT_EQ(scroll_->movementType, Engine::UI::MovementType::Elastic);  // restored
    EXPECT_EQ(scroll_->Velocity(), Engine::Vec2());
}

TEST_F(ScrollTest, AScrollNeverLastsLongerThanFourTimesItsSmoothingTime) {
    Build();
    Step();
    scroll_->movementType = Engine::UI::MovementType::Unrestricted;  // the target is past the end
    ScrollToMeOnCall& row = *rows_[19];
    row._snapToView = false;
    row._secondsToArrive = 1.0f;
    row.BeginScroll(false);
    Step(2);  // the two frames before it starts
    Step(230);
    const float target = 1800;
    EXPECT_GT(std::abs(ContentY() - target), 0.001f);  // still easing in after 3.8 s
    Step(15);
    EXPECT_FLOAT_EQ(ContentY(), target);  // jumped at 4 s
}

TEST_F(ScrollTest, StartingASecondScrollAbortsTheFirstWhichStillFinishes) {
    Build();
    Step();
    std::vector<std::string> tags;
    DomainEvents::RegisterDomainEventHandler<ScrollToMeFinishedEvent>(
        [&tags](const ScrollToMeFinishedEvent& e) { tags.push_back(e.eventTriggerTag); });
    rows_[5]->_domainTriggerRaise = "First";
    rows_[5]->_snapToView = false;
    rows_[15]->_domainTriggerRaise = "Second";
    rows_[15]->_snapToView = false;
    rows_[5]->BeginScroll(false);
    Step(10);
    rows_[15]->BeginScroll(false);
    Step(5);
    EXPECT_TRUE(rows_[5]->IsAborted());
    EXPECT_EQ(tags, (std::vector<std::string>{"First"}));
    Step(300);
    EXPECT_EQ(tags, (std::vector<std::string>{"First", "Second"}));
    EXPECT_FLOAT_EQ(ContentY(), 1400);
}

TEST_F(ScrollTest, ResetScrollAndScrollBinding) {
    Build();
    auto& vm = view_->AddComponent<ValueViewModel>();
    auto& reset = view_->AddComponent<ResetScrollOnPropertyChange>();
    reset.propertyName = "Number";
    auto& toggle = view_->AddComponent<ScrollBinding>();
    toggle.propertyName = "Flag";
    vm.flag = true;
    Step();
    scroll_->SetVerticalNormalizedPosition(0.995f);
    vm.RaisePropertyChanged("Number", 1);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.995f, 1e-4);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    vm.RaisePropertyChanged("Number", 2);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-4);

    vm.RaisePropertyChanged("Flag", false);
    EXPECT_FALSE(scroll_->vertical);
    vm.RaisePropertyChanged("Flag", true);
    EXPECT_TRUE(scroll_->vertical);
    EXPECT_FALSE(scroll_->horizontal);  // never scrolled horizontally: stays off
}

using ImageTest = BindingTest;

TEST_F(ImageTest, ASlicedImageNeverDestroysTheSpriteItWasGiven) {
    auto& b = Bound<ImageBinding>();
    auto& image = Target().AddComponent<Engine::UI::Image>();
    b.slicedBorders = {10, 10, 10, 10};
    auto shared = Sprite::Create(Texture2D::Create(64, 64), {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {});
    Vm().value = Engine::Value::BoxShared(shared);
    Step();
    auto shown = Engine::UI::SpriteOf(image.Sprite());
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, shared);
    EXPECT_EQ(shown->border, (Engine::UI::Vec4{10, 10, 10, 10}));
    EXPECT_EQ(image.Type(), Engine::UI::ImageType::Sliced);
    EXPECT_FALSE(shared->IsDestroyed()) << "the sender's sprite may be shown elsewhere too";

    Vm().Raise(Engine::Value::BoxShared(shared));
    EXPECT_TRUE(shown->IsDestroyed());  // the binding's own earlier copy is released
    EXPECT_FALSE(shared->IsDestroyed());
}

TEST_F(ImageTest, NullPlaceholderAlphaAndNativeSize) {
    auto& b = Bound<ImageBinding>();
    auto& image = Target().AddComponent<Engine::UI::Image>();
    auto& rect = *Target().GetComponent<Engine::UI::RectTransform>();  // a graphic brings its rectangle
    image.SetColor({1, 1, 1, 0.8f});
    b.invisibleWhenNull = true;
    b.setToNativeSize = true;
    Vm().value = Engine::Value();
    Step();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    auto placeholder = Engine::UI::SpriteOf(image.Sprite());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->texture->width, 8);
    Vm().Raise(Engine::Value::BoxShared(Texture2D::Create(120, 40)));
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
    EXPECT_EQ(rect.Size(), Engine::Vec2(120, 40));

    b.ignoreNull = true;
    Vm().Raise(Engine::Value());
    EXPECT_EQ(Engine::UI::SpriteOf(image.Sprite())->texture->width, 120);
}

TEST_F(ImageTest, NullableImageClearsAndColourBindingsApply) {
    Bound<NullableImageBinding>();
    auto& image = Target().AddComponent<Engine::UI::Image>();
    Vm().value = Engine::Value::BoxShared(Texture2D::Create(4, 4));
    Step();
    Vm().Raise(Engine::Value());
    EXPECT_TRUE(image.Sprite().IsNull());

    auto& tinted = world.CreateObject("Tinted", &Host());
    auto& graphic = tinted.AddComponent<Engine::UI::Image>();
    tinted.AddComponent<ColorBinding>().propertyName = "Value";
    auto& fill = tinted.AddComponent<ImageFillBinding>();
    fill.propertyName = "Ratio";
    Vm().value = Engine::Value::Box(Engine::Color{1, 0, 0, 1});
    Vm().ratio = 0.25f;
    Step();
    EXPECT_EQ(graphic.GetColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(graphic.FillAmount(), 0.25f);
}

TEST_F(ImageTest, ColourFromScrollViewBlendsByPosition) {
    std::optional<Engine::World::BuildScope> scope(std::in_place, world);  // created with its settings, as in a scene
    Engine::GameObject& view = Panel("Scroll", Canvas(), {100, 100});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    auto& content = world.CreateObject("Content", &view);
    auto& rect = content.AddComponent<Engine::UI::RectTransform>();
    rect.SetSizeDelta({100, 300});
    scroll.content = &rect;
    auto& vm = view.AddComponent<ValueViewModel>();
    vm.value = Engine::Value::Box(std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 0, 1, 1}});
    auto& badge = world.CreateObject("Badge", &view);
    badge.AddComponent<Engine::UI::Image>();
    auto& b = badge.AddComponent<ColorFromScrollView>();
    b.propertyName = "Value";
    b._scrollView = &scroll;
    scope.reset();
    Step();
    scroll.SetVerticalNormalizedPosition(0.25f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    const Engine::Color c = badge.GetComponent<Engine::UI::Image>()->GetColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.b, 0.5f, 1e-3);
    vm.value = Engine::Value();
    vm.RaisePropertyChanged("Value");
    EXPECT_EQ(badge.GetComponent<Engine::UI::Image>()->GetColor(), Engine::Color::White());
}

class RecordingAudio : public IAudioManager {
public:
    void Play(const std::string& clip) override { played.push_back(clip); }
    std::vector<std::string> played;
};

using EffectTest = BindingTest;

TEST_F(EffectTest, TemplateBindingKeepsReplacesAndRemovesItsInstance) {
    world.RegisterTemplate("Badge", [](Engine::GameObject&) {});
    world.RegisterTemplate("Crown", [](Engine::GameObject&) {});
    auto& b = Bound<TemplateBinding>();
    Vm().value = Engine::Value::Box(ObjectTemplate{"Badge"});
    Step();
    Engine::Ref<Engine::GameObject> first(b.Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Badge");
    EXPECT_EQ(first->Parent(), &Target());
    Vm().Raise(Engine::Value::Box(ObjectTemplate{"Badge"}));
    EXPECT_EQ(b.Instance(), first.Get());
    Vm().Raise(Engine::Value::Box(ObjectTemplate{"Crown"}));
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(b.Instance()->Name(), "Crown");
    Vm().Raise(Engine::Value());
    EXPECT_EQ(b.Instance(), nullptr);
    Step();
    EXPECT_EQ(Target().ChildCount(), 0u);
}

TEST_F(EffectTest, AudioTriggerPlaysNamedSoundsOnlyWithAudioOn) {
    auto audio = std::make_shared<RecordingAudio>();
    Duvevoze::Common::CommonServiceFactory::Register<IAudioManager>(audio);
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ViewModel>();
    auto& g = world.CreateObject("Sound", &host);
    g.AddComponent<Engine::UI::AudioSource>().clipName = "Ding";
    g.AddComponent<AudioTriggerBinding>().bindingTag = "Win";
    Step();
    Zidavo::Client::AppConfig::SetIsAudioEnabled(false);
    vm.RaiseTrigger("Win");
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 0u);
    Zidavo::Client::AppConfig::SetIsAudioEnabled(true);
    vm.RaiseTrigger("Win");
    vm.RaiseTrigger("Win");
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Ding", "Ding"}));
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 1u);  // the clip name taken once
    Duvevoze::Common::CommonServiceFactory::Unregister<IAudioManager>();
}

TEST_F(EffectTest, ParticleBindings) {
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ValueViewModel>();
    auto& g = world.CreateObject("Sparks", &host);
    auto& ps = g.AddComponent<Engine::UI::ParticleSystem>();
    auto& renderer = g.AddComponent<Engine::UI::ParticleSystemRenderer>();
    auto& velocity = g.AddComponent<ParticleEmissionVelocityBinding>();
    velocity.bindingTag = "Burst";
    auto& rate = g.AddComponent<ParticleEmissionRateBinding>();
    rate.propertyName = "Ratio";
    auto& texture = g.AddComponent<ParticleSystemTextureBinding>();
    texture.propertyName = "Value";
    vm.ratio = 12.5f;
    Step();
    EXPECT_FLOAT_EQ(ps.Emission().rateOverTime.constantMin, 12.5f);
    EXPECT_FLOAT_EQ(ps.Emission().rateOverTime.constantMax, 12.5f);
    EXPECT_FALSE(renderer.IsEnabled());  // null: hidden
    auto tex = Texture2D::Create(2, 2);
    vm.RaisePropertyChanged("Value", Engine::Value::BoxShared(tex));
    EXPECT_TRUE(renderer.IsEnabled());
    EXPECT_EQ(renderer.GetMaterial().mainTexture, tex);

    ps.Emission().enabled = false;
    vm.RaiseTrigger("Burst");
    EXPECT_FALSE(ps.Emission().enabled);
    Step();
    EXPECT_TRUE(ps.Emission().enabled);  // from the next frame
    EXPECT_TRUE(ps.InheritVelocity().enabled);
}

}  // namespace
}  // namespace KivoGUI::Testing

namespace KivoGUI::Testing {
namespace {

TEST_F(ImageTest, ButtonImageBindingSetsThePressedSprite) {
    Bound<ButtonImageBinding>();
    Target().AddComponent<Engine::UI::Button>();
    auto sprite = Sprite::Create(Texture2D::Create(16, 16), {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {});
    Vm().value = Engine::Value::BoxShared(sprite);
    Step();
    auto* swap = Target().GetComponent<Engine::UI::SpriteSwap>();
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(Engine::UI::SpriteOf(swap->spriteState.pressedSprite), sprite);
    EXPECT_TRUE(swap->spriteState.highlightedSprite.IsNull());
    Vm().Raise(5);  // neither sprite nor texture: nothing
    EXPECT_EQ(Engine::UI::SpriteOf(swap->spriteState.pressedSprite), sprite);
    Vm().Raise(Engine::Value());
    EXPECT_EQ(Engine::UI::SpriteOf(swap->spriteState.pressedSprite)->texture->width, 8);
    EXPECT_FALSE(sprite->IsDestroyed());
}

}  // namespace
}  // namespace KivoGUI::Testing

namespace KivoGUI::Testing {
namespace {

TEST_F(EffectTest, AnimatorTriggerOnlyWhileActiveAndParticleTriggersPlay) {
    auto& host = world.CreateObject("Host");
    auto& vm = host.AddComponent<ViewModel>();
    auto& g = world.CreateObject("Fx", &host);
    auto& animator = g.AddComponent<Engine::UI::Animator>();
    auto& anim = g.AddComponent<AnimatorTriggerBinding>();
    anim.bindingTag = "Win";
    anim.triggerName = "Celebrate";
    auto& ps = g.AddComponent<Engine::UI::ParticleSystem>();
    g.AddComponent<ParticleTriggerBinding>().bindingTag = "Win";
    auto& emission = g.AddComponent<ParticleEmissionTriggerBinding>();
    emission.bindingTag = "Calm";
    emission._enableEmission = false;
    Step();
    vm.RaiseTrigger("Win");
    EXPECT_EQ(animator.Triggers(), (std::vector<std::string>{"Celebrate"}));
    EXPECT_EQ(ps.PlayCount(), 1);
    vm.RaiseTrigger("Calm");
    EXPECT_EQ(ps.PlayCount(), 1);  // already playing
    EXPECT_FALSE(ps.Emission().enabled);
    g.SetActive(false);
    vm.RaiseTrigger("Win");  // trigger bindings hear it while inactive; the animator one ignores it
    EXPECT_EQ(animator.Triggers().size(), 1u);
    EXPECT_EQ(ps.PlayCount(), 2);
}

}  // namespace
}  // namespace KivoGUI::Testing

namespace KivoGUI::Testing {
namespace {

class FakeGradient : public Engine::Component, public Engine::UI::IGradientColors {
    ENGINE_CLASS(FakeGradient, Engine::Component)
public:
    void SetColorTop(Engine::Color c) override { top = c; }
    void SetColorBottom(Engine::Color c) override { bottom = c; }
    Engine::Color top, bottom;
};

TEST_F(ImageTest, GradientBindingSetsBothColoursAndRebuildsTheGraphic) {
    Bound<GradientEffectBinding>();
    auto& image = Target().AddComponent<Engine::UI::Image>();
    auto& gradient = Target().AddComponent<FakeGradient>();
    Vm().value = Engine::Value::Box(std::vector<Engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 1}});
    const int dirty = image.VerticesDirtyCount();
    Step();
    EXPECT_EQ(gradient.top, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.bottom, (Engine::Color{0, 1, 0, 1}));
    EXPECT_GT(image.VerticesDirtyCount(), dirty);
    Vm().Raise("not colours");
    EXPECT_EQ(gradient.bottom, Engine::Color::White());
}

TEST_F(ImageTest, CanvasOrderTakesIntegersOnly) {
    Bound<CanvasOrderBinding>();
    auto& canvas = Target().AddComponent<Engine::UI::Canvas>();
    Vm().value = 7;
    Step();
    EXPECT_EQ(canvas.SortingOrder(), 7);
    Vm().Raise("8");
    EXPECT_EQ(canvas.SortingOrder(), 7);
    EXPECT_TRUE(Warned("Error processing property change in PropertyBinding"));
}

}  // namespace
}  // namespace KivoGUI::Testing
