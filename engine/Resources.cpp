/*
 * Finds and erases texts and assets by string_view; the maps' transparent std::less<> compares it
 * without building a std::string.
 */
#include "engine/Resources.h"

namespace Engine {

void Resources::RemoveText(std::string_view name) {
    if (auto it = texts_.find(name); it != texts_.end()) texts_.erase(it);
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    // Nullopt keeps a missing text apart from a stored empty one.
    return std::nullopt;
}

void Resources::RemoveAsset(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) assets_.erase(it);
}

Value Resources::LoadAsset(std::string_view name) const {
    if (auto it = assets_.find(name); it != assets_.end()) return it->second;
    return {};
}

}  // namespace Engine
