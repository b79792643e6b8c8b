#include "engine/PlayerPrefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Console.h"

namespace Engine {

// File layout: {"ints": {...}, "floats": {...}, "strings": {...}} so the type
// of every value survives the round trip.

void PlayerPrefs::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    values_.clear();
    loaded_ = false;
    dirty_ = false;
}

void PlayerPrefs::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::error_code ec;
    const auto path = FilePath();
    if (folder_.empty() || !std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    auto doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        console_.LogError("PlayerPrefs: " + path.string() + " is not readable; starting with empty preferences");
        return;
    }
    auto read = [&](const char* section, auto convert) {
        auto it = doc.find(section);
        if (it == doc.end() || !it->is_object()) return;
        for (auto& [key, v] : it->items()) convert(key, v);
    };
    read("ints", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_number_integer()) values_[k] = v.get<int>();
    });
    read("floats", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_number()) values_[k] = v.get<float>();
    });
    read("strings", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_string()) values_[k] = v.get<std::string>();
    });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    values_[std::string(key)] = value;
    dirty_ = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    values_.clear();
    dirty_ = true;
}

void PlayerPrefs::Save() {
    EnsureLoaded();
    if (folder_.empty()) {
        console_.LogError("PlayerPrefs: no persistent data folder set; preferences not saved");
        return;
    }
    nlohmann::json doc = {{"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["floats"][key] = *f;
        else doc["strings"][key] = std::get<std::string>(v);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto path = FilePath();
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2);
        if (!out) {
            console_.LogError("PlayerPrefs: could not write " + tmp.string());
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        console_.LogError("PlayerPrefs: could not replace " + path.string() + ": " + ec.message());
        return;
    }
    dirty_ = false;
}

}  // namespace Engine
