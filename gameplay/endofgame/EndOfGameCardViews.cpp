/*
 * Computes what the end-of-game cards display, in three view models: the inventory strip, one
 * reward card, and one prize. The card and the prize receive their record through SetData, keep
 * it, derive the animation data from it and then announce all properties at once; the getters work
 * from that record and from services looked up at each read. A missing record or service gives an
 * empty text, a zero or a default, never an error. Property names are plain strings, so a name
 * raised as changed must match the one registered in Describe.
 */
#include "gameplay/endofgame/EndOfGameCardViews.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/ui/Graphic.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameCardFacts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "engine/HtmlColor.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "records/economy/CommodityRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/CommodityService.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Source = RewardCardData::RewardSource;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

// Wraps each less-than sign in a noparse pair of its own, so the text renderer shows it as a
// character and starts no tag. For a three-character text with the sign in the middle, the outer
// two are copied unchanged. Apply it once only: a second pass would wrap the signs of the added
// tags and make them visible.
std::string EscapeMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

// ---------------------------------------------------------------- inventory strip

void EndGameInventoryViewModel::Describe(Engine::ClassBuilder<EndGameInventoryViewModel>& c)
{
    using V = EndGameInventoryViewModel;
    c.Property("BonusRolls", &V::BonusRolls)
        .Property("Diamonds", &V::Diamonds)
        .Property("Awards", &V::Awards)
        .Property("HasAwards", &V::HasAwards);
}

int32_t EndGameInventoryViewModel::BonusRolls() const
{
    const auto* inventory = FindService<IGameplayInventory>();
    // Without an inventory service the strip shows zero, so a reader can't tell that from an empty
    // inventory.
    return inventory ? inventory->OwnedQuantity("BonusRoll") : 0;
}

int32_t EndGameInventoryViewModel::Diamonds() const
{
    const auto* inventory = FindService<IGameplayInventory>();
    return inventory ? inventory->OwnedQuantity("ZizizevEdud") : 0;
}

std::string EndGameInventoryViewModel::Awards() const
{
    const auto* facts = FindService<IEndOfGameCardFacts>();
    const auto ready = facts ? facts->AwardsReadyForCompletion() : std::nullopt;
    // Empty text when the count is unknown or there is no inventory service, but a known count of
    // zero gives the text 0. HasAwards is false for both cases and doesn't ask for the inventory.
    return ready && FindService<IGameplayInventory>() ? std::to_string(*ready) : std::string();
}

bool EndGameInventoryViewModel::HasAwards() const
{
    const auto* facts = FindService<IEndOfGameCardFacts>();
    const auto ready = facts ? facts->AwardsReadyForCompletion() : std::nullopt;
    return ready && *ready > 0;
}

void EndGameInventoryViewModel::OnActivated()
{
    ViewModel::OnActivated();
    // The quantities are read live from the services and nothing here reports a change in them, so
    // each activation makes the bindings read them all again.
    RaiseAllPropertiesChanged();
}

// ---------------------------------------------------------------- one card

void EndOfGameRewardsCardViewModel::Describe(Engine::ClassBuilder<EndOfGameRewardsCardViewModel>& c)
{
    using V = EndOfGameRewardsCardViewModel;
    c.Property("FirstReward", &V::FirstReward)
        .Property("SecondReward", &V::SecondReward)
        .Property("ThirdReward", &V::ThirdReward)
        .Property("ExcessRewards", &V::ExcessRewards)
        .Property("RewardsCount", &V::RewardsCount)
        .Property("SpecialRewards", &V::SpecialRewards)
        .Property("TotalToasters", &V::TotalToasters)
        .Property("ShowCardToaster", &V::ShowCardToaster, &V::SetShowCardToaster)
        .Property("ToasterText", &V::ToasterText)
        .Property("ToasterCommodityKey", &V::ToasterCommodityKey)
        .Property("ToasterRewardQuantity", &V::ToasterRewardQuantity)
        .Property("ToasterTweenTargetType", &V::ToasterTweenTargetType)
        .Property("ScratcherAnimationData", [](const V& v) { return v.ScratcherAnimationData(); })
        .Property("ShowSummaryBanner", &V::ShowSummaryBanner)
        .Property("CardTitle", &V::CardTitle)
        .Property("CardBody", &V::CardBody)
        .Property("OperationSymbol", &V::OperationSymbol)
        .Property("CardColor", &V::CardColor)
        .Method("ShowToaster", &V::ShowToaster)
        .Method("HideToaster", &V::HideToaster);
}

