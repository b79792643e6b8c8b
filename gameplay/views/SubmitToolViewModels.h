/*
 * Declares two view models that scene bindings read by property. The first keeps the balloon's
 * state in plain fields and derives the rest (arrows, message, submit button) from them through
 * const getters. The second declares no state of its own and answers each question when asked, so
 * its getters depend on one another rather than on an order of calls.
 */
#pragma once
// The score-tip balloon with the play button (the submit tool), and the
// sub-header under the board's header.

#include <string>

#include "engine/ui/Vec3.h"
#include "gameplay/views/CommonGameboardViewModel.h"
#include "gameplay/views/ScoreCardViewModels.h"

namespace Zidavo::Client {

class GameboardSubmitToolViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(GameboardSubmitToolViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* ScoreTipsPreference = "EnableScoreTips";
    static void Describe(Engine::ClassBuilder<GameboardSubmitToolViewModel>& c);

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

    // Callers give the category, the rect to point at and the arrow side; DisplayTip takes the
    // same last two without a category.
    void ShowScoreTip(RollCategory rollCategory, Engine::UI::RectTransform* target, ArrowLocation arrowLocation);
    void DisplayTip(Engine::UI::RectTransform* target, ArrowLocation arrowLocation);
    void Hide();
    void LoadPreferences();
    void SubmitTurn();

    // The anchor of the balloon for a target at `position` of height `height`.
    static Engine::UI::Vec3 TipAnchor(Engine::UI::Vec3 position, float height, ArrowLocation arrowLocation);

    // Starts at Top, so ShowTopArrow is already true before a tip has been placed. One field
    // drives both arrow getters, so they can't both be true.
    ArrowLocation ArrowPosition = ArrowLocation::Top;
    std::string Category, Description, Score;
    bool ShowDetails = false;
    bool ShowScore = false;
    bool ShowTip = false;
    bool ShowSubmit = false;
    // Ones is only the starting value; this field alone does not tell whether a tip was ever asked
    // for.
    RollCategory TippedCategory = RollCategory::Ones;
    bool EnableSubmit() const;
    bool ShowTopArrow() const { return ArrowPosition == ArrowLocation::Top; }
    bool ShowBottomArrow() const { return ArrowPosition == ArrowLocation::Bottom; }
    std::string MessageText() const;
    // Builds the whole text just to test it, so an empty text is the one sign for "no message".
    bool ShowMessage() const { return !MessageText().empty(); }
    bool IsSoloGameMode() const;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    // Starts on, so tips count as enabled until something turns them off.
    bool _scoreTipsEnabled = true;
    bool _forceHideMessage = false;
    bool _registered = false;
};

class GameboardSubHeaderViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(GameboardSubHeaderViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* OpponentSubheaderColor = "BVThemeGameboardSubHeaderAlternateBackground";
    static constexpr const char* InventorySubheaderColor = "BVThemeGameboardSubHeaderInventoryBackground";
    static constexpr const char* DefaultSubheaderColor = "BVThemeGameboardSubHeaderBackground";
    static void Describe(Engine::ClassBuilder<GameboardSubHeaderViewModel>& c);

    void OnLoaded() override;

    bool ShowOpponentTurn() const;
    bool ShowInventory() const;
    bool ShowTournamentName() const;
    // The case left over when none of the three special headers applies.
    bool ShowDefault() const { return !ShowOpponentTurn() && !ShowInventory() && !ShowTournamentName(); }
    // Depends on the opponent's turn alone. With the inventory shown on the player's own turn,
    // ShowDefault is false while this is still true.
    bool ShowDefaultBackground() const { return !ShowOpponentTurn(); }
    // The theme colour key in use and its colour.
    std::string SubheaderBackgroundKey() const;
    std::string SubheaderBackgroundColor() const;
    std::string Inventory() const;
    bool IsTreeClimb() const;
    // The tree-climb event's header image while it has one, else none.
    SpritePtr TreeClimbImage() const;
    std::string TournamentName() const;
    void OnInventoryTapped();
};

}  // namespace Zidavo::Client
