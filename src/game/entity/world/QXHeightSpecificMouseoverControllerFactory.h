#pragma once
#include "entity/IZKControllerFactory.h"

#include <span>

class IZKErrorHandler;
class IZKUGUIDGenerator;
struct ZKRayPickOutput;

// Makes height mouse-over controllers over the pointers' picks; "SoundPropertyName" is required, and
// a description without it is reported and gets none.
class QXHeightSpecificMouseoverControllerFactory : public IZKControllerFactory
{
public:
    QXHeightSpecificMouseoverControllerFactory(IZKUGUIDGenerator& guids, std::span<ZKRayPickOutput const> picks,
                                               IZKErrorHandler& errors)
        : mGUIDs(guids), mPicks(picks), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    std::span<ZKRayPickOutput const> mPicks;
    IZKErrorHandler& mErrors;
};
