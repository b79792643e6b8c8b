#pragma once
// The community event's help pages: up to three swipeable pages, each a
// picture of the event's content package ("ftue_1.png" ...) with a title and
// a body from the event's server settings ("TextSettings" of its property
// group: "Title1", "Body1" ... "Title3", "Body3", "BodyHeader2").
//
//   help.UpdateCommunityEventData(event, content);   // the event screen does this
//   help.PagesInFtue();                               // one per title given
//
// A "TextSettings" that is not a JSON object of texts reads as none: empty
// pages and a warning. [dc:community-help-unreadable] The screen registers
// itself in the service registry when its view has loaded. Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Reflection.h"
#include "engine/Value.h"
#include "events/community/CommunityEventContent.h"
#include "records/events/CommunityEventRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class HorizontalPageSnapScrollRect;

class CommunityHelpTextSettings {
public:
    using Text = std::optional<std::string>;
    explicit CommunityHelpTextSettings(const Duvevoze::Common::CommunityEventModel* event);
    // One instance per event name for the process; an event without settings gets a new one.
    static std::shared_ptr<const CommunityHelpTextSettings> Get(const std::shared_ptr<Duvevoze::Common::CommunityEventModel>& event);

    Text FtuePage1TitleText, FtuePage1BodyText, FtuePage2TitleText, FtuePage2BodyText, FtuePage3TitleText,
        FtuePage3BodyText, FtueBodyHeader2Text;
    int PagesInFtue = 0;
};

class CommunityEventHelpScreenViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommunityEventHelpScreenViewModel, KivoGUI::ViewModel)
public:
    using EventPtr = std::shared_ptr<Duvevoze::Common::CommunityEventModel>;
    static void Describe(Engine::ClassBuilder<CommunityEventHelpScreenViewModel>& c);

    // Set with the scene: the row of pages.
    Engine::Ref<HorizontalPageSnapScrollRect> _scrollRect;

    // Both present: the event's texts are read again; either absent: nothing changes.
    void UpdateCommunityEventData(EventPtr eventInfo, std::shared_ptr<const CommunityEventContent> eventContent);
    const EventPtr& Event() const { return _event; }

    // Page 1 to 3: the title and body (none for a page the settings leave out,
    // the empty text without settings).
    Engine::Value PageTitle(int page) const;
    Engine::Value PageBody(int page) const;
    Engine::Value Body2Header() const;
    Engine::Value FtueImage(int page) const;
    int PagesInFtue() const { return _texts ? _texts->PagesInFtue : 0; }

    void HidePopup();
    void NextPage();
    void PreviousPage();
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    Engine::Value TextOf(CommunityHelpTextSettings::Text CommunityHelpTextSettings::*field) const;

    EventPtr _event;
    std::shared_ptr<const CommunityEventContent> _content;
    std::shared_ptr<const CommunityHelpTextSettings> _texts;
    bool _registered = false;
};

}  // namespace Zidavo::Client
