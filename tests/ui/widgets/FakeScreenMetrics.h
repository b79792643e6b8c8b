/*
 * Holds two flags a test may set freely and announces a layout only from Turn, so writing a flag
 * directly stays silent.
 */
#pragma once
// Screen facts the test sets, with a layout change it announces (Turn).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {

class FakeScreen : public KivoGUI::IScreenMetrics {
public:
    bool landscape = false;
    bool forced = false;
    std::vector<std::shared_ptr<std::function<void(bool)>>> handlers;
    bool IsLandscape() const override { return landscape || forced; }
    bool ForceLandscape() const override { return forced; }
    int ToPixels(int units) const override { return units; }
    Engine::Subscription OnLayoutChanged(std::function<void(bool)> changed) override {
        auto h = std::make_shared<std::function<void(bool)>>(std::move(changed));
        handlers.push_back(h);
        return Engine::Subscription([this, h] { std::erase(handlers, h); });
    }
    void Turn(bool toLandscape) {
        landscape = toLandscape;
        // Loops over a copy, since a handler may drop its Subscription when called and so erase
        // from handlers.
        auto copy = handlers;
        // Handlers get the effective layout: with forced set, Turn(false) still reports true.
        for (auto& h : copy) (*h)(IsLandscape());
    }
};

}  // namespace Zidavo::Client
