// The album reply read from the social network's JSON: malformed text, a
// reply without "data", members of the wrong kind, times that do not parse,
// the newest-first orders and the cover picture of an album.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/facebook/FacebookAlbums.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using namespace Zidavo::Client;

// The fallback time handed to the decoder for times that are absent or do not parse. It is later
// than every time in kTwoAlbums, so an item that falls back to it sorts to the front; a value
// before August 2026 would change the expected orders below.
const DateTime kServerNow(2026, 12, 29, 12, 0, 0, 0, DateTimeKind::Utc);

// Three albums, each with its own flaw or lack. "Summer" is whole but for one photo time that does
// not parse, "Dogs" has a count that is text and a cover whose id is not among its photos, and the
// last has nothing but a name.
const char* kTwoAlbums = R"({"data":[
  {"id":"a1","name":"Summer","count":2,"updated_time":"2026-07-01T10:00:00+0000",
   "cover_photo":{"id":"p2","created_time":"2026-06-30T09:00:00+0000"},
   "photos":{"data":[
     {"id":"p1","picture":"http://127.0.0.1/p1s.png","source":"http://127.0.0.1/p1.png","created_time":"2026-06-01T08:00:00+0000"},
     {"id":"p2","picture":"http://127.0.0.1/p2s.png","source":"http://127.0.0.1/p2.png","created_time":"2026-06-30T09:00:00+0000"},
     {"id":"p3","picture":"http://127.0.0.1/p3s.png","source":"http://127.0.0.1/p3.png","created_time":"yesterday"}]}},
  {"id":"a2","name":"Dogs","count":"many","updated_time":"2026-08-01T10:00:00+0000",
   "cover_photo":{"id":"gone"},"photos":{"data":[{"id":"d1","picture":"http://127.0.0.1/d1s.png"}]}},
  {"name":"No time"}
],"paging":{"cursors":{"before":"x","after":"y"}}})";

TEST(FacebookAlbums, RepliesThatAreNotAlbums) {
    const struct {
        const char* what;
        const char* text;
        // True where the text is not a JSON object at all. An object whose "data" is absent or of
        // the wrong kind is an empty reply without an error, so callers have to check Empty() as
        // well as Error.
        bool error;
    } cases[] = {
        {"malformed", "{\"data\":[", true},
        {"not an object", "[1,2]", true},
        {"empty text", "", true},
        {"no data", "{\"paging\":{}}", false},
        {"data not a list", "{\"data\":{}}", false},
        {"an empty list", "{\"data\":[]}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = DecodeAlbumReply(c.text, kServerNow);
        EXPECT_TRUE(reply.Empty());
        EXPECT_EQ(reply.Error.has_value(), c.error);
        EXPECT_TRUE(AlbumsNewestFirst(reply).empty());
    }
}

TEST(FacebookAlbums, AlbumsAndPhotosNewestFirstUnparsableTimesAsNow) {
    const auto reply = DecodeAlbumReply(kTwoAlbums, kServerNow);
    ASSERT_FALSE(reply.Empty());
    EXPECT_FALSE(reply.Error);
    const auto albums = AlbumsNewestFirst(reply);
    // One wrong member does not cost its album: all three survive. The order follows from the
    // times, the fallback of 29 December first, then 1 August, then 1 July.
    ASSERT_EQ(albums.size(), 3u);
    // The album without a time counts as updated now, so it comes first.
    EXPECT_EQ(albums[0].name, "No time");
    EXPECT_EQ(albums[0].UpdatedTime, kServerNow);
    EXPECT_EQ(albums[0].count, 0);
    EXPECT_EQ(albums[1].name, "Dogs");
    EXPECT_EQ(albums[1].count, 0) << "a count that is not a number is left at 0";
    EXPECT_EQ(albums[2].name, "Summer");
    EXPECT_EQ(albums[2].count, 2);
    EXPECT_EQ(albums[2].UpdatedTime, DateTime(2026, 7, 1, 10, 0, 0, 0, DateTimeKind::Utc));

    std::vector<std::string> order;
    // The photo times follow the same rule as the album times: p3 falls back to kServerNow, p2 is
    // from 30 June and p1 from 1 June.
    for (const auto& p : PhotosNewestFirst(albums[2])) order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<std::string>{"p3", "p2", "p1"})) << "\"yesterday\" reads as now";
    EXPECT_EQ(PhotosNewestFirst(albums[2])[1].source, "http://127.0.0.1/p2.png");
    EXPECT_TRUE(PhotosNewestFirst(albums[0]).empty());

    // The paging cursors are read where the network sends them, and absent
    // where it sends none.
    ASSERT_TRUE(reply.paging && reply.paging->cursors);
    EXPECT_EQ(reply.paging->cursors->before, "x");
    EXPECT_EQ(reply.paging->cursors->after, "y");
    EXPECT_FALSE(albums[2].photos.paging);
    // Both levels of paging with members of the wrong kind. The number 7 as a cursor loses that
    // cursor only, and the cursors object around it remains, while a string in place of the paging
    // object leaves no paging at all.
    const auto paged = DecodeAlbumReply(
        R"({"data":[{"photos":{"data":[],"paging":{"cursors":{"after":7}}}}],"paging":"no object"})", kServerNow);
    ASSERT_TRUE(paged.data && paged.data->size() == 1u);
    ASSERT_TRUE(paged.data->front().photos.paging && paged.data->front().photos.paging->cursors);
    EXPECT_EQ(paged.data->front().photos.paging->cursors->after, "") << "a cursor that is no text is left empty";
    EXPECT_FALSE(paged.paging) << "paging that is no object is none";
}

TEST(FacebookAlbums, TheCoverPictureOnlyWhenTheCoverIsListed) {
    const auto albums = AlbumsNewestFirst(DecodeAlbumReply(kTwoAlbums, kServerNow));
    ASSERT_EQ(albums.size(), 3u);
    // The cover names only an id, so its address comes from the photo in the list with that id,
    // and it is that photo's "picture" (p2s.png), not its "source" (p2.png).
    EXPECT_EQ(CoverPictureUrl(albums[2]), "http://127.0.0.1/p2s.png");
    EXPECT_EQ(CoverPictureUrl(albums[1]), std::nullopt) << "the cover is not among the photos";
    EXPECT_EQ(CoverPictureUrl(albums[0]), std::nullopt) << "no cover at all";
}

}  // namespace
