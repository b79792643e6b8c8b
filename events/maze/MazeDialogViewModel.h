#pragma once
// The maze event's one pop-up: a host that shows one of four contents (a
// completed reward, an incomplete reward, a general message, the out-of-coins
// offer), each a child view active while its kind's flag is on. The contents
// read the host's small model, handed over each time the host announces
// "Model", and the host's properties by name.
//
//   auto* dialog = views.Get<MazeDialogViewModel>();
//   dialog->SetCoinDifference(cost - coins);
//   dialog->SetCell(tile);
//   dialog->Show(MazeDialogViewModel::Dialogs::OutOfCoins);
//   dialog->Show(MazeDialogViewModel::Dialogs::General, MazeGeneralReason::ShortOfCoins);
//   dialog->Show(MazeDialogViewModel::Dialogs::General);   // the box keeps its texts
//
// Show(General) passes why the box is shown, and the generic box takes that
// reason's texts (a box once turned to "maze over" would otherwise keep
// them). [dc:maze-general-reason] A reward unlock's local debit takes the
// cost's own commodity, none for maze coins (the merged maze record carries
// those). [dc:maze-unlock-debit] The dialog comes on screen at once and
// takes its art when the holder arrives; until then, or without one, its
// pictures are none and its colours transparent white. [dc:maze-dialog-art-later]
// The host registers itself in the service registry
// and in the views registry when its scene has loaded. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "events/maze/MazeEvents.h"
#include "events/maze/MazeViews.h"
#include "events/maze/TileData.h"
#include "records/events/MazeRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class MazeAssetsManager;

// What the contents show: the reward, its vanity item, and the cell the player
// lacked the coins for.
struct MazeDialogModel {
    bool IsVanityFrame = false;
    bool IsVanityDice = false;
    std::optional<std::string> VanityName;
    int CoinDifference = 0;
    std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto> Reward;
    std::shared_ptr<::Zidavo::Client::VanityItem> VanityItem;
    std::optional<Zidavo::Client::TileData> Cell;
};

class MazeDialogViewModel : public KivoGUI::ViewModel, public IMazeDialog {
    ENGINE_CLASS(MazeDialogViewModel, KivoGUI::ViewModel)
public:
    using Dialogs = MazeDialogs;
    static void Describe(Engine::ClassBuilder<MazeDialogViewModel>& c);

    // The instance of the loaded scene (stored in Views), or nullptr.
    static MazeDialogViewModel* Find();

    // Shows one kind. General with a reason turns its box to that reason's
    // texts; without one the box keeps the texts it has.
    void Show(Dialogs dialog, std::optional<MazeGeneralReason> reason = std::nullopt);
    void SetReward(const std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto>& reward) override;
    void SetReward(const std::string& commodityKey) override;
    void SetVanitySprites(const std::vector<Engine::Value>& sprites) override;
    void CompleteMazeReward();
    void OnClose();
    void OnLoaded();

    // --- The model --------------------------------------------------------
    const std::shared_ptr<MazeDialogModel>& Model() const { return _model; }
    std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto> Reward() const;
    void SetModelReward(std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto> reward);
    std::shared_ptr<VanityItem> GetVanityItem() const;
    void SetVanityItem(std::shared_ptr<VanityItem> item);
    int CoinDifference() const;
    void SetCoinDifference(int difference);
    const std::optional<Zidavo::Client::TileData>& Cell() const;
    void SetCell(std::optional<Zidavo::Client::TileData> cell);
    bool IsVanityDice() const;
    void SetIsVanityDice(bool value);
    bool IsVanityFrame() const;
    void SetIsVanityFrame(bool value);
    std::string VanityName() const;
    void SetVanityName(std::optional<std::string> name);

    // --- Bound properties -------------------------------------------------
    bool IsCompleteReward() const { return _isCompleteReward; }
    bool IsIncompleteReward() const { return _isIncompleteReward; }
    bool IsGeneralDialog() const { return _isGeneralDialog; }
    bool IsOutOfCoins() const { return _isOutOfCoins; }
    int Coins() const { return _coins; }
    bool IsCoinsDisplayed() const { return _isGeneralDialog || _isOutOfCoins; }
    bool IsCoinStoreActive() const;
    bool IsCountdownSaleVisible() const;
    std::string BannerTitle() const;
    Engine::Value MazeCurrencyIcon() const;
    Engine::Value Background() const;
    Engine::Value Banner() const;
    Engine::Color HeaderHighTextColor() const;
    Engine::Color HeaderLowTextColor() const;
    Engine::Color GetMorePopupTitleTextColor() const;
    Engine::Color BannerTextColor() const;
    Engine::Value VanityFrame() const { return _vanityFrame; }
    std::string VanityItemComplete() const;
    // Face 1 to 6 of a vanity die; none without faces.
    Engine::Value DiceFace(int face) const;
    // The reason the generic box was last shown for, none before one was given.
    std::optional<MazeGeneralReason> GeneralReason() const { return _generalReason; }
    MazeAssetsManager* HeldMazeAssets() const;
    bool IsPurchased() const { return _purchased; }

protected:
    void OnTeardown() override;
    void HandleSegueComplete() override;

private:
    void SetKind(Dialogs dialog);
    void SetCoins(int coins);
    void Present();
    void AnnounceModel();
    void ReleaseHeldMazeAssets();

    std::shared_ptr<MazeDialogModel> _model = std::make_shared<MazeDialogModel>();
    bool _isCompleteReward = false;
    bool _isIncompleteReward = false;
    bool _isGeneralDialog = false;
    bool _isOutOfCoins = false;
    int _coins = 0;
    std::vector<Engine::Value> _diceFaces;
    Engine::Value _vanityFrame;
    Engine::Ref<MazeAssetsManager> _mazeAssets;
    bool _assetsRequested = false;
    bool _purchased = false;
    bool _registered = false;
    std::optional<MazeGeneralReason> _generalReason;
    Duvevoze::Client::Services::DomainEventSubscription _onShow;
    Duvevoze::Client::Services::DomainEventSubscription _onPurchased;
    Duvevoze::Client::Services::DomainEventSubscription _onRewardReady;
};

// The dialog host's and its contents' classes created by name.
void RegisterMazeDialogTypes();

}  // namespace Zidavo::Client
