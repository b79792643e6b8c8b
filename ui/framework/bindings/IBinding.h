#pragma once

namespace KivoGUI {

class ViewModel;

// What value and command bindings share: finding their view model.
class IBinding {
public:
    virtual ~IBinding() = default;
    // Finds the view model (and, unless seekOnly, starts working with it);
    // nullptr when none fits.
    virtual ViewModel* Bind(bool seekOnly) = 0;
};

// How the first notification reads the first value.
enum class BindType { None = 0, Methods = 1, Property = 2 };

}  // namespace KivoGUI
