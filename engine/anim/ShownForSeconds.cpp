#include "engine/anim/ShownForSeconds.h"

#include "engine/core/GameObject.h"

namespace engine {

void ShownForSeconds::OnEnable() {
    // Shown again before it went: the notice starts over.
    CancelInvoke("Hide");
    Invoke("Hide", seconds, [this] { gameObject().SetActive(false); });
}

}  // namespace engine
