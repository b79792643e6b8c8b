#pragma once
// The small screens of ranked play outside its menu: the confirmation of a
// new Varo Duel (buy-in or free, the forfeit rule, the reward of a win), the
// duel's details once the server made it (both players, the rewards), the
// ranked cell of the events menu and the toast of a finished ranked game.
//
//   ConfirmDiceDuelDialogViewModel::ShowConfirmDialog(season, [] { /* send */ }, nullptr);
//   DiceDuelDetailsViewModel::ShowDetailsView(game, [] { /* open the board */ });
//
// The two dialogs live in the scene "RankedPlayScreens" and come in when it
// is loaded on demand. [dc:ranked-dialogs-scene-on-demand] Names from the
// server go into their rich texts escaped. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competition/ranked/RankedPlayManager.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/competition/RankedPlayRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/Toast.h"

namespace Duvevoze::Zidavo::Common {
struct GameInfoDto;
}
namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Zidavo::Client {

class Game;

inline constexpr const char* RankedPlayScreensSceneName = "RankedPlayScreens";

// The commodities as the ranked texts write them: each quantity followed by its
// icon, joined with " + ".
std::string RankedCommodityList(
    const RecordModel::Array<std::shared_ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>>& list);

// A rank icon ("Rank_3_5", "RankMaster") as the sprite text of the text atlas.
std::string RankedRankSprite(const std::string& key);

// The pictures of ranked play's screens. `done` gets the downloaded picture,
// or the frame of those equipped items, and is not called when nothing came
// (no address, a failed download, no texture or vanity layer): a failed
// download keeps the screen's default. [dc:ranked-failed-picture-keeps-default]
void RankedLoadPicture(const std::optional<std::string>& url, std::function<void(Engine::Value)> done);
void RankedLoadFrame(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped, std::function<void(Engine::Value)> done);

class ConfirmDiceDuelDialogViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ConfirmDiceDuelDialogViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ConfirmDiceDuelDialogViewModel>& c);
    // Shows the dialog for the season; the actions run after it closes.
    static void ShowConfirmDialog(RankedSeasonPtr season, std::function<void()> onOk, std::function<void()> onCancel);

    const RankedSeasonPtr& ActiveSeason() const { return _activeSeason; }
    void SetActiveSeason(RankedSeasonPtr season);
    void OnOK();
    void OnCancel();
    void OnPressBack();
    bool HasFreeBuyIn() const;
    std::string BuyInText() const;
    std::string ForfeitRules() const;
    std::string RewardText() const;
    std::string ButtonText() const;
    void OnLoaded();

    std::function<void()> OnOkCallback;
    std::function<void()> OnCancelCallback;

protected:
    void OnTeardown() override;

private:
    void Close();

    RankedSeasonPtr _activeSeason;
    bool _registered = false;
};

class DiceDuelDetailsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(DiceDuelDetailsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<DiceDuelDetailsViewModel>& c);
    static void ShowDetailsView(std::shared_ptr<Game> game, std::function<void()> onOk);

    const std::shared_ptr<Game>& GetGame() const { return _game; }
    void SetGame(std::shared_ptr<Game> game);
    void OnOk();
    void LoadImages();
    std::string PlayerName() const;
    std::string OpponentName() const;
    bool HasOpponent() const;
    std::string BothPlayerReward() const;
    std::string WinnerReward() const;
    const Engine::Value& PlayerProfilePicture() const { return _playerProfilePicture; }
    const Engine::Value& PlayerVanityFrame() const { return _playerVanityFrame; }
    const Engine::Value& PlayerRankImage() const { return _playerRankImage; }
    const Engine::Value& OpponentProfilePicture() const { return _opponentProfilePicture; }
    const Engine::Value& OpponentVanityFrame() const { return _opponentVanityFrame; }
    const Engine::Value& OpponentRankImage() const { return _opponentRankImage; }
    void OnLoaded();
    void HandleSegueComplete() override;

    std::function<void()> OnOkCallback;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::shared_ptr<Game> _game;
    Engine::Value _playerProfilePicture, _playerVanityFrame, _playerRankImage;
    Engine::Value _opponentProfilePicture, _opponentVanityFrame, _opponentRankImage;
    uint64_t _imagesRequest = 0;
    bool _registered = false;
};

// The ranked-play cell of the events menu.
class RankedCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RankedCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RankedCellViewModel>& c);
    bool HasFreeEntry() const;
    std::optional<std::string> EntryCost() const;
    std::optional<std::string> EndTimer() const;
    void EnterRankedMenu();

protected:
    void OnFirstFrame() override;
    void OnActivated() override;

private:
    Engine::Routine UpdateTimer();

    Engine::Subscription _onManager;
    Engine::RoutineHandle _updateTimerRoutine;
};

// The rank-up dialog: the rank reached and what came with it.
class VizaDidavRankUpViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VizaDidavRankUpViewModel, KivoGUI::ViewModel)
public:
    using Rewards = RecordModel::Array<std::shared_ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>>;
    static void Describe(Engine::ClassBuilder<VizaDidavRankUpViewModel>& c);
    static void ShowRankUpDialog(Rewards rewards);

    const Rewards& GetRewards() const { return _rewards; }
    void SetRewards(Rewards rewards);
    std::optional<std::string> RankAchieved() const;
    std::optional<std::string> Reward() const;
    const Engine::Value& PlayerRankImage() const { return _playerRankImage; }
    void ClickContinue();
    void LoadImages();
    void OnLoaded();

protected:
    void OnTeardown() override;

private:
    Rewards _rewards;
    Engine::Value _playerProfilePicture, _playerVanityFrame, _playerRankImage;
    uint64_t _imagesRequest = 0;
    bool _registered = false;
};

// A finished ranked game as a toast.
class RankedGameOverToast : public Toast {
public:
    explicit RankedGameOverToast(std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> summary);
    const std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>& GameDto() const { return _gameDto; }

private:
    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> _gameDto;
};

void RegisterRankedScreenTypes();

}  // namespace Zidavo::Client
