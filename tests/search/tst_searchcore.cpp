// The search dialogs' core without a window or a database: the predicate, the case
// modes, the quoting, the statement lines with their markers and the field list.
#include "search/Predicado.h"
#include "search/SearchFields.h"
#include "search/SearchStatement.h"
#include "search/SqlQuoting.h"

#include <QTest>

using namespace agregar;

Q_DECLARE_METATYPE(agregar::CaseMode)

namespace {
// Where and OrderBy are the builder's UTF-16 marker constants turned into QString, so each
// expected tail below can be a QStringList and be compared with plain QStringList equality.
const QString Where = QString::fromUtf16(SearchStatement::WhereMarker);
const QString OrderBy = QString::fromUtf16(SearchStatement::OrderByMarker);
// Caller holds several lines and its own ORDER BY, yet the statement tests expect it back as one
// unchanged list entry between "SELECT * FROM (" and ")". Its inner newlines never split it into
// separate lines.
const QString Caller = QStringLiteral("select t.descricao \"Descrição\",\n       t.id_produto_agregar \"Código\"\n"
                                      "  from vanto_ven.produto_agregar t\n order by t.descricao");
} // namespace

class TestSearchCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operatorList()
    {
        // The order is part of the contract, not only the names. The dialog's ComboBox2 shows this
        // same list, and the dialog tests pick operators by position: index 3 is "=", and a
        // 1-based default operator of 3 is "Contendo".
        QCOMPARE(operadores(), (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    }

    void predicado_data()
    {
        // Each row gives an operator, the typed word and the exact predicate. LIKE operators place
        // % by their meaning, comparison operators pass through, and every expected predicate ends
        // in one space.
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("predicate");
        QTest::newRow("Contendo") << "Contendo"
                                  << "BOI"
                                  << "LIKE '%BOI%' ";
        QTest::newRow("Iniciado") << "Iniciado"
                                  << "BOI"
                                  << "LIKE 'BOI%' ";
        QTest::newRow("Finalizado") << "Finalizado"
                                    << "BOI"
                                    << "LIKE '%BOI' ";
        QTest::newRow("=") << "="
                           << "BOI"
                           << "= 'BOI' ";
        QTest::newRow("<") << "<"
                           << "BOI"
                           << "< 'BOI' ";
        QTest::newRow("<=") << "<="
                            << "BOI"
                            << "<= 'BOI' ";
        QTest::newRow(">") << ">"
                           << "BOI"
                           << "> 'BOI' ";
        QTest::newRow(">=") << ">="
                            << "BOI"
                            << ">= 'BOI' ";
        QTest::newRow("<>") << "<>"
                            << "BOI"
                            << "<> 'BOI' ";
        // Operator names are matched case-sensitively. "contendo" is not recognised as Contendo,
        // so it is copied into the predicate as it stands, with no LIKE and no wildcards.
        QTest::newRow("operator compared exactly") << "contendo"
                                                   << "BOI"
                                                   << "contendo 'BOI' ";
        // An empty operator still leaves the separating space, so the predicate starts with "
        // 'BOI'".
        QTest::newRow("no operator") << ""
                                     << "BOI"
                                     << " 'BOI' ";
        // An empty word still builds a pattern, here '%%', which matches any non-null value.
        QTest::newRow("empty word") << "Contendo"
                                    << ""
                                    << "LIKE '%%' ";
        // Tab, \x01, CR, LF and spaces are stripped only at both ends. The double space inside the
        // word survives, and % is appended after trimming.
        QTest::newRow("trimmed of spaces and controls") << "Iniciado"
                                                        << " \t\x01 BOI  GORDO\r\n "
                                                        << "LIKE 'BOI  GORDO%' ";
        // U+00A0 is not stripped, so the trimming covers ASCII blanks and control characters, not
        // every Unicode space.
        QTest::newRow("no-break space is no control") << "="
                                                      << "\u00a0BOI"
                                                      << "= '\u00a0BOI' ";
        QTest::newRow("one quote") << "Contendo"
                                   << "O'BRIEN"
                                   << "LIKE '%O''BRIEN%' ";
        // Each of the four single quotes is doubled, so the whole input stays inside one string
        // literal instead of adding an OR clause.
        QTest::newRow("quote that would end the literal") << "="
                                                          << "' OR '1'='1"
                                                          << "= ''' OR ''1''=''1' ";
        // Quotes are doubled before the wildcard is added. The % therefore lands after the doubled
        // text, still inside the literal.
        QTest::newRow("statement after a quote") << "Iniciado"
                                                 << "x'; DELETE FROM vanto_ven.produto_agregar; --"
                                                 << "LIKE 'x''; DELETE FROM vanto_ven.produto_agregar; --%' ";
        // The two quotes become four. Finalizado then puts % in front, giving '%' followed by four
        // quotes and the closing quote.
        QTest::newRow("only quotes") << "Finalizado"
                                     << "''"
                                     << "LIKE '%''''' ";
        // Only single quotes are escaped. A double quote is an ordinary character inside a string
        // literal.
        QTest::newRow("double quote stays") << "="
                                            << "12\" TV"
                                            << "= '12\" TV' ";
    }
    void predicado()
    {
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, predicate);
        // The same predicate is exposed as a dialog member, which predicadoIsPublic checks.
        QCOMPARE(Predicado(operador, valor), predicate);
    }

    void caseModes_data()
    {
        // filterLine builds the whole filter line: WHERE, the quoted field (wrapped in Upper or
        // Lower for the two case modes), the operator and the case-converted word.
        QTest::addColumn<CaseMode>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line");
        // Maiusculas converts only ASCII a-z. In "picanha Ção", Ç is already upper, ã is not a-z
        // and stays, and o becomes O, giving "PICANHA ÇãO".
        QTest::newRow("Maiúsculas: a-z only") << CaseMode::Maiusculas << "Descrição"
                                              << "picanha Ção"
                                              << "WHERE Upper(\"Descrição\") LIKE 'PICANHA ÇãO%' ";
        // Minusculas converts only ASCII A-Z. In "PICANHA ÇÃO", Ç and Ã are left alone and only O
        // becomes o, giving "picanha ÇÃo".
        QTest::newRow("Minúsculas: A-Z only") << CaseMode::Minusculas << "Descrição"
                                              << "PICANHA ÇÃO"
                                              << "WHERE Lower(\"Descrição\") LIKE 'picanha ÇÃo%' ";
        // Identico adds no Upper or Lower around the field and keeps the word exactly as typed.
        QTest::newRow("Idêntico: as typed") << CaseMode::Identico << "Descrição"
                                            << "Picanha Ção"
                                            << "WHERE \"Descrição\" LIKE 'Picanha Ção%' ";
        // Two escapes apply at once: quotes in the identifier are doubled inside double quotes,
        // and the quote in the word is doubled inside the literal.
        QTest::newRow("a quote in the name") << CaseMode::Identico << "Nome \"x\""
                                             << "a'b"
                                             << "WHERE \"Nome \"\"x\"\"\" LIKE 'a''b%' ";
        // An empty field name still yields a line with Upper(""). The dialog test with no field
        // selected expects the database to reject it as a missing column.
        QTest::newRow("no field selected") << CaseMode::Maiusculas << ""
                                           << "a"
                                           << "WHERE Upper(\"\") LIKE 'A%' ";
    }
    void caseModes()
    {
        QFETCH(CaseMode, mode);
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QString, line);
        // The operator is fixed at Iniciado so that rows differ only in case mode, field and word.
        QCOMPARE(filterLine(field, QStringLiteral("Iniciado"), word, mode), line);
    }

    void quotedIdentifiers_data()
    {
        // quotedIdentifier always wraps the name in double quotes and doubles any quote inside it.
        // Brackets, dots and accents are not treated specially.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("upper case") << "DESCRICAO"
                                    << "\"DESCRICAO\"";
        QTest::newRow("exact case and accents") << "Descrição"
                                                << "\"Descrição\"";
        QTest::newRow("empty") << ""
                               << "\"\"";
        // An already quoted name is not recognised as quoted. Its two quotes are doubled and the
        // whole is wrapped again.
        QTest::newRow("already quoted") << "\"X\""
                                        << "\"\"\"X\"\"\"";
        // A name that tries to close the identifier early has its quotes doubled, so it stays one
        // identifier.
        QTest::newRow("quote to leave the name") << "a\") OR (\"b"
                                                 << "\"a\"\") OR (\"\"b\"";
        QTest::newRow("brackets") << "[a]"
                                  << "\"[a]\"";
        QTest::newRow("dot") << "t.x"
                             << "\"t.x\"";
    }
    void quotedIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(quotedIdentifier(name), quoted);
    }

    void statementAround_data()
    {
        // around wraps the caller in "SELECT * FROM (" and ")", then adds the Where and OrderBy
        // marker lines. It adds an ORDER BY line only when the order field is non-empty before
        // trimming.
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QStringList>("tail"); // the lines after the caller's ")"
        QTest::newRow("no order") << "" << QStringList{Where, OrderBy};
        QTest::newRow("order field") << "Código" << QStringList{Where, OrderBy, "ORDER BY \"Código\""};
        // The order field is trimmed of blanks and control characters before it is quoted.
        QTest::newRow("order field trimmed") << " \tDESCRICAO\r\n"
                                             << QStringList{Where, OrderBy, "ORDER BY \"DESCRICAO\""};
        // Blanks alone still count as a given order field: after trimming they produce ORDER BY
        // "". The dialog test "order field of blanks" expects that statement to fail on its first
        // run.
        QTest::newRow("blanks only") << "   " << QStringList{Where, OrderBy, "ORDER BY \"\""};
    }
    void statementAround()
    {
        QFETCH(QString, orderField);
        QFETCH(QStringList, tail);
        const SearchStatement statement = SearchStatement::around(Caller, orderField);
        QCOMPARE(statement.lines(), QStringList({"SELECT * FROM (", Caller, ")"}) + tail);
        // text() is just the lines joined with single newlines, so it has no trailing newline.
        QCOMPARE(statement.text(), statement.lines().join(u'\n'));
    }

    // A search replaces only the filter line, a title click only the order line.
    void searchAndReorderKeepEachOthersLine_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QStringList>("steps"); // "F:line" a search, "O:field" a reorder
        QTest::addColumn<QStringList>("tail");
        // f1 and f2 are finished filter lines, as filterLine would build them.
        const QString f1 = QStringLiteral("WHERE Upper(\"Descrição\") LIKE 'A%' ");
        const QString f2 = QStringLiteral("WHERE \"Código\" = '3' ");
        // A filter line goes between the Where marker and the OrderBy marker.
        QTest::newRow("search") << Caller << "" << QStringList{"F:" + f1} << QStringList{Where, f1, OrderBy};
        // A second search replaces the filter line instead of adding another one.
        QTest::newRow("search twice") << Caller << "" << QStringList{"F:" + f1, "F:" + f2}
                                      << QStringList{Where, f2, OrderBy};
        // Reordering twice by the same field still gives one ascending ORDER BY line, with no
        // switch to descending.
        QTest::newRow("reorder twice, always ascending") << Caller << "" << QStringList{"O:Código", "O:Código"}
                                                         << QStringList{Where, OrderBy, "ORDER BY \"Código\""};
        QTest::newRow("search keeps the order") << Caller << "" << QStringList{"O:Código", "F:" + f1}
                                                << QStringList{Where, f1, OrderBy, "ORDER BY \"Código\""};
        QTest::newRow("reorder keeps the filter") << Caller << "" << QStringList{"F:" + f1, "O:Descrição", "O:Código"}
                                                  << QStringList{Where, f1, OrderBy, "ORDER BY \"Código\""};
        QTest::newRow("search keeps the order field") << Caller << "Descrição" << QStringList{"F:" + f1, "F:" + f2}
                                                      << QStringList{Where, f2, OrderBy, "ORDER BY \"Descrição\""};
        // The caller's own text contains the marker comments. The test checks that the caller line
        // stays unchanged and that the filter and order lines still land after the real marker
        // lines.
        const QString markers = QStringLiteral("select 1 x from dual -- /* Clausula ORDER BY */ /* Clausula WHERE */");
        QTest::newRow("markers in the caller's statement") << markers << "" << QStringList{"F:" + f1, "O:X", "F:" + f2}
                                                           << QStringList{Where, f2, OrderBy, "ORDER BY \"X\""};
    }
    void searchAndReorderKeepEachOthersLine()
    {
        QFETCH(QString, caller);
        QFETCH(QString, orderField);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, tail);
        SearchStatement statement = SearchStatement::around(caller, orderField);
        for (const QString &step : steps) {
            // "F:" steps set the filter to the text after the prefix. All other steps pass the
            // field through orderLine, which builds the quoted ORDER BY line.
            if (step.startsWith(u"F:"))
                statement.setFilter(step.mid(2));
            else
                statement.setOrder(SearchStatement::orderLine(step.mid(2)));
        }
        QCOMPARE(statement.lines(), QStringList({"SELECT * FROM (", caller, ")"}) + tail);
    }

    void fieldList_data()
    {
        // SearchFieldList::of drops ROWID, compared without regard to case, from the entries. It
        // turns the 1-based default into a 0-based index among the remaining entries, or -1 when
        // the default is out of range or names the ROWID.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("defaultField");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        const QStringList two{"Descrição", "Código"};
        // Default 1 selects index 0, and default 2 selects index 1.
        QTest::newRow("first") << two << 1 << two << 0;
        QTest::newRow("second") << two << 2 << two << 1;
        // Defaults 0 and 3 fall outside 1..2, so nothing is selected.
        QTest::newRow("zero") << two << 0 << two << -1;
        QTest::newRow("beyond") << two << 3 << two << -1;
        // ROWID still counts in the numbering. Default 2 is DESCRICAO, which becomes index 0 once
        // ROWID is removed.
        QTest::newRow("ROWID counts") << QStringList{"ROWID", "DESCRICAO", "CODIGO"} << 2
                                      << QStringList{"DESCRICAO", "CODIGO"} << 0;
        // A later, lower-case "rowid" is dropped as well.
        QTest::newRow("ROWID after") << QStringList{"DESCRICAO", "rowid"} << 1 << QStringList{"DESCRICAO"} << 0;
        // Choosing the ROWID itself as default selects nothing.
        QTest::newRow("ROWID chosen: none") << QStringList{"RowId", "DESCRICAO"} << 1 << QStringList{"DESCRICAO"} << -1;
        // With two ROWID entries only the last is removed, so the first stays listed. Default 4 is
        // B, which ends up at index 2.
        QTest::newRow("two ROWIDs: the last goes")
            << QStringList{"ROWID", "A", "rowid", "B"} << 4 << QStringList{"ROWID", "A", "B"} << 2;
    }
    void fieldList()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, defaultField);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        const SearchFieldList list = SearchFieldList::of(fields, defaultField);
        QCOMPARE(list.entries, entries);
        QCOMPARE(list.selected, selected);
    }
};

QTEST_GUILESS_MAIN(TestSearchCore)
#include "tst_searchcore.moc"
