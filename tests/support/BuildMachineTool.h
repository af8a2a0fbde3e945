#pragma once

#include <QString>
#include <QStringList>

namespace agregar::test {

// A program of the machine the tests run on (poppler's pdftotext, pdfimages ...), for
// tests that read back what the code wrote. Arguments that are absolute paths are passed
// as that machine names them.
struct BuildMachineTool
{
    int exitCode = -1; // -1: it did not run to its end
    QByteArray out;
    QByteArray err;

    static BuildMachineTool run(const QString &program, const QStringList &arguments);

private:
    // The program started as a child of this process, where the system allows that.
    static BuildMachineTool runAsChild(const QString &program, const QStringList &arguments);
};

} // namespace agregar::test
