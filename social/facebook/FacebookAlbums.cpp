/*
 * Decodes a JSON album reply into records and puts albums and photos in order by time.
 * DecodeAlbumReply builds each album through AlbumOf, which reads its nested photos through
 * PhotoOf. Reading is lenient: a missing or mistyped member becomes empty text or keeps its
 * default, and list entries that are not objects are skipped. Only text that is not a JSON object
 * sets Error.
 */
#include "social/facebook/FacebookAlbums.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/text/JsonUtilities.h"

namespace Zidavo::Client {

using Duvevoze::Common::DateTime;
using nlohmann::json;

namespace {

std::string TextOf(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

DateTime TimeOf(const std::string& text, DateTime serverNow) {
    // The network writes "2026-12-01T10:00:00+0000"; the zone is always UTC.
    std::string iso = text;
    // The ending is replaced by "Z" before parsing: "2026-12-01T10:00:00+0000" becomes
    // "2026-12-01T10:00:00Z".
    if (iso.size() > 5 && (iso.ends_with("+0000") || iso.ends_with("-0000"))) iso = iso.substr(0, iso.size() - 5) + "Z";
    const auto parsed = DateTime::ParseIso(iso);
    // A missing or unreadable time counts as serverNow, so such an item sorts ahead of those with
    // earlier dates.
    return parsed ? *parsed : serverNow;
}

// None means there was no paging object; one without cursors still gives a record, with its
// cursors left unset.
std::optional<FacebookPagingDto> PagingOf(const json& object) {
    const auto paging = object.find("paging");
    if (paging == object.end() || !paging->is_object()) return std::nullopt;
    FacebookPagingDto read;
    if (const auto cursors = paging->find("cursors"); cursors != paging->end() && cursors->is_object())
        read.cursors = FacebookCursorsDto{TextOf(*cursors, "before"), TextOf(*cursors, "after")};
    return read;
}

FacebookPhotoDto PhotoOf(const json& item, DateTime serverNow) {
    FacebookPhotoDto photo;
    photo.picture = TextOf(item, "picture");
    photo.source = TextOf(item, "source");
    photo.id = TextOf(item, "id");
    photo.created_time = TextOf(item, "created_time");
    photo.CreatedTime = TimeOf(photo.created_time, serverNow);
    return photo;
}

FacebookAlbumDto AlbumOf(const json& item, DateTime serverNow) {
    FacebookAlbumDto album;
    album.name = TextOf(item, "name");
    album.id = TextOf(item, "id");
    album.updated_time = TextOf(item, "updated_time");
    album.UpdatedTime = TimeOf(album.updated_time, serverNow);
    if (const auto count = item.find("count"); count != item.end())
        if (const auto value = JsonUtilities::Int32(*count)) album.count = *value;
    // The cover brings only an id and a time; CoverPictureUrl finds its picture among the album's
    // photos.
    if (const auto cover = item.find("cover_photo"); cover != item.end() && cover->is_object()) {
        FacebookCoverPhotoDto c;
        c.id = TextOf(*cover, "id");
        c.created_time = TextOf(*cover, "created_time");
        c.CreatedTime = TimeOf(c.created_time, serverNow);
        album.cover_photo = c;
    }
    if (const auto photos = item.find("photos"); photos != item.end() && photos->is_object()) {
        if (const auto data = photos->find("data"); data != photos->end() && data->is_array())
            for (const auto& p : *data)
                if (p.is_object()) album.photos.data.push_back(PhotoOf(p, serverNow));
        album.photos.paging = PagingOf(*photos);
    }
    return album;
}

}  // namespace

FacebookAlbumResponseDto DecodeAlbumReply(const std::string& text, DateTime serverNow) {
    FacebookAlbumResponseDto reply;
    // The false turns exceptions off, so bad text comes back as a discarded value, tested next.
    const auto parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        reply.Error = "The album reply could not be read";
        return reply;
    }
    if (const auto data = parsed.find("data"); data != parsed.end() && data->is_array()) {
        // Created before the loop, so an empty list in the reply stays distinct from a missing
        // one.
        reply.data.emplace();
        for (const auto& item : *data)
            if (item.is_object()) reply.data->push_back(AlbumOf(item, serverNow));
    }
    reply.paging = PagingOf(parsed);
    return reply;
}

std::vector<FacebookAlbumDto> AlbumsNewestFirst(const FacebookAlbumResponseDto& reply) {
    std::vector<FacebookAlbumDto> albums = reply.data.value_or(std::vector<FacebookAlbumDto>{});
    // Stable, so equal times keep the reply's order. That matters for items without a readable
    // time, which all share serverNow. The sort works on a copy and leaves the reply as it was.
    std::stable_sort(albums.begin(), albums.end(),
                     [](const auto& a, const auto& b) { return a.UpdatedTime > b.UpdatedTime; });
    return albums;
}

std::vector<FacebookPhotoDto> PhotosNewestFirst(const FacebookAlbumDto& album) {
    auto photos = album.photos.data;
    std::stable_sort(photos.begin(), photos.end(),
                     [](const auto& a, const auto& b) { return a.CreatedTime > b.CreatedTime; });
    return photos;
}

// Gives a picture only when the cover's photo is among those that came with the album.
std::optional<std::string> CoverPictureUrl(const FacebookAlbumDto& album) {
    if (!album.cover_photo) return std::nullopt;
    for (const auto& photo : album.photos.data)
        if (photo.id == album.cover_photo->id) {
            // The first photo with the cover's id decides; without a picture address the answer is
            // none, not empty text.
            if (photo.picture.empty()) return std::nullopt;
            return photo.picture;
        }
    return std::nullopt;
}

}  // namespace Zidavo::Client
