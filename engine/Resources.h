#pragma once
// Resources packed with the app, by name: text resources (e.g. "BuildInfo")
// and other assets held as Values (sprites, data assets...). Tests and the
// host fill them; object templates are registered on the World instead.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Value.h"

namespace Engine {

class Resources {
public:
    void SetText(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
    void RemoveText(std::string_view name);
    std::optional<std::string> LoadText(std::string_view name) const;

    void SetAsset(std::string name, Value asset) { assets_[std::move(name)] = std::move(asset); }
    void RemoveAsset(std::string_view name);
    // Null when unknown.
    Value LoadAsset(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, Value, std::less<>> assets_;
};

}  // namespace Engine
