#pragma once
#include "game/animal/IZKNamer.h"

class IZKURandom;

// Names a new animal with one of the 99 adjective texts, "{id:AN_ADJ_01}" to "{id:AN_ADJ_99}"; the
// base does not enter the name.
class QXNamer final : public IZKNamer
{
public:
    explicit QXNamer(IZKURandom const& random) : mRandom(random) {}

    ZKUnicodeString getRandomName(ZKUnicodeString const& base) override;

private:
    IZKURandom const& mRandom;
};
