#pragma once
// VertexHelper: the mesh of one UI graphic while it is being built: a list of
// vertices and indexed triangles. Mesh effects read it as a triangle stream
// (three vertices per triangle, shared vertices repeated) and may replace it
// with another stream:
//
//   std::vector<UIVertex> stream;
//   vh.GetUIVertexStream(stream);   // 6 entries for a simple quad
//   ... rewrite positions ...
//   vh.Clear();
//   vh.AddUIVertexTriangleStream(stream);
#include <array>
#include <cstddef>
#include <vector>

#include "engine/ui/mesh/UIVertex.h"

namespace Engine::UI {

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    std::size_t CurrentVertCount() const { return vertices_.size(); }
    std::size_t CurrentIndexCount() const { return indices_.size(); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    // Indices into the vertices added so far.
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    const UIVertex& Vertex(std::size_t i) const { return vertices_.at(i); }
    void SetVertex(std::size_t i, const UIVertex& v) { vertices_.at(i) = v; }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    // The triangles expanded to a stream; `stream` is cleared first.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Appends the stream as unshared triangles (a trailing partial triangle is dropped).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // A quad of four corners (bottom-left, top-left, top-right, bottom-right)
    // as the two triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<UIVertex, 4>& corners);

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine::UI
