/*
 * Keeps one count of the waiting time spent in the current frame. Nothing resets it at a frame's
 * start; Remaining and Spend first compare the engine and frame number with those stored, and
 * start again from zero when either differs.
 */
#include "platform/net/transfer_budget.h"

#include <algorithm>

#include "platform/engine.h"

namespace {
struct State {
    double seconds = TransferBudget::kDefaultSeconds;
    const Engine* engine = nullptr;
    long frame = -1;
    double spent = 0;
};
State& S() {
    static State s;
    return s;
}
// Starts the count again when a new frame (or another engine) began.
void Roll(State& s) {
    const Engine* engine = Engine::Current();
    long frame = engine ? Time::frameCount() : -1;
    if (engine != s.engine || frame != s.frame) {
        s.engine = engine;
        s.frame = frame;
        s.spent = 0;
    }
}
}  // namespace

double TransferBudget::Seconds() { return S().seconds; }
void TransferBudget::SetSeconds(double seconds) { S().seconds = std::max(0.0, seconds); }

double TransferBudget::Remaining() {
    State& s = S();
    if (!Engine::Current()) return s.seconds;
    Roll(s);
    // Waits can overrun: 0.006 s spent of 0.004 s leaves 0, not a negative time.
    return std::max(0.0, s.seconds - s.spent);
}

void TransferBudget::Spend(double seconds) {
    State& s = S();
    if (!Engine::Current()) return;
    Roll(s);
    s.spent += std::max(0.0, seconds);
}
