/*
 * Keeps one current challenge in memory and feeds it from three sources: the list cached on disk,
 * the network replies, and the events raised while games are played. HandleList is where a
 * challenge first comes in, and it also starts the countdown, the buddies request and the sorted
 * reward tiers; after that, RefreshCurrentChallenge asks for that one challenge by id and
 * HandleUpdate swaps it in. Challenge and buddies replies carry the session number they were asked
 * under and are dropped once a login has raised it. PlayedTurn adds to _realTimeScore between
 * replies, with marks in the player preferences so that a game's upper bonus is added once. Prize
 * boxes and box types are fetched on their own path and looked up later by id.
 */
#include "events/weekly/WeeklyChallengeManager.h"

#include <algorithm>

#include "accounts/PlayerReadiness.h"
#include "content/localization/LocalizationManager.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/text/CompositeFormat.h"
#include "core/text/StringExtensions.h"
#include "engine/World.h"
#include "events/lobby/EventManager.h"
#include "events/lobby/EventManagerSupport.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "gameplay/board/DmsGameData.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/views/ScorePresentation.h"
#include "games/lobby/LobbyShownEvent.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/events/LessonEvents.h"
#include "records/events/WeeklyChallengeEvents.h"
#include "records/gamestate/ClientGameState.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::PrizeBoxes;
using Modules::Localization::LocalizationManager;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// These overrides live in function-local statics, so each is built at its first use and no order
// of start-up between source files matters. An empty function or optional means that the built-in
// behaviour applies.
std::function<bool()>& TutorialTest() {
    static std::function<bool()> test;
    return test;
}
std::optional<WeeklyScoreValues>& ScoreOverride() {
    static std::optional<WeeklyScoreValues> values;
    return values;
}
std::function<bool(const std::string&)>& PackedSpriteTest() {
    static std::function<bool(const std::string&)> test;
    return test;
}
std::function<void()>& LobbyOpener() {
    static std::function<void()> opener;
    return opener;
}

// Built with PlayerReadyToPlay as its check; Initialize asks it again and again while it waits, so
// a replacement set during the wait still counts.
ReadyCheck& WeeklyReady() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

void WeeklyLog(LogLevel level, const std::string& line) { EventsLog(level, "WeeklyChallenge: " + line); }

// Null when no world is current, so each caller tests the pointer and leaves out its preference
// work in that case.
Engine::PlayerPrefs* WeeklyPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

// The English text is handed to the lookup as its default and is used again here should the lookup
// still return null, so callers get a usable string either way.
std::string WeeklyLocalized(const char* key, const char* english) {
    const std::string* text = LocalizationManager::GetString(key, std::string(english));
    return text ? *text : std::string(english);
}

// A server-given template that does not format is shown as it stands.
template <class... Args>
std::string WeeklyFilled(const std::string& format, const Args&... args) {
    try {
        return Duvevoze::Common::Format(format, args...);
    } catch (...) {
        return format;
    }
}

// One path serves the first load, the save after a download and the patch after an update, so all
// three work on the same stored list.
std::string CachePath() { return EventManager::CacheFilePath(std::string(RecurringChallengesResponse::StorageFileName)); }


}  // namespace

void WeeklyChallengeManager::Describe(Engine::ClassBuilder<WeeklyChallengeManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>(std::string(FeatureName))
        .Property("IsReady", &WeeklyChallengeManager::IsReady)
        .Property("IsWeeklyChallengeLobbyReady", &WeeklyChallengeManager::IsWeeklyChallengeLobbyReady)
        .Property("RealTimeScore", &WeeklyChallengeManager::RealTimeScore)
        .Property("CurrentChallengeTimeLeft", &WeeklyChallengeManager::CurrentChallengeTimeLeft)
        .Property("CurrentChallengeFormattedProgress", &WeeklyChallengeManager::CurrentChallengeFormattedProgress);
}

void WeeklyChallengeManager::SetReadyToPlayTest(std::function<bool()> test) { WeeklyReady().SetTest(std::move(test)); }
void WeeklyChallengeManager::SetTutorialTest(std::function<bool()> test) { TutorialTest() = std::move(test); }
void WeeklyChallengeManager::SetScoreValues(std::optional<WeeklyScoreValues> values) { ScoreOverride() = values; }
// An override wins outright over the board. A scoring component found in the world is copied down
// to its ScoringValues part, so the result stays valid after that component is gone.
WeeklyScoreValues WeeklyChallengeManager::ScoreValues() {
    if (ScoreOverride()) return *ScoreOverride();
    // The board's scoring component when its scene holds one, else its defaults.
    Engine::World* world = Engine::World::Current();
    const ScoreService* board = world ? world->FindObjectOfType<ScoreService>() : nullptr;
    return board ? static_cast<const ScoringValues&>(*board) : WeeklyScoreValues{};
}
void WeeklyChallengeManager::SetPackedSpriteTest(std::function<bool(const std::string&)> test) {
    PackedSpriteTest() = std::move(test);
}
void WeeklyChallengeManager::SetLobbyOpener(std::function<void()> opener) { LobbyOpener() = std::move(opener); }

