#pragma once

#include <string>
#include <vector>

#include "vmemotextunit.h"

// The memo with the handlers the class library calls within reach.
class TMemoProbe : public TVMemoText {
public:
    using TVMemoText::TVMemoText;
    using TVMemoText::DoMouseWheel;
    using TVMemoText::KeyDown;
    using TVMemoText::MouseDown;
    using TVMemoText::MouseMove;
    using TVMemoText::MouseUp;
    using TVMemoText::UTF8KeyPress;
};

// The lines of a context of a store.
inline std::vector<std::string> LinesOf(TVText& text, std::int32_t context)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < text.Count(context); ++i)
        lines.push_back(text.LineStr(context, i));
    return lines;
}
