#pragma once
// What the tutorial features announce on the domain event bus for analytics
// and for the features that react to a lesson: a step of the scripted
// tutorial or of the onboarding, and a first-time lesson that left the screen.
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/events/LessonRecords.h"

namespace Duvevoze::Common {

// A step of the scripted tutorial or of the onboarding was reached.
struct FtueEvent : IDomainEvent {
    static constexpr int32_t FtueId = 100;
    static constexpr const char* FtueNameTutorial = "Tutorial";
    static constexpr const char* FtueNameOnboarding = "Onboarding";

    int32_t Step = 0;
    int32_t SubStep = 0;
    // No raiser sets the next three; they are reported as they are.
    int32_t Duration = 0;
    bool FtueComplete = false;
    bool HasCompleted = false;
    bool Skip = false;
    std::string FtueType;
};

// A first-time lesson's screen closed.
struct FtueLessonPresentedEvent : IDomainEvent {
    RecordModel::Ptr<FtueLessonModel> Lesson;
    // The player closed it instead of finishing it.
    bool WasSkipped = false;
    // The slide on show when it closed, from 1.
    int32_t CurrentStep = 0;
};

}  // namespace Duvevoze::Common
