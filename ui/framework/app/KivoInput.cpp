/*
 * Answers pointer queries from the world's input, and remembers the last lone touch as the
 * position to report when there is neither a mouse nor a single touch.
 */
#include "ui/framework/app/KivoInput.h"

#include "engine/World.h"

namespace KivoGUI {

void KivoInput::OnFrame() {
    Component::OnFrame();
    const Engine::Input& input = GetWorld().GetInput();
    // Recorded every frame, so the position after a finger lifts is recent even if nobody asked
    // while it was down.
    if (input.TouchCount() == 1) previousSingleTouchPos_ = input.GetTouch(0).position;
}

bool KivoInput::IsPointerDown() const {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.MousePresent()) return input.GetMouseButton(0);
    return input.TouchCount() == 1;
}

Engine::Vec2 KivoInput::PointerPos() const {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.MousePresent()) return input.MousePosition();
    if (input.TouchCount() == 1) {
        previousSingleTouchPos_ = input.GetTouch(0).position;
        return previousSingleTouchPos_;
    }
    return previousSingleTouchPos_;
}

}  // namespace KivoGUI
