#pragma once
// The chat bubble of a wagering game on the PvP board: the board shows it
// (once until it is discarded) and discards it; "IsBubbleActive" is announced
// on every change, and showing it plays its "TransitionIn" trigger.
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class PvpWageringBubbleViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PvpWageringBubbleViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PvpWageringBubbleViewModel>& c)
    {
        c.Property("IsBubbleActive", &PvpWageringBubbleViewModel::IsBubbleActive);
    }
    bool IsBubbleActive() const { return _isBubbleActive; }
    void SetIsBubbleActive(bool active)
    {
        if (active == _isBubbleActive) return;
        _isBubbleActive = active;
        RaisePropertyChanged("IsBubbleActive", active);
    }
    void Show()
    {
        if (_isBubbleActive) return;
        SetIsBubbleActive(true);
        RaiseTrigger("TransitionIn");
    }

private:
    bool _isBubbleActive = false;
};

}  // namespace Zidavo::Client
