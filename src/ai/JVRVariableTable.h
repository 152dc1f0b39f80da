#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/cache/ZKArchetypePropertyMap.h"

class IZKErrorHandler;

// An animal's variables: its own (the entity's "EntityVariables", which every write reaches) over
// the defaults of its setting, personality, family and species, asked in that order.
class JVRVariableTable final : public ZKPropertyMapAccessorsWithoutMapImplementation
{
public:
    // The table's resource name.
    static ZKUResourceName const sJVRVariableTableGenericResourceName;

    // Takes the layered map.
    explicit JVRVariableTable(ZKArchetypePropertyMap* layers);
    JVRVariableTable(JVRVariableTable const&) = delete;
    JVRVariableTable& operator=(JVRVariableTable const&) = delete;

    ZKArchetypePropertyMap const& getLayers() const { return *mpLayers; }

    // The variable's own value, for readers that keep it and write it in place. A variable the own
    // layer lacks is first added there, seeded from the other layers or else from fallback, and
    // reported to errors (naming who): in-place writes never reach a default that other animals
    // share, nor the shared null value. Null only when no storage could be had (also reported).
    template <class T>
    static T* bindOwnVariable(IZKPropertyMap& table, ZKPropertyKey const& key, T const& fallback,
                              IZKErrorHandler& errors, char const* who)
    {
        if (T* const own = table.getPropertyPointer<T>(key))
        {
            return own;
        }
        T const* const inherited = static_cast<IZKPropertyMap const&>(table).getPropertyPointerConst<T>(key);
        reportMissingOwnVariable(key, errors, who);
        if (!table.setProperty(key, inherited != nullptr ? *inherited : fallback, kAllocBucketGeneral))
        {
            reportNoStorage(key, errors, who);
            return nullptr;
        }
        return table.getPropertyPointer<T>(key);
    }

    void clear() override;
    ZKPropertyValue* find(ZKPropertyKey const& key) override;
    ZKPropertyValue const* find(ZKPropertyKey const& key) const override;
    void insert(ZKPropertyKey const& key, ZKPropertyValue* value) override;
    void erase(ZKPropertyKey const& key) override;
    void addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value) override;
    bool empty() const override;
    unsigned long size() const override;
    void reserve(unsigned long count) override;
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    void getProperties(ZKPropertyKey const& key, PropertyValueList& out) const override;

private:
    static void reportMissingOwnVariable(ZKPropertyKey const& key, IZKErrorHandler& errors, char const* who);
    static void reportNoStorage(ZKPropertyKey const& key, IZKErrorHandler& errors, char const* who);

    ZKURefCountedPtr<ZKArchetypePropertyMap> mpLayers;
};
