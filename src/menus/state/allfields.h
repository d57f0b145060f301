#pragma once

// A change mask with every bit set: the add paths and the undo records apply a whole
// state record with it.
constexpr unsigned AllFields = 0xFFFFFFFFu;
