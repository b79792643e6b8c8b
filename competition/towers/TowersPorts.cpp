/*
 * Puts a single adapter object in front of the towers manager and registers it under six port
 * interfaces, through which other layers read the towers, open one, ask for a rewind or listen for
 * changes. Calls go to the manager through a reference that can turn empty, so the methods that
 * need it test it first and otherwise give an empty or negative answer. The registration object
 * handed out at the end shares ownership of the adapter: building it registers the ports,
 * destroying it takes them back.
 */
#include "competition/towers/TowersPorts.h"
#include "core/registry/PortAnswers.h"

#include "competition/CompetitionPorts.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersManager.h"
#include "competition/towers/skins/TowerSkins.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/endofturn/PromotionPorts.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/LobbyPanels.h"
#include "progress/TournamentPorts.h"
#include "tutorial/ports/TutorialFeaturePorts.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameModel;
using Duvevoze::Zidavo::Common::TowerInfoModel;

namespace {

// Stands in as notifier when the manager is gone: handlers are dropped unheard, and the empty
// subscription and the id 0 leave nothing to undo.
class SilentNotifier final : public INotifyPropertyChanged {
public:
    Engine::Subscription ListenOnPropertyChanged(Handler) override { return {}; }
    int SubscribeOnPropertyChanged(Handler) override { return 0; }
    void UnsubscribeOnPropertyChanged(int) override {}
};

// The tower card's holder is the towers' own master images.
class PromotionMasterImages final : public ITowerMasterImages {
public:
    void SetTower(const Ptr<TowerInfoModel>& tower) override { _images.SetTower(tower); }
    SpritePtr MasterAvatar() const override { return _images.MasterAvatar; }
    void SetMasterAvatar(SpritePtr avatar) override { _images.MasterAvatar = std::move(avatar); }

private:
    DiceMasters::TowerMasterImages _images;
};

// Before the texture manager is up a picture cannot be had.
Engine::Routine TowersPortsNoPicture(std::function<void(SpritePtr)> handler) {
    // The handler is a by-value parameter, so the coroutine frame keeps its own copy while the
    // routine lives.
    if (handler) handler(nullptr);
    // Makes the function a coroutine; without it the body would have to build and return an
    // Engine::Routine itself.
    co_return;
}

class TowersPorts final : public IMenuTowers, public ITowersPromotion, public IDmsFreshStart, public ITowersProgress,
                          public IProgressTowers, public ITowerMasterPictures {
public:
    explicit TowersPorts(TowersManager& manager) : _manager(&manager) {}

    // --- the lobby
    INotifyPropertyChanged& Notifier() override {
        // Both branches are cast to the shared base because the conditional operator needs one
        // common type. The result is a reference, which is why the silent notifier is a member and
        // not a temporary.
        return _manager ? static_cast<INotifyPropertyChanged&>(*_manager) : static_cast<INotifyPropertyChanged&>(_silent);
    }
    void UpdateTowers() override {
        if (_manager) _manager->UpdateTowers();
    }

    // --- the lobby, the end-of-turn promotion, the awards screen and the stats pages
    std::vector<Ptr<TowerInfoModel>> Towers() const override {
        return _manager ? _manager->Towers() : std::vector<Ptr<TowerInfoModel>>();
    }
    // Judged from the tower alone, so the answer does not depend on the manager still being there.
    bool IsActive(const TowerInfoModel& tower) const override { return DiceMasters::TowerInfoModelExtensions::IsActive(tower); }
    void OpenTower(const Ptr<TowerInfoModel>& tower) override {
        if (_manager) _manager->PlayTowerFromTurnEnd(tower);
    }

    // --- the promotion card's master pictures
    std::unique_ptr<ITowerMasterImages> NewMasterImages() const override {
        return std::make_unique<PromotionMasterImages>();
    }
    Engine::Routine GetSprite(std::string url, std::function<void(SpritePtr)> handler) override {
        // Looked up on each call, so a texture manager registered after this port is still found.
        auto* textures = FindService<TextureManager>();
        if (!textures) return TowersPortsNoPicture(std::move(handler));
        return textures->GetSprite(std::move(url), std::move(handler));
    }

    // --- the board's fresh start
    void RequestRewindDMSGame(const std::string& towerId, const RecordModel::Text& rewindCostKey,
                              std::optional<int> rewindCost,
                              std::function<void(bool, Ptr<GameModel>)> onComplete) override {
        const auto tower = _manager ? _manager->FindTower(towerId) : nullptr;
        // Covers both a lost manager and an unknown id; the caller then hears false and a null
        // game before this method returns.
        if (!tower) {
            if (onComplete) onComplete(false, nullptr);
            return;
        }
        // The manager needs no second test: a tower that is not null can only have come from it.
        _manager->RequestRewindDMSGame(tower, rewindCostKey, rewindCost, std::move(onComplete));
    }

    // --- the tutorial
    bool HasAnyProgress() const override { return _manager && _manager->HasAnyProgress(); }

    // --- the awards screen and the stats pages hear the changes
    Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) override {
        if (!_manager) return {};
        return _manager->ListenOnPropertyChanged(std::move(handler));
    }

private:
    Engine::Ref<TowersManager> _manager;
    SilentNotifier _silent;
};

// The main menu's tower cells read the held towers.
DICE_ANSWERS(TowersPorts, Towers);

class Registration final : public PortsRegistration {
public:
    explicit Registration(std::shared_ptr<TowersPorts> ports) : _ports(std::move(ports)) {
        // The aliasing constructor shares ownership with _ports while pointing at the interface
        // base, so the six registrations hold one object. An interface added here needs its
        // counterpart in the destructor.
        CommonServiceFactory::Register<IMenuTowers>(std::shared_ptr<IMenuTowers>(_ports, _ports.get()));
        CommonServiceFactory::Register<ITowersPromotion>(std::shared_ptr<ITowersPromotion>(_ports, _ports.get()));
        CommonServiceFactory::Register<IDmsFreshStart>(std::shared_ptr<IDmsFreshStart>(_ports, _ports.get()));
        CommonServiceFactory::Register<ITowersProgress>(std::shared_ptr<ITowersProgress>(_ports, _ports.get()));
        CommonServiceFactory::Register<IProgressTowers>(std::shared_ptr<IProgressTowers>(_ports, _ports.get()));
        CommonServiceFactory::Register<ITowerMasterPictures>(std::shared_ptr<ITowerMasterPictures>(_ports, _ports.get()));
    }
    ~Registration() override {
        CommonServiceFactory::Unregister<IMenuTowers>(*_ports);
        CommonServiceFactory::Unregister<ITowersPromotion>(*_ports);
        CommonServiceFactory::Unregister<IDmsFreshStart>(*_ports);
        CommonServiceFactory::Unregister<ITowersProgress>(*_ports);
        CommonServiceFactory::Unregister<IProgressTowers>(*_ports);
        CommonServiceFactory::Unregister<ITowerMasterPictures>(*_ports);
    }

private:
    std::shared_ptr<TowersPorts> _ports;
};

}  // namespace

// The caller has to keep the result: dropping it runs the destructor and unregisters the ports at
// once.
std::unique_ptr<PortsRegistration> InstallTowersPorts(TowersManager& manager) {
    return std::make_unique<Registration>(std::make_shared<TowersPorts>(manager));
}

}  // namespace Zidavo::Client
