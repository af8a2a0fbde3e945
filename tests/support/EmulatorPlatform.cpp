// Linked into every test built for Windows. wine passes no variable named QT_* from the
// build machine to a Windows program, so ctest names the Qt platform and the off-screen
// platform's font folder in AGREGAR_QPA_PLATFORM and AGREGAR_QPA_FONTDIR; they become
// QT_QPA_PLATFORM and QT_QPA_FONTDIR before main() makes the application object, and the
// programs a test starts inherit them. Arial and Times New Roman are drawn with their
// metric twins from that folder, as fontconfig does on Linux.
#include <QByteArray>
#include <QFont>
#include <QtGlobal>

namespace {
void pass(const char *from, const char *to)
{
    if (qEnvironmentVariableIsSet(from))
        qputenv(to, qgetenv(from));
}

const bool g_platformSet = [] {
    pass("AGREGAR_QPA_PLATFORM", "QT_QPA_PLATFORM");
    pass("AGREGAR_QPA_FONTDIR", "QT_QPA_FONTDIR");
    if (qEnvironmentVariableIsSet("AGREGAR_QPA_FONTDIR")) {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    }
    return true;
}();
} // namespace
