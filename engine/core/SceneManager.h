#pragma once

#include "engine/core/SceneEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class World;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// The scenes of the build, in build-index order, each made by a builder function that creates its
// objects. A load takes effect at the end of the frame in which it was asked for; an asynchronous
// load one frame later.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(Log& log) : log_(log) {}

    // Gives the scene the next build index. A scene without a builder holds its index but is not
    // built yet: loading it is logged and changes nothing.
    void Register(std::string name, Builder builder = nullptr);
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    std::optional<int> BuildIndexOf(std::string_view name) const;
    const std::string& NameOf(int buildIndex) const { return scenes_.at(buildIndex).name; }
    bool IsBuilt(int buildIndex) const;

    // An unknown or unbuilt scene is logged and nothing is loaded; returns whether a load is due.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }

    // Invoked with the scene's name after its objects were created and woken.
    SceneEvent<const std::string&> sceneLoaded;

private:
    friend class World;
    struct Scene {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int buildIndex;
        int framesToWait;
        std::shared_ptr<AsyncOperation> operation;
    };

    // Called by the world at the end of each frame: the scene to load now, if any.
    std::optional<int> TakeDueLoad();
    void MarkLoaded(int buildIndex);

    Log& log_;
    std::vector<Scene> scenes_;
    std::optional<Pending> pending_;
    std::shared_ptr<AsyncOperation> loadedOperation_;
    std::string activeName_;
    int activeIndex_ = -1;
};

}  // namespace engine
