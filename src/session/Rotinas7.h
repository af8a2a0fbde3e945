#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

// The routines the windows share: small reads of the database session, the key list
// (VANTO.CLAUSULA_IN) and the text helpers the export files are built with. Each
// database routine runs one statement on a query of its own on the main connection.
namespace agregar {

class Query;

// The current company's logo; none when there is no row, no logo, or the bytes are no
// image. Never fails.
std::optional<QImage> LogotipoEmpresa();
QString UsuarioBanco();
// The session's current company as a 32-bit integer; 0 when the package holds none.
QVariant EmpresaAtual();
// The server's clock as a day count since 30 December 1899, time as the fraction.
double DataHoraServidor();

void LimpaClausulaIn(qint32 Chave);
// Dados goes to the column of its type, the variant type codes of the host's toolkit
// standing as these QVariant types:
//   16-bit integer (2) short, 32-bit integer (3) int, single (4) float, double (5)
//   double, currency (6) double (Qt has no currency type), unsigned 8-bit (17) uchar
//     -> NUMERO
//   date (7) QDate or QDateTime -> DATA
//   8-bit string (256) QByteArray, Unicode string (258) QString -> CARACTER
// Any other type, null and invalid variants included, is refused with ConversionError
// "Tipo de dado inválido!" before anything reaches the database.
void InsereClausulaIn(qint32 Chave, const QVariant &Dados);

// Replaces Antigo by Novo in every line of the query's statement (a match never spans
// two lines).
void TrocaTextoSQL(Query &query, const QString &Antigo, const QString &Novo);
// Every occurrence of Antigo, case-sensitive; the inserted text is not searched again;
// an empty Antigo changes nothing.
QString TrocaTexto(const QString &Texto, const QString &Antigo, const QString &Novo);
// Zeros in front up to Tamanho characters; never shortens.
QString ZerosEsquerda(const QString &Texto, qint32 Tamanho);
// Spaces behind up to Tamanho characters; never shortens.
QString EspacosDireita(const QString &Texto, qint32 Tamanho);

// Day count since 30 December 1899 (the fraction is the time of day) and back.
double toDayCount(const QDateTime &dateTime);
QDateTime fromDayCount(double days);

} // namespace agregar
