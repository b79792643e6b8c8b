/*
 * Carries the native app-rating message to the components that act on it. Registration hooks the
 * shared template into the message registry; a fired message is raised as an event, to which each
 * rating component subscribes while it lives.
 */
#include "platform/talvion/AppRatingMessage.h"

#include "platform/talvion/NativeServices.h"
#include "platform/talvion/TPMessages.h"

namespace Talvion {

namespace {
std::unique_ptr<TPAppRatingMessageTemplate>& RatingSlot() {
    static std::unique_ptr<TPAppRatingMessageTemplate> instance;
    return instance;
}
}  // namespace

TPAppRatingMessageTemplate& TPAppRatingMessageTemplate::Instance() {
    // Built on first use, and again on the first use after a reset, which also discards the old
    // event's subscribers.
    if (!RatingSlot()) RatingSlot() = std::make_unique<TPAppRatingMessageTemplate>();
    return *RatingSlot();
}

void TPAppRatingMessageTemplate::ResetForTests() { RatingSlot().reset(); }

void TPAppRatingMessageTemplate::Register() {
    // The handler looks the instance up when the message fires instead of capturing this, so it
    // stays valid after a reset.
    TPMessages::Instance().RegisterMessage(MessageName, TPMessageArgs(),
                                           [](const MessageValues& values) { Instance().OnMessage(values); });
}

void TPAppRatingMessageTemplate::OnMessage(const MessageValues& values) {
    if (OnMessageReceived.HasHandlers()) OnMessageReceived.Raise(values);
}

void TPAppRatingMessage::OnCreated() {
    Component::OnCreated();
    // The handler holds a Ref and tests it before the call, and the returned id is kept so that
    // teardown can remove this subscription.
    _listener = TPAppRatingMessageTemplate::Instance().OnMessageReceived.Add(
        [self = Engine::Ref<TPAppRatingMessage>(this)](const MessageValues& values) {
            if (self) self->DisplayRatingsPrompt(values);
        });
}

void TPAppRatingMessage::OnTeardown() {
    if (_listener) TPAppRatingMessageTemplate::Instance().OnMessageReceived.Remove(*_listener);
    Component::OnTeardown();
}

void TPAppRatingMessage::DisplayRatingsPrompt(const MessageValues&) {
    // Uses a platform that already exists and creates none; without one, the message has no effect
    // here.
    if (TalvionPlatform* platform = TalvionPlatform::Existing()) {
        platform->TrackCustomEvent("sys.app_rating_prompt", AnyValue());
        platform->RequestAppReview();
    }
}

void TPRegisterMessageTemplate::OnCreated() {
    Component::OnCreated();
    // Reuses a rating component already on the object, since a second one would subscribe too and
    // prompt twice for one message.
    appRatingMessage = GetComponent<TPAppRatingMessage>();
    if (!appRatingMessage) appRatingMessage = &GetGameObject().AddComponent<TPAppRatingMessage>();
}

}  // namespace Talvion
