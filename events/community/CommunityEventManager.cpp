/*
 * Keeps the player's list of community events, loads their art and remembers per event the
 * progress last shown. Once the networking road is ready, start-up reads the cached list and asks
 * the server for a fresh one; both pass through the same handler, which replaces the held events
 * and starts the image and currency loads. Two counters shared with the load callbacks decide when
 * the list counts as ready, and opening the details screen waits for that. The session number ties
 * replies to the signed-in account and the generation number ties loads to one list, so late
 * callbacks drop out when either has moved on.
 */
#include "events/community/CommunityEventManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "competition/CompetitionSupport.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/text/JsonUtilities.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "events/lobby/EventToasts.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "progress/CommunityEventPorts.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "store/economy/CommoditySpritesheetBuilder.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::CommunityEventsListModel;
using Duvevoze::Common::LogLevel;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* LogName = "CommunityEventManager";

// Built on first use and shared by the static setters and the manager, so the queue and the
// readiness test can be set before any manager exists.
Competition::ManagerRoad& Road() {
    static Competition::ManagerRoad road;
    return road;
}

void Warn(const std::string& line) { Competition::Log(LogLevel::Warn, LogName, line); }

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The characters go in as unsigned char, since std::tolower is undefined for negative
// values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A missing key gives 0 and is not inserted, so an event never seen and one seen at 0 look alike.
int32_t Lookup(const std::map<std::string, int32_t>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

// The manager as the stats pages read it; a port outliving its manager answers as if there were no event.
class CommunityEventStatsPort final : public IProgressCommunityEvents {
public:
    explicit CommunityEventStatsPort(CommunityEventManager& manager) : _manager(&manager) {}
    std::shared_ptr<Duvevoze::Common::CommunityEventModel> CurrentEvent() const override {
        return _manager ? _manager->CurrentEvent() : nullptr;
    }
    void OpenCommunityEventDetails(std::shared_ptr<Duvevoze::Common::CommunityEventModel> event) override {
        if (_manager) _manager->OpenCommunityEventDetails(std::move(event));
    }
    std::shared_ptr<Duvevoze::Common::CommunityEventModel> GetEvent(const std::string& key) const override {
        return _manager ? _manager->GetEvent(key) : nullptr;
    }
    std::shared_ptr<Toast> CurrencyEarnedToast(const Duvevoze::Common::CommunityEventModel& event,
                                               const Duvevoze::Common::RewardModel& reward) const override {
        return std::make_shared<EventCurrencyEarnedToast>(event, reward);
    }

private:
    Engine::Ref<CommunityEventManager> _manager;
};

}  // namespace

// ---- the state ----

int32_t CommunityEventManager::State::GetLastSeenPersonalProgress(const std::string& eventKey) const {
    return Lookup(lastSeenPersonalProgress, eventKey);
}
int32_t CommunityEventManager::State::GetLastSeenCommunityProgress(const std::string& eventKey) const {
    return Lookup(lastSeenCommunityProgress, eventKey);
}

// With community a at 3 and personal a at 1 the text is {Community:[a:3]Personal:[a:1]}.
std::string CommunityEventManager::State::ToString() const {
    std::string text = "{Community:";
    for (const auto& [key, value] : lastSeenCommunityProgress) text += "[" + key + ":" + std::to_string(value) + "]";
    text += "Personal:";
    for (const auto& [key, value] : lastSeenPersonalProgress) text += "[" + key + ":" + std::to_string(value) + "]";
    return text + "}";
}