void EndOfGameRewardsCardViewModel::SetData(const Engine::Value& data)
{
    ViewModel::SetData(data);
    auto card = data.TryAs<std::shared_ptr<RewardCardData>>();
    // Data of another type, or a null pointer, leaves the previous card in place and announces
    // nothing.
    if (!card || !*card) return;
    _cardData = *card;
    // Must follow the assignment of the card: the quantity and key are read from its special
    // reward at the current toaster index.
    _scratcherAnimData = TweenTargetAnimationData(TweenTargetContext::EndOfGame, TweenTargetType::RewardShelf,
                                                  ToasterRewardQuantity(), ToasterCommodityKey(), {});
    RaiseAllPropertiesChanged();
}

EndOfGameRewardsCardViewModel::RewardPtr EndOfGameRewardsCardViewModel::RewardAt(std::size_t index) const
{
    // RewardsCount is zero without a card or list, so this one test also guards the dereference
    // below. The result is a new copy at each call, so changing it doesn't reach the card.
    if (static_cast<int32_t>(index) >= RewardsCount()) return nullptr;
    return std::make_shared<RewardData>((*_cardData->GetRewards())[index]);
}

std::vector<RewardData> EndOfGameRewardsCardViewModel::ExcessRewards() const
{
    // The first three rewards have properties of their own and the rest go here: five rewards give
    // the entries at index 3 and 4, three rewards give none.
    if (RewardsCount() < 4) return {};
    const auto& all = *_cardData->GetRewards();
    return {all.begin() + 3, all.end()};
}

int32_t EndOfGameRewardsCardViewModel::RewardsCount() const
{
    return _cardData && _cardData->GetRewards() ? static_cast<int32_t>(_cardData->GetRewards()->size()) : 0;
}

RewardCardData::SpecialRewardList EndOfGameRewardsCardViewModel::SpecialRewards() const
{
    return _cardData ? _cardData->SpecialRewards() : nullptr;
}

int32_t EndOfGameRewardsCardViewModel::TotalToasters() const
{
    const auto list = SpecialRewards();
    return list ? static_cast<int32_t>(list->size()) : 0;
}

void EndOfGameRewardsCardViewModel::SetShowCardToaster(bool show)
{
    // Setting the value it already has raises nothing; ShowToaster allows for that.
    if (show == _showToaster) return;
    _showToaster = show;
    RaisePropertyChanged("ShowCardToaster", show);
}

const RewardCardData::SpecialRewardData* EndOfGameRewardsCardViewModel::CurrentSpecialReward() const
{
    const auto list = SpecialRewards();
    // An index outside the list, or a card without special rewards, gives null, which the toaster
    // getters turn into empty text or zero. The pointer reaches into the list, so the getters read
    // it at once and don't keep it.
    if (!list || _currentToasterIndex < 0 || _currentToasterIndex >= static_cast<int32_t>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(_currentToasterIndex)];
}

std::string EndOfGameRewardsCardViewModel::ToasterText() const
{
    const auto* special = CurrentSpecialReward();
    return special ? special->ToasterText : std::string();
}

std::string EndOfGameRewardsCardViewModel::ToasterCommodityKey() const
{
    const auto* special = CurrentSpecialReward();
    return special ? special->CommodityKey : std::string();
}

int32_t EndOfGameRewardsCardViewModel::ToasterRewardQuantity() const
{
    const auto* special = CurrentSpecialReward();
    return special ? special->Quantity : 0;
}

bool EndOfGameRewardsCardViewModel::ShowSummaryBanner() const { return _cardData && _cardData->source == Source::Summary; }

std::string EndOfGameRewardsCardViewModel::CardTitle() const
{
    // Only the earnings, rivalry and maze cards have a title. The other sources, among them the
    // summary and gifting cards, fall to the default and get empty text, as does a maze card while
    // no currency name is known.
    if (!_cardData) return {};
    switch (_cardData->source) {
    case Source::PvpEarnings:
        return GetLocalizedString("Earnings", "My Earnings", "Title of the Pvp Earnings reward card shown on the end of game screen");
    case Source::Rivalries:
        return GetLocalizedString("RivalryCardTitle", "Rivalry", "Title of the Rivalry rewards card shown on the end of game screen");
    case Source::MazeCurrency: {
        const auto* facts = FindService<IEndOfGameCardFacts>();
        const auto currency = facts ? facts->MazeCurrencyName() : std::nullopt;
        // The server's text shown as it is. [dc:maze-card-currency-escaped]
        return currency ? EscapeMarkup(*currency) : std::string();
    }
    default:
        return {};
    }
}

