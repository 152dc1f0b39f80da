/*
 * Writes the collection's current savers as nested blocks, in the collection's order and under the
 * same version as ZKACompoundGameDataSaver, so one loader can read both.
 */
#include "resource/ZKAExternalCompoundGameDataSaver.h"

#include "resource/IZKGameDataSaverCollection.h"
#include "resource/IZKStreamWriter.h"
#include "resource/ZKACompoundGameDataSaver.h"

void ZKAExternalCompoundGameDataSaver::save(IZKStreamWriter& writer)
{
    for (unsigned long index = 0; index < mCollection.getSaverCount(); ++index)
    {
        writer.writeBlock(*mCollection.getSaverAt(index));
    }
}

unsigned int ZKAExternalCompoundGameDataSaver::getVersion() const
{
    return ZKACompoundGameDataSaver::kCurrentVersion;
}
