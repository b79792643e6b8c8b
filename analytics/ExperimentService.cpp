/*
 * Holds experiment variables and forwards analytics events to an ExperimentsSdk client. Init
 * resolves the four settings and makes the service active, Begin holds back until the saved
 * attributes, a token and a user id are in, and RequestStart asks the client to start. Until
 * StartCompleted reports success, events, purchases and attributes wait in bounded lists or a
 * flag, and are then sent in order of arrival. A variable passes through Store, which applies a
 * developer value before registering it with the client, so later deliveries know whether they may
 * replace it. isStarted means a start was requested; isLeanplumRunning means one succeeded.
 */
#include "analytics/ExperimentService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/startup/BuildPolicy.h"
#include "engine/World.h"
#include "platform/NativeInfo.h"
#include "platform/sdk/ExperimentsSdk.h"
#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files. It is shared by the whole process, not by one service instance.
std::optional<LeanplumSettings>& Override() {
    static std::optional<LeanplumSettings> settings;
    return settings;
}

// Developer texts by variable name, also process-wide. They are read when a variable passes
// through Store, so values set later do not reach variables already stored.
std::map<std::string, std::string>& Developer() {
    static std::map<std::string, std::string> values;
    return values;
}

// The member pointers choose which setting is read, so one function serves all four getters. An
// override wins whenever its field is engaged, even with an empty text, and an empty setting keeps
// Init from activating the service. A null config gives an empty string.
std::string Resolved(const std::optional<std::string> LeanplumSettings::*field, const TalvionPlatformConfig* config,
                     const std::string& (TalvionPlatformConfig::*configured)() const) {
    if (Override() && (*Override()).*field) return *((*Override()).*field);
    return config ? (config->*configured)() : std::string();
}

