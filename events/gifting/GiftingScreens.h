#pragma once
// The gifting game's screens before the game: the gift-duplicate panel on
// which the gifter sets the game up, the buddy picker it opens, the request
// popup the recipient sees before playing, and the alert that confirms the
// forfeit of a gifting prize. They live in the scene "Gifting" (built in
// code by the app) and register themselves in `Views` and the service
// registry when their views load.
//
//   RecurringChallengeGiftDuplicateViewModel::Show();          // the panel, pushed
//   panel.CallSelectFriend();                                  // the picker comes in
//   picker.SetSearchTerm("an");  rows[0]->SelectBuddy();       // back to the panel
//   panel.StartGiftGame();                                     // the manager creates the game
//
// The duplicate, the chosen buddy and the candidates live in the managers
// (GiftDuplicateManager, SelectBuddiesChallengeManager); the screens mirror
// them. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "engine/Value.h"
#include "games/lobby/GameCellServices.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameReplies.h"
#include "social/buddies/SelectBuddyViewModel.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace Zidavo::Client {

class GiftDuplicateManager;
class SelectBuddiesChallengeManager;

// ---- the gift-duplicate panel ----

class RecurringChallengeGiftDuplicateViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecurringChallengeGiftDuplicateViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RecurringChallengeGiftDuplicateViewModel>& c);
    // The panel of the loaded scene, or none.
    static RecurringChallengeGiftDuplicateViewModel* Find();
    // Pushes the panel on the root view stack (back allowed) when it is
    // loaded: isolated for the offer, over the current screen for the buddy
    // pickers' developer command.
    static void Show(bool isolated = true);

    std::string GiftPanelTitle() const;
    // "{0} DICE" with the duplicate's name, upper case.
    std::string GiftPanelSubTitle() const;
    std::string GiftDuplicateCommodityKey() const;
    // The duplicate's name ("" without a key or a vanity item of that key).
    std::string DuplicateName() const;
    std::string PlayerDisplayName() const;
    bool IsFriendSelected() const;
    bool IsFeelLucky() const { return _isFeelLucky; }
    bool IsFriendSelectedOrFeelingLucky() const { return IsFriendSelected() || _isFeelLucky; }
    std::string SelectedFriendDisplayName() const;
    bool RarityIcon(int n) const { return n >= 1 && n <= 4 && _rarity[n - 1]; }
    // Faces 1 to 6 of the duplicate's dice; none until loaded.
    const Engine::Value& DiceTexture(int n) const;
    bool IsGiftGameStarted() const { return false; }
    // The device player's picture and frame, as the gifting manager holds them.
    const Engine::Value& PlayerProfilePicture() const { return _playerProfilePicture; }
    const Engine::Value& PlayerVanityFramePicture() const { return _playerVanityFramePicture; }
    // The buddy slot's picture and frame: the chosen candidate's as its row
    // showed them, else the default picture (of no user) and frame.
    const Engine::Value& SelectedFriendProfilePicture() const { return _selectedFriendProfilePicture; }
    const Engine::Value& SelectedFriendFramePicture() const { return _selectedFriendFramePicture; }
    bool BuddiesLoaded() const { return _buddiesLoaded; }

    void CallSelectFriend();
    void CallChangeFriend() { CallSelectFriend(); }
    void StartGiftGame();
    // Asks first: the gifting forfeit alert ("FORFEIT PRIZE?"); accepting it closes the panel.
    void Close();
    void CloseDialog();
    void OnComingBack();
    void LoadSelectedFriendProfilePicture();
    void LoadSelectedFriendFramePicture();
    // The faces of the duplicate's dice, as the content layer hands them: a
    // face of 8 by 8 pixels is a failed download, and then none are shown.
    void SetDiceFaces(const std::vector<Engine::Value>& faces);
    using KivoGUI::ViewModel::TransitionOut;
    void Transition(KivoGUI::Segue* segue, bool reverseEdge) override;
    void TransitionOut(bool reverseEdge) override;
    // The scene's hand-over once the view is built: the panel follows the managers.
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    void Follow();
    void SetRarity();
    // The duplicate's faces, asked of the asset manager (none without a duplicate).
    void LoadDiceFaces();

    bool _isFeelLucky = false;
    bool _buddiesLoaded = false;
    bool _rarity[4] = {false, false, false, false};
    Engine::Value _faces[6];
    Engine::Value _playerProfilePicture;
    Engine::Value _playerVanityFramePicture;
    Engine::Value _selectedFriendProfilePicture;
    Engine::Value _selectedFriendFramePicture;
    Engine::Subscription _onBuddies;
    Engine::Subscription _onGift;
};

// ---- the buddy picker ----

// One row of the gifting picker.
struct SelectGiftDuplicateBuddyCellChallengeModel {
    std::shared_ptr<Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUserDto> buddy;
};

class SelectBuddyGiftDuplicateViewModel : public SelectBuddyViewModel {
    ENGINE_CLASS(SelectBuddyGiftDuplicateViewModel, SelectBuddyViewModel)
public:
    static void Describe(Engine::ClassBuilder<SelectBuddyGiftDuplicateViewModel>& c);
    static SelectBuddyGiftDuplicateViewModel* Find();

