#include "gameplay/legacy/PlayerRollsViewModel.h"

#include "core/events/DomainEvents.h"

namespace Zidavo::Client {

void PlayerRollsViewModel::Describe(Engine::ClassBuilder<PlayerRollsViewModel>& c)
{
    c.Property("DieTexture1", [](const PlayerRollsViewModel& v) { return v.DieTexture(0); })
        .Property("DieTexture2", [](const PlayerRollsViewModel& v) { return v.DieTexture(1); })
        .Property("DieTexture3", [](const PlayerRollsViewModel& v) { return v.DieTexture(2); })
        .Property("DieTexture4", [](const PlayerRollsViewModel& v) { return v.DieTexture(3); })
        .Property("DieTexture5", [](const PlayerRollsViewModel& v) { return v.DieTexture(4); })
        // The binding surface has a sixth texture; the rows hold five dice, so it shows none.
        .Property("DieTexture6", [](const PlayerRollsViewModel&) { return SpritePtr(); })
        .Method("PlayerRolled", [](PlayerRollsViewModel& v, Engine::Value message) {
            if (const auto evt = message.TryAs<std::shared_ptr<PlayerRolledEvent>>(); evt && *evt) v.PlayerRolled(**evt);
        });
}

void PlayerRollsViewModel::OnCreated()
{
    ViewModel::OnCreated();
    if (_isDevicePlayer) {
        const Engine::Ref<PlayerRollsViewModel> self(this);
        RegisterVersionChangeHandler<PlayerHeldDiceChangedEvent>([self](const PlayerHeldDiceChangedEvent& evt) {
            if (!self || evt.isTutorial != self->_isTutorial) return;
            self->_diceHeld = evt.DiceHeld;
            self->RaiseAllPropertiesChanged();
        });
    }
}

void PlayerRollsViewModel::OnActivated()
{
    ViewModel::OnActivated();
    _isFirstRoll = true;
}

SpritePtr PlayerRollsViewModel::DieTexture(int index) const
{
    if (!_dieSkin || index < 0 || index >= 5) return nullptr;
    const int face = _rolls[static_cast<size_t>(index)];
    if (face < 1 || face > 6) return nullptr;
    const auto f = static_cast<size_t>(face - 1);
    return _diceHeld[static_cast<size_t>(index)] ? _dieSkin->HeldFaces[f] : _dieSkin->Faces[f];
}

void PlayerRollsViewModel::PlayerRolled(const PlayerRolledEvent& evt)
{
    if (evt.IsDevicePlayer != _isDevicePlayer) return;
    _dieSkin = evt.DieSkin;
    _rolls = evt.Rolls;
    if (_isFirstRoll || !GetGameObject().ActiveInHierarchy() || _rerollDelaySeconds == 0.0f) RaiseAllPropertiesChanged();
    else StartRoutine(RaiseAllPropertiesChangedDeferred());
    if (!evt.SkipAnimation)
        for (int i = 0; i < 5; ++i)
            if (!_diceHeld[static_cast<size_t>(i)]) RaiseTrigger("Roll" + std::to_string(i));
    _isFirstRoll = false;
}

Engine::Routine PlayerRollsViewModel::RaiseAllPropertiesChangedDeferred()
{
    co_await Engine::WaitSeconds(_rerollDelaySeconds);
    RaiseAllPropertiesChanged();
}

}  // namespace Zidavo::Client
