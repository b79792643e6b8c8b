#pragma once
// The screen that blocks a player by name (pushed by the block list's "Add"):
// the name as typed in its field, and the command that blocks it. The screen
// stays open; the outcome arrives as an alert.
//
// Main thread.
#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AddBlockedBuddyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(AddBlockedBuddyViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AddBlockedBuddyViewModel>& c);

    const std::string& BuddyName() const { return _buddyName; }
    void SetBuddyName(std::string name);
    void BlockBuddy();
    void Show();
    void NavigateBack();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::string _buddyName;
};

}  // namespace Zidavo::Client
