#pragma once
// One card of the second version's stack as the lobby hands it to its card
// screen, the card's progress, and the events the card screen raises for the
// lobby.
//
//   auto model = std::make_shared<ScratcherV2Model>(manager.Scratchers()[i], i, spacing);   // 0 front, 1 background, 2+ compact
//   card.SetData(Engine::Value::BoxShared(model));
//
// Main thread.
#include <cstdint>
#include <memory>

#include "core/events/DomainEvents.h"
#include "records/events/GachaAndScratcherRecords.h"

namespace Zidavo::Client {

enum class ScratcherMode { FrontScratcher = 0, BackgroundScratcher = 1, CompactButLooksFull = 2, Compact = 3, StaticImage = 4 };

// The front card's progress, reported by the card screen.
enum class ScratchStatus { Intact = 0, Scratched = 1, Revealing = 2, Revealed = 3 };

struct ScratcherV2Model {
    using ScratcherPtr = std::shared_ptr<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>;

    ScratcherV2Model() = default;
    ScratcherV2Model(ScratcherPtr scratcher, int32_t index, float collectionSpacing)
        : Scratcher(std::move(scratcher)), CollectionSpacing(collectionSpacing) {
        SetModeAndIndex(index);
    }

    // Index 0 is the front card, 1 the background card, any later one compact.
    void SetModeAndIndex(int32_t index) {
        Index = index;
        Mode = index == 0   ? ScratcherMode::FrontScratcher
               : index == 1 ? ScratcherMode::BackgroundScratcher
                            : ScratcherMode::CompactButLooksFull;
    }
    void ResetTriggers() {
        QuickScratchPressed = false;
        TriggerCompletedAnimation = false;
        RecenterRoot = false;
    }

    // The card (one of the service's active list).
    ScratcherPtr Scratcher;
    int32_t Index = 0;
    ScratcherMode Mode = ScratcherMode::FrontScratcher;
    float CollectionSpacing = 0.0f;
    // The player asked to reveal this card at once.
    bool QuickScratchPressed = false;
    // The card is to play its leave, move-up or redeem-all animation.
    bool TriggerCompletedAnimation = false;
    // The card is to move to where its animated root ended.
    bool RecenterRoot = false;

    // Shared by every model.
    static inline bool RedeemAllPressed = false;
    static inline bool IsIpad = false;
    static inline float IpadScale = 1.0f;
};

// Raised by the card screen each time its status is set.
struct ScratchersV2StatusEvent : Duvevoze::Common::IDomainEvent {
    ScratchStatus Status = ScratchStatus::Intact;
};

// Raised by the card screen each time it turns to its help side or back.
struct ScratchersV2FlipEvent : Duvevoze::Common::IDomainEvent {
    bool IsFlipped = false;
};

// The ends of a card's animations, each raised as its one instance.
struct ScratchersV2GoAwayAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
    static const ScratchersV2GoAwayAnimationCompleteEvent Instance;
};
struct ScratchersV2MoveUpAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
    static const ScratchersV2MoveUpAnimationCompleteEvent Instance;
};
struct ScratchersV2RedeemAllAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
    static const ScratchersV2RedeemAllAnimationCompleteEvent Instance;
};
// The end of one match cell's animation (any card's cell).
struct ScratchersV2CellMatchAnimationCompleteEvent : Duvevoze::Common::IDomainEvent {
    static const ScratchersV2CellMatchAnimationCompleteEvent Instance;
};

}  // namespace Zidavo::Client
