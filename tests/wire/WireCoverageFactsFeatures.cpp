// The standing wire check's facts of the second half of the record families
// (rewards, economy, events, settings, competition, clubs and the envelope),
// the joined list of every record, checked against the record folders' own
// list, and the enumerations.

#include "records/AllRecordTypes.h"
#include "tests/wire/WireCoverageFacts.h"
#include "tests/wire/WireCoverageFirstHalf.h"

#include <type_traits>

namespace WireTest::WireCoverage {

namespace {

using FeatureRecordTypes = RecordModel::ConcatTypeListsT<
    Duvevoze::Common::RewardRecordTypes, Duvevoze::Common::EconomyRecordTypes, Duvevoze::Common::EventRecordTypes,
    Duvevoze::Common::SettingsRecordTypes, Duvevoze::Common::CompetitionRecordTypes,
    Duvevoze::Common::ClubRecordTypes, Duvevoze::Common::EnvelopeRecordTypes>;

// The two halves are every record, in the record folders' order: a family added to one list and not
// to the halves fails here.
static_assert(std::is_same_v<RecordModel::AllRecordTypes,
                             RecordModel::ConcatTypeListsT<GameUserAndPlatformRecordTypes, FeatureRecordTypes>>);

template <class... E>
std::vector<EnumFacts> EnumFactsOf(RecordModel::TypeList<E...>) {
    return {EnumFacts{std::string(RecordModel::EnumTypeName<E>()), std::type_index(typeid(E))}...};
}

}  // namespace

std::vector<RecordFacts> FeatureRecordFacts() { return AllFacts(FeatureRecordTypes{}); }

const std::vector<RecordFacts>& Records() {
    static const std::vector<RecordFacts> all = [] {
        auto facts = GameUserAndPlatformRecordFacts();
        auto rest = FeatureRecordFacts();
        facts.insert(facts.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        return facts;
    }();
    return all;
}

const std::vector<EnumFacts>& Enums() {
    static const std::vector<EnumFacts> all = EnumFactsOf(RecordModel::AllEnumTypes{});
    return all;
}

}  // namespace WireTest::WireCoverage