// ---- life cycle ----

void WeeklyChallengeManager::OnCreated() {
    // The base class is set up before anything is registered or subscribed, and OnTeardown runs
    // the other way round, with the base class last.
    PropertyNotifyingComponent::OnCreated();
    _isWeeklyChallengeLobbyReady = false;
    _currentChallengeTimeLeft.clear();
    _goalRewardKey.reset();
    _refreshChallengeInterval = RefreshInterval;
    _refreshChallengeTime = 0.0f;
    // The same object is registered under its own type and under each port it serves. Each
    // registration here needs its matching Unregister in OnTeardown, or the service factory would
    // keep pointing at a component that has been torn down.
    CommonServiceFactory::Register<WeeklyChallengeManager>(*this);
    CommonServiceFactory::Register<IVanityWeeklyChallenge>(*this);
    CommonServiceFactory::Register<IMenuWeeklyChallenge>(*this);
    CommonServiceFactory::Register<IWeeklyChallengeRefresh>(*this);
    const Engine::Ref<WeeklyChallengeManager> self(this);
    // A login may bring another player. Clearing the challenge makes RefreshCurrentChallenge
    // download the whole list instead of updating the old id, and raising the session first makes
    // replies still under way for the earlier player fail their check, while the new request
    // captures the new number.
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self) return;
        self->_currentChallenge = nullptr;
        ++self->_session;
        self->RefreshCurrentChallenge();
    }));
    _handlers.push_back(DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        std::string path = link.AbsolutePath;
        // The path is compared in lower case, so "/WeeklyChallenge" also matches, while the host
        // must be exactly "game". The unsigned char parameter matters because std::tolower is
        // undefined for negative values, which a plain char may hold.
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (self && link.Host == "game" && path == "/weeklychallenge") self->OpenWeeklyChallenge();
    }));
    _handlers.push_back(DomainEvents::Subscribe<PlayedTurnEvent>([self](const PlayedTurnEvent& turn) {
        if (self) self->PlayedTurn(turn);
    }));
    _handlers.push_back(DomainEvents::Subscribe<RecurringChallengeRewardClaimed>(
        [self](const RecurringChallengeRewardClaimed& claimed) {
            if (self) self->RewardClaimed(claimed);
        }));
    _handlers.push_back(DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& over) {
        if (!self) return;
        // A tower game carries no game record but still names its game, whose
        // mark is dropped as well. [dc:weekly-bonus-preference]
        if (over.GameDto) self->GameOver(over.GameDto->GameId.value_or(""));
        else if (over.DmsGameData) self->GameOver(over.DmsGameData->GameId);
    }));
    // The lobby opens only when the step equals the number of slides: with 3 slides, steps 0 to 2
    // do nothing and step 3 opens it. A lesson without slides counts as 0 and opens at step 0.
    _handlers.push_back(DomainEvents::Subscribe<Duvevoze::Common::FtueLessonPresentedEvent>(
        [self](const Duvevoze::Common::FtueLessonPresentedEvent& presented) {
            if (!self || !presented.Lesson) return;
            const auto& lesson = *presented.Lesson;
            const int slides = lesson.Slides ? static_cast<int>(lesson.Slides->size()) : 0;
            if (lesson.ScreenTrigger != Duvevoze::Common::ScreenTrigger::WeeklyChallengeMenuButton ||
                presented.CurrentStep != slides)
                return;
            // A set opener replaces the show routine completely, here as in OpenWeeklyChallenge.
            if (LobbyOpener()) return LobbyOpener()();
            if (WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find()) self->StartRoutine(lobby->Show());
        }));
}

void WeeklyChallengeManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(Initialize());
}

void WeeklyChallengeManager::OnFrame() {
    PropertyNotifyingComponent::OnFrame();
    // Frame time adds up here until it reaches the interval. Without a current world the clock
    // stands still, and RefreshCurrentChallenge sets it back to zero.
    if (Engine::World* world = Engine::World::Current()) _refreshChallengeTime += world->GetTime().DeltaTime();
    if (_refreshChallengeTime >= _refreshChallengeInterval) RefreshCurrentChallenge();
}

