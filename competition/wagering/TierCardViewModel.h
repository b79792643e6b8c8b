#pragma once
// TierCardViewModel: one wagering tier's card in the lobby's strip: the
// tier's art, what the winner gets, the fee (or "Free"), and one button:
// play an opponent (free entry, or buddy matching off), select one, continue
// (a suspended player leaves the lobby), or the level that unlocks a locked
// tier. The data is one PvPWageringTierDto.
//
//   card.SetData(Engine::Value::BoxShared(tier));
//   card.OnSelectOpponentButtonClick();
//
// A locked card's button does nothing: its tier cannot be played.
// [dc:wagering-locked-card-inert]
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Math.h"
#include "engine/Value.h"
#include "ui/widgets/effects/SmoothGlare.h"
#include "records/competition/WageringRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TierCardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TierCardViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TierCardViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto>& Tier() const { return _tier; }
    void OnSelectOpponentButtonClick();
    void OnLobbyTransition(bool isTransitioning);
    void UpdateButtonText();

    std::string TierKey() const;
    std::string TierName() const;
    bool TierUnlocked() const { return _tier && _tier->IsUnlocked(); }
    bool ShowWager() const { return _showWager; }
    void SetShowWager(bool show);
    bool ShowParticleEffect() const { return TierUnlocked() && _showWager; }
    std::string DiamondReward() const { return WinnerReward("ZizizevEdud"); }
    std::string BonusRollReward() const { return WinnerReward("BonusRoll"); }
    std::string StarsReward() const { return WinnerReward("Stars"); }
    std::string Wager() const;
    std::string WageringFee() const;
    std::string SelectOpponentText() const;
    bool IsFreeTier() const;
    Engine::Value WagerIcon() const;
    Engine::Value Stroke() const;
    Engine::Value TierBanner() const;
    Engine::Value LockedTierIcon() const;
    Engine::Value SelectOpponentBtnBkg() const;
    Engine::Value LockedTierBtnBkg() const;
    Engine::Color TierColor() const;
    Engine::Color OpponentButtonColor() const;
    // The glares shine on an unlocked tier; a locked one shows the plain pictures.
    void ChangeMaterial();

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    std::string WinnerReward(const char* commodity) const;
    bool BuddiesDisabled() const;

    std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> _tier;
    bool _showWager = true;
    bool _glaresFound = false;
    std::vector<Engine::Ref<SmoothGlare>> _smoothGlares;
    Duvevoze::Client::Services::DomainEventSubscription _onFreeEntry, _onTransition;
};

void RegisterTierCardTypes();

}  // namespace Zidavo::Client
