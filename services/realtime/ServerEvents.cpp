/*
 * Maps server event names to domain event types and turns a received name and payload into a
 * record raised on the bus. Install has the bus report marked types to RegisterServerEvent, which
 * fills the map; Handle looks a name up there and passes the type to Forward. The map has no lock,
 * so registration, lookup and reset must stay on one thread.
 */
#include "services/realtime/ServerEvents.h"

#include <openssl/evp.h>

#include <map>
#include <stdexcept>

#include "services/serialization/ISerializer.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/ServicesLog.h"
#include "wire/model/KnownTypes.h"
#include "wire/model/KeyRegistry.h"

namespace Duvevoze::Client::Services::Realtime {

namespace {

// Main thread only, like the bus's registrations.
std::map<std::string, Common::DomainEventType, std::less<>>& Forwarders() {
    // The transparent comparator lets IsReceivable search with a string_view without building a
    // string.
    static std::map<std::string, Common::DomainEventType, std::less<>> forwarders;
    return forwarders;
}

void Forward(const Common::DomainEventType& type, const std::vector<std::uint8_t>& data) {
    auto& serializer = Common::CommonServiceFactory::GetService<Common::ISerializer>();
    const std::any decoded = serializer.Deserialize(data, type.Id);
    const auto record = ::Zidavo::Client::Wire::KnownTypes().AsRecord(decoded);
    // A decoded value that is not a record is dropped without a log line, whereas a decoding
    // exception reaches the handler in Handle.
    if (!record) return;
    const auto& decodedRecord = *record;
    // The bus receives an untyped pointer below, so the dynamic type must equal the registered one
    // exactly; even a derived record is refused.
    if (std::type_index(typeid(decodedRecord)) != type.Id)
        throw std::runtime_error("the decoded record is a " + record->GetRecordType().Name);
    // The most derived object of a record of exactly that type is the event itself.
    DomainEvents::RaiseRecord(type, dynamic_cast<const void*>(record.get()));
}

}  // namespace

void ServerEvents::Install() {
    DomainEvents::SetServerEventListener([](const Common::DomainEventType& type) { RegisterServerEvent(type); });
}

void ServerEvents::RegisterServerEvent(const Common::DomainEventType& type) {
    if (!type.IsServerEvent()) return;
    // An earlier type that took the same name keeps it.
    Forwarders().try_emplace(std::string(type.ServerEventName), type);
}

bool ServerEvents::IsReceivable(std::string_view eventName) { return Forwarders().find(eventName) != Forwarders().end(); }

void ServerEvents::Handle(const std::string& eventName, const std::vector<std::uint8_t>& data) {
    const auto it = Forwarders().find(eventName);
    if (it == Forwarders().end()) return;
    try {
        Forward(it->second, data);
    } catch (const std::exception& e) {
        ServicesLog::Error("Exception forwarding server event for eventName " + eventName + ": " + e.what());
    }
}

std::vector<std::uint8_t> ServerEvents::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("Base64 text of a length that is not a multiple of 4");
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    if (text.empty()) return out;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw std::invalid_argument("invalid Base64 text");
    // EVP_DecodeBlock counts three bytes for every four characters, padding included. For "TQ=="
    // it returns 3, and the two padding characters bring the result down to 1 byte.
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

void ServerEvents::ResetForTests() {
    DomainEvents::SetServerEventListener(nullptr);
    Forwarders().clear();
}

}  // namespace Duvevoze::Client::Services::Realtime
