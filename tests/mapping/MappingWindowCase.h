#pragma once

#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "support/ScriptedDialogs.h"
#include "support/StandinTestCase.h"

#include <memory>

namespace agregar::test {

// The base of the mapping window's tests: each test function on a fresh stand-in with
// MappingData's month and company 1 current, its message boxes scripted, and checked at
// its end once its mapping window is gone.
class MappingWindowCase : public StandinTestCase
{
    Q_OBJECT

protected:
    void seed() override;

    // Opens m_mapping on company 1, March 2024, shown and searched: its four rows.
    void openMarch();
    void clickLocaliza();

    ScriptedDialogs m_dialogs;
    std::unique_ptr<TF_ProdutoAgregar> m_mapping;

protected Q_SLOTS:
    void cleanup();

private:
    std::unique_ptr<ScopedDialogBackend> m_backend;
};

} // namespace agregar::test
