/*
 * Copies a bound view-model property onto a component of the same game object. On each match,
 * OnPreFirstNotify clears the old target and BindTarget looks for a new one, so the target is
 * settled before the first value is read and ReceiveValue writes to it. ViewModelDataBinding takes
 * the object's own ViewModel as target instead and hands it the value through SetData.
 */
#include "ui/framework/bindings/PropertyToPropertyBinding.h"

#include "engine/World.h"

namespace KivoGUI {

void PropertyToPropertyBinding::Reset() {
    targetViewModel_.Reset();
    targetProperty_ = nullptr;
}

const Engine::TypeInfo* PropertyToPropertyBinding::BoundTargetType() const {
    return targetViewModel_ ? &targetViewModel_->GetType() : nullptr;
}

void PropertyToPropertyBinding::OnPreFirstNotify(bool seekOnly) {
    PropertyBinding::OnPreFirstNotify(seekOnly);
    // Without this, a target left from an earlier match would make BindTarget report the new one
    // as a duplicate.
    Reset();
    BindTarget();
}

void PropertyToPropertyBinding::BindTarget() {
    Engine::Console& console = GetWorld().GetConsole();
    const Engine::PropertyInfo* source = TargetPropertyInfo();
    for (Engine::Component* c : GetGameObject().Components()) {
        // The source view model may sit on this same object; skipping it keeps the property from
        // being bound back to its own class.
        if (c == GetViewModel()) continue;
        const Engine::PropertyInfo* p = c->GetType().FindProperty(targetProperty);
        if (p == nullptr) continue;
        const std::string& className = c->GetType().Name();
        if (source == nullptr || p->Type() != source->Type()) {
            console.LogError("Property with matching name '" + targetProperty + "' on '" + className +
                                 "' found but types do not match.",
                             this);
        } else if (!p->CanWrite()) {
            console.LogError("Property with matching name '" + targetProperty + "' on '" + className +
                                 "' found but it has no public setter.",
                             this);
        } else if (targetViewModel_) {
            // The first eligible component in component order keeps the binding; later ones are
            // only logged.
            console.LogError("Duplicate property with matching name '" + targetProperty + "' found on '" + className +
                                 "', we already bound to property of the same name on '" +
                                 targetViewModel_->GetType().Name() + "'.",
                             this);
        } else {
            targetViewModel_ = c;
            targetProperty_ = p;
        }
    }
    if (!targetViewModel_)
        console.LogError("No eligible target property with name '" + targetProperty +
                             "' found on any script on this object.",
                         this);
}

void PropertyToPropertyBinding::ReceiveValue(const Engine::Value& val) {
    if (Engine::Component* target = targetViewModel_.Get(); target && targetProperty_) targetProperty_->Set(*target, val);
}

void ViewModelDataBinding::OnFirstFrame() {
    // Must come before the base call, which may already deliver the first value to ReceiveValue;
    // with no target yet, that value would be dropped.
    targetViewModel_ = GetComponent<ViewModel>();
    PropertyBinding::OnFirstFrame();
}

void ViewModelDataBinding::ReceiveValue(const Engine::Value& val) {
    if (ViewModel* target = targetViewModel_.Get()) target->SetData(val);
}

}  // namespace KivoGUI
