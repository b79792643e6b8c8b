#pragma once
// LeaderboardRowPictures: the player's picture, equipped frame and level
// badge of one leaderboard row, for the lists that reuse their rows (the XP,
// tournament and fast-play boards). Until a picture comes the row shows the
// default one; a row handed another player starts again from the defaults
// (`Reset`), and a picture still on its way for the previous player is
// dropped when it arrives.
//
// The row owns it as a member and says where pictures come from, so that a
// row's tests can answer the loads themselves. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class LeaderboardRowPictures {
public:
    using SpriteHandler = std::function<void(Engine::Value)>;
    using PictureFetch = std::function<void(const std::string& url, SpriteHandler done)>;
    // Asks for the player's frame; without one the row keeps the default frame.
    using FrameFetch = std::function<void(SpriteHandler done)>;

    // What the row shows of its player.
    struct Player {
        int32_t userId = 0;
        // The medium picture's address; none or empty gives the player's default picture.
        const std::optional<std::string>* pictureUrl = nullptr;
        int32_t level = 1;

        // Of a player record of the boards (`UserId`, `UserPicture`, `StarLevel`).
        template <class Record>
        static Player Of(const Record& player) {
            return {player.UserId, player.UserPicture ? &player.UserPicture->Medium : nullptr, player.StarLevel};
        }
    };

    // `row` raises the row's properties ("UserProfilePicture",
    // "UserVanityFrame", "UserLevelIcon", "LevelBadgeLevel",
    // "BadgeTitleColor"); the answers of loads that outlive it are dropped.
    explicit LeaderboardRowPictures(KivoGUI::ViewModel& row) : _row(&row) {}
    LeaderboardRowPictures(const LeaderboardRowPictures&) = delete;
    LeaderboardRowPictures& operator=(const LeaderboardRowPictures&) = delete;

    // Back to the default pictures, for another player.
    void Reset();
    // Loads what the row does not show yet: `player` null is a row still
    // loading (the badge of level 1). An empty frame answer replaces the frame
    // only when `emptyFrameClears` (the XP board shows the default for it).
    void Load(const Player* player, const PictureFetch& fetchPicture, const FrameFetch& fetchFrame,
              bool emptyFrameClears = false);

    Engine::Value Picture() const;
    Engine::Value Frame() const;
    Engine::Value LevelIcon() const;
    int32_t Level() const { return _level; }
    Engine::Color BadgeTitleColor() const { return _badgeTitleColor; }

private:
    KivoGUI::ViewModel* _row;
    Engine::Value _picture;
    Engine::Value _frame;
    Engine::Value _levelBadge;
    bool _hasLevelBadge = false;
    int32_t _level = 1;
    Engine::Color _badgeTitleColor = Engine::Color::Black();
    // Which player the loads on their way were asked for.
    uint64_t _binding = 0;
};

}  // namespace Zidavo::Client
