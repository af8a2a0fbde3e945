/*
 * Builds the RecordRefused errors for a record that does not fit its layout, each message in
 * Portuguese. Both public functions read the field's spec from the layout and its text from the
 * builder, then pass their own sentence to refused. refused prefixes the file name, the record
 * number and, when the builder gives one, the record's name.
 */
#include "RecordRefusal.h"

#include "RecordBuilder.h"
#include "RecordLayout.h"

namespace agregar::RecordRefusal {

namespace {

QString positions(qsizetype n)
{
    // Singular only for exactly one: 1 gives "1 posição", 12 gives "12 posições".
    return n == 1 ? QStringLiteral("1 posição") : QStringLiteral("%1 posições").arg(n);
}

bool isNumberRule(FieldRule rule)
{
    // Only these three rules get misfit's negative-sign wording; under any other rule a leading
    // '-' is reported as plain length.
    return rule == FieldRule::Amount || rule == FieldRule::Rate || rule == FieldRule::Number6;
}

// "NOTASENT.TXT, registro 3 (nota 1234567): " and what is wrong with the record.
RecordRefused refused(const RecordLayout &layout, const RecordBuilder &builder, qint64 record, const QString &what)
{
    const QString name = builder.recordName();
    // The last two placeholders are filled in one arg call, so a '%' sign inside the name or the
    // reason is not taken for a further placeholder.
    return RecordRefused(QStringLiteral("%1, registro %2%3: %4")
                             .arg(layout.fileName)
                             .arg(record)
                             .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name), what));
}

} // namespace

RecordRefused misfit(const RecordLayout &layout, const RecordBuilder &builder, qint64 record, int field)
{
    // The index is not checked, so field must be a valid index into layout.fields.
    const FieldSpec &spec = layout.fields[size_t(field)];
    const QString value = builder.valueText(field);
    // The length is measured on the uncut text, while the message quotes valueText. For width 5
    // and uncut text "123456" the sentence ends "ocupa 6 posições, e o campo tem 5 posições".
    const QString text = builder.uncutFieldText(field);
    if (isNumberRule(spec.rule) && text.startsWith(u'-')) {
        return refused(layout, builder, record,
                       QStringLiteral("o valor \"%1\" do campo %2 é negativo, e o campo não tem lugar para o sinal.")
                           .arg(value, spec.column));
    }
    return refused(layout, builder, record,
                   QStringLiteral("o valor \"%1\" do campo %2 ocupa %3, e o campo tem %4.")
                       .arg(value, spec.column, positions(text.size()), positions(spec.width)));
}

RecordRefused otherByteWidth(const RecordLayout &layout, const RecordBuilder &builder, qint64 record, int field,
                             qsizetype bytes, const QString &codePage)
{
    const FieldSpec &spec = layout.fields[size_t(field)];
    return refused(layout, builder, record,
                   QStringLiteral("o valor \"%1\" do campo %2 ocupa %3 na página de código %4, e o campo tem %5.")
                       .arg(builder.valueText(field), spec.column,
                            bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes), codePage,
                            positions(spec.width)));
}

} // namespace agregar::RecordRefusal
