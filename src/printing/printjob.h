#pragma once

#include <functional>

// A print run: one label per step of a counter (sequence numbers, merge rows), each its
// own print. The first label prints through the print dialog, the rest without; the run
// ends when the counter has no next step, when a label is not printed (a cancelled
// dialog, a failed or cancelled print), when the user stops it (the run flag goes false:
// a declined question; or starting says so), or when the counter does not advance (a
// damaged step of 0, or a wrap past the end), so it always ends. The counter stays at the
// label the run stopped at.
struct LabelRun
{
    std::function<int()> first;    // to the first step; its position
    std::function<bool()> hasNext;
    std::function<int()> next;     // one step on; its position
    std::function<bool(int position)> starting; // before each label; false stops the run
    std::function<void()> prepare; // merges the label for the step, may stop the run
    std::function<bool()> accepted; // the run flag
    std::function<bool(bool withDialog)> print; // false: the label was not printed
};

// Runs the labels; the number of labels printed.
int runLabels(const LabelRun &run);
