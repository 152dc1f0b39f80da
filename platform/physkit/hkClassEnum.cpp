/*
 * Translates between an enumeration's item names and values by linear search; the first match wins
 * when items share a value, and the output argument is left untouched on failure.
 */
#include "physkit/hkClassEnum.h"

#include "physkit/hkString.h"

bool hkClassEnum::getValueOfName(char const* name, int& valueOut) const
{
    for (int i = 0; name && i < m_numItems; ++i)
        if (hkString::strCmp(m_items[i].m_name, name) == 0)
        {
            valueOut = m_items[i].m_value;
            return true;
        }
    return false;
}

bool hkClassEnum::getNameOfValue(int value, char const*& nameOut) const
{
    for (int i = 0; i < m_numItems; ++i)
        if (m_items[i].m_value == value)
        {
            nameOut = m_items[i].m_name;
            return true;
        }
    return false;
}
