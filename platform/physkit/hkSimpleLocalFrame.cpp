/*
 * Links frames into a tree: a parent counts one reference per added child, while a child's parent
 * pointer counts none.
 */
#include "physkit/hkSimpleLocalFrame.h"

hkSimpleLocalFrame::~hkSimpleLocalFrame()
{
    for (hkLocalFrame* child : m_childFrames)
        child->removeReference();
}

void hkSimpleLocalFrame::addChildFrame(hkSimpleLocalFrame* child)
{
    if (!child)
        return;
    child->addReference();
    child->m_parentFrame = this;
    m_childFrames.push_back(child);
}
