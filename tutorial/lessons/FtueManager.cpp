/*
 * Decides which server-defined lesson a screen should present and remembers the ones already
 * completed. Once the services are up, StartUp reads the two cached files and then keeps asking
 * the server; cached and fresh lessons both pass through HandleLessonsResponse, which rebuilds the
 * table by trigger. CheckFtue takes the first due lesson from that table and pushes the lesson
 * screen, waiting first if that screen is already open. The storage and network callbacks hold an
 * Engine::Ref to the manager and do nothing once it is gone.
 */
#include "tutorial/lessons/FtueManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "content/textures/TextureManager.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/values/DateTime.h"
#include "platform/migration/NativeMigrator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "accounts/PlayerReadiness.h"
#include "records/local/PlayerLevelSource.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/config/ConfigManager.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tutorial/lessons/FtueMenuViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::FtueLessonModel;
using Duvevoze::Common::FtueLessonsResponse;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;

namespace {

std::shared_ptr<Duvevoze::Common::ILogger> Log() { return Duvevoze::Common::LogManager::GetLogger("FtueManager"); }

template <class T>
T* Find() {
    return CommonServiceFactory::FindService<T>();
}

// Install days are counted on the approximate server time, not read directly from the device's
// clock.
Duvevoze::Common::DateTime ServerNow() {
    const auto since = NetworkService::ApproximateServerTime().time_since_epoch();
    return Duvevoze::Common::DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string Lower(std::string text) {
    // The character goes in as unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<Duvevoze::Common::ScreenTrigger> TriggerNamed(const std::string& name) {
    using Duvevoze::Common::ScreenTrigger;
    // The search runs from 0 up to TournamentLeaderboard, so that enumerator has to stay the
    // highest; a trigger numbered above it would not be found. Both names are lowered, so the case
    // typed in the command does not matter.
    for (int value = 0; value <= static_cast<int>(ScreenTrigger::TournamentLeaderboard); ++value) {
        const auto trigger = static_cast<ScreenTrigger>(value);
        if (Lower(RecordModel::EnumToString(trigger)) == Lower(name)) return trigger;
    }
    return std::nullopt;
}

// A file of the persistent data folder.
std::string DataFile(const char* name) {
    return (std::filesystem::path(Duvevoze::Client::Services::IOUtility::PersistentDataPath()) / name).string();
}

}  // namespace

int LessonPlayerLevel() {
    auto* source = Find<LocalDtos::IPlayerLevelSource>();
    return source ? source->Level() : 0;
}

void FtueManager::Describe(Engine::ClassBuilder<FtueManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void FtueManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<FtueManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
    auto& prefs = GetWorld().GetPrefs();
    const std::string stored = prefs.GetString(FirstRunDateKey, "");
    const auto now = ServerNow();
    if (!stored.empty()) {
        // Whole days, with the fraction cut off: a first run 2 days and 20 hours ago gives 2. The
        // count is taken once, at creation, and does not advance during a long session. It stays 0
        // on the first run or when the stored text cannot be parsed, in which case the text is
        // replaced below.
        if (auto first = Duvevoze::Common::DateTime::ParseIso(stored))
            _daysSinceInstall = static_cast<int>((now - *first).Days());
    }
    // The first start's time stays: rewriting it at every start would count the days
    // since the previous start instead of since the install. [dc:first-run-date-kept]
    if (stored.empty() || !Duvevoze::Common::DateTime::ParseIso(stored)) prefs.SetString(FirstRunDateKey, now.ToIsoString());
}

void FtueManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

void FtueManager::OnTeardown() {
    // The command handler from Commands captures this, so it has to leave the registry before the
    // object goes.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<FtueManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine FtueManager::StartUp() {
    co_await Engine::WaitUntil([] { return ServicesUpAndPlayerReady(); });
    LoadCachedLessons();
    for (;;) {
        // The wait comes first because LoadCachedLessons already sends the first request itself.
        co_await Engine::WaitSeconds(refreshLessonsPeriodSeconds);
        UpdateLessons();
    }
}

bool FtueManager::Enabled() const {
    auto* config = Find<Duvevoze::Client::Services::ConfigManager>();
    return config && config->IsFtueEnabled();
}

void FtueManager::LoadCachedLessons() {
    const Engine::Ref<FtueManager> self(this);
    LocalStorage::GetDataAsync(DataFile(CachedCompletedLessonssFilename), [self](std::optional<std::vector<std::uint8_t>> bytes) {
        // A missing or unreadable file leaves the set in memory as it is; only a complete decode
        // replaces it.
        if (!self || !bytes) return;
        auto ids = DecodeCompleted(*bytes);
        if (!ids) return;
        self->_completedLessons = std::move(*ids);
        self->RaisePropertyChanged("CompletedLessons");
    });
    LocalStorage::GetObjectAsync<FtueLessonsResponse>(DataFile(CachedLessonsFilename), [self](std::shared_ptr<FtueLessonsResponse> cached) {
        if (!self) return;
        if (cached) self->HandleLessonsResponse(*cached);
        // Asked from inside the callback, whether or not a cached copy was found. Sent earlier,
        // the request could be answered before the file is read, and the older copy would then
        // replace the fresh lessons.
        self->UpdateLessons();
    });
}

void FtueManager::UpdateLessons() {
    auto* factory = Find<Modules::Networking::DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<FtueManager> self(this);
    auto request = factory->GetFtueLessons(
        [self](const Duvevoze::Common::ErrorPtr& error,
               const std::shared_ptr<Duvevoze::Common::Response<FtueLessonsResponse>>& reply) {
            if (!self) return;
            // An unreadable reply (a trigger this client does not know) arrives as an
            // error: the lessons held and their file stay. [dc:unreadable-lessons-kept]
            if (error || (reply && reply->Error)) {
                // The error can come from the request itself or from inside the reply; the
                // request's own takes precedence.
                const auto& e = error ? error : reply->Error;
                LoggerExtensions::Warn(*Log(), "Failed to get lessons for user: {0}", e->ToString());
                return;
            }
            if (!reply) return LoggerExtensions::Warn(*Log(), "Failed to get lessons for user, no response");
            if (!reply->Data) return LoggerExtensions::Warn(*Log(), "Failed to get lessons for user, no data in response");
            self->HandleLessonsResponse(*reply->Data);
            // Reached only by a reply that passed the checks above, so a failed request does not
            // overwrite the copy used at the next start.
            LocalStorage::SaveObjectAsync(DataFile(CachedLessonsFilename), reply->Data);
            self->RaisePropertyChanged("Lessons");
        });
    if (request) NetworkService::QueueNetworkRequest(request);
}

void FtueManager::HandleLessonsResponse(const FtueLessonsResponse& response) {
    // The table is replaced, not merged: a lesson the server no longer sends disappears, and a
    // response without a list leaves the table empty. Code that still holds a Lesson keeps it
    // alive through its shared pointer.
    _lessonsByScreen.clear();
    // Without a texture manager the lessons are still stored, and only the picture loading is
    // skipped. The callback given to GetSprite drops its result, as the call is made just to start
    // the load early.
    auto* textures = Find<TextureManager>();
    if (response.Lessons) {
        for (const auto& lesson : *response.Lessons) {
            if (!lesson) continue;
            _lessonsByScreen[lesson->ScreenTrigger].push_back(lesson);
            // A lesson without a slide list has no pictures to fetch. [dc:lesson-without-slides]
            if (!textures || !lesson->Slides) continue;
            // An empty address names no picture. [dc:lesson-prefetch-empty-url]
            for (const auto& slide : *lesson->Slides)
                if (slide && slide->ImageUrl && !slide->ImageUrl->empty())
                    StartRoutine(textures->GetSprite(*slide->ImageUrl, [](TextureManager::Sprite) {}));
        }
    }
    // Lookups take the first due entry, so the lowest priority number wins. The stable sort keeps
    // the server's order among equals: priorities 2, 1, 1 become the two 1s in the order they
    // arrived, then the 2.
    for (auto& [trigger, lessons] : _lessonsByScreen)
        std::stable_sort(lessons.begin(), lessons.end(),
                         [](const Lesson& a, const Lesson& b) { return a->Priority < b->Priority; });
}

bool FtueManager::HasSlides(const FtueLessonModel& lesson) { return static_cast<bool>(lesson.Slides); }

bool FtueManager::IsDue(const FtueLessonModel& lesson, bool bypass, int level) const {
    // The bypass lifts only the completed check; level, age and slide list still apply. Both
    // limits are inclusive: with MinPlayerLevel 5 and MaxDaysSinceInstall 7, a level 5 player on
    // day 7 qualifies, while level 4 or day 8 does not.
    return (bypass || !IsLessonComplete(lesson)) && level >= lesson.MinPlayerLevel &&
           lesson.MaxDaysSinceInstall >= _daysSinceInstall && HasSlides(lesson);
}

FtueManager::Lesson FtueManager::GetIncompleteFtueLesson(Trigger trigger, bool bypass) {
    const int level = LessonPlayerLevel();
    auto it = _lessonsByScreen.find(trigger);
    if (it == _lessonsByScreen.end()) return nullptr;
    for (const Lesson& lesson : it->second) {
        if (!IsDue(*lesson, bypass, level)) continue;
        // After SetAllComplete this lookup has a side effect: the first due lesson is marked
        // complete and saved, and the caller gets nothing. That catches lessons which arrive after
        // SetAllComplete has gone through the table, one per call.
        if (!_forceAllComplete) return lesson;
        CompleteLesson(*lesson);
        return nullptr;
    }
    return nullptr;
}

bool FtueManager::IsLessonComplete(Trigger trigger, bool bypass) {
    Lesson lesson = GetIncompleteFtueLesson(trigger, bypass);
    // No due lesson counts as complete, so the answer is also true for a screen without lessons or
    // a player below the required level. The second test matters with the bypass, where the lesson
    // found may already be completed.
    return !lesson || IsLessonComplete(*lesson);
}

bool FtueManager::IsLessonComplete(const FtueLessonModel& lesson) const {
    // Without an id there is nothing to look up, so such a lesson counts as not complete.
    if (!lesson.Id) return false;
    // The lessons the earlier native app's account had seen count as done.
    return _completedLessons.count(*lesson.Id) != 0 || Talvion::NativeMigrator::HasMigratedAccountSeenFtueLessonId(*lesson.Id);
}

void FtueManager::CompleteLesson(const FtueLessonModel& lesson) {
    const std::string id = lesson.Id.value_or("");
    // A repeated completion returns here and does not write the file again.
    if (_completedLessons.count(id)) return;
    _completedLessons.insert(id);
    SaveCompleted();
}

void FtueManager::SetAllComplete() {
    for (const auto& [trigger, lessons] : _lessonsByScreen)
        for (const Lesson& lesson : lessons)
            if (HasSlides(*lesson)) CompleteLesson(*lesson);
    // Covers lessons that a later reply brings in. The flag lives in memory only, whereas the ids
    // completed above are saved.
    _forceAllComplete = true;
}

void FtueManager::ClearCompletedFtueLessons() {
    // Lessons that NativeMigrator reports as seen still count as complete afterwards, because
    // IsLessonComplete asks it separately from this set.
    _completedLessons.clear();
    SaveCompleted();
    _forceAllComplete = false;
}

// The set is encoded before the save starts, so later changes to it cannot affect the bytes being
// written.
void FtueManager::SaveCompleted() { LocalStorage::SaveDataAsync(DataFile(CachedCompletedLessonssFilename), EncodeCompleted(_completedLessons)); }

std::vector<FtueManager::Lesson> FtueManager::LessonsFor(Trigger trigger) const {
    auto it = _lessonsByScreen.find(trigger);
    // Returns a copy, which stays valid when the next response rebuilds the table.
    return it == _lessonsByScreen.end() ? std::vector<Lesson>{} : it->second;
}

void FtueManager::CheckFtue(Trigger trigger, bool shouldBypassLessonComplete) {
    if (!Enabled()) return;
    StartRoutine(RunCheckFtue(trigger, shouldBypassLessonComplete));
}

Engine::Routine FtueManager::RunCheckFtue(Trigger trigger, bool bypass) {
    // Held as a shared pointer, so the lesson outlives a refresh that clears the table during the
    // wait below.
    Lesson lesson = GetIncompleteFtueLesson(trigger, bypass);
    if (!lesson) co_return;
    auto* views = Find<KivoGUI::Views>();
    Engine::Ref<FtueMenuViewModel> screen(views ? views->Get<FtueMenuViewModel>() : nullptr);
    if (!screen) co_return;
    if (screen->GetGameObject().ActiveInHierarchy()) {
        // A named awaiter: gcc 12 destroys the captures of an awaited temporary twice.
        auto shown = Engine::WaitWhile([screen] { return screen && screen->GetGameObject().ActiveInHierarchy(); });
        co_await shown;
        // The screen may have been destroyed during the wait; the condition above also ends the
        // wait in that case.
        if (!screen) co_return;
        // The lesson chosen before the wait may have been the one just shown (the main
        // menu asks on its segue and again when the lessons arrive): present it only
        // when it is still due. [dc:lesson-asked-twice]
        if (!IsDue(*lesson, bypass, LessonPlayerLevel())) co_return;
    }
    auto* stack = Find<KivoGUI::RootViewStack>();
    if (!stack) co_return;
    // The lesson is set before the push, so the screen already has its content when it goes onto
    // the stack.
    screen->SetLesson(lesson);
    stack->Push(screen.Get(), true, true);
}

// ---- the completed set's file ----

std::vector<std::uint8_t> FtueManager::EncodeCompleted(const std::set<std::string>& ids) {
    std::vector<std::uint8_t> bytes;
    {
        ::Zidavo::Client::Wire::ProtoWriter writer(bytes);
        // In protobuf encoding the id "a1" becomes the bytes 0A 02 61 31: the tag for field 1, the
        // length, then the text. A std::set iterates in sorted order, so equal sets give equal
        // bytes.
        for (const std::string& id : ids) {
            writer.WriteTag(1, ::Zidavo::Client::Wire::WireType::LengthDelimited);
            writer.WriteLengthDelimited(id);
        }
        writer.Finish();
    }
    return bytes;
}

std::optional<std::set<std::string>> FtueManager::DecodeCompleted(const std::vector<std::uint8_t>& bytes) {
    try {
        std::set<std::string> ids;
        ::Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
        // A field number of 0 ends the loop. Other unknown fields are skipped, and repeated ids
        // collapse in the set. If the reader throws partway, the ids read so far are dropped and
        // the caller gets nullopt.
        while (uint32_t field = reader.ReadFieldHeader()) {
            if (field != 1) {
                reader.SkipField();
                continue;
            }
            ids.insert(reader.ReadString());
        }
        return ids;
    } catch (const std::exception& e) {
        LoggerExtensions::Warn(*Log(), "The completed lessons' file cannot be read: {0}", std::string(e.what()));
        return std::nullopt;
    }
}

// ---- developer commands ----

void FtueManager::ListLessons() {
    if (_lessonsByScreen.empty()) return LoggerExtensions::Info(*Log(), "No lessons.");
    const int level = LessonPlayerLevel();
    for (const auto& [trigger, lessons] : _lessonsByScreen) {
        LoggerExtensions::Info(*Log(), "{0}:", RecordModel::EnumToString(trigger));
        for (const Lesson& lesson : lessons) {
            // Completion is tested first, so "not due" means that the level, the days since
            // install or a missing slide list holds the lesson back. Unlike
            // GetIncompleteFtueLesson, this listing marks nothing complete.
            const char* state = IsLessonComplete(*lesson) ? "complete" : IsDue(*lesson, false, level) ? "due" : "not due";
            LoggerExtensions::Info(*Log(), "  {0}  priority {1}  {2}", lesson->Id.value_or(""), lesson->Priority,
                                   std::string(state));
        }
    }
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> FtueManager::Commands() {
    using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
    return {{"lessons", "the first-time lessons per screen; \"show TRIGGER\" presents one, \"clear\" forgets the completed",
             [this](Args args) {
                 if (args.empty()) return ListLessons();
                 if (args[0] == "clear") {
                     ClearCompletedFtueLessons();
                     return LoggerExtensions::Info(*Log(), "The completed lessons are forgotten.");
                 }
                 // "show" without a trigger, or with extra words, falls through to the usage line
                 // at the end.
                 if (args[0] == "show" && args.size() == 2) {
                     auto trigger = TriggerNamed(args[1]);
                     if (!trigger) return LoggerExtensions::Info(*Log(), "No screen named {0}.", args[1]);
                     // Checked here because CheckFtue starts a routine that ends silently when it
                     // finds no lesson. The bypass lets a completed lesson be shown again.
                     if (!GetIncompleteFtueLesson(*trigger, true))
                         return LoggerExtensions::Info(*Log(), "No lesson for {0}.", args[1]);
                     // CheckFtue also returns without a word when the lessons are switched off, so
                     // the command reports that itself.
                     if (!Enabled()) return LoggerExtensions::Info(*Log(), "The lessons are switched off.");
                     return CheckFtue(*trigger, true);
                 }
                 LoggerExtensions::Info(*Log(), "Say \":lessons\", \":lessons show TRIGGER\" or \":lessons clear\".");
             }}};
}

}  // namespace Zidavo::Client
