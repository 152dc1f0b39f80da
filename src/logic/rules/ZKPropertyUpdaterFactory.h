#pragma once
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/ZKFloatVariableBinding.h"

// Base of the updaters' factories: the description's "VariableTable" must hold the float variable
// named by "PropertyToUpdate" (default "zero"); otherwise nothing is built.
class ZKPropertyUpdaterFactory : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) final;

protected:
    // The interpolations' minimum and maximum where the table lacks the variables (not 0 and 1).
    static constexpr float kDefaultMinimum = 484.0f;
    static constexpr float kDefaultMaximum = 32.0f;

    // The table's float named under key in the description (defaultName when absent), else the
    // constant.
    static ZKFloatVariableBinding bind(IZKPropertyMap const& description, IZKPropertyMap const& table,
                                       ZKPropertyKey const& key, ZKPropertyKey const& defaultName,
                                       float constant);

private:
    virtual IZKAction* build(IZKPropertyMap const& description, IZKPropertyMap& table,
                             ZKPropertyKey const& target) const = 0;
};
