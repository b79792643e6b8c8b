#pragma once
// The page switcher's screen opener: a binding of the application root's
// "ActivePage" that opens its page's screen each time the root announces
// that page. The root announces every set, also an unchanged one, so a
// second tap on the shown page's button brings its screen back (after the
// player went back from it) where a show/hide binding, which ignores a
// repeated value, would do nothing.
//
//   auto& opener = switcher.AddComponent<RootPageScreenBinding>();
//   opener.propertyName = "ActivePage";
//   opener._page = static_cast<int>(ApplicationRootViewModel::RootScreens::Goals);
//   opener._open = [] { ... push the goals screen ... };
//
// Main thread; the first value (read when the binding binds) counts as an
// announcement too.
#include <functional>

#include "ui/framework/bindings/PropertyBinding.h"

namespace Zidavo::Client {

class RootPageScreenBinding : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(RootPageScreenBinding, KivoGUI::PropertyBinding)
public:
    // The page (a RootScreens value) whose screen this opens.
    int _page = 0;
    std::function<void()> _open;

protected:
    void ReceiveValue(const Engine::Value& val) override;
};

}  // namespace Zidavo::Client