// Accepts the two words in any letter case and nothing else: "TRUE" reads as true, while "1" or "
// true" gives nullopt.
std::optional<bool> ReadBool(const std::string& text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// The whole text must be one number: "12" gives 12, but "12a" gives nullopt because ptr stops at
// the "a". from_chars ignores the locale and accepts no leading space or plus sign, and a value
// too large for N comes back as an error in ec.
template <class N>
std::optional<N> ReadNumber(const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// A delivered value in the record's text form.
std::string TextOf(const AnyValue& value) {
    // Strings are taken directly because dump() would wrap them in quotation marks.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return BoolText(value.get<bool>());
    if (value.is_number_float()) return FloatText(value.get<float>());
    // Integers, null and containers end up here as JSON text, so 7 becomes "7" and null becomes
    // "null".
    return value.dump();
}

// Looks at direct children only, and a list does not count as a map. An empty map gives false, so
// TrackInnerDictionaryValues treats it as a leaf.
bool HoldsMap(const AnyValue& map) {
    return std::any_of(map.begin(), map.end(), [](const AnyValue& v) { return v.is_object(); });
}

}  // namespace

const char* GenderLetter(Gender gender) {
    switch (gender) {
        case Gender::Unknown: return "U";
        case Gender::Male: return "M";
        case Gender::Female: return "F";
        case Gender::Other: return "O";
    }
    // Reached only by a value that matches none of the four cases, such as one cast from an
    // integer.
    return "M";
}

// The capitalised words are the stored form of a Bool variable; ReadBool lowers the case, so they
// read back.
std::string BoolText(bool value) { return value ? "True" : "False"; }

// Without a precision argument to_chars writes the shortest text that reads back as the same
// float, so 0.1f becomes "0.1" and ReadNumber<float> recovers it exactly.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// --- ExperimentVariable ------------------------------------------------------

void ExperimentVariable::SetValue(const std::string& name, const std::string& value) {
    // The scalar overloads all keep their value as text in varValue, and type records how GetValue
    // and Initialize should read it.
    varName = name;
    varValue = value;
    type = VariableType::String;
}
void ExperimentVariable::SetValue(const std::string& name, bool value) {
    varName = name;
    varValue = BoolText(value);
    type = VariableType::Bool;
}
void ExperimentVariable::SetValue(const std::string& name, int value) {
    varName = name;
    varValue = std::to_string(value);
    type = VariableType::Int;
}
void ExperimentVariable::SetValue(const std::string& name, float value) {
    varName = name;
    varValue = FloatText(value);
    type = VariableType::Float;
}
void ExperimentVariable::SetValue(const std::string& name, const AnyValue& listOrMap) {
    varName = name;
    // A map fills dictVal and everything else goes to listVal; a value that is neither map nor
    // list is stored as an empty list.
    if (listOrMap.is_object()) {
        dictVal = listOrMap;
        type = VariableType::Dictionary;
    } else {
        listVal = listOrMap.is_array() ? listOrMap : AnyValue::array();
        type = VariableType::List;
    }
}

// self must be the shared_ptr that owns this object. The client's callbacks hold only a weak_ptr,
// so a registered callback does not keep a replaced variable alive and does nothing once the
// variable is gone. Store runs ApplyDeveloperValue first, so the default handed to the client here
// is already the developer value if there is one.
void ExperimentVariable::Initialize(Sdk::ExperimentsSdk& sdk, const std::shared_ptr<ExperimentVariable>& self) {
    std::weak_ptr<ExperimentVariable> weak = self;
    std::shared_ptr<Sdk::VariableHandle> handle;
    switch (type) {
        case VariableType::String:
            handle = sdk.DefineVariable(varName, varValue);
            break;
        case VariableType::Bool:
            // Text that does not read falls back to false, and to zero in the numeric cases below,
            // so the client is still given a default of the right type.
            handle = sdk.DefineVariable(varName, ReadBool(varValue).value_or(false));
            break;
        case VariableType::Int:
            handle = sdk.DefineVariable(varName, ReadNumber<int32_t>(varValue).value_or(0));
            break;
        case VariableType::Float:
            handle = sdk.DefineVariable(varName, ReadNumber<float>(varValue).value_or(0.0f));
            break;
        case VariableType::List:
            handle = sdk.DefineVariable(varName, listVal);
            // The client may already hold a delivered value when the variable is defined. It is
            // taken over here, unless a developer value has to stay.
            if (!keepsDeveloperValue && handle->Value() != listVal) listVal = handle->Value();
            handle->OnValueChanged([weak](const AnyValue& v) {
                if (auto me = weak.lock(); me && !me->keepsDeveloperValue) me->listVal = v;
            });
            _handles.push_back(handle);
            // Lists and dictionaries return inside the switch because the code after it writes
            // varValue, which only the scalar kinds use.
            return;
        case VariableType::Dictionary:
            TrackInnerDictionaryValues(sdk, self, varName, AnyValue::json_pointer());
            return;
    }
    // A value that already arrived is the variable's value from the start
    // [dc:experiment-variable-delivered-at-definition].
    if (!keepsDeveloperValue && handle->Value().is_primitive() && !handle->Value().is_null())
        varValue = TextOf(handle->Value());
    // keepsDeveloperValue is checked again at each delivery. A new value is stored as text
    // whatever its JSON type, and GetValue converts it when it is read.
    handle->OnValueChanged([weak](const AnyValue& v) {
        if (auto me = weak.lock(); me && !me->keepsDeveloperValue) me->varValue = TextOf(v);
    });
    _handles.push_back(handle);
}

// Walks down to maps that hold no further maps and registers each of those as one client variable
// with a dotted name. For a variable "shop" with {"a":{"x":1},"b":{"y":2}} it defines "shop.a" and
// "shop.b"; with {"x":1} it defines just "shop". An empty path means the root of dictVal.
void ExperimentVariable::TrackInnerDictionaryValues(Sdk::ExperimentsSdk& sdk,
                                                    const std::shared_ptr<ExperimentVariable>& self,
                                                    const std::string& name, const AnyValue::json_pointer& path) {
    // A copy, not a reference: the recursion writes into dictVal while the loop below iterates,
    // and changing the container under the loop could invalidate its iterators.
    const AnyValue map = dictVal.at(path);
    if (!HoldsMap(map)) {
        auto handle = sdk.DefineVariable(name, map);
        std::weak_ptr<ExperimentVariable> weak = self;
        handle->OnValueChanged([weak, path](const AnyValue& v) {
            // Only the subtree at path is replaced, so a delivery for "shop.a" leaves "shop.b" as
            // it was.
            if (auto me = weak.lock(); me && !me->keepsDeveloperValue) me->dictVal[path] = v;
        });
        if (!keepsDeveloperValue && handle->Value() != map) dictVal[path] = handle->Value();
        _handles.push_back(handle);
        return;
    }
    for (const auto& [key, value] : map.items()) {
        if (value.is_object()) {
            dictVal[path / key] = value;
            TrackInnerDictionaryValues(sdk, self, name + "." + key, path / key);
        } else {
            // Such an entry is not registered with the client; it stays in dictVal with its
            // default and receives no deliveries.
            TPLogger::LogError(
                "Leanplum doesn't support a nested dictionary next to a primitive in the same parent dictionary.");
        }
    }
}

template <class T>
T ExperimentVariable::GetValue() const {
    // AnyValue reads the structured fields and is meant for List and Dictionary variables; the
    // other types are converted from varValue on each call.
    if constexpr (std::is_same_v<T, AnyValue>) {
        return type == VariableType::Dictionary ? dictVal : listVal;
    } else {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, std::string>) value = varValue;
        else if constexpr (std::is_same_v<T, bool>) value = ReadBool(varValue);
        else value = ReadNumber<T>(varValue);
        // A text that does not read as T is logged and gives T's zero value: asking for an int
        // when the text is "2.5" returns 0. Asking for a string always succeeds.
        if (!value) {
            TPLogger::LogError("ExperimentVariable value conversion failed");
            return T{};
        }
        return *value;
    }
}

