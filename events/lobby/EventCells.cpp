/*
 * Backs two list cells and the event details screen with view models. The cells receive their item
 * through SetData, while the details screen takes the manager's current event each time it is
 * activated. Event cells and the details screen each run a routine that announces their countdown
 * once a second while they are active. Button links go through the deep link manager, and opening
 * the details goes through EventManager, which finds the screen again in the view registry that
 * OnLoaded writes to.
 */
#include "events/lobby/EventCells.h"

#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "content/textures/TextureManager.h"
#include "core/registry/ComponentExtensions.h"
#include "core/text/StringExtensions.h"
#include "events/lobby/EventManagerSupport.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "platform/DeepLinkManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::MarqueeModel;

namespace {

using OptionalText = std::optional<std::string_view>;

// Looks the text up under key and context. A missing translation gives the English text, and with
// no English either the key itself is shown.
std::string CellLocalized(std::string_view key, OptionalText english, OptionalText context) {
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, context)) return *text;
    return std::string(english.value_or(key));
}

// Puts the value in the {0} place of the text: "Ends in: {0}" with "2h 03m" gives "Ends in: 2h
// 03m". A translation has to keep the {0}, or the time has no place to go.
std::string CellFilled(std::string_view key, std::string_view english, std::string_view context, const std::string& value) {
    return StringExtensions::FillPlaces(CellLocalized(key, english, context), {value});
}

// Without a link manager the tap does nothing.
void RaiseLink(const std::string& url) {
    if (auto* links = FindService<Talvion::DeepLinkManager>()) links->RaiseDeepLink(url, Talvion::DeepLinkOrigin::Internal);
}

EventManager* Manager() { return FindService<EventManager>(); }

// A text that may be absent as the bindings read it (none, or the text).
Engine::Value TextValue(const std::optional<std::string>& text) { return text ? Engine::Value(*text) : Engine::Value(); }

// Counts against the server's time, the same clock EventCellViewModel::EndTimer tests the end
// with, so the countdown and the switch to the "PlayNow" text agree.
std::string Remaining(const DateTime& end) {
    return TimeSpanExtensions::FriendlyText(end - ApproximateServerTime());
}

}  // namespace

// Lets the event manager push the details screen as a plain ViewModel without knowing its class.
// The entry read here is the one OnLoaded sets, under the same type.
KivoGUI::ViewModel* EventDetailsView(KivoGUI::Views& views) { return views.Get<DiceEventDetailsViewModel>(); }

// ---- event cell ----

void EventCellViewModel::Describe(Engine::ClassBuilder<EventCellViewModel>& c) {
    // The names are what the notices carry: "Image" and "EndTimer" are also raised by string
    // further down, so a rename has to change both places. Optional texts pass through TextValue,
    // which makes an absent text an empty value and not an empty string.
    c.Namespace("Zidavo.Client")
        .Property("Image", &EventCellViewModel::Image)
        .Property("Title", [](const EventCellViewModel& vm) { return TextValue(vm.Title()); })
        .Property("Subtitle", [](const EventCellViewModel& vm) { return TextValue(vm.Subtitle()); })
        .Property("ButtonText", &EventCellViewModel::ButtonText)
        .Property("EndTimer", [](const EventCellViewModel& vm) { return TextValue(vm.EndTimer()); })
        .Method("ClickCell", &EventCellViewModel::ClickCell)
        .Method("ClickEventCellButton", &EventCellViewModel::ClickEventCellButton);
}

void EventCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _event = data.TryAs<EventPtr>().value_or(nullptr);
    if (!_event) return;
    // An event without an icon address gets the shared icon at once, and no texture is asked for.
    if (!_event->IconUrl || _event->IconUrl->empty()) {
        if (const auto* images = FindService<StaticImages>()) _image = images->SpecialEventIconSprite();
        return;
    }
    auto* textures = FindService<TextureManager>();
    if (!textures) return;
    const std::string url = *_event->IconUrl;
    // The sprite may arrive after the cell has moved on, so the callback holds its own copy of the
    // address and compares it with the current event's. If the cell asked for "a" and now shows an
    // event with "b", the sprite of "a" is dropped.
    textures->GetSpriteAsync(url, [self = Engine::Ref<EventCellViewModel>(this), url](TextureManager::Sprite sprite) {
        // A cell gone, or given another event meanwhile, keeps what it shows.
        if (!self || self->IsDestroyed() || !self->_event || self->_event->IconUrl != url) return;
        // An empty sprite clears the picture, and the notice goes out in that case too.
        self->_image = sprite ? Engine::Value::BoxShared(sprite) : Engine::Value();
        self->RaisePropertyChanged("Image", self->_image);
    });
}

