/*
 * Exposes the renderer's sorting order to reflection as "sortingOrder".
 */
#include "engine/MeshRenderer.h"

#include "engine/Reflect.h"

namespace capy {

void MeshRenderer::Reflect(Reflector& r) { r.Field("sortingOrder", sortingOrder); }

} // namespace capy
