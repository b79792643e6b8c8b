/*
 * Keeps one batch store per World, made on first request, and fills it as Begin, Vertex and End
 * are called in turn.
 */
#include "engine/ui/LineDrawing.h"

#include <map>
#include <memory>

namespace Engine::UI {
namespace {
std::map<const World*, std::unique_ptr<LineBatches>>& PerWorld() {
    static std::map<const World*, std::unique_ptr<LineBatches>> perWorld;
    return perWorld;
}
}  // namespace

LineBatches& LineBatches::Of(const World& world) {
    auto& slot = PerWorld()[&world];
    if (!slot) slot = std::make_unique<LineBatches>();
    return *slot;
}

void LineBatches::ForgetWorld(const World& world) { PerWorld().erase(&world); }

bool LineBatches::Begin(Material& material, int pass) {
    if (open_) End();
    if (!material.SetPass(pass)) return false;
    // The start is stored as an index, which stays right when the vertex array reallocates; the
    // count stays 0 until End.
    batches_.push_back({&material, vertices_.size(), 0});
    open_ = true;
    return true;
}

void LineBatches::Vertex(Vec3 position) {
    if (open_) vertices_.push_back(position);
}

void LineBatches::End() {
    if (!open_) return;
    Batch& batch = batches_.back();
    std::size_t count = vertices_.size() - batch.firstVertex;
    // Of five vertices the fifth is popped and the count becomes 4, so the next batch starts at an
    // even offset.
    if (count % 2 != 0) {
        vertices_.pop_back();
        --count;
    }
    batch.vertexCount = count;
    open_ = false;
}

}  // namespace Engine::UI
