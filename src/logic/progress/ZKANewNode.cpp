/*
 * Keeps each node's count of new direct children in step with the tree. Every change compares
 * isNew() before and after, and a parent hears of it only when the answer flips, so a child is
 * counted once however many markers lie below it.
 */
#include "logic/progress/ZKANewNode.h"

void ZKANewNode::addNew()
{
    bool const wasNew = isNew();
    mLocallyNew = true;
    notifyIfChanged(wasNew);
}

void ZKANewNode::removeNew()
{
    bool const wasNew = isNew();
    mLocallyNew = false;
    notifyIfChanged(wasNew);
}

void ZKANewNode::updateNewChildCount(int delta)
{
    bool const wasNew = isNew();
    mNewChildCount += delta;
    notifyIfChanged(wasNew);
}

// Does not tell the parent, so its count stays right only if the whole tree is reset together.
void ZKANewNode::reset()
{
    mLocallyNew = false;
    mNewChildCount = 0;
}

void ZKANewNode::setParent(ZKANewNode* parent)
{
    // The old parent must lose its count before mParent is overwritten.
    if (isNew() && mParent != nullptr)
    {
        mParent->updateNewChildCount(-1);
    }
    mParent = parent;
    if (isNew() && mParent != nullptr)
    {
        mParent->updateNewChildCount(+1);
    }
}

void ZKANewNode::notifyIfChanged(bool wasNew)
{
    bool const nowNew = isNew();
    if (nowNew != wasNew && mParent != nullptr)
    {
        mParent->updateNewChildCount(nowNew ? +1 : -1);
    }
}
