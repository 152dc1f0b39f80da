#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// The names that linked graphs share (their events, variables or attributes): each name once, its
// index its id outside the graphs (external).
class hkbSymbolLinker
{
public:
    // The name's index, appended when new.
    int link(std::string const& name);
    // -1 when the name is not linked.
    int find(std::string const& name) const;
    std::vector<std::string> const& getNames() const { return m_names; }
    void clear();

private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, int> m_indices;
};
