#pragma once
#include "hkbase/hkBaseTypes.h"

#include <vector>

class hkbBehaviorGraphData;

// The graph variables bound to a node's members: inputs are copied into the node before it runs,
// outputs out of it after. A binding names the member's byte offset in the node and what it holds
// (a real, a bool, an integer of 1, 2 or 4 bytes, or a quad).
class hkbVariableBindingSet
{
public:
    enum BindingType
    {
        BINDING_REAL,
        BINDING_BOOL,
        BINDING_INT8,
        BINDING_INT16,
        BINDING_INT32,
        BINDING_VECTOR4,
    };

    struct Binding
    {
        int m_offset;
        BindingType m_type;
        int m_variableIndex;
        bool m_output;
    };

    void addBinding(Binding const& binding) { m_bindings.push_back(binding); }
    std::vector<Binding> const& getBindings() const { return m_bindings; }
    bool isEmpty() const { return m_bindings.empty(); }

    void copyVariablesToMembers(hkbBehaviorGraphData const& data, void* node) const;
    void copyMembersToVariables(void const* node, hkbBehaviorGraphData& data) const;

private:
    std::vector<Binding> m_bindings;
};
