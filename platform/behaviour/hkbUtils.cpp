/*
 * Walks the generators depth first, keeping the path from the root in visiting and the finished
 * nodes in out, which is also the result.
 */
#include "behaviour/hkbUtils.h"

#include "behaviour/hkbGenerator.h"

#include <algorithm>

void hkbUtils::collectNodesLeafFirst(hkbGenerator* root, int flags, std::vector<hkbGenerator*>& out)
{
    std::vector<hkbGenerator*> visiting;
    if (root)
        visitLeafFirst(root, flags, visiting, out);
}

void hkbUtils::visitLeafFirst(hkbGenerator* node, int flags, std::vector<hkbGenerator*>& visiting,
                              std::vector<hkbGenerator*>& out)
{
    // A node in visiting closes a cycle, and one in out was reached before through another parent.
    // Nodes the caller left in out count as finished too, so they are not walked again.
    bool const seen = std::find(visiting.begin(), visiting.end(), node) != visiting.end() ||
                      std::find(out.begin(), out.end(), node) != out.end();
    if (seen)
        return;
    visiting.push_back(node);
    hkbGenerator::ChildrenInfo children;
    node->getChildren(flags, children);
    for (int i = 0; i < children.getSize(); ++i)
        visitLeafFirst(children.getGenerator(i), flags, visiting, out);
    visiting.pop_back();
    out.push_back(node);
}
