#pragma once
// KivoInput: the one pointer of the framework: the mouse when present, else a
// single touch (two or more touches are not a pointer).
#include "engine/Component.h"
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class KivoInput : public Engine::Component, public IKivoInput {
    ENGINE_CLASS(KivoInput, Engine::Component)
public:
    bool IsPointerDown() const override;
    Engine::Vec2 PointerPos() const override;

protected:
    void OnFrame() override;

private:
    mutable Engine::Vec2 previousSingleTouchPos_;
};

}  // namespace KivoGUI
