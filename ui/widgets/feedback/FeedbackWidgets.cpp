#include "ui/widgets/feedback/FeedbackWidgets.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/bindings/active/ActiveBinding.h"
#include "ui/framework/bindings/effect/EffectBindings.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "ui/framework/segues/ConcreteSegues.h"
#include "ui/framework/toasts/Toaster.h"
#include "ui/framework/toasts/ToastViewModel.h"
#include "ui/widgets/animation/LoopingEffects.h"
#include "ui/widgets/animation/TimedBehaviours.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

void RegisterFeedbackTemplates(Engine::World& world) {
    world.RegisterTemplate(ToasterManager::TemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 100});
        root.AddComponent<AchievementToastViewModel>();
        root.AddComponent<KivoGUI::FoldSegue>().segueTime = ToastFoldSeconds;
        // What the toast says: its title, the name of the gain, the longer
        // line, the prize's count and picture.
        for (const char* line : {"Title", "Name", "Description", "PrizeCount"}) KivoGUI::AddBoundText(world, root, line);
        KivoGUI::AddBoundImage(world, root, "PrizeTexture");
        // What the player's finger finds on it: the strip itself (to the
        // awards), a close button on every kind, and the button of its kind:
        // a ranked game's rematch, the scratchers, the event rewards.
        KivoGUI::AddCommandPart(world, root, "OnTapToast").AddComponent<Engine::UI::Image>();
        KivoGUI::AddCommandButton(world, root, "Dismiss");
        KivoGUI::AddCommandButton(world, root, "Rematch").AddComponent<KivoGUI::IntEqualActiveBinding>()._targetInt =
            static_cast<int>(ToastType::RankedGameOver);
        KivoGUI::AddCommandButton(world, root, "Scratch").AddComponent<KivoGUI::IntEqualActiveBinding>()._targetInt =
            static_cast<int>(ToastType::Scratcher);
        // The two event kinds (2 and 3) share one button.
        Engine::GameObject& eventButtons = KivoGUI::AddPart(world, root, "EventButtons");
        eventButtons.AddComponent<KivoGUI::InGreaterActiveBinding>()._targetInt = static_cast<int>(ToastType::EventCurrencyEarned) - 1;
        KivoGUI::AddCommandButton(world, eventButtons, "EventsPage").AddComponent<KivoGUI::IntLessActiveBinding>()._targetInt =
            static_cast<int>(ToastType::EventReward) + 1;
        for (const char* shownBy : {"Rematch", "Scratch", "EventButtons", "EventButtons/EventsPage"})
            root.Find(shownBy)->GetComponent<KivoGUI::ActiveBinding>()->propertyName = "CurrentTypeValue";
        // A shine over the strip as a run of toasts comes in: it fades after a
        // second and is gone before the first toast leaves (the view, made
        // afresh for each run, carries the follow-on toasts without it).
        Engine::GameObject& shine = world.CreateObject("Shine", &root);
        shine.AddComponent<Engine::UI::RectTransform>();
        shine.AddComponent<Engine::UI::Image>();
        shine.AddComponent<GraphicFadeOut>();
        shine.AddComponent<DestroyLater>()._secondsToLive = ToastShineSeconds;
    });
    // The framework's plain text toast: a strip with one line bound to its "Text".
    world.RegisterTemplate(KivoGUI::Toaster::TemplateName, [&world](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 100});
        root.AddComponent<KivoGUI::ToastViewModel>();
        Engine::GameObject& line = world.CreateObject("Text", &root);
        line.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({560, 80});
        line.AddComponent<Engine::UI::Text>();
        line.AddComponent<KivoGUI::TextBinding>().propertyName = "Text";
    });
}

void AddFeedbackWidgets(Engine::Scene& scene) {
    // The busy overlay: a spinner with the line of the oldest wait under it;
    // its panel's animator comes in and goes out on the view model's "In" and
    // "Out" triggers.
    Engine::World& world = scene.GetWorld();
    Engine::GameObject& overlay = scene.CreateObject("IndeterminateOperations");
    overlay.AddComponent<Engine::UI::RectTransform>();
    overlay.AddComponent<IndeterminateOperationsViewModel>();
    Engine::GameObject& panel = world.CreateObject("Panel", &overlay);
    panel.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({600, 300});
    auto& animator = panel.AddComponent<Engine::UI::Animator>();
    for (const char* trigger : {"In", "Out"}) {
        animator.AddTriggerTransition(trigger, trigger);
        auto& binding = panel.AddComponent<KivoGUI::AnimatorTriggerBinding>();
        binding.bindingTag = trigger;
        binding.triggerName = trigger;
    }
    Engine::GameObject& spinner = world.CreateObject("Spinner", &panel);
    spinner.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({120, 120});
    spinner.AddComponent<Engine::UI::Image>();
    spinner.AddComponent<SimpleRotor>()._degreesPerSecond = -360.0f;
    Engine::GameObject& line = world.CreateObject("Text", &panel);
    line.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({560, 80});
    line.AddComponent<Engine::UI::Text>();
    line.AddComponent<KivoGUI::TextBinding>().propertyName = "OperationText";
    scene.CreateObject("Toasts").SetTag(ToasterManager::HostTag);
}

}  // namespace Zidavo::Client
