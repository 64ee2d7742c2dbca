/*
 * Passes one flag to the arrow and then to each model in turn.
 */
#include "game/vehicle/EnableEffect.h"

namespace trailbus {

void EnableEffect::ManageFinishEffect(bool show) {
    if (Arrow) Arrow->SetActive(show);
    for (const engine::Ref<engine::GameObject>& model : Model) {
        if (model) model->SetActive(show);
    }
}

}  // namespace trailbus
