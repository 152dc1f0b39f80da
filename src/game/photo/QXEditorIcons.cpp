/*
 * Keeps one picture per grid option; prepareFor must set the size before addCurrentAt can store
 * anything.
 */
#include "game/photo/QXEditorIcons.h"

#include "render/IZKScreenShotGenerator.h"
#include "render/material/ZKRTexture.h"

void QXEditorIcons::prepareFor(unsigned long count)
{
    // Without the clear, resize would keep old pictures in the slots that remain.
    mIcons.clear();
    mIcons.resize(count);
}

void QXEditorIcons::addCurrentAt(unsigned long index)
{
    if (index >= mIcons.size())
    {
        return;
    }
    ZKURefCountedPtr<IZKRTexture> const shot = mScreenShots.generate(kIconSize, kIconSize);
    // A shot that is not a ZKRTexture casts to null, so the slot then counts as having no image.
    mIcons[index] = ZKURefCountedPtr<ZKRTexture>(dynamic_cast<ZKRTexture*>(shot.get()));
}

ZKURefCountedPtr<ZKRTexture> QXEditorIcons::getImage(unsigned long index) const
{
    return index < mIcons.size() ? mIcons[index] : nullptr;
}
