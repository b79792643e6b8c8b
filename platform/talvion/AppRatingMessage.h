#pragma once
// The app-rating message template: the native message "TalvionAppRating",
// registered once when the platform initialises. When native code fires it,
// each TPAppRatingMessage listener tracks "sys.app_rating_prompt" and asks
// for an app review. Main thread only.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Subscription.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

using MessageValues = std::map<std::string, std::string>;

class TPAppRatingMessageTemplate {
public:
    static constexpr const char* MessageName = "TalvionAppRating";
    static TPAppRatingMessageTemplate& Instance();
    PlatformEvent<const MessageValues&> OnMessageReceived;
    void Register();
    void OnMessage(const MessageValues& values);
    static void ResetForTests();
};

class TPAppRatingMessage : public Engine::Component {
    ENGINE_CLASS(TPAppRatingMessage, Engine::Component)
public:
    void DisplayRatingsPrompt(const MessageValues& values);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::optional<std::size_t> _listener;
};

class TPRegisterMessageTemplate : public Engine::Component {
    ENGINE_CLASS(TPRegisterMessageTemplate, Engine::Component)
public:
    Engine::Ref<TPAppRatingMessage> appRatingMessage;
    void RegisterTemplate() { TPAppRatingMessageTemplate::Instance().Register(); }

protected:
    void OnCreated() override;
};

}  // namespace Talvion
