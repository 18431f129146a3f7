#include "platform/scene_manager.h"

#include "platform/console.h"
#include "platform/engine.h"

namespace {
struct State {
    std::map<int, SceneManager::Builder> builders;
    int active = -1;
};
State& S() {
    static State s;
    return s;
}

void Replace(int index) {
    auto& s = S();
    auto it = s.builders.find(index);
    if (it == s.builders.end()) return;
    Engine::Get().ClearScene();
    s.active = index;
    auto builder = it->second;  // a builder may register scenes
    builder();
}
}  // namespace

void SceneManager::Register(int buildIndex, Builder builder) { S().builders[buildIndex] = std::move(builder); }
void SceneManager::ClearRegistry() {
    S().builders.clear();
    S().active = -1;
}
bool SceneManager::IsRegistered(int buildIndex) { return S().builders.count(buildIndex) > 0; }
int SceneManager::activeSceneIndex() { return S().active; }

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Console::Error("Scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    Engine::Get().AtEndOfFrame([buildIndex] { Replace(buildIndex); });
}

std::shared_ptr<SceneManager::AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Console::Error("Scene " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Two frame ends: the first reports the scene as prepared, the second puts it in place, so a
    // loading bar always shows the load moving before the scene changes.
    Engine::Get().AtEndOfFrame([op, buildIndex] {
        op->progress_ = 0.9f;
        Engine::Get().AtEndOfFrame([op, buildIndex] {
            Replace(buildIndex);
            op->progress_ = 1.0f;
            op->done_ = true;
        });
    });
    return op;
}
