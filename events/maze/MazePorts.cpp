/*
 * Offers one maze manager to other layers through six small interfaces. InstallMazePorts builds a
 * single adapter, registers it under each interface and returns an object whose destruction takes
 * all of them out again. Questions about state go to the manager at the moment of the call and
 * answer false or empty without one. Art requests instead load a holder, take out the pictures,
 * give the holder back and then answer.
 */
#include "events/maze/MazePorts.h"

#include "competition/CompetitionPorts.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Assets.h"
#include "events/maze/MazeManager.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "progress/MazeIconPorts.h"
#include "store/ports/EconomyPorts.h"
#include "store/ports/StoreScreenPorts.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// The pervasive holder's maze-coin icon, handed on once; none when the
// holder could not be loaded. The holder goes back at once: the icon is a
// shared sprite that outlives it.
void MazePortsCurrencyIcon(std::function<void(const Engine::Value&)> answer) {
    MazeManager::GetMazePervasiveAssets([answer = std::move(answer)](Engine::Ref<MazePervasiveAssetsManager> holder) {
        const Engine::Value icon = holder ? holder->MazeCurrencyIcon() : Engine::Value();
        MazeManager::ReleaseMazePervasiveAssets(holder);
        if (answer) answer(icon);
    });
}

class MazePortsImpl final : public IStoreMazeManager, public IMazeAssets, public IStoreMaze, public IMazeStoreAssets,
                            public IMazeCurrencyIcon, public IProgressMazeIcon {
public:
    // Takes a reference, so a manager must exist when the adapter is made.
    explicit MazePortsImpl(MazeManager& manager) : _manager(&manager) {}

    // --- the economy
    std::string MazeId() const override { return _manager ? _manager->MazeId() : std::string(); }
    bool IsMazeCurrencyLoaded() const override { return _manager && _manager->IsMazeCurrencyLoaded(); }
    // The economy's and the award cells' (IProgressMazeIcon) alike.
    void GetMazePervasiveAssets(std::function<void(const Engine::Value&)> answer) override {
        MazePortsCurrencyIcon(std::move(answer));
    }

    // --- the store screens
    bool IsMazeReady() const override { return _manager && _manager->IsMazeReady(); }
    // The switch alone is not enough: without an event record the store counts as inactive.
    bool IsCoinStoreActive() const override { return _manager && _manager->IsCoinStoreActive() && _manager->MazeEventDto(); }
    std::string CurrencyName() const override {
        const auto* record = _manager ? _manager->MazeEventDto().get() : nullptr;
        // A missing manager, record or name all give the same empty text, so a caller can't tell
        // them apart.
        return record ? record->CurrencyName.value_or("") : std::string();
    }
    bool IsEndingSoon() const override { return _manager && _manager->IsInWarningPeriod(); }
    void GetMazeStoreAssets(std::function<void(std::shared_ptr<const MazeStoreArt>)> answer) override {
        MazeManager::GetMazeStoreAssets([answer = std::move(answer)](Engine::Ref<MazeStoreAssetsManager> holder) {
            // Stays null when no holder came, so a null answer means no art at all rather than a
            // set of empty pictures.
            std::shared_ptr<MazeStoreArt> art;
            if (holder) {
                art = std::make_shared<MazeStoreArt>();
                art->PileofCoinsExtraExtraSmall = holder->PileofCoinsExtraExtraSmall();
                art->PileofCoinsExtraSmall = holder->PileofCoinsExtraSmall();
                art->PileofCoinsSmall = holder->PileofCoinsSmall();
                art->PileofCoinsMedium = holder->PileofCoinsMedium();
                art->PileofCoinsLarge = holder->PileofCoinsLarge();
                art->PileofCoinsExtraLarge = holder->PileofCoinsExtraLarge();
            }
            // Released after the pictures are taken and before the answer runs, so the holder is
            // not kept through the caller's work.
            MazeManager::ReleaseMazeStoreAssets(holder);
            if (answer) answer(art);
        });
    }

    // --- the consequence screen
    void GetMazeCurrencyIcon(std::function<void(SpritePtr)> handler) override {
        MazePortsCurrencyIcon([handler = std::move(handler)](const Engine::Value& icon) {
            // A value that is not a sprite, the empty one included, reaches the handler as null;
            // the handler is still called.
            if (handler) handler(icon.TryAs<std::shared_ptr<Engine::UI::Sprite>>().value_or(nullptr));
        });
    }

private:
    // Each method that reads the manager tests this first. The art requests use static functions
    // and don't need it.
    Engine::Ref<MazeManager> _manager;
};

// Constructor and destructor expand the same list of interfaces, so whatever is registered is also
// unregistered.
template <class... Interfaces>
class MazePortsHold final : public PortsRegistration {
public:
    // Each registered pointer shares ownership with _ports while pointing at its own interface
    // part, so one count covers the whole adapter. The body must use _ports, as the parameter has
    // already been moved from.
    explicit MazePortsHold(std::shared_ptr<MazePortsImpl> ports) : _ports(std::move(ports)) {
        (CommonServiceFactory::Register<Interfaces>(std::shared_ptr<Interfaces>(_ports, _ports.get())), ...);
    }
    // Members are destroyed after this body, so the adapter is still alive while it is
    // unregistered.
    ~MazePortsHold() override { (CommonServiceFactory::Unregister<Interfaces>(*_ports), ...); }

private:
    std::shared_ptr<MazePortsImpl> _ports;
};

}  // namespace

// The caller has to keep the result: dropping it withdraws all six interfaces at once.
std::unique_ptr<PortsRegistration> InstallMazePorts(MazeManager& manager) {
    auto ports = std::make_shared<MazePortsImpl>(manager);
    return std::make_unique<MazePortsHold<IStoreMazeManager, IMazeAssets, IStoreMaze, IMazeStoreAssets, IMazeCurrencyIcon,
                                          IProgressMazeIcon>>(std::move(ports));
}

}  // namespace Zidavo::Client
