#pragma once
// The player's social-network albums and photos, as the album query answers
// them. The members keep the social network's JSON names. Times that do not
// parse read as the approximate server time given to the reader.
//
//   auto albums = DecodeAlbumReply(text, serverNow);
//   for (const auto& album : AlbumsNewestFirst(albums)) show(album.name, CoverPictureUrl(album));
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"

namespace Zidavo::Client {

inline constexpr const char* AlbumQueryEndpoint = "me/albums";
// The value of the query's one form field "fields".
inline constexpr const char* AlbumQueryParameters = "updated_time,photos{created_time,picture,source},count,name,cover_photo";

// The cursors of a page of the social network's lists; kept as read, never
// followed (the album query asks for one page).
struct FacebookCursorsDto {
    std::string before;
    std::string after;
};

struct FacebookPagingDto {
    std::optional<FacebookCursorsDto> cursors;
};

struct FacebookPhotoDto {
    std::string picture;  // the small image
    std::string source;   // the full image
    std::string id;
    std::string created_time;
    Duvevoze::Common::DateTime CreatedTime;
};

struct FacebookCoverPhotoDto {
    std::string id;
    std::string created_time;
    Duvevoze::Common::DateTime CreatedTime;
};

struct FacebookPhotosDto {
    std::vector<FacebookPhotoDto> data;
    std::optional<FacebookPagingDto> paging;
};

struct FacebookAlbumDto {
    FacebookPhotosDto photos;
    int count = 0;
    std::string name;
    std::optional<FacebookCoverPhotoDto> cover_photo;
    std::string id;
    std::string updated_time;
    Duvevoze::Common::DateTime UpdatedTime;
};

struct FacebookAlbumResponseDto {
    std::optional<std::vector<FacebookAlbumDto>> data;
    std::optional<FacebookPagingDto> paging;
    std::optional<std::string> Error;  // set when the query failed
    bool Empty() const { return !data || data->empty(); }
};

// The reply text decoded member by member; a member of the wrong kind is
// left at its default. Text that is not a JSON object gives a reply with an
// Error and no albums.
FacebookAlbumResponseDto DecodeAlbumReply(const std::string& text, Duvevoze::Common::DateTime serverNow);

std::vector<FacebookAlbumDto> AlbumsNewestFirst(const FacebookAlbumResponseDto& reply);
std::vector<FacebookPhotoDto> PhotosNewestFirst(const FacebookAlbumDto& album);

// The small picture of the album's cover photo when it is among the album's
// listed photos; none otherwise (the cell shows its default image).
std::optional<std::string> CoverPictureUrl(const FacebookAlbumDto& album);

}  // namespace Zidavo::Client
