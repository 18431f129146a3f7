/*
 * Measures what the frame loop itself costs: the components' updates are empty and the routines
 * only sleep, so little but the engine's own walking and checking falls inside the timed frames.
 */
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/view_object.h"

namespace {

class Idle : public Component {
protected:
    void Update() override {}
};

Routine Waiting() {
    // With clock steps of 1/60 s, one wait spans some 60,000 frames.
    for (;;) co_await WaitSeconds{1000.0f};
}

// One frame with 10,000 idle components and 1,000 routines waiting.
void BM_FrameWithIdleComponentsAndWaitingRoutines(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60));
    Component* host = nullptr;
    for (int i = 0; i < 1000; ++i) {
        auto o = ViewObject::Create(std::string("o").append(std::to_string(i)));
        for (int j = 0; j < 10; ++j) {
            auto c = o->AddComponent<Idle>();
            if (!host) host = c;
        }
    }
    for (int i = 0; i < 1000; ++i) host->StartRoutine(Waiting());
    // Untimed, so that first-frame work stays out of the figure.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["components"] = static_cast<double>(engine.componentCount());
}
BENCHMARK(BM_FrameWithIdleComponentsAndWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
