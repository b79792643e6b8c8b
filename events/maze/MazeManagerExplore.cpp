// The maze service's moves: exploring a cell (the earned rewards granted, the
// reply merged into the grid), unlocking a reward, and acknowledging the
// coins earned in games.
#include "events/maze/MazeManager.h"

#include "competition/CompetitionSupport.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/Registry.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkRequest.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::Maze::MazeCellStatus;
using Duvevoze::Zidavo::Common::Maze::MazeUtility;
using Duvevoze::Zidavo::Common::Maze::UserMazeCellDto;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Sends the three player requests and applies their replies to the service's state. Each request
// notes the current session number, and its reply is dropped if that number has changed or the
// service is gone. Explore and reward replies both end in MergeReply, which writes the returned
// cells into the tiles and the record's map and then makes the reply the new record. Rewards are
// granted before that merge, while the old record can still be searched. The caller's `done` runs
// last, after the state has changed and the events have been raised.
void MazeMoveLog(LogLevel level, const std::string& line) { Competition::Log(level, "MazeManager", line); }

std::shared_ptr<const Duvevoze::Common::Error> MazeMoveError(const std::string& message) {
    auto error = std::make_shared<Duvevoze::Common::Error>();
    error->Message = message;
    return error;
}

// The reply's failure: the transport's error, no reply, the server's error,
// or no data; none when the reply carries data.
template <class Reply>
std::shared_ptr<const Duvevoze::Common::Error> MazeReplyFailure(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                                                                 const Reply& reply) {
    // The order matters: the reply is tested for null before its fields are read. A null result
    // therefore guarantees that `reply` and `reply->Data` can be used.
    if (error) return error;
    if (!reply) return MazeMoveError("no reply");
    if (reply->Error) return reply->Error;
    if (!reply->Data) return MazeMoveError("no data in the reply");
    return nullptr;
}

constexpr const char* MazeStaleReply = "the maze reply came after a new sign-in";

}  // namespace

// ---- explore ----

void MazeManager::ExploreMaze(int x, int y, bool isPrizeBox, bool isHidden, Answer<MazeReply> done) {
    // Set before the checks, so a refused request changes it too. HandleExplore reads it when the
    // reply arrives, whereas `isHidden` travels with the request.
    _isPrizeBox = isPrizeBox;
    const std::string id = _mazeEventDto ? _mazeEventDto->Id.value_or("") : std::string();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Refers to `done` by reference, so it may be used only before this method returns and must
    // not be captured by the request's callback.
    const auto refuse = [&done](const std::string& why) {
        MazeMoveLog(LogLevel::Warn, "Maze explore not sent: " + why);
        if (done) done(MazeMoveError(why), nullptr);
    };
    // [dc:maze-no-blank-ids]
    if (id.empty() || !factory) return refuse("no maze");
    // [dc:maze-tiles-by-index]
    if (x < 0 || y < 0 || x >= _mazeNbrOfColumns || y >= _mazeNbrOfRows)
        return refuse("cell " + MazeUtility::GetTileCoordinateKey(x, y) + " is outside the maze");
    const Engine::Ref<MazeManager> self(this);
    // Copied by value, so the callback compares the session at sending time with the one at reply
    // time.
    const int session = _session;
    QueueRequest(factory->ExploreMaze(id, x, y, [self, session, x, y, isHidden, done](const ErrorPtr& error, const auto& reply) {
        if (!self || !self->IsCurrentSession(session)) {
            if (done) done(MazeMoveError(MazeStaleReply), nullptr);
            return;
        }
        // Uses the column count at reply time: with 5 columns, cell (2, 1) gives 2 + 1 × 5 = 7.
        // The size check on the next line covers a list that has no such index.
        const size_t index = static_cast<size_t>(x + y * self->_mazeNbrOfColumns);
        // Set before the failure check, so it names the tile of this request after a failed
        // explore too, or is empty if no view is bound there.
        self->_exploredTile = index < self->_mazeTileViewModels.size() ? self->_mazeTileViewModels[index] : TileViewRef();
        if (const auto failure = MazeReplyFailure(error, reply)) {
            MazeMoveLog(LogLevel::Warn, "Maze explore failed: " + Competition::ErrorText(failure));
            if (done) done(failure, nullptr);
            return;
        }
        self->HandleExplore(x, y, isHidden, reply->Data);
        if (done) done(nullptr, reply->Data);
    }));
}

