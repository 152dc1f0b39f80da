/*
 * Keeps names and values in parallel tables that grow only at the end, so an index returned by an
 * add call stays good for the object's life. A scalar variable's value sits in m_words; a quad
 * variable's word is instead its slot in m_quads, and the value accessors check the type first so
 * the two meanings do not mix. The real accessors go through the word ones and take on their
 * checks. The add calls accept a name already present, so a caller that needs distinct names asks
 * the find calls first.
 */
#include "behaviour/hkbBehaviorGraphData.h"

#include <cstring>
#include <utility>

bool hkbBehaviorGraphData::isQuadType(VariableType type)
{
    return type == VARIABLE_TYPE_VECTOR4 || type == VARIABLE_TYPE_QUATERNION;
}

int hkbBehaviorGraphData::findName(std::vector<std::string> const& names, std::string const& name)
{
    // The first match wins, so of two equal names the later one cannot be reached by name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

int hkbBehaviorGraphData::addVariable(std::string name, VariableType type)
{
    m_variableNames.push_back(std::move(name));
    m_variableTypes.push_back(type);
    // The slot is taken before the quad is appended: with two quads held the word becomes 2, and
    // emplace_back then creates m_quads[2].
    m_words.push_back(isQuadType(type) ? static_cast<hkInt32>(m_quads.size()) : 0);
    if (isQuadType(type))
        m_quads.emplace_back();
    return getNumVariables() - 1;
}

int hkbBehaviorGraphData::addEvent(std::string name)
{
    m_eventNames.push_back(std::move(name));
    return getNumEvents() - 1;
}

int hkbBehaviorGraphData::addAttribute(std::string name, hkReal defaultValue)
{
    m_attributeNames.push_back(std::move(name));
    m_attributeDefaults.push_back(defaultValue);
    return getNumAttributes() - 1;
}

std::string const& hkbBehaviorGraphData::getAttributeName(int index) const
{
    // Static because the caller gets a reference, which must outlive this call.
    static std::string const none;
    return index >= 0 && index < getNumAttributes() ? m_attributeNames[static_cast<std::size_t>(index)] : none;
}

hkReal hkbBehaviorGraphData::getAttributeDefault(int index) const
{
    return index >= 0 && index < getNumAttributes() ? m_attributeDefaults[static_cast<std::size_t>(index)] : 0.0f;
}

int hkbBehaviorGraphData::findVariable(std::string const& name) const
{
    return findName(m_variableNames, name);
}

int hkbBehaviorGraphData::findEvent(std::string const& name) const
{
    return findName(m_eventNames, name);
}

std::string const& hkbBehaviorGraphData::getVariableName(int index) const
{
    static std::string const none;
    return isVariable(index) ? m_variableNames[static_cast<std::size_t>(index)] : none;
}

std::string const& hkbBehaviorGraphData::getEventName(int index) const
{
    static std::string const none;
    return index >= 0 && index < getNumEvents() ? m_eventNames[static_cast<std::size_t>(index)] : none;
}

hkbBehaviorGraphData::VariableType hkbBehaviorGraphData::getVariableType(int index) const
{
    return isVariable(index) ? m_variableTypes[static_cast<std::size_t>(index)] : VARIABLE_TYPE_INT32;
}

hkInt32 hkbBehaviorGraphData::getVariableWord(int index) const
{
    // A quad gives 0 here, so its slot number is not mistaken for a value.
    return isVariable(index) && !isQuadType(getVariableType(index)) ? m_words[static_cast<std::size_t>(index)] : 0;
}

void hkbBehaviorGraphData::setVariableWord(int index, hkInt32 word)
{
    // Writing a quad's word would change its slot and send later quad reads to another element.
    if (isVariable(index) && !isQuadType(getVariableType(index)))
        m_words[static_cast<std::size_t>(index)] = word;
}

hkReal hkbBehaviorGraphData::getVariableReal(int index) const
{
    hkInt32 const word = getVariableWord(index);
    hkReal value;
    // Copies the bits without converting: the word 0x3F800000 reads as 1.0, not as 1065353216.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

void hkbBehaviorGraphData::setVariableReal(int index, hkReal value)
{
    hkInt32 word;
    std::memcpy(&word, &value, sizeof word);
    setVariableWord(index, word);
}

hkVector4 hkbBehaviorGraphData::getVariableQuad(int index) const
{
    if (!isVariable(index) || !isQuadType(getVariableType(index)))
        return hkVector4();
    return m_quads[static_cast<std::size_t>(m_words[static_cast<std::size_t>(index)])];
}

void hkbBehaviorGraphData::setVariableQuad(int index, hkVector4 const& value)
{
    if (isVariable(index) && isQuadType(getVariableType(index)))
        m_quads[static_cast<std::size_t>(m_words[static_cast<std::size_t>(index)])] = value;
}
