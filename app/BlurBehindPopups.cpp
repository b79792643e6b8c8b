#include "app/BlurBehindPopups.h"

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/effects/BlurManager.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// On the root canvas (always active): the backdrop hides itself between fades.
class BlurBehindPopups final : public Engine::Component {
    ENGINE_CLASS(BlurBehindPopups, Engine::Component)
public:
    Engine::Ref<BlurManager> _blur;

protected:
    void OnActivated() override {
        Component::OnActivated();
        Engine::Ref<BlurBehindPopups> self(this);
        _onRootViewChanged = DomainEvents::Subscribe<KivoGUI::RootViewChangedEvent>(
            [self](const KivoGUI::RootViewChangedEvent& e) {
                if (self) self->OnRootViewChanged(e.NewView);
            });
    }
    void OnDeactivated() override {
        Component::OnDeactivated();
        _onRootViewChanged = {};
    }

private:
    void OnRootViewChanged(KivoGUI::ViewModel* top) {
        BlurManager* blur = _blur.Get();
        if (!blur || !CommonServiceFactory::ServiceExists<KivoGUI::RootViewStack>()) return;
        const bool popupOnTop = top && CommonServiceFactory::GetService<KivoGUI::RootViewStack>().IsIsolatedViewOnTop();
        if (popupOnTop) PlaceBehind(top->GetGameObject());
        if (popupOnTop == _blurred) return;
        _blurred = popupOnTop;
        blur->EnableBlurTransition(popupOnTop, 0.0f);
    }

    // Just before the popup's branch among the root canvas's children, so
    // the root canvas draws it after the screen behind and before the popup;
    // a popup outside the root canvas is in a canvas drawn over it anyway.
    void PlaceBehind(Engine::GameObject& popup) {
        Engine::GameObject& backdrop = _blur->GetGameObject();
        Engine::GameObject& home = GetGameObject();
        Engine::GameObject* branch = &popup;
        while (branch->Parent() && branch->Parent() != &home) branch = branch->Parent();
        if (branch->Parent() != &home) {
            backdrop.SetAsLastSibling();
            return;
        }
        const std::size_t at = branch->SiblingIndex();
        backdrop.SetSiblingIndex(backdrop.SiblingIndex() < at ? at - 1 : at);
    }

    Duvevoze::Client::Services::DomainEventSubscription _onRootViewChanged;
    bool _blurred = false;
};

}  // namespace

void AddBlurBehindPopups(Engine::GameObject& rootCanvas) {
    Engine::World& world = rootCanvas.GetWorld();
    Engine::World::BuildScope build(world);
    Engine::GameObject& backdrop = world.CreateObject(BlurBackdropName, &rootCanvas);
    backdrop.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    auto& image = backdrop.AddComponent<Engine::UI::Image>();
    // Unblurred at first; it takes no taps, the popup over it does.
    image.SetColor({1, 1, 1, 0});
    image.SetRaycastTarget(false);
    auto& blur = backdrop.AddComponent<BlurManager>();
    blur._blurPanel = Engine::Ref<Engine::UI::Image>(&image);
    blur._defaultTransitionBlurTime = BlurInSeconds;
    blur._defaultTransitionDeblurTime = BlurOutSeconds;
    rootCanvas.AddComponent<BlurBehindPopups>()._blur = Engine::Ref<BlurManager>(&blur);
}

}  // namespace Zidavo::Client
