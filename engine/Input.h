#pragma once
// Pointer input (mouse and touches) and keys (the back key), as seen by the
// current frame. Tests inject state with the Set.../Press... calls; injected
// state takes effect at the start of the next frame, where the engine works
// out the "down this frame" / "up this frame" edges.
//
//   input.SetMousePresent(true);
//   input.SetMousePosition({100, 200});
//   input.SetMouseButton(0, true);
//   world.Step(1.0f / 60);        // GetMouseButtonDown(0) is true in this frame
//   input.PressKey(Engine::KeyCode::Back);
//   world.Step(1.0f / 60);        // GetKeyDown(Back) true; released next frame
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Back is the hardware/system back key (Escape on a keyboard); D is the
// letter key that opens the platform's debug menu in development builds.
enum class KeyCode { Back, Return, Space, Tab, Backspace, D, Count };

class Input {
public:
    static constexpr int MouseButtonCount = 3;

    // --- Reading (state of the current frame) ---------------------------
    bool MousePresent() const { return mousePresent_; }
    Vec2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The wheel's movement in this frame (zero in frames without one).
    Vec2 MouseScrollDelta() const { return current_.scrollDelta; }

    // With multi-touch off only the first touch is reported.
    std::size_t TouchCount() const;
    Touch GetTouch(std::size_t index) const;
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // --- Injection (applies from the next frame) ------------------------
    void SetMousePresent(bool present) { pending_.mousePresent = present; }
    void SetMousePosition(Vec2 position) { pending_.mousePosition = position; }
    void SetMouseButton(int button, bool down);
    // One wheel movement, reported in the next frame only.
    void SetMouseScrollDelta(Vec2 delta) { pending_.scrollDelta = delta; }
    void SetTouches(std::vector<Touch> touches) { pending_.touches = std::move(touches); }
    void ClearTouches() { pending_.touches.clear(); }
    void SetKey(KeyCode key, bool down);
    // Down in the next frame, up in the frame after.
    void PressKey(KeyCode key);

    // Engine: called at the start of each frame.
    void BeginFrame();

private:
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
    struct State {
        bool mousePresent = false;
        Vec2 mousePosition;
        std::array<bool, MouseButtonCount> buttons{};
        Vec2 scrollDelta;
        std::vector<Touch> touches;
        std::array<bool, KeyCount> keys{};
    };
    State pending_;
    State current_;
    State previous_;
    std::array<bool, KeyCount> pressQueued_{};   // PressKey: goes down next frame
    std::array<bool, KeyCount> releaseQueued_{};  // ... and up the frame after
    bool mousePresent_ = false;
    Vec2 mousePosition_;
    bool multiTouch_ = true;
};

}  // namespace Engine
