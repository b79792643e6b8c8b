#pragma once
// One player row of the block list screen: the blocked player's name and
// picture (the shared default until the medium picture arrives; a player
// without one gets the default picked for the id), and the command that
// unblocks the player at once, without a confirmation.
//
//   cell.SetData(Engine::Value::From(item));   // a BlockedManager::Item
//   cell.UnblockBuddy();
//
// Main thread.
#include <string>

#include "content/textures/TextureManager.h"
#include "engine/Value.h"
#include "social/block/BlockedManager.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BlockedUserViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BlockedUserViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BlockedUserViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const BlockedManager::Item& Item() const { return _item; }
    // As typed, never read as style tags.
    std::string UserName() const;
    const Engine::Value& UserImage() const { return _userImage; }
    void UnblockBuddy();
    void Unblock() { UnblockBuddy(); }

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void LoadPicture();
    void ReleaseDownloaded();

    BlockedManager::Item _item;
    Engine::Value _userImage;
    TextureManager::Sprite _downloaded;
    int _request = 0;
    bool _started = false;
};

}  // namespace Zidavo::Client
