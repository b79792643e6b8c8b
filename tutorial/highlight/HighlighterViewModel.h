#pragma once
// The tutorial board's highlighter: eight shade panels laid in a ring round a
// target element, following it while it moves. Inactive until the first
// Highlight and after Clear. Registered in the service registry as itself
// while it exists:
//
//   if (auto* h = FindService<HighlighterViewModel>()) h->Highlight(scoreCell);
//   ...
//   h->Clear();
#include <array>
#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Vec3.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

class HighlighterViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(HighlighterViewModel, KivoGUI::ViewModel)
public:
    static constexpr int PanelCount = 8;
    static constexpr Engine::Color DefaultShadeColor{0.0f, 0.0f, 0.0f, 0.35f};

    static void Describe(Engine::ClassBuilder<HighlighterViewModel>& c);

    // Scene setting: the eight panels, positions 0 to 7 round the target
    // (0 top left, 1 top, 2 top right, 3 left, 4 right, 5 bottom left,
    // 6 bottom, 7 bottom right).
    std::array<Engine::Ref<Engine::UI::RectTransform>, PanelCount> _panels;

    void Highlight(Engine::UI::RectTransform* target);
    // The same target again keeps its first colour and margin.
    void Highlight(Engine::UI::RectTransform* target, Engine::Color shadeColor, float margin);
    void Clear();

    Engine::UI::RectTransform* CurrentTarget() const;
    float CurrentMargin() const { return _currentMargin; }
    // How often the ring was laid out (a still target costs none per frame).
    int LayoutCount() const { return _layoutCount; }

protected:
    void OnCreated() override;
    void OnTeardown() override;
    void OnLateFrame() override;

private:
    void PositionShades();

    std::array<Engine::Ref<Engine::UI::Graphic>, PanelCount> _panelImages;
    Engine::Ref<Engine::UI::RectTransform> _currentTarget;
    std::optional<Engine::UI::Vec3> _currentTargetPos;
    float _currentMargin = 0.0f;
    int _layoutCount = 0;
};

}  // namespace Zidavo::Client
