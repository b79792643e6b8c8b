/*
 * Turns a board kind known at run time into a slot type known at compile time, so that each kind
 * has its own entry in the service registry. Finding, registering and unregistering share one
 * dispatch helper and differ only in the callback they pass. A slot refers to its board weakly, so
 * a lookup can find a slot and still answer with no board.
 */
#include "gameplay/legacy/LegacyBoardSlots.h"

#include <memory>
#include <type_traits>

#include "core/registry/CommonServiceFactory.h"
#include "engine/Object.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

// One registry slot per kind, holding a reference that reads as absent once the board is gone.
template <LegacyBoardKind K>
struct BoardSlot {
    Engine::Ref<BaseGameBoardViewModel> Board;
};

// The callback gets a null pointer whose type names the slot; the callbacks here read the type and
// leave the pointer alone. The return type is deduced, so a callback must return the same type for
// all kinds.
template <class F>
auto WithSlot(LegacyBoardKind kind, F&& f)
{
    switch (kind) {
    case LegacyBoardKind::Dms: return f(static_cast<BoardSlot<LegacyBoardKind::Dms>*>(nullptr));
    case LegacyBoardKind::Tournament: return f(static_cast<BoardSlot<LegacyBoardKind::Tournament>*>(nullptr));
    case LegacyBoardKind::TreeClimb: return f(static_cast<BoardSlot<LegacyBoardKind::TreeClimb>*>(nullptr));
    case LegacyBoardKind::Tutorial: break;
    }
    return f(static_cast<BoardSlot<LegacyBoardKind::Tutorial>*>(nullptr));
}

}  // namespace

BaseGameBoardViewModel* FindLegacyBoard(LegacyBoardKind kind)
{
    return WithSlot(kind, [](auto* tag) -> BaseGameBoardViewModel* {
        using Slot = std::remove_pointer_t<decltype(tag)>;
        const Slot* slot = FindService<Slot>();
        return slot ? slot->Board.Get() : nullptr;
    });
}

void RegisterLegacyBoard(LegacyBoardKind kind, BaseGameBoardViewModel& board)
{
    WithSlot(kind, [&](auto* tag) {
        using Slot = std::remove_pointer_t<decltype(tag)>;
        auto slot = std::make_shared<Slot>();
        slot->Board = Engine::Ref<BaseGameBoardViewModel>(&board);
        // A newer board of the same kind takes over the entry, so the old slot has to go before
        // the new one is registered.
        if (CommonServiceFactory::ServiceExists<Slot>()) CommonServiceFactory::Unregister<Slot>();
        CommonServiceFactory::Register<Slot>(std::move(slot));
    });
}

void UnregisterLegacyBoard(LegacyBoardKind kind, const BaseGameBoardViewModel& board)
{
    WithSlot(kind, [&](auto* tag) {
        using Slot = std::remove_pointer_t<decltype(tag)>;
        const Slot* slot = FindService<Slot>();
        // A board torn down after its successor has registered leaves the successor's slot in
        // place. A slot whose board is already gone is removed whichever board asks.
        if (slot && (!slot->Board || slot->Board.Get() == &board)) CommonServiceFactory::Unregister<Slot>();
    });
}

}  // namespace Zidavo::Client
