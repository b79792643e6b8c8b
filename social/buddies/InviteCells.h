#pragma once
// Invitations of people who do not play yet.
//
// InviteCellViewModel: one cell of the recommended-buddies strip
// (BuddiesStrip.h) for a suggested user, with the avatar (an AvatarViewModel
// among its children, handed the user as a player), the name and the shared
// tooltip, whose state says why the user is suggested: 0 a promoted buddy,
// 1 the match of the day, 2 a friend without an account; other suggestions
// have no tooltip (tapping them hides it).
//
// InviteSentViewModel: the popup shown on the game board after the player's
// turn in a game against an invited friend who has no account yet, telling
// what the player earns when that friend plays a turn. The board reaches it
// through IInviteSentPopup (gameplay/ports/IInviteSentPopup.h).
//
//   cell.SetData(Engine::Value::BoxShared(suggestedUser)); cell.ShowTooltip();
//   InviteSentViewModel::Show(invitedFriend);   // scene loaded, pushed isolated, back allowed
//
// Names are shown as typed, never read as style tags. [dc:buddy-names-escaped]
// Main thread.
#include <memory>
#include <optional>
#include <string>

#include "content/textures/TextureManager.h"
#include "engine/Value.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The template the strip's list makes each cell from (the cell with its avatar).
inline constexpr const char* InviteCellTemplateName = "InviteCell";

class InviteCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(InviteCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<InviteCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser>& SuggestedUser() const { return _suggestedUser; }
    std::string PlayerName() const;
    // The tooltip's state for the user's kind of suggestion; none hides it.
    std::optional<int> TooltipState() const;
    void ShowTooltip();
    void HideTooltip();

private:
    std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser> _suggestedUser;
};

class InviteSentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(InviteSentViewModel, KivoGUI::ViewModel)
public:
    using Friend = std::shared_ptr<Duvevoze::Common::InvitableFriendDto>;

    // The scene the popup comes with, loaded when it is first shown.
    static constexpr const char* SceneName = "InviteSentPopup";

    static void Describe(Engine::ClassBuilder<InviteSentViewModel>& c);
    static InviteSentViewModel* Find();
    // Has the popup's scene loaded, then fills the popup with the friend and
    // pushes it. Without a scene loader that knows the popup, the popup in
    // place is used (nothing without one).
    static void Show(const Friend& invitedFriend);

    const Friend& InvitedFriend() const { return _friend; }
    std::optional<std::string> PlayerName() const;
    const Engine::Value& PlayerProfilePicture() const { return _playerProfilePicture; }
    bool IsDefaultPlayerProfilePicture() const { return _isDefaultPlayerProfilePicture; }
    // A downloaded picture (`downloaded` the sprite the texture manager
    // handed out) or a shared default one; the one it replaces is given back
    // to the texture manager unless it was a default.
    void SetPlayerProfilePicture(Engine::Value picture, bool isDefault, TextureManager::Sprite downloaded = nullptr);
    // "PlayerProfilePicture" written by name: a different sprite replaces the
    // one shown (given back as above) and is itself given back in its turn.
    void WritePlayerProfilePicture(Engine::Value picture);
    std::string RewardText() const;
    void Continue();

    void HandleSegueComplete() override;

protected:
    void OnCreated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void LoadPicture();

    Friend _friend;
    Engine::Value _playerProfilePicture;
    TextureManager::Sprite _downloaded;
    bool _isDefaultPlayerProfilePicture = false;
};

void RegisterInviteCellTypes();

}  // namespace Zidavo::Client
