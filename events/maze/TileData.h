#pragma once
// One tile of the maze as the service hands it to the screen and the dialogs.
// The cell record is the map's own object, not a copy, so an explore's merge
// shows through every tile that holds it. Tiles compare by identity; their
// hash is their id.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "records/events/MazeRecords.h"

namespace Zidavo::Client {

struct TileData {
    TileData(Engine::Vec2 coord, std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeCellDto> cell,
             bool isPulsing)
        : Coord(coord), UserMazeCellDto(std::move(cell)), IsPulsing(isPulsing) {}

    Engine::Vec2 Coord;
    std::shared_ptr<Duvevoze::Zidavo::Common::Maze::UserMazeCellDto> UserMazeCellDto;
    bool IsPulsing = false;

    // x + y × the most columns a maze may have.
    int Id() const;
    size_t Hash() const { return static_cast<size_t>(Id()); }
    // "[TileData: Id=…, UserMazeCellDto=…, Coord=…, IsPulsing=…]", for logs.
    std::string ToString() const;
};

}  // namespace Zidavo::Client
