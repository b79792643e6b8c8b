#pragma once
// The confirmations before blocking ("Block {0}?") and unblocking
// ("Unblock {0}?") a player: each one registered dialog, pushed isolated over
// the screen that asks, going back allowed. OK and Cancel both close it,
// then run their action. Chats ask the block dialog; nothing asks the
// unblock one yet (the block list's rows unblock at once).
//
//   BlockUserDialogViewModel::ShowDialog("bob", [] { /* block */ }, nullptr);
#include <functional>
#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BuddyConfirmDialogViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BuddyConfirmDialogViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BuddyConfirmDialogViewModel>& c);

    const std::string& BuddyName() const { return _buddyName; }
    void SetBuddyName(std::string name);
    // Empty while no name is set.
    std::string Title() const;
    const std::function<void()>& OnOkCallback() const { return _onOk; }
    const std::function<void()>& OnCancelCallback() const { return _onCancel; }
    void OnOK();
    void OnCancel();

protected:
    // Stores the name and actions, announces them and pushes the dialog.
    void Open(const std::string& buddyName, std::function<void()> onOk, std::function<void()> onCancel);
    virtual std::string TitleFormat() const = 0;

private:
    void Close(const std::function<void()>& then);

    std::string _buddyName;
    std::function<void()> _onOk, _onCancel;
};

class BlockUserDialogViewModel : public BuddyConfirmDialogViewModel {
    ENGINE_CLASS(BlockUserDialogViewModel, BuddyConfirmDialogViewModel)
public:
    static void Describe(Engine::ClassBuilder<BlockUserDialogViewModel>& c) { c.Namespace("Zidavo.Client"); }
    // Nothing happens while no dialog is registered.
    static void ShowDialog(const std::string& buddyName, std::function<void()> onOk, std::function<void()> onCancel);

protected:
    void OnCreated() override;
    void OnTeardown() override;
    std::string TitleFormat() const override;
};

class UnblockUserDialogViewModel : public BuddyConfirmDialogViewModel {
    ENGINE_CLASS(UnblockUserDialogViewModel, BuddyConfirmDialogViewModel)
public:
    static void Describe(Engine::ClassBuilder<UnblockUserDialogViewModel>& c) { c.Namespace("Zidavo.Client"); }
    // Nothing happens while no dialog is registered.
    static void ShowDialog(const std::string& buddyName, std::function<void()> onOk, std::function<void()> onCancel);

protected:
    void OnCreated() override;
    void OnTeardown() override;
    std::string TitleFormat() const override;
};

}  // namespace Zidavo::Client
