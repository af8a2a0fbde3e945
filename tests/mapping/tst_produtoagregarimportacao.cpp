/*
 * Qt Test cases for TF_ProdutoAgregarImportacao, the window that imports a semicolon-separated
 * Agregar code table and then makes the mapping window search again. seed() opens the mapping
 * window on March, puts the import window over it as a child, and cancels product 2's sale. After
 * that, a search lists 3 rows instead of 4, so `listed()` shows whether the re-search ran.
 * `importFile` types a name and clicks btnImportar; each case first queues, in order, the dialogs
 * the import raises. `storedRows` reads the code table back as "code|description" lines.
 */
#include "MappingData.h"
#include "MappingWindowCase.h"
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "mapping/widgets/TF_ProdutoAgregarImportacao.h"
#include "session/Global_Library.h"
#include "session/widgets/NullableDateEdit.h"
#include "support/CodeTableFile.h"
#include "support/ModalDriver.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace agregar;
using namespace agregar::test;
using CodeTableFile::kHeader;
using CodeTableFile::storedRows;

namespace {
// Text of the confirmation asked before every import that passes the file checks.
const QString kConfirma = QStringLiteral("Confirma a importação da planilha selecionada?");
// Text of the message shown once the table has been written and the list searched again.
const QString kConcluida = QStringLiteral("Importação do arquivo concluída.");
} // namespace

class TestProdutoAgregarImportacao : public MappingWindowCase
{
    Q_OBJECT

private:
    // Owned by the mapping window as its parent; the cases that delete it do not use it
    // afterwards.
    TF_ProdutoAgregarImportacao *m_window = nullptr; // a child of the mapping window

    // Writes the bytes into the fixture's folder and returns the file's path.
    QString tableFile(const QByteArray &bytes) const { return CodeTableFile::write(m_db->folder(), bytes); }

    QLabel *panel() const { return m_window->findChild<QLabel *>(QStringLiteral("pnlImportandoArquivo")); }
    int listed() const { return m_mapping->produtos()->rowCount(); }

