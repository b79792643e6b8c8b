#pragma once
// The confirmation before blocking a chat's opponent ("Block {0}?"): one
// registered dialog, pushed isolated over the screen that asks. OK and
// Cancel both close it, then run their action.
#include <functional>
#include <string>

#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class BlockUserDialogViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BlockUserDialogViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<BlockUserDialogViewModel>& c);

    // Nothing happens while no dialog is registered.
    static void ShowDialog(const std::string& buddyName, std::function<void()> onOk, std::function<void()> onCancel);

    const std::string& BuddyName() const { return _buddyName; }
    void SetBuddyName(std::string name);
    // Empty while no name is set.
    std::string Title() const;
    void OnOK();
    void OnCancel();

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    void Close(const std::function<void()>& then);

    std::string _buddyName;
    std::function<void()> _onOk, _onCancel;
};

}  // namespace Zidavo::Client
