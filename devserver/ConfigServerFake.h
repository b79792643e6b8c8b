#pragma once
// The developer server's configuration side: the feature manifest that
// GET "config/features" answers and the remote settings of GET "config".
//
//   ConfigServerFake config;                        // every feature the client builds
//   config.ApplyOption("--features", "Maze,TreeClimb");
//   config.ApplyOption("--setting", "ab_iap_selected_index=1");
//   if (auto reply = config.Handle(request)) return *reply;
//
// By default the manifest names every feature of the client's feature table
// (Bootstrap::FeatureVersions: the names the client's gates read), and the
// settings are the table below, each at the value the client assumes
// without one. Safe to use from the server's thread while a test changes it.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class ConfigServerFake {
public:
    // The names of the client's feature table, in its order.
    static std::vector<std::string> ClientFeatures();
    // The settings the client's features read, by key, at the values the
    // client assumes without them.
    static const std::vector<std::pair<std::string, std::string>>& DefaultSettings();

    ConfigServerFake();

    void SetFeatures(std::set<std::string> features);
    std::set<std::string> Features() const;
    // Sets (or adds) one setting.
    void SetSetting(const std::string& key, const std::string& value);
    std::map<std::string, std::string> Settings() const;

    // Whether `option` is one of this side's command-line options, each
    // followed by one value: "--features A,B" (or "none": an empty manifest)
    // and "--setting KEY=VALUE" (repeatable).
    static bool TakesOption(std::string_view option);
    // Applies one; the refusal's text when the value does not read.
    std::optional<std::string> ApplyOption(std::string_view option, std::string_view value);
    static constexpr const char* Usage = "[--features A,B | --features none] [--setting KEY=VALUE ...]";

    // The reply of "config/features" or "config"; nothing for other routes.
    std::optional<ScriptedReply> Handle(const RecordedRequest& request) const;

private:
    mutable std::mutex _lock;
    std::set<std::string> _features;
    std::map<std::string, std::string> _settings;
};

}  // namespace Dice::Testing
