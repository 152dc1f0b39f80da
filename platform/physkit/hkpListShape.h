#pragma once
#include "physkit/hkpShape.h"

#include <vector>

// Several child shapes in one frame; keeps a reference on each child.
class hkpListShape : public hkpShape
{
public:
    explicit hkpListShape(std::vector<hkpShape const*> const& children);
    ~hkpListShape() override;

    int getNumChildShapes() const { return static_cast<int>(m_children.size()); }
    hkpShape const* getChildShape(int i) const { return m_children[static_cast<std::size_t>(i)]; }

private:
    std::vector<hkpShape const*> m_children;
};
