/*
 * Turns the current row of a RowCursor into one fixed-width record text following a RecordLayout.
 * The constructor resolves each field's column index once and remembers the invoice, product and
 * partner columns. build then walks the fields in layout order: appendField dispatches each one to
 * its rule's formatter, and build checks the appended length against the field's nominal width.
 * The message helpers reread the cursor's current row, so they describe the row build last saw
 * only until the cursor moves.
 */
#include "RecordBuilder.h"

#include "FieldRules.h"
#include "RowCursor.h"
#include "session/Errors.h"

namespace agregar {

RecordBuilder::RecordBuilder(const RecordLayout &layout, const RowCursor &rows) : m_layout(layout), m_rows(rows)
{
    // Each field needs its own bit in CutFields, so a layout holds at most 32 fields.
    Q_ASSERT(layout.fields.size() <= sizeof(CutFields) * 8);
    m_columns.reserve(layout.fields.size());
    for (const FieldSpec &field : layout.fields) {
        m_columns.push_back(rows.fieldIndex(field.column));
        // Exact match on the layout's column name; if two fields name the same column, the later
        // one is remembered.
        if (field.column == u"nrnf")
            m_invoiceColumn = m_columns.back();
        else if (field.column == u"codigo_produto")
            m_productColumn = m_columns.back();
        else if (field.column == u"cnpjcpf")
            m_partnerColumn = m_columns.back();
    }
}

QString RecordBuilder::invoiceNumber() const
{
    return m_invoiceColumn < 0 ? QString() : m_rows.value(m_invoiceColumn).toString();
}

QString RecordBuilder::recordName() const
{
    QStringList parts;
    if (m_invoiceColumn >= 0)
        parts.append(QStringLiteral("nota ") + fields::recordText(m_rows.value(m_invoiceColumn)));
    if (m_productColumn >= 0)
        parts.append(QStringLiteral("produto ") + fields::recordText(m_rows.value(m_productColumn)));
    // The CNPJ/CPF names the row only when there is neither an invoice nor a product column; a row
    // with both gives "nota X, produto Y".
    if (parts.isEmpty() && m_partnerColumn >= 0)
        parts.append(QStringLiteral("CNPJ/CPF ") + fields::recordText(m_rows.value(m_partnerColumn)));
    return parts.join(QStringLiteral(", "));
}

QString RecordBuilder::valueText(int field) const
{
    return fields::recordText(m_rows.value(m_columns[size_t(field)]));
}

QString RecordBuilder::fieldText(int field) const
{
    QString text;
    appendField(text, size_t(field), true);
    return text;
}

QString RecordBuilder::uncutFieldText(int field) const
{
    QString text;
    appendField(text, size_t(field), false);
    return text;
}

// Returns whether the formatter cut the value. The uncut rules ignore cut, and the fixed-format
// rules never report a cut. A ConversionError is thrown again with the column's name in front.
bool RecordBuilder::appendField(QString &out, size_t i, bool cut) const
{
    const FieldSpec &field = m_layout.fields[i];
    const QVariant value = m_rows.value(m_columns[i]);
    try {
        switch (field.rule) {
        case FieldRule::ZerosCut:
            return fields::appendZeros(out, value, field.width, cut);
        case FieldRule::ZerosUncut:
            return fields::appendZeros(out, value, field.width, false);
        case FieldRule::SpacesCut:
            return fields::appendSpaces(out, value, field.width, cut);
        case FieldRule::SpacesUncut:
            return fields::appendSpaces(out, value, field.width, false);
        case FieldRule::AsStored:
            fields::appendAsStored(out, value);
            return false;
        case FieldRule::Date:
            fields::appendDate(out, value);
            return false;
        case FieldRule::Amount:
            fields::appendAmount(out, value);
            return false;
        case FieldRule::Rate:
            fields::appendRate(out, value);
            return false;
        case FieldRule::Number6:
            fields::appendNumber6(out, value);
            return false;
        case FieldRule::InscricaoEstadual:
            return fields::appendInscricaoEstadual(out, value);
        }
    } catch (const ConversionError &error) {
        throw ConversionError(QStringLiteral("coluna %1: %2").arg(field.column, error.message()));
    }
    // Reached only for a rule value outside the enumeration.
    return false;
}

BuiltFields RecordBuilder::build(QString &out) const
{
    out.clear();
    BuiltFields built;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const FieldSpec &field = m_layout.fields[i];
        const qsizetype start = out.size();
        // Example: a Z5 field whose value has 7 digits is cut to 5 characters, so the width fits
        // but it is a misfit. An S5 name cut to 5 characters is only recorded as cut.
        const bool valueCut = appendField(out, i, true);
        // Only a text may lose characters to its field: a number cut is another number.
        if (out.size() - start != field.width || (valueCut && field.rule == FieldRule::ZerosCut))
            built.misfit |= CutFields(1) << i;
        else if (valueCut)
            built.cut |= CutFields(1) << i;
    }
    return built;
}

} // namespace agregar