// The state is stored as the bytes of a JSON object with one object per map, for example
// {"community":{"a":3},"personal":{"a":1}}. Decode looks up the same two names, so a renamed one
// would lose the progress already on disk.
std::vector<uint8_t> CommunityEventManager::State::Encode() const {
    const nlohmann::json json = {{"personal", lastSeenPersonalProgress}, {"community", lastSeenCommunityProgress}};
    const std::string text = json.dump();
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::shared_ptr<CommunityEventManager::State> CommunityEventManager::State::Decode(const std::vector<uint8_t>& bytes) {
    // With exceptions off, text that does not parse yields a discarded value, which is not an
    // object, so a damaged file gives null instead of throwing.
    const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return nullptr;
    auto state = std::make_shared<State>();
    // Tolerant by entry: a missing or wrongly typed section leaves its map empty, and a value that
    // does not read as a 32-bit integer is skipped while the others are kept.
    const auto read = [&json](const char* name, std::map<std::string, int32_t>& into) {
        const auto found = json.find(name);
        if (found == json.end() || !found->is_object()) return;
        for (const auto& [key, value] : found->items())
            if (const auto count = JsonUtilities::Int32(value)) into[key] = *count;
    };
    read("personal", state->lastSeenPersonalProgress);
    read("community", state->lastSeenCommunityProgress);
    return state;
}

// ---- set-up ----

void CommunityEventManager::Describe(Engine::ClassBuilder<CommunityEventManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>().Property("CommunityEventsReady", &CommunityEventManager::CommunityEventsReady);
}

void CommunityEventManager::SetRequestQueue(RequestQueue queue) { Road().SetRequestQueue(std::move(queue)); }
void CommunityEventManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    Road().Queue(std::move(request));
}
void CommunityEventManager::SetReadyToPlayTest(std::function<bool()> test) { Road().SetReadyToPlayTest(std::move(test)); }
std::string CommunityEventManager::CacheFilePath() { return Competition::CacheFilePath(std::string(CachedEventsFilename)); }

// The key is the server's text: it names the file only through its bytes in
// hexadecimal, and the path is checked to stay in the folder. [dc:community-state-file-name]
std::optional<std::string> CommunityEventManager::StateFilePath(const std::string& eventKey) {
    // Each byte becomes two digits, so 100 bytes give a name of 200 characters plus the extension,
    // within the 255 that common file systems allow. The key "ab" becomes 6162.dat. Without a path
    // the progress lives in memory only, because both LoadState and SaveState stop there.
    if (eventKey.empty() || eventKey.size() > 100) return std::nullopt;
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name;
    // Read as unsigned char so that the shift gives 0 to 15; a negative char would index outside
    // Digits.
    for (unsigned char ch : eventKey) {
        name += Digits[ch >> 4];
        name += Digits[ch & 15];
    }
    const std::filesystem::path folder = std::filesystem::path(Competition::CacheFilePath(StateFolder)).lexically_normal();
    const std::filesystem::path file = (folder / (name + ".dat")).lexically_normal();
    if (file.parent_path() != folder) return std::nullopt;
    return file.string();
}

void CommunityEventManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // Both services are registered before the start-up routine waits, so other code can find them
    // while there is still no list.
    CommonServiceFactory::Register<CommunityEventManager>(*this);
    _statsPort = std::make_shared<CommunityEventStatsPort>(*this);
    CommonServiceFactory::Register<IProgressCommunityEvents>(_statsPort);
    StartRoutine(StartUp());
}

void CommunityEventManager::OnTeardown() {
    _onLink = {};
    _onLoggedOut = {};
    CommonServiceFactory::Unregister<CommunityEventManager>(*this);
    // Unregistering needs the port itself, so it comes before the reset; the test covers a
    // teardown without a port.
    if (_statsPort) CommonServiceFactory::Unregister<IProgressCommunityEvents>(*_statsPort);
    _statsPort.reset();
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine CommunityEventManager::StartUp() {
    auto ready = Engine::WaitUntil([] { return Road().Ready(); });
    co_await ready;
    // An event made current before the road was ready has its progress read again here.
    if (_currentEvent && _currentEvent->Key) LoadState(*_currentEvent->Key);
    const Engine::Ref<CommunityEventManager> self(this);
    const uint64_t session = _session;
    // The cached list goes through the normal handler and raises the generation from 0 to 1. If
    // the server's reply comes first, the generation is already past 0 and the file is ignored; if
    // the file comes first, the reply simply replaces it.
    LocalStorage::GetObjectAsync<CommunityEventsListModel>(CacheFilePath(), [self, session](std::shared_ptr<CommunityEventsListModel> list) {
        // A list the server sent meanwhile is newer than the file. [dc:community-stale-list]
        if (self && list && session == self->_session && self->_generation == 0) self->HandleGetCommunityEventsResponse(*list);
    });
    UpdateCommunityEvents();
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath, e.QueryParameters());
    });
    // The events, their art and the progress last seen are the account's. [dc:community-sign-out]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->SignedOut();
    });
}

// ---- held data ----

std::vector<CommunityEventPtr> CommunityEventManager::CommunityEvents() const {
    std::vector<CommunityEventPtr> events;
    for (const auto& [key, event] : _events) events.push_back(event);
    return events;
}

CommunityEventPtr CommunityEventManager::GetEvent(const std::string& key) const {
    for (const auto& [held, event] : _events)
        if (held == key) return event;
    return nullptr;
}

