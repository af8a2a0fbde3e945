#pragma once

#include "StandinTools.h"

#include <QString>
#include <QStringList>

namespace agregar::standin {

// Creates a stand-in: the main file, the schema files and the connection block. On any
// failure it removes what it created and throws.
class DatabaseCreator
{
public:
    struct Result
    {
        QString path; // the main file, absolute
        QStringList schemaFiles;
        QString connectionFile;
        QString login;
        bool rolePasswordGenerated = false;
        QStringList demo; // what the demo data holds; empty without --demo
    };

    static Result create(const QString &path, const InitOptions &options);

    // The login of a new stand-in.
    static constexpr const char *loginName = "AGREGAR";
};

} // namespace agregar::standin
