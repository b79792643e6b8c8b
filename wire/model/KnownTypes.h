#pragma once
// The Register functions of the wire mapping's areas, called once in order
// when the key registry is first used (KnownTypes.cpp).

namespace Zidavo::Client::Wire {

class KeyRegistry;

// The reply envelope, the error record and its sub-type, the HTTP status.
void RegisterEnvelopeTypes(KeyRegistry& registry);
// Service messages, server events, commodities and inventory, sign-in and
// accounts, content and app open, with their reply envelopes.
void RegisterPlatformTypes(KeyRegistry& registry);
// Game-state records and enumerations.
void RegisterGameStateTypes(KeyRegistry& registry);

}  // namespace Zidavo::Client::Wire
