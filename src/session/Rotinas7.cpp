/*
 * Shared session routines: each database routine makes its own Query on the main connection, sets
 * the text, binds, and then opens or executes. Query's DatabaseError reaches the caller, except in
 * LogotipoEmpresa, which turns any failure into no logo. Dates cross the boundary as day counts
 * from 30 December 1899, taken from the calendar date and the time of day, never from instants.
 * The text helpers count QString characters, not bytes.
 */
#include "Rotinas7.h"

#include "CodePage.h"
#include "Errors.h"
#include "Global_Library.h"
#include "Query.h"
#include "SqlDialect.h"

#include <QByteArray>

#include <cmath>

namespace agregar {

namespace {
// Day 0; each day adds 1.0, e.g. 1 January 1900 at 12:00 is 2.5.
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsecsInADay = 86400000;
constexpr double kMsecsPerDay = 86400000.0;

// Takes a QDateTime or QDate variant as it is, otherwise text as "yyyy-MM-dd HH:mm:ss" or a bare
// date at midnight; anything else throws ConversionError.
QDateTime readDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return value.toDateTime();
    const QString text = value.toString();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    return dt;
}
} // namespace

double toDayCount(const QDateTime &dateTime)
{
    // From the calendar, not between two local instants: 1899's local mean time (Sao Paulo's
    // -3:06:28) would otherwise enter every count, and a day is always 1.0.
    const qint64 days = kDayZero.daysTo(dateTime.date());
    // The time of day is the fraction: 06:00 adds 21600000 / 86400000 = 0.25.
    return static_cast<double>(days) + dateTime.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime fromDayCount(double days)
{
    // Rounded to whole milliseconds so a fraction such as 0.1 day does not lose a millisecond to
    // truncation.
    const qint64 msecs = std::llround(days * kMsecsPerDay);
    qint64 wholeDays = msecs / kMsecsInADay;
    // Integer division truncates toward zero: -0.25 gives msecs -21600000, wholeDays 0 and a
    // negative remainder, so wholeDays becomes -1 and timeOfDay 64800000, 18:00 on 29 December
    // 1899.
    if (msecs % kMsecsInADay < 0)
        --wholeDays; // the day before day zero, with the time counted forward from its midnight
    const int timeOfDay = static_cast<int>(msecs - wholeDays * kMsecsInADay);
    return QDateTime(kDayZero.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(timeOfDay));
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        Query query;
        query.setSql(
            QStringList{QStringLiteral("SELECT LOGOTIPO FROM VANTO_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = ") + HostCall::GetEmpresa.text(query.dialect())});
        query.open();
        if (query.eof())
            return std::nullopt;
        const QVariant logo = query.value(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return std::nullopt;
        QImage image;
        // The column holds a bitmap; anything else is no logo.
        if (!image.loadFromData(logo.toByteArray(), "BMP"))
            return std::nullopt;
        return image;
    } catch (...) {
        // A missing or broken logo only leaves the sheet without it.
        return std::nullopt;
    }
}

QString UsuarioBanco()
{
    Query query;
    // The quoted alias gives the column its exact name; the lookup below ignores case anyway.
    query.setSql(QStringLiteral("select user \"USER\" from dual"));
    query.open();
    return query.value(QStringLiteral("USER")).toString();
}

QVariant EmpresaAtual()
{
    Query query;
    query.setSql(QStringLiteral("select %1 EMPRESA from dual").arg(HostCall::EmpresaAtual.text(query.dialect())));
    query.open();
    const QVariant value = query.value(QStringLiteral("EMPRESA"));
    // A null gives 0; a value is read as 64-bit and cast down to 32 bits.
    return QVariant::fromValue<qint32>(value.isNull() ? 0 : static_cast<qint32>(value.toLongLong()));
}

double DataHoraServidor()
{
    Query query;
    query.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    // The driver may return a QDateTime or text; readDateTime accepts both.
    const QDateTime now = readDateTime(query.value(QStringLiteral("Data")));
    query.close();
    return toDayCount(now);
}

void LimpaClausulaIn(qint32 Chave)
{
    Query query;
    query.setSql(HostCall::DeleteClausulaIn.text(query.dialect()));
    query.bindInt32(QStringLiteral("Chave"), Chave);
    query.execSql();
}

void InsereClausulaIn(qint32 Chave, const QVariant &Dados)
{
    QString column;
    bool asText = false;
    // A null Dados counts as UnknownType and is refused below before any Query is built.
    switch (Dados.isNull() ? QMetaType::UnknownType : Dados.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        // The first line opens the column list and each column text closes it, e.g. "( CHAVE , "
        // then "NUMERO ) ".
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        asText = true; // an 8-bit string is text here, not binary
        break;
    default:
        throw ConversionError(QStringLiteral("Tipo de dado inválido!"));
    }
    Query query;
    query.setSql(QStringList{QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , "), column,
                             QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query.bindInt32(QStringLiteral("CHAVE"), Chave);
    if (asText)
        // 8-bit text comes in the installation's code page, like every text of the host.
        query.bindText(QStringLiteral("DADOS"),
                       Dados.typeId() == QMetaType::QByteArray ? CodePage::installation().decode(Dados.toByteArray())
                                                               : Dados.toString());
    else
        query.bind(QStringLiteral("DADOS"), Dados);
    query.execSql();
}

void TrocaTextoSQL(Query &query, const QString &Antigo, const QString &Novo)
{
    QStringList &lines = query.sql();
    // Edits the statement lines in place through the reference; the query is not closed or
    // re-prepared.
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i)
        lines[i] = TrocaTexto(lines[i], Antigo, Novo);
}

QString TrocaTexto(const QString &Texto, const QString &Antigo, const QString &Novo)
{
    // An empty Antigo would match at every position without advancing from, so the loop would
    // never end.
    if (Antigo.isEmpty())
        return Texto;
    QString result;
    qsizetype from = 0;
    // Matches do not overlap: "aaa" with "aa" replaced by "b" finds 0, resumes at 2 and gives
    // "ba".
    for (qsizetype at = Texto.indexOf(Antigo, from, Qt::CaseSensitive); at >= 0;
         at = Texto.indexOf(Antigo, from, Qt::CaseSensitive)) {
        result += QStringView(Texto).mid(from, at - from);
        result += Novo;
        // The search resumes in Texto after the match, so text from Novo is never searched.
        from = at + Antigo.size();
    }
    result += QStringView(Texto).mid(from);
    return result;
}

QString ZerosEsquerda(const QString &Texto, qint32 Tamanho)
{
    // A Tamanho at or below the length, negative included, returns Texto unchanged; "42" with 5
    // gives "00042".
    if (Tamanho <= Texto.size())
        return Texto;
    return QString(Tamanho - Texto.size(), u'0') + Texto;
}

QString EspacosDireita(const QString &Texto, qint32 Tamanho)
{
    // "AB" with 4 gives "AB" followed by two spaces.
    if (Tamanho <= Texto.size())
        return Texto;
    return Texto + QString(Tamanho - Texto.size(), u' ');
}

} // namespace agregar
