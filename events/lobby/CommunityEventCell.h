#pragma once
// The cell of one community event in the events screen's list: the event's
// lobby icon (the shared special-event icon until its art has arrived), its
// name, "<name> Event" and its end timer. A tap opens the event's screen
// through the community event manager. It takes its event through the
// collection binding's SetData:
//
//   cell.SetData(Engine::Value::BoxShared(communityEvent));
//   cell.EndTimer();   // "Ends in: 2h 03m", or the "PlayNow" text once ended
#include <optional>
#include <string>

#include "engine/Subscription.h"
#include "engine/Value.h"
#include "events/community/CommunityEventManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class CommunityEventCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommunityEventCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CommunityEventCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const CommunityEventPtr& Event() const { return _communityEvent; }

    Engine::Value Image() const { return _eventIcon; }
    std::optional<std::string> Title() const;
    std::optional<std::string> Subtitle() const;
    std::optional<std::string> EndTimer() const;
    void ClickCell();

private:
    void UpdateImage();

    CommunityEventPtr _communityEvent;
    Engine::Value _eventIcon;
    Engine::Ref<CommunityEventManager> cManager;
    Engine::Subscription _onManager;
};

void RegisterCommunityEventCellTypes();

}  // namespace Zidavo::Client
