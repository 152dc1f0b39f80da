#pragma once

class IZKPropertyMap;
class ZKPropertyKey;
class ZKUMessage;

// The amount a property-map message names: the receiving animal's variable named by the map's
// "VarValue", else the map's own "VarValueFloat".
class JVRMessageValue
{
public:
    // The message's map, or null (not a map message, or no map).
    static IZKPropertyMap const* mapOf(ZKUMessage const& message);
    // Null when the map names no variable the table holds and carries no "VarValueFloat".
    static float const* read(IZKPropertyMap const& map, IZKPropertyMap const& variableTable);
    // The table's float named by the map's key entry; null when the map lacks the key or the table the variable.
    static float const* readNamed(IZKPropertyMap const& map, ZKPropertyKey const& keyName,
                                  IZKPropertyMap const& variableTable);
};
