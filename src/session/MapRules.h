#pragma once

#include <QSqlField>
#include <QVariant>

namespace agregar {

// The connection's own data type map rules: which type a column is delivered in, from
// the type, precision and scale the driver reports for it.
enum class SourceType { FmtBCD, BCD, DateTime, Other };
enum class DeliveredType { Unchanged, Double, SByte, Int16, Int32, DateTimeStamp };

DeliveredType mapRule(SourceType type, int precision, int scale);

// What the driver reports for a field, in the terms of the rules: decimal numbers with a
// scale are FmtBCD, whole numbers of known precision BCD, dates DateTime.
struct ReportedType
{
    SourceType type;
    int precision;
    int scale;
};
ReportedType reportedType(const QSqlField &field);

QVariant deliver(const QVariant &value, DeliveredType type);

} // namespace agregar
