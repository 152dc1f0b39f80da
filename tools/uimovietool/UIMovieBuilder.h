#pragma once
#include "flashkit/GFxMovieData.h"

#include <string>

class ZKUXMLNode;

// Reads an authored movie description (docs/movie-ui-format.md) into the kit's movie data. False
// with the reason when an element, attribute or value is unknown or malformed.
class UIMovieBuilder
{
public:
    bool build(ZKUXMLNode const& movie, GFxMovieData& data);
    std::string const& getError() const { return mError; }

private:
    bool fail(std::string const& why);
    bool readElements(ZKUXMLNode const& parent, std::vector<GFxMovieElement>& out);
    bool readElement(ZKUXMLNode const& node, GFxMovieElement& element);
    bool readFunction(ZKUXMLNode const& node, GFxMovieFunction& function);
    bool readAction(ZKUXMLNode const& node, GFxMovieAction& action);

    std::string text(ZKUXMLNode const& node, char const* name, char const* fallback = "") const;
    bool number(ZKUXMLNode const& node, char const* name, float fallback, float& out);
    bool unsignedNumber(ZKUXMLNode const& node, char const* name, unsigned fallback, unsigned limit, unsigned& out);
    bool color(ZKUXMLNode const& node, char const* name, std::uint32_t& out);
    bool flag(ZKUXMLNode const& node, char const* name, bool fallback, bool& out);

    std::string mError;
};
