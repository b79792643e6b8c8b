#pragma once
// PVPWageringDialogViewModel: the one confirmation dialog of wagering, in four
// modes: a new challenge (game start), a rematch, a challenge received, and a
// declined challenge. It shows both players with their levels, the tier's
// art, what the winner gets, the wager (or "Free"), a headline, a detail line
// and two buttons; what the buttons do is the caller's. The tier and the
// opponent are the wagering manager's selection.
//
//   PVPWageringDialogViewModel::Show(PVPWageringDialogViewModel::Mode::GameStart, onOk, onCancel);
//
// Opponent names come from other players: they go into the texts literally,
// never as style tags. [dc:wagering-names-escaped]
//
// Registered in the service registry and in `Views` once loaded. Main thread.
#include <functional>
#include <string>

#include "engine/Reflection.h"
#include "engine/Value.h"
#include "engine/Math.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class PVPWageringDialogViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PVPWageringDialogViewModel, KivoGUI::ViewModel)
public:
    enum class Mode { None, GameStart, ConfirmRematch, AcceptChallenge, ChallengeDeclined };
    static void Describe(Engine::ClassBuilder<PVPWageringDialogViewModel>& c);
    // The loaded dialog, or null.
    static PVPWageringDialogViewModel* Registered();
    // Shows the dialog in the mode (loading its scene first when it is not in);
    // the actions run after it closes.
    static void Show(Mode mode, std::function<void()> onOk, std::function<void()> onCancel);

    void ShowGameStart(std::function<void()> onOk, std::function<void()> onCancel);
    void ShowConfirmRematch(std::function<void()> onOk, std::function<void()> onCancel);
    void ShowChallengeReceived(std::function<void()> onOk, std::function<void()> onCancel);
    void ShowChallengeDeclined(std::function<void()> onOk, std::function<void()> onCancel);
    void OnOK();
    void OnDecline();
    void OnClose();
    void Refresh();
    void OnLoaded();

    Mode CurrentMode() const { return _mode; }
    bool GameStart() const { return _mode == Mode::GameStart; }
    bool ConfirmRematch() const { return _mode == Mode::ConfirmRematch; }
    bool AcceptChallenge() const { return _mode == Mode::AcceptChallenge; }
    bool ChallengeDeclined() const { return _mode == Mode::ChallengeDeclined; }
    // A mode flag written from outside: all four go off (each announced), then
    // the written value is stored. The show operations are the system's own way.
    void SetGameStart(bool on) { WriteMode(Mode::GameStart, on); }
    void SetConfirmRematch(bool on) { WriteMode(Mode::ConfirmRematch, on); }
    void SetAcceptChallenge(bool on) { WriteMode(Mode::AcceptChallenge, on); }
    void SetChallengeDeclined(bool on) { WriteMode(Mode::ChallengeDeclined, on); }

    std::string PlayerName() const;
    int PlayerLevel() const { return _playerLevel; }
    bool OpponentHasLevel() const { return _opponentHasLevel; }
    std::string OpponentName() const;
    std::string OpponentLevel() const;
    std::string DiamondReward() const { return WinnerReward("ZizizevEdud"); }
    std::string StarsReward() const { return WinnerReward("Stars"); }
    std::string BonusRollReward() const { return WinnerReward("BonusRoll"); }
    std::string WagerAmount() const;
    bool IsFreeEntry() const;
    std::string WagerCommodity() const;
    std::string RewardLabel() const;
    std::string Message() const;
    std::string ChallengeDetails() const;
    std::string ConfirmButtonText() const;
    std::string DeclineButtonText() const;
    Engine::Value TierBanner() const;
    Engine::Value TierStroke() const;
    Engine::Value CommodityBg() const;
    Engine::Value SubmitButtonBackground() const;
    Engine::Value RewardIcon() const;
    Engine::Value CommodityIcon() const;
    Engine::Color TierColor() const;
    Engine::Color TierLabelColor() const;

    // --- the two players' pictures (PVPWageringDialogPictures.cpp) ---------------
    const Engine::Value& PlayerPicture() const { return _playerPicture; }
    const Engine::Value& PlayerVanityFrame() const { return _playerVanityFrame; }
    Engine::Value PlayerLevelImage() const;
    Engine::Color PlayerBadgeTitleColor() const;
    const Engine::Value& OpponentPicture() const { return _opponentPicture; }
    const Engine::Value& OpponentVanityFrame() const { return _opponentVanityFrame; }
    Engine::Value OpponentLevelImage() const;
    Engine::Color OpponentBadgeTitleColor() const;

    std::function<void()> OnOkCallback;
    std::function<void()> OnCancelCallback;

protected:
    void OnFirstFrame() override;
    void OnWillTransitionIn() override;
    void OnTeardown() override;
    // The player's medium picture; nothing is delivered without an address.
    virtual void LoadPlayerProfilePicture(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                                          std::function<void(Engine::Value)> handler);
    // The picture at the address (none when it cannot be had).
    virtual void FetchPicture(const std::string& url, std::function<void(Engine::Value)> handler);

private:
    void ShowIn(Mode mode, std::function<void()> onOk, std::function<void()> onCancel);
    void ClearModes();
    void WriteMode(Mode mode, bool on);
    void ClearSelectedOpponent();
    std::string WinnerReward(const char* commodity) const;
    std::string EscapedOpponentName() const;
    void RefreshPictures();
    void ClearOpponentPictures();
    int OpponentLevelValue() const;

    Mode _mode = Mode::None;
    std::string _tierKey;
    int _playerLevel = 1;
    bool _opponentHasLevel = false;
    bool _registered = false;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _playerInfo, _opponentInfo;
    Engine::Value _playerPicture, _playerVanityFrame, _opponentPicture, _opponentVanityFrame;
    uint64_t _pictures = 0;  // each refresh's pictures answer only that refresh
};

void RegisterPVPWageringDialogTypes();

}  // namespace Zidavo::Client