// Null until the event's images have arrived. The pointer leads into _content, which the next list
// and a sign-out both clear, so use it at once and do not keep it.
const CommunityEventContent* CommunityEventManager::GetEventContent(const std::string& key) const {
    const auto found = _content.find(key);
    return found == _content.end() ? nullptr : &found->second;
}

void CommunityEventManager::SetCurrentEvent(CommunityEventPtr event) {
    _currentEvent = std::move(event);
    // The event's last-seen progress is read as it becomes current, so that
    // it survives a restart. [dc:community-state-loaded]
    if (_currentEvent && _currentEvent->Key && *_currentEvent->Key != _stateKey) LoadState(*_currentEvent->Key);
}

// ---- the list ----

void CommunityEventManager::UpdateCommunityEvents(std::function<void()> onDone) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (onDone) onDone();
        return;
    }
    const Engine::Ref<CommunityEventManager> self(this);
    const uint64_t session = _session;
    QueueRequest(factory->GetCommunityEvents([self, session, onDone](const auto& error, const auto& reply) {
        // The destructor runs onDone on every way out of the reply, including the early returns
        // for a changed session or a failure, and on success after the new list has been taken in.
        struct Done {
            std::function<void()> action;
            ~Done() {
                if (action) action();
            }
        } done{onDone};
        if (!self || session != self->_session) return;
        // The request's own error comes first, then the one carried inside the reply. A reply
        // without data and without an error also counts as a failed refresh, though nothing is
        // logged for it.
        const auto failure = error ? error : (reply ? reply->Error : nullptr);
        if (!reply && !error) Warn("GetCommunityEvents response is null!");
        else if (failure) Warn("Failed to get community events for user: " + Competition::ErrorText(failure));
        if (failure || !reply || !reply->Data) {
            self->_refreshFailed = true;
            return;
        }
        self->HandleGetCommunityEventsResponse(*reply->Data);
        // Written only after a good reply, so a failed refresh leaves the last good list on disk
        // for the next start.
        LocalStorage::SaveObjectAsync(CacheFilePath(), reply->Data);
    }));
}

void CommunityEventManager::HandleGetCommunityEventsResponse(const CommunityEventsListModel& data) {
    _events.clear();
    _content.clear();
    // Raised before any load starts, since each callback carries this number and compares it
    // later. From here on the loads and the readiness wait of the previous list no longer count.
    const uint64_t generation = ++_generation;
    const int count = data.Events ? static_cast<int>(data.Events->size()) : 0;
    // Every entry owes one image load and one currency load. With three entries, one of them null,
    // both targets are 3: the null one is counted at once and the callbacks bring the other two.
    // An entry left uncounted would keep the list from ever becoming ready.
    _communityEventsImagesWaitFor = _communityEventsDiceWaitFor = count;
    _communityEventsImagesCurrentLoaded = _communityEventsDiceCurrentLoaded = 0;
    auto* assets = FindService<CommodityAssetManager>();
    const Engine::Ref<CommunityEventManager> self(this);
    if (data.Events)
        for (const auto& event : *data.Events) {
            if (!event) {
                // Nothing to load: both loads count as finished.
                ++_communityEventsImagesCurrentLoaded;
                ++_communityEventsDiceCurrentLoaded;
                continue;
            }
            const std::string key = event->Key.value_or("");
            bool replaced = false;
            // A repeated key keeps its first place in the list but takes the later event. Its
            // loads are still started, because the targets count entries and not distinct keys.
            for (auto& [held, value] : _events)
                if (held == key) {
                    value = event;
                    replaced = true;
                }
            if (!replaced) _events.emplace_back(key, event);
            // Without the asset manager there is no art to wait for, so both loads are counted as
            // finished and the list can still become ready.
            if (!assets) {
                ++_communityEventsImagesCurrentLoaded;
                ++_communityEventsDiceCurrentLoaded;
                continue;
            }
            StartRoutine(assets->GetCommunityImages(key, [self, event, generation](auto sprites) {
                if (self) self->ImagesLoaded(event, generation, std::move(sprites));
            }));
            const std::string currency = event->CommodityKey.value_or("");
            StartRoutine(assets->GetCommunityEventCurrency(currency, [self, currency, generation](auto textures) {
                if (!self || generation != self->_generation) return;
                // Counted even when no texture came, so missing currency art does not hold up the
                // screen.
                ++self->_communityEventsDiceCurrentLoaded;
                if (textures && !textures->empty())
                    if (auto* sheet = FindService<CommoditySpritesheetBuilder>()) sheet->AddSprite(textures->back(), currency);
            }));
        }
    StartRoutine(WaitForReadiness(generation));
}

