#pragma once
// What the standing wire check (WireCoverageTest.cpp) reads of every record:
// its names, its type and the fields it leaves at number 0. The facts are
// gathered in two units of their own, each walking the field tables of half
// of the record families, so that no unit instantiates all of them at once.

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "records/model/FieldList.h"
#include "records/model/Fields.h"
#include "records/model/TypeList.h"
#include "records/model/TypeName.h"

namespace WireTest::WireCoverage {

struct RecordFacts {
    std::string Name;        // short name
    std::string DottedName;  // full dotted name
    std::type_index Type;
    std::vector<std::string> ZeroFields;
};

struct EnumFacts {
    std::string Name;
    std::type_index Type;
};

// Every record of the record folders (RecordModel::AllRecordTypes), and every enumeration.
const std::vector<RecordFacts>& Records();
const std::vector<EnumFacts>& Enums();

// The two halves Records() joins.
std::vector<RecordFacts> GameUserAndPlatformRecordFacts();
std::vector<RecordFacts> FeatureRecordFacts();

template <class T>
RecordFacts FactsOf() {
    RecordFacts facts{std::string(RecordModel::ShortTypeNameOf<T>()), RecordModel::TypeNameOf<T>(), typeid(T), {}};
    RecordModel::ForEachInFieldList(RecordModel::OwnFields<T>(), [&](const auto& field) {
        if (field.Number == 0) facts.ZeroFields.emplace_back(field.Name);
    });
    return facts;
}

template <class... T>
std::vector<RecordFacts> AllFacts(RecordModel::TypeList<T...>) {
    return {FactsOf<T>()...};
}

}  // namespace WireTest::WireCoverage
