#pragma once

#include "support/ScriptedDialogs.h"
#include "support/StandinTestCase.h"

#include <QTest>
#include <memory>

namespace agregar::test {

// A StandinTestCase whose message boxes and file dialogs go through m_dialogs for each
// test function: installed before seed(), so the windows it opens use it too, and checked
// at the function's end once closeWindows() has closed what the class keeps open.
class ScriptedTestCase : public StandinTestCase
{
    Q_OBJECT

protected:
    virtual void closeWindows() {}

    ScriptedDialogs m_dialogs;

protected Q_SLOTS:
    void init()
    {
        m_backend = std::make_unique<ScopedDialogBackend>(&m_dialogs);
        StandinTestCase::init();
    }
    void cleanup()
    {
        closeWindows();
        m_backend.reset();
        const QString unmet = m_dialogs.verify();
        m_dialogs.clear();
        StandinTestCase::cleanup();
        QVERIFY2(unmet.isEmpty(), qPrintable(unmet));
    }

private:
    std::unique_ptr<ScopedDialogBackend> m_backend;
};

} // namespace agregar::test
