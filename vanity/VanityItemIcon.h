#pragma once
// The thumbnail of one vanity item, bound by its commodity key: the loading
// spinner until the item's large thumbnail arrives; an item the content
// manifest does not list keeps the spinner. Main thread.
#include <optional>
#include <string>

#include "engine/Reflection.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class VanityItemIcon : public KivoGUI::ViewModel {
    ENGINE_CLASS(VanityItemIcon, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<VanityItemIcon>& c);

    // `data` is the commodity key; data that is not text shows no item.
    void SetData(const Engine::Value& data) override;

    Engine::Value Texture() const { return _texture; }
    const std::optional<std::string>& CommodityKey() const { return _data; }

private:
    std::optional<std::string> _data;
    Engine::Value _texture;
};

}  // namespace Zidavo::Client
