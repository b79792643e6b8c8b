/*
 * Controls the tip that opens on a score cell, with its submit button, and the strip below the
 * board's header. ShowScoreTip fills the tip's fields from the category and the board, then
 * DisplayTip announces the position and refreshes the bindings. Submission, layout, bonus-tip and
 * refresh events close it again. The sub-header holds no state of its own in this code: it works
 * out from the board and optional services whether to show the opponent's turn, the inventory or a
 * tournament name.
 */
#include "gameplay/views/SubmitToolViewModels.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/ISubHeaderTreeClimb.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;

}  // namespace

void GameboardSubmitToolViewModel::Describe(Engine::ClassBuilder<GameboardSubmitToolViewModel>& c)
{
    using V = GameboardSubmitToolViewModel;
    // The strings are the names that bindings use, so the RaisePropertyChanged calls below must
    // spell them the same way. The arrow's side is published as its integer value.
    c.Property("ArrowPosition", [](const V& v) { return static_cast<int>(v.ArrowPosition); })
        .Property("Category", [](const V& v) { return v.Category; })
        .Property("Description", [](const V& v) { return v.Description; })
        .Property("Score", [](const V& v) { return v.Score; })
        .Property("ShowDetails", [](const V& v) { return v.ShowDetails; })
        .Property("ShowScore", [](const V& v) { return v.ShowScore; })
        .Property("ShowTip", [](const V& v) { return v.ShowTip; })
        .Property("ShowSubmit", [](const V& v) { return v.ShowSubmit; })
        .Property("EnableSubmit", &V::EnableSubmit)
        .Property("ShowTopArrow", &V::ShowTopArrow)
        .Property("ShowBottomArrow", &V::ShowBottomArrow)
        .Property("MessageText", &V::MessageText)
        .Property("ShowMessage", &V::ShowMessage)
        .Property("IsSoloGameMode", &V::IsSoloGameMode)
        .Method("SubmitTurn", &V::SubmitTurn)
        .Method("Hide", &V::Hide);
}

void GameboardSubmitToolViewModel::OnCreated()
{
    CommonGameboardViewModel::OnCreated();
    // The score cells take the tool from the registry as their tip.
    if (!CommonServiceFactory::ServiceExists<GameboardSubmitToolViewModel>()) {
        CommonServiceFactory::Register<GameboardSubmitToolViewModel>(*this);
        // Remembers that this instance made the registration, so that teardown does not remove an
        // entry belonging to another one.
        _registered = true;
    }
    LoadPreferences();
}

void GameboardSubmitToolViewModel::OnTeardown()
{
    if (_registered) CommonServiceFactory::Unregister<GameboardSubmitToolViewModel>(*this);
    _registered = false;
    CommonGameboardViewModel::OnTeardown();
}

void GameboardSubmitToolViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    const Engine::Ref<GameboardSubmitToolViewModel> self(this);
    Follow<E::PlayerPrefChangedEvent>([self](const E::PlayerPrefChangedEvent& evt) {
        // Only the stored flag changes here. A tip already open keeps its details until
        // ShowScoreTip runs again.
        if (self && evt.PreferenceChanged == ScoreTipsPreference) self->LoadPreferences();
    });
    Follow<E::ToggleSubmitToolEvent>([self](const E::ToggleSubmitToolEvent& evt) {
        // Only the request to hide is acted on. Showing needs a category and a target, which this
        // event is not asked for here, so it goes through ShowScoreTip.
        if (self && !evt.shouldDisplay) self->Hide();
    });
    Follow<E::TurnSubmitStartEvent>([self](const auto&) {
        // EnableSubmit is computed from the board and not stored, so the button learns of a change
        // only when it is raised, here and again when the submission ends.
        if (self) self->RaisePropertyChanged("EnableSubmit", self->EnableSubmit());
    });
    Follow<E::TurnSubmitEndEvent>([self](const auto&) {
        if (!self) return;
        RaiseToggleSubmitTool(false);
        // Tested a second time because the call above may run other code, after which this object
        // need not exist any more.
        if (self) self->RaisePropertyChanged("EnableSubmit", self->EnableSubmit());
    });
    Follow<E::OpenUpperBonusTipEvent>([self](const E::OpenUpperBonusTipEvent& evt) {
        if (!self || !self->IsActiveEnabled() || evt.IsTutorial) return;
        self->Hide();
        // The selection is cleared along with the tip, so no category stays selected without its
        // submit button. The layout handler below does the same. An inactive tool and the
        // tutorial's bonus tip leave both alone.
        if (Gameboard* board = self->Board()) board->ClearSelectedRollCategory();
    });
    Follow<E::GameboardLayoutChangedEvent>([self](const auto&) {
        if (!self || !self->IsActiveEnabled()) return;
        self->Hide();
        if (Gameboard* board = self->Board()) board->ClearSelectedRollCategory();
    });
}

// Every refresh closes the tip, whatever its context, because the texts and ShowSubmit were worked
// out for the board as it was before.
void GameboardSubmitToolViewModel::OnGameboardRefreshed(GameDataUpdateContext) { Hide(); }

