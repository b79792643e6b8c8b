#pragma once
// The toast view (root of the "CustomToast" template): each time it is
// enabled it shows ToasterManager's current toast; its "Dismiss" command
// hands the toast back to the manager unless the view is in a segue or has
// already been dismissed.
#include <memory>
#include <string>

#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/Toast.h"

namespace Zidavo::Client {

class ToasterManager;

class AchievementToastViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AchievementToastViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AchievementToastViewModel>& c);

    const std::string& Title() const { return _title; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    // The count with thousands formatting ("1.5K").
    const std::string& PrizeCount() const { return _prizeCount; }
    const Engine::Value& PrizeTexture() const { return _prizeTexture; }
    int ToastTypeValue() const { return static_cast<int>(_type); }
    ToastType Type() const { return _type; }

    void Dismiss();
    // Each acts at most once per shown toast (and Dismiss not after them).
    void OnTapToast();
    void Rematch();
    void Scratch();
    void EventsPage();
    bool HasNavigated() const { return _hasNavigated; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void ShowCurrentToast();

    Engine::Ref<ToasterManager> _toasterManager;
    std::string _title;
    std::string _name;
    std::string _description;
    std::string _prizeCount;
    Engine::Value _prizeTexture;
    ToastType _type = ToastType::NotSet;
    bool _dismissed = false;
    bool _hasNavigated = false;
    std::shared_ptr<const Toast> _currentToast;
};

}  // namespace Zidavo::Client