void WeeklyChallengeManager::OnTeardown() {
    // The subscriptions go first, so that events no longer reach this component while its services
    // are being withdrawn.
    _handlers.clear();
    CommonServiceFactory::Unregister<IMenuWeeklyChallenge>(*this);
    CommonServiceFactory::Unregister<IWeeklyChallengeRefresh>(*this);
    CommonServiceFactory::Unregister<IVanityWeeklyChallenge>(*this);
    CommonServiceFactory::Unregister<WeeklyChallengeManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine WeeklyChallengeManager::Initialize() {
    // Nothing is read or requested until the services are initialized and the player is ready. The
    // session is captured only after this wait, so a login that happens during it does not make
    // the cached list look stale.
    auto ready = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized() && WeeklyReady()(); });
    co_await ready;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    const int session = _session;
    // The cached list is handled first so that a challenge can be shown without waiting for the
    // network. The download starts inside this callback, not beside it, so the older cached list
    // cannot arrive after the fresh one and overwrite it.
    LocalStorage::GetObjectAsync<RecurringChallengesResponse>(
        CachePath(), [self, session](std::shared_ptr<RecurringChallengesResponse> cached) {
            if (!self || self->_session != session) return;
            if (cached) self->HandleList(cached.get());
            self->DownloadList();
        });
    RefreshPrizeInfo();
}

// ---- the challenge ----

void WeeklyChallengeManager::RefreshCurrentChallenge() {
    // With a challenge held, only that challenge is fetched by id; without one, the whole list is
    // needed to find out which is current.
    if (_currentChallenge) UpdateCurrentChallenge();
    else DownloadList();
    RefreshPrizeInfo();
    // Every refresh restarts the interval, whatever caused it. If a game ends 590 s into the
    // interval, the next timed refresh comes 600 s after that game and not 10 s after it.
    _refreshChallengeTime = 0.0f;
}

void WeeklyChallengeManager::DownloadList() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    const int session = _session;
    QueueEventRequest(factory->GetWeeklyChallenges([self, session](const auto& error, const auto& reply) {
        if (!self || self->_session != session) return;
        // A missing reply is logged here and then falls into the same failure branch as an error
        // or a reply without data. That branch announces that no challenge is available but leaves
        // any challenge already held, and the stored list, untouched.
        if (!reply) WeeklyLog(LogLevel::Warn, "Null response from me/challenges");
        if (!reply || error || reply->Error || !reply->Data) {
            self->RaisePropertyChanged("WeeklyChallengeNoChallengeAvailable");
            return;
        }
        LocalStorage::SaveObjectAsync(CachePath(), reply->Data);
        self->HandleList(reply->Data.get());
    }));
}

// Runs for both the cached and the downloaded list, so it can run twice in a row at start-up and
// each step has to bear repeating: the tiers are rebuilt from empty, and StartCountdown does
// nothing while a countdown runs. A list without a current challenge is announced and changes
// nothing else.
void WeeklyChallengeManager::HandleList(const RecurringChallengesResponse* list) {
    const ChallengePtr first = list ? list->CurrentChallenge() : nullptr;
    if (!first) {
        RaisePropertyChanged("WeeklyChallengeNoChallengeAvailable");
        return;
    }
    _currentChallenge = first;
    StartCountdown();
    RequestBuddies();
    _rewardTiers.clear();
    if (first->Milestones)
        for (const auto& milestone : *first->Milestones)
            if (milestone) _rewardTiers.push_back(milestone->Score);
    // The goal is a tier like the milestones and takes its place by score. Milestones of 300 and
    // 100 with a goal of 200 give 100, 200, 300, which makes the goal the second tier.
    // GetPrizeBoxTier relies on this ascending order.
    _rewardTiers.push_back(first->Goal);
    std::sort(_rewardTiers.begin(), _rewardTiers.end());
    // The server's score replaces the local estimate, so points that PlayedTurn added before this
    // list came in are not counted on top of it.
    _realTimeScore = first->CurrentScore;
    // A server score of 0 is taken as the sign of a challenge not yet played, and the state left
    // by the previous one is cleared: the stored player index goes back to -1 and the upper bonus
    // marks are dropped.
    if (first->CurrentScore == 0) {
        if (Engine::PlayerPrefs* prefs = WeeklyPrefs()) prefs->SetInt(PreviousPlayerIndexKey, -1);
        // A fresh week: no game's upper bonus is counted yet. [dc:weekly-bonus-preference]
        ForgetUpperBonusMarks();
    }
    RaisePropertyChanged("WeeklyChallengeReady");
}

