#include "engine/Input.h"

namespace Engine {

namespace {
bool ValidButton(int b) { return b >= 0 && b < Input::MouseButtonCount; }
}  // namespace

bool Input::GetMouseButton(int button) const { return ValidButton(button) && current_.buttons[button]; }

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && current_.buttons[button] && !previous_.buttons[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && !current_.buttons[button] && previous_.buttons[button];
}

std::size_t Input::TouchCount() const {
    if (!multiTouch_ && current_.touches.size() > 1) return 1;
    return current_.touches.size();
}

Touch Input::GetTouch(std::size_t index) const {
    if (index >= TouchCount()) return {};
    return current_.touches[index];
}

bool Input::GetKey(KeyCode key) const {
    auto k = static_cast<std::size_t>(key);
    return k < KeyCount && current_.keys[k];
}

bool Input::GetKeyDown(KeyCode key) const {
    auto k = static_cast<std::size_t>(key);
    return k < KeyCount && current_.keys[k] && !previous_.keys[k];
}

bool Input::GetKeyUp(KeyCode key) const {
    auto k = static_cast<std::size_t>(key);
    return k < KeyCount && !current_.keys[k] && previous_.keys[k];
}

void Input::SetMouseButton(int button, bool down) {
    if (ValidButton(button)) pending_.buttons[button] = down;
}

void Input::SetKey(KeyCode key, bool down) {
    auto k = static_cast<std::size_t>(key);
    if (k < KeyCount) pending_.keys[k] = down;
}

void Input::PressKey(KeyCode key) {
    auto k = static_cast<std::size_t>(key);
    if (k < KeyCount) pressQueued_[k] = true;
}

void Input::BeginFrame() {
    previous_ = current_;
    current_ = pending_;
    pending_.scrollDelta = {};
    for (std::size_t k = 0; k < KeyCount; ++k) {
        if (releaseQueued_[k]) releaseQueued_[k] = false;  // a press from the last frame ends now
        if (pressQueued_[k]) {
            current_.keys[k] = true;
            pressQueued_[k] = false;
            releaseQueued_[k] = true;
        }
    }
    mousePresent_ = current_.mousePresent;
    mousePosition_ = current_.mousePosition;
}

}  // namespace Engine
