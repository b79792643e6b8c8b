#pragma once
// The rematch screen: the player's buddies (the people played before, from
// the server), or in social-network mode the friends known to the server
// under a header followed by the friends who can be invited. One search
// field filters both by name; entries are grouped under one-letter headers.
//
// The display list is one list object rebuilt in place: header texts
// (strings) and boxed entries (`BuddyListItem`, `FriendDto`,
// `InvitableFriendDto`), shown by a collection binding on "RematchBuddiesList"
// with `RematchBuddyHeaderViewModel` and `RematchBuddyListCellViewModel` rows.
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "games/create/NewGameServices.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/game/GameReplies.h"
#include "records/social/FriendRecords.h"
#include "gameplay/ports/IGamesManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The header of entries without a name, after every other.
inline constexpr const char* NamelessHeader = "#";

class RematchBuddyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RematchBuddyViewModel, KivoGUI::ViewModel)
public:
    using BuddyPtr = Ptr<Duvevoze::Common::BuddyListItem>;
    static void Describe(Engine::ClassBuilder<RematchBuddyViewModel>& c);

    void SetFacebookOnly(bool facebookOnly);
    bool FacebookOnly() const { return _facebookOnly; }
    void RefreshBuddiesList();
    void GenerateBuddiesList();

    const std::string& SearchTerm() const { return _searchTerm; }
    void SetSearchTerm(std::string term);
    void SearchBuddies() { SearchBuddies(_searchTerm); }
    void SearchBuddies(const std::string& searchTerm);
    void RemoveBuddyFromList(const BuddyPtr& buddy);
    void AttemptFacebookLogin();
    void NavigateBack();

    std::string HeaderTitle();
    bool HasEnteredSearchTerm() const { return !_searchTerm.empty(); }
    bool ShowFacebookConnect() const;
    const std::vector<Engine::Value>& RematchBuddiesList() const { return _pregeneratedRematchBuddiesList; }
    const std::vector<BuddyPtr>& Buddies() const { return _rematchBuddiesList; }

    void OnLoaded();
    void OnWillTransitionIn() override;

    // Sorted by name, culture-aware (letters before case, lower case first);
    // stable; nameless entries last.
    static bool NameLess(const std::optional<std::string>& a, const std::optional<std::string>& b);
    // With no search text every name passes; otherwise a case-insensitive substring.
    static bool PassesFilter(const std::optional<std::string>& name, const std::string& searchTerm);
    // The header letter of a name: its first character in upper case, "#" for none.
    static std::string HeaderLetter(const std::optional<std::string>& name);

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void OnBuddies(const IGamesManager::ErrorPtr& error, const Ptr<Duvevoze::Common::BuddyListItemsResponse>& data);
    void InsertLetterHeaders();

    std::vector<BuddyPtr> _rematchBuddiesList;
    std::vector<Engine::Value> _pregeneratedRematchBuddiesList;
    std::string _searchTerm;
    bool _facebookOnly = false;
    std::string _headerTitle;
    bool _registered = false;
    Engine::Subscription _onSocial;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
};

class RematchBuddyHeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RematchBuddyHeaderViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RematchBuddyHeaderViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::string& HeaderTitle() const { return _headerTitle; }
    void SetHeaderTitle(std::string title);

private:
    std::string _headerTitle;
};

class RematchBuddyListCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RematchBuddyListCellViewModel, KivoGUI::ViewModel)
public:
    enum class CellType { Buddy = 0, Friend = 1, InvitableFriend = 2 };
    static void Describe(Engine::ClassBuilder<RematchBuddyListCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    void OnContentVisible() override;
    void OnContentHidden() override;

    CellType Kind() const { return _cellType; }
    std::optional<int32_t> UserId() const;
    Engine::Value UserIdValue() const;
    std::string PlayerName() const;
    std::string PlayerSubtitle() const;
    bool AllowDelete() const { return !_rawInfo.IsNull() && _cellType == CellType::Buddy; }
    bool IsInvitableFriend() const { return !_rawInfo.IsNull() && _cellType == CellType::InvitableFriend; }
    std::vector<CellCommodity> CommodityCost() const;
    Engine::Color PlayTextColor() const { return _cellType == CellType::Buddy ? _buddyPlayColor : _friendPlayColor; }
    Engine::Color SecondaryTextColor() const { return _secondaryTextColor; }
    const CellSprite& PlayerProfilePicture() const { return _playerProfilePicture; }
    void SetPlayerProfilePicture(CellSprite sprite, bool isDefault);
    bool IsDefaultPlayerProfilePicture() const { return _isDefaultPlayerProfilePicture; }
    const CellSprite& PlayerVanityFrame() const { return _playerVanityFrame; }
    void SetPlayerVanityFrame(CellSprite sprite);

    // ---- rivalry (with the feature "Rivalries") ----
    const std::optional<NewGameRivalry>& Rival() const;
    // "Rival" as bound: the rivalry boxed, null until one is found.
    Engine::Value RivalValue() const;
    Engine::Value RivalryStateTemplate() const;
    bool ShowFirstTimeRivalryState() const;
    int NumberOfGamesLeftForFirstTimeRivalry() const;
    std::string RivalryStateText() const;
    std::string FirstTimeRivalryRewardText() const;

    void PlayBuddy();
    void RemoveBuddyFromRematchList();

protected:
    void OnFirstFrame() override;

private:
    std::string PictureUrl() const;
    CellSprite DefaultPicture() const;
    void StartPhantomGame(const std::string& phantomUserId);
    void EnterGame(const IGamesManager::ErrorPtr& error, const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& data);
    void OnDownloaded(const IGamesManager::ErrorPtr& error, const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);

    Engine::Value _rawInfo;
    Ptr<Duvevoze::Common::BuddyListItem> _buddy;
    Ptr<Duvevoze::Common::FriendDto> _friend;
    Ptr<Duvevoze::Common::InvitableFriendDto> _invitable;
    CellType _cellType = CellType::Buddy;
    CellSprite _playerProfilePicture;
    bool _isDefaultPlayerProfilePicture = false;
    CellSprite _playerVanityFrame;
    std::vector<CellCommodity> _cachedCommodityTexts;
    Engine::Color _secondaryTextColor{0.4966443f, 0.4901961f, 0.5843138f, 1.0f};
    Engine::Color _friendPlayColor{0.0039216f, 0.3333333f, 0.5490196f, 1.0f};
    Engine::Color _buddyPlayColor{0.1921569f, 0.6588235f, 0.1803922f, 1.0f};
    mutable std::optional<NewGameRivalry> _rival;
    int _pictureRequest = 0;
};

// Releases downloaded pictures (the texture manager's release).
class INewGamePictureRelease {
public:
    virtual ~INewGamePictureRelease() = default;
    virtual void ReleaseSprite(const CellSprite& sprite) = 0;
};

void RegisterRematchTypes();

}  // namespace Zidavo::Client
