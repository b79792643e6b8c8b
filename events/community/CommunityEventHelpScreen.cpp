/*
 * Turns an event's "TextSettings" and its loaded pictures into the bindable titles, bodies and
 * images of the help pages. UpdateCommunityEventData is the entry point: it stores the event and
 * its content, parses the texts into a CommunityHelpTextSettings and announces every property,
 * after which the getters answer from those stored objects. Until the first complete update there
 * are no texts, so the page count is 0. Paging is handed to the scroll rect, and closing goes
 * through the root view stack.
 */
#include "events/community/CommunityEventHelpScreen.h"

#include "competition/CompetitionSupport.h"
#include "competition/towers/skins/TowerSkins.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

// Leaves the object empty with PagesInFtue at 0 on each early return. Settings that are simply
// absent are normal and stay silent; only a section that is present but unreadable is logged.
CommunityHelpTextSettings::CommunityHelpTextSettings(const Duvevoze::Common::CommunityEventModel* event) {
    if (!event || !event->PropertyGroup) return;
    DiceMasters::PropertyGroupSection section;
    const auto read = DiceMasters::ReadPropertyGroupSection(event->PropertyGroup.get(), "TextSettings", section);
    if (read == DiceMasters::PropertyGroupSectionRead::Absent) return;
    // [dc:community-help-unreadable] Texts that cannot be read are no texts:
    // the warning, and no pages.
    if (read != DiceMasters::PropertyGroupSectionRead::Map) {
        Competition::Log(LogLevel::Warn, "CommunityHelpTextSettings", "Community Event has no TextSettings");
        return;
    }
    using S = CommunityHelpTextSettings;
    // The flag marks the keys that add a page, which are the titles. With "Title1", "Body1",
    // "Title2" and "BodyHeader2" given, PagesInFtue ends at 2; a body without its title is stored
    // but adds no page.
    const std::tuple<const char*, Text S::*, bool> entries[] = {
        {"Title1", &S::FtuePage1TitleText, true}, {"Body1", &S::FtuePage1BodyText, false},
        {"Title2", &S::FtuePage2TitleText, true}, {"Body2", &S::FtuePage2BodyText, false},
        {"Title3", &S::FtuePage3TitleText, true}, {"Body3", &S::FtuePage3BodyText, false},
        {"BodyHeader2", &S::FtueBodyHeader2Text, false},
    };
    for (const auto& [key, field, countsPage] : entries) {
        const auto found = section.find(key);
        if (found == section.end()) continue;
        this->*field = found->second;
        // Counted by presence: a title of JSON null still makes a page.
        if (countsPage) ++PagesInFtue;
    }
}

std::shared_ptr<const CommunityHelpTextSettings> CommunityHelpTextSettings::Get(
    const std::shared_ptr<Duvevoze::Common::CommunityEventModel>& event) {
    // The cache lives as long as the process and nothing removes entries, so a later event of the
    // same name gets the texts first read, even if its property group has changed. The map has no
    // lock and relies on main-thread use.
    static std::map<std::string, std::shared_ptr<const CommunityHelpTextSettings>> cache;
    if (!event || !event->PropertyGroup) return std::make_shared<CommunityHelpTextSettings>(nullptr);
    // The index operator creates an empty slot for a new name, and the null pointer in it is what
    // tells the next line to parse.
    auto& entry = cache[event->Name.value_or("")];
    if (!entry) entry = std::make_shared<CommunityHelpTextSettings>(event.get());
    return entry;
}

void CommunityEventHelpScreenViewModel::Describe(Engine::ClassBuilder<CommunityEventHelpScreenViewModel>& c) {
    using V = CommunityEventHelpScreenViewModel;
    // The page getters take a page number, which a property cannot pass, so a lambda fixes the
    // number for each bound name.
    c.Namespace("Zidavo.Client")
        .Property("FtueImage1", [](const V& vm) { return vm.FtueImage(1); })
        .Property("FtueImage2", [](const V& vm) { return vm.FtueImage(2); })
        .Property("FtueImage3", [](const V& vm) { return vm.FtueImage(3); })
        .Property("Page1Title", [](const V& vm) { return vm.PageTitle(1); })
        .Property("Page1Body", [](const V& vm) { return vm.PageBody(1); })
        .Property("Page2Title", [](const V& vm) { return vm.PageTitle(2); })
        .Property("Page2Body", [](const V& vm) { return vm.PageBody(2); })
        .Property("Page3Title", [](const V& vm) { return vm.PageTitle(3); })
        .Property("Page3Body", [](const V& vm) { return vm.PageBody(3); })
        .Property("Body2Header", &V::Body2Header)
        .Property("PagesInFtue", &V::PagesInFtue)
        .Method("HidePopup", &V::HidePopup)
        .Method("NextPage", &V::NextPage)
        .Method("PreviousPage", &V::PreviousPage)
        .Method("OnLoaded", &V::OnLoaded);
}

