/*
 * Fills one row of the events list from a community event. SetData stores the event and subscribes
 * to the community event manager; its "CommunityEvents" notice sends the cell back through
 * UpdateImage for the icon. The texts are not stored but worked out at each read from the held
 * event, the localization tables and the server clock. A tap hands the same event back to the
 * manager.
 */
#include "events/lobby/CommunityEventCell.h"

#include "content/commodity/CommunityEventContentStrings.h"
#include "content/images/StaticImages.h"
#include "content/localization/LocalizationManager.h"
#include "core/text/StringExtensions.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

namespace {

// Falls back from the translation to the English text, then to the key itself, so "PlayNow", asked
// for without English, shows as "PlayNow" when it has no translation.
std::string CommunityCellText(std::string_view key, std::optional<std::string_view> english) {
    if (const std::string* text = Modules::Localization::LocalizationManager::GetString(key, english, std::nullopt)) return *text;
    return std::string(english.value_or(key));
}

Engine::Value CommunityCellTextValue(const std::optional<std::string>& text) { return text ? Engine::Value(*text) : Engine::Value(); }

}  // namespace

void CommunityEventCellViewModel::Describe(Engine::ClassBuilder<CommunityEventCellViewModel>& c) {
    using V = CommunityEventCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Image", &V::Image)
        .Property("Title", [](const V& v) { return CommunityCellTextValue(v.Title()); })
        .Property("Subtitle", [](const V& v) { return CommunityCellTextValue(v.Subtitle()); })
        .Property("EndTimer", [](const V& v) { return CommunityCellTextValue(v.EndTimer()); })
        .Method("ClickCell", &V::ClickCell);
}

void CommunityEventCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    _communityEvent = data.TryAs<CommunityEventPtr>().value_or(nullptr);
    // The earlier subscription goes before the null test, so a cell left without an event no
    // longer listens.
    _onManager = {};
    if (!_communityEvent) return;
    auto* manager = FindService<CommunityEventManager>();
    // Must be set before UpdateImage below, which reads the event's content through it.
    cManager = Engine::Ref<CommunityEventManager>(manager);
    if (manager) {
        const Engine::Ref<CommunityEventCellViewModel> self(this);
        _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "CommunityEvents") self->UpdateImage();
        });
    }
    UpdateImage();
    RaiseAllPropertiesChanged();
}

void CommunityEventCellViewModel::UpdateImage() {
    const CommunityEventContent* content =
        cManager && _communityEvent ? cManager->GetEventContent(_communityEvent->Key.value_or("")) : nullptr;
    if (content) {
        const auto found = content->Content.find(std::string(CommunityEventContentStrings::EventLobbyIcon));
        _eventIcon = found != content->Content.end() && found->second ? Engine::Value::BoxShared(found->second) : Engine::Value();
    }
    // The shared icon only fills an empty slot. Content that arrives later overwrites it above,
    // and content without a lobby icon empties the slot first and so ends here too.
    if (_eventIcon.IsNull())
        if (const auto* images = FindService<StaticImages>()) _eventIcon = images->SpecialEventIconSprite();
    RaisePropertyChanged("Image", _eventIcon);
}

std::optional<std::string> CommunityEventCellViewModel::Title() const {
    return _communityEvent ? _communityEvent->Name : std::nullopt;
}

std::optional<std::string> CommunityEventCellViewModel::Subtitle() const {
    if (!_communityEvent) return std::nullopt;
    return StringExtensions::LeanFormat(CommunityCellText("CommunityEventDescription", "~ Event"), _communityEvent->Name.value_or(""));
}

std::optional<std::string> CommunityEventCellViewModel::EndTimer() const {
    if (!_communityEvent) return std::nullopt;
    const auto now = ApproximateServerTime();
    // An event ending exactly now counts as over, so the countdown below starts from a positive
    // span.
    if (_communityEvent->EndDate <= now) return CommunityCellText("PlayNow", std::nullopt);
    return StringExtensions::FillPlaces(CommunityCellText("CellEndTimer", "Ends in: {0}"),
                                        {TimeSpanExtensions::FriendlyText(_communityEvent->EndDate - now)});
}

void CommunityEventCellViewModel::ClickCell() {
    if (!_communityEvent) return;
    RaiseTrigger("CommunityEventDetails");
    // Looks the manager up afresh when SetData found none.
    if (auto* manager = cManager ? cManager.Get() : FindService<CommunityEventManager>()) manager->OpenCommunityEventDetails(_communityEvent);
}

void RegisterCommunityEventCellTypes() { Engine::TypeRegistry::Instance().Register<CommunityEventCellViewModel>("Events"); }

}  // namespace Zidavo::Client
