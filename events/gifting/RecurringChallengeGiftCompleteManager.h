#pragma once
// RecurringChallengeGiftCompleteManager: the gifting game's end-of-game hook.
// Every finished PvP game reaches HandlerGameOver; 5 seconds later (on the
// root view stack, so the wait outlives the screen that called) the game and
// its statistics go to the gift-complete screen, which decides what to show.
// With no gift-complete screen registered nothing happens.
//
//   auto& complete = CommonServiceFactory::GetService<RecurringChallengeGiftCompleteManager>();
//   complete.HandlerGameOver(game, stats);
//
// The four flags through which the end-of-game screen follows the gifting
// screens announce every set, even to their current value; the manager never
// resets them itself.
//
// A registered singleton behind the feature "RecurringChallenges". Main thread.
#include <memory>

#include "engine/Reflection.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "engine/Routine.h"
#include "records/competition/RankedPlayRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class Game;

// The gift-complete screen's end-of-game decision; the screen registers
// itself under it in the service registry while its view is loaded.
class IGiftCompleteScreen {
public:
    virtual ~IGiftCompleteScreen() = default;
    virtual void OnGameOver(std::shared_ptr<Game> game,
                            std::shared_ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> pvpStatsData) = 0;
};

class RecurringChallengeGiftCompleteManager : public PropertyNotifyingComponent, public IGiftCompleteHandOver {
    ENGINE_CLASS(RecurringChallengeGiftCompleteManager, PropertyNotifyingComponent)
public:
    using Stats = std::shared_ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>;

    static constexpr const char* FeatureName = "RecurringChallenges";
    static constexpr float HandOverDelaySeconds = 5.0f;

    static void Describe(Engine::ClassBuilder<RecurringChallengeGiftCompleteManager>& c);

    void HandlerGameOver(std::shared_ptr<Game> game, Stats pvpStatsData) override;
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
        return PropertyNotifyingComponent::ListenOnPropertyChanged(std::move(handler));
    }
    int SubscribeOnPropertyChanged(Handler handler) override {
        return PropertyNotifyingComponent::SubscribeOnPropertyChanged(std::move(handler));
    }
    void UnsubscribeOnPropertyChanged(int id) override { PropertyNotifyingComponent::UnsubscribeOnPropertyChanged(id); }
    const std::shared_ptr<Game>& LastGame() const { return _game; }
    const Stats& LastStats() const { return _pvpStats; }

    bool RcGiftCompleteShowed() const override { return _rcGiftCompleteShowed; }
    void SetRcGiftCompleteShowed(bool value);
    bool RcGiftCompleteShowing() const override { return _rcGiftCompleteShowing; }
    void SetRcGiftCompleteShowing(bool value);
    bool MisteryDiceRevealAnimationShowing() const override { return _misteryDiceRevealAnimationShowing; }
    void SetMisteryDiceRevealAnimationShowing(bool value);
    bool RcGiftCompleteRematch() const override { return _rcGiftCompleteRematch; }
    void SetRcGiftCompleteRematch(bool value);

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    std::shared_ptr<Game> _game;
    Stats _pvpStats;
    bool _rcGiftCompleteShowed = false;
    bool _rcGiftCompleteShowing = false;
    bool _misteryDiceRevealAnimationShowing = false;
    bool _rcGiftCompleteRematch = false;
};

// The gift-complete manager's class created by name (the registered singleton).
void RegisterGiftCompleteTypes();

}  // namespace Zidavo::Client
