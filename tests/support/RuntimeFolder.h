#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace agregar::test {

// A runtime folder of its own (XDG_RUNTIME_DIR), private as Qt wants it, for a built
// program that may start Qt's window system: without one its platform plug-in complains
// on stderr, which the tests compare.
class RuntimeFolder
{
public:
    RuntimeFolder()
    {
        m_private = m_dir.isValid()
            && QFile::setPermissions(m_dir.path(),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool isValid() const { return m_private; }

    // The test's own environment with the folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return env;
    }
    // The same without a display, as a batch job runs.
    QProcessEnvironment environmentWithoutDisplay() const
    {
        QProcessEnvironment env = environment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

private:
    QTemporaryDir m_dir;
    bool m_private = false;
};

} // namespace agregar::test
