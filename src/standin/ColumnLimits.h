#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

struct sqlite3;

namespace agregar::standin {

// A column's declared Oracle type, as far as it limits the values: NUMBER(p) and
// NUMBER(p, s), VARCHAR2(n). Any other type (NUMBER alone, INTEGER, DATE, BLOB) limits
// nothing here.
struct ColumnType
{
    enum class Kind { Unlimited, Number, Varchar2 };

    Kind kind = Kind::Unlimited;
    int precision = 0; // NUMBER: digits in all
    int scale = 0;     // NUMBER: digits after the point
    int length = 0;    // VARCHAR2: characters

    static ColumnType fromDeclared(QStringView declared);
};

// Oracle's columns keep to their declared types; SQLite stores anything in any column.
// On a stand-in connection every limited column of the host schemas answers as Oracle's
// does:
// - NUMBER(p, s) stores a value rounded half away from zero to s decimal places, and
//   refuses one with more than p - s digits before the point ("ORA-01438: value larger
//   than specified precision allowed for this column"), an infinity ("ORA-01426: numeric
//   overflow") and a text that is no number ("ORA-01722: invalid number");
// - VARCHAR2(n) refuses a text of more than n characters ("ORA-12899: value too large
//   for column "VANTO_VEN"."PRODUTO_AGREGAR"."DESCRICAO" (actual: 101, maximum: 100)"). The
//   host's database uses a single-byte character set, where a character is a byte.
// The checks are temporary triggers of the connection, made from each column's declared
// type when it opens; other connections (the shell, the tools that make a stand-in) see
// none of them.
class ColumnLimits
{
public:
    // Registers the functions the triggers call, then makes the triggers on every table
    // of the schemas given, which are attached. Throws DatabaseError.
    static void installOn(sqlite3 *db, const QStringList &schemas);
};

} // namespace agregar::standin
