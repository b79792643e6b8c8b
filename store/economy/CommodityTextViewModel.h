#pragma once
// A small prize cell: a text, a quantity and a picture (the rewards of a
// rematch offer and similar lists). The picture is the commodity's static
// picture, or one downloaded from the prize's address when it names no
// commodity (through ICommodityPictures; none without it).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

struct CommodityText {
    std::string text;
    int32_t quantity = 0;
    std::optional<std::string> commodityKey;
    std::string url;
};

class CommodityTextViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommodityTextViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CommodityTextViewModel>& c);

    using KivoGUI::ViewModel::SetData;
    void SetData(const CommodityText& data);
    const std::string& PrizeText() const { return _prizeText; }
    const std::string& PrizeQuantity() const { return _prizeQuantity; }
    const Engine::Value& PrizeImage() const { return _prizeImage; }
    const CommodityText& Data() const { return _data; }

private:
    CommodityText _data;
    std::string _prizeText;
    std::string _prizeQuantity;
    Engine::Value _prizeImage;
};

}  // namespace Zidavo::Client
