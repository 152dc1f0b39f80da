#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXThrowResponse.h"

class IZKPropertyMap;
class IZKUMessageHandler;

// The "ReleaseAttachments" response: the thrown item is not pushed itself; what is attached to it
// lets go and takes the impulse, and the item is removed as a spawned entity. One map serves every
// throw and keeps the last throw's GUID and impulse.
class QXOnThrowAttachmentReleaser : public IQXThrowResponse
{
public:
    explicit QXOnThrowAttachmentReleaser(IZKUMessageHandler& handler);

    // "ReleaseAttachments" {"GUID", "Impulse"}, then "RemoveSpawnedEntity" with the GUID, both at once.
    void onThrow(IZKEntity& item, ZKUVector3 const& impulse) override;
    eQXThrowResponseType getType() const override { return kThrowResponseTypeReleaseAttachments; }
    IZKUMessageHandler& getMessageHandler() const { return mHandler; }

private:
    IZKUMessageHandler& mHandler;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
