/*
 * Shows a text by cloning a template under a canvas, then leaves the clone to a coroutine that
 * waits, plays its leaving transition and destroys it. ShowToast claims a slot and raises the
 * active count; Expire later gives both back, so the two must stay paired. The early returns in
 * ShowToast all come before the slot is taken, so a failed attempt leaves no gap in the stack.
 */
#include "ui/framework/toasts/Toaster.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/toasts/ToastViewModel.h"

namespace KivoGUI {

void Toaster::OnFirstFrame() {
    Component::OnFirstFrame();
    LoadTemplate();
}

bool Toaster::LoadTemplate() {
    // Only success is remembered, so a template that appears after the first frame is still found
    // by a later ShowToast.
    if (!templateLoaded_) templateLoaded_ = GetWorld().HasTemplate(TemplateName);
    return templateLoaded_;
}

std::size_t Toaster::TakeSlot() {
    // With slots {true, false, true} this returns 1. The vector never shrinks, which keeps the
    // indexes held by waiting routines valid.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) {
            slots_[i] = true;
            return i;
        }
    slots_.push_back(true);
    return slots_.size() - 1;
}

void Toaster::ShowToast(const std::string& text) {
    Engine::World& world = GetWorld();
    if (!toastCanvas_) toastCanvas_ = world.FindObjectOfType<Engine::UI::Canvas>();
    Engine::UI::Canvas* canvas = toastCanvas_.Get();
    if (canvas == nullptr) {
        world.GetConsole().LogWarning("No canvas to show a toast on", this);
        return;
    }
    if (!LoadTemplate()) {
        world.GetConsole().LogError(std::string("Toast template '") + TemplateName + "' is missing", this);
        return;
    }
    Engine::GameObject* object = world.Instantiate(TemplateName, nullptr);
    if (object == nullptr) return;
    object->SetParent(&canvas->GetGameObject(), false);
    auto* toast = object->GetComponent<ToastViewModel>();
    if (toast == nullptr) toast = &object->AddComponent<ToastViewModel>();

    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Ensure(*object);
    const float canvasWidth = canvas->GetRectTransform().Size().x;
    const float toastHeight = rect.Size().y;
    const std::size_t slot = TakeSlot();
    // Subtracting YMin places the bottom edge rather than the pivot: height 40 with YMin -20 in
    // slot 2 gives 2 * 44 + 30 + 20 = 138.
    object->GetTransform().SetPosition(
        {canvasWidth * 0.5f, static_cast<float>(slot) * (toastHeight + Spacing) + BottomMargin - rect.GetRect().YMin()});
    rect.SetAnchoredPosition({0.0f, rect.AnchoredPosition().y});

    toast->SetText(text);
    toast->Transition(nullptr, false);
    StartRoutine(Expire(Engine::Ref<ToastViewModel>(toast), slot));
    ++numActiveToasts_;
}

Engine::Routine Toaster::Expire(Engine::Ref<ToastViewModel> toast, std::size_t slot) {
    const int sceneAtStart = GetWorld().ActiveScene().Handle();
    co_await Engine::WaitSeconds(LifeSeconds);
    // The reference is tested again after each wait, since the toast may be destroyed while the
    // routine is suspended.
    if (GetWorld().ActiveScene().Handle() == sceneAtStart && toast) {
        toast->TransitionOut(false);
        // Bound to a local: GCC 12 destroys a co_awaited temporary (and its captures) twice.
        auto leaving = Engine::WaitWhile([toast] { return toast && toast->IsTransitioning(); });
        co_await leaving;
        if (toast) toast->GetGameObject().Destroy();
    }
    // After a scene change the toast went with its scene.
    if (slot < slots_.size()) slots_[slot] = false;
    --numActiveToasts_;
}

}  // namespace KivoGUI
