#include "engine/anim/ShownForSeconds.h"

#include "engine/core/GameObject.h"

namespace engine {

void ShownForSeconds::OnEnable() {
    if (IsInvoking("Hide")) return;  // back from under a hidden parent: the notice goes on
    Invoke("Hide", seconds, [this] { gameObject().SetActive(false); });
}

void ShownForSeconds::OnDisable() {
    if (!gameObject().ActiveSelf()) CancelInvoke("Hide");
}

}  // namespace engine
