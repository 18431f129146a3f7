#pragma once

// How long, per frame, routines that wait on a transfer or a file write may hold the frame loop
// to wait for it. A fast server then gives many files per frame, one after the other, instead of
// one file every frame or two; a slow one costs each frame at most the budget. The time is
// counted across every such wait of the frame.
class TransferBudget {
public:
    static constexpr double kDefaultSeconds = 0.004;
    static double Seconds();
    static void SetSeconds(double seconds);
    // What is left of the current frame's budget, in seconds (the whole budget outside a running
    // engine).
    static double Remaining();
    // Counts `seconds` against the current frame's budget.
    static void Spend(double seconds);
};
