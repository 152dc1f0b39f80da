#include "core/message/ZKUpdateableComposite.h"

void ZKUpdateableComposite::insert(IZKUpdateable* updateable)
{
    if (updateable != nullptr)
    {
        mEntries.push_back(updateable);
    }
}

void ZKUpdateableComposite::update()
{
    // Positions, not iterators: an insertion during the walk may move the array.
    std::size_t const count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        mEntries[i]->update();
    }
}
