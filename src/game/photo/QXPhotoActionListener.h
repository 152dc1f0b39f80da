#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"

class IQXPhotoChangeHandler;
class IZKPhotoRegistry;

// Applies the album's actions ("PhotoAction": "UIAction", "PhotoID", "PhotoLabel") to the photos:
// "Favorite" toggles, "Delete", "DeleteAll", "SavePhotoLabel" (at most kMaxLabelLength
// characters). Every action marks the photos as changed.
class QXPhotoActionListener final : public ZKUListener
{
public:
    static constexpr unsigned long kMaxLabelLength = 256;

    QXPhotoActionListener(IZKUMessageHandler& bus, IZKPhotoRegistry& registry,
                          IQXPhotoChangeHandler& changes);
    ~QXPhotoActionListener() override;

    void processMessage(ZKUMessage const& message) override;
    bool isDirty() const { return mDirty; }
    void reset() { mDirty = false; }

private:
    IZKPhotoRegistry& mRegistry;
    IQXPhotoChangeHandler& mChanges;
    ZKStringToken const mFavorite{"Favorite"};
    ZKStringToken const mDelete{"Delete"};
    ZKStringToken const mDeleteAll{"DeleteAll"};
    ZKStringToken const mSaveLabel{"SavePhotoLabel"};
    bool mDirty = false;
};
