#pragma once

#include "support/StandinFixture.h"

#include <QObject>
#include <memory>

namespace agregar::test {

// The base of a test class whose every test function runs on a fresh stand-in with the
// library's data module connected to it; seed() adds the rows the class's tests share.
// Qt Test finds init() and cleanup() here; a class that needs more declares its own and
// calls these.
class StandinTestCase : public QObject
{
    Q_OBJECT

protected:
    virtual void seed() {}

    std::unique_ptr<StandinFixture> m_db;

protected Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        seed();
    }
    void cleanup() { m_db.reset(); }
};

} // namespace agregar::test
