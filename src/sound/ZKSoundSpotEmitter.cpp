/*
 * Builds the emitter that has data: it asks for obstruction updates, loads the data, then sends
 * the position that this leaves.
 */
#include "sound/ZKSoundSpotEmitter.h"
#include "property/value/IZKPropertyMap.h"

ZKSoundSpotEmitter::ZKSoundSpotEmitter(ZKURefCountedPtr<IZKPropertyMap> data, IZKSoundManager& sound,
                                       unsigned int guid)
    : ZKSoundEmitterBase(sound, guid)
{
    setShouldReceiveObstructionUpdates(true);
    loadDataFromPropertyMap(std::move(data));
    sendPositionUpdate();
}
