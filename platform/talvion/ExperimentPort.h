#pragma once
// What the platform object and the layers below analytics/ use of the
// experiment service (analytics/ExperimentService.h), which registers itself
// with the platform object at its creation step. Values of any kind (user
// attributes, event parameters, list and map variables) are JSON values that
// keep the order of their members.
#include <string>

#include <nlohmann/json.hpp>

namespace Talvion {

using AnyValue = nlohmann::ordered_json;

class IExperimentService {
public:
    virtual ~IExperimentService() = default;
    virtual bool AreVariablesLoaded() const = 0;
    virtual bool IsContentDownloaded() const = 0;
    // Defines a remote variable of the default's kind: text, flag, integer,
    // float, list or map (a JSON value of one of those kinds).
    virtual void AddVariableOfKind(const std::string& name, const AnyValue& defaultValue) = 0;
    // The current value of a defined variable in its kind; null (with the
    // service's warning) for a name that was never defined.
    virtual AnyValue VariableValue(const std::string& name) const = 0;
    // A custom event for the experiments service (held until it runs);
    // extras a JSON object or null.
    virtual void TrackMarketingEvent(const std::string& eventName, const AnyValue& extras) = 0;
};

}  // namespace Talvion
