/*
 * Writes its savers as nested blocks in list order, and deletes them on destruction only when it
 * owns them.
 */
#include "resource/ZKACompoundGameDataSaver.h"

#include "resource/IZKStreamWriter.h"

ZKACompoundGameDataSaver::~ZKACompoundGameDataSaver()
{
    if (mOwnsSavers)
    {
        for (IZKGameDataSaver* saver : mSavers)
        {
            delete saver;
        }
    }
}

void ZKACompoundGameDataSaver::save(IZKStreamWriter& writer)
{
    for (IZKGameDataSaver* saver : mSavers)
    {
        writer.writeBlock(*saver);
    }
}
