#pragma once

#include <QList>
#include <QString>

namespace agregar {

// A value that did not fit its field and was cut: the record (from 1) and the field's
// column.
struct CutValue
{
    qint64 record = 0;
    QString field;

    bool operator==(const CutValue &) const = default;
};

// A character that the code page cannot hold, written as its "?": the record (from 1),
// the field's column and the character.
struct ReplacedCharacter
{
    qint64 record = 0;
    QString field;
    QString character;

    bool operator==(const ReplacedCharacter &) const = default;
};

// What one written file holds. Every record has the layout's width in bytes (a record
// of another width stops the run); text values cut to fit their field and characters
// the code page lacks are no error, but the user must learn of them.
struct FileReport
{
    static constexpr int kCutValuesListed = 10;
    static constexpr int kReplacedListed = 10;

    QString fileName;
    QString path;
    QString codePage;
    qint64 records = 0;
    qint64 bytes = 0;
    int nominalWidth = 0;
    qint64 cutValues = 0;
    // The first kCutValuesListed values cut, in record and field order.
    QList<CutValue> firstCutValues;
    qint64 replacedCharacters = 0;
    // The first kReplacedListed characters written as "?", in record and field order.
    QList<ReplacedCharacter> firstReplaced;
};

} // namespace agregar
