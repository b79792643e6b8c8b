#pragma once
// The help desk (platform/sdk/HelpDeskSdk.h): installed once with the
// configuration's ids, it keeps the user's identity, tags and metadata up to
// date, opens the FAQ screens and handles help-desk notifications.
// RemoteHelpshiftSegment turns the segment service's answer into tags.
// Created by the platform object; main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/talvion/ExperimentPort.h"

namespace Talvion {

class TalvionPlatform;
class TalvionPlatformConfig;

class INativeHelpManager {
public:
    virtual ~INativeHelpManager() = default;
    virtual void CloseHelpshiftDialogue() = 0;
};

// Both write that the call is not supported here. (This Android-only build
// has no iOS one. [dc:no-ios-help-manager])
class NativeHelpManagerAndroid final : public INativeHelpManager {
public:
    void CloseHelpshiftDialogue() override;
};
class NativeHelpManagerStub final : public INativeHelpManager {
public:
    void CloseHelpshiftDialogue() override;
};

class RemoteHelpshiftSegment {
public:
    // The pairs in the order they were read: the help desk's tags follow it.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs& UserSegment() const { return _userSegment; }
    // Ignored when empty or "[]". Cohort keys "c<n>" holding true collapse to
    // the highest one, "c<n>" → "true", added like any pair: a "c0" the answer
    // held stays. A failed parse keeps what it read, adds no cohort entry and
    // logs its warning.
    void UpdateUserSegment(const std::string& jsonData);
    // Every key whose value is "true" in any letter case, lower-cased.
    std::vector<std::string> Tags() const;

private:
    // False when the key is already there (the pair is not kept).
    bool AddPair(const std::string& key, const std::string& value);
    Pairs _userSegment;
};

class HelpManager {
public:
    static constexpr const char* CallbackObjectKey = "callbackObject";

    HelpManager(TalvionPlatform& host, const TalvionPlatformConfig& config);
    virtual ~HelpManager();

    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    void SetUserInfo(const std::string& name, const std::string& email);
    void SetDeviceToken(const std::string& token);
    void SetPendingHelpData(const AnyValue& data);
    bool HasPendingHelpData() const { return pendingHelpData.has_value(); }
    void InvokeHelpFromNotification();
    void ShowHelp();
    void ShowFAQ(const std::string& faqId);
    void ShowFAQSection(const std::string& sectionFaqId);
    void UpdateHelpshiftMetadata();
    void UpdateHelpNotificationCount();
    virtual void CloseHelpshiftDialogue();
    void AddCustomHelpTag(const std::string& tag);
    void RemoveCustomHelpTag(const std::string& tag);
    void AddCustomHelpMetadata(const std::string& key, const std::string& val);
    void RemoveCustomHelpMetadata(const std::string& key);
    void UpdateHelpshiftSegment(const std::string& json);
    const AnyValue& HelpshiftMetadata() const { return helpshiftMetadata; }
    const RemoteHelpshiftSegment* Segment() const { return remoteHelpshiftSegment.get(); }

    // "{0:C}" in the invariant culture: the generic currency sign, groups of
    // three, two decimals, a negative amount in parentheses.
    static std::string InvariantCurrency(double amount);

private:
    bool isInitialized = false;
    const TalvionPlatformConfig& sdkConfig;
    TalvionPlatform& host;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::set<std::string> extraHelpTags;
    std::map<std::string, std::string> extraHelpMetadata;
    AnyValue helpshiftMetadata = AnyValue::object();
    std::unique_ptr<RemoteHelpshiftSegment> remoteHelpshiftSegment;
    std::unique_ptr<INativeHelpManager> nativeHelpManager;
    std::optional<AnyValue> pendingHelpData;
};

}  // namespace Talvion
