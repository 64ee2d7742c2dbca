/*
 * Holds at most one pending scene load. LoadScene only checks and records a request, replacing an
 * earlier one; TakeDueLoad later hands the index to the world, and MarkLoaded records the active
 * scene and completes the asynchronous operation, if there is one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

bool SceneManager::LoadScene(std::string_view name) {
    std::optional<int> index = BuildIndexOf(name);
    if (!index) {
        log_.Errorf("Scene '{}' is not in the build; nothing was loaded", name);
        return false;
    }
    return LoadScene(*index);
}

bool SceneManager::IsBuilt(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() &&
           scenes_[buildIndex].builder != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log_.Errorf("No scene has build index {}; nothing was loaded", buildIndex);
        return false;
    }
    if (!IsBuilt(buildIndex)) {
        log_.Errorf("Scene '{}' is not built yet; nothing was loaded", scenes_[buildIndex].name);
        return false;
    }
    pending_ = Pending{buildIndex, 0, nullptr};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    // Success guarantees that pending_ is set. On failure the returned operation stays at progress
    // 0 and never becomes done.
    if (LoadScene(name)) {
        pending_->framesToWait = 1;
        pending_->operation = operation;
        operation->progress = 0.5f;
    }
    return operation;
}

std::optional<int> SceneManager::TakeDueLoad() {
    if (!pending_) return std::nullopt;
    // With framesToWait at 1, the first call only counts down and the second returns the index.
    if (pending_->framesToWait > 0) {
        --pending_->framesToWait;
        return std::nullopt;
    }
    int index = pending_->buildIndex;
    // Kept outside pending_ so MarkLoaded can still complete it if another load is requested in
    // between.
    loadedOperation_ = std::move(pending_->operation);
    pending_.reset();
    return index;
}

void SceneManager::MarkLoaded(int buildIndex) {
    activeIndex_ = buildIndex;
    activeName_ = scenes_[buildIndex].name;
    if (loadedOperation_) {
        loadedOperation_->progress = 1.0f;
        loadedOperation_->isDone = true;
        loadedOperation_.reset();
    }
}

}  // namespace engine
