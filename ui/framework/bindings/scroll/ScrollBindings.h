#pragma once
// Scroll bindings: ScrollBinding switches the axes a scroll view scrolled
// along at its first frame on and off by a value (the on/off test of
// ActiveBinding); ResetScrollOnPropertyChange puts a vertical list back to its
// top on every change of its property.
#include <optional>

#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace KivoGUI {

class ScrollBinding : public PropertyBinding {
    ENGINE_CLASS(ScrollBinding, PropertyBinding)
public:
    bool _inverse = false;
    virtual bool ConvertValue(const Engine::Value& val);

protected:
    void OnFirstFrame() override;
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _targetScrollView;
    std::optional<bool> _previousValue;
    bool initialHorizontal = false;
    bool initialVertical = false;
};

class ResetScrollOnPropertyChange : public PropertyBinding {
    ENGINE_CLASS(ResetScrollOnPropertyChange, PropertyBinding)
protected:
    void ReceiveValue(const Engine::Value& val) override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _scrollView;
};

}  // namespace KivoGUI
