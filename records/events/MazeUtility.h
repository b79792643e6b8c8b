#pragma once
// The maze's cell naming and hexagon neighbourhood, shared by the client and
// the server fake so both read a map the same way.
//
// A cell at column x, row y has the key "x,y" (plain decimal, no spaces; keys
// outside the maze may carry a minus sign). Odd rows sit half a cell further
// right than even rows, so the neighbours above and below are x-1 and x on an
// even row and x and x+1 on an odd one; the row's parity is its lowest bit
// (row -1 counts as odd).

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "records/events/MazeRecords.h"

namespace Duvevoze::Zidavo::Common::Maze {

class MazeUtility {
public:
    using Offset = std::pair<int32_t, int32_t>;
    using CellMap = MapOf<std::string, Ptr<UserMazeCellDto>>;

    // Neighbour offsets (dx, dy), always used in this order.
    static constexpr std::array<Offset, 6> EvenRowAdjacentTileTransforms{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}}};
    static constexpr std::array<Offset, 6> OddRowAdjacentTileTransforms{
        {{-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

    static std::string GetTileCoordinateKey(int32_t xPos, int32_t yPos);
    // Throws std::invalid_argument "Maze Cell key invalid - {key}" unless the
    // key has exactly one comma, and when either side is not a decimal integer.
    static std::pair<int32_t, int32_t> GetCoordinatesFromKey(std::string_view coordinateKey);

    // The six neighbour keys in table order, whether such cells exist or not.
    static std::array<std::string, 6> GetAllPossibleAdjacentTileCoordinateKeys(int32_t posX, int32_t posY);
    static std::array<std::string, 6> GetAllPossibleAdjacentTileCoordinateKeys(std::string_view coordinateKey);

    // The neighbours that the map holds with a cell record, in table order. The
    // map is read while the result is walked, not when it is made, so a walk
    // after the map changed sees the change; the map must outlive the result.
    class AdjacentKeys {
    public:
        class iterator {
        public:
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::input_iterator_tag;
            iterator() = default;
            const std::string& operator*() const { return (*keys_)[index_]; }
            const std::string* operator->() const { return &(*keys_)[index_]; }
            iterator& operator++() {
                ++index_;
                SkipAbsent();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& other) const { return index_ == other.index_; }

        private:
            friend class AdjacentKeys;
            using Keys = std::array<std::string, 6>;
            iterator(const CellMap* map, std::shared_ptr<const Keys> keys, size_t index)
                : map_(map), keys_(std::move(keys)), index_(index) {
                SkipAbsent();
            }
            void SkipAbsent();
            const CellMap* map_ = nullptr;
            std::shared_ptr<const Keys> keys_;
            size_t index_ = 6;
        };

        iterator begin() const { return iterator(map_, keys_, 0); }
        iterator end() const { return iterator(map_, keys_, 6); }

    private:
        friend class MazeUtility;
        AdjacentKeys(const CellMap* map, std::array<std::string, 6> keys)
            : map_(map), keys_(std::make_shared<const std::array<std::string, 6>>(std::move(keys))) {}
        const CellMap* map_;
        std::shared_ptr<const std::array<std::string, 6>> keys_;
    };

    static AdjacentKeys GetAdjacentCoordinateKeys(const CellMap& map, std::string_view coordinateKey);
};

}  // namespace Duvevoze::Zidavo::Common::Maze
