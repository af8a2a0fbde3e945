/*
 * Installs Qt's pt_BR translation from the first folder that holds it: Qt's translations path,
 * then "translations" beside the running module.
 */
#include "QtTranslation.h"

#include "RunningModule.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace agregar {

bool installQtTranslation(QCoreApplication &application)
{
    const QString name = QStringLiteral("qtbase_pt_BR");
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    const QString module = runningModuleDirectory();
    if (!module.isEmpty())
        folders.append(module + QStringLiteral("/translations"));
    for (const QString &folder : folders) {
        // The application owns a translator that loads; one that fails is deleted and the next
        // folder tried.
        auto *translator = new QTranslator(&application);
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace agregar
