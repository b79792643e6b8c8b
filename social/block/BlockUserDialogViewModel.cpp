#include "social/block/BlockUserDialogViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "social/SocialSupport.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void BlockUserDialogViewModel::Describe(Engine::ClassBuilder<BlockUserDialogViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &BlockUserDialogViewModel::Title)
        .Property("BuddyName", &BlockUserDialogViewModel::BuddyName, &BlockUserDialogViewModel::SetBuddyName)
        .Method("OnOK", &BlockUserDialogViewModel::OnOK)
        .Method("OnCancel", &BlockUserDialogViewModel::OnCancel);
}

void BlockUserDialogViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<BlockUserDialogViewModel>(*this);
}

void BlockUserDialogViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<BlockUserDialogViewModel>(*this);
    ViewModel::OnTeardown();
}

void BlockUserDialogViewModel::ShowDialog(const std::string& buddyName, std::function<void()> onOk,
                                          std::function<void()> onCancel) {
    auto* dialog = FindService<BlockUserDialogViewModel>();
    if (!dialog) return;
    dialog->_buddyName = buddyName;
    dialog->_onOk = std::move(onOk);
    dialog->_onCancel = std::move(onCancel);
    dialog->RaiseAllPropertiesChanged();
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(dialog, true, true);
}

void BlockUserDialogViewModel::SetBuddyName(std::string name) {
    _buddyName = std::move(name);
    RaiseAllPropertiesChanged();
}

std::string BlockUserDialogViewModel::Title() const {
    if (_buddyName.empty()) return {};
    return FormatShownText(GetLocalizedString("BlockUser", "Block {0}?", "The block confirmation's title"),
                           Social::EscapeRichText(_buddyName));
}

void BlockUserDialogViewModel::Close(const std::function<void()>& then) {
    const auto action = then;  // the pop may re-target the dialog
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
    if (action) action();
}

void BlockUserDialogViewModel::OnOK() { Close(_onOk); }
void BlockUserDialogViewModel::OnCancel() { Close(_onCancel); }

}  // namespace Zidavo::Client
