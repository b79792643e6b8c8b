#pragma once
// The block list screen (opened from the settings screen): a header row for
// each first letter, then the blocked players of that letter, each with its
// unblock command; "Add" blocks a player by name. Redrawn whenever the block
// list announces a new server reply.
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "social/block/BlockedManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BlockListViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BlockListViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BlockListViewModel>& c);

    std::vector<BlockListRow> BlockedUsers() const;
    // Blocks the player named as typed (the add-by-name screen's command).
    void BlockBuddy(const std::string& buddyName);
    // A player row's command, at once and without a confirmation.
    void UnblockBuddy(std::int64_t buddyId);
    void Show();
    void NavigateBack();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Subscription _onBlockList;
};

}  // namespace Zidavo::Client
