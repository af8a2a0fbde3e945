#include "Schema.h"

namespace agregar::standin {

QStringList Schema::names()
{
    return {QStringLiteral("vanto"),     QStringLiteral("vanto_fis"), QStringLiteral("vanto_fin"),
            QStringLiteral("vanto_mat"), QStringLiteral("vanto_nfe"), QStringLiteral("vanto_pec"),
            QStringLiteral("vanto_ven")};
}

QString Schema::fileOf(const QString &mainPath, const QString &schema)
{
    return mainPath + u'.' + schema;
}

} // namespace agregar::standin
