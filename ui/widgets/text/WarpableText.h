#pragma once
// WarpableText: a styled text whose characters are bent along a curve, for
// arched titles and banners. After the label has generated its quads for the
// pre-render stage, each visible character's quad is lifted or lowered by the
// curve's height at its place across the text (time 0 at the left of the
// text bounds, 1 at the right) times the curve scale (the number of
// characters times scaleMultiplierPerCharacter), and turned to the curve's
// slope there; the label then uploads the changed quads. With warping off
// the label renders as usual.
//
// The curve holds its end keys' values outside its key range. A text whose
// bounds have no width (no visible character has any size) is not warped.
#include "engine/Routine.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/animations/AnimationCurve.h"

namespace Zidavo::Client {

class WarpableText : public Engine::UI::StyledText {
    ENGINE_CLASS(WarpableText, Engine::UI::StyledText)
public:
    bool enableVertexWarping = true;
    // An arch: both ends one curve-scale unit below the middle.
    KivoGUI::AnimationCurve vertexCurve{{{0.0f, -1.0f}, {0.5f, 0.0f}, {1.0f, -1.0f}}};
    float scaleMultiplierPerCharacter = 1.0f;

    void Rebuild(Engine::UI::CanvasUpdate update) override;

protected:
    void OnActivated() override;

private:
    Engine::Routine RebuildNextFrame();
    void WarpText();
};

}  // namespace Zidavo::Client