void WeeklyChallengeManager::UpdateCurrentChallenge() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory || !_currentChallenge) return;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    const int session = _session;
    // A failed update changes nothing, so the challenge already held stays in use until a later
    // refresh succeeds.
    QueueEventRequest(factory->GetWeeklyChallenge(_currentChallenge->Id, [self, session](const auto& error, const auto& reply) {
        if (!self || self->_session != session) return;
        if (!reply || error || reply->Error || !reply->Data) return;
        // A reply without a challenge leaves the current one. [dc:weekly-missing-challenge]
        if (!reply->Data->Challenge) return WeeklyLog(LogLevel::Warn, "No challenge in the reply of me/challenges/{id}");
        self->HandleUpdate(reply->Data->Challenge);
    }));
}

void WeeklyChallengeManager::HandleUpdate(const ChallengePtr& challenge) {
    _currentChallenge = challenge;
    RaisePropertyChanged("WeeklyChallengeUpdate");
    // The stored list is patched so that the next start shows the newer challenge from the cache.
    // The entry with the same id is replaced and the list saved again; if no entry has that id,
    // nothing is written. The callback owns its copy of the challenge pointer and needs nothing
    // from this object.
    LocalStorage::GetObjectAsync<RecurringChallengesResponse>(
        CachePath(), [challenge](std::shared_ptr<RecurringChallengesResponse> cached) {
            if (!cached || !cached->Challenges) return;
            for (auto& stored : *cached->Challenges)
                if (stored && stored->Id == challenge->Id) {
                    stored = challenge;
                    LocalStorage::SaveObjectAsync(CachePath(), cached);
                    return;
                }
        });
}

void WeeklyChallengeManager::RequestBuddies() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory || !_currentChallenge) return;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    const int session = _session;
    QueueEventRequest(factory->GetWeeklyChallengeBuddies(
        _currentChallenge->Id, [self, session](const auto& error, const auto& reply) {
            if (!self || self->_session != session) return;
            if (!reply) return WeeklyLog(LogLevel::Error, "Null response for SetCurrentChallengeBuddies");
            if (error || reply->Error)
                return WeeklyLog(LogLevel::Error, "Get weekly challenge buddies request error: " +
                                                ErrorText(error ? error : reply->Error));
            if (!reply->Data) return WeeklyLog(LogLevel::Error, "Null data in response for SetCurrentChallengeBuddies");
            self->_buddies = reply->Data->Buddies;
            // The lobby counts as ready only once a buddies reply has been applied. Each failure
            // above returns early and leaves both the flag and the buddies as they were.
            self->_isWeeklyChallengeLobbyReady = true;
        }));
}

void WeeklyChallengeManager::StartCountdown() {
    // Only one countdown may run. A running one reads _currentChallenge afresh on each pass, so it
    // picks up a replaced challenge without being restarted.
    if (_countdown.IsRunning()) return;
    _countdown = StartRoutine(Countdown());
}

Engine::Routine WeeklyChallengeManager::Countdown() {
    if (!_currentChallenge) co_return;
    // Both texts are looked up once, before the loop, and then reused for every tick.
    const std::string withDays = WeeklyLocalized("WeeklyChallengeTimeLeftLean", "~d ~h ~m");
    const std::string noDays = WeeklyLocalized("WeeklyChallengeTimeLeftNoDaysLean", "~h ~m ~s");
    // The loop ends when the challenge is cleared, as a login does. If a new challenge is in place
    // before the next tick, the same routine simply carries on with it.
    while (_currentChallenge) {
        const Duvevoze::Common::TimeSpan left = _currentChallenge->PeriodEndDate - ApproximateServerTime();
        // The largest unit left picks the text. With 2 days and 3 hours left, the days text is
        // used; with 5 hours left, Days() is 0 and the text without days is used, which takes
        // hours, minutes and seconds only. Once the end has passed, the difference is zero or
        // negative, and fixed zeros keep negative numbers out of the text.
        if (left.Days() >= 1)
            _currentChallengeTimeLeft =
                StringExtensions::LeanFormat(withDays, std::to_string(left.Days()), std::to_string(left.Hours()),
                                             std::to_string(left.Minutes()), std::to_string(left.Seconds()));
        else if (left.TotalMinutes() > 0)
            _currentChallengeTimeLeft = StringExtensions::LeanFormat(noDays, std::to_string(left.Hours()),
                                                                     std::to_string(left.Minutes()),
                                                                     std::to_string(left.Seconds()));
        else
            _currentChallengeTimeLeft = StringExtensions::LeanFormat(withDays, "0", "0", "0", "0");
        RaisePropertyChanged("WeeklyChallengeTimeLeftUpdate");
        co_await Engine::WaitSeconds(1.0);
    }
}

float WeeklyChallengeManager::CurrentChallengeProgress() const {
    // A goal of 0 or less is never divided by. [dc:weekly-missing-challenge]
    if (!_currentChallenge || _currentChallenge->Goal <= 0) return 0.0f;
    // The ratio is not capped: a score of 300 against a goal of 200 gives 1.5. Both sides are
    // converted first, since an integer division would drop the fraction.
    return static_cast<float>(_realTimeScore) / static_cast<float>(_currentChallenge->Goal);
}