void MazeManager::HandleExplore(int x, int y, bool isHidden, const std::shared_ptr<MazeReply>& reply) {
    // A reply without a maze event changes nothing here, yet the caller still gets it as a
    // success.
    const MazeEventPtr record = reply->MazeEvent;
    if (!record) return;
    const MazeEventPtr before = _mazeEventDto;
    // An absent list activates exploring; a present one, even if empty, refreshes the inventory
    // instead.
    if (!record->EarnedRewards) {
        SetIsExploreActive(true);
    } else {
        for (const auto& reward : *record->EarnedRewards)
            if (reward) GrantReward(*reward, before);
        RefreshInventory();
    }
    // Comes after the grants, because it replaces the record, and before the event below, so that
    // listeners find the new tiles and record.
    MergeReply(record);
    SetLastPosition({static_cast<float>(x), static_cast<float>(y)});
    // A visible prize box plays its tile's animation instead of raising the event here. A hidden
    // one, or one without a tile view, raises the event.
    if (_isPrizeBox && !isHidden && _exploredTile) _exploredTile->AnimateSingleRewardIcon();
    else DomainEvents::Raise(ExploreMazeResponseReadyEvent{});
}

void MazeManager::GrantReward(const Duvevoze::Common::GrantedLineItemAdjustmentDto& reward, const MazeEventPtr& before) {
    const std::string key = reward.CommodityKey().value_or("");
    const int quantity = reward.Quantity();
    if (_isRewardsDebugCheatActive) MazeMoveLog(LogLevel::Info, "KEY: " + key + " \nQTY: " + std::to_string(quantity));
    // These three are added to the local inventory at once, so the new amounts do not wait for the
    // refresh that HandleExplore requests after the grants.
    if (key == "BonusRoll" || key == "ZizizevEdud" || key == "Stars") {
        if (auto* inventory = FindService<IGameplayInventory>()) inventory->AdjustInventoryLocally(key, quantity);
        if (auto* awards = FindService<IStoreAwards>()) awards->UpdateAwards(true);
        return;
    }
    if (!IsVanityItemKey(key)) return;  // coins, shards, scratchers, prize boxes: the inventory refresh brings them
    if (auto* dialog = MazeDialogView()) {
        std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeRewardProgressDto> entry;
        // Looks in the record from before the reply and takes the first progress entry whose
        // reward has the same key.
        if (before && before->RewardProgress)
            for (const auto& [id, progress] : *before->RewardProgress)
                if (progress && progress->Reward && progress->Reward->CommodityKey().value_or("") == key) {
                    entry = progress;
                    break;
                }
        // The dialog gets the whole progress entry only if it was found and its `Claimed` is set;
        // otherwise it gets just the key.
        if (entry && entry->Claimed) dialog->SetReward(entry);
        else dialog->SetReward(key);
        const Engine::Ref<MazeManager> self(this);
        // The holder is needed only while the sprites are being requested, so it is released in
        // the same callback that receives it. That release also accepts the empty holder of a
        // failed load.
        GetMazeAssets([self, key](Engine::Ref<MazeAssetsManager> holder) {
            if (self && holder)
                self->RetrieveMazeRewardSprites(holder.Get(), key, [](const Sprites& sprites) {
                    // Looked up again because the sprites may arrive after the dialog seen above
                    // has closed.
                    if (auto* shown = MazeDialogView()) shown->SetVanitySprites(sprites);
                });
            ReleaseMazeAssets(holder);
        });
    }
    _hasDelayedRewardAnimation = true;
}

void MazeManager::RefreshInventory() {
    auto* inventory = FindService<IGameplayInventory>();
    if (!inventory) return;
    // Vanity items are updated only after the inventory update reports success, so they are not
    // rebuilt from a failed one.
    inventory->UpdateInventory([](bool succeeded) {
        if (!succeeded) return;
        if (auto* vanity = FindService<IStoreVanity>()) vanity->UpdateAllVanityItems();
    });
}

// The reply's cells replace the grid's; the merged map stays the record's.
void MazeManager::MergeReply(const MazeEventPtr& reply) {
    // The list describes the latest merge only; keys from an earlier reply must not be taken for
    // new changes.
    _modifiedTilesKeys.clear();
    if (_pulse) {
        for (const auto& tile : _mazeTileViewModels)
            if (tile && tile->Tile() && tile->Tile()->IsPulsing) tile->StopPulsing();
        // The service's own tiles stop pulsing too, so a screen rebuilt from
        // them does not pulse again. [dc:maze-pulse-ends-in-tiles]
        for (auto& tile : _mazeTiles) tile.IsPulsing = false;
    }
    // Points into the current record's map, which stays alive because the record is not replaced
    // until the end of this method.
    CellMap* current = nullptr;
    if (_mazeEventDto && _mazeEventDto->Map) current = _mazeEventDto->Map.get();
    if (reply->Map) {
        for (auto& [key, cell] : *reply->Map) {
            if (!cell) {  // a bare key is an explored cell here too [dc:maze-reply-bare-keys]
                cell = RecordModel::Make<UserMazeCellDto>();
                cell->Status = MazeCellStatus::Explored;
            }
            int x = 0, y = 0;
            try {
                // A malformed key throws. The catch sits inside the loop, so one bad key costs
                // that cell alone and the rest are still merged.
                std::tie(x, y) = MazeUtility::GetCoordinatesFromKey(key);
            } catch (const std::exception& e) {
                MazeMoveLog(LogLevel::Warn, std::string(e.what()) + " (skipped)");
                continue;
            }
            // Both axes are checked, not just the index: with 5 columns, (5, 0) would give index
            // 5, which belongs to cell (0, 1).
            if (x < 0 || y < 0 || x >= _mazeNbrOfColumns || y >= _mazeNbrOfRows) {
                MazeMoveLog(LogLevel::Warn, "Maze reply names a cell outside the grid, skipped - " + key);
                continue;
            }
            _mazeTiles[static_cast<size_t>(x + y * _mazeNbrOfColumns)] =
                TileData({static_cast<float>(x), static_cast<float>(y)}, cell, false);
            // Tile and map share the same cell object. Keys skipped above reach neither the map
            // nor the list of modified keys.
            if (current) (*current)[key] = cell;
            _modifiedTilesKeys.push_back(key);
        }
    }
    // A reply without a map keeps the grid's map.
    if (_mazeEventDto) reply->Map = _mazeEventDto->Map;
    // The new record takes its other fields from the reply but keeps the merged map. If the old
    // map held cells A and B and the reply brings B and C, the record ends with A, the new B, and
    // C.
    _mazeEventDto = reply;
}