// The template body lives in this file, so other files can link only against the types
// instantiated here. A new value type needs its own line.
template std::string ExperimentVariable::GetValue<std::string>() const;
template bool ExperimentVariable::GetValue<bool>() const;
template int ExperimentVariable::GetValue<int>() const;
template float ExperimentVariable::GetValue<float>() const;
template AnyValue ExperimentVariable::GetValue<AnyValue>() const;

// --- ExperimentService ---------------------------------------------------------

void ExperimentService::OverrideLeanplumSettings(LeanplumSettings settings) { Override() = std::move(settings); }
// Replaces the whole map rather than merging into it.
void ExperimentService::SetDeveloperVariables(std::map<std::string, std::string> values) {
    Developer() = std::move(values);
}
const std::map<std::string, std::string>& ExperimentService::DeveloperVariables() { return Developer(); }
// Clears only the process-wide settings. Variables that already took a developer value keep it.
void ExperimentService::ResetForTests() {
    Override().reset();
    Developer().clear();
}

// Has an effect only outside release builds and only for names in the developer map. It must run
// before Initialize, which consults keepsDeveloperValue when it looks at delivered values.
void ExperimentService::ApplyDeveloperValue(ExperimentVariable& variable) {
    const auto found = Developer().find(variable.varName);
    if (found == Developer().end() || Zidavo::Client::BuildPolicy::FromBuildSettings().ReleaseBuild) return;
    const std::string& text = found->second;
    bool reads = true;
    switch (variable.type) {
        case VariableType::String: variable.varValue = text; break;
        case VariableType::Bool:
            // The text is normalised, so "TRUE" is stored as "True".
            if (const auto value = ReadBool(text)) variable.varValue = BoolText(*value);
            else reads = false;
            break;
        case VariableType::Int:
            // The number is parsed only as a check; the original text is stored because GetValue
            // parses it again with the same function.
            if (ReadNumber<int>(text)) variable.varValue = text;
            else reads = false;
            break;
        case VariableType::Float:
            if (ReadNumber<float>(text)) variable.varValue = text;
            else reads = false;
            break;
        case VariableType::List:
        case VariableType::Dictionary: {
            // With exceptions turned off, malformed JSON yields a discarded value that is neither
            // array nor object, so it falls into the "does not read" case.
            const AnyValue value = AnyValue::parse(text, nullptr, false);
            const bool list = variable.type == VariableType::List;
            if (list ? value.is_array() : value.is_object()) (list ? variable.listVal : variable.dictVal) = value;
            else reads = false;
            break;
        }
    }
    // This run's value wins over the service's [dc:experiments-developer-values].
    variable.keepsDeveloperValue = reads;
    if (reads) TPLogger::Log("ExperimentService - developer value for [" + variable.varName + "]: " + text);
    else
        TPLogger::LogWarning("ExperimentService - the developer value [" + text + "] of [" + variable.varName +
                             "] does not read as the variable's kind; its default stays");
}

