#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"

#include <string>
#include <vector>

// A graph's variables, events and attributes: their names, the variables' types and values, the
// attributes' defaults. A value is one
// 32-bit word (a bool is non-zero when true, a real keeps its bits), or a quad for vector types.
// An index outside the tables reads as zero and is ignored on write.
class hkbBehaviorGraphData
{
public:
    enum VariableType
    {
        VARIABLE_TYPE_BOOL = 0,
        VARIABLE_TYPE_INT8 = 1,
        VARIABLE_TYPE_INT16 = 2,
        VARIABLE_TYPE_INT32 = 3,
        VARIABLE_TYPE_REAL = 4,
        VARIABLE_TYPE_VECTOR4 = 5,
        VARIABLE_TYPE_QUATERNION = 6,
    };

    // Returns the new variable's index; a quad type gets its own quad, its word indexes it.
    int addVariable(std::string name, VariableType type);
    int addEvent(std::string name);
    int addAttribute(std::string name, hkReal defaultValue);

    int getNumVariables() const { return static_cast<int>(m_variableTypes.size()); }
    int getNumEvents() const { return static_cast<int>(m_eventNames.size()); }
    int getNumAttributes() const { return static_cast<int>(m_attributeNames.size()); }
    // -1 when no variable or event has the name.
    int findVariable(std::string const& name) const;
    int findEvent(std::string const& name) const;
    std::string const& getVariableName(int index) const;
    std::string const& getEventName(int index) const;
    std::string const& getAttributeName(int index) const;
    // 0 for an index outside the table.
    hkReal getAttributeDefault(int index) const;
    VariableType getVariableType(int index) const;

    hkInt32 getVariableWord(int index) const;
    void setVariableWord(int index, hkInt32 word);
    hkReal getVariableReal(int index) const;
    void setVariableReal(int index, hkReal value);
    bool getVariableBool(int index) const { return getVariableWord(index) != 0; }
    void setVariableBool(int index, bool value) { setVariableWord(index, value ? 1 : 0); }
    hkVector4 getVariableQuad(int index) const;
    void setVariableQuad(int index, hkVector4 const& value);

private:
    bool isVariable(int index) const { return index >= 0 && index < getNumVariables(); }
    static bool isQuadType(VariableType type);
    static int findName(std::vector<std::string> const& names, std::string const& name);

    std::vector<std::string> m_variableNames;
    std::vector<VariableType> m_variableTypes;
    std::vector<hkInt32> m_words;
    std::vector<hkVector4> m_quads;
    std::vector<std::string> m_eventNames;
    std::vector<std::string> m_attributeNames;
    std::vector<hkReal> m_attributeDefaults;
};
