#pragma once
#include "physkit/hkLocalFrame.h"

#include <string>
#include <vector>

// A local frame holding its transform, name and children; it holds a reference on each child.
class hkSimpleLocalFrame : public hkLocalFrame
{
public:
    hkSimpleLocalFrame() = default;
    ~hkSimpleLocalFrame() override;

    void getLocalTransform(hkTransform& transform) const override { transform = m_transform; }
    hkLocalFrame const* getParentFrame() const override { return m_parentFrame; }
    int getNumChildFrames() const override { return static_cast<int>(m_childFrames.size()); }
    hkLocalFrame* getChildFrame(int i) const override { return m_childFrames[static_cast<std::size_t>(i)]; }
    char const* getName() const override { return m_name.c_str(); }

    void setTransform(hkTransform const& transform) { m_transform = transform; }
    void setName(char const* name) { m_name = name ? name : ""; }
    // The child takes this frame as its parent.
    void addChildFrame(hkSimpleLocalFrame* child);

private:
    hkTransform m_transform;
    std::vector<hkLocalFrame*> m_childFrames;
    hkLocalFrame const* m_parentFrame = nullptr;
    std::string m_name;
};
