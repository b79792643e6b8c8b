#pragma once
// The first-time lessons of the game server: GET "ftue-lessons". By default
// a main-menu lesson of two slides (the second links to the tournament
// lobby), a new-game lesson and a tournament-lobby lesson. Tests replace the
// set or fail the route. Mounted in front of the economy; thread-safe.
//
//   LessonsServerFake lessons;
//   if (auto reply = lessons.Handle(request)) return *reply;
#include <memory>
#include <mutex>
#include <optional>

#include "devserver/LoopbackGameServer.h"
#include "records/events/LessonRecords.h"

namespace Dice::Testing {

class LessonsServerFake {
public:
    static constexpr const char* Route = "ftue-lessons";
    static constexpr const char* MainMenuLessonId = "dev-main-menu";
    static constexpr const char* MainMenuLink = "game://game/tournament/lobby/open";

    LessonsServerFake();

    static std::shared_ptr<Duvevoze::Common::FtueLessonsResponse> DefaultLessons();
    void SetLessons(std::shared_ptr<Duvevoze::Common::FtueLessonsResponse> lessons);
    // The route answers with a server error until switched back.
    void SetFailing(bool failing);
    int Requests() const;

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);

private:
    mutable std::mutex _lock;
    std::shared_ptr<Duvevoze::Common::FtueLessonsResponse> _lessons;
    bool _failing = false;
    int _requests = 0;
};

}  // namespace Dice::Testing