// Before Init there is no config, so this and the three getters below return an empty string
// unless an override is set.
std::string ExperimentService::LeanplumAppId() const {
    return Resolved(&LeanplumSettings::AppId, config ? &*config : nullptr, &TalvionPlatformConfig::LeanplumAppId);
}
std::string ExperimentService::LeanplumDevKey() const {
    return Resolved(&LeanplumSettings::DevKey, config ? &*config : nullptr, &TalvionPlatformConfig::LeanplumDevKey);
}
std::string ExperimentService::LeanplumProdKey() const {
    return Resolved(&LeanplumSettings::ProdKey, config ? &*config : nullptr, &TalvionPlatformConfig::LeanplumProdKey);
}
std::string ExperimentService::LeanplumGcmSenderId() const {
    return Resolved(&LeanplumSettings::GcmSenderId, config ? &*config : nullptr,
                    &TalvionPlatformConfig::LeanplumGcmSenderId);
}

void ExperimentService::OnCreated() {
    Component::OnCreated();
    // The result can be empty; Init then leaves the service inactive and Store skips the
    // registration.
    _sdk = Sdk::ExperimentsSdk::Installed();
    // A developer run's variables hold their values from the start: nothing waits for a load for them.
    if (!Developer().empty() && !Zidavo::Client::BuildPolicy::FromBuildSettings().ReleaseBuild)
        areVariablesLoaded = true;
}

void ExperimentService::OnTeardown() {
    _sdk.reset();
    Component::OnTeardown();
}

void ExperimentService::Init(const TalvionPlatformConfig& cfg, bool prod) {
    // The config has to be stored before the key checks below, since the getters read from it.
    config = cfg;
    auto& prefs = GetWorld().GetPrefs();
    // The id saved by SetProfileUserId in an earlier run lets Begin go ahead without waiting for a
    // new one.
    if (prefs.HasKey(UserIdPrefsKey)) userId = prefs.GetString(UserIdPrefsKey);
    // Without a client binding on this device the service cannot run at all
    // [dc:experiments-inactive-without-client].
    if (_sdk && !LeanplumAppId().empty() && !LeanplumDevKey().empty() && !LeanplumProdKey().empty() &&
        !LeanplumGcmSenderId().empty()) {
        // While this is false, the setters, tracking calls and the start itself return without
        // effect.
        isActive = true;
        isProd = prod;
        _sdk->UseNativeBinding(LeanplumGcmSenderId());
        // Store takes its argument by value, so the developer value is applied to a copy and the
        // configured list stays unchanged. Entries without a name are skipped.
        for (const ExperimentVariable& variable : experimentVariables)
            if (!variable.varName.empty()) Store(variable);
    }
    TPBenchmarker::Instance().MarkMilestone("ExperimentService.Init complete");
}

// Called whenever one of the preconditions may have been met: from the token setter, the user id
// setter and the end of the attribute read. Whichever comes last gets through to RequestStart, and
// once a start has been requested further calls do nothing.
void ExperimentService::Begin() {
    if (isStarted) return;
    if (UserAttributesRetriever && !hasRetrievedUserAttributes) {
        // Both flags are set before the call because the retriever may finish inside it. The
        // nested Begin then finds the read done and carries on instead of reading again.
        hasRetrievedUserAttributes = true;
        _userAttributesReadPending = true;
        // The Ref can be empty by the time the read completes, so it is tested before any member
        // is touched.
        UserAttributesRetriever(userAttributes, [self = Engine::Ref<ExperimentService>(this)] {
            if (!self) return;
            self->_userAttributesReadPending = false;
            // Attributes set during the read were held back from the persister; this one write now
            // covers them together with the saved ones.
            if (self->_hasUnsavedUserAttributes && self->UserAttributesPersister) {
                self->_hasUnsavedUserAttributes = false;
                self->UserAttributesPersister(self->userAttributes);
            }
            self->Begin();
        });
        return;
    }
    // A token or user id arriving while the saved attributes are being read waits for them.
    if (_userAttributesReadPending) return;
    // Nothing is scheduled here; the setter that supplies the missing value calls Begin again.
    if (!isActive || !varnexToken || !userId) return;
    RequestStart();
}

