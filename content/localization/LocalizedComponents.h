#pragma once
// Components placed beside a label or an image on designed screens:
// LocalizeText / LocalizeRichText set the label to the localized text of a
// key, through the post-processors on the same object; LocalizeImage picks a
// sprite by the current language. They follow LocalizationsUpdatedEvent.
//
//   auto& localize = label.AddComponent<LocalizeText>();
//   localize.localizationKey = "ExitYes";
//   localize.localizationContext = "Button that exits the app";
//   label.AddComponent<PostProcessCapitalization>()._capitalization = CapitalizationOptions::Uppercase;
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/Value.h"

namespace Engine::UI {
class Image;
class StyledText;
class Text;
}  // namespace Engine::UI

namespace Zidavo::Client {

// Reshapes a localized text; the text components run every one on their
// object, in component order.
class LocalizedTextPostProcessor : public Engine::Component {
    ENGINE_CLASS(LocalizedTextPostProcessor, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LocalizedTextPostProcessor>&) {}
    // Null in, null out, unless the processor adds something.
    virtual std::optional<std::string> PostProcess(std::optional<std::string> input) const = 0;
};

enum class CapitalizationOptions { Lowercase = 0, Uppercase = 1, CapitalizeWords = 2 };

class PostProcessCapitalization : public LocalizedTextPostProcessor {
    ENGINE_CLASS(PostProcessCapitalization, LocalizedTextPostProcessor)
public:
    static void Describe(Engine::ClassBuilder<PostProcessCapitalization>&) {}
    CapitalizationOptions _capitalization = CapitalizationOptions::Lowercase;
    // An option outside the three throws Duvevoze::Common::InvalidOperationException.
    std::optional<std::string> PostProcess(std::optional<std::string> input) const override;
};

class PostProcessPrepend : public LocalizedTextPostProcessor {
    ENGINE_CLASS(PostProcessPrepend, LocalizedTextPostProcessor)
public:
    static void Describe(Engine::ClassBuilder<PostProcessPrepend>&) {}
    std::string _prependWith;
    std::optional<std::string> PostProcess(std::optional<std::string> input) const override;
};

class PostProcessRemoveLeadingText : public LocalizedTextPostProcessor {
    ENGINE_CLASS(PostProcessRemoveLeadingText, LocalizedTextPostProcessor)
public:
    static void Describe(Engine::ClassBuilder<PostProcessRemoveLeadingText>&) {}
    std::string _textToRemove;
    std::optional<std::string> PostProcess(std::optional<std::string> input) const override;
};

// What both text components share: the key, the context, the chain.
class LocalizedTextBase : public Engine::Component {
    ENGINE_CLASS(LocalizedTextBase, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LocalizedTextBase>&) {}
    std::string localizationKey;
    std::string localizationContext;
    const std::string& LocalizationKey() const { return localizationKey; }
    const std::string& LocalizationContext() const { return localizationContext; }

    virtual void UpdateText() = 0;
    std::optional<std::string> PostProcess(std::optional<std::string> input) const;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;
    // Finds the label beside the component.
    virtual void FindLabel() = 0;
    // Logs `warning` (with this component as context) when the key is not set.
    bool HasKey(const char* warning) const;
    // The key's text, the label's designed text as the default.
    std::optional<std::string> LookUp(const std::string& designed) const;

private:
    std::vector<Engine::Ref<LocalizedTextPostProcessor>> _textPostProcessors;
    Engine::Subscription _onLocalizationsUpdated;
};

class LocalizeText : public LocalizedTextBase {
    ENGINE_CLASS(LocalizeText, LocalizedTextBase)
public:
    static void Describe(Engine::ClassBuilder<LocalizeText>&) {}
    // Whatever the table answers, even nothing, becomes the label's text.
    void UpdateText() override;

protected:
    void FindLabel() override;

private:
    Engine::Ref<Engine::UI::Text> _text;
};

class LocalizeRichText : public LocalizedTextBase {
    ENGINE_CLASS(LocalizeRichText, LocalizedTextBase)
public:
    static void Describe(Engine::ClassBuilder<LocalizeRichText>&) {}
    void SetLocalizationKey(std::string key) { localizationKey = std::move(key); }
    void SetLocalizationContext(std::string context) { localizationContext = std::move(context); }
    // An empty answer leaves the label as designed.
    void UpdateText() override;

protected:
    void FindLabel() override;

private:
    Engine::Ref<Engine::UI::StyledText> _text;
};

class LocalizeImage : public Engine::Component {
    ENGINE_CLASS(LocalizeImage, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LocalizeImage>&) {}
    // "{0}" becomes the current language code: the sprite's resource name.
    std::string imageNameFormat;
    Engine::Value DefaultImage;
    const std::string& ImageNameFormat() const { return imageNameFormat; }
    void UpdateImage();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Subscription _localizationUpdateHandler;
};

}  // namespace Zidavo::Client
