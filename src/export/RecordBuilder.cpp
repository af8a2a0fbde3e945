#include "RecordBuilder.h"

#include "FieldRules.h"
#include "RowCursor.h"
#include "session/Errors.h"

namespace agregar {

RecordBuilder::RecordBuilder(const RecordLayout &layout, const RowCursor &rows) : m_layout(layout), m_rows(rows)
{
    Q_ASSERT(layout.fields.size() <= sizeof(CutFields) * 8);
    m_columns.reserve(layout.fields.size());
    for (const FieldSpec &field : layout.fields) {
        m_columns.push_back(rows.fieldIndex(field.column));
        if (field.column == u"nrnf")
            m_invoiceColumn = m_columns.back();
    }
}

QString RecordBuilder::invoiceNumber() const
{
    return m_invoiceColumn < 0 ? QString() : m_rows.value(m_invoiceColumn).toString();
}

CutFields RecordBuilder::build(QString &out) const
{
    out.clear();
    CutFields cut = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const FieldSpec &field = m_layout.fields[i];
        const QVariant value = m_rows.value(m_columns[i]);
        bool valueCut = false;
        try {
            switch (field.rule) {
            case FieldRule::ZerosCut:
                valueCut = fields::appendZeros(out, value, field.width, true);
                break;
            case FieldRule::ZerosUncut:
                fields::appendZeros(out, value, field.width, false);
                break;
            case FieldRule::SpacesCut:
                valueCut = fields::appendSpaces(out, value, field.width, true);
                break;
            case FieldRule::SpacesUncut:
                fields::appendSpaces(out, value, field.width, false);
                break;
            case FieldRule::AsStored:
                fields::appendAsStored(out, value);
                break;
            case FieldRule::Date:
                fields::appendDate(out, value);
                break;
            case FieldRule::Amount:
                fields::appendAmount(out, value);
                break;
            case FieldRule::Rate:
                fields::appendRate(out, value);
                break;
            case FieldRule::Number6:
                fields::appendNumber6(out, value);
                break;
            case FieldRule::InscricaoEstadual:
                valueCut = fields::appendInscricaoEstadual(out, value);
                break;
            }
        } catch (const ConversionError &error) {
            throw ConversionError(QStringLiteral("column %1: %2").arg(field.column, error.message()));
        }
        if (valueCut)
            cut |= CutFields(1) << i;
    }
    return cut;
}

} // namespace agregar
