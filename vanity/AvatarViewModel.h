#pragma once
// AvatarViewModel: one player's picture in the frame the player equipped,
// with the level badge. Screens hand it a player record (SetData) or assign
// an AvatarData (SetAvatarData, as the boards bind theirs).
//
// The frame loads on the application host, so that it completes while the
// avatar is hidden; a frame that arrives for an avatar no longer shown (the
// data changed since, or the view went) is dropped. The device player's
// frame follows the vanity items' manager, not the record. Main thread.
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "gameplay/board/AvatarData.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AvatarViewModel : public KivoGUI::ViewModel, public IAvatarView {
    ENGINE_CLASS(AvatarViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<AvatarViewModel>& c);

    // A player record (PlayerDto); none hides the avatar.
    void SetData(const Engine::Value& data) override;
    // SetData with the record, as the screens below the vanity layer hand it.
    void ShowPlayer(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) override;
    const AvatarData& GetAvatarData() const { return _currentAvatarData; }
    void SetAvatarData(AvatarData value);
    bool IsDevicePlayer() const;
    // An absent sprite leaves the frame shown as it is.
    void SetFrameTexture(const Engine::Value& sprite);

    Engine::Value PlayerAvatar() const { return _playerAvatar; }
    Engine::Value PlayerVanityFrame() const { return _playerVanityFrame; }
    int Level() const { return _currentAvatarData.Level; }
    Engine::Color BadgeTitleColor() const;
    Engine::Value LevelImage() const;
    std::string PlayerName() const { return _currentAvatarData.PlayerName.value_or(""); }
    // Frame loads started (for the tests).
    int FrameLoads() const { return _frameLoads; }

private:
    static Engine::Routine LoadFrame(Engine::Ref<AvatarViewModel> self, AvatarData shown);
    void LoadPicture();

    AvatarData _currentAvatarData;
    Engine::Value _playerAvatar;
    Engine::Value _playerVanityFrame;
    int _frameLoads = 0;
};

}  // namespace Zidavo::Client
