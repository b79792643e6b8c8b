/*
 * Asks the player to confirm a block or an unblock and runs the caller's callback for the answer.
 * The base class holds the name and both callbacks, pushes itself in Open and pops itself in
 * Close; the two derived dialogs add only their registration and their title format. Callers use
 * the static ShowDialog, which finds the registered instance.
 */
#include "social/block/BlockUserDialogViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "social/SocialSupport.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void BuddyConfirmDialogViewModel::Describe(Engine::ClassBuilder<BuddyConfirmDialogViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &BuddyConfirmDialogViewModel::Title)
        .Property("BuddyName", &BuddyConfirmDialogViewModel::BuddyName, &BuddyConfirmDialogViewModel::SetBuddyName)
        .Method("OnOK", &BuddyConfirmDialogViewModel::OnOK)
        .Method("OnCancel", &BuddyConfirmDialogViewModel::OnCancel);
}

void BuddyConfirmDialogViewModel::Open(const std::string& buddyName, std::function<void()> onOk,
                                       std::function<void()> onCancel) {
    // Name and callbacks are in place before the push, so the screen appears with its own data.
    // There is one set of them: opening the dialog again replaces the earlier callbacks.
    _buddyName = buddyName;
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
    RaiseAllPropertiesChanged();
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, true, true);
}

void BuddyConfirmDialogViewModel::SetBuddyName(std::string name) {
    _buddyName = std::move(name);
    // The title is made from the name, so it has to be announced along with it.
    RaiseAllPropertiesChanged();
}

std::string BuddyConfirmDialogViewModel::Title() const {
    // An empty name gives an empty title, rather than a question with a gap in it.
    if (_buddyName.empty()) return {};
    // Player names are escaped so that markup characters in them show as text. With the format
    // "Block {0}?" the name Ben gives "Block Ben?".
    return FormatShownText(TitleFormat(), Social::EscapeRichText(_buddyName));
}

// The parameter refers to _onOk or _onCancel itself, which Open assigns. Running the copy keeps
// the action intact even if it opens this dialog again.
void BuddyConfirmDialogViewModel::Close(const std::function<void()>& then) {
    const auto action = then;  // the pop may re-target the dialog
    // Popped before the action runs; otherwise a screen pushed by the action would be the one
    // removed.
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    // Either callback may be left empty; the dialog then just closes.
    if (action) action();
}

void BuddyConfirmDialogViewModel::OnOK() { Close(_onOk); }
void BuddyConfirmDialogViewModel::OnCancel() { Close(_onCancel); }

// ---- the block confirmation ----

void BlockUserDialogViewModel::OnCreated() {
    BuddyConfirmDialogViewModel::OnCreated();
    // Registered under the derived type, so that each ShowDialog finds its own dialog and not the
    // other one that shares the base.
    CommonServiceFactory::Register<BlockUserDialogViewModel>(*this);
}

void BlockUserDialogViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<BlockUserDialogViewModel>(*this);
    BuddyConfirmDialogViewModel::OnTeardown();
}

void BlockUserDialogViewModel::ShowDialog(const std::string& buddyName, std::function<void()> onOk,
                                          std::function<void()> onCancel) {
    // With no dialog registered nothing opens, and neither callback is called.
    if (auto* dialog = FindService<BlockUserDialogViewModel>()) dialog->Open(buddyName, std::move(onOk), std::move(onCancel));
}

std::string BlockUserDialogViewModel::TitleFormat() const {
    return GetLocalizedString("BlockUser", "Block {0}?", "The block confirmation's title");
}

// ---- the unblock confirmation ----

void UnblockUserDialogViewModel::OnCreated() {
    BuddyConfirmDialogViewModel::OnCreated();
    CommonServiceFactory::Register<UnblockUserDialogViewModel>(*this);
}

void UnblockUserDialogViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<UnblockUserDialogViewModel>(*this);
    BuddyConfirmDialogViewModel::OnTeardown();
}

void UnblockUserDialogViewModel::ShowDialog(const std::string& buddyName, std::function<void()> onOk,
                                            std::function<void()> onCancel) {
    // The counterpart of the block dialog's ShowDialog: same steps, but it looks up the unblock
    // dialog.
    if (auto* dialog = FindService<UnblockUserDialogViewModel>()) dialog->Open(buddyName, std::move(onOk), std::move(onCancel));
}

// Together with the registered type, this format is all that sets the unblock dialog apart; Title
// in the base fills in the name.
std::string UnblockUserDialogViewModel::TitleFormat() const {
    return GetLocalizedString("UnblockUser", "Unblock {0}?", "The unblock confirmation's title");
}

}  // namespace Zidavo::Client
