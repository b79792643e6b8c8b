#pragma once
// The data types a view model's SetData accepts, declared as a mark on the
// view-model class; the mixed collection binding picks item templates by it.
//
//   static void Describe(Engine::ClassBuilder<GameCellViewModel>& c) {
//       c.Mark<KivoGUI::SupportedDataTypes>(std::vector<std::type_index>{typeid(GameSummary)});
//   }
#include <typeindex>
#include <vector>


namespace KivoGUI {

struct SupportedDataTypes {
    explicit SupportedDataTypes(std::vector<std::type_index> types = {}) : bindingTypes(std::move(types)) {}
    std::vector<std::type_index> bindingTypes;
};

}  // namespace KivoGUI
