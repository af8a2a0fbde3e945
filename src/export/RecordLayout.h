#pragma once

#include <QString>
#include <vector>

namespace agregar {

enum class FieldRule {
    ZerosCut,    // Zn, cut
    ZerosUncut,  // Zn, uncut
    SpacesCut,   // Sn, cut
    SpacesUncut, // Sn, uncut
    AsStored,    // one-letter codes, no padding, no cut
    Date,        // yyyymmdd
    Amount,      // 000000000000.00
    Rate,        // 000.00
    Number6,     // 000000
    InscricaoEstadual,
};

struct FieldSpec
{
    QString column; // the query's output column, matched case-insensitively
    FieldRule rule;
    int width; // the nominal width; for As stored the width of a one-letter code
};

// The fields of one Agregar file, in record order.
struct RecordLayout
{
    QString fileName;
    std::vector<FieldSpec> fields;

    // The record's width when every value fits its field.
    int nominalWidth() const;
};

} // namespace agregar
