#pragma once

// Stores value into a field of a page's record; true when that changed the field, so
// that the page applies the field's bit. A value equal to the stored one changes
// nothing and applies nothing.
template <typename T>
bool storeIfChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
