#pragma once

#include "OracleNumber.h"

#include <QString>
#include <sqlite3.h>

// Text in and out of the stand-in's SQL functions.
namespace agregar::standin {

inline QString textOf(sqlite3_value *value)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return data ? QString::fromUtf8(data, sqlite3_value_bytes(value)) : QString();
}

// A value as Oracle shows it as text (numbers as TO_CHAR prints them).
inline QString displayText(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return OracleNumber::toText(static_cast<qint64>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return OracleNumber::toText(sqlite3_value_double(value));
    default:
        return textOf(value);
    }
}

inline void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace agregar::standin
