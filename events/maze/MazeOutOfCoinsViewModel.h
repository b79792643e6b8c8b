#pragma once
// The maze dialog's out-of-coins content, shown instead of the generic box
// while the maze-coin store is on: the tile the player tried to explore, how
// many more coins it needs, and a button to the maze-coin store.
//
//   outOfCoins.SetData(Engine::Value::BoxShared(host.Model()));   // the host hands its model
//   outOfCoins.OnConfirmation();   // closes the maze dialog when on top, opens "MazeCurrencyStore"
//
// Its close and dismiss buttons are the host's. Art from the maze art holder,
// requested at the first data and again each time it becomes active; until it
// arrives pictures are none and colours transparent white. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Value.h"
#include "events/maze/TileData.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class MazeAssetsManager;
struct MazeDialogModel;

class MazeOutOfCoinsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(MazeOutOfCoinsViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<MazeOutOfCoinsViewModel>& c);

    // The storefront context the store button opens.
    static constexpr const char* StoreContext = "MazeCurrencyStore";

    // A MazeDialogModel (boxed shared); anything else leaves the model as it was.
    void SetData(const Engine::Value& data) override;
    void OnConfirmation();
    void OnLoaded();

    // "You need an additional {0} {1} ...", empty until the service and its maze are known.
    std::string Message() const;
    std::optional<Zidavo::Client::TileData> CurrentTileData() const;
    Engine::Value ExplorableSprite() const;
    Engine::Value MazeCoin() const;
    Engine::Value TileImage() const;
    Engine::Value CloseButton() const;
    Engine::Value ConfirmationButton() const;
    Engine::Value DismissButton() const;
    Engine::Color TitleTextColor() const;
    Engine::Color SubtitleTextColor() const;
    Engine::Color MessageTextColor() const;
    Engine::Color ConfirmationButtonTextColor() const;
    Engine::Color DismissButtonTextColor() const;
    MazeAssetsManager* HeldMazeAssets() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    void RequestMazeAssets();
    void ReleaseHeldMazeAssets();

    std::shared_ptr<MazeDialogModel> _model;
    Engine::Ref<MazeAssetsManager> _mazeAssets;
    bool _assetsRequested = false;
};

}  // namespace Zidavo::Client
