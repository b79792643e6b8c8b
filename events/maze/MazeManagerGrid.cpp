/*
 * Converts a maze cell's place between a text key such as "2,3", a float vector and a flat index
 * counted row by row. Each index conversion takes the column count from its caller, so both
 * directions must use the same count.
 */
#include <algorithm>
#include <charconv>

#include "events/maze/MazeManager.h"

namespace Zidavo::Client {

using Duvevoze::Zidavo::Common::Maze::MazeUtility;

namespace {

std::string MazeGridNumberText(float value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale, so 3.0f
    // becomes "3".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

Engine::Vec2 MazeManager::KeyToVector(std::string_view key) {
    const auto [x, y] = MazeUtility::GetCoordinatesFromKey(key);
    return {static_cast<float>(x), static_cast<float>(y)};
}

int MazeManager::KeyToIndex(std::string_view key, int nbrOfColumns) {
    const auto [x, y] = MazeUtility::GetCoordinatesFromKey(key);
    // With 5 columns, "2,3" gives 2 + 3 * 5 = 17.
    return x + y * nbrOfColumns;
}

std::string MazeManager::VectorToKey(Engine::Vec2 coordinates) {
    return MazeGridNumberText(coordinates.x) + "," + MazeGridNumberText(coordinates.y);
}

int MazeManager::VectorToIndex(Engine::Vec2 coordinates, int nbrOfColumns) {
    return static_cast<int>(coordinates.x + coordinates.y * static_cast<float>(nbrOfColumns));
}

Engine::Vec2 MazeManager::IndexToVector(int index, int nbrOfColumns) {
    // Undoes the above: 17 % 5 = 2 and 17 / 5 = 3. The column count must not be zero.
    return {static_cast<float>(index % nbrOfColumns), static_cast<float>(index / nbrOfColumns)};
}

int MazeManager::GetNumberOfColumns(const CellMap& map) {
    // Starting at 0 makes an empty map count as one column; keys with x from 0 to 4 give 5.
    int largest = 0;
    for (const auto& [key, cell] : map) largest = std::max(largest, MazeUtility::GetCoordinatesFromKey(key).first);
    return largest + 1;
}

}  // namespace Zidavo::Client
