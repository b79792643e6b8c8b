#pragma once
// What the stats page reads of the rivalries, which a layer above owns: the
// names of the templates its rivalry pieces are made from (the rivalry stats
// panel, the rivals carousel, the hands-played-per-game panel). They come
// with the rivalry assets, which load after the rivalries' first download:
// none before, and none at all without the port.
#include <optional>
#include <string>

namespace Zidavo::Client {

class IProgressRivalryTemplates {
public:
    virtual ~IProgressRivalryTemplates() = default;
    virtual std::optional<std::string> RivalryStatsTemplate() const = 0;
    virtual std::optional<std::string> RivalryCarouselTemplate() const = 0;
    virtual std::optional<std::string> HandsPlayedPerGameTemplate() const = 0;
};

}  // namespace Zidavo::Client