std::string EndOfGameRewardsCardViewModel::CardBody() const
{
    if (!_cardData || _cardData->source != Source::MazeCurrency) return {};
    const auto* facts = FindService<IEndOfGameCardFacts>();
    const auto currency = facts ? facts->MazeCurrencyName() : std::nullopt;
    const RewardPtr first = FirstReward();
    // The sentence needs both an amount and a name, so a maze card lacking either has no body at
    // all.
    if (!currency || !first) return {};
    // The name is passed on raw because MazeCardBody escapes it; escaping it here too would put
    // the wrapping tags on screen.
    return MazeCardBody(first->amount, *currency);
}

Engine::Color EndOfGameRewardsCardViewModel::CardColor() const
{
    const auto* vanity = FindService<IGameplayVanity>();
    Engine::Color color = Engine::Color::White();
    // White is set again on a failed parse, so the result doesn't depend on what the parser left
    // in the variable. The same theme colour is used whatever the card's source.
    if (vanity && !Engine::TryParseHtmlColor(vanity->ThemeColor(MazeCardColorKey), color)) color = Engine::Color::White();
    return color;
}

// With the default text, an amount of 5 and a currency called Gems, the second line reads 5 Gems
// in yellow. The name is used as given for every amount, with no separate singular and plural.
std::string EndOfGameRewardsCardViewModel::MazeCardBody(int32_t amount, std::string_view currencyName)
{
    // The currency name is the server's text: only the template's colour tag is markup. [dc:maze-card-currency-escaped]
    return FormatShownText(GetLocalizedString("MazeRewardCardBody", "Congratulations! You earned\n<color=yellow>{0} {1}</color>",
                                              "Description of the maze currency won in the end of game screen rewards cards"),
                           amount, EscapeMarkup(currencyName));
}

// The index isn't checked here; CurrentSpecialReward answers for one that is out of range. Key and
// text are raised by hand because SetShowCardToaster is silent when the toaster is already up:
// going from index 0 to 1 without hiding it would otherwise leave the old content on screen.
void EndOfGameRewardsCardViewModel::ShowToaster(int showAtIndex)
{
    SetShowCardToaster(true);
    _currentToasterIndex = showAtIndex;
    RaisePropertyChanged("ToasterCommodityKey", ToasterCommodityKey());
    RaisePropertyChanged("ToasterText", ToasterText());
}

// The index is kept, so the toaster's text and key still answer for the last reward shown.
void EndOfGameRewardsCardViewModel::HideToaster() { SetShowCardToaster(false); }

// ---------------------------------------------------------------- one reward

void EndOfGamePrizeViewModel::Describe(Engine::ClassBuilder<EndOfGamePrizeViewModel>& c)
{
    using V = EndOfGamePrizeViewModel;
    c.Property("CommodityKey", [](const V& v) { return v.CommodityKey(); }, &V::SetCommodityKey)
        .Property("CommodityAnimationData", [](const V& v) { return v.CommodityAnimationData(); })
        .Property("Amount", &V::Amount)
        .Property("CommodityAmount", &V::CommodityAmount)
        .Property("CommodityNameAndAmount", &V::CommodityNameAndAmount)
        .Property("TargetType", &V::TargetType)
        .Property("RewardColor", &V::RewardColor, &V::SetRewardColor)
        .Method("OnRewardTap", &V::OnRewardTap);
}

void EndOfGamePrizeViewModel::OnFirstFrame()
{
    ViewModel::OnFirstFrame();
    _onScratchers = DomainEvents::Subscribe<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent>(
        [self = Engine::Ref<EndOfGamePrizeViewModel>(this)](const auto& e) {
            // Only a prize that is itself a scratcher reacts, and only to an event that carries at
            // least one. The key is read when the event arrives, so a prize whose data was
            // replaced is judged by its present commodity.
            if (self && e.Scratchers && !e.Scratchers->empty() &&
                Duvevoze::Client::Services::CommodityDefinitions::IsScratcher(self->_commodityKey))
                self->SetTappable();
        });
}

Engine::Value EndOfGamePrizeViewModel::IconSprite() const
{
    // An empty value stands for no picture, whether the icon object or its image component is
    // missing.
    if (!_commodityIcon) return {};
    const auto* image = _commodityIcon->GetComponent<Engine::UI::Image>();
    return image ? image->Sprite() : Engine::Value();
}

