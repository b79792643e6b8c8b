/*
 * Turns the engine's component hooks into lines of text that a test can compare in order. Most
 * overrides pass their name and a matching optional callback to one recording method, which writes
 * the line before it runs the callback, so whatever the callback adds comes after its hook. The
 * trace is shared, so several components can write into one list, and it must not be null.
 */
#pragma once
// A component that writes each hook call as "<label>.<Hook>" into a shared trace.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/QuietWorld.h"

namespace EngineTests {

using Trace = std::vector<std::string>;

class TraceComponent : public Engine::Component {
    ENGINE_CLASS(TraceComponent, Engine::Component)
public:
    TraceComponent(std::shared_ptr<Trace> trace, std::string label) : trace_(std::move(trace)), label_(std::move(label)) {}

    std::function<void(TraceComponent&)> onCreated, onActivated, onFirstFrame, onFrame, onLateFrame, onDeactivated,
        onTeardown;

protected:
    void OnCreated() override { Record("OnCreated", onCreated); }
    void OnActivated() override { Record("OnActivated", onActivated); }
    void OnDeactivated() override { Record("OnDeactivated", onDeactivated); }
    void OnFirstFrame() override { Record("OnFirstFrame", onFirstFrame); }
    void OnFrame() override { Record("OnFrame", onFrame); }
    void OnLateFrame() override { Record("OnLateFrame", onLateFrame); }
    void OnTeardown() override { Record("OnTeardown", onTeardown); }
    void OnAppPaused(bool paused) override { trace_->push_back(label_ + (paused ? ".OnAppPaused(true)" : ".OnAppPaused(false)")); }

private:
    void Record(const char* hook, const std::function<void(TraceComponent&)>& extra) {
        trace_->push_back(label_ + "." + hook);
        // A callback that was not set is an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (extra) extra(*this);
    }
    std::shared_ptr<Trace> trace_;
    std::string label_;
};

// A fresh world with a quiet console (the helper all test folders share).
using DiceTests::QuietWorld;

}  // namespace EngineTests