std::string WeeklyChallengeManager::CurrentChallengeFormattedProgress() const {
    if (!_currentChallenge) return "";
    return WeeklyFilled(WeeklyLocalized("WeeklyChallengeScoreProgress", "{0}/{1} pts"), _realTimeScore, _currentChallenge->Goal);
}

std::string WeeklyChallengeManager::GoalProgressPercentage() const {
    // Without a challenge (or a goal) there is no percentage. [dc:weekly-missing-challenge]
    if (!_currentChallenge || _currentChallenge->Goal <= 0) return "";
    // Rounded to the nearest whole number and returned without a percent sign: 50 of 300 is 16.67
    // and gives "17". Scores beyond the goal give more than 100.
    const float percent = static_cast<float>(_realTimeScore) / static_cast<float>(_currentChallenge->Goal) * 100.0f;
    return std::to_string(static_cast<long long>(std::lround(percent)));
}

void WeeklyChallengeManager::OpenWeeklyChallenge() {
    if (LobbyOpener()) return LobbyOpener()();
    // Outlives the caller (the main menu's entry, a link): the application runs it.
    if (WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find())
        KivoGUI::KivoApplication::StartApplicationRoutine(lobby->Show());
}

void WeeklyChallengeManager::ShowWeeklyChallengeLobby() {
    LobbyShownEvent shown;
    shown.LobbyType = LobbyShownEvent::ShownType::WeeklyChallenge;
    // Listeners are told of the lobby before it is opened, and the event is raised even when no
    // lobby is found to open.
    DomainEvents::Raise(shown);
    OpenWeeklyChallenge();
}

void WeeklyChallengeManager::SetWeeklyChallengeScore(int32_t score) {
    if (score < 0) return WeeklyLog(LogLevel::Warn, "Score must be a positive number.");
    // Without a challenge there is no score to set. [dc:weekly-missing-challenge]
    if (!_currentChallenge) return;
    // The score is written into the shared challenge record as well as the running estimate, so
    // code reading CurrentChallenge() and code reading RealTimeScore() see the same number.
    _currentChallenge->CurrentScore = score;
    _realTimeScore = score;
    RaisePropertyChanged("WeeklyChallengeScoreUpdate");
}

void WeeklyChallengeManager::ShowWeeklyChallengeLobbyWithScore(int32_t score) {
    SetWeeklyChallengeScore(score);
    // A plain push: the lobby shows the score handed in, its buddies in or not.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Goes straight to the view stack, so an opener set through SetLobbyOpener plays no part here.
    // Both the lobby and the stack must exist, otherwise only the score is set.
    if (WeeklyChallengeLobbyViewModel* lobby = WeeklyChallengeLobbyViewModel::Find(); lobby && stack)
        stack->Push(lobby, /*isIsolated=*/false, /*allowBack=*/true);
}

// The name is the 1-based place of the exact score among the sorted tiers. With tiers 100, 200 and
// 300, a score of 200 gives "tier2", while 250 matches none and gives "tier0".
std::string WeeklyChallengeManager::GetPrizeBoxTier(int32_t score) const {
    const auto found = std::find(_rewardTiers.begin(), _rewardTiers.end(), score);
    const long position = found == _rewardTiers.end() ? 0 : static_cast<long>(found - _rewardTiers.begin()) + 1;
    return "tier" + std::to_string(position);
}

// Sends a fixed tier name instead of asking GetPrizeBoxTier. Unlike RewardClaimed it neither
// stores _goalRewardKey nor refreshes the challenge; the two methods after it likewise only raise
// their event.
void WeeklyChallengeManager::RaiseGoalEarnedEvent() {
    Duvevoze::Common::WeeklyChallengeGoalEarnedEvent earned;
    earned.RewardTier = "tier1";
    if (_currentChallenge && _currentChallenge->FeaturedItem)
        earned.FeaturedItemCommodityKey = _currentChallenge->FeaturedItem->CommodityKey.value_or("");
    DomainEvents::Raise(earned);
}

void WeeklyChallengeManager::RaiseMilestoneRewardReceivedEvent() {
    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent received;
    received.RewardTier = "tier1";
    DomainEvents::Raise(received);
}

void WeeklyChallengeManager::RaiseMegaRewardReceivedEvent() {
    Duvevoze::Common::WeeklyChallengeRewardReceivedEvent received;
    received.RewardTier = "tier1";
    received.IsMegaBox = true;
    DomainEvents::Raise(received);
}

// The collection marks the week's die new once its goal reward was claimed.
std::string WeeklyChallengeManager::FeaturedRewardKey() const { return _goalRewardKey.value_or(""); }

