#pragma once
// Building a UI graphic's mesh on demand. The toolkit here is headless, so the
// mesh is made when someone asks for it (a test, a renderer) rather than each
// frame: the base mesh is the quad of the graphic's rectangle, tinted with its
// colour, with texture coordinates 0..1; then the mesh effects on its object
// rewrite it.
//
//   Engine::UI::VertexHelper vh = Engine::UI::GraphicMesh::Build(image);
//   std::vector<Engine::UI::UIVertex> stream;  vh.GetUIVertexStream(stream);
#include "engine/ui/mesh/VertexHelper.h"

namespace Engine::UI {

class Graphic;

namespace GraphicMesh {

// The graphic's own mesh (Graphic::OnPopulateMesh; the quad of its rectangle
// in its local space unless the graphic draws another shape).
void PopulateBase(Graphic& graphic, VertexHelper& vh);
// Runs the enabled mesh effects of the graphic's object on `vh`, in order.
void ApplyEffects(Graphic& graphic, VertexHelper& vh);
// PopulateBase, then ApplyEffects.
VertexHelper Build(Graphic& graphic);

}  // namespace GraphicMesh
}  // namespace Engine::UI