void GameboardSubmitToolViewModel::LoadPreferences()
{
    // Stored as 1 or 0; on by default.
    Engine::World* world = Engine::World::Current();
    // Without a current world there are no preferences to read, and the tips count as enabled.
    _scoreTipsEnabled = !world || world->GetPrefs().GetInt(ScoreTipsPreference, 1) != 0;
}

void GameboardSubmitToolViewModel::ShowScoreTip(RollCategory rollCategory, Engine::UI::RectTransform* target,
                                                ArrowLocation arrowLocation)
{
    _forceHideMessage = false;
    TippedCategory = rollCategory;
    const Gameboard* board = Board();
    // Worked out once when the tip opens. It is false without a board or when the category already
    // has a score, and MessageText() relies on it.
    ShowSubmit = board && !board->HasDevicePlayerScore(rollCategory);
    ShowDetails = _scoreTipsEnabled;
    // With score tips switched off the tool still opens for its submit button. The texts then keep
    // their earlier values, and ShowDetails tells the bindings not to show them.
    if (_scoreTipsEnabled) {
        Category = RollCategoryLocalizedNames::GetLocalizedName(rollCategory);
        Description = RollCategoryLocalizedNames::GetLocalizedTooltipDescription(rollCategory);
        Score = RollCategoryLocalizedNames::GetLocalizedTooltipScore(rollCategory);
        ShowScore = true;
    }
    // Has to come last, as it raises all properties and the bindings read the fields set above.
    DisplayTip(target, arrowLocation);
}

Engine::UI::Vec3 GameboardSubmitToolViewModel::TipAnchor(Engine::UI::Vec3 position, float height,
                                                         ArrowLocation arrowLocation)
{
    // Bottom moves the anchor up by a fifth of the target's height, Top moves it down by two
    // fifths. For a target at y 300 with height 100 this gives 320 and 260.
    const float y = arrowLocation == ArrowLocation::Bottom ? position.y + 0.2f * height : position.y - 0.4f * height;
    return {position.x, y, position.z};
}

void GameboardSubmitToolViewModel::DisplayTip(Engine::UI::RectTransform* target, ArrowLocation arrowLocation)
{
    ArrowPosition = arrowLocation;
    // A cell without a target still opens its tip, only without a place.
    if (target) {
        const Engine::Vec2 position = target->GetGameObject().GetTransform().Position();
        E::ScoreTipsDisplayedEvent displayed;
        displayed.DisplayAboveTarget = arrowLocation == ArrowLocation::Bottom;
        displayed.TargetPosition = TipAnchor({position.x, position.y, 0.0f}, target->Size().y, arrowLocation);
        displayed.IsSoloGameMode = IsSoloGameMode();
        // Sent before the tip becomes visible, so that ScoreTip can place the balloon first.
        DomainEvents::Raise(displayed);
    }
    RaiseToggleSubmitTool(true);
    // Set after both notifications, so a handler that calls Hide() during them does not keep the
    // tip from opening.
    ShowTip = true;
    RaiseAllPropertiesChanged();
}

void GameboardSubmitToolViewModel::Hide()
{
    // Only the visibility changes. The category, texts and ShowSubmit stay as they were, and
    // hiding a hidden tip just repeats the notification.
    ShowTip = false;
    RaisePropertyChanged("ShowTip", false);
}

void GameboardSubmitToolViewModel::SubmitTurn()
{
    Gameboard* board = Board();
    // The tool is told to close only if the board accepts the turn. After a refusal the tip stays
    // open and the player can try again.
    if (board && board->TrySubmitTurn(false)) RaiseToggleSubmitTool(false);
}

bool GameboardSubmitToolViewModel::EnableSubmit() const
{
    const Gameboard* board = Board();
    // Needs a rolled turn with no submission under way, which blocks a second tap while the first
    // is being sent.
    return board && board->HasRolled() && !board->IsSubmittingTurn();
}

std::string GameboardSubmitToolViewModel::MessageText() const
{
    const Gameboard* board = Board();
    // The order of the tests decides which reason is shown. A category that already has a score
    // reads as committed even during the opponent's turn, and the hint to roll appears only on the
    // player's own turn. An empty result means there is nothing to explain.
    if (_forceHideMessage) return {};
    if (!ShowSubmit)
        return GetLocalizedString("ScoreTipsCombinationCommitted", "*Combination committed!",
                                  "Text displayed on the score tips when the combination has already been chosen");
    if (!board || !board->IsPlayerTurn())
        return GetLocalizedString("ScoreTipsOpponentTurn", "*Opponent's turn",
                                  "Text displayed on the score tips when it's the opponent's turn");
    if (!board->HasRolled())
        return GetLocalizedString("ScoreTipsRollFirst", "*Roll your dice first",
                                  "Text displayed on the score tips when dice haven't been rolled yet");
    return {};
}

bool GameboardSubmitToolViewModel::IsSoloGameMode() const { return Board() && Board()->IsSoloGameMode(); }

// ---------------------------------------------------------------- sub-header