std::optional<std::string> EventCellViewModel::Title() const { return _event ? _event->Title : std::nullopt; }

std::optional<std::string> EventCellViewModel::Subtitle() const { return _event ? _event->Subtitle : std::nullopt; }

std::string EventCellViewModel::ButtonText() const {
    // Only a missing text brings the default "View"; an empty one from the event counts as given.
    if (_event && _event->ButtonText) return *_event->ButtonText;
    return CellLocalized("View", "View", "View Button Text");
}

std::optional<std::string> EventCellViewModel::EndTimer() const {
    if (!_event) return std::nullopt;
    // The end moment itself already counts as ended. "PlayNow" has no English text here, so
    // without a translation the key is shown.
    if (_event->EndTime <= ApproximateServerTime()) return CellLocalized("PlayNow", std::nullopt, std::nullopt);
    return CellFilled("CellEndTimer", "Ends in: {0}", "Timer shown on event cell", Remaining(_event->EndTime));
}

void EventCellViewModel::ClickCell() {
    if (!_event) return;
    // The trigger goes out before the manager is looked up, so it fires even when there is no
    // manager to open the details.
    RaiseTrigger("EventDetails");
    if (auto* events = Manager()) events->OpenEventDetails(_event);
}

void EventCellViewModel::ClickEventCellButton() {
    if (!_event) return;
    // A missing and an empty link are treated alike: the button then opens the details as a tap on
    // the cell does, but without the "EventDetails" trigger.
    if (!_event->DeepLinkUrl || _event->DeepLinkUrl->empty()) {
        if (auto* events = Manager()) events->OpenEventDetails(_event);
        return;
    }
    RaiseLink(*_event->DeepLinkUrl);
}

void EventCellViewModel::OnActivated() {
    ViewModel::OnActivated();
    // The routine ends when the cell goes inactive, so each activation has to start it again.
    // Passing the handle lets a routine still running be restarted in place of a second one
    // ticking beside it.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, TimerRoutine());
}

Engine::Routine EventCellViewModel::TimerRoutine() {
    // The text is announced before the first wait, so a cell shown again is up to date at once and
    // not a second later. The loop does not stop at the event's end, which is how the countdown
    // turns into the "PlayNow" text by itself.
    while (GetGameObject().ActiveInHierarchy()) {
        const auto text = EndTimer();
        RaisePropertyChanged("EndTimer", TextValue(text));
        co_await Engine::WaitSeconds(1.0);
    }
}

// ---- marquee cell ----

void EventMarqueeViewModel::Describe(Engine::ClassBuilder<EventMarqueeViewModel>& c) {
    // MarqueeData can also be written by a binding. The setter goes through SetMarqueeData just as
    // SetData does, so either way the banner is replaced and announced; a value of another type
    // counts as no marquee.
    c.Namespace("Zidavo.Client")
        .Property(
            "MarqueeData",
            [](const EventMarqueeViewModel& v) { return v.MarqueeData() ? Engine::Value::BoxShared(v.MarqueeData()) : Engine::Value(); },
            [](EventMarqueeViewModel& v, Engine::Value data) { v.SetMarqueeData(data.TryAs<MarqueePtr>().value_or(nullptr)); })
        .Property("Id", &EventMarqueeViewModel::Id)
        .Property("Order", &EventMarqueeViewModel::Order)
        .Property("DurationSeconds", &EventMarqueeViewModel::DurationSeconds)
        .Property("StartTime", &EventMarqueeViewModel::StartTime)
        .Property("EndTime", &EventMarqueeViewModel::EndTime)
        .Property("Icon", &EventMarqueeViewModel::Icon)
        .Property("BannerBackground", &EventMarqueeViewModel::BannerBackground)
        .Property("ButtonText", &EventMarqueeViewModel::ButtonText)
        .Property("Title", &EventMarqueeViewModel::Title)
        .Property("Subtitle", &EventMarqueeViewModel::Subtitle)
        .Property("DeepLinkUrl", &EventMarqueeViewModel::DeepLinkUrl)
        .Property("Rewards", &EventMarqueeViewModel::Rewards)
        .Method("NavigateToDeepLink", &EventMarqueeViewModel::NavigateToDeepLink);
}

void EventMarqueeViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    SetMarqueeData(data.TryAs<MarqueePtr>().value_or(nullptr));
}

void EventMarqueeViewModel::SetMarqueeData(MarqueePtr marquee) {
    _marquee = std::move(marquee);
    // Raised for a null marquee too, so that the bindings read the defaults below and let go of
    // the last banner's values.
    RaiseAllPropertiesChanged();
}

// Without a marquee the getters give neutral values and never fail: 0 for numbers, empty for
// texts. An absent text of a real marquee also reads as empty.
int32_t EventMarqueeViewModel::Id() const { return _marquee ? _marquee->Id : 0; }
int32_t EventMarqueeViewModel::Order() const { return _marquee ? _marquee->Order : 0; }
int32_t EventMarqueeViewModel::DurationSeconds() const { return _marquee ? _marquee->DurationSeconds : 0; }
// Without a marquee the times run from the smallest to the largest date, a span that holds every
// moment.
DateTime EventMarqueeViewModel::StartTime() const { return _marquee ? _marquee->StartTime : DateTime::MinValue(); }
DateTime EventMarqueeViewModel::EndTime() const { return _marquee ? _marquee->EndTime : DateTime::MaxValue(); }
std::string EventMarqueeViewModel::Icon() const { return _marquee ? _marquee->IconUrl.value_or("") : ""; }
std::string EventMarqueeViewModel::BannerBackground() const {
    return _marquee ? _marquee->BannerBackground.value_or("") : "";
}
std::string EventMarqueeViewModel::ButtonText() const { return _marquee ? _marquee->ButtonText.value_or("") : ""; }
std::string EventMarqueeViewModel::Title() const { return _marquee ? _marquee->Title.value_or("") : ""; }
std::string EventMarqueeViewModel::Subtitle() const { return _marquee ? _marquee->Subtitle.value_or("") : ""; }
std::string EventMarqueeViewModel::DeepLinkUrl() const { return _marquee ? _marquee->DeepLinkUrl.value_or("") : ""; }

std::vector<Engine::Value> EventMarqueeViewModel::Rewards() const {
    // No marquee gives one empty item, while a marquee without a reward list gives no items at
    // all. Null entries are left out, so a list of A, null, B gives A and B.
    if (!_marquee) return {Engine::Value()};
    std::vector<Engine::Value> rewards;
    if (_marquee->Rewards)
        for (const auto& reward : *_marquee->Rewards)
            if (reward) rewards.push_back(Engine::Value::BoxShared(reward));
    return rewards;
}

void EventMarqueeViewModel::NavigateToDeepLink() {
    EventsLog(Duvevoze::Common::LogLevel::Warn, "NavigateToDeepLink - Not Yet Implemented");
}

// ---- details screen ----

