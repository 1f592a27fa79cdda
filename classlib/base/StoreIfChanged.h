#pragma once

// The first step of every property setter: store a differing value and say
// so, so the caller repaints only on a real change.
template <typename T>
bool StoreIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
