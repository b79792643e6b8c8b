#include "analytics/UserAttributeStore.h"

#include <any>
#include <filesystem>

#include "analytics/ExperimentService.h"
#include "services/storage/LocalStorage.h"

namespace Talvion {

using Record = Zidavo::Client::LocalDtos::UserAttributes;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;

namespace {

std::string FilePath() { return (std::filesystem::path(IOUtility::PersistentDataPath()) / UserAttributesFileName).string(); }

}  // namespace

AnyValue AttributesAsJson(const Record& record) {
    AnyValue out = AnyValue::object();
    for (const auto& [key, value] : record.Attributes()) {
        if (const auto* i = std::any_cast<int32_t>(&value)) out[key] = *i;
        else if (const auto* s = std::any_cast<std::string>(&value)) out[key] = *s;
        else if (const auto* f = std::any_cast<float>(&value)) out[key] = *f;
    }
    return out;
}

std::shared_ptr<Record> AttributesRecord(const AnyValue& attributes) {
    Record::AnyMap map;
    if (attributes.is_object()) {
        for (const auto& [key, value] : attributes.items()) {
            if (value.is_number_integer()) map[key] = static_cast<int32_t>(value.get<int64_t>());
            else if (value.is_number_float()) map[key] = value.get<float>();
            else if (value.is_string()) map[key] = value.get<std::string>();  // empty texts are dropped by the record
        }
    }
    return std::make_shared<Record>(&map);
}

void InstallUserAttributeStore(ExperimentService& service) {
    Engine::Ref<ExperimentService> owner(&service);
    service.UserAttributesRetriever = [owner](AnyValue& attributes, std::function<void()> continuation) {
        AnyValue* target = &attributes;  // the service's own map: written only while the service lives
        LocalStorage::GetObjectAsync<Record>(FilePath(), [owner, target, continuation](std::shared_ptr<Record> record) {
            if (record && owner) {
                if (!target->is_object()) *target = AnyValue::object();
                // Kept in a local: items() of a temporary would outlive the object it walks. A key set in
                // this run before the read is newer than its saved value and stays
                // [dc:experiments-attributes-wait-for-saved].
                const AnyValue stored = AttributesAsJson(*record);
                for (const auto& [key, value] : stored.items())
                    if (!target->contains(key)) (*target)[key] = value;
            }
            if (continuation) continuation();
        });
    };
    service.UserAttributesPersister = [](const AnyValue& attributes) {
        LocalStorage::SaveObjectAsync(FilePath(), AttributesRecord(attributes));
    };
}

}  // namespace Talvion