// ---- game events ----

void WeeklyChallengeManager::PlayedTurn(const PlayedTurnEvent& turn) {
    // Local games do not count towards the challenge, and without a challenge there is nothing to
    // add to.
    if (!_currentChallenge || turn.IsLocalGame) return;
    // A test that is set decides alone; otherwise the tutorial service is asked, and a missing
    // service means that no tutorial is running.
    if (TutorialTest() ? TutorialTest()() : [] {
            const auto* tutorial = FindService<ITutorialState>();
            return tutorial && tutorial->IsTutorial();
        }())
        return;
    // A turn with neither points nor the bonus adds nothing, and its upper bonus is not looked at
    // either.
    if (turn.DevicePlayerScore > 0 || turn.HasVuzezuvBonus) {
        const WeeklyScoreValues values = ScoreValues();
        // With a VuzezuvBonus of 100, a turn of 30 points that has the bonus adds 130. This is an
        // estimate, which the next handled list replaces with the server's score.
        _realTimeScore += turn.DevicePlayerScore + (turn.HasVuzezuvBonus ? values.VuzezuvBonus : 0);
        Engine::PlayerPrefs* prefs = WeeklyPrefs();
        const std::string key = UpperBonusKeyPrefix + turn.GameId;
        // The upper bonus is added once per game, on a turn in an upper cell, when the upper score
        // is strictly above the threshold: with a threshold of 62, a score of 63 earns it and 62
        // does not. Without preferences there is no way to remember that it was counted, so it is
        // not added.
        if (prefs && turn.IsUpperCell && !prefs->HasKey(key) && turn.PlayerDto && turn.PlayerDto->State &&
            turn.PlayerDto->State->GetUpperScoreForBonus() > values.UpperCellBonusThreshold) {
            _realTimeScore += values.UpperCellBonus;
            // Prefixed, so that no game id can overwrite another preference,
            // and listed, so that a fresh week drops them all. [dc:weekly-bonus-preference]
            prefs->SetString(key, "");
            // The ids are kept as one text with a line break between them, the form that
            // ForgetUpperBonusMarks splits again. The HasKey test above keeps a game that is still
            // marked from being added twice.
            std::string games = prefs->GetString(UpperBonusGamesKey);
            prefs->SetString(UpperBonusGamesKey, games.empty() ? turn.GameId : games + "\n" + turn.GameId);
        }
    }
    RaisePropertyChanged("WeeklyChallengeScoreUpdate");
}

void WeeklyChallengeManager::GameOver(const std::string& gameId) {
    // A finished game needs its mark no longer. Its id stays in the list of games, which is
    // harmless because ForgetUpperBonusMarks checks each key before deleting it.
    if (Engine::PlayerPrefs* prefs = WeeklyPrefs()) {
        const std::string key = UpperBonusKeyPrefix + gameId;
        if (prefs->HasKey(key)) prefs->DeleteKey(key);
    }
    // The refresh fetches the challenge again now that the game is over, and it runs even when
    // there are no preferences to tidy.
    RefreshCurrentChallenge();
}

void WeeklyChallengeManager::ForgetUpperBonusMarks() {
    Engine::PlayerPrefs* prefs = WeeklyPrefs();
    if (!prefs || !prefs->HasKey(UpperBonusGamesKey)) return;
    const std::string games = prefs->GetString(UpperBonusGamesKey);
    std::size_t start = 0;
    while (start <= games.size()) {
        // find returns npos after the last line break, and min turns that into the end of the
        // text. For "a\nb" the passes cover 0 to 1 and 2 to 3, then start becomes 4, which is past
        // the size of 3, and the loop stops.
        const std::size_t end = std::min(games.find('\n', start), games.size());
        const std::string key = UpperBonusKeyPrefix + games.substr(start, end - start);
        if (prefs->HasKey(key)) prefs->DeleteKey(key);
        start = end + 1;
    }
    // The list goes last, because it is the only record of which marks exist.
    prefs->DeleteKey(UpperBonusGamesKey);
}

