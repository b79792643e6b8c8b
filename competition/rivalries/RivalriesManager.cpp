#include "competition/rivalries/RivalriesManager.h"

#include "competition/CompetitionSupport.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/Registry.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/config/ConfigManager.h"
#include "services/net/NetworkRequest.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Client::Services::ConfigManager;
using Duvevoze::Zidavo::Common::GameExtensions;
using Duvevoze::Zidavo::Common::Rivalry::RivalryDto;
using Duvevoze::Zidavo::Common::Rivalry::RivalsResponse;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* RivalriesLogName = "RivalriesManager";

Competition::ManagerRoad& RivalriesRoad() {
    static Competition::ManagerRoad road;
    return road;
}

bool RivalriesSettingsArrived() {
    // Looked up at each check: the config manager may come later.
    auto* config = FindService<ConfigManager>();
    return config && config->HasSettings();
}

}  // namespace

int TrackFillIndex(const RivalryDto* rivalry) {
    int index = -1;
    if (!rivalry || !rivalry->Track) return index;
    for (const auto& node : *rivalry->Track)
        if (node && node->Completed) ++index;
    return index;
}

void RivalriesManager::Describe(Engine::ClassBuilder<RivalriesManager>& c) {
    // "Rivalries" is raised whenever the cache changes: a card shown before a
    // refresh lands reads it again. [dc:rivalries-change-notice]
    c.Namespace("Zidavo.Client").Property("Rivalries", [](const RivalriesManager& m) {
        return Engine::BoxEach(m.GetRivalryList());
    });
}

void RivalriesManager::SetRequestQueue(RequestQueue queue) { RivalriesRoad().SetRequestQueue(std::move(queue)); }

void RivalriesManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    const Engine::Ref<RivalriesManager> self(this);
    _onGameOver = Duvevoze::Client::Services::DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        if (self) self->HandleGameOver(e);
    });
    CommonServiceFactory::Register<RivalriesManager>(*this);
    StartRoutine(ConfigurationRoutine());
}

void RivalriesManager::OnTeardown() {
    // Registered by reference: the registry must not outlive the manager's
    // object (the world's end). [dc:rivalries-unregister-at-teardown]
    CommonServiceFactory::Unregister<RivalriesManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine RivalriesManager::ConfigurationRoutine() {
    auto arrived = Engine::WaitUntil([] { return RivalriesSettingsArrived(); });
    co_await arrived;
    if (auto* config = FindService<ConfigManager>()) _rivalryConfig = config->GetRivalryConfig();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) co_return;
    const Engine::Ref<RivalriesManager> self(this);
    RivalriesRoad().Queue(factory->GetRivalries([self](const auto& error, const auto& reply) {
        if (!self) return;
        const bool failed = error || !reply || reply->Error;
        self->HandleRivalries(failed, reply ? reply->Data : nullptr);
    }));
}

void RivalriesManager::HandleRivalries(bool failed, const std::shared_ptr<RivalsResponse>& data) {
    if (failed) {
        Competition::Log(LogLevel::Warn, RivalriesLogName, "Something wrong happened when fetching user rivalries");
        return;
    }
    _rivalries.clear();
    if (data && data->Rivals)
        for (const auto& rival : *data->Rivals) {
            // An entry without its rival has no key to be kept under. [dc:rivalries-null-entries]
            if (!rival || !rival->User) continue;
            Competition::Log(LogLevel::Info, RivalriesLogName, std::to_string(rival->User->UserId));
            Store(rival);
        }
    RaisePropertyChanged("Rivalries");
    StartRoutine(AssetsRoutine());
}

Engine::Routine RivalriesManager::AssetsRoutine() {
    if (!_sceneName.empty()) {
        if (auto* loader = FindService<SceneLoader>()) loader->LoadSceneImmediate(_sceneName);
        else GetWorld().LoadScene(_sceneName, Engine::LoadSceneMode::Additive);
    }
    _loaded = true;
    co_await Engine::WaitEndOfFrame();
}

void RivalriesManager::HandleGameOver(const GameOverEvent& gameOver) {
    const auto* game = gameOver.GameDto.get();
    if (!game) return;
    // A local game has no rivalry on the server, and a game without an
    // opponent has nobody to ask about. [dc:rivalry-refresh-online-games]
    if (GameExtensions::IsLocalGame(game)) return;
    const auto opponent = GameExtensions::GetOpponentPlayer(game);
    if (!opponent || opponent->UserId <= 0) return;
    UpdateRivalry(std::to_string(opponent->UserId));
}

void RivalriesManager::UpdateRivalry(const std::string& rivalId) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<RivalriesManager> self(this);
    RivalriesRoad().Queue(factory->GetRivalry(rivalId, [self, rivalId](const auto& error, const auto& reply) {
        if (!self) return;
        const bool failed = error || !reply || reply->Error;
        self->HandleRivalry(rivalId, failed, reply ? reply->Data : nullptr);
    }));
}

void RivalriesManager::HandleRivalry(const std::string& rivalId, bool failed, const RivalUserPtr& data) {
    if (failed) {
        Competition::Log(LogLevel::Warn, RivalriesLogName, "Something wrong happened when updating Rivalry for ID " + rivalId);
        return;
    }
    if (!data || !data->User) return;  // [dc:rivalries-null-entries]
    Store(data);
    RaisePropertyChanged("Rivalries");
}

void RivalriesManager::Store(const RivalUserPtr& rival) {
    // The key comes from the record itself, not from the id asked for.
    const std::string key = std::to_string(rival->User->UserId);
    for (auto& [cachedKey, cached] : _rivalries)
        if (cachedKey == key) {
            cached = rival;
            return;
        }
    _rivalries.emplace_back(key, rival);
}

RivalUserPtr RivalriesManager::GetRivalryData(const std::string& rivalId) const {
    for (const auto& [key, rival] : _rivalries)
        if (key == rivalId) return rival;
    return nullptr;
}

std::vector<RivalUserPtr> RivalriesManager::GetRivalryList() const {
    std::vector<RivalUserPtr> list;
    list.reserve(_rivalries.size());
    for (const auto& entry : _rivalries) list.push_back(entry.second);
    return list;
}

float RivalriesManager::GetTrackBarFillAmountByIndex(int index) const {
    // Out-of-range indexes come from tracks longer than the five nodes shown
    // (or none completed): an empty or a full bar, never a read past the
    // table. [dc:rivalry-track-indexes]
    if (index < 0) return 0.0f;
    if (index >= TrackNodeCount) return TrackBarFillAmount.back();
    return TrackBarFillAmount[static_cast<std::size_t>(index)];
}

void RivalriesActivator::OnFirstFrame() {
    Component::OnFirstFrame();
    // The manager lives for the rest of the run, whatever becomes of this scene.
    Engine::GameObject& object = GetWorld().CreateObject("RivalriesManager");
    GetWorld().DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<RivalriesManager>();
    manager.SetSceneName(_sceneName);
}

}  // namespace Zidavo::Client
