#include "RunningModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace agregar {

namespace {
const int anchor = 0;
} // namespace

QString runningModuleDirectory()
{
    Dl_info info{};
    if (dladdr(&anchor, &info) != 0 && info.dli_fname && *info.dli_fname) {
        const QFileInfo module(QFile::decodeName(info.dli_fname));
        if (module.isFile())
            return module.absolutePath();
    }
    // The program's own name may be given as it was typed; the system knows its folder.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace agregar
