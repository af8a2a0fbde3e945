/*
 * Checks the exact Portuguese text of the errors the session raises. Each data row pairs a call
 * that must throw an Error with the message that error must carry. refusals_data builds the rows
 * as std::function objects, and refusals runs each one, catches the Error and compares its
 * message.
 */
#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/FormatSettings.h"
#include "session/Global_Library.h"
#include "session/Query.h"
#include "session/SqlDialect.h"

#include <QTest>
#include <functional>

using namespace agregar;

// Registers std::function<void()> with Qt's meta-type system so QTest can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(std::function<void()>)

// The session's own refusals, as a user reads them in a box or in LastError().
class TestPortugueseMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusals_data()
    {
        QTest::addColumn<std::function<void()>>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << std::function<void()>([] {
            FormatSettings::library().toDouble(QStringLiteral("12A"));
        }) << "'12A' não é um número válido";
        QTest::newRow("date") << std::function<void()>([] {
            // February has no 31st day, so the date must be refused even though each part alone is
            // in range.
            FormatSettings::library().toDate(QStringLiteral("31/02/2026"));
        }) << "'31/02/2026' não é uma data válida";
        QTest::newRow("unknown code page") << std::function<void()>([] { CodePage(QStringLiteral("no-such-page")); })
                                           << "Página de código desconhecida: no-such-page";
        // 'senha' holds lower-case letters, so it breaks the rule of upper-case letters and digits
        // that the expected message spells out.
        QTest::newRow("role password")
            << std::function<void()>([] { HostCall::setRole(SqlDialect::Oracle, QStringLiteral("senha")); })
            << "A senha do papel da aplicação na configuração da instalação falta ou não é um nome de letras "
               "maiúsculas e dígitos que começa por uma letra e não é palavra reservada do Oracle.";
        // Building a Query must throw here, because this test never sets up the library's data
        // module.
        QTest::newRow("no data module") << std::function<void()>([] { Query query; })
                                        << "O módulo de dados da biblioteca não existe.";
        // A TGlobal_Library that was never opened must refuse to hand out its connection.
        QTest::newRow("not connected") << std::function<void()>([] { TGlobal_Library().DBXConnection(); })
                                       << "Não há conexão com o banco de dados.";
        QTest::newRow("company code") << std::function<void()>([] { TGlobal_Library().SetEmpresa(1.5); })
                                      << "1.5 não é um código de empresa.";
    }
    void refusals()
    {
        QFETCH(std::function<void()>, call);
        QFETCH(QString, message);
        // said stays empty if the call returns without throwing, so the comparison then fails
        // instead of passing.
        QString said;
        try {
            call();
        } catch (const Error &error) {
            said = error.message();
        }
        QCOMPARE(said, message);
    }
};

QTEST_GUILESS_MAIN(TestPortugueseMessages)
#include "tst_portuguesemessages.moc"