void WeeklyChallengeManager::RewardClaimed(const RecurringChallengeRewardClaimed& claimed) {
    // A claim that carries a prize box is a milestone or mega reward; one without a box is taken
    // as the goal reward. Without a challenge neither event can be filled in, and only the refresh
    // at the end runs.
    if (_currentChallenge && claimed.PrizeBox) {
        Duvevoze::Common::WeeklyChallengeRewardReceivedEvent received;
        received.PrizeBox = claimed.PrizeBox;
        received.RewardTier = GetPrizeBoxTier(claimed.MilestoneScore);
        // Only a milestone score above the goal makes a mega box: with a goal of 200, a claim at
        // 300 is mega and a claim at 200 is not.
        received.IsMegaBox = claimed.MilestoneScore > _currentChallenge->Goal;
        received.MilestoneScore = claimed.MilestoneScore;
        DomainEvents::Raise(received);
    } else if (_currentChallenge) {
        Duvevoze::Common::WeeklyChallengeGoalEarnedEvent earned;
        earned.RewardTier = GetPrizeBoxTier(_currentChallenge->Goal);
        if (_currentChallenge->FeaturedItem)
            earned.FeaturedItemCommodityKey = _currentChallenge->FeaturedItem->CommodityKey.value_or("");
        DomainEvents::Raise(earned);
        // The challenge is tested again because listeners of the event just raised may have run in
        // between. The stored key is what FeaturedRewardKey hands out from then on.
        if (_currentChallenge && _currentChallenge->FeaturedItem)
            _goalRewardKey = _currentChallenge->FeaturedItem->CommodityKey;
    }
    RefreshCurrentChallenge();
}

// ---- milestone prizes ----

void WeeklyChallengeManager::RefreshPrizeInfo() {
    SetPrizeBoxReceived();
    SetPrizeBoxCategory();
}

void WeeklyChallengeManager::SetPrizeBoxReceived() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    QueueEventRequest(factory->GetPrizeBoxes([self](const auto& error, const auto& reply) {
        if (!self || !reply || error || reply->Error || !reply->Data || !reply->Data->PrizeBoxes) return;
        // The held boxes are cleared only after the reply has passed its checks, so a failed
        // request keeps the earlier ones.
        self->_prizeBoxReceived.clear();
        for (const auto& box : *reply->Data->PrizeBoxes) {
            if (!box) continue;
            const std::string id = box->Id.value_or("");
            // A linear search over pairs keeps the order in which the server sent the boxes. When
            // an id comes twice, the later box replaces the earlier one in its original place.
            auto slot = std::find_if(self->_prizeBoxReceived.begin(), self->_prizeBoxReceived.end(),
                                     [&](const auto& entry) { return entry.first == id; });
            if (slot == self->_prizeBoxReceived.end()) self->_prizeBoxReceived.emplace_back(id, box);
            else slot->second = box;
        }
        // Called for its side effect: this overload stores each box's contents in
        // _prizeBoxContent, where the lookup by id finds them. The result is not needed. Null
        // boxes were skipped above, so the dereference holds.
        for (const auto& [id, box] : self->_prizeBoxReceived) (void)self->GetMilestonePrizeBoxContent(*box);
    }));
}

void WeeklyChallengeManager::SetPrizeBoxCategory() {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<WeeklyChallengeManager> self(this);
    // The catalogue held is replaced only by a good reply, so that a failed
    // fetch does not blank the popups' placeholders. [dc:weekly-prize-types-kept]
    QueueEventRequest(factory->GetPrizeBoxType([self](const auto& error, const auto& reply) {
        if (!self || !reply || error || reply->Error || !reply->Data || !reply->Data->PrizeBoxTypes) return;
        std::vector<std::pair<std::string, LootMap>> types;
        for (const auto& type : *reply->Data->PrizeBoxTypes) {
            if (!type) continue;
            LootMap loot;
            if (type->Loot)
                for (const auto& entry : *type->Loot) {
                    // Null entries must not get into the map, because
                    // GetMilestonePrizeBoxPlaceHolderModels dereferences each entry without
                    // testing it.
                    if (!entry) continue;
                    const std::string key = entry->CommodityKey.value_or("");
                    auto slot = std::find_if(loot.begin(), loot.end(), [&](const auto& e) { return e.first == key; });
                    if (slot == loot.end()) loot.emplace_back(key, entry);
                    else slot->second = entry;
                }
            const std::string id = type->Id.value_or("");
            auto slot = std::find_if(types.begin(), types.end(), [&](const auto& e) { return e.first == id; });
            if (slot == types.end()) types.emplace_back(id, std::move(loot));
            else slot->second = std::move(loot);
        }
        // The catalogue is built to the end in a local variable and moved in at once, replacing
        // the old one as a whole. From here on HasPrizeBoxTypes is true, even if the reply held no
        // types.
        self->_prizeBoxTypes = std::move(types);
    }));
}

// Comparing whole optionals means that a box without a type id matches neither name and gives
// false. The comparison is case-sensitive.
bool WeeklyChallengeManager::IsMilestonePrizeBox(const PrizeBoxDto& prizeBox) {
    return prizeBox.PrizeBoxTypeId == std::optional<std::string>("Milestone") ||
           prizeBox.PrizeBoxTypeId == std::optional<std::string>("Mega");
}