// Sets the ready flag once both counters reach their targets; an empty list passes immediately
// with 0 of 0. A newer generation also ends the wait, so an old routine does not linger, and the
// test afterwards stops it from marking the newer list ready.
Engine::Routine CommunityEventManager::WaitForReadiness(uint64_t generation) {
    auto loaded = Engine::WaitUntil([this, generation] {
        return generation != _generation || (_communityEventsDiceCurrentLoaded >= _communityEventsDiceWaitFor &&
                                             _communityEventsImagesCurrentLoaded >= _communityEventsImagesWaitFor);
    });
    co_await loaded;
    if (generation == _generation) _communityEventsReady = true;
}

void CommunityEventManager::ImagesLoaded(const CommunityEventPtr& event, uint64_t generation,
                                         std::optional<std::vector<std::shared_ptr<Engine::UI::Sprite>>> sprites) {
    // An earlier list's art neither counts for this one nor makes its event current. [dc:community-stale-list]
    if (generation != _generation) return;
    ++_communityEventsImagesCurrentLoaded;
    // Each finished event becomes current in turn, even without sprites, so the last to finish
    // stays current. OpenWhenReady sets its own event after the ready flag, when this list has no
    // image loads outstanding that could replace it.
    SetCurrentEvent(event);
    if (!sprites) return;
    CommunityEventContent content;
    const auto& names = CommunityEventContentStrings::ImageStrings;
    // Names and sprites are paired by position. With five names and three sprites, the last two
    // names are present but hold null, so readers must test the sprite as well as the name.
    for (size_t i = 0; i < names.size(); ++i) content.Content[std::string(names[i])] = i < sprites->size() ? (*sprites)[i] : nullptr;
    const std::string key = event->Key.value_or("");
    if (auto* dlc = FindService<DownloadableContentManager>())
        if (const auto item = dlc->GetContentManifestItem("CommunityEvent>" + key); item && item->Metadata)
            for (const auto& [name, value] : *item->Metadata) content.EventColors.Metadata[name] = value;
    _content[key] = std::move(content);
    RaisePropertyChanged("CommunityEvents");
}

// ---- the screen ----

void CommunityEventManager::OpenCommunityEventDetails(CommunityEventPtr event) {
    if (!event) return;
    // Both flags are cleared before the request goes out; otherwise the routine started below
    // could pass on the result of an earlier refresh.
    _communityEventsReady = false;
    _refreshFailed = false;
    UpdateCommunityEvents();
    auto busy = std::make_shared<IndeterminateOperation>(std::string(), IndeterminateOperation::Status::Underway);
    DomainEvents::Raise(IndeterminateOperationChangedEvent(busy));
    StartRoutine(OpenWhenReady(event->Key.value_or(""), event, busy));
}

Engine::Routine CommunityEventManager::OpenWhenReady(std::string key, CommunityEventPtr passed,
                                                     std::shared_ptr<IndeterminateOperation> busy) {
    // Either flag ends the wait: ready when a list and its art are in, failed when the reply was
    // unusable. If both are set on waking, ready wins and the screen opens.
    auto ready = Engine::WaitUntil([this] { return _communityEventsReady || _refreshFailed; });
    co_await ready;
    // The same operation object was announced as underway, so each way out raises the event again
    // with it, now complete, to end the busy indicator.
    busy->CurrentStatus = IndeterminateOperation::Status::Complete;
    // A failed refresh ends the busy indicator and says so; the list held
    // stays ready. [dc:community-failed-refresh]
    if (_refreshFailed && !_communityEventsReady) {
        _communityEventsReady = true;
        DomainEvents::Raise(IndeterminateOperationChangedEvent(busy));
        Competition::Alert(Competition::Localized("CommunityEventErrorTitle", "Sorry!"),
                           Competition::Localized("CommunityEventErrorMessage",
                                                  "We couldn't load this event right now. Please try again in a moment."));
        co_return;
    }
    // The screen shows the event as refreshed, not the copy the caller held. [dc:community-refreshed-event]
    const auto refreshed = GetEvent(key);
    // The passed event is the fallback when the refreshed list no longer holds its key.
    SetCurrentEvent(refreshed ? refreshed : passed);
    DomainEvents::Raise(IndeterminateOperationChangedEvent(busy));
    auto* views = FindService<KivoGUI::Views>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (auto* screen = views ? views->GetNamed(CommunityEventView) : nullptr; screen && stack)
        stack->Push(screen, /*isIsolated=*/false, /*allowBack=*/true);
}

