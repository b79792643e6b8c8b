// The feature replies that are written and read with code of their own
// (CompiledCodec.h) beside those of CompiledCodecs.cpp: the maze (a map of
// hundreds of cells), the tree climb, a tournament's leaderboard page, and
// the line items all of them carry. They are large, read at every visit of
// their screens, and kept in a unit of their own so that neither unit
// outgrows a compile's memory. Every other record keeps the walk.
#include "wire/model/CompiledCodec.h"

#include "records/competition/LeaderboardRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"

namespace Zidavo::Client::Wire::Codec {

void InstallCompiledFeatureCodecs(bool on) {
    namespace C = Duvevoze::Common;
    namespace Maze = Duvevoze::Zidavo::Common::Maze;
    namespace Tree = Duvevoze::Zidavo::Common::TreeClimb;
    Compiled::Install<
        // The line items of rewards, costs and grants.
        C::LineItemAdjustmentDto, C::GrantedLineItemAdjustmentDto,
        // The player's maze.
        C::Response<Maze::MazeEventResponse>, Maze::MazeEventResponse, Maze::MazeEventDto, Maze::UserMazeCellDto,
        Maze::UserMazeRewardProgressDto,
        // The tree climb.
        C::Response<Tree::TreeClimbResponse>, Tree::TreeClimbResponse, Tree::TreeClimbDto, Tree::TreeClimbFixedRewardDto,
        Tree::TreeClimbTimedRewardDto,
        // A tournament's leaderboard page.
        C::Response<C::LeaderboardUserInfoResponse>, C::LeaderboardUserInfoResponse, C::LeaderboardUserInfoEntry,
        C::UserInfo>(on);
}

}  // namespace Zidavo::Client::Wire::Codec
