/*
 * Shows a popup for one vanity item of another player and sends a compliment on it as a chat
 * message. ShowFor finds the item the player wears, stores it through SetData and pushes the
 * popup; Refresh then loads the picture and raises the bound properties. Compliment picks the game
 * with the latest move against that player and hands the text to Conversation. The shared state is
 * the current data object, whose identity also tells a late picture which request it belongs to.
 */
#include "social/chat/ComplimentPopupViewModel.h"

#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "games/store/GamesManager.h"
#include "records/game/GameReplies.h"
#include "social/chat/Conversation.h"
#include "records/user/UserRecords.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void ComplimentPopupViewModel::Describe(Engine::ClassBuilder<ComplimentPopupViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("ItemImage", &ComplimentPopupViewModel::ItemImage)
        .Property("ItemName", &ComplimentPopupViewModel::ItemName)
        .Property("HasComplimented", &ComplimentPopupViewModel::HasComplimented)
        .Property("ShowDetailedCell", &ComplimentPopupViewModel::ShowDetailedCell)
        .Method("Compliment", &ComplimentPopupViewModel::Compliment)
        .Method("Close", &ComplimentPopupViewModel::Close);
}

void ComplimentPopupViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ComplimentPopupViewModel>(*this);
}

void ComplimentPopupViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<ComplimentPopupViewModel>(*this);
    ViewModel::OnTeardown();
}

// Refresh does nothing while the popup is inactive, so data set before the push is drawn here.
void ComplimentPopupViewModel::OnActivated() {
    ViewModel::OnActivated();
    Refresh();
}

bool ComplimentPopupViewModel::ShowFor(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                                       ItemType type) {
    using Duvevoze::Common::EquippedVanityItems;
    const char* domain = type == ItemType::VanityFrames ? EquippedVanityItems::FramesDomain : EquippedVanityItems::DiceDomain;
    std::string key;
    // Each level may be missing: the player, the equipped items or the map inside them. The key
    // then stays empty, and the vanity manager's answer decides whether there is an item to show.
    if (player && player->EquippedVanityItems && player->EquippedVanityItems->Items)
        if (const auto found = player->EquippedVanityItems->Items->find(domain);
            found != player->EquippedVanityItems->Items->end())
            key = found->second.value_or("");
    auto* vanity = FindService<IVanityItemManager>();
    auto item = vanity ? vanity->GetVanityItem(domain, key) : nullptr;
    if (!item) return false;
    // The data goes in before the push, so the popup has its item when it is activated.
    SetData({item, player, type}, false);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
    return true;
}

void ComplimentPopupViewModel::SetData(const ComplimentDto& data, bool showDetailedView) {
    _showDetailedCell = showDetailedView;
    RaisePropertyChanged("ShowDetailedCell");
    // A new object on each call, even for equal content: the picture callback in Refresh compares
    // pointers to tell an old request from the current one.
    _data = std::make_shared<ComplimentDto>(data);
    if (auto* cell = DetailedCell()) cell->SetItem(_data->item);
    // Each new target starts as not yet complimented, whatever happened with the one before.
    _hasComplimented = false;
    Refresh();
}

VanityCollectionCellViewModel* ComplimentPopupViewModel::DetailedCell() const {
    return GetGameObject().GetComponentInChildren<VanityCollectionCellViewModel>(true);
}

void ComplimentPopupViewModel::Refresh() {
    if (!_data || !IsActiveAndEnabled()) return;
    const bool frame = _data->itemType == ItemType::VanityFrames;
    auto* images = FindService<StaticImages>();
    const Engine::Value fallback =
        images ? (frame ? images->DefaultVanityFrameSprite() : images->DefaultVanityDiceSprite()) : Engine::Value();
    // Holds the default picture at first, so the previous item's picture does not linger while the
    // new one loads.
    _image = fallback;
    auto* vanity = _data->item ? FindService<VanityItemManager>() : nullptr;
    if (vanity) {
        // A picture asked for other data (the popup re-targeted meanwhile) is
        // not this popup's any more. [dc:compliment-stale-picture]
        const Engine::Ref<ComplimentPopupViewModel> self(this);
        const std::weak_ptr<ComplimentDto> asked = _data;
        // The fallback is captured along with the request, so a load that yields no sprite ends
        // with the default that fits this item's type.
        vanity->LoadVanityFrameSpriteFromCommodityKey(_data->item->CommodityKey(), [self, asked, fallback](Engine::Value sprite) {
            if (!self || asked.expired() || asked.lock() != self->_data) return;
            self->_image = sprite.IsNull() ? fallback : sprite;
            self->RaisePropertyChanged("ItemImage");
        });
    } else {
        RaisePropertyChanged("ItemImage");
    }
    RaisePropertyChanged("ItemName");
    RaisePropertyChanged("HasComplimented");
}

std::string ComplimentPopupViewModel::ItemName() const {
    if (_data && _data->item) return _data->item->CommodityName();
    return GetLocalizedString("ClassicItem", "Classic", "The classic die or frame");
}

// Summaries without a last move are skipped, as they cannot be ranked. With moves on 3, 9 and 5
// May against the player, the game of 9 May wins; on equal dates the first one found stays. A
// winning summary without an id gives the same empty result as no game.
std::string ComplimentPopupViewModel::GameFor(int targetUserId) {
    auto* games = FindService<GamesManager>();
    if (!games) return {};
    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> latest;
    for (const auto& summary : games->GameSummaries()) {
        if (!summary || summary->OpponentUserId != targetUserId || !summary->LastMoveDate) continue;
        if (!latest || *summary->LastMoveDate > *latest->LastMoveDate) latest = summary;
    }
    return latest ? latest->GameId.value_or("") : std::string();
}

void ComplimentPopupViewModel::Compliment() {
    if (!_data || !_data->targetUser) return;
    const std::string gameId = GameFor(_data->targetUser->UserId);
    // With no game there is no chat to write in, so the alert is raised and the popup stays
    // uncomplimented.
    if (gameId.empty())
        return RaiseAlert(GetLocalizedString("CannotComplimentTitle", "Sorry!", "No game to compliment in"),
                          GetLocalizedString("CannotComplimentMessage",
                                             "You cannot compliment your buddy at this time. Please try again later!",
                                             "No game to compliment in"));
    // Set before the message goes out, so the popup changes at once instead of waiting for the
    // server.
    _hasComplimented = true;
    RaisePropertyChanged("HasComplimented");
    const std::string text = _data->itemType == ItemType::VanityFrames
                                 ? FormatShownText(GetLocalizedString("ComplimentMessageFrame", "I love your {0} Frame!",
                                                                      "A compliment sent as a chat message"),
                                                   ItemName())
                                 : FormatShownText(GetLocalizedString("ComplimentMessageDice", "I love your {0} Varo!",
                                                                      "A compliment sent as a chat message"),
                                                   ItemName());
    // The static form needs no Conversation object for the game. It also adds nothing to one that
    // exists; such a conversation gets the message with a later download. The id is passed as text
    // because SendMessage parses it back into a number.
    Conversation::SendMessage(gameId, std::to_string(_data->targetUser->UserId), text, nullptr);
}

void ComplimentPopupViewModel::Close() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
