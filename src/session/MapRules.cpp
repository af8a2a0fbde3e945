/*
 * Chooses the type a column's values are delivered in. reportedType turns the driver's field
 * description into source type, precision and scale; mapRule picks the delivered type from those;
 * and deliver converts each value.
 */
#include "MapRules.h"

#include <QDateTime>

namespace agregar {

DeliveredType mapRule(SourceType type, int precision, int scale)
{
    switch (type) {
    case SourceType::FmtBCD:
        // Decimal numbers with a scale of 1 to 38 become doubles: a column of 10 digits and scale
        // 2 is delivered as Double.
        if (precision >= 0 && precision <= 38 && scale >= 1 && scale <= 38)
            return DeliveredType::Double;
        break;
    case SourceType::BCD:
        if (scale != 0)
            break;
        // Whole numbers narrow by precision: 2 digits to SByte, 4 to Int16, 8 to Int32; 9 or more
        // digits stay unchanged.
        if (precision >= 0 && precision <= 2)
            return DeliveredType::SByte;
        if (precision >= 3 && precision <= 4)
            return DeliveredType::Int16;
        if (precision >= 5 && precision <= 8)
            return DeliveredType::Int32;
        break;
    case SourceType::DateTime:
        return DeliveredType::DateTimeStamp;
    case SourceType::Other:
        break;
    }
    return DeliveredType::Unchanged;
}

ReportedType reportedType(const QSqlField &field)
{
    // Qt reports a numeric column's digits as its length and its scale as its precision.
    const int digits = field.length();
    const int scale = field.precision();
    switch (field.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return {SourceType::DateTime, 0, 0};
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (scale >= 1)
            return {SourceType::FmtBCD, digits, scale};
        // A whole-number field whose digit count is 0 or whose scale is negative falls through to
        // Other.
        if (scale == 0 && digits > 0)
            return {SourceType::BCD, digits, 0};
        break;
    default:
        break;
    }
    return {SourceType::Other, digits, scale};
}

QVariant deliver(const QVariant &value, DeliveredType type)
{
    // Null stays null whatever the rule, so a missing value is not turned into 0 or an invalid
    // date.
    if (value.isNull() || type == DeliveredType::Unchanged)
        return value;
    switch (type) {
    case DeliveredType::Double:
        return value.toDouble();
    case DeliveredType::SByte:
        // The value is read as int and narrowed by static_cast to the rule's width.
        return QVariant::fromValue(static_cast<qint8>(value.toInt()));
    case DeliveredType::Int16:
        return QVariant::fromValue(static_cast<qint16>(value.toInt()));
    case DeliveredType::Int32:
        return QVariant::fromValue(static_cast<qint32>(value.toInt()));
    case DeliveredType::DateTimeStamp:
        return value.toDateTime();
    case DeliveredType::Unchanged:
        break;
    }
    return value;
}

} // namespace agregar
