/*
 * Checks the collection helpers, weighted picking, tuples and the seeded random source on small
 * fixed inputs. The tests share no fixture and no state, so each can be read and run alone. Many
 * helpers take their sequence by pointer, and a null pointer is checked apart from an empty
 * sequence because the two can give different results. Weighted picks draw from a generator that
 * the caller passes in, so a run repeats when the seed and the number of draws are the same.
 */
#include <gtest/gtest.h>

#include <forward_list>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/collections/DictionaryExtensions.h"
#include "core/collections/EnumerableExtensions.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/ObjectExtensions.h"
#include "core/collections/ProtobufSurrogateExtensions.h"
#include "core/collections/Tuple.h"
#include "core/random/EngineRandomImpl.h"

using Duvevoze::Common::ArgumentException;
using Duvevoze::Common::ArgumentNullException;
using Duvevoze::Common::EnumerableExtensions;
using Duvevoze::Common::ObjectExtensions;
using Duvevoze::Common::OverflowException;
using Duvevoze::Common::ProtobufSurrogateExtensions;
using Duvevoze::Common::RandomGenerator;
using Duvevoze::Common::Tuple;

namespace {

TEST(ListExtensions, NullSafeTests) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one = {4};
    // A forward_list has no size(), so NullSafeCount has to walk it to reach 3.
    const std::forward_list<int> walked = {1, 2, 3};
    EXPECT_FALSE(ListExtensions::NullSafeAny(none));
    EXPECT_FALSE(ListExtensions::NullSafeAny(&empty));
    EXPECT_TRUE(ListExtensions::NullSafeAny(&one));
    EXPECT_EQ(ListExtensions::NullSafeCount(&walked), 3u);
    // A null sequence becomes an empty one that can be looped over without a check.
    EXPECT_TRUE(ListExtensions::NullSafeEnumerable(none).empty());
}

TEST(ListExtensions, MaxByTakesTheFirstOfEqualKeys) {
    struct Item {
        int Key;
        char Name;
    };
    const std::vector<Item> items = {{5, 'a'}, {9, 'b'}, {9, 'c'}};
    // The key 9 occurs twice. Taking a later item on equality would give 'c' instead of 'b'.
    EXPECT_EQ(ListExtensions::MaxBy(items, &Item::Key, false)->Name, 'b');

    const std::vector<Item> none;
    // The last argument chooses what an empty sequence does: true gives no value and false throws,
    // as below.
    EXPECT_EQ(ListExtensions::MaxBy(none, &Item::Key, true), std::nullopt);
    // The error is caught by hand because its text is compared as well; the failure line is
    // reached when nothing is thrown.
    try {
        ListExtensions::MaxBy(none, &Item::Key, false);
        ADD_FAILURE() << "no error for an empty sequence";
    } catch (const Duvevoze::Common::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "MaxBy has encountered an empty Enumerable. Please use the defaultIfEmpty parameter if you "
                     "want support for this.");
    }
}

TEST(WeightedRandom, PicksOnlyPositiveWeights) {
    RandomGenerator generator(7);
    const std::vector<int> values = {10, 20, 30};
    // The weights are 0, 0 and 3, so the whole total belongs to 30 and each of the 50 draws must
    // pick it.
    const auto weights = [](const int& v) { return v == 30 ? 3 : 0; };
    for (int i = 0; i < 50; ++i) {
        int picked = 0;
        ASSERT_TRUE(EnumerableExtensions::TryRandom(&values, weights, &generator, picked));
        EXPECT_EQ(picked, 30);
    }
    // Starting at -1 shows that a failed pick writes the type's default, 0, and does not leave the
    // variable alone.
    int unpicked = -1;
    EXPECT_FALSE(EnumerableExtensions::TryRandom(&values, [](const int&) { return 0; }, &generator, unpicked));
    EXPECT_EQ(unpicked, 0) << "no pick leaves the default";
    try {
        EnumerableExtensions::Random(&values, [](const int&) { return 0; }, &generator);
        ADD_FAILURE() << "no error for weights all 0";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "source contains no elements having weight > 0.");
        EXPECT_EQ(e.ParamName(), "source");
    }
    const std::vector<int>* none = nullptr;
    EXPECT_THROW(EnumerableExtensions::Random(none, nullptr, &generator), ArgumentNullException);
    // Two of these weights already sum to 4,000,000,000, past the int limit of 2,147,483,647. The
    // sum must be reported as an overflow and not wrap to a wrong total.
    const auto huge = [](const int&) { return 2'000'000'000; };
    EXPECT_THROW(EnumerableExtensions::Random(&values, huge, &generator), OverflowException);
}

TEST(WeightedRandom, FollowsTheWeightsAndASeedRepeatsTheDraws) {
    const std::vector<char> values = {'a', 'b', 'c'};
    const auto weights = [](const char& v) { return v == 'a' ? 1 : v == 'b' ? 3 : 0; };
    // Each call builds a new source from the seed, so two calls with 42 start from the same state
    // and make the same 4000 picks.
    auto draw = [&](std::uint32_t seed) {
        Zidavo::Client::EngineRandomImpl random(seed);
        std::string picks;
        for (int i = 0; i < 4000; ++i) picks += EnumerableExtensions::Random(&values, weights, &random.Random());
        return picks;
    };
    const std::string picks = draw(42);
    EXPECT_EQ(picks, draw(42));
    EXPECT_NE(picks, draw(43));
    const auto bs = std::count(picks.begin(), picks.end(), 'b');
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 'c'), 0);
    // The weights 1, 3 and 0 give 'b' a share of 3 / 4 = 0.75. With 4000 draws the tolerance
    // allows about 2800 to 3200, and the fixed seed keeps the outcome the same from run to run.
    EXPECT_NEAR(static_cast<double>(bs) / static_cast<double>(picks.size()), 0.75, 0.05);
}

