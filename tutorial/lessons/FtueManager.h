#pragma once
// First-time lessons: slide shows the server defines and a screen presents
// the first time the player opens it. The manager fetches them (from the
// device's copy once the player is ready, then GET "ftue-lessons" hourly),
// keeps them per trigger screen in priority order, remembers the completed
// ones, and presents the first due lesson on the lesson screen when a screen
// asks. A registered singleton; main thread only.
//
//   if (auto* lessons = FindService<FtueManager>()) lessons->CheckFtue(ScreenTrigger::TournamentLobby, false);
//
// Announces "Lessons" (a server reply was applied) and "CompletedLessons"
// (the completed set was read from its file).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Routine.h"
#include "records/events/LessonRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class FtueManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(FtueManager, PropertyNotifyingComponent)
public:
    using Lesson = std::shared_ptr<Duvevoze::Common::FtueLessonModel>;
    using Trigger = Duvevoze::Common::ScreenTrigger;

    static constexpr const char* CachedLessonsFilename = "FtueLessons-v3.dat";
    static constexpr const char* CachedCompletedLessonssFilename = "CompletedFtueLessons-v4.dat";
    static constexpr const char* FirstRunDateKey = "FirstFtueRunDate";
    static constexpr double refreshLessonsPeriodSeconds = 3600.0;

    static void Describe(Engine::ClassBuilder<FtueManager>& c);

    // The remote switch of the lessons (ConfigManager::IsFtueEnabled); off without settings.
    bool Enabled() const;
    void CheckFtue(Trigger trigger, bool shouldBypassLessonComplete);
    bool IsLessonComplete(Trigger trigger, bool shouldBypassLessonComplete);
    bool IsLessonComplete(const Duvevoze::Common::FtueLessonModel& lesson) const;
    Lesson GetIncompleteFtueLesson(Trigger trigger, bool shouldBypassLessonComplete);
    void CompleteLesson(const Duvevoze::Common::FtueLessonModel& lesson);
    void SetAllComplete();
    void ClearCompletedFtueLessons();

    void UpdateLessons();
    void LoadCachedLessons();
    void HandleLessonsResponse(const Duvevoze::Common::FtueLessonsResponse& response);

    int DaysSinceInstall() const { return _daysSinceInstall; }
    const std::set<std::string>& CompletedLessons() const { return _completedLessons; }
    // The lessons of one trigger, lowest priority first (empty without any).
    std::vector<Lesson> LessonsFor(Trigger trigger) const;
    const std::map<Trigger, std::vector<Lesson>>& LessonsByScreen() const { return _lessonsByScreen; }

    // The developer commands ":lessons", ":lessons show TRIGGER", ":lessons clear".
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

    // The bytes of the completed set's file (one length-delimited field 1 per id) and back.
    static std::vector<std::uint8_t> EncodeCompleted(const std::set<std::string>& ids);
    static std::optional<std::set<std::string>> DecodeCompleted(const std::vector<std::uint8_t>& bytes);
    // A lesson the lesson screen can show: one with a slide list. [dc:lesson-without-slides]
    static bool HasSlides(const Duvevoze::Common::FtueLessonModel& lesson);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine RunCheckFtue(Trigger trigger, bool bypass);
    void SaveCompleted();
    void ListLessons();
    bool IsDue(const Duvevoze::Common::FtueLessonModel& lesson, bool bypass, int level) const;

    std::set<std::string> _completedLessons;
    std::map<Trigger, std::vector<Lesson>> _lessonsByScreen;
    int _daysSinceInstall = 0;
    bool _forceAllComplete = false;
};

// The device player's level as the lessons read it (the awards manager's); 0 without one.
int LessonPlayerLevel();

}  // namespace Zidavo::Client
