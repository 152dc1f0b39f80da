#pragma once
#include <vector>

class hkbGenerator;

// Walks over a graph's generators.
class hkbUtils
{
public:
    // Appends root and every generator below it, each once, children before their parents (in
    // the order getChildren gives them). flags as for getChildren; a cycle is walked once.
    static void collectNodesLeafFirst(hkbGenerator* root, int flags, std::vector<hkbGenerator*>& out);

private:
    static void visitLeafFirst(hkbGenerator* node, int flags, std::vector<hkbGenerator*>& visiting,
                               std::vector<hkbGenerator*>& out);
};
