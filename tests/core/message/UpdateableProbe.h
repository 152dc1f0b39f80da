#pragma once
#include "core/message/IZKUpdateable.h"

#include <functional>
#include <string>

// Appends its name to a shared log when updated, then runs an optional action.
struct UpdateableProbe : IZKUpdateable
{
    UpdateableProbe(std::string& log, char name) : log(log), name(name) {}
    void update() override
    {
        log += name;
        if (action)
        {
            action();
        }
    }
    std::string& log;
    char name;
    std::function<void()> action;
};