    const std::vector<SelectGiftDuplicateBuddyCellChallengeModel>& SelectBuddyCellChallengeData() const { return _rows; }

    void LoadData() override;
    void UpdateList(const std::optional<std::string>& filter) override;
    void SetSearchTerm(const std::string& term) override;
    void SearchBuddies() { SearchBuddies(_searchTerm); }
    void SearchBuddies(const std::optional<std::string>& searchTerm);
    void SelectRandomBuddy();
    void NavigateBack() override;
    // In and out over the panel; the picker is not on the root view stack.
    void ShowPicker();
    void HidePicker();
    bool IsShown() const { return _shown; }
    void OnLoaded() override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::vector<SelectGiftDuplicateBuddyCellChallengeModel> _rows;
    bool _shown = false;
    Engine::Subscription _onSearchFlag;
};

class SelectBuddyGitfDuplicateCellViewModel : public SelectBuddyCellViewModel {
    ENGINE_CLASS(SelectBuddyGitfDuplicateCellViewModel, SelectBuddyCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<SelectBuddyGitfDuplicateCellViewModel>& c);

    const std::string& GamesPlayed() const { return _gamesPlayed; }
    std::string BuddyName() const;
    const std::optional<SelectGiftDuplicateBuddyCellChallengeModel>& Row() const { return _row; }

    void SetData(const Engine::Value& data) override;
    void SelectBuddy() override;
    void UpdateBuddyPicture() override;
    void UpdateBuddyVanityFrame() override;
    void UpdateBuddyVanityDice() override;

protected:
    void OnTeardown() override;

private:
    // Gives the candidate's downloaded picture back to the texture cache.
    void ReleaseDownloadedPicture();

    std::optional<SelectGiftDuplicateBuddyCellChallengeModel> _row;
    std::string _gamesPlayed;
    bool _pictureDownloaded = false;  // _buddyPicture is a fetched picture, not the default
};

// ---- the request popup ----

class RecurringChallengeGiftingGameChallengeRequestViewModel : public KivoGUI::ViewModel, public ICellGiftRequestPopup {
    ENGINE_CLASS(RecurringChallengeGiftingGameChallengeRequestViewModel, KivoGUI::ViewModel)
public:
    using Summary = std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>;
    static void Describe(Engine::ClassBuilder<RecurringChallengeGiftingGameChallengeRequestViewModel>& c);
    static RecurringChallengeGiftingGameChallengeRequestViewModel* Find();

    std::string GiftPanelTitle() const;
    // "{0} sent you Mistery Varo!" with the gifter's name.
    std::string SubTitle() const;
    const Summary& GameSummary() const { return _summary; }
    bool IsOpenedFromPushNotification() const { return _fromPush; }
    const Engine::Value& GifterPicture() const { return _gifterPicture; }
    const Engine::Value& GifterVanityFramePicture() const { return _gifterFrame; }

    void SetDataVM(Summary gameInfo, std::function<void(const std::string&)> startGame, bool isOpenedFromPushNotification);
    // The games list's road (ICellGiftRequestPopup): filled, then shown.
    void Show(const Summary& summary, std::function<void(const std::string& gameId)> start) override;
    // The push's road: filled, then shown.
    void ShowFromPush(const Summary& summary);
    void Accept();
    // Forfeits the game through the games list (its confirmation is the gifting forfeit alert).
    void Dismiss();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // The list road: the gifter's picture and frame (defaults first).
    void LoadGifterPictures(int download);
    void ShowPopup();
    void HidePopup();

    Summary _summary;
    std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse> _downloaded;
    std::function<void(const std::string&)> _start;
    bool _fromPush = false;
    int _download = 0;  // the download in flight; a later SetDataVM outdates it
    Engine::Value _gifterPicture;
    Engine::Value _gifterFrame;
};

// ---- the forfeit alert ----

class RecurringChallengeGiftForfeitAlertViewModel : public AlertViewModel {
    ENGINE_CLASS(RecurringChallengeGiftForfeitAlertViewModel, AlertViewModel)
public:
    static void Describe(Engine::ClassBuilder<RecurringChallengeGiftForfeitAlertViewModel>& c);

    bool IsRecipientPlayer() const { return _isRecipientPlayer; }
    std::string ChallengeForfeitTitle() const;
    // How many alerts this screen has shown (the terminal asks once per showing).
    int ShownCount() const { return _shownCount; }

    bool EventIsForMe(const AlertForVMEvent& e) const override;
    void Show(const std::string& title, const std::string& message, const std::string& actionLabel,
              std::function<void()> onDismiss, bool isConfirm, const std::string& declineLabel,
              std::function<void()> onAccept, bool isConfirmOnRight, bool useBigDialog, bool dontUseDismissOnClose,
              bool disableBackButtonDismiss, std::shared_ptr<const KivoGUI::CustomAlertPayload> customData) override;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    bool _isRecipientPlayer = false;
    int _shownCount = 0;
};

// The screens' classes, known by name.
void RegisterGiftingScreenTypes();

}  // namespace Zidavo::Client
