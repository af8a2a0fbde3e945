/*
 * Defines the fixed-width record layouts of the six export files: each layout is a file name and
 * an ordered list of fields, each with its column, its formatting rule and its width. The fields
 * follow one another in this order with no separator, so changing the order or a width moves every
 * field after it in every record of that file. exportLayout hands out these layouts by ExportFile,
 * and ExportFileWriter slices and checks each record against them. The column names are the ones
 * the writer's reports name for a cut or replaced value.
 */
#include "ExportLayouts.h"

namespace agregar {

namespace {

using R = FieldRule;

// Six fields of 14, 14, 40, 35, 2 and 1 characters: a record of 106 characters before its CR LF.
RecordLayout empresas()
{
    return {QStringLiteral("EMPRESAS.TXT"),
            {
                {QStringLiteral("cnpjcpf"), R::ZerosCut, 14},
                {QStringLiteral("inscricao_estadual"), R::InscricaoEstadual, 14},
                {QStringLiteral("razao_social"), R::SpacesCut, 40},
                {QStringLiteral("cidade"), R::SpacesCut, 35},
                {QStringLiteral("uf"), R::SpacesUncut, 2},
                {QStringLiteral("tipo_cliente"), R::AsStored, 1},
            }};
}

// Three fields, 14 + 40 + 14: a record of 68 characters.
RecordLayout prodFrig()
{
    return {QStringLiteral("PRODFRIG.TXT"),
            {
                {QStringLiteral("codigo_produto"), R::ZerosCut, 14},
                {QStringLiteral("descricao_produto"), R::SpacesCut, 40},
                {QStringLiteral("codigo_agregar"), R::SpacesCut, 14},
            }};
}

// Eleven fields that add up to 78 characters, with the invoice number cut to 6 and the amount
// given 15.
RecordLayout notasEnt()
{
    return {QStringLiteral("NOTASENT.TXT"),
            {
                {QStringLiteral("nrnf"), R::ZerosCut, 6},
                {QStringLiteral("data_emissao"), R::Date, 8},
                {QStringLiteral("cnpjcpf"), R::ZerosCut, 14},
                {QStringLiteral("tipo_peso"), R::AsStored, 1},
                {QStringLiteral("valor_total"), R::Amount, 15},
                {QStringLiteral("gta"), R::SpacesCut, 6},
                {QStringLiteral("nrp_ini"), R::ZerosCut, 6},
                {QStringLiteral("nrp_fim"), R::ZerosCut, 6},
                {QStringLiteral("condenado"), R::AsStored, 1},
                {QStringLiteral("tipo_abate"), R::AsStored, 1},
                {QStringLiteral("inscricao_estadual"), R::InscricaoEstadual, 14},
            }};
}

// The item files differ from their headers in some rules on purpose: the invoice
// number is Number6 here, and cnpjcpf and codigo_produto are not cut.
RecordLayout notasEn1()
{
    // Fourteen fields that add up to 128 characters; the item number takes 3 and the rate 6.
    return {QStringLiteral("NOTASEN1.TXT"),
            {
                {QStringLiteral("nrnf"), R::Number6, 6},
                {QStringLiteral("data_emissao"), R::Date, 8},
                {QStringLiteral("cnpjcpf"), R::ZerosUncut, 14},
                {QStringLiteral("codigo_produto"), R::ZerosUncut, 14},
                {QStringLiteral("quantidade_cabecas"), R::ZerosUncut, 5},
                {QStringLiteral("peso_vivo_cabeca"), R::Amount, 15},
                {QStringLiteral("peso_da_carcaca"), R::Amount, 15},
                {QStringLiteral("preco_por_quilo"), R::Amount, 15},
                {QStringLiteral("numero_item_NF"), R::ZerosUncut, 3},
                {QStringLiteral("inscricao_estadual"), R::InscricaoEstadual, 14},
                {QStringLiteral("data_abate"), R::Date, 8},
                {QStringLiteral("tipo_peso"), R::AsStored, 1},
                {QStringLiteral("codigo_natureza_operacao"), R::SpacesUncut, 4},
                {QStringLiteral("aliquota_icms"), R::Rate, 6},
            }};
}

// Nine fields that add up to 92 characters: three amounts of 15 each, then the category, the
// registration and the operation code.
RecordLayout notasSai()
{
    return {QStringLiteral("NOTASSAI.TXT"),
            {
                {QStringLiteral("nrnf"), R::ZerosCut, 6},
                {QStringLiteral("data_emissao"), R::Date, 8},
                {QStringLiteral("cnpjcpf"), R::ZerosCut, 14},
                {QStringLiteral("valor_total"), R::Amount, 15},
                {QStringLiteral("valor_icms"), R::Amount, 15},
                {QStringLiteral("icms_st"), R::Amount, 15},
                {QStringLiteral("operacao_categoria"), R::AsStored, 1},
                {QStringLiteral("inscricao_estadual"), R::InscricaoEstadual, 14},
                {QStringLiteral("codigo_natureza_operacao"), R::SpacesUncut, 4},
            }};
}

// Twelve fields that add up to 115 characters; unlike NOTASEN1, its invoice number, cnpjcpf and
// product code keep the header's cut rules.
RecordLayout notasSa1()
{
    return {QStringLiteral("NOTASSA1.TXT"),
            {
                {QStringLiteral("nrnf"), R::ZerosCut, 6},
                {QStringLiteral("data_emissao"), R::Date, 8},
                {QStringLiteral("cnpjcpf"), R::ZerosCut, 14},
                {QStringLiteral("codigo_produto"), R::ZerosCut, 14},
                {QStringLiteral("quantidade"), R::Amount, 15},
                {QStringLiteral("peso"), R::Amount, 15},
                {QStringLiteral("valor_unitario"), R::Amount, 15},
                {QStringLiteral("operacao_categoria"), R::AsStored, 1},
                {QStringLiteral("numero_item_NF"), R::ZerosUncut, 3},
                {QStringLiteral("inscricao_estadual"), R::InscricaoEstadual, 14},
                {QStringLiteral("codigo_natureza_operacao"), R::SpacesUncut, 4},
                {QStringLiteral("aliquota_icms_nfe"), R::Rate, 6},
            }};
}

} // namespace

const RecordLayout &exportLayout(ExportFile file)
{
    // The array's order is what maps each ExportFile value to its layout, so a new file or a
    // reordered enum must keep both in step. The static array is built once, on the first call,
    // and lives until the program ends, which lets ExportFileWriter keep a reference to a layout
    // for as long as it writes.
    static const std::array<RecordLayout, 6> layouts{empresas(), prodFrig(), notasEnt(),
                                                     notasEn1(), notasSai(), notasSa1()};
    return layouts[static_cast<size_t>(file)];
}

} // namespace agregar
