/*
 * Turns a key into a label's text, or a language code into a sprite, and does so again at each
 * LocalizationsUpdatedEvent. For a text, the first frame finds the label, collects the
 * post-processors beside it and runs UpdateText, which looks the key up with the label's own text
 * as default and sends the answer through the chain. The text components stay subscribed until
 * teardown, the image only while it is active.
 */
#include "content/localization/LocalizedComponents.h"

#include <cctype>
#include <stdexcept>

#include "content/localization/LocalizationManager.h"
#include "core/common/Exceptions.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace Zidavo::Client {

using Modules::Localization::LocalizationManager;

namespace {

// Culture-independent case rules: ASCII letters only change.
std::string Lower(std::string text) {
    // The cast matters: a byte above 127, as in UTF-8 text, could otherwise reach tolower as a
    // negative value, which is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// --- Post-processors -----------------------------------------------------------

std::optional<std::string> PostProcessCapitalization::PostProcess(std::optional<std::string> input) const {
    if (!input || input->empty()) return input;
    switch (_capitalization) {
        case CapitalizationOptions::Lowercase:
            return Lower(std::move(*input));
        case CapitalizationOptions::Uppercase:
            return Upper(std::move(*input));
        case CapitalizationOptions::CapitalizeWords: {
            // Lowering first removes inner capitals, and only a space starts a new word: "hELLO
            // big-world" becomes "Hello Big-world". A leading digit uses up the word start, so
            // "3d" stays "3d".
            std::string text = Lower(std::move(*input));
            bool wordStart = true;
            for (char& c : text) {
                if (c == ' ') {
                    wordStart = true;
                } else if (wordStart) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    wordStart = false;
                }
            }
            return text;
        }
    }
    // Reached only by a value outside the enum, such as 3. Null or empty input has returned by
    // then, so a wrong option shows only once there is a text.
    throw Duvevoze::Common::InvalidOperationException("Could not process capitalization option: " +
                                                      std::to_string(static_cast<int>(_capitalization)));
}

std::optional<std::string> PostProcessPrepend::PostProcess(std::optional<std::string> input) const {
    if (_prependWith.empty()) return input;
    // Null counts as empty here, so a key without an answer still yields the prefix alone.
    return _prependWith + input.value_or("");
}

std::optional<std::string> PostProcessRemoveLeadingText::PostProcess(std::optional<std::string> input) const {
    if (_textToRemove.empty() || !input) return input;
    // Cuts one exact, case-sensitive match: removing "The " from "The The End" leaves "The End".
    if (input->starts_with(_textToRemove)) return input->substr(_textToRemove.size());
    return input;
}

// --- Text components -----------------------------------------------------------

std::optional<std::string> LocalizedTextBase::PostProcess(std::optional<std::string> input) const {
    // Each result feeds the next processor, so component order shows in the text: prepending "x: "
    // to "Yes" and then uppercasing gives "X: YES", the other way round "x: YES".
    for (const auto& processor : _textPostProcessors)
        if (processor) input = processor->PostProcess(std::move(input));
    return input;
}

void LocalizedTextBase::OnFirstFrame() {
    Component::OnFirstFrame();
    // The label and the chain must be in place before UpdateText, which does nothing without a
    // label. Both are gathered only here, so a processor added later takes no part.
    FindLabel();
    _textPostProcessors.clear();
    for (auto* processor : GetComponents<LocalizedTextPostProcessor>()) _textPostProcessors.emplace_back(processor);
    // A post-processor set wrongly fails the update: the label keeps its text,
    // and the error must not end the frame or cost the component its refreshes.
    try {
        UpdateText();
    } catch (const std::exception& e) {
        GetWorld().GetConsole().LogError(e.what(), this);
    }
    // Kept while disabled too: a hidden label is current when it shows again.
    _onLocalizationsUpdated = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::LocalizationsUpdatedEvent>(
        [this](const KivoGUI::LocalizationsUpdatedEvent&) { UpdateText(); });
}

void LocalizedTextBase::OnTeardown() {
    // The handler captures this component, so it has to be cancelled before the component goes.
    _onLocalizationsUpdated.Cancel();
    Component::OnTeardown();
}

bool LocalizedTextBase::HasKey(const char* warning) const {
    if (!localizationKey.empty()) return true;
    GetWorld().GetConsole().LogWarning(warning, this);
    return false;
}

std::optional<std::string> LocalizedTextBase::LookUp(const std::string& designed) const {
    // A context left empty counts as none: the key then has no default.
    const auto context = localizationContext.empty() ? LocalizationManager::Text() : std::string_view(localizationContext);
    const std::string* text = LocalizationManager::GetString(std::string_view(localizationKey), designed, context);
    // Copied, because the manager's pointer lasts only until its next Initialize.
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void LocalizeText::FindLabel() { _text = Engine::Ref<Engine::UI::Text>(GetComponent<Engine::UI::Text>()); }

void LocalizeText::UpdateText() {
    // The key is tested first: a missing key is warned about at each update even when there is no
    // label, while a missing label passes silently.
    if (!HasKey("LocalizeText component has no key! Fix it or remove it!") || !_text) return;
    _text->SetText(PostProcess(LookUp(_text->GetText())).value_or(""));
}

void LocalizeRichText::FindLabel() {
    _text = Engine::Ref<Engine::UI::StyledText>(GetComponent<Engine::UI::StyledText>());
}

void LocalizeRichText::UpdateText() {
    if (!HasKey("LocalizeRichText component has no key! Fix it or remove it!") || !_text) return;
    std::optional<std::string> answer = LookUp(_text->GetText());
    // Tested before the chain runs, so that a prefix is not put on an empty answer. A text that
    // the chain itself empties is still set.
    if (!answer || answer->empty()) return;
    _text->SetText(PostProcess(std::move(answer)).value_or(""));
}

// --- Image -----------------------------------------------------------------------

void LocalizeImage::OnActivated() {
    Component::OnActivated();
    // Events raised while the component was inactive were missed, so the sprite is brought up to
    // date at once.
    UpdateImage();
    _localizationUpdateHandler = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::LocalizationsUpdatedEvent>(
        [this](const KivoGUI::LocalizationsUpdatedEvent&) { UpdateImage(); });
}

void LocalizeImage::OnDeactivated() {
    _localizationUpdateHandler.Cancel();
    Component::OnDeactivated();
}

void LocalizeImage::UpdateImage() {
    std::string name = imageNameFormat;
    const std::string& language = LocalizationManager::CurrentLanguageCode();
    // The search resumes behind the inserted code, so inserted text is not scanned again. With
    // "fr", "flag_{0}_{0}" becomes "flag_fr_fr".
    for (std::size_t at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + language.size()))
        name.replace(at, 3, language);
    auto* image = GetComponent<Engine::UI::Image>();
    Engine::Value sprite = GetWorld().GetResources().LoadAsset(name);
    if (!sprite.IsNull()) {
        if (image) image->SetSprite(std::move(sprite));
        return;
    }
    GetWorld().GetConsole().LogWarning("Image named " + name + " not found", this);
    if (image) image->SetSprite(DefaultImage);
}

}  // namespace Zidavo::Client
