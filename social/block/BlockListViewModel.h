#pragma once
// The block list screen (opened from the settings screen): a header row for
// each first letter, then the blocked players of that letter, each a
// BlockedUserViewModel cell with its unblock command; "Add" pushes the screen
// that blocks a player by name. Redrawn whenever the block list announces a
// new server reply.
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "social/block/BlockedManager.h"
#include "social/block/BlockedUserViewModel.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BlockListViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BlockListViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BlockListViewModel>& c);

    std::vector<BlockListRow> BlockedUsers() const;
    // The player rows' cells, in the list's order.
    std::vector<BlockedUserViewModel*> Cells() const;
    void Show();
    // Pushes the add-by-name screen.
    void Add();
    void NavigateBack();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void BuildCells();

    Engine::Subscription _onBlockList;
};

}  // namespace Zidavo::Client
