#pragma once
// The store's promotions and two of its layout bindings.
//
// StorePromoMarqueeViewModel: the carousel above the storefront, filled
// with the listings of the storefront "StoreBanner" once the purchase
// manager is initialised (one StorePromoBannerViewModel per listing, which
// buys its listing when tapped).
// StoreCardViewCollectionBinding: the storefront's cards in two columns of
// balanced height (a sale card counts twice).
// StoreOverlayPositionBinding: moves an overlay (the vanity information
// popup) to a bound point.
//
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "store/catalogue/StoreListing.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class StorePromoMarqueeViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StorePromoMarqueeViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorePromoMarqueeViewModel>& c);

    std::vector<Engine::Value> StorePromos() const;
    const std::vector<std::shared_ptr<StoreListing>>& Promos() const { return _promos; }
    // The promotions have been taken from the catalogue (after the purchase
    // manager became ready).
    bool IsFilled() const { return _filled; }

protected:
    void OnFirstFrame() override;

private:
    static Engine::Routine FillWhenReady(Engine::Ref<StorePromoMarqueeViewModel> self);
    std::vector<std::shared_ptr<StoreListing>> _promos;
    bool _filled = false;
};

class StorePromoBannerViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StorePromoBannerViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<StorePromoBannerViewModel>& c);

    void SetData(const Engine::Value& data) override;
    std::string Title() const;
    void OnClickPromo();
    const std::shared_ptr<StoreListing>& Listing() const { return _listing; }

private:
    std::shared_ptr<StoreListing> _listing;
};

class StoreCardViewCollectionBinding : public KivoGUI::CollectionBinding {
    ENGINE_CLASS(StoreCardViewCollectionBinding, KivoGUI::CollectionBinding)
public:
    // Settings: the two column containers.
    Engine::Ref<Engine::GameObject> firstColumn;
    Engine::Ref<Engine::GameObject> secondColumn;

    void ResetColumnsValues();
    int FirstColumnScore() const { return _firstColumnScore; }
    int SecondColumnScore() const { return _secondColumnScore; }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void ReceiveValue(const Engine::Value& val) override;
    void SetParent(Engine::GameObject& row, const Engine::Value& element) override;

private:
    int _firstColumnScore = 0;
    int _secondColumnScore = 0;
};

class StoreOverlayPositionBinding : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(StoreOverlayPositionBinding, KivoGUI::PropertyBinding)
public:
    void ReceiveValue(const Engine::Value& val) override;
};

}  // namespace Zidavo::Client