void DiceEventDetailsViewModel::Describe(Engine::ClassBuilder<DiceEventDetailsViewModel>& c) {
    // OnLoaded and OnPressBack are published by name along with the button methods, so they can be
    // called from outside the C++ code; renaming one here breaks such callers without a compile
    // error.
    c.Namespace("Zidavo.Client")
        .Property("EventName", [](const DiceEventDetailsViewModel& vm) { return TextValue(vm.EventName()); })
        .Property("ShortDescription", [](const DiceEventDetailsViewModel& vm) { return TextValue(vm.ShortDescription()); })
        .Property("LongDescription", [](const DiceEventDetailsViewModel& vm) { return TextValue(vm.LongDescription()); })
        .Property("PlayButtonText", &DiceEventDetailsViewModel::PlayButtonText)
        .Property("EventEndTimer", [](const DiceEventDetailsViewModel& vm) { return TextValue(vm.EventEndTimer()); })
        .Method("GoToEvent", &DiceEventDetailsViewModel::GoToEvent)
        .Method("ClickClose", &DiceEventDetailsViewModel::ClickClose)
        .Method("OnPressBack", &DiceEventDetailsViewModel::OnPressBack)
        .Method("OnLoaded", &DiceEventDetailsViewModel::OnLoaded);
}

std::optional<std::string> DiceEventDetailsViewModel::EventName() const { return _event ? _event->Title : std::nullopt; }
std::optional<std::string> DiceEventDetailsViewModel::ShortDescription() const {
    return _event ? _event->Subtitle : std::nullopt;
}
std::optional<std::string> DiceEventDetailsViewModel::LongDescription() const {
    return _event ? _event->DetailsPageDescription : std::nullopt;
}

std::string DiceEventDetailsViewModel::PlayButtonText() const {
    // The details page has its own button text and link in the model, apart from the ones the list
    // cell uses.
    if (_event && _event->DetailsPageButtonText) return *_event->DetailsPageButtonText;
    return CellLocalized("View", "View", "View button text");
}

std::optional<std::string> DiceEventDetailsViewModel::EventEndTimer() const {
    if (!_event) return std::nullopt;
    return CellFilled("EventInfoEndTimer", "Ends in: {0}", "Timer shown on event details screen", Remaining(_event->EndTime));
}

void DiceEventDetailsViewModel::GoToEvent() {
    // Without an event or a details link the button does nothing; the screen stays open either
    // way, as nothing here pops it.
    if (_event && _event->DetailsPageButtonDeepLinkUrl) RaiseLink(*_event->DetailsPageButtonDeepLinkUrl);
}

void DiceEventDetailsViewModel::ClickClose() {
    // Serves the close button and, through OnPressBack, the back press, so both leave the screen
    // the same way.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

void DiceEventDetailsViewModel::OnLoaded() {
    // The load message may come more than once: the flag keeps the service registration to a
    // single time, while the view entry below is simply set again. Until that entry is set,
    // EventDetailsView has no screen from here to hand out.
    if (!_registered) {
        _registered = true;
        Duvevoze::Common::CommonServiceFactory::Register<DiceEventDetailsViewModel>(*this);
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<DiceEventDetailsViewModel>(this);
}

void DiceEventDetailsViewModel::OnActivated() {
    ViewModel::OnActivated();
    const auto* events = Manager();
    // OpenEventDetails stores the current event before it pushes this screen, so the event is
    // there to be read now. It is held until the next activation; a newer list from the server
    // does not change an open screen. It has to be set before the notice and the timer, which both
    // read it.
    _event = events ? events->CurrentEvent() : nullptr;
    RaiseAllPropertiesChanged();
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _timer, TimerRoutine());
}

void DiceEventDetailsViewModel::OnTeardown() {
    // A screen that never loaded was never registered, so there is nothing to take back. The base
    // teardown runs last, after the registry has let go of the screen.
    if (_registered) Duvevoze::Common::CommonServiceFactory::Unregister<DiceEventDetailsViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

Engine::Routine DiceEventDetailsViewModel::TimerRoutine() {
    // Once a second: the text shows whole seconds at most. [dc:events-details-timer]
    while (GetGameObject().ActiveInHierarchy()) {
        const auto text = EventEndTimer();
        RaisePropertyChanged("EventEndTimer", TextValue(text));
        co_await Engine::WaitSeconds(1.0);
    }
}

// Enters the three view models in the type registry under "Events", the same name the community
// event cell uses.
void RegisterEventCellTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<EventCellViewModel>("Events");
    types.Register<EventMarqueeViewModel>("Events");
    types.Register<DiceEventDetailsViewModel>("Events");
}

}  // namespace Zidavo::Client
