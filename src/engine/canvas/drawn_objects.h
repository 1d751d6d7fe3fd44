// The walk of a canvas's drawn objects (Canvas::ForEachDrawnObject) from an
// object inside it: `from` and the active objects below it, depth first,
// leaving out nested canvases that are disabled or sort on their own. With
// `top`, `from` is the canvas's own object and its canvas does not stop the
// walk. Callbacks may not change the hierarchy.
#pragma once

#include <functional>

namespace engine {

class SceneObject;

void ForEachDrawnObjectFrom(SceneObject& from, bool top, const std::function<void(SceneObject&)>& enter,
                            const std::function<void(SceneObject&)>& leave);

}  // namespace engine
