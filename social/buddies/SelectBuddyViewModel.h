#pragma once
// The buddy pickers' shared base: the search field, and copies of the buddy
// selection manager's flags (BuddySelected, IsFeelLucky, IsGiftingGame)
// refreshed on each of its notifications. Reading HasEnteredSearchTerm also
// stores the answer in the manager, so that every picker and panel sees
// whether a search is typed. The gifting picker and the wagering picker
// derive from it and override LoadData, UpdateList and NavigateBack.
//
//   class SelectBuddyGiftDuplicateViewModel : public SelectBuddyViewModel { ... };
//   picker.SetSearchTerm("an");   // the rows follow
//
// SelectBuddyCellViewModel is the base of a picker's rows: the buddy's
// pictures and the four operations a row overrides.
//
// Main thread.
#include <optional>
#include <string>

#include "engine/Subscription.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class SelectBuddiesChallengeManager;

class SelectBuddyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SelectBuddyViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SelectBuddyViewModel>& c);

    const std::string& SearchTerm() const { return _searchTerm; }
    virtual void SetSearchTerm(const std::string& term);
    // Whether the field holds text; stored into the manager as it is read.
    bool HasEnteredSearchTerm() const;
    bool ActivateCheckButton() const;
    bool IsGiftingGame() const { return _isGiftingGame; }
    bool BuddySelected() const { return _buddySelected; }
    bool IsFeelLucky() const { return _isFeelLucky; }
    // Writing a flag announces it (and, for BuddySelected, the check button
    // that follows it); the manager's next notification writes it again.
    void SetIsGiftingGame(bool value);
    void SetBuddySelected(bool value);
    void SetIsFeelLucky(bool value);
    const Engine::Value& PlayerPicture() const { return _playerPicture; }
    const Engine::Value& PlayerVanityFrame() const { return _playerVanityFrame; }

    // The scene's hand-over once the view is built; nothing in the base.
    virtual void OnLoaded() {}
    // The default frame as the player's frame; the pickers add their lists.
    virtual void LoadData();
    virtual void UpdateList(const std::optional<std::string>& filter) { (void)filter; }
    // The view's "NavigateBack" trigger, then the gift-duplicate panel is told
    // the player came back, and a picker on top of the root view stack leaves it.
    virtual void NavigateBack();

protected:
    void OnFirstFrame() override;
    SelectBuddiesChallengeManager* Manager() const;

    std::string _searchTerm;

private:
    void CopyFlags();

    bool _isGiftingGame = false;
    bool _buddySelected = false;
    bool _isFeelLucky = false;
    Engine::Value _playerPicture;
    Engine::Value _playerVanityFrame;
    Engine::Subscription _onManager;
};

class SelectBuddyCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SelectBuddyCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SelectBuddyCellViewModel>& c);

    const Engine::Value& BuddyPicture() const { return _buddyPicture; }
    const Engine::Value& BuddyVanityFrame() const { return _buddyVanityFrame; }
    const Engine::Value& VanityDicePicture() const { return _vanityDicePicture; }

    virtual void SelectBuddy() {}
    virtual void UpdateBuddyVanityFrame() {}
    virtual void UpdateBuddyVanityDice() {}
    virtual void UpdateBuddyPicture() {}

protected:
    void OnFirstFrame() override;
    SelectBuddiesChallengeManager* Manager() const;

    Engine::Value _buddyPicture;
    Engine::Value _buddyVanityFrame;
    Engine::Value _vanityDicePicture;
};

// The pickers' base classes, known by name.
void RegisterSelectBuddyTypes();

}  // namespace Zidavo::Client
