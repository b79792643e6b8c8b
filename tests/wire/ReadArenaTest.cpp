// The room a read makes its records in: each record stays a holder of its
// own (its own weak references and owner, let go in any order and on any
// thread, kept after the reader and the rest of its reply are gone).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/wire/GameReplySamples.h"
#include "tests/wire/WireTestRecords.h"
#include "wire/model/ReadArena.h"

namespace WireTest {
namespace {

using Zidavo::Client::Wire::ReadArena;

struct Counted {
    explicit Counted(int value, int& alive) : Value(value), Alive(alive) { ++Alive; }
    ~Counted() { --Alive; }
    int Value;
    int& Alive;
    char Room[40] = {};
};

struct Large {
    char Room[ReadArena::BlockBytes] = {};
};

TEST(ReadArena, EachObjectIsAHolderOfItsOwnLetGoInAnyOrder) {
    int alive = 0;
    std::vector<std::shared_ptr<Counted>> made;
    std::shared_ptr<Large> large;
    {
        ReadArena arena;
        // Several blocks' worth, with one too large for a block between them.
        for (int i = 0; i < 60; ++i) {
            made.push_back(arena.Make<Counted>(i, alive));
            if (i == 30) large = arena.Make<Large>();
        }
    }  // the arena is gone before its objects
    ASSERT_EQ(alive, 60);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(made[static_cast<size_t>(i)]->Value, i);
    large->Room[ReadArena::BlockBytes - 1] = 'x';

    // Two neighbours in one block: separate owners, each expiring alone.
    std::weak_ptr<Counted> first = made[0], second = made[1];
    std::owner_less<std::weak_ptr<Counted>> before;
    EXPECT_TRUE(before(first, second) || before(second, first));
    std::set<std::weak_ptr<Counted>, std::owner_less<std::weak_ptr<Counted>>> marked{first};
    EXPECT_EQ(marked.count(second), 0u);
    made[0].reset();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    EXPECT_EQ(alive, 59);

    // Every other one here, the rest on another thread, the large one last.
    for (size_t i = 1; i < made.size(); i += 2) made[i].reset();
    std::thread([&] {
        for (size_t i = 2; i < made.size(); i += 2) made[i].reset();
    }).join();
    EXPECT_EQ(alive, 0);
    large.reset();
}

// A block let go waits on the thread that let it go for that thread's next
// read; a thread's shelf is freed when the thread ends (the leak check of
// the sanitizer build sees any left).
TEST(ReadArena, ABlockLetGoIsTakenAgainByTheThreadsNextRead) {
    int alive = 0;
    const void* first = nullptr;
    {
        ReadArena arena;
        first = arena.Make<Counted>(1, alive).get();
    }  // its only object let go with the arena: the block goes to this thread's shelf
    ReadArena again;
    EXPECT_EQ(again.Make<Counted>(2, alive).get(), first) << "the next read begins in the block let go";

    // More blocks let go than a shelf keeps, on another thread, in a read of
    // that thread: the rest go to the heap, the shelf with the thread.
    std::thread([] {
        int count = 0;
        std::vector<std::shared_ptr<Counted>> many;
        {
            ReadArena arena;
            for (int i = 0; i < 40 * 16; ++i) many.push_back(arena.Make<Counted>(i, count));
        }
        many.clear();
        EXPECT_EQ(count, 0);
        ReadArena later;
        EXPECT_NE(later.Make<Counted>(0, count), nullptr);
    }).join();
    EXPECT_EQ(alive, 0);
}

// The records of a decoded reply: one kept after the reply and its reader
// are gone holds its values; the achievements of one list are told apart by
// their owners (the awards screen marks one of them by its owner).
TEST(ReadArena, ARecordKeptFromAReplyOutlivesTheRestAndKeepsItsOwner) {
    const auto reply = Samples::FullGameReply();
    const std::string bytes = Encode(*reply);
    auto back = Decode<Duvevoze::Zidavo::Common::GameGetResponse>(bytes);
    ASSERT_TRUE(back && back->CompletedAchievements && back->CompletedAchievements->size() == 2);
    std::weak_ptr<Duvevoze::Common::AchievementWithProgress> other = (*back->CompletedAchievements)[0];
    auto kept = (*back->CompletedAchievements)[1];
    auto rivalry = back->Rivalry;
    std::owner_less<std::weak_ptr<Duvevoze::Common::AchievementWithProgress>> before;
    EXPECT_TRUE(before(other, kept) || before(kept, other));
    back.reset();
    EXPECT_TRUE(other.expired());
    EXPECT_EQ(kept->Id(), 2);
    EXPECT_EQ(kept->Title(), "Größte Würfe");
    ASSERT_TRUE(rivalry);
    EXPECT_EQ(Encode(*rivalry), Encode(*reply->Rivalry));
}

}  // namespace
}  // namespace WireTest
