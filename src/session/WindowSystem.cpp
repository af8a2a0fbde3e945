#include "WindowSystem.h"

#include <QGuiApplication>
#include <QStringList>

namespace agregar {

namespace {
const QString kOffscreen = QStringLiteral("offscreen");

// The platforms named in QT_QPA_PLATFORM, in Qt's own reading: a list separated by ";",
// each a name with its arguments after ":", in any case.
QStringList chosenPlatforms()
{
    QStringList names;
    for (const QString &entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
        names.append(entry.section(u':', 0, 0).trimmed().toLower());
    names.removeAll(QString());
    return names;
}
} // namespace

QString WindowSystem::platformArgument()
{
    const QStringList chosen = chosenPlatforms();
    if (chosen.isEmpty())
        return ownPlatforms();
    // Qt ends the process when no platform of its list starts: the user's choice gets off
    // screen behind it, as the platform's own list has.
    if (chosen.contains(kOffscreen))
        return {};
    return qEnvironmentVariable("QT_QPA_PLATFORM") + u';' + kOffscreen;
}

QString WindowSystem::whyNoWindows()
{
    if (QGuiApplication::platformName() != kOffscreen)
        return {};
    const QStringList chosen = chosenPlatforms();
    if (chosen.contains(kOffscreen))
        return {};
    if (!chosen.isEmpty())
        return QStringLiteral("a plataforma de janelas \"%1\" pedida em QT_QPA_PLATFORM não pôde ser iniciada")
            .arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    return whyOwnPlatformGaveWay();
}

} // namespace agregar
