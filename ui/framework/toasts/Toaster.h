#pragma once
// Toaster: short text toasts that stack up from the bottom of the screen and
// leave after five seconds. A toast is an instance of the template
// "Kivo.Toast" (a ToastViewModel with a rectangle) under the toast canvas.
//
// Stacking: each toast takes the lowest free slot n (counting from 0) and
// stands 30 + n * (toast height + 4) canvas units above the bottom, centred.
// A slot frees when its toast leaves, so a new toast fills the gap instead of
// landing on top of a toast that is still shown.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/app/IKivoApplication.h"


namespace KivoGUI {

class ToastViewModel;

class Toaster : public Engine::Component, public IToaster {
    ENGINE_CLASS(Toaster, Engine::Component)
public:
    static constexpr const char* TemplateName = "Kivo.Toast";
    static constexpr float LifeSeconds = 5.0f;
    static constexpr float BottomMargin = 30.0f;
    static constexpr float Spacing = 4.0f;

    void ShowToast(const std::string& text) override;

    Engine::UI::Canvas* ToastCanvas() const { return toastCanvas_.Get(); }
    void SetToastCanvas(Engine::UI::Canvas* canvas) { toastCanvas_ = canvas; }
    int NumActiveToasts() const { return numActiveToasts_; }

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine Expire(Engine::Ref<ToastViewModel> toast, std::size_t slot);
    std::size_t TakeSlot();
    bool LoadTemplate();

    bool templateLoaded_ = false;
    int numActiveToasts_ = 0;
    std::vector<bool> slots_;  // true while a toast stands in that slot
    Engine::Ref<Engine::UI::Canvas> toastCanvas_;
};

}  // namespace KivoGUI
