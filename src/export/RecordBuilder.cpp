#include "RecordBuilder.h"

#include "FieldRules.h"
#include "RowCursor.h"

namespace agregar {

RecordBuilder::RecordBuilder(const RecordLayout &layout, const RowCursor &rows)
    : m_layout(layout), m_rows(rows)
{
    Q_ASSERT(layout.fields.size() <= sizeof(CutFields) * 8);
    m_columns.reserve(layout.fields.size());
    for (const FieldSpec &field : layout.fields)
        m_columns.push_back(rows.fieldIndex(field.column));
}

CutFields RecordBuilder::build(QString &out) const
{
    out.clear();
    CutFields cut = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const FieldSpec &field = m_layout.fields[i];
        const QVariant value = m_rows.value(m_columns[i]);
        bool valueCut = false;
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
        if (valueCut)
            cut |= CutFields(1) << i;
    }
    return cut;
}

} // namespace agregar
