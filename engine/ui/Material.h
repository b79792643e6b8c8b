#pragma once
// Material: a shader found by name and its properties by id (see
// ShaderProperty::PropertyToID). Headless: properties are only kept, and the
// passes applied for immediate drawing are counted.
//
//   auto glare = std::make_shared<Engine::UI::Material>("UI/Glare");
//   glare->SetFloat(Engine::UI::ShaderProperty::PropertyToID("_Strength"), 2.0f);
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/controls/Assets.h"

namespace Engine::UI {

struct Material {
    Material() = default;
    explicit Material(std::string shader) : shaderName(std::move(shader)) {}

    std::shared_ptr<Texture2D> mainTexture;
    std::string shaderName;
    // The material's own name (the art's), apart from its shader's.
    std::string name;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vec4> vectors;
    void SetFloat(int id, float v) { floats[id] = v; }
    void SetVector(int id, Vec4 v) { vectors[id] = v; }
    float GetFloat(int id) const { auto it = floats.find(id); return it == floats.end() ? 0.0f : it->second; }
    Vec4 GetVector(int id) const { auto it = vectors.find(id); return it == vectors.end() ? Vec4{} : it->second; }
    bool HasProperty(int id) const { return floats.contains(id) || vectors.contains(id); }
    // Takes every property (and the main texture) of `other`; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other) {
        mainTexture = other.mainTexture;
        floats = other.floats;
        vectors = other.vectors;
    }
    // Makes pass `pass` current for immediate drawing; false for a pass the
    // shader does not have (headless shaders have one).
    bool SetPass(int pass) {
        if (pass != 0) return false;
        ++passesApplied;
        return true;
    }
    int passesApplied = 0;
};

}  // namespace Engine::UI
