#pragma once
// SelectBuddiesChallengeManager: the shared state of the buddy pickers that
// start a challenge against a chosen opponent (the gifting game's picker, the
// wagering game's). It fetches and keeps the candidate lists and holds the
// pickers' choices: the chosen buddy, feeling lucky, whether a search term is
// typed. Every flag's setter announces it by name, even to its current value.
//
//   auto& buddies = CommonServiceFactory::GetService<SelectBuddiesChallengeManager>();
//   buddies.UpdateSuggestedGiftDuplicateUsers([&] { ShowRows(buddies.SuggestedGiftingGameUserDtoList()); });
//
// A failed request changes nothing; only the wagering buddies' request tells
// its caller (`onFailed`). The lists are replaced only by successful replies.
//
// A registered singleton behind the feature "RecurringChallenges". Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class SelectBuddyViewModel;

class SelectBuddiesChallengeManager : public PropertyNotifyingComponent, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(SelectBuddiesChallengeManager, PropertyNotifyingComponent)
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using Candidate = std::shared_ptr<Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUserDto>;
    using WageringBuddy = std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy>;

    static constexpr const char* FeatureName = "RecurringChallenges";

    static void Describe(Engine::ClassBuilder<SelectBuddiesChallengeManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Shows the gift-duplicate panel for the developer command (none: nothing to show yet).
    static void SetPanelOpener(std::function<void()> open);
    static bool HasPanelOpener();
    // Tells the gift-duplicate panel that the player came back from a picker.
    static void SetPanelComingBack(std::function<void()> tell);
    static bool HasPanelComingBack();
    static void TellPanelComingBack();
    // Hands the wagering picker to its developer command (its scene loaded
    // first when it is not in yet).
    using WageringPickerUse = std::function<void(SelectBuddyViewModel&)>;
    static void SetWageringPickerLoader(std::function<void(WageringPickerUse)> load);
    static bool HasWageringPickerLoader();

    // Asks for the candidates who may receive the held duplicate dice;
    // `onComplete` runs after a reply without error.
    void UpdateSuggestedGiftDuplicateUsers(std::function<void()> onComplete = nullptr);
    // Asks for the buddies of a wagering tier; `onComplete` runs after a reply
    // without error, `onFailed` after an error (the kept list unchanged), so
    // that a picker can stop waiting. [dc:wagering-picker-load-failure]
    void UpdateSuggestedUsers(const std::string& wageringTier, std::function<void()> onComplete = nullptr,
                              std::function<void()> onFailed = nullptr);
    void LoadSelectBuddyChallengePanel();
    // Opens the wagering picker, once the wagering switch is known to be on.
    void LoadSelectPVPWageringBuddyScene();

    // None until the first successful reply.
    const std::optional<std::vector<Candidate>>& SuggestedGiftingGameUserDtoList() const { return _giftCandidates; }
    const std::vector<WageringBuddy>& SuggestedUsers() const { return _suggestedUsers; }
    const std::string& CurrentTierKey() const { return _currentTierKey; }

    bool BuddySelected() const { return _buddySelected; }
    void SetBuddySelected(bool value);
    bool IsGiftingGame() const { return _isGiftingGame; }
    void SetIsGiftingGame(bool value);
    const Candidate& GiftDuplicateBuddySelectedInList() const { return _giftBuddySelected; }
    void SetGiftDuplicateBuddySelectedInList(Candidate value);
    bool IsFeelLucky() const { return _isFeelLucky; }
    void SetIsFeelLucky(bool value);
    bool HasEnteredSearchTerm() const { return _hasEnteredSearchTerm; }
    void SetHasEnteredSearchTerm(bool value);
    // The picture and frame of the candidate last picked in the gifting
    // picker, as its row showed them; they change silently (the panel reads
    // them when the pick is announced).
    const Engine::Value& LastSelectedFriendProfilePicture() const { return _lastSelectedFriendProfilePicture; }
    void SetLastSelectedFriendProfilePicture(Engine::Value sprite) { _lastSelectedFriendProfilePicture = std::move(sprite); }
    const Engine::Value& LastSelectedFriendFramePicture() const { return _lastSelectedFriendFramePicture; }
    void SetLastSelectedFriendFramePicture(Engine::Value sprite) { _lastSelectedFriendFramePicture = std::move(sprite); }

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::optional<std::vector<Candidate>> _giftCandidates;
    std::vector<WageringBuddy> _suggestedUsers;
    std::string _currentTierKey;
    bool _buddySelected = false;
    bool _isGiftingGame = false;
    Candidate _giftBuddySelected;
    bool _isFeelLucky = false;
    bool _hasEnteredSearchTerm = false;
    Engine::Value _lastSelectedFriendProfilePicture;
    Engine::Value _lastSelectedFriendFramePicture;
    bool _commandsRegistered = false;
};

// The buddy pickers' classes created by name (the registered singleton).
void RegisterSelectBuddiesTypes();

}  // namespace Zidavo::Client
