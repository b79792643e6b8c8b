#pragma once
// The event lobby's items as list cells and as a screen: the cell of one
// event (icon, title, subtitle, button and a countdown to its end that ticks
// once a second), the cell of one marquee banner, and the details screen of
// one event, opened by the event manager (OpenEventDetails). The cells take
// their item through the collection binding's SetData:
//
//   cell.SetData(Engine::Value::BoxShared(eventModel));
//   cell.EndTimer();   // "Ends in: 2h 03m", or the "PlayNow" text once it has ended
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Value.h"
#include "events/lobby/EventManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class EventCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EventCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EventCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const EventPtr& Event() const { return _event; }

    // The icon sprite, none when there is none.
    Engine::Value Image() const { return _image; }
    std::optional<std::string> Title() const;
    std::optional<std::string> Subtitle() const;
    std::string ButtonText() const;
    std::optional<std::string> EndTimer() const;
    void ClickCell();
    void ClickEventCellButton();

protected:
    void OnActivated() override;

private:
    Engine::Routine TimerRoutine();

    EventPtr _event;
    Engine::Value _image;
    Engine::RoutineHandle _timer;
};

class EventMarqueeViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EventMarqueeViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EventMarqueeViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const MarqueePtr& MarqueeData() const { return _marquee; }
    void SetMarqueeData(MarqueePtr marquee);

    int32_t Id() const;
    int32_t Order() const;
    int32_t DurationSeconds() const;
    Duvevoze::Common::DateTime StartTime() const;
    Duvevoze::Common::DateTime EndTime() const;
    std::string Icon() const;
    std::string BannerBackground() const;
    std::string ButtonText() const;
    std::string Title() const;
    std::string Subtitle() const;
    std::string DeepLinkUrl() const;
    // The rewards in order; a single empty item without a marquee.
    std::vector<Engine::Value> Rewards() const;
    void NavigateToDeepLink();

private:
    MarqueePtr _marquee;
};

class DiceEventDetailsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DiceEventDetailsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DiceEventDetailsViewModel>& c);

    const EventPtr& Event() const { return _event; }
    std::optional<std::string> EventName() const;
    std::optional<std::string> ShortDescription() const;
    std::optional<std::string> LongDescription() const;
    std::string PlayButtonText() const;
    std::optional<std::string> EventEndTimer() const;
    void GoToEvent();
    void ClickClose();
    void OnPressBack() { ClickClose(); }
    // The scene's load message: the screen joins the registries.
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine TimerRoutine();

    EventPtr _event;
    Engine::RoutineHandle _timer;
    bool _registered = false;
};

void RegisterEventCellTypes();

}  // namespace Zidavo::Client
