#pragma once
// What the one-time migrations from the earlier native app hand to layers
// above the platform. Each owner registers its port in the service registry
// when it exists; without one the migration does without it:
//
//   CommonServiceFactory::Register<IMigratedTutorialProgress>(std::make_shared<MyTutorialPort>());
//
// Main thread.
#include <string>

namespace Duvevoze::Common {
struct FtueLessonModel;
}

namespace Talvion {

// The tutorial manager and the new-user experience.
class IMigratedTutorialProgress {
public:
    virtual ~IMigratedTutorialProgress() = default;
    virtual void CompleteLesson(const Duvevoze::Common::FtueLessonModel& lesson) = 0;
    // Every first-time overlay of the new-user experience marked finished.
    virtual void SetAllNuxComplete() = 0;
};

// The social network's manager: a migrated login marks the social network as
// in use. The token is handed over, never stored.
class IMigratedSocialLogin {
public:
    virtual ~IMigratedSocialLogin() = default;
    virtual void SetMigratedFacebookToken(const std::string& token) = 0;
};

}  // namespace Talvion
