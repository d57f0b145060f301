#pragma once

#include <functional>

// A print run: one label per step of a counter (sequence numbers, merge rows), each its
// own print. The first label prints through the print dialog, the rest without; the run
// ends when the counter has no next step, when the user stops it (the run flag goes
// false: a cancelled dialog, a declined question), or when the counter does not advance
// (a damaged step of 0, or a wrap past the end), so it always ends.
struct LabelRun
{
    std::function<int()> first;    // to the first step; its position
    std::function<bool()> hasNext;
    std::function<int()> next;     // one step on; its position
    std::function<void()> prepare; // merges the label for the step, may stop the run
    std::function<bool()> accepted; // the run flag
    std::function<void(bool withDialog)> print;
};

// Runs the labels; the number of labels handed to print.
int runLabels(const LabelRun &run);