// The score must match a milestone exactly; the goal is found only if a milestone has the same
// score. Null milestones are passed over.
MilestonePtr WeeklyChallengeManager::GetMilestone(int32_t score) const {
    if (!_currentChallenge || !_currentChallenge->Milestones) return nullptr;
    for (const auto& milestone : *_currentChallenge->Milestones)
        if (milestone && milestone->Score == score) return milestone;
    return nullptr;
}

// A milestone without a box id never matches, since an empty optional is unequal to one that holds
// a value.
MilestonePtr WeeklyChallengeManager::GetMilestoneFromPrizeId(const std::string& prizeId) const {
    if (!_currentChallenge || !_currentChallenge->Milestones) return nullptr;
    for (const auto& milestone : *_currentChallenge->Milestones)
        if (milestone && milestone->PrizeBoxId == std::optional<std::string>(prizeId)) return milestone;
    return nullptr;
}

// No value means that the box was never stored, while an empty list means that it was stored but
// holds no contents. Callers can therefore tell an unknown box from an empty one.
std::optional<WeeklyChallengeManager::Texts> WeeklyChallengeManager::GetMilestonePrizeBoxContent(
    const std::string& prizeBoxId) const {
    const auto found = std::find_if(_prizeBoxContent.begin(), _prizeBoxContent.end(),
                                    [&](const auto& entry) { return entry.first == prizeBoxId; });
    if (found == _prizeBoxContent.end()) return std::nullopt;
    Texts contents;
    for (const auto& content : found->second)
        if (content) contents.push_back({content->Quantity, content->CommodityKey.value_or("")});
    return contents;
}

// Stores the contents first, replacing any held under the same id, and then answers through the
// lookup by id, so both overloads give the same result for a box.
std::optional<WeeklyChallengeManager::Texts> WeeklyChallengeManager::GetMilestonePrizeBoxContent(const PrizeBoxDto& prizeBox) {
    const std::string id = prizeBox.Id.value_or("");
    std::vector<PrizeBoxContentPtr> contents;
    if (prizeBox.Contents) contents.assign(prizeBox.Contents->begin(), prizeBox.Contents->end());
    auto slot = std::find_if(_prizeBoxContent.begin(), _prizeBoxContent.end(), [&](const auto& e) { return e.first == id; });
    if (slot == _prizeBoxContent.end()) _prizeBoxContent.emplace_back(id, std::move(contents));
    else slot->second = std::move(contents);
    return GetMilestonePrizeBoxContent(id);
}

WeeklyChallengeManager::Placeholders WeeklyChallengeManager::GetMilestonePrizeBoxPlaceHolderModels(
    const MilestonePtr& milestone) const {
    Placeholders placeholders;
    // A type the catalogue does not hold (or no catalogue yet) gives no placeholders.
    if (!milestone || !_prizeBoxTypes) return placeholders;
    const std::string typeId = milestone->PrizeBoxTypeId.value_or("");
    for (const auto& [id, loot] : *_prizeBoxTypes) {
        // Type ids are unique in the catalogue, because SetPrizeBoxCategory merges repeats, so the
        // search can stop at the first match.
        if (id != typeId) continue;
        for (const auto& [key, entry] : loot) placeholders.push_back({PlaceholderQuantity(*entry), key, entry->OverlayPath});
        break;
    }
    return placeholders;
}

std::string WeeklyChallengeManager::PlaceholderQuantity(const PrizeBoxLootDto& loot) {
    // The chance cut toward zero below 100 lets the box hold none.
    const int32_t lower = loot.Chance() < Duvevoze::Common::Decimal(100) ? 0 : loot.Min();
    // Equal bounds give one number, different ones a range. At a chance of 100, 5 to 5 gives "5"
    // and 2 to 5 gives "2-5"; at a chance of 40 the lower bound becomes 0, so 5 to 5 gives "0-5".
    if (lower == loot.Max()) return std::to_string(loot.Max());
    return std::to_string(lower) + "-" + std::to_string(loot.Max());
}

bool WeeklyChallengeManager::DoesPrizeBoxContainVanityItem(const Texts& contents) {
    return std::any_of(contents.begin(), contents.end(), [](const auto& content) { return IsPrizeVanityItem(content); });
}

// A commodity counts as a vanity item when it has no packed sprite, which is why the answer of the
// test function is negated: true from it means that a sprite exists.
bool WeeklyChallengeManager::IsPrizeVanityItem(const WeeklyChallengeMilestonePrizeContentModel& content) {
    if (PackedSpriteTest()) return !PackedSpriteTest()(content.CommodityKey);
    return WeeklyChallengePictures::Get().PackedSprite(content.CommodityKey).IsNull();
}

void RegisterWeeklyChallengeTypes() {
    Engine::TypeRegistry::Instance().Register<WeeklyChallengeManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
