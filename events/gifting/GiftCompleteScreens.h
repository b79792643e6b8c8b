#pragma once
// The gifting game's closing screens. The gift-complete screen shows what the
// game gave the viewing player (the recipient the gifted dice, the gifter a
// prize box and its contents); its end-of-game decision chooses between it
// and, for the recipient's first look at a game, the mystery-dice sequence,
// whose reveal hands over to it when the reveal is ready for removal.
//
//   // the gift-complete manager's hand-over, 5 s after the game's end:
//   screen.OnGameOver(game, stats);   // PreLoadScreen, or the sequence's Show
//
// `DuplicateDiceGiftEvent` is raised when the gift-complete screen opens
// (-1 on the recipient's device, +1 on the gifter's). Main thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/events/IDomainEvent.h"
#include "engine/Subscription.h"
#include "events/gifting/GiftDiceFaces.h"
#include "events/gifting/RecurringChallengeGiftCompleteManager.h"
#include "gameplay/consequence/PVPGameCompletedViewModel.h"
#include "records/events/GiftingEvents.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The gift changed hands on this device (the analytics track it).
using Duvevoze::Common::DuplicateDiceGiftEvent;

// The reveal's events (two of the names are spelled "Mistery" as the reveal has them).
struct MysteryDiceRevealAnimationDiceShowEvent : Duvevoze::Common::IDomainEvent {};
struct MisteryDiceRevealAnimationExplosionEvent : Duvevoze::Common::IDomainEvent {};
struct MysteryDiceRevealAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {};
struct MisteryDiceRevealAnimationReadyForRemovalEvent : Duvevoze::Common::IDomainEvent {};

class RecurringChallengeGiftCompleteViewModel : public PVPGameCompletedViewModel, public IGiftCompleteScreen {
    ENGINE_CLASS(RecurringChallengeGiftCompleteViewModel, PVPGameCompletedViewModel)
public:
    using Gift = std::shared_ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>;
    static void Describe(Engine::ClassBuilder<RecurringChallengeGiftCompleteViewModel>& c);
    static RecurringChallengeGiftCompleteViewModel* Find();

    // The end-of-game decision (the hand-over's call).
    void OnGameOver(std::shared_ptr<Game> game,
                    std::shared_ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> pvpStatsData) override;
    void PreLoadScreen();
    void LoadScreen();
    void Refresh();
    void Close();
    void Rematch() override;

    bool IsRecipientPlayer() const { return _isRecipientPlayer; }
    const std::vector<Gift>& Gifts() const { return _gifts; }
    std::string Subtitle() const;
    std::string GiftDetailsPrimaryPanelTitle() const;
    bool HasDice() const;
    bool HasSeveralGifts() const { return _gifts.size() > 1; }
    bool ShowReceiveMegaBoxUI() const { return !_isRecipientPlayer; }
    bool ShowReceiveOnlyPrices() const { return !_isRecipientPlayer && !_gifts.empty() && !HasDice(); }
    bool ShowReceiveDiceAndPrices() const { return !_isRecipientPlayer && !_gifts.empty() && HasDice(); }
    bool ShowPlayerReceiveDiceUI() const { return _isRecipientPlayer && !_gifts.empty() && HasDice(); }
    int Rarity() const;
    bool Rarity1() const { return Rarity() == 1; }
    bool Rarity2() const { return Rarity() == 2; }
    bool Rarity3() const { return Rarity() == 3; }
    std::string RarityLine() const;
    // The gifts after the first, as one line of sprite tags; none with fewer than two gifts.
    std::optional<std::string> GiftsLine() const;
    // Faces 1 to 6 of the gifted dice; none until loaded or when its skin failed to load.
    Engine::Value DiceTexture(int n) const;
    // With a die among the gifts its first face (none until loaded), else the
    // weekly challenge's picture of a prize box.
    Engine::Value GiftGeneralPicture() const;
    // The loaded skin of the gifted dice (the asset manager's sprites); a
    // placeholder face leaves all six empty.
    void SetDiceFaces(const GiftDiceFaces& faces);
    // How many times the screen came in (the terminal prints each).
    int ShownCount() const { return _shownCount; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    RecurringChallengeGiftCompleteManager* Manager() const;
    void CopyOpponentPictures();
    // The first gifted dice's faces, asked of the asset manager.
    void LoadDiceFaces();

    bool _isRecipientPlayer = false;
    std::vector<Gift> _gifts;
    Engine::Value _faces[6];
    int _shownCount = 0;
    Engine::Subscription _onGift;
};

class RecurringChallengeMysteryDiceSequenceViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RecurringChallengeMysteryDiceSequenceViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RecurringChallengeMysteryDiceSequenceViewModel>& c);
    static RecurringChallengeMysteryDiceSequenceViewModel* Find();

    // How long the reveal's explosion plays before the machine is left.
    static constexpr float ExplosionSeconds = 1.0f;

    void Show();
    bool IsRevealing() const { return _revealing; }
    // The reveal's die, made on the first Show (none before).
    Engine::GameObject* Reveal() const { return _reveal.Get(); }
    bool IsHandShown() const { return _handShown; }
    // The scene's hand-over once the view is built: the reveal's events are followed.
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void MakeReveal();

    bool _revealing = false;
    bool _handShown = false;
    Engine::Ref<Engine::GameObject> _reveal;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _events;
};

// The closing screens' classes, known by name.
void RegisterGiftCompleteScreenTypes();

}  // namespace Zidavo::Client
