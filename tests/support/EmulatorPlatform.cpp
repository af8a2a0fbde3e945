// Linked into every test built for Windows. wine passes no variable named QT_* from the
// build machine to a Windows program, so ctest names the Qt platform in
// AGREGAR_QPA_PLATFORM; it becomes QT_QPA_PLATFORM before main() makes the application
// object, and the programs a test starts inherit it. Nothing else is given: a test sees
// the fonts and files an installation has.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool g_platformSet = [] {
    if (qEnvironmentVariableIsSet("AGREGAR_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qgetenv("AGREGAR_QPA_PLATFORM"));
    return true;
}();
} // namespace
