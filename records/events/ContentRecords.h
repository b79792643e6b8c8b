#pragma once
// The manifest of downloadable content packages.

#include <string_view>

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// One downloadable content package of the content manifest. Item names the package and also its
// folder in the local content cache; the record holds whatever text the server sent, so whoever
// makes a path of it must first check HasSafeFolderName().
struct ContentItem : RecordOf<ContentItem> {
    // The package's name; also the name of its folder in the local content cache.
    Text Item;
    // Address of the package (a zip archive).
    Text Url;
    // Further data by name (for example the colours of an event).
    Map<std::string, Text> Metadata;  // a value may be absent
    // Address of the small thumbnail.
    Text ThumbnailSmallUrl;
    // Address of the medium thumbnail.
    Text ThumbnailMediumUrl;
    // Address of the large thumbnail.
    Text ThumbnailLargeUrl;
    // Version stamp of the package, carried as received.
    int32_t TimeStamp = 0;

    // True when Item can stand as one folder name under the content cache: present,
    // not empty, not "." or "..", and free of path separators, drive marks and
    // control characters. A manifest entry that fails it must not be unpacked.
    bool HasSafeFolderName() const { return Item && IsSafeFolderName(*Item); }
    static bool IsSafeFolderName(std::string_view name);

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Item, 1),
            DICE_FIELD(Url, 2),
            DICE_FIELD(Metadata, 3),
            DICE_FIELD(ThumbnailSmallUrl, 4),
            DICE_FIELD(ThumbnailMediumUrl, 5),
            DICE_FIELD(ThumbnailLargeUrl, 6),
            DICE_FIELD(TimeStamp, 7),
        };
    }
};

// The content manifest for one form factor and fidelity.
struct GetContentResponse : RecordOf<GetContentResponse> {
    // The packages.
    List<Ptr<ContentItem>> Content;
    // Version of the manifest.
    Text Version;
    // Game version the manifest is for.
    Text GameVersion;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Content, 1),
            DICE_FIELD(Version, 2),
            DICE_FIELD(GameVersion, 3),
        };
    }
};

}  // namespace Duvevoze::Common
