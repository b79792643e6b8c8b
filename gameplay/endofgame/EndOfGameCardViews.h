#pragma once
// The views on the end-of-game overlay's cards: the player's inventory
// strip, one reward card of the carousel (up to three rewards shown, the rest
// in a list, its title, body, colour and toaster), and one reward on a card
// (amount, name, flight target; a won scratcher can be tapped once to open
// the scratcher screen).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace Zidavo::Client {

// A server text or a player's name made safe to insert into a text that
// carries markup: no tag can start inside it.
std::string EscapeMarkup(std::string_view text);

class EndGameInventoryViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndGameInventoryViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndGameInventoryViewModel>& c);

    // 0 without the inventory service.
    int32_t BonusRolls() const;
    int32_t Diamonds() const;
    // The awards ready to be claimed, in decimal; empty before the services are there.
    std::string Awards() const;
    bool HasAwards() const;

protected:
    void OnActivated() override;
};

class EndOfGameRewardsCardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfGameRewardsCardViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfGameRewardsCardViewModel>& c);
    using RewardPtr = std::shared_ptr<RewardData>;

    // A card (shared_ptr<RewardCardData>); anything else, the empty entry
    // included, only runs the base step.
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<RewardCardData>& CardData() const { return _cardData; }

    RewardPtr FirstReward() const { return RewardAt(0); }
    RewardPtr SecondReward() const { return RewardAt(1); }
    RewardPtr ThirdReward() const { return RewardAt(2); }
    std::vector<RewardData> ExcessRewards() const;
    int32_t RewardsCount() const;
    RewardCardData::SpecialRewardList SpecialRewards() const;
    int32_t TotalToasters() const;
    bool ShowCardToaster() const { return _showToaster; }
    void SetShowCardToaster(bool show);
    std::string ToasterText() const;
    std::string ToasterCommodityKey() const;
    int32_t ToasterRewardQuantity() const;
    TweenTargetType ToasterTweenTargetType() const { return TweenTargetType::RewardShelf; }
    const TweenTargetAnimationData& ScratcherAnimationData() const { return _scratcherAnimData; }
    bool ShowSummaryBanner() const;
    std::string CardTitle() const;
    std::string CardBody() const;
    // The maze card's body for a currency name (the maze event's).
    static std::string MazeCardBody(int32_t amount, std::string_view currencyName);
    std::string OperationSymbol() const { return {}; }
    static constexpr const char* MazeCardColorKey = "BVThemeMazeWarningTimer";
    // The theme's MazeCardColorKey colour for every card; white without it.
    Engine::Color CardColor() const;

    void ShowToaster(int showAtIndex);
    void HideToaster();

private:
    RewardPtr RewardAt(std::size_t index) const;
    const RewardCardData::SpecialRewardData* CurrentSpecialReward() const;

    std::shared_ptr<RewardCardData> _cardData;
    bool _showToaster = false;
    int32_t _currentToasterIndex = 0;
    TweenTargetAnimationData _scratcherAnimData;
};

class EndOfGamePrizeViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(EndOfGamePrizeViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<EndOfGamePrizeViewModel>& c);

    Engine::Ref<Engine::GameObject> _commodityIcon;
    Engine::Ref<SequenceableAnimation> _scaleAnim;

    // A reward (shared_ptr<RewardData>); anything else only runs the base step.
    void SetData(const Engine::Value& data) override;

    const std::string& CommodityKey() const { return _commodityKey; }
    void SetCommodityKey(const std::string& key);
    const TweenTargetAnimationData& CommodityAnimationData() const { return _animData; }
    std::string Amount() const;
    int32_t CommodityAmount() const;
    std::string CommodityNameAndAmount() const;
    TweenTargetType TargetType() const { return _targetType; }
    Engine::Color RewardColor() const { return _rewardColor; }
    void SetRewardColor(Engine::Color color);
    bool IsTappable() const { return _isTappable; }

    void UpdateAnimationData();
    void SetTappable();
    void SetNonTappable();
    void OnRewardTap();

protected:
    void OnFirstFrame() override;

private:
    Engine::Value IconSprite() const;

    std::shared_ptr<RewardData> _rewardData;
    TweenTargetType _targetType = TweenTargetType::RewardHeader;
    TweenTargetAnimationData _animData;
    bool _hasAnimData = false;
    bool _isTappable = false;
    std::string _commodityKey;
    Engine::Color _rewardColor = Engine::Color::White();
    Duvevoze::Client::Services::DomainEventSubscription _onScratchers;
};

}  // namespace Zidavo::Client