// ---- reward unlock ----

void MazeManager::GetMazeReward(const std::string& rewardId, Answer<MazeReply> done) {
    const std::string id = _mazeEventDto ? _mazeEventDto->Id.value_or("") : std::string();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // [dc:maze-no-blank-ids]
    if (id.empty() || rewardId.empty() || !factory) {
        MazeMoveLog(LogLevel::Warn, "Maze reward unlock not sent: no maze or no reward");
        if (done) done(MazeMoveError("no maze or no reward"), nullptr);
        return;
    }
    const Engine::Ref<MazeManager> self(this);
    const int session = _session;
    QueueRequest(factory->MazeReward(id, rewardId, [self, session, done](const ErrorPtr& error, const auto& reply) {
        if (!self || !self->IsCurrentSession(session)) {
            if (done) done(MazeMoveError(MazeStaleReply), nullptr);
            return;
        }
        const auto failure = MazeReplyFailure(error, reply);
        // `failure` is tested first, so the reply's data is read only when it exists. A reply
        // without a maze event is answered with an error but not logged.
        if (failure || !reply->Data->MazeEvent) {
            if (failure) MazeMoveLog(LogLevel::Warn, "Maze reward unlock failed: " + Competition::ErrorText(failure));
            if (done) done(failure ? failure : MazeMoveError("no maze in the reply"), nullptr);
            return;
        }
        self->_isPurchaseActive = true;
        // Raised before the merge, while the service still holds the old record; the response
        // event below is raised once the new one is in place. Code that needs the updated grid
        // belongs on the second.
        DomainEvents::Raise(MazeRewardPurchasedEvent{});
        self->RefreshInventory();
        self->MergeReply(reply->Data->MazeEvent);
        DomainEvents::Raise(GetMazeRewardResponseReadyEvent{});
        if (done) done(nullptr, reply->Data);
    }));
}

// ---- coins acknowledgement ----

void MazeManager::AcknowledgeCoins(bool shouldHandleResponse, Answer<AcknowledgeReply> done) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // [dc:maze-no-blank-ids]
    if (_mazeId.empty() || !factory) {
        if (done) done(MazeMoveError("no maze"), nullptr);
        return;
    }
    const Engine::Ref<MazeManager> self(this);
    const int session = _session;
    QueueRequest(factory->AcknowledgeCoins(_mazeId, [self, session, shouldHandleResponse, done](const ErrorPtr& error,
                                                                                                   const auto& reply) {
        if (!self || !self->IsCurrentSession(session)) {
            if (done) done(MazeMoveError(MazeStaleReply), nullptr);
            return;
        }
        const auto failure = MazeReplyFailure(error, reply);
        if (failure) {
            if (done) done(failure, nullptr);
            return;
        }
        if (shouldHandleResponse) {
            auto* stack = FindService<KivoGUI::RootViewStack>();
            KivoGUI::ViewModel* screen = MazeScreenViewModel();
            // The coins are taken over only while the maze screen is the current view. On another
            // screen the amount is ignored here, though the caller still receives it through
            // `done`.
            if (stack && screen && stack->Current() == screen) {
                self->SetCoinsEarned(reply->Data->CurrencyEarnedSinceLastAcknowledged);
                // An amount of 0 is stored but opens no dialog; 30, for example, is stored and
                // then shown.
                if (self->_coinsEarned > 0) {
                    MazeDialogShowEvent show;
                    show.ScreenId = MazeDialogs::General;
                    show.Reason = MazeGeneralReason::CoinsEarned;
                    DomainEvents::Raise(show);
                }
            }
        }
        if (done) done(nullptr, reply->Data);
    }));
}

}  // namespace Zidavo::Client
