#pragma once

#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "support/ScriptedTestCase.h"

#include <memory>

namespace agregar::test {

// The base of the mapping window's tests: each test function on a fresh stand-in with
// MappingData's month and company 1 current, its message boxes scripted and checked once
// its mapping window is gone.
class MappingWindowCase : public ScriptedTestCase
{
    Q_OBJECT

protected:
    void seed() override;
    void closeWindows() override { m_mapping.reset(); }

    // Opens m_mapping on company 1, March 2024, shown and searched: its four rows.
    void openMarch();
    void clickLocaliza();

    std::unique_ptr<TF_ProdutoAgregar> m_mapping;
};

} // namespace agregar::test
