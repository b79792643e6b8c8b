#pragma once
// FadeStack: the values of a bound collection as a pile of cards. A few
// cards show fully, a fixed step apart, the front one (the last child) can be
// dragged, and one more waits at the back (child 0) fully transparent. The
// screen fades the waiting card in while the front card is dragged away
// (PushElementAmount), takes the front card with Pop(), or floats it back
// with FloatFrameBackToFront(). Each card is a copy of a template whose view
// model receives the card's value.
//
//   auto& stack = pile.AddComponent<FadeStack>();
//   stack.propertyName = "Suggestions";   // a collection property
//   stack._newElementTemplate = "SuggestionCard";
//   stack._elementOffset = 20;  stack._stackSize = 3;
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace Zidavo::Client {

class FadeStack : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(FadeStack, KivoGUI::PropertyBinding)
public:
    static constexpr float FloatSeconds = 0.1f;

    // --- Settings ---------------------------------------------------------
    std::string _newElementTemplate;  // a registered template
    float _elementOffset = 0.0f;      // must not be 0
    int _stackSize = 0;               // must not be 0
    Engine::Ref<Engine::UI::RectTransform> _dragContainer;
    Engine::Vec2 _newElementPositionOffset;

    float PushElementAmount() const { return _pushElementAmount; }
    void SetPushElementAmount(float amount);
    void Pop();
    void FloatFrameBackToFront();
    void AllowLayout(bool allow);
    KivoGUI::ViewModel* Current() const;
    bool HasValuesRemaining() const { return _hasValuesRemaining; }
    void SetHasValuesRemaining(bool v) { _hasValuesRemaining = v; }
    bool HasReceivedData() const { return _hasReceivedData; }
    // How far the transparent card at the back shows through, when there is
    // one (the pile holds more cards than it shows fully); none once the
    // values are used up and the back card itself waits fully visible.
    std::optional<float> WaitingCardAlpha() const;
    // Floats of the front card that have come to rest in its front slot.
    int FloatsFinished() const { return _floatsFinished; }

    void ReceiveValue(const Engine::Value& value) override;

protected:
    void OnFirstFrame() override;

private:
    Engine::UI::RectTransform* InstantiateElementOrGetLast(float initialAlpha);
    void Layout();
    Engine::Routine FloatBack();
    static void SetAlpha(Engine::GameObject& card, float alpha);

    std::vector<Engine::Value> _values;
    std::size_t _nextValue = 0;
    std::vector<Engine::Ref<Engine::GameObject>> _instantiatedElements;
    Engine::Ref<Engine::UI::RectTransform> _newElement;
    float _pushElementAmount = 0.0f;
    bool _allowInternalLayout = true;
    bool _preventAllEdits = false;
    Engine::Vec2 _latestDragPos;
    bool _hasValuesRemaining = false;
    bool _hasReceivedData = false;
    int _floatsFinished = 0;
};

}  // namespace Zidavo::Client
