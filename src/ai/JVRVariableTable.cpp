/*
 * Forwards the property-map operations to one layered map, so lookup order and the place where a
 * write lands are decided there and not here. The two report helpers serve bindOwnVariable in the
 * header.
 */
#include "ai/JVRVariableTable.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"

ZKUResourceName const JVRVariableTable::sJVRVariableTableGenericResourceName(u"JVRVarTable");

// Holds a counted reference, so the map lives on after the caller drops its pointer. It must not
// be null: the forwarding methods use it unchecked.
JVRVariableTable::JVRVariableTable(ZKArchetypePropertyMap* layers)
    : ZKPropertyMapAccessorsWithoutMapImplementation(sJVRVariableTableGenericResourceName), mpLayers(layers)
{
}

// Called before the write is tried, so a failed write gives two lines, this one and then that of
// reportNoStorage.
void JVRVariableTable::reportMissingOwnVariable(ZKPropertyKey const& key, IZKErrorHandler& errors,
                                                char const* who)
{
    ZKString text;
    text.printf("AI %s: variable \"%s\" is not among its own variables (\"EntityVariables\"); added there",
                who, key.getToken().getStr().c_str());
    errors.report(text.c_str());
}

void JVRVariableTable::reportNoStorage(ZKPropertyKey const& key, IZKErrorHandler& errors, char const* who)
{
    ZKString text;
    text.printf("AI %s: no storage for variable \"%s\"", who, key.getToken().getStr().c_str());
    errors.report(text.c_str());
}

void JVRVariableTable::clear()
{
    mpLayers->clear();
}

ZKPropertyValue* JVRVariableTable::find(ZKPropertyKey const& key)
{
    return mpLayers->find(key);
}

ZKPropertyValue const* JVRVariableTable::find(ZKPropertyKey const& key) const
{
    // The cast selects the layered map's const lookup. bindOwnVariable relies on the difference:
    // the non-const lookup finds own values, the const one also finds defaults.
    return static_cast<ZKArchetypePropertyMap const&>(*mpLayers).find(key);
}

void JVRVariableTable::insert(ZKPropertyKey const& key, ZKPropertyValue* value)
{
    mpLayers->insert(key, value);
}

void JVRVariableTable::erase(ZKPropertyKey const& key)
{
    mpLayers->erase(key);
}

void JVRVariableTable::addPropertyInPlace(ZKPropertyKey const& key, ZKPropertyValue*& value)
{
    mpLayers->addPropertyInPlace(key, value);
}

bool JVRVariableTable::empty() const
{
    return mpLayers->empty();
}

unsigned long JVRVariableTable::size() const
{
    return mpLayers->size();
}

void JVRVariableTable::reserve(unsigned long count)
{
    mpLayers->reserve(count);
}

void JVRVariableTable::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    mpLayers->acceptPropertyVisitor(visitor);
}

void JVRVariableTable::getProperties(ZKPropertyKey const& key, PropertyValueList& out) const
{
    mpLayers->getProperties(key, out);
}