// The flag keeps a repeated load from registering twice, and OnTeardown uses it to unregister only
// what was registered.
void CommunityEventHelpScreenViewModel::OnLoaded() {
    if (_registered) return;
    _registered = true;
    CommonServiceFactory::Register<CommunityEventHelpScreenViewModel>(*this);
}

void CommunityEventHelpScreenViewModel::OnTeardown() {
    if (_registered) CommonServiceFactory::Unregister<CommunityEventHelpScreenViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

void CommunityEventHelpScreenViewModel::UpdateCommunityEventData(EventPtr eventInfo,
                                                                 std::shared_ptr<const CommunityEventContent> eventContent) {
    // Both pointers are stored before the check. A call with one of them absent therefore still
    // replaces the event and content, while the texts parsed earlier stay and nothing is
    // announced.
    _event = std::move(eventInfo);
    _content = std::move(eventContent);
    if (!_event || !_content) return;
    // Parsed anew instead of taken from the cache in Get, so changed settings of an event with the
    // same name are picked up.
    _texts = std::make_shared<CommunityHelpTextSettings>(_event.get());
    RaiseAllPropertiesChanged();
}

// Without texts this gives an empty string; with them the optional is passed on, so a key that was
// left out stays distinct from an empty text.
Engine::Value CommunityEventHelpScreenViewModel::TextOf(CommunityHelpTextSettings::Text CommunityHelpTextSettings::*field) const {
    if (!_texts) return Engine::Value(std::string());
    return Competition::TextValue((*_texts).*field);
}

Engine::Value CommunityEventHelpScreenViewModel::PageTitle(int page) const {
    using S = CommunityHelpTextSettings;
    // Any number other than 1 or 2 reads page 3; PageBody and FtueImage choose the same way.
    return TextOf(page == 1 ? &S::FtuePage1TitleText : page == 2 ? &S::FtuePage2TitleText : &S::FtuePage3TitleText);
}

Engine::Value CommunityEventHelpScreenViewModel::PageBody(int page) const {
    using S = CommunityHelpTextSettings;
    return TextOf(page == 1 ? &S::FtuePage1BodyText : page == 2 ? &S::FtuePage2BodyText : &S::FtuePage3BodyText);
}

Engine::Value CommunityEventHelpScreenViewModel::Body2Header() const { return TextOf(&CommunityHelpTextSettings::FtueBodyHeader2Text); }

Engine::Value CommunityEventHelpScreenViewModel::FtueImage(int page) const {
    // An empty value stands for no content, a file name not in the package, and an entry whose
    // picture is null.
    if (!_content) return {};
    const std::string_view name = page == 1   ? CommunityEventContentStrings::FtueImage1
                                  : page == 2 ? CommunityEventContentStrings::FtueImage2
                                              : CommunityEventContentStrings::FtueImage3;
    const auto found = _content->Content.find(std::string(name));
    return found != _content->Content.end() && found->second ? Engine::Value::BoxShared(found->second) : Engine::Value{};
}

void CommunityEventHelpScreenViewModel::HidePopup() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Pops only while this screen is the current one, so a second press during closing cannot
    // remove the screen beneath it.
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

void CommunityEventHelpScreenViewModel::NextPage() {
    // Does nothing while the scene has not set the scroll rect.
    if (_scrollRect) _scrollRect->NextPage();
}

void CommunityEventHelpScreenViewModel::PreviousPage() {
    if (_scrollRect) _scrollRect->PreviousPage();
}

}  // namespace Zidavo::Client
