#pragma once

#include <functional>
#include <map>
#include <memory>

// Scenes by build index. A builder makes a scene's objects under the (empty) scene root; loading
// replaces the current scene at the end of a frame, keeping the objects marked to survive loads.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int buildIndex, Builder builder);
    static void ClearRegistry();
    static bool IsRegistered(int buildIndex);

    class AsyncOperation {
    public:
        float progress() const { return progress_; }
        bool isDone() const { return done_; }

    private:
        friend class SceneManager;
        float progress_ = 0;
        bool done_ = false;
    };

    // Replaces the current scene at the end of this frame.
    static void LoadScene(int buildIndex);
    // Replaces the current scene without blocking the frame: progress rises over the next frames
    // and reaches 1 when the new scene is in place. Absent for an unknown index.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The build index of the scene in place; -1 before any.
    static int activeSceneIndex();
};