// Used for the first start and for every retry. varnexToken and userId must both be set, which
// Begin has checked before the first request. Clearing _startFailed first marks a request as under
// way, so neither a setter nor the waiting retry issues another.
void ExperimentService::RequestStart() {
    _startFailed = false;
    _sdk->KeepEngineObject();
    _sdk->SetAppVersion(Zidavo::Client::NativeInfo::GetAppVersion(GetWorld(), false));
    if (isProd) {
        TPLogger::Log("ExperimentService - starting in production mode");
        _sdk->SetAppIdForProductionMode(LeanplumAppId(), LeanplumProdKey());
    } else {
        TPLogger::Log("ExperimentService - starting in development mode");
        _sdk->SetAppIdForDevelopmentMode(LeanplumAppId(), LeanplumDevKey());
    }
    // Retries come through here too; without the flag each would subscribe again and
    // OnVariablesLoaded would be raised several times per change.
    if (!_subscribed) {
        _subscribed = true;
        _sdk->OnVariablesChanged([self = Engine::Ref<ExperimentService>(this)] {
            if (!self) return;
            self->areVariablesLoaded = true;
            self->OnVariablesLoaded.Raise();
        });
        _sdk->OnVariablesChangedAndNoDownloadsPending([self = Engine::Ref<ExperimentService>(this)] {
            if (!self) return;
            self->isContentDownloaded = true;
            self->OnContentDownloaded.Raise();
        });
    }
    _sdk->SetDeviceId(*varnexToken);
    // The client is not running yet, so these two go into userAttributes and travel with the Start
    // call below.
    SetUserAttribute("GameVersionName", Zidavo::Client::NativeInfo::GetAppVersion(GetWorld(), false));
    SetUserAttribute("GameVersionNumber", Zidavo::Client::NativeInfo::GetAppBuildNumber(GetWorld(), false));
    // Set before Start so that a completion delivered inside the call already sees the service as
    // started.
    isStarted = true;
    _sdk->Start(*userId, userAttributes, [self = Engine::Ref<ExperimentService>(this)](bool success) {
        if (self) self->StartCompleted(success);
    });
}

// Once the client is running, a late completion is ignored, so the held lists are not replayed and
// no retry is scheduled.
void ExperimentService::StartCompleted(bool success) {
    if (isLeanplumRunning) return;
    if (!success) {
        // Held events wait for a client that runs; the start is tried again
        // [dc:experiments-failed-start-retried].
        _startFailed = true;
        TPLogger::LogWarning("ExperimentService - the experiments service did not start; trying again later");
        // Any earlier wait is cancelled, which leaves at most one retry pending.
        if (_retry) StopRoutine(*_retry);
        _retry = StartRoutine(RetryStart());
        return;
    }
    if (_retry) StopRoutine(*_retry);
    _retry.reset();
    // Must come before the replay: TrackCustomEvent would otherwise put each event back on the
    // pending list.
    isLeanplumRunning = true;
    auto events = std::move(pendingEvents);
    // A moved-from container has unspecified contents, so it is emptied explicitly.
    pendingEvents.clear();
    for (const PendingEvent& event : events) TrackCustomEvent(event.Name, event.Args);
    auto purchases = std::move(pendingPurchaseEvents);
    pendingPurchaseEvents.clear();
    for (const PendingPurchaseEvent& purchase : purchases) SendPurchase(purchase.AmountUsDollars, purchase.StoreSku);
    // Sends the complete attribute set, not just the entries that changed while waiting.
    if (hasPendingUserAttributes) {
        _sdk->SetUserAttributes(userAttributes);
        hasPendingUserAttributes = false;
    }
    _warnedEventsFull = _warnedPurchasesFull = false;
}

// Waits once and tries once; a further failure schedules the next attempt through StartCompleted.
Engine::Routine ExperimentService::RetryStart() {
    co_await Engine::WaitSeconds(RetrySeconds);
    // Reset before RequestStart, because a failure reported inside that call would otherwise make
    // StartCompleted stop the routine that is still running.
    _retry.reset();
    // A new token or user id may have triggered a start during the wait; _startFailed is then
    // false and this attempt is dropped.
    if (_startFailed && !isLeanplumRunning) RequestStart();
}

void ExperimentService::ForceContentUpdate() {
    if (isActive && isStarted) _sdk->ForceContentUpdate();
}

void ExperimentService::SetVarnexToken(const std::string& token) {
    if (!token.empty()) SetUserAttribute("varnex_token", token);
    if (!isActive || token.empty()) return;
    if (isStarted) {
        // After a failed start a different token is tried at once instead of waiting for the
        // retry. In every other started state the stored token is left alone and only the
        // attribute above changes.
        if (_startFailed && token != varnexToken) {
            varnexToken = token;
            RequestStart();
        }
        return;
    }
    varnexToken = token;
    Begin();
}

