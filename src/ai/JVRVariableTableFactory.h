#pragma once
#include "entity/IZKVariableTableFactory.h"

class IZKErrorHandler;
class IZKEntity;
class ZKArchetypePropertyMap;
class ZKPropertyKey;

// Builds an animal's variable table from its entity: the own layer "EntityVariables", then
// "SettingPersonalityVariables" and "PersonalityVariables" under the entity's "Personality" (or
// "zero"), "SettingVariables", "FamilyVariables" and "AnimalVariables", in lookup order.
class JVRVariableTableFactory final : public IZKVariableTableFactory
{
public:
    // The layered map's resource name.
    static constexpr char16_t kResourceName[] = u"VariableTable";

    // A missing family or species layer is reported to errors.
    explicit JVRVariableTableFactory(IZKErrorHandler& errors) : mErrors(errors) {}

    // An entity without "EntityVariables" of its own (none, or only its description's, which every
    // animal of the description sees) is given an empty own map there, so its writes stay its own;
    // the description's map then answers first among the defaults.
    ZKURefCountedPtr<IZKPropertyMap> create(ZKEntityHandle& entity) override;

private:
    // The personality's entry of the entity's map under key, when both exist.
    static void addPersonalityLayer(ZKArchetypePropertyMap& layers, IZKEntity const& entity,
                                    ZKPropertyKey const& key);
    void addRequiredLayer(ZKArchetypePropertyMap& layers, IZKEntity const& entity,
                          ZKPropertyKey const& key) const;

    IZKErrorHandler& mErrors;
};
