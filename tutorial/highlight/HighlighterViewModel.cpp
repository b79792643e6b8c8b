#include "tutorial/highlight/HighlighterViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void HighlighterViewModel::Describe(Engine::ClassBuilder<HighlighterViewModel>& c) {
    c.Namespace("Zidavo.Client");
}

void HighlighterViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    CommonServiceFactory::Register<HighlighterViewModel>(*this);
}

void HighlighterViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<HighlighterViewModel>(*this);
    KivoGUI::ViewModel::OnTeardown();
}

Engine::UI::RectTransform* HighlighterViewModel::CurrentTarget() const { return _currentTarget.Get(); }

void HighlighterViewModel::Highlight(Engine::UI::RectTransform* target) { Highlight(target, DefaultShadeColor, 0.0f); }

void HighlighterViewModel::Highlight(Engine::UI::RectTransform* target, Engine::Color shadeColor, float margin) {
    (void)target;
    (void)shadeColor;
    (void)margin;
}

void HighlighterViewModel::Clear() { _currentTarget = {}; }

void HighlighterViewModel::OnLateFrame() { KivoGUI::ViewModel::OnLateFrame(); }

void HighlighterViewModel::PositionShades() {}

}  // namespace Zidavo::Client
