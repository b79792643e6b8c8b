/*
 * Turns a bound list of values into child cards and keeps them in order while the pile is dragged,
 * popped or refilled. ReceiveValue() builds the pile, putting each new card at child 0, so the
 * first value ends up as the last child, in front. _nextValue counts the values already used, and
 * _newElement refers to the back card. Most changes end in Layout(), which spaces the cards and
 * lets only the front one be dragged. FloatBack() clears _allowInternalLayout while it moves the
 * front card itself, and _preventAllEdits stops layout, fading and new floats altogether.
 */
#include "ui/widgets/scrolling/FadeStack.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/bindings/collection/ValueSequence.h"
#include "ui/framework/commands/Drag.h"

namespace Zidavo::Client {

void FadeStack::OnFirstFrame() {
    PropertyBinding::OnFirstFrame();
    // Only the first problem is told; the stack goes on working.
    Engine::Console& console = GetWorld().GetConsole();
    if (_newElementTemplate.empty() || !GetWorld().HasTemplate(_newElementTemplate))
        console.LogError("FadeStack is missing its new element template", this);
    else if (_elementOffset == 0.0f)
        console.LogError("Element offset must be specified for FadeStack", this);
    else if (_stackSize == 0)
        console.LogError("Stack size must be specified for FadeStack", this);
}

void FadeStack::SetAlpha(Engine::GameObject& card, float alpha) {
    if (auto* group = card.GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(alpha);
}

void FadeStack::ReceiveValue(const Engine::Value& value) {
    std::vector<Engine::Value> values;
    // A value that is not a sequence only clears the flag; the cards of the earlier list stay up
    // and _values is untouched.
    if (!KivoGUI::ValueSequence::TryGet(value, values)) {
        _hasValuesRemaining = false;
        return;
    }
    _hasValuesRemaining = true;
    _values = std::move(values);
    _nextValue = 0;
    // Old cards must go before new ones are made: InstantiateElementOrGetLast() falls back to
    // child 0 and Layout() works on all children, so leftovers would be taken for part of the new
    // pile.
    if (_hasReceivedData) {
        for (auto& card : _instantiatedElements)
            if (card) GetWorld().DestroyImmediate(*card);
        _instantiatedElements.clear();
        _newElement = nullptr;
    } else {
        _hasReceivedData = true;
    }
    // With _stackSize 3 and five values, values 0 to 2 show at alpha 1 and value 3 waits at alpha
    // 0. With two values, the third call makes nothing and _newElement becomes the back card,
    // still at alpha 1.
    for (int i = 0; i < _stackSize; ++i) InstantiateElementOrGetLast(1.0f);
    _newElement = InstantiateElementOrGetLast(0.0f);
    Layout();
}

Engine::UI::RectTransform* FadeStack::InstantiateElementOrGetLast(float initialAlpha) {
    Engine::GameObject& self = GetGameObject();
    Engine::GameObject* copy = nullptr;
    if (_nextValue < _values.size()) copy = GetWorld().Instantiate(_newElementTemplate, &self);
    if (copy == nullptr) {
        // Values used up (or no template): the back card waits from now on.
        if (self.ChildCount() > 0) return self.Child(0)->GetComponent<Engine::UI::RectTransform>();
        _hasValuesRemaining = false;
        return nullptr;
    }
    const Engine::Value& value = _values[_nextValue++];
    _instantiatedElements.emplace_back(copy);
    auto* rect = copy->GetComponent<Engine::UI::RectTransform>();
    if (rect) rect->SetAnchoredPosition(_newElementPositionOffset);
    // Child 0 is the back, so each later value goes behind the ones before it.
    copy->SetSiblingIndex(0);
    SetAlpha(*copy, initialAlpha);
    if (auto* drag = copy->GetComponent<KivoGUI::Drag>()) drag->SetDragContainer(_dragContainer.Get());
    if (auto* vm = copy->GetComponent<KivoGUI::ViewModel>()) vm->SetData(value);
    return rect;
}

void FadeStack::SetPushElementAmount(float amount) {
    if (_preventAllEdits) return;
    _pushElementAmount = std::clamp(amount, 0.0f, 1.0f);
    // With no more than _stackSize children, _newElement is a card that already shows fully and
    // must not be faded.
    if (_newElement && static_cast<int>(GetGameObject().ChildCount()) > _stackSize)
        SetAlpha(_newElement->GetGameObject(), _pushElementAmount);
    Layout();
}

void FadeStack::Pop() {
    Engine::GameObject& self = GetGameObject();
    if (_newElement) {
        SetAlpha(_newElement->GetGameObject(), 1.0f);
        _pushElementAmount = 0.0f;
        // The replacement is made before the front card goes: with three shown and one waiting,
        // the count runs from 4 to 5 and back to 4. Once the values are used up this returns child
        // 0 again, and each Pop() shrinks the pile by one.
        _newElement = InstantiateElementOrGetLast(0.0f);
        if (self.ChildCount() > 0) {
            Engine::GameObject* front = self.Child(self.ChildCount() - 1);
            // The last card is back and front at once. Forgetting it here also lets the check at
            // the end clear _hasValuesRemaining.
            if (_newElement && &_newElement->GetGameObject() == front) _newElement = nullptr;
            std::erase_if(_instantiatedElements, [front](const auto& r) { return r.Get() == front; });
            GetWorld().DestroyImmediate(*front);
        }
    }
    if (!_newElement) _hasValuesRemaining = false;
    Layout();
}

// Forbidding edits turns off the drag of each child at once. Allowing them again only lifts the
// flag; dragging comes back with the next Layout().
void FadeStack::AllowLayout(bool allow) {
    _preventAllEdits = !allow;
    if (allow) return;
    for (Engine::GameObject* child : GetGameObject().Children())
        if (auto* drag = child->GetComponent<KivoGUI::Drag>()) drag->SetEnabled(false);
}

std::optional<float> FadeStack::WaitingCardAlpha() const {
    const Engine::GameObject& self = GetGameObject();
    if (!_newElement || static_cast<int>(self.ChildCount()) <= _stackSize) return std::nullopt;
    const auto* group = _newElement->GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
    return group ? std::optional<float>(group->Alpha()) : std::nullopt;
}

KivoGUI::ViewModel* FadeStack::Current() const {
    const Engine::GameObject& self = GetGameObject();
    if (self.ChildCount() == 0) return nullptr;
    return self.Child(self.ChildCount() - 1)->GetComponent<KivoGUI::ViewModel>();
}

void FadeStack::FloatFrameBackToFront() {
    if (_preventAllEdits) return;
    _pushElementAmount = 0.0f;
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(FloatBack());
}

Engine::Routine FadeStack::FloatBack() {
    if (!_allowInternalLayout) co_return;  // one float at a time
    // Until this is true again, a call to Layout() moves no card, leaves _latestDragPos alone and
    // keeps the drags disabled.
    _allowInternalLayout = false;
    Engine::GameObject& self = GetGameObject();
    if (self.ChildCount() == 0) {
        _allowInternalLayout = true;
        co_return;
    }
    // Held as a Ref and tested after each wait, because Pop() or ReceiveValue() can destroy the
    // card between frames.
    Engine::Ref<Engine::UI::RectTransform> card =
        self.Child(self.ChildCount() - 1)->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vec2 start = _latestDragPos;
    const Engine::Vec2 goal =
        _newElementPositionOffset + Engine::Vec2{0, -_elementOffset * static_cast<float>(self.ChildCount())};
    float elapsed = 0.0f;
    for (;;) {
        elapsed += GetWorld().GetTime().DeltaTime();
        if (elapsed >= FloatSeconds) break;
        // The square root starts fast and slows down: after 0.025 of the 0.1 seconds the card is
        // sqrt(0.25), or half, of the way.
        if (card) card->SetAnchoredPosition(start + (goal - start) * std::sqrt(elapsed / FloatSeconds));
        co_await Engine::WaitFrame();
    }
    if (card) card->SetAnchoredPosition(_newElementPositionOffset);
    _allowInternalLayout = true;
    ++_floatsFinished;
    Layout();
}

void FadeStack::Layout() {
    Engine::GameObject& self = GetGameObject();
    const std::size_t n = self.ChildCount();
    if (_preventAllEdits || n == 0) return;
    auto rectOf = [&](std::size_t i) { return self.Child(i)->GetComponent<Engine::UI::RectTransform>(); };
    // Taken before the loop below moves anything, so that FloatBack() starts from where the front
    // card last was.
    if (_allowInternalLayout)
        if (auto* front = rectOf(n - 1)) _latestDragPos = front->AnchoredPosition();
    // Runs from back to front because each card is placed from the one behind it. With an offset
    // of 20 and child 0 at y 0, the next three land at -20, -40 and -60. Child 0 is the anchor and
    // is not moved.
    for (std::size_t i = 1; i < n; ++i) {
        Engine::GameObject* child = self.Child(i);
        const auto* drag = child->GetComponent<KivoGUI::Drag>();
        const bool dragged = drag != nullptr && drag->IsDragging();
        auto* rect = rectOf(i);
        const auto* behind = rectOf(i - 1);
        if (_allowInternalLayout && !dragged && rect && behind)
            rect->SetAnchoredPosition(behind->AnchoredPosition() + Engine::Vec2{0, -_elementOffset});
    }
    for (std::size_t i = 0; i < n; ++i)
        if (auto* drag = self.Child(i)->GetComponent<KivoGUI::Drag>())
            drag->SetEnabled(i == n - 1 && _allowInternalLayout);
}

}  // namespace Zidavo::Client
