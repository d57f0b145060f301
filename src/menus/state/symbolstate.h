#pragma once

#include "allfields.h"

// The symbol browser's record, applied without a mask.
struct SymbolState
{
    bool lock = false;

    bool operator==(const SymbolState &o) const { return lock == o.lock; }
    bool operator!=(const SymbolState &o) const { return !(*this == o); }
};