void ExperimentService::SetProfileUserId(const std::string& id) {
    if (!isActive || id.empty()) return;
    // Compared before userId is overwritten. With no earlier id the optional is empty and compares
    // as different.
    const bool changed = id != userId;
    userId = id;
    GetWorld().GetPrefs().SetString(UserIdPrefsKey, id);
    if (!isStarted) return Begin();
    // The same id leaves the scheduled retry in place; a new one starts immediately.
    if (_startFailed) {
        if (changed) RequestStart();
        return;
    }
    _sdk->SetUserId(id);
}

void ExperimentService::SetUserAttribute(const std::string& name, const AnyValue& value) {
    if (!isActive) return;
    userAttributes[name] = value;
    // Until the saved attributes are read back, a write would replace them with this run's few: the
    // write waits for the read (and then holds both) [dc:experiments-attributes-wait-for-saved].
    const bool savedNotReadYet =
        _userAttributesReadPending || (UserAttributesRetriever && !hasRetrievedUserAttributes && !isStarted);
    // The persister is given the whole attribute map each time. Without a retriever there is
    // nothing to wait for and the write happens at once.
    if (UserAttributesPersister) {
        if (savedNotReadYet) _hasUnsavedUserAttributes = true;
        else UserAttributesPersister(userAttributes);
    }
    // A running client gets just the one changed attribute; otherwise the flag makes
    // StartCompleted send the full set.
    if (isLeanplumRunning) {
        AnyValue changed = AnyValue::object();
        changed[name] = value;
        _sdk->SetUserAttributes(changed);
    } else {
        hasPendingUserAttributes = true;
    }
}

void ExperimentService::TrackCustomEvent(const std::string& eventName, const std::optional<AnyValue>& extras) {
    if (!isActive) return;
    // An event without extras is sent with a null value.
    if (isLeanplumRunning) return _sdk->Track(eventName, extras.value_or(AnyValue()));
    // A service that never starts would hold every event of the run [dc:experiments-held-lists-bounded].
    if (pendingEvents.size() >= MaxPendingEvents) {
        // Removing one entry before adding one keeps the list at its limit, with the newest events
        // surviving.
        pendingEvents.pop_front();
        // exchange returns the previous flag, so the warning appears once until StartCompleted
        // resets it.
        if (!std::exchange(_warnedEventsFull, true))
            TPLogger::LogWarning("ExperimentService - too many events waiting for the service; dropping the oldest");
    }
    pendingEvents.push_back({eventName, extras});
}

// Only the US cent amount and the store SKU are used: 1999 cents is reported as 19.99.
void ExperimentService::TrackPayment(bool, const std::string&, int, int amountUsCents, const std::string&,
                                     const std::string&, const std::string&, const std::string& storeSku,
                                     const std::string&, const std::string&, const std::string&) {
    // Unlike custom events, a payment made before a start was requested is not held; one made
    // between the request and its success is.
    if (!isActive || !isStarted) return;
    // Two decimal places, a value exactly halfway to the even digit (the
    // default rounding mode of nearbyint).
    const double amount = std::nearbyint(amountUsCents / 100.0 * 100.0) / 100.0;
    if (isLeanplumRunning) return SendPurchase(amount, storeSku);
    if (pendingPurchaseEvents.size() >= MaxPendingPurchases) {
        pendingPurchaseEvents.pop_front();
        if (!std::exchange(_warnedPurchasesFull, true))
            TPLogger::LogWarning("ExperimentService - too many purchases waiting for the service; dropping the oldest");
    }
    pendingPurchaseEvents.push_back({amount, storeSku});
}

void ExperimentService::SendPurchase(double amount, const std::string& storeSku) {
    _sdk->TrackPurchase("Purchase", amount, storeSku);
}

