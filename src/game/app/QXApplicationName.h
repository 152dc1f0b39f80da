#pragma once

// The program's display name: the window title and the name its performance counters go under.
class QXApplicationName
{
public:
    static constexpr char16_t kName[] = u"Pellamor";
};
