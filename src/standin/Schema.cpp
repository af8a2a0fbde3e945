/*
 * Lists the host schemas, then finds, checks and attaches each one's file beside the main file.
 */
#include "Schema.h"

#include "SqliteStatement.h"
#include "session/GivenFile.h"

#include <QSet>

namespace agregar::standin {

QStringList Schema::names()
{
    return {QStringLiteral("vanto"),     QStringLiteral("vanto_fis"), QStringLiteral("vanto_fin"),
            QStringLiteral("vanto_mat"), QStringLiteral("vanto_nfe"), QStringLiteral("vanto_pec"),
            QStringLiteral("vanto_ven")};
}

QString Schema::fileOf(const QString &mainPath, const QString &schema)
{
    // The schema name goes after a dot: base and vanto_fis give base.vanto_fis.
    return mainPath + u'.' + schema;
}

void Schema::checkFiles(const QString &mainPath)
{
    for (const QString &schema : names())
        GivenFile(QStringLiteral("do esquema %1").arg(schema.toUpper()), fileOf(mainPath, schema)).checkRegular();
}

void Schema::attachAll(sqlite3 *db, const QString &mainPath)
{
    // Schemas already on the connection are skipped, so a second call attaches nothing and ATTACH
    // never runs on a name already taken.
    QSet<QString> attached;
    {
        // The enclosing block finalizes this listing statement before any ATTACH runs.
        SqliteStatement list(db, "SELECT name FROM pragma_database_list");
        while (list.step())
            attached.insert(list.text(0));
    }
    for (const QString &schema : names()) {
        if (attached.contains(schema))
            continue;
        // The schema names are the fixed list above; only the file name is outside text.
        SqliteStatement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema).toUtf8());
        attach.bind(1, fileOf(mainPath, schema));
        // A failed ATTACH throws DatabaseError from step, and the schemas attached before it stay
        // attached.
        attach.step();
    }
}

} // namespace agregar::standin