// Of the parameters, only the step and the completion flag are sent.
void ExperimentService::TrackFteFlow(int step, bool fteComplete, bool, int) {
    TrackCustomEvent("fte_flow", AnyValue{{"step", step}, {"complete", fteComplete}});
}
void ExperimentService::TrackLogin(const std::string& loginType) {
    TrackCustomEvent("login", AnyValue{{"login_type", loginType}});
}
void ExperimentService::TrackLevelUp(const std::string& level) { TrackCustomEvent("level_up", AnyValue{{"level", level}}); }
void ExperimentService::TrackRegistration(const std::string& email, const std::string& registrationType,
                                          const std::string&, bool) {
    TrackCustomEvent("registration", AnyValue{{"email", email}, {"type", registrationType}});
}
// extras is read as a flat list of alternating names and values: ["a", 1, "b", 2] adds a=1 and
// b=2. A last name without a value is left out, extras that are not a list are ignored, and a pair
// named "type" replaces viralType.
void ExperimentService::TrackViral(const std::string& viralType, const std::optional<AnyValue>& extras) {
    AnyValue parameters = AnyValue::object();
    parameters["type"] = viralType;
    if (extras && extras->is_array())
        for (std::size_t i = 0; i + 1 < extras->size(); i += 2)
            parameters[TextOf((*extras)[i])] = (*extras)[i + 1];
    TrackCustomEvent("viral", parameters);
}
void ExperimentService::TrackPromo(const std::string& action, const std::string& type, const std::string& promoId) {
    TrackCustomEvent("promo", AnyValue{{"action", action}, {"type", type}, {"promo_id", promoId}});
}
void ExperimentService::TrackAchievement(const std::string& achievementId, const std::string& name,
                                         const std::string& achievementSystem) {
    TrackCustomEvent("achievement", AnyValue{{"achievement_id", achievementId},
                                             {"name", name},
                                             {"achievement_system", achievementSystem}});
}
// The three integers are not forwarded, and gender is sent as its letter.
void ExperimentService::TrackConnect(const std::string& connection, const std::string& firstName,
                                     const std::string& lastName, Gender gender, int, int, int, const std::string& id,
                                     const std::string& email) {
    TrackCustomEvent("connect", AnyValue{{"connection", connection},
                                         {"id", id},
                                         {"first_name", firstName},
                                         {"last_name", lastName},
                                         {"gender", GenderLetter(gender)},
                                         {"email", email}});
}

// The static type of value selects the SetValue overload, and with it the variable's kind.
template <class V>
void ExperimentService::Define(const std::string& name, const V& value) {
    ExperimentVariable variable;
    variable.SetValue(name, value);
    Store(std::move(variable));
}

// The order matters: the developer value is settled first, then the variable moves into its
// shared_ptr, because Initialize needs an owner for its weak callbacks. Storing a name again
// replaces the map's earlier entry. Without a client the variable simply keeps its default or
// developer value.
void ExperimentService::Store(ExperimentVariable variable) {
    ApplyDeveloperValue(variable);
    auto stored = std::make_shared<ExperimentVariable>(std::move(variable));
    if (_sdk) stored->Initialize(*_sdk, stored);
    variables[stored->varName] = stored;
}

// Writes the scalar text whatever the variable's kind, so it changes nothing for lists and
// dictionaries, which are read from their own fields. An unknown name is ignored.
void ExperimentService::UpdateVariable(const std::string& name, const std::string& text) {
    if (auto found = variables.find(name); found != variables.end()) found->second->varValue = text;
}

// The map keeps ownership, so the pointer should not be held across a later Store of the same
// name, which may destroy the object.
const ExperimentVariable* ExperimentService::Find(const std::string& name) const {
    auto found = variables.find(name);
    if (found != variables.end()) return found->second.get();
    TPLogger::LogWarning("Attempt to get variable [" + name + "] that wasn't defined with ExperimentService");
    return nullptr;
}

// Chooses the kind from the JSON type: 3 becomes an Int, 3.0 a Float, and null an empty
// dictionary.
void ExperimentService::AddVariableOfKind(const std::string& name, const AnyValue& value) {
    if (value.is_boolean()) AddVariable(name, value.get<bool>());
    else if (value.is_number_integer()) AddVariable(name, value.get<int>());
    else if (value.is_number_float()) AddVariable(name, value.get<float>());
    else if (value.is_string()) AddVariable(name, value.get<std::string>());
    else if (value.is_object() || value.is_array()) AddVariable(name, value);
    else AddVariable(name, AnyValue::object());
}

AnyValue ExperimentService::VariableValue(const std::string& name) const {
    const ExperimentVariable* variable = Find(name);
    // An unknown name gives a null value, after Find has logged a warning.
    if (!variable) return AnyValue();
    switch (variable->type) {
        case VariableType::String: return variable->GetValue<std::string>();
        case VariableType::Bool: return variable->GetValue<bool>();
        case VariableType::Int: return variable->GetValue<int>();
        case VariableType::Float: return variable->GetValue<float>();
        // List and Dictionary share this branch, since GetValue<AnyValue> tells them apart itself.
        default: return variable->GetValue<AnyValue>();
    }
}

}  // namespace Talvion
