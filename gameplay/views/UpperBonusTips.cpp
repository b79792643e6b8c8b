/*
 * Opens and closes the tip in answer to domain events and builds its sentence from two numbers the
 * derived class supplies. OnCreated makes the subscriptions, and the object holds them in a list.
 * Even the tip's own tap takes the event path instead of hiding it directly.
 */
#include "gameplay/views/UpperBonusTips.h"

#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

}  // namespace

void UpperBonusTipViewModel::Describe(Engine::ClassBuilder<UpperBonusTipViewModel>& c)
{
    using V = UpperBonusTipViewModel;
    // The names are what bindings look up; "ShowUpperBonusTip" must match the name raised by the
    // open and hide methods.
    c.Property("ShowUpperBonusTip", &V::ShowUpperBonusTip)
        .Property("UpperBonusTipDescription", &V::UpperBonusTipDescription)
        .Property("UpperScoreNeededForBonus", &V::UpperScoreNeededForBonus)
        .Property("UpperScoreBonus", &V::UpperScoreBonus)
        .Method("OnTap", &V::OnTap);
}

void UpperBonusTipViewModel::OnCreated()
{
    CommonGameboardViewModel::OnCreated();
    const Engine::Ref<UpperBonusTipViewModel> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::OpenUpperBonusTipEvent>([self](const E::OpenUpperBonusTipEvent& evt) {
        // A tip with _isTutorial false ignores a request whose IsTutorial is true, and the other
        // way round.
        if (self && evt.IsTutorial == self->_isTutorial) self->OpenUpperBonusTip();
    }));
    _subscriptions.push_back(
        DomainEvents::Subscribe<E::CloseUpperBonusTipEvent>([self](const E::CloseUpperBonusTipEvent& evt) {
            if (self && evt.IsTutorial == self->_isTutorial) self->HideUpperBonusTip();
        }));
    // No tutorial flag is compared here: the end of the tutorial hides either kind of tip.
    _subscriptions.push_back(DomainEvents::Subscribe<E::TutorialGameOverEvent>([self](const auto&) {
        if (self) self->HideUpperBonusTip();
    }));
}

std::string UpperBonusTipViewModel::UpperBonusTipDescription() const
{
    // The key has no English text of its own in the resources: this one stands in. [dc:upper-bonus-tip-english]
    const std::string format = GetLocalizedString("ScoreTipsDescriptionLeftSectionBonus",
                                                  "Score {0} or more in the upper section to earn {1} bonus points!", "");
    // With 63 needed and a bonus of 35 the text reads "Score 63 or more in the upper section to
    // earn 35 bonus points!".
    return FormatShownText(format, std::to_string(UpperScoreNeededForBonus()), std::to_string(UpperScoreBonus()));
}

void UpperBonusTipViewModel::OpenUpperBonusTip()
{
    // Set before the change is announced, so a listener that reads the getter gets the new value.
    _showUpperBonusTip = true;
    RaisePropertyChanged("ShowUpperBonusTip", true);
}

void UpperBonusTipViewModel::HideUpperBonusTip()
{
    _showUpperBonusTip = false;
    RaisePropertyChanged("ShowUpperBonusTip", false);
}

void UpperBonusTipViewModel::OnTap() { DomainEvents::Raise(E::CloseUpperBonusTipEvent(_isTutorial)); }

}  // namespace Zidavo::Client