    void importFile(const QString &name)
    {
        m_window->ed_Arquivo()->setText(name);
        QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("btnImportar")), Qt::LeftButton);
    }

    // The import window over the mapping window, opened on March 2024.
    void seed() override
    {
        MappingWindowCase::seed();
        openMarch();
        // If openMarch already failed, the import window is not created.
        if (QTest::currentTestFailed())
            return;
        m_window = new TF_ProdutoAgregarImportacao(m_mapping.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // A search after the import lists one row less: only the materials are left
        // with product 2's sale cancelled.
        m_db->exec(
            QStringLiteral("update vanto_ven.v_relacao_faturamento set situacao = 'C' where sequencial_produto = 2"));
    }

private Q_SLOTS:
    void window()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("F_ProdutoAgregarImportacao"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Importação Produtos AGREGAR Carnes RS"));
        QCOMPARE(F_ProdutoAgregarImportacao, m_window);
        QVERIFY(panel()->isHidden());
        QCOMPARE(panel()->text(), QStringLiteral("Aguarde, importando arquivos..."));
        // Deleting the window also clears the global `F_ProdutoAgregarImportacao`.
        delete m_window;
        QCOMPARE(F_ProdutoAgregarImportacao, nullptr);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("name"); // "@" stands for the test's folder
        QTest::addColumn<QString>("warning");
        QTest::newRow("no name") << ""
                                 << "Planilha não informada!";
        QTest::newRow("blanks only") << "   "
                                     << "Planilha não informada!";
        QTest::newRow("no such file") << "@/nao-existe.csv"
                                      << "Planilha não encontrada!";
        QTest::newRow("a folder") << "@"
                                  << "Planilha não encontrada!";
        // A name of blanks only counts as no name, but a name with a leading blank is looked up as
        // typed and not found.
        QTest::newRow("name as typed, with a blank before it") << " @/tabela.csv"
                                                               << "Planilha não encontrada!";
    }
    void refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        tableFile(kHeader + "1;900001;NOVO;B;C;1;D;1\r\n");
        m_dialogs.expectWarning(warning);
        importFile(QString(name).replace(u'@', m_db->folder()));
        // A refusal leaves the 3 stored codes and the 4 listed rows as they were.
        QCOMPARE(storedRows().size(), 3);
        QCOMPARE(listed(), 4);
        QCOMPARE(m_dialogs.shown().last().parent, m_window);
    }

    void notConfirmed()
    {
        const QString name = tableFile(kHeader + "1;900001;NOVO;B;C;1;D;1\r\n");
        // Focus is moved away first, so the return of focus to the file field after the refusal
        // can be seen.
        m_window->findChild<QToolButton *>(QStringLiteral("B_Sair"))->setFocus();
        m_dialogs.expectConfirmation(kConfirma, false);
        importFile(name);
        QCOMPARE(storedRows().size(), 3);
        QCOMPARE(listed(), 4);
        QTRY_COMPARE(QApplication::focusWidget(), m_window->ed_Arquivo());
    }

    void imports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("table");
        const QStringList before{"101|", "300105|PICANHA", "300106|ALCATRA"};
        QTest::newRow("header only") << kHeader << before;
        // Lower-case input is stored upper-case. Code 300106 is updated, 900001 is inserted,
        // "47,5" uses a decimal comma, and the last line has no line break.
        QTest::newRow("update and insert")
            << kHeader + "1;300106;alcatra completa;bovino;carne;17;ambos;47,5\r\n2;900001;novo;b;c;1;d;1"
            << QStringList{"101|", "300105|PICANHA", "300106|ALCATRA COMPLETA", "900001|NOVO"};
    }
    void imports()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, table);
        // The panel is up, centred, while the mapping window searches again.
        bool panelShown = false;
        QRect panelAt;
        // modelReset fires during the re-search, and at that moment the panel is read. The scope
        // guard disconnects the lambda when the case returns, even on a failed check.
        const QMetaObject::Connection watch =
            connect(m_mapping->produtos(), &QAbstractItemModel::modelReset, this, [&] {
                panelShown = panel()->isVisible();
                panelAt = panel()->geometry();
            });
        const auto unwatch = qScopeGuard([&] { disconnect(watch); });
        m_dialogs.expectConfirmation(kConfirma, true).expectInformation(kConcluida);
        importFile(tableFile(bytes));
        QCOMPARE(storedRows(), table);
        QCOMPARE(listed(), 3);
        QVERIFY(panelShown);
        // The panel is 364 by 70 and centred: its left edge is half the window width minus 182.
        QCOMPARE(panelAt, QRect(m_window->width() / 2 - 182, m_window->height() / 2 - 35, 364, 70));
        QVERIFY(panel()->isHidden());
    }

    void fixturesGiveTheSameTable()
    {
        QStringList tables;
        for (const char *name : {"tabela_agregar_utf8.csv", "tabela_agregar_cp1252.csv"}) {
            // The table is emptied before each fixture, so both imports start from the same state.
            m_db->exec(QStringLiteral("delete from vanto_ven.produto_agregar"));
            m_dialogs.expectConfirmation(kConfirma, true).expectInformation(kConcluida);
            importFile(QStringLiteral(MAPPING_DATA_DIR "/") + QLatin1String(name));
            tables.append(storedRows().join(u'\n'));
        }
        QCOMPARE(tables.at(1), tables.at(0));
        // The second line, with Ç, matches in both encodings, so accented text is decoded the same
        // from UTF-8 and CP1252.
        QCOMPARE(tables.at(0).split(u'\n').at(1), QStringLiteral("200101|CARCAÇA BOVINA"));
    }

    void failingRowStops()
    {
        const QString name = tableFile(kHeader + "1;900001;NOVO;B;C;1;D;1\r\n2;900002;OUTRO;B;C;;D;1\r\n");
        m_dialogs.expectConfirmation(kConfirma, true)
            .expectError(name
                         + QStringLiteral(", linha 3, campo 6 \"Alíquota\": '' não é um número válido. A tabela "
                                          "de códigos não foi alterada."));
        importFile(name);
        QCOMPARE(storedRows(), (QStringList{"101|", "300105|PICANHA", "300106|ALCATRA"})); // not the row before
        QCOMPARE(listed(), 4);                                                             // not searched again
        QVERIFY(panel()->isHidden());
    }

    void mappingWindowRefusesItsSearch()
    {
        // With no start date, the mapping window refuses the re-search. The import itself is kept,
        // while the list and the panel are left as they were.
        m_mapping->cxDataInicial()->clear();
        m_dialogs.expectConfirmation(kConfirma, true)
            .expectPlain(QStringLiteral("Periodo não preenchido corretamente!"));
        importFile(tableFile(kHeader + "1;900001;NOVO;B;C;1;D;1\r\n"));
        QCOMPARE(storedRows().last(), QStringLiteral("900001|NOVO"));
        QCOMPARE(listed(), 4);
        QVERIFY(panel()->isHidden());
    }

    void chooseFile()
    {
        auto *button = m_window->findChild<QToolButton *>(QStringLiteral("btnArquivo"));
        m_dialogs.expectFileName(QStringLiteral("/dados/tabela agregar.csv"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_window->ed_Arquivo()->text(), QStringLiteral("/dados/tabela agregar.csv"));
        // A cancelled file dialog returns an empty name, and the field keeps the earlier path.
        m_dialogs.expectFileName(QString()); // cancelled
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_window->ed_Arquivo()->text(), QStringLiteral("/dados/tabela agregar.csv"));
    }

    void openedFromTheMappingWindow()
    {
        // The child window is deleted so that B_Importa opens its own, which is then run as a
        // modal dialog through the driver.
        delete m_window;
        m_mapping->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_mapping.get()));
        const QString name = tableFile(kHeader + "1;900001;NOVO;B;C;1;D;1\r\n");
        m_dialogs.expectConfirmation(kConfirma, true).expectInformation(kConcluida);
        bool held = false;
        ModalDriver driver;
        driver.expect(QStringLiteral("Importação Produtos AGREGAR Carnes RS"), [&](QWidget *dialog) {
            held = F_ProdutoAgregarImportacao == dialog;
            dialog->findChild<QLineEdit *>(QStringLiteral("ed_Arquivo"))->setText(name);
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("btnImportar")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("B_Sair")), Qt::LeftButton);
        });
        const QString failures = driver.run([&] {
            QTest::mouseClick(m_mapping->findChild<QToolButton *>(QStringLiteral("B_Importa")), Qt::LeftButton);
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
        QVERIFY(held);
        // Closing with B_Sair clears the global, and the import done inside the dialog still
        // searched again, leaving 3 rows.
        QCOMPARE(F_ProdutoAgregarImportacao, nullptr);
        QCOMPARE(storedRows().last(), QStringLiteral("900001|NOVO"));
        QCOMPARE(listed(), 3);
    }
};

QTEST_MAIN(TestProdutoAgregarImportacao)
#include "tst_produtoagregarimportacao.moc"
