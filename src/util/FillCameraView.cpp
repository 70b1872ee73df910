#include "util/FillCameraView.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

namespace capy {

void FillCameraView::Reflect(Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
}

void FillCameraView::Update() {
    const Camera* camera = Camera::main();
    if (!camera || width <= 0 || height <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    // Covers the view and keeps the picture's proportions; a wider screen crops its top and bottom.
    const float scale = std::max(viewHeight / height, viewWidth / width);
    transform().SetLocalScale({scale, scale, 1});
}

} // namespace capy
