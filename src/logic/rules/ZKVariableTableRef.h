#pragma once
#include "core/math/ZKUSafeHandledPtr.h"

class IZKPropertyMap;

// A variable table as descriptions hold it under "VariableTable": a weak reference that reads as
// no table once the table is destroyed. Descriptions are shared and cached, so a pointer written by
// one build is seen by later ones that may outlive the table it names.
class ZKVariableTableRef
{
public:
    ZKVariableTableRef() = default;
    // A table that cannot report its own destruction is held as none.
    explicit ZKVariableTableRef(IZKPropertyMap* table);

    IZKPropertyMap* get() const { return mHandle.isValid() ? mpTable : nullptr; }
    bool operator==(ZKVariableTableRef const& other) const { return get() == other.get(); }

    // The description's table; null when it names none or the table is gone.
    static IZKPropertyMap* read(IZKPropertyMap const& description);
    // Stores table (null: none) in the description, replacing what it held. The description is
    // changed in place although callers hold it as const: every later reader sees the table.
    static void write(IZKPropertyMap const& description, IZKPropertyMap* table);

private:
    ZKUSafeHandledPtr<ZKUSafeHandled> mHandle;
    IZKPropertyMap* mpTable = nullptr;
};
