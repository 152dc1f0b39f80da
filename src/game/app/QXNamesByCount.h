#pragma once
#include <map>
#include <string>

// Names counted as they come, told in name order with their counts: "Ball, Rock01 x2".
class QXNamesByCount
{
public:
    void add(std::string const& name) { ++mCounts[name]; }
    std::string describe() const
    {
        std::string list;
        for (auto const& [name, count] : mCounts)
        {
            list += (list.empty() ? "" : ", ") + name + (count > 1 ? " x" + std::to_string(count) : "");
        }
        return list;
    }

private:
    std::map<std::string, int> mCounts;
};