TEST(EngineRandomImpl, OneGeneratorSeededOnce) {
    Zidavo::Client::EngineRandomImpl random(1234);
    RandomGenerator& first = random.Random();
    EXPECT_EQ(&first, &random.Random()) << "every read is the same generator";
    // The first call fetches the generator and the second pair of brackets draws a number. A
    // source that rebuilt its generator from the seed on each read would give a equal to b.
    const auto a = random.Random()();
    const auto b = random.Random()();
    EXPECT_NE(a, b) << "two reads in a row do not restart the sequence";

    // Sources made back to back (in the same clock tick) still differ.
    std::unordered_set<std::uint32_t> firsts;
    // The set drops equal first draws, so more than one entry means that the 16 sources did not
    // all start from the same seed.
    for (int i = 0; i < 16; ++i) firsts.insert(Zidavo::Client::EngineRandomImpl().Random()());
    EXPECT_GT(firsts.size(), 1u);
}

TEST(ObjectExtensions, JoinGetAndText) {
    const std::vector<int> numbers = {1, 2, 3};
    EXPECT_EQ(ObjectExtensions::Join(&numbers, ", "), "1, 2, 3");
    const std::vector<const char*> withNone = {"a", nullptr, "c"};
    // A null element adds no text but keeps its separators, so the positions of the others can
    // still be read.
    EXPECT_EQ(ObjectExtensions::Join(&withNone, "|"), "a||c");
    const std::vector<int>* none = nullptr;
    // A null sequence gives no value, which a caller can tell from the empty text.
    EXPECT_EQ(ObjectExtensions::Join(none, ","), std::nullopt);

    const std::map<std::string, int> table = {{"x", 1}};
    EXPECT_EQ(ObjectExtensions::Get(table, "x", 9), 1);
    EXPECT_EQ(ObjectExtensions::Get(table, "y", 9), 9);
    const int array[] = {5, 6};
    EXPECT_EQ(ObjectExtensions::Get<int>(array, 1, 0), 6);
    // Index 2 is one past the end of two elements, so the default comes back and the array is not
    // read.
    EXPECT_EQ(ObjectExtensions::Get<int>(array, 2, 0), 0);
    EXPECT_EQ(ObjectExtensions::AsString(static_cast<const char*>(nullptr)), "");
}

TEST(ObjectExtensions, MemberwiseCloneToCopiesTheSourceClassPart) {
    struct Record {
        int Id = 0;
        std::string Name;
    };
    struct Extended : Record {
        int Extra = 7;
    };
    const Record source{3, "three"};
    Extended dest;
    // The explicit Record limits the copy to that part of dest, so Extra keeps its 7.
    ObjectExtensions::MemberwiseCloneTo<Record>(source, dest);
    EXPECT_EQ(dest.Id, 3);
    EXPECT_EQ(dest.Name, "three");
    EXPECT_EQ(dest.Extra, 7);
}

TEST(ProtobufSurrogates, NestedListRoundTrip) {
    const std::vector<std::vector<int>> rolls = {{1, 2}, {}, {6, 6, 6}};
    // The outer positions become keys: 0 holds {1, 2}, 1 holds {} and 2 holds {6, 6, 6}. The empty
    // inner list must keep its key, or the way back would meet a gap.
    const auto table = ProtobufSurrogateExtensions::ToListDictionary(&rolls);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->at(2), (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(ProtobufSurrogateExtensions::ToNestedList(&*table), rolls);

    const std::vector<std::vector<int>> empty;
    // Empty input gives no value in both directions, so an empty list does not survive a round
    // trip as an empty list.
    EXPECT_EQ(ProtobufSurrogateExtensions::ToListDictionary(&empty), std::nullopt);
    const std::map<int, std::vector<int>> emptyTable;
    EXPECT_EQ(ProtobufSurrogateExtensions::ToNestedList(&emptyTable), std::nullopt);
    // Key 1 is missing between 0 and 2. The conversion throws, since closing the gap would move
    // the list at 2 to position 1.
    const std::map<int, std::vector<int>> gap = {{0, {1}}, {2, {3}}};
    EXPECT_THROW(ProtobufSurrogateExtensions::ToNestedList(&gap), ArgumentException);
}

TEST(Tuple, EqualityAndHash) {
    const auto a = Tuple<>::Create(3, std::string("x"));
    Tuple<int, std::string> b(3, "x");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Items can be changed after creation, which also changes equality. The hashes are not
    // compared here, as unequal tuples may share one.
    b.Item2 = "y";
    EXPECT_FALSE(a == b);

    const Tuple<const char*, std::optional<int>> none(nullptr, std::nullopt);
    // A null pointer and an empty optional are hashed without being read through; the result for
    // this pair is 1 ^ 2 = 3.
    EXPECT_EQ(none.GetHashCode(), std::size_t{1} ^ std::size_t{2});
}

TEST(DictionaryExtensions, PutReplacesAKeysValueInItsPlaceAndAddsANewKeyAtTheEnd) {
    std::vector<std::pair<std::string, int>> pairs;
    Duvevoze::Common::DictionaryExtensions::Put(pairs, std::string("b"), 1);
    Duvevoze::Common::DictionaryExtensions::Put(pairs, std::string("a"), 2);
    Duvevoze::Common::DictionaryExtensions::Put(pairs, std::string("b"), 3);
    // The list goes from {b 1} to {b 1, a 2} to {b 3, a 2}. Comparing the whole vector checks the
    // order as well, and that "b" was not added twice.
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}}));
}

}  // namespace