void GameboardSubHeaderViewModel::Describe(Engine::ClassBuilder<GameboardSubHeaderViewModel>& c)
{
    using V = GameboardSubHeaderViewModel;
    c.Property("ShowOpponentTurn", &V::ShowOpponentTurn)
        .Property("ShowInventory", &V::ShowInventory)
        .Property("ShowTournamentName", &V::ShowTournamentName)
        .Property("ShowDefault", &V::ShowDefault)
        .Property("ShowDefaultBackground", &V::ShowDefaultBackground)
        .Property("SubheaderBackgroundColor", &V::SubheaderBackgroundColor)
        .Property("SubheaderBackgroundKey", &V::SubheaderBackgroundKey)
        .Property("Inventory", &V::Inventory)
        .Property("IsTreeClimb", &V::IsTreeClimb)
        .Property("TreeClimbImage", &V::TreeClimbImage)
        .Property("TournamentName", &V::TournamentName)
        .Method("OnInventoryTapped", &V::OnInventoryTapped);
}

void GameboardSubHeaderViewModel::OnLoaded()
{
    CommonGameboardViewModel::OnLoaded();
    Follow<E::NewDevicePlayerRollEvent>([self = Engine::Ref<GameboardSubHeaderViewModel>(this)](const auto&) {
        // A roll can change what the strip has to show, and its properties are all computed on
        // demand, so they are raised together.
        if (self) self->RaiseAllPropertiesChanged();
    });
}

bool GameboardSubHeaderViewModel::ShowOpponentTurn() const
{
    const Gameboard* board = Board();
    // Solo games and finished games never show the opponent's turn, whoever is marked as next.
    return board && !board->IsPlayerTurn() && !board->IsSoloGameMode() && !board->IsGameOver();
}

bool GameboardSubHeaderViewModel::ShowInventory() const
{
    const Gameboard* board = Board();
    return board && (board->IsBonusRollAvailable() || board->IsTripleReplayAvailable());
}

bool GameboardSubHeaderViewModel::ShowTournamentName() const
{
    const Gameboard* board = Board();
    if (!board || !board->IsSoloGameMode()) return false;
    // ShowOpponentTurn() is already false in a solo game, so at this point the inventory alone
    // decides.
    return !ShowInventory() && !ShowOpponentTurn();
}

std::string GameboardSubHeaderViewModel::SubheaderBackgroundKey() const
{
    // The opponent's turn takes precedence: if a bonus roll is available at the same time, the
    // strip still gets the opponent's colour.
    if (ShowOpponentTurn()) return OpponentSubheaderColor;
    if (ShowInventory()) return InventorySubheaderColor;
    return DefaultSubheaderColor;
}

std::string GameboardSubHeaderViewModel::SubheaderBackgroundColor() const
{
    return BoardScreenPorts().Vanity.ThemeColor(SubheaderBackgroundKey());
}

std::string GameboardSubHeaderViewModel::Inventory() const
{
    const Gameboard* board = Board();
    const std::string commodity = board ? board->GetReRollCostCommodity() : std::string();
    const IGameplayInventory* inventory = FindService<IGameplayInventory>();
    // Without a board the commodity is an empty string, and without the inventory service the
    // quantity is 0. Owning three gives the sprite tag, a space and then 3.
    return CommoditySpriteTag(commodity) + " " + std::to_string(inventory ? inventory->OwnedQuantity(commodity) : 0);
}

bool GameboardSubHeaderViewModel::IsTreeClimb() const
{
    // The inventory displaces the tree-climb display, as it does the tournament name.
    return Board() && Board()->GameType() == GameType::TreeClimb && !ShowInventory();
}

std::string GameboardSubHeaderViewModel::TournamentName() const
{
    const Gameboard* board = Board();
    if (!board) return {};
    const GameType type = board->GameType();
    if (type == GameType::Tournament || type == GameType::FastPlay) return board->TournamentName();
    // A tree-climb game names its tree unless the event's header image stands for it.
    const auto* treeClimb = FindService<ISubHeaderTreeClimb>();
    // The name and the image exclude each other: when LobbyHeaderImage() returns a picture, the
    // name stays empty and TreeClimbImage() supplies the picture. Without the service both are
    // empty.
    if (type == GameType::TreeClimb && treeClimb && !treeClimb->LobbyHeaderImage()) return treeClimb->CurrentTreeName();
    return {};
}

SpritePtr GameboardSubHeaderViewModel::TreeClimbImage() const
{
    const auto* treeClimb = FindService<ISubHeaderTreeClimb>();
    // The game type is not checked here, so a picture can come back in other games too.
    // IsTreeClimb() is the property that tells them apart.
    return treeClimb ? treeClimb->LobbyHeaderImage() : nullptr;
}

void GameboardSubHeaderViewModel::OnInventoryTapped()
{
    // When no inventory service is found, the tap does nothing.
    if (IGameplayInventory* inventory = FindService<IGameplayInventory>())
        inventory->ShowStorefrontPopup("Gameboard");
}

}  // namespace Zidavo::Client
