/*
 * Answers one route with a held set of lessons, built in code at construction and replaceable as a
 * whole. Handle passes over other routes with no reply, so the caller can try its next handler.
 * For its own route it counts the request, then answers with the scripted error or the current
 * set. The setters, the counter and Handle share one mutex, so a test may switch the answer while
 * requests arrive.
 */
#include "devserver/LessonsServerFake.h"

#include "devserver/FakeCodec.h"

namespace Dice::Testing {

using Duvevoze::Common::FtueLessonModel;
using Duvevoze::Common::FtueLessonSlideModel;
using Duvevoze::Common::FtueLessonsResponse;
using Duvevoze::Common::ScreenTrigger;

namespace {

// Without a link the slide's ActionUrl stays unset, which is different from an empty one.
std::shared_ptr<FtueLessonSlideModel> Slide(const char* id, const char* title, const char* body,
                                             std::optional<std::string> link = std::nullopt) {
    auto slide = std::make_shared<FtueLessonSlideModel>();
    slide->Id = id;
    slide->Title = title;
    slide->Body = body;
    slide->ImageUrl = "";
    slide->ActionUrl = std::move(link);
    return slide;
}

// Lessons built here differ in id, name, trigger and slides; they share priority 1, minimum level
// 0 and a limit of 365 days since install.
std::shared_ptr<FtueLessonModel> Lesson(const char* id, const char* name, ScreenTrigger trigger,
                                        std::vector<std::shared_ptr<FtueLessonSlideModel>> slides) {
    auto lesson = std::make_shared<FtueLessonModel>();
    lesson->Id = id;
    lesson->Name = name;
    lesson->ScreenTrigger = trigger;
    lesson->Priority = 1;
    lesson->MinPlayerLevel = 0;
    lesson->MaxDaysSinceInstall = 365;
    lesson->Slides = std::make_shared<RecordModel::ListOf<std::shared_ptr<FtueLessonSlideModel>>>();
    for (auto& slide : slides) lesson->Slides->push_back(std::move(slide));
    return lesson;
}

}  // namespace

LessonsServerFake::LessonsServerFake() : _lessons(DefaultLessons()) {}

// Builds a new set on each call, so a test can take it, alter it and hand it to SetLessons without
// touching the set another fake holds.
std::shared_ptr<FtueLessonsResponse> LessonsServerFake::DefaultLessons() {
    auto response = std::make_shared<FtueLessonsResponse>();
    response->Lessons = std::make_shared<RecordModel::ListOf<std::shared_ptr<FtueLessonModel>>>();
    response->Lessons->push_back(Lesson(MainMenuLessonId, "Welcome", ScreenTrigger::MainMenu,
                                        {Slide("welcome-1", "Your games", "Every game you play is listed here."),
                                         Slide("welcome-2", "Tournaments", "Play a tournament for prizes.", MainMenuLink)}));
    response->Lessons->push_back(Lesson("dev-new-game", "New games", ScreenTrigger::NewGameScreen,
                                        {Slide("new-game-1", "Opponents", "Pick a random opponent or a buddy.")}));
    response->Lessons->push_back(Lesson("dev-tournament-lobby", "Tournaments", ScreenTrigger::TournamentLobby,
                                        {Slide("tournament-1", "Enter", "Each tournament has its own entry.")}));
    return response;
}

void LessonsServerFake::SetLessons(std::shared_ptr<FtueLessonsResponse> lessons) {
    std::lock_guard<std::mutex> guard(_lock);
    // The pointer is shared with the caller, who should not change the object afterwards: Handle
    // reads it under a lock the caller does not hold. Null is accepted and answered as a response
    // with no lessons set.
    _lessons = std::move(lessons);
}

void LessonsServerFake::SetFailing(bool failing) {
    std::lock_guard<std::mutex> guard(_lock);
    _failing = failing;
}

int LessonsServerFake::Requests() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _requests;
}

std::optional<ScriptedReply> LessonsServerFake::Handle(const RecordedRequest& request) {
    if (request.Route() != Route) return std::nullopt;
    std::lock_guard<std::mutex> guard(_lock);
    // Counted before the failure check, so Requests also includes the calls that got the error.
    ++_requests;
    if (_failing) return ErrorReply(500, "The lessons are unavailable");
    return DataReply(_lessons ? _lessons : std::make_shared<FtueLessonsResponse>());
}

}  // namespace Dice::Testing
