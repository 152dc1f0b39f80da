/*
 * Holds one counted reference to the character data.
 */
#include "behaviour/hkbCharacterSetup.h"

#include "behaviour/hkbCharacterData.h"

hkbCharacterSetup::~hkbCharacterSetup()
{
    if (m_data)
        m_data->removeReference();
}

void hkbCharacterSetup::setData(hkbCharacterData* data)
{
    // Taken before the old reference is dropped, so setting the same data again cannot free it.
    if (data)
        data->addReference();
    if (m_data)
        m_data->removeReference();
    m_data = data;
}
