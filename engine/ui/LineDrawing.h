#pragma once
// Immediate-mode line drawing, for components that draw after a camera has
// rendered (Camera::PostRender): each batch applies a material's pass and
// draws the segments given between Begin and End, two vertices a segment.
//
//   Engine::UI::LineBatches& lines = Engine::UI::LineBatches::Of(GetWorld());
//   lines.Begin(*material);   // applies the material's first pass
//   lines.Vertex(from);
//   lines.Vertex(to);
//   lines.End();
//
// Headless: the batches of the frame are kept until the next frame's cameras
// draw (tests read them after World::Step); their storage is reused, so
// drawing allocates nothing once it has grown.
#include <cstddef>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/ui/Vec3.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class LineBatches {
public:
    struct Batch {
        const Material* material = nullptr;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
    };

    static LineBatches& Of(const World& world);
    static void ForgetWorld(const World& world);

    // A batch of line segments drawn with `material`'s pass; false (and
    // nothing drawn) for a pass the material has not.
    bool Begin(Material& material, int pass = 0);
    void Vertex(Vec3 position);
    // Closes the batch; a trailing vertex without its pair is dropped.
    void End();

    // The frame's batches, in drawing order.
    const std::vector<Batch>& Batches() const { return batches_; }
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    // Forgets the last frame's lines (the frame loop, before the cameras draw).
    void Clear() {
        batches_.clear();
        vertices_.clear();
        open_ = false;
    }

private:
    std::vector<Batch> batches_;
    std::vector<Vec3> vertices_;
    bool open_ = false;
};

}  // namespace Engine::UI
