#pragma once
// A feature gate for tests: the features in `on` are on, every version is
// valid, and nothing else is remembered. Header-only, like QuietWorld.h.
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "core/config/FeatureGate.h"

namespace DiceTests {

class FeatureSet final : public Duvevoze::Client::Services::IFeatureGate {
public:
    FeatureSet() = default;
    explicit FeatureSet(std::set<std::string> features) : on(std::move(features)) {}

    std::set<std::string> on;

    bool HasFeature(const std::string& feature) const override { return on.contains(feature); }
    void SetCanClientSupportFeature(std::function<bool(const std::string&)>) override {}
    void SetFeatureVersions(const Duvevoze::Client::Services::FeatureVersionTable&) override {}
    bool IsValidVersion(const std::string&) const override { return true; }
    void SetVersion(const std::string&) override {}
};

}  // namespace DiceTests