void EndOfGamePrizeViewModel::SetData(const Engine::Value& data)
{
    ViewModel::SetData(data);
    auto reward = data.TryAs<std::shared_ptr<RewardData>>();
    if (!reward || !*reward) return;
    _rewardData = *reward;
    // The key is assigned directly and not through SetCommodityKey, since the call at the end
    // announces every property anyway.
    _commodityKey = _rewardData->commodityKey;
    // Does nothing on the first call, when there is no animation data yet. On a reused view model
    // it refreshes the old data, which is then rebuilt in full below.
    UpdateAnimationData();
    const std::string& key = _commodityKey;
    // Picks where the reward flies to by an exact match of the key: xp goes to the Xp target,
    // while a key not named here, such as a scratcher's, goes to the reward header.
    _targetType = key == "BonusRoll"     ? TweenTargetType::BonusRoll
                  : key == "ZizizevEdud" ? TweenTargetType::Diamond
                  : key == "xp"          ? TweenTargetType::Xp
                                         : TweenTargetType::RewardHeader;
    _animData = TweenTargetAnimationData(TweenTargetContext::EndOfGame, _targetType, _rewardData->amount, key, IconSprite());
    _hasAnimData = true;
    // A won scratcher opens the card screen while the player holds a card:
    // the scratchers in use count them (the second version's while it is in
    // use, else the first's). Obtained scratchers make it tappable later too.
    // [dc:eog-prize-scratchers-in-use]
    const auto* scratchers = FindService<IScratchersRefresh>();
    // The other branch matters as much as this one: a reused view model may still be tappable from
    // its previous prize and has to be reset.
    if (Duvevoze::Client::Services::CommodityDefinitions::IsScratcher(_commodityKey) && scratchers &&
        scratchers->ScratchersCount() > 0)
        SetTappable();
    else
        SetNonTappable();
    RaiseAllPropertiesChanged();
}

void EndOfGamePrizeViewModel::SetCommodityKey(const std::string& key)
{
    if (key == _commodityKey) return;
    _commodityKey = key;
    // Refreshed before the key is announced, so a listener that reads the animation data in
    // response finds the new key in it.
    UpdateAnimationData();
    RaisePropertyChanged("CommodityKey", key);
}

void EndOfGamePrizeViewModel::UpdateAnimationData()
{
    // Before SetData has built the data there is no amount or target to go with the key, so
    // nothing is announced.
    if (!_hasAnimData) return;
    _animData.Sprite = IconSprite();
    _animData.Key = _commodityKey;
    RaisePropertyChanged("CommodityAnimationData");
}

std::string EndOfGamePrizeViewModel::Amount() const { return _rewardData ? std::to_string(_rewardData->amount) : std::string(); }

// Zero without a reward, where Amount gives empty text instead.
int32_t EndOfGamePrizeViewModel::CommodityAmount() const { return _rewardData ? _rewardData->amount : 0; }

std::string EndOfGamePrizeViewModel::CommodityNameAndAmount() const
{
    std::string name;
    // The service is tested for before its instance is requested, and a missing manifest or an
    // unknown commodity leaves the name empty, so the amount is still shown.
    if (_rewardData && Duvevoze::Common::CommonServiceFactory::ServiceExists<Commodities>()) {
        const auto manifest = Commodities::Instance().CommodityManifest();
        const auto commodity = manifest ? manifest->GetCommodity(_rewardData->commodityKey) : nullptr;
        // Only an amount of exactly 1 takes the singular; 0 and 3 both take the plural name. A
        // commodity without the chosen name contributes empty text.
        if (commodity) name = (_rewardData->amount == 1 ? commodity->Name : commodity->PluralName).value_or("");
    }
    return FormatShownText("{0} {1}", Amount(), name);
}

void EndOfGamePrizeViewModel::SetRewardColor(Engine::Color color)
{
    // An unchanged colour raises nothing, so setting it repeatedly costs the bindings no update.
    if (color == _rewardColor) return;
    _rewardColor = color;
    RaisePropertyChanged("RewardColor");
}

void EndOfGamePrizeViewModel::SetTappable()
{
    // The flag is set even when there is no scale animation, so the prize reacts to a tap without
    // the visual cue.
    _isTappable = true;
    if (_scaleAnim) StartRoutine(_scaleAnim->Animate());
}

void EndOfGamePrizeViewModel::SetNonTappable()
{
    _isTappable = false;
    if (_scaleAnim) _scaleAnim->Reset();
}

void EndOfGamePrizeViewModel::OnRewardTap()
{
    // The key is tested again because SetCommodityKey can change it without touching the flag, and
    // a prize that is no longer a scratcher must not open the card screen.
    if (!_isTappable || !Duvevoze::Client::Services::CommodityDefinitions::IsScratcher(_commodityKey)) return;
    if (auto* manager = FindService<EndGameManager>()) manager->OpenScratchersOverlay();
    // A tap uses up the tappable state, even when no manager was found to open the overlay. New
    // data with a scratcher in hand, or a later obtained event, brings it back.
    SetNonTappable();
}

}  // namespace Zidavo::Client
