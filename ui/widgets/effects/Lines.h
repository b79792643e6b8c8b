#pragma once
// Thin straight lines between two UI elements, drawn after the UI camera has
// rendered each frame.
//   SimpleLine          one line: its two end objects and the materials of
//                       its three one-pixel rows (bottom, middle, top; a row
//                       without material is not drawn); it joins the renderer
//                       while enabled and while its screen is not leaving
//   SimpleLineRenderer  on the UI camera: draws every line it holds, in the
//                       order they came, one batch per row; registered as a
//                       service once it knows the height of a screen pixel
// The ends' positions are read at every draw, so lines follow moving
// elements; drawing allocates nothing.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Material.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

class SimpleLine;

class SimpleLineRenderer : public Engine::Component {
    ENGINE_CLASS(SimpleLineRenderer, Engine::Component)
public:
    // Appends the line unless it is already held.
    void AddLine(SimpleLine& line);
    void RemoveLine(SimpleLine& line);
    std::size_t LineCount() const { return _lines.size(); }
    bool Holds(const SimpleLine& line) const;
    // The height of one screen pixel in world units (0 until known).
    float WorldYPerPixel() const { return _worldYPerPixel; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    // From the root canvas's world corners and the screen's pixel height;
    // kept as it was when either is missing or has no height.
    void ComputeWorldYPerPixel();
    void Draw();

    float _worldYPerPixel = 0.0f;
    std::vector<Engine::Ref<SimpleLine>> _lines;
    bool _registered = false;
    Engine::Subscription _afterRender;
    Engine::Subscription _layoutChanged;
};

class SimpleLine : public Engine::Component {
    ENGINE_CLASS(SimpleLine, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> _start;
    Engine::Ref<Engine::GameObject> _end;
    std::shared_ptr<Engine::UI::Material> _lineMaterialTop;
    std::shared_ptr<Engine::UI::Material> _lineMaterialMiddle;
    std::shared_ptr<Engine::UI::Material> _lineMaterialBottom;

    // The screen the line belongs to (found when first enabled), or none.
    KivoGUI::ViewModel* OwningViewModel() const { return _owningViewModel.Get(); }
    // Draws the rows (the renderer calls it), each moved by ± one pixel height.
    void Render(float worldYPerPixel);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    Engine::Routine AddWhenRendererExists();
    void FindOwningViewModel();

    Engine::Ref<KivoGUI::ViewModel> _owningViewModel;
    Engine::RoutineHandle _waitForRenderer;
    Engine::Subscription _onTransitionIn;
    Engine::Subscription _onTransitionOut;
};

}  // namespace Zidavo::Client