// The host must match exactly, while the path and the parameter name ignore case: host game with
// /CommunityEvents/Open and EventKey=abc opens abc. The key's value is case-sensitive, and one
// that is not in the held list opens nothing.
void CommunityEventManager::HandleLink(const std::string& host, const std::string& path,
                                       const std::map<std::string, std::string>& query) {
    if (host != "game" || !SameIgnoringCase(path, "/communityevents/open")) return;
    for (const auto& [name, value] : query)
        if (SameIgnoringCase(name, "eventKey"))
            if (const auto event = GetEvent(value)) OpenCommunityEventDetails(event);
}

// ---- last seen ----

int32_t CommunityEventManager::GetLastSeenPersonalProgress(const std::string& eventKey) const {
    return _state ? _state->GetLastSeenPersonalProgress(eventKey) : 0;
}
int32_t CommunityEventManager::GetLastSeenCommunityProgress(const std::string& eventKey) const {
    return _state ? _state->GetLastSeenCommunityProgress(eventKey) : 0;
}

void CommunityEventManager::SetLastSeenCommunityProgress(const std::string& eventKey, int32_t value) {
    // There is no state until an event has become current, nor after a sign-out; a value set then
    // is dropped.
    if (!_state) return;
    _state->SetLastSeenCommunityProgress(eventKey, value);
    SaveState(eventKey);
}

void CommunityEventManager::SetLastSeenPersonalProgress(const std::string& eventKey, int32_t value) {
    if (!_state) return;
    _state->SetLastSeenPersonalProgress(eventKey, value);
    SaveState(eventKey);
}

// Null is turned into an empty state, so after this call the setters have something to write to.
void CommunityEventManager::SetStateCache(std::shared_ptr<State> state) { _state = state ? std::move(state) : std::make_shared<State>(); }

void CommunityEventManager::LoadState(const std::string& eventKey) {
    _stateKey = eventKey;
    // A new state at once, so a value stored before the file is read is kept.
    _state = std::make_shared<State>();
    const auto path = StateFilePath(eventKey);
    if (!path) return;
    const Engine::Ref<CommunityEventManager> self(this);
    // Serves as the identity of this read: if another event becomes current or the player signs
    // out before the file arrives, _state no longer points here and the late bytes are dropped.
    const auto pending = _state;
    LocalStorage::GetDataAsync(*path, [self, pending](std::optional<std::vector<uint8_t>> bytes) {
        if (!self || self->_state != pending || !bytes) return;
        auto loaded = State::Decode(*bytes);
        if (!loaded) return;
        // Values stored meanwhile win over the file's.
        for (const auto& [key, value] : pending->lastSeenPersonalProgress) loaded->lastSeenPersonalProgress[key] = value;
        // If the file says 5 for a key and 7 was stored while it was being read, the merged state
        // says 7; keys found only in the file keep their values.
        for (const auto& [key, value] : pending->lastSeenCommunityProgress) loaded->lastSeenCommunityProgress[key] = value;
        self->SetStateCache(loaded);
    });
}

// Writes the whole state, both maps with all their keys, into the file named after the key passed.
// The folder is created first, since it is absent on first use and after a sign-out.
void CommunityEventManager::SaveState(const std::string& eventKey) {
    const auto path = StateFilePath(eventKey);
    if (!path || !_state) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ignored);
    LocalStorage::SaveDataAsync(*path, _state->Encode());
}

void CommunityEventManager::SignedOut() {
    // The new session makes replies asked for by the old account fall away; the new generation
    // does the same for art still loading and ends the readiness wait.
    ++_session;
    ++_generation;
    _events.clear();
    _content.clear();
    _currentEvent = nullptr;
    _state = nullptr;
    // Cleared so that the same event becoming current again counts as a change and gets a fresh
    // state, which the setters need.
    _stateKey.clear();
    LocalStorage::DeleteObject(CacheFilePath());
    std::error_code ignored;
    // Removes the progress files of every event, not just the current one.
    std::filesystem::remove_all(Competition::CacheFilePath(StateFolder), ignored);
    RaisePropertyChanged("CommunityEvents");
}

void RegisterCommunityEventTypes() {
    Engine::TypeRegistry::Instance().Register<CommunityEventManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
