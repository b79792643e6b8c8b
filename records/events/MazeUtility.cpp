/*
 * Turns cell positions into text keys and back, and finds a cell's neighbours from the parity of
 * its row. Walking the neighbours starts from the six possible keys and passes over those without
 * a cell record in the map. A malformed key throws when the range is made, before the walk.
 */
#include "records/events/MazeUtility.h"

#include <charconv>
#include <stdexcept>

namespace Duvevoze::Zidavo::Common::Maze {

namespace {

int32_t ParseMazeKeyPart(std::string_view part, std::string_view key) {
    int32_t value = 0;
    const auto* first = part.data();
    const auto* last = part.data() + part.size();
    // from_chars takes no '+'; a leading plus is a decimal integer all the same.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    // In "+-5" the plus is still in place here, so from_chars rejects the part instead of reading
    // -5.
    const auto [end, error] = std::from_chars(first, last, value);
    // A number outside int32_t sets error, while trailing text, as in "3 ", leaves end short of
    // last.
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("Maze Cell key holds a part that is not a decimal integer - " + std::string(key));
    return value;
}

}  // namespace

std::string MazeUtility::GetTileCoordinateKey(int32_t xPos, int32_t yPos) {
    return std::to_string(xPos) + "," + std::to_string(yPos);
}

std::pair<int32_t, int32_t> MazeUtility::GetCoordinatesFromKey(std::string_view coordinateKey) {
    const auto comma = coordinateKey.find(',');
    if (comma == std::string_view::npos || coordinateKey.find(',', comma + 1) != std::string_view::npos)
        throw std::invalid_argument("Maze Cell key invalid - " + std::string(coordinateKey));
    return {ParseMazeKeyPart(coordinateKey.substr(0, comma), coordinateKey),
            ParseMazeKeyPart(coordinateKey.substr(comma + 1), coordinateKey)};
}

std::array<std::string, 6> MazeUtility::GetAllPossibleAdjacentTileCoordinateKeys(int32_t posX, int32_t posY) {
    // From (2, 3), an odd row, the first key is "1,3"; from (2, 2) it is "1,1".
    const auto& offsets = (posY & 1) != 0 ? OddRowAdjacentTileTransforms : EvenRowAdjacentTileTransforms;
    std::array<std::string, 6> keys;
    for (size_t i = 0; i < offsets.size(); ++i)
        keys[i] = GetTileCoordinateKey(posX + offsets[i].first, posY + offsets[i].second);
    return keys;
}

std::array<std::string, 6> MazeUtility::GetAllPossibleAdjacentTileCoordinateKeys(std::string_view coordinateKey) {
    const auto [x, y] = GetCoordinatesFromKey(coordinateKey);
    return GetAllPossibleAdjacentTileCoordinateKeys(x, y);
}

MazeUtility::AdjacentKeys MazeUtility::GetAdjacentCoordinateKeys(const CellMap& map, std::string_view coordinateKey) {
    return AdjacentKeys(&map, GetAllPossibleAdjacentTileCoordinateKeys(coordinateKey));
}

void MazeUtility::AdjacentKeys::iterator::SkipAbsent() {
    while (index_ < 6) {
        // A key with a null record is passed over too, although CellAt reads it as explored.
        // Stopping at 6 makes the iterator equal to end().
        const auto found = map_->find((*keys_)[index_]);
        if (found != map_->end() && found->second) return;
        ++index_;
    }
}

}  // namespace Duvevoze::Zidavo::Common::Maze
