/*
 * Moves values between a graph's variables and a node's raw memory, with one pass over the
 * bindings for each direction. The output flag decides which pass handles a binding, and its type
 * decides how many bytes are touched and how they are converted. Offsets and types are used as
 * they stand, so each must match a real member of the node.
 */
#include "behaviour/hkbVariableBindingSet.h"

#include "behaviour/hkbBehaviorGraphData.h"

#include <cstring>

void hkbVariableBindingSet::copyVariablesToMembers(hkbBehaviorGraphData const& data, void* node) const
{
    // Offsets count from this address, so the caller must pass the same base that they were
    // measured from; a pointer converted to another base class could be shifted.
    auto* bytes = static_cast<unsigned char*>(node);
    for (Binding const& binding : m_bindings)
    {
        if (binding.m_output)
            continue;
        unsigned char* field = bytes + binding.m_offset;
        // Used by the bool and integer cases; the real and quad cases fetch their own value.
        hkInt32 const word = data.getVariableWord(binding.m_variableIndex);
        switch (binding.m_type)
        {
        case BINDING_REAL:
        {
            hkReal const value = data.getVariableReal(binding.m_variableIndex);
            std::memcpy(field, &value, sizeof(value));
            break;
        }
        // Any nonzero word becomes true, so the field never holds a bit pattern that is not a
        // valid bool.
        case BINDING_BOOL:
            *reinterpret_cast<bool*>(field) = word != 0;
            break;
        // Narrowing keeps the low byte, so a variable holding 300 arrives as 44.
        case BINDING_INT8:
            *reinterpret_cast<hkInt8*>(field) = static_cast<hkInt8>(word);
            break;
        // Keeps the low 16 bits: 70000 arrives as 4464.
        case BINDING_INT16:
            *reinterpret_cast<hkInt16*>(field) = static_cast<hkInt16>(word);
            break;
        case BINDING_INT32:
            std::memcpy(field, &word, sizeof(word));
            break;
        case BINDING_VECTOR4:
        {
            hkVector4 const value = data.getVariableQuad(binding.m_variableIndex);
            std::memcpy(field, &value, sizeof(value));
            break;
        }
        }
    }
}

void hkbVariableBindingSet::copyMembersToVariables(void const* node, hkbBehaviorGraphData& data) const
{
    auto const* bytes = static_cast<unsigned char const*>(node);
    for (Binding const& binding : m_bindings)
    {
        if (!binding.m_output)
            continue;
        unsigned char const* field = bytes + binding.m_offset;
        switch (binding.m_type)
        {
        case BINDING_REAL:
        {
            hkReal value = 0.0f;
            std::memcpy(&value, field, sizeof(value));
            data.setVariableReal(binding.m_variableIndex, value);
            break;
        }
        case BINDING_BOOL:
            data.setVariableBool(binding.m_variableIndex, *reinterpret_cast<bool const*>(field));
            break;
        // Widening to a word keeps the value, so a member holding -1 gives a variable of -1.
        case BINDING_INT8:
            data.setVariableWord(binding.m_variableIndex, *reinterpret_cast<hkInt8 const*>(field));
            break;
        case BINDING_INT16:
            data.setVariableWord(binding.m_variableIndex, *reinterpret_cast<hkInt16 const*>(field));
            break;
        case BINDING_INT32:
        {
            hkInt32 word = 0;
            std::memcpy(&word, field, sizeof(word));
            data.setVariableWord(binding.m_variableIndex, word);
            break;
        }
        case BINDING_VECTOR4:
        {
            hkVector4 value;
            std::memcpy(&value, field, sizeof(value));
            data.setVariableQuad(binding.m_variableIndex, value);
            break;
        }
        }
    }
}
