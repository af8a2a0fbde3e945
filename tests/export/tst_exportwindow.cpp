/*
 * Drives the export window through its widgets and checks what it writes, asks and focuses. Each
 * test starts in init with a scripted dialog backend in scope, a fresh temporary folder and a
 * fixture database seeded with the base data; it then opens the window, fills the period and
 * folder, clicks Exportar and compares the files, the focus and the boxes shown. The order of
 * boxes is scripted ahead on m_dialogs, and cleanup fails the test if any expected box was not
 * shown. Tests that need real QMessageBox or the mapping window install MessageBoxDialogs for a
 * scope and let a ModalDriver answer each modal window by its caption.
 */
#include "ExportData.h"
#include "export/widgets/FileGroupsBox.h"
#include "export/widgets/FolderEdit.h"
#include "export/widgets/TF_ApuracaoAgregarCarnes.h"
#include "mapping/ProdutoAgregarModel.h"
#include "mapping/widgets/EmpresaLookupBox.h"
#include "mapping/widgets/ProdutosGrid.h"
#include "mapping/widgets/TF_ProdutoAgregar.h"
#include "session/widgets/MessageBoxDialogs.h"
#include "session/widgets/NullableDateEdit.h"
#include "standin/tools/StandinTools.h"
#include "support/ModalDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/StandinFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace agregar;
using namespace agregar::test;
namespace D = agregar::test::ExportData;
using M = ProdutoAgregarModel;

namespace {

// The question asked before any file is written; each test scripts Yes or No for it.
const QString kConfirm = QStringLiteral("Deseja gerar os arquivos de exportação marcados?");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
// Shown when a run ends without writing; with only the base data in March this is the end message.
const QString kNenhum = QStringLiteral("Nenhum arquivo foi gerado!");
// The lines are joined with \r as the box shows them; handOffOfUnusableCodes cuts this text at its
// last \r to put its own paragraph before the final question.
const QString kSemCodigo = QStringLiteral(
    "Existem produtos sem o \"Código do AGREGAR\" informado!\r"
    "Para realizar a geração dos arquivos é necessário informar todos os códigos do AGREGAR nos produtos!\r\r"
    "Deseja configurar os produtos agora?");
// Ends the run that hands off to the mapping window with Yes: no files are written in that run.
const QString kAcione = QStringLiteral("Para gerar os arquivos, acione novamente o botão \"Exportar\"!");
// Kept in name order so it compares directly with what filesIn returns.
const QStringList kSixFiles{"EMPRESAS.TXT", "NOTASEN1.TXT", "NOTASENT.TXT",
                            "NOTASSA1.TXT", "NOTASSAI.TXT", "PRODFRIG.TXT"};

QStringList filesIn(const QString &folder)
{
    // Only plain files, sorted by name; hidden files are left out, so a test that must see
    // leftovers lists with QDir::Hidden itself.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// The block with some of its lines replaced.
QString blockWith(const StandinFixture &db, const QList<std::pair<QString, QString>> &values)
{
    // Each pair is applied in turn: the block is split on CRLF, a line whose text before the first
    // '=' matches the name without regard to case becomes name=value, and the lines are joined
    // again. Example: "User Name=sa" with {"USER NAME", "vendedor"} becomes "USER NAME=vendedor".
    // A name with no matching line changes nothing and adds no line.
    QString block = db.blockText();
    for (const auto &[name, value] : values) {
        // Split again for each pair, as the previous pair rejoined the block.
        QStringList lines = block.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString &line : lines) {
            if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
                line = name + u'=' + value;
        }
        // The final CRLF is added back, since splitting with SkipEmptyParts dropped the empty
        // piece after it; empty lines of the original are lost.
        block = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    return block;
}

} // namespace

// Members are destroyed in reverse order, but cleanup resets the window, scope and database
// explicitly and in its own order; m_dir is only replaced by the next init.
class TestExportWindow : public QObject
{
    Q_OBJECT

    ScriptedDialogs m_dialogs;
    // Routes the window's dialogs to m_dialogs while it exists; created first in init and released
    // after the dialogs were verified.
    std::unique_ptr<ScopedDialogBackend> m_scope;
    std::unique_ptr<StandinFixture> m_db;
    // A new window for each test, made by openWindow; destroyed first in cleanup while the
    // scripted backend is still in scope.
    std::unique_ptr<TF_ApuracaoAgregarCarnes> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;

    template<typename T>
    T *child(const char *name) const
    {
        // Searches every descendant by object name and returns null when none matches; the
        // accessors below dereference the result unchecked, so a renamed widget crashes the test.
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // The accessors use the window's own object names; each call searches again.
    NullableDateEdit *dataInicial() const { return child<NullableDateEdit>("cxDataInicial"); }
    NullableDateEdit *dataFinal() const { return child<NullableDateEdit>("cxDataFinal"); }
    FolderEdit *pasta() const { return child<FolderEdit>("cxbtneditSalvar"); }
    FileGroupsBox *grupos() const { return child<FileGroupsBox>("cxchkgroupArquivos"); }
    EmpresaLookupBox *empresa() const { return child<EmpresaLookupBox>("cxlkcomboEmpresa"); }

    // The tests read files and boxes right after this returns, so they rely on the export having
    // finished within the click.
    void clickExportar() { QTest::mouseClick(child<QToolButton>("btnExportar"), Qt::LeftButton); }
    // The folder picture at the field's right end.
    void clickFolderButton()
    {
        // The first tool button inside the folder field is taken as its folder picture.
        const QList<QToolButton *> buttons = pasta()->findChildren<QToolButton *>();
        // A failed QVERIFY returns from this helper only; the test is marked failed but the caller
        // goes on.
        QVERIFY(!buttons.isEmpty());
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    }

    void openWindow()
    {
        // Replaces any window opened earlier in the same test.
        m_window = std::make_unique<TF_ApuracaoAgregarCarnes>();
        m_window->show();
        // Waiting for exposure makes clicks, grabs and focus checks act on a window that is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Makes the window active so QApplication::focusWidget reports the focus inside it.
        QApplication::setActiveWindow(m_window.get());
    }

    // March 2024, the folder chosen with the folder button.
    void fillMarch()
    {
        dataInicial()->setValue(QDate(2024, 3, 1));
        dataFinal()->setValue(QDate(2024, 3, 31));
        // The next folder chooser is answered with the test's folder, as if the user picked it.
        m_dialogs.expectDirectory(m_dir->path());
        clickFolderButton();
        // The field shows the path with native separators, not as the chooser returned it.
        QCOMPARE(pasta()->text(), QDir::toNativeSeparators(m_dir->path()));
    }

private Q_SLOTS:
    void init()
    {
        // The scripted backend is in scope before anything can show a box; the database is
        // connected before D::base seeds it.
        m_scope = std::make_unique<ScopedDialogBackend>(&m_dialogs);
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        D::base();
    }
    void cleanup()
    {
        // The window goes first, so anything it does while closing still meets the scripted
        // backend.
        m_window.reset();
        // verify returns a description of unmet or unexpected boxes; it is checked last so a
        // failure still leaves the scope and database released for the next test.
        const QString problems = m_dialogs.verify();
        m_dialogs.clear();
        m_scope.reset();
        m_db.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void firstShow()
    {
        openWindow();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Exportação Arquivo Agregar Carnes RS"));
        QVERIFY(dataInicial()->isNull());
        QVERIFY(dataFinal()->isNull());
        QCOMPARE(pasta()->text(), QString());
        QCOMPARE(grupos()->value(), 15);
        QCOMPARE(empresa()->currentEmpresa()->codigo_empresa, 1.0);
        // Focus is put on the folder field first, so focus on the start date afterwards proves the
        // warning moved it there.
        pasta()->setFocus();
        m_dialogs.expectWarning(QStringLiteral("Periodo não preenchido corretamente!"));
        clickExportar();
        // QTRY waits, as the focus change may arrive through later events.
        QTRY_COMPARE(QApplication::focusWidget(), dataInicial());
        // The warning box is parented to the window, not shown free.
        QCOMPARE(m_dialogs.shown().first().parent, m_window.get());
        QCOMPARE(filesIn(m_dir->path()), QStringList{});
    }

    // The bold "Arquivos" stands on the top line of its group's frame, as a group's own
    // caption does, masking the line behind it.
    void filesCaptionSitsOnTheFrame()
    {
        openWindow();
        const QLabel *caption = child<QLabel>("lblArquivos");
        QCOMPARE(caption->text(), QStringLiteral("Arquivos"));
        QVERIFY(caption->font().bold());
        // A grab renders the window as drawn, so the frame line can be found in its pixels.
        const QImage shown = m_window->grab().toImage();
        const QRgb window = m_window->palette().color(QPalette::Window).rgb();
        // The frame's top line, found in the pixels right of the caption.
        const int x = caption->geometry().right() + 40;
        int line = -1;
        // Scans down from the group's top; the first pixel whose grey differs from the window's by
        // more than 15 is taken as the line.
        for (int y = grupos()->geometry().top(); y < grupos()->geometry().bottom() && line < 0; ++y) {
            if (qAbs(qGray(shown.pixel(x, y)) - qGray(window)) > 15)
                line = y;
        }
        QVERIFY(line >= 0);
        const QRect at = caption->geometry();
        // The caption's vertical centre must lie within one pixel of the line.
        QVERIFY2(
            qAbs(at.center().y() - line) <= 1,
            qPrintable(QStringLiteral("caption %1 to %2, frame line at %3").arg(at.top()).arg(at.bottom()).arg(line)));
    }

    // The chooser opens at the folder typed (or the nearest one above it that exists, or
    // the home folder); cancelled, it leaves the text as typed.
    void folderChooserStartsAtTheTypedFolder_data()
    {
        // Paths in the rows are relative to the test's temporary folder.
        QTest::addColumn<QString>("typed"); // under the test's folder; "-": nothing typed
        QTest::addColumn<QString>("start"); // under the test's folder; "~": the home folder
        QTest::newRow("an existing folder") << "saida"
                                            << "saida";
        QTest::newRow("a folder not made yet") << "saida/novo/mes"
                                               << "saida";
        QTest::newRow("nothing typed") << "-"
                                       << "~";
    }
    void folderChooserStartsAtTheTypedFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, start);
        // "saida" exists in every row, so "saida/novo/mes" has an existing folder two levels above
        // it.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("saida")));
        openWindow();
        // The "-" row leaves the field empty.
        const QString text = typed == u'-' ? QString() : QDir::toNativeSeparators(m_dir->filePath(typed));
        pasta()->setText(text);
        // An empty answer acts as Cancel, so the field must keep the typed text.
        m_dialogs.expectDirectory(QString());
        clickFolderButton();
        QCOMPARE(pasta()->text(), text);
        QCOMPARE(m_dialogs.shown().size(), 1);
        // Both sides are cleaned so separators and trailing slashes do not matter.
        QCOMPARE(QDir::cleanPath(m_dialogs.shown().first().startDir),
                 start == u'~' ? QDir::homePath() : QDir::cleanPath(m_dir->filePath(start)));
    }

    // The folder is looked at before the question: one that does not exist is offered to
    // be created (No: nothing is asked further and nothing made), one that takes no files
    // is named.
    void folderCheckedBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing, created") << "novo/marco" << true;
        QTest::newRow("missing, not created") << "novo/marco" << false;
        QTest::newRow("a file") << "arquivo.txt" << false;
    }
    void folderCheckedBeforeTheQuestion()
    {
        QFETCH(QString, folder);
        QFETCH(bool, create);
        // The plain file exists in every row; only the "a file" row points the field at it.
        QFile file(m_dir->filePath(QStringLiteral("arquivo.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        openWindow();
        dataInicial()->setValue(QDate(2024, 3, 1));
        dataFinal()->setValue(QDate(2024, 3, 31));
        const QString path = QDir::toNativeSeparators(m_dir->filePath(folder));
        pasta()->setText(path);
        // The row's path decides which box comes first.
        if (folder.endsWith(QStringLiteral(".txt"))) {
            m_dialogs.expectWarning(QStringLiteral("\"%1\" não é uma pasta. Informe a pasta onde os arquivos devem "
                                                   "ser salvos.")
                                        .arg(path));
        } else {
            m_dialogs.expectConfirmation(QStringLiteral("A pasta \"%1\" não existe.\nDeseja criá-la?").arg(path),
                                         create);
            // After the folder is made the generation question follows; No to it ends the run with
            // nothing written.
            if (create)
                m_dialogs.expectConfirmation(kConfirm, false);
        }
        clickExportar();
        // The folder exists only in the row that agreed to create it; a plain file is not a
        // folder.
        QCOMPARE(QFileInfo(path).isDir(), create);
        if (!create)
            QTRY_COMPARE(QApplication::focusWidget(), pasta());
    }

    void folderThatTakesNoFilesIsNamed()
    {
        QString folder = m_dir->filePath(QStringLiteral("somente-leitura"));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("somente-leitura")));
        // Owner may read and enter but not write.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Write permission comes back at scope end so QTemporaryDir can delete the folder.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(m_dir->filePath(QStringLiteral("somente-leitura")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Tries to create a file, since permission bits do not bind every user.
        const auto takesFiles = [](const QString &at) {
            QFile probe(QDir(at).filePath(QStringLiteral("probe")));
            const bool made = probe.open(QIODevice::WriteOnly);
            if (made)
                probe.remove();
            return made;
        };
        // A user the permissions do not bind (root) meets a folder of the system's own.
        if (takesFiles(folder))
            folder = QStringLiteral("/proc");
        // Skips where neither folder refuses files, such as a system without /proc.
        if (!QFileInfo(folder).isDir() || takesFiles(folder))
            QSKIP("no folder here refuses this user's files");
        // The listing before the run proves afterwards that nothing was written.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        openWindow();
        dataInicial()->setValue(QDate(2024, 3, 1));
        dataFinal()->setValue(QDate(2024, 3, 31));
        pasta()->setText(QDir::toNativeSeparators(folder));
        m_dialogs.expectWarning(QStringLiteral("Não é possível gravar na pasta \"%1\": este usuário não tem permissão "
                                               "para gravar nela, ou a pasta é somente leitura.")
                                    .arg(QDir::toNativeSeparators(folder)));
        clickExportar();
        QTRY_COMPARE(QApplication::focusWidget(), pasta());
        // /proc's entries change by themselves, so they are not compared.
        if (folder != QStringLiteral("/proc"))
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // After the period message the start date is selected, also when the focus never
    // left it: the digits typed next replace it.
    void periodMessageSelectsTheStartDate()
    {
        openWindow();
        // Start after end, so the period warning is what Exportar shows.
        dataInicial()->setValue(QDate(2024, 3, 31));
        dataFinal()->setValue(QDate(2024, 3, 1));
        dataInicial()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), dataInicial());
        // Cursor at the end with nothing selected, so any selection afterwards is the message's
        // doing.
        dataInicial()->lineEdit()->deselect();
        dataInicial()->lineEdit()->end(false);
        m_dialogs.expectWarning(QStringLiteral("Data final não pode ser menor que a data inicial!"));
        clickExportar();
        QCOMPARE(QApplication::focusWidget(), dataInicial());
        QCOMPARE(dataInicial()->lineEdit()->selectedText(), QStringLiteral("31/03/2024"));
        // The eight digits replace the selected date as day, month and year.
        QTest::keyClicks(dataInicial()->lineEdit(), QStringLiteral("01032024"));
        QCOMPARE(dataInicial()->value(), QDate(2024, 3, 1));
    }

    // The window is drawn again as the run starts, under the box that asked: the labels
    // far from the waiting panel are painted before the run ends.
    void windowRepaintedWhenTheRunStarts()
    {
        openWindow();
        fillMarch();
        // Lets pending paints from filling the fields pass before the log starts.
        QTest::qWait(0);
        // Records paints and hides in the order they happen; returning false lets each event still
        // reach its widget.
        struct PaintLog : QObject
        {
            QStringList events;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    events << watched->objectName() + QStringLiteral(" painted");
                else if (event->type() == QEvent::Hide)
                    events << watched->objectName() + QStringLiteral(" hidden");
                return false;
            }
        } log;
        child<QLabel>("lblEmpresa")->installEventFilter(&log);
        child<QLabel>("lblPeriodo")->installEventFilter(&log);
        child<QWidget>("pnlGerandoArquivo")->installEventFilter(&log);
        // Expectations are consumed in order: the question answered Yes, then the end message.
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kNenhum);
        clickExportar();
        // Hiding the waiting panel marks the end of the run; only events logged before it count.
        const qsizetype hidden = log.events.indexOf(QStringLiteral("pnlGerandoArquivo hidden"));
        QVERIFY2(hidden >= 0, qPrintable(log.events.join(u',')));
        const QStringList beforeTheEnd = log.events.first(hidden);
        QVERIFY2(beforeTheEnd.contains(QStringLiteral("lblEmpresa painted"))
                     && beforeTheEnd.contains(QStringLiteral("lblPeriodo painted")),
                 qPrintable(log.events.join(u',')));
    }

    // A real box over the window is titled with the window's caption.
    void boxesTitledWithTheWindowsCaption()
    {
        openWindow();
        // Real message boxes for the rest of this test, replacing the scripted ones.
        MessageBoxDialogs boxes;
        const ScopedDialogBackend realBoxes(&boxes);
        QString text;
        ModalDriver driver;
        // The handler runs when a modal window with this caption appears; accepting the box lets
        // the click return.
        driver.expect(QStringLiteral("Exportação Arquivo Agregar Carnes RS"), [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            text = box->text();
            box->accept();
        });
        // Runs the click and returns a description of modal windows that did not appear or were
        // not expected.
        const QString problems = driver.run([&] { clickExportar(); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(text, QStringLiteral("Periodo não preenchido corretamente!"));
    }

    void companiesOfTheLogin_data()
    {
        // Company codes the login may use; an empty list gives every company.
        QTest::addColumn<QList<int>>("permitted");
        QTest::addColumn<int>("rows");
        QTest::newRow("every company") << QList<int>{} << 1;
        // Only company 7 is permitted but only company 1 exists, so the box lists nothing.
        QTest::newRow("another company only") << QList<int>{7} << 0;
    }
    void companiesOfTheLogin()
    {
        QFETCH(QList<int>, permitted);
        QFETCH(int, rows);
        // Adds the login to the fixture's database file.
        standin::addLogin(m_db->databasePath(), QStringLiteral("vendedor"), QStringLiteral("Vende-3"), permitted);
        // Reconnects with the connection block naming the new login and its password.
        m_db->connect(blockWith(*m_db,
                                {{QStringLiteral("USER NAME"), QStringLiteral("vendedor")},
                                 {QStringLiteral("PASSWORD"), QStringLiteral("Vende-3")}}));
        openWindow();
        QCOMPARE(empresa()->count(), rows);
        // With an empty list no company is selected.
        QCOMPARE(empresa()->currentEmpresa().has_value(), rows > 0);
    }

    void wholeRunWritesTheFiles()
    {
        D::purchase({.id = 1, .numero = "123456", .notasProdutor = {12, 15}, .gtas = {4711}});
        D::sale({.item = 1, .numero = "88123"});
        openWindow();
        fillMarch();
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        clickExportar();
        QCOMPARE(filesIn(m_dir->path()), kSixFiles);
        QFile prodfrig(m_dir->filePath(QStringLiteral("PRODFRIG.TXT")));
        QVERIFY(prodfrig.open(QIODevice::ReadOnly));
        // Each record: product code zero-padded to 14 digits, the name padded with spaces, the
        // AGREGAR code 101 padded with spaces, then CRLF.
        QCOMPARE(prodfrig.readAll(),
                 QByteArray("00000000003101"
                            "BOI GORDO                               "
                            "101           \r\n"
                            "00000000004001"
                            "PICANHA                                 "
                            "101           \r\n"));
        // The waiting panel is hidden once the run ends.
        QVERIFY(!child<QWidget>("pnlGerandoArquivo")->isVisible());
    }

    // A total the layout has no place for: the error box names it, no end message
    // follows, and the earlier month's files stay as they were.
    void recordThatDoesNotFitShowsTheErrorBox()
    {
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001"});
        openWindow();
        fillMarch();
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        clickExportar();
        QCOMPARE(filesIn(m_dir->path()), kSixFiles);
        // The first run's bytes, to compare with the folder after the failing run.
        QMap<QString, QByteArray> earlierSet;
        for (const QString &name : kSixFiles) {
            QFile file(m_dir->filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            earlierSet[name] = file.readAll();
        }

        // A negative total on every purchase makes the first NOTASENT record fail.
        m_db->exec(QStringLiteral("update vanto_mat.nota_entrada set valor_total = -10"));
        m_dialogs.expectConfirmation(kConfirm, true)
            .expectError(QStringLiteral("NOTASENT.TXT, registro 1 (nota 1001): o valor \"-10\" do campo valor_total "
                                        "é negativo, e o campo não tem lugar para o sinal. Nenhum arquivo da pasta "
                                        "foi alterado."));
        clickExportar();
        // Hidden files are listed too, so a leftover temporary file would fail the comparison.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), kSixFiles);
        for (const QString &name : kSixFiles) {
            QFile file(m_dir->filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlierSet[name]);
        }
        QVERIFY(!child<QWidget>("pnlGerandoArquivo")->isVisible());
    }

    // Products without a code: Yes opens the mapping window on them; once coded, a second
    // Exportar writes the files. No writes nothing.
    void handOff_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void handOff()
    {
        QFETCH(bool, yes);
        // The mapping window lists the companies with sales parameters.
        D::insert(QStringLiteral("vanto_ven.parametros"), {{"codigo_empresa", 1}});
        // A null AGREGAR id: the product has no code.
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), QVariant());
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2002", .produto = 6});
        // Product 1 keeps the code it has from the base data, so only 4005 and 4006 are listed.
        D::sale({.item = 3, .numero = "2003", .produto = 1});
        openWindow();
        fillMarch();
        m_dialogs.expectConfirmation(kConfirm, true)
            .expectConfirmation(kSemCodigo, yes)
            .expectInformation(yes ? kAcione : kNenhum);

        QStringList listed;
        ModalDriver driver;
        // Only with Yes does the mapping window open; with No the driver expects nothing.
        if (yes) {
            driver.expect(QStringLiteral("Configuração Produtos AGREGAR-RS"), [&](QWidget *dialog) {
                auto *mapping = qobject_cast<TF_ProdutoAgregar *>(dialog);
                // Activating the mapping window lets the grid take focus and editors open.
                QApplication::setActiveWindow(dialog);
                M *model = mapping->produtos();
                // The mapping window arrives with the export window's company and period.
                QCOMPARE(mapping->ComboEmpresa()->currentEmpresa()->codigo_empresa, 1.0);
                QCOMPARE(mapping->cxDataInicial()->value(), QDate(2024, 3, 1));
                QCOMPARE(mapping->cxDataFinal()->value(), QDate(2024, 3, 31));
                for (int row = 0; row < model->rowCount(); ++row)
                    listed << model->index(row, M::CodigoProduto).data().toString();
                // Each row's code is typed as 101 and committed with Return; the id column turning
                // 1 shows the typed code was matched to its code row.
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex cell = model->index(row, M::CodigoAgregar);
                    const QSignalSpy changes(model, &M::dataChanged);
                    mapping->grd_Produtos()->setFocus();
                    mapping->grd_Produtos()->setCurrentIndex(cell);
                    mapping->grd_Produtos()->edit(cell);
                    auto *editor = mapping->grd_Produtos()->findChild<QLineEdit *>(
                        QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
                    QVERIFY(editor);
                    editor->selectAll();
                    QTest::keyClicks(editor, QStringLiteral("101"));
                    QTest::keyClick(editor, Qt::Key_Return);
                    QTRY_COMPARE(model->index(row, M::IdProdutoAgregar).data().toInt(), 1);
                    QCOMPARE(model->index(row, M::CodigoAgregar).data().toString(), QStringLiteral("101"));
                }
                // Closing the modal mapping window lets the click finish.
                ModalDriver::close(dialog);
            });
        }
        const QString problems = driver.run([&] { clickExportar(); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        // The hand-off run writes nothing, with Yes or No.
        QCOMPARE(filesIn(m_dir->path()), QStringList{});
        if (!yes) {
            // With No neither uncoded product was given a code.
            QCOMPARE(
                m_db->scalar(QStringLiteral("select count(*) from vanto_ven.produto where id_produto_agregar is null"))
                    .toInt(),
                2);
            return;
        }
        QCOMPARE(listed, (QStringList{"4005", "4006"}));
        QVERIFY(!F_ProdutoAgregar);
        // A second Exportar, now with every product coded, writes all six files.
        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        clickExportar();
        QCOMPARE(filesIn(m_dir->path()), kSixFiles);
    }

    // Codes the file cannot carry (a code row deleted, a code that is no number) are
    // handed off as missing ones, the latter named in the question: the mapping window
    // lists both products, and once they are coded a second Exportar writes the files.
    void handOffOfUnusableCodes()
    {
        D::insert(QStringLiteral("vanto_ven.parametros"), {{"codigo_empresa", 1}});
        // Code rows 2 and 3 carry codes 102 and 103.
        for (const int id : {2, 3})
            D::insert(QStringLiteral("vanto_ven.produto_agregar"),
                      {{"id_produto_agregar", id}, {"codigo_agregar", 100 + id}});
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), 2);
        D::product(6, QStringLiteral("4006"), QStringLiteral("ALCATRA"), 3);
        D::purchase({.id = 1, .numero = "1001"});
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        D::sale({.item = 2, .numero = "2002", .produto = 6});
        D::sale({.item = 3, .numero = "2003", .produto = 1});
        // Changed outside the program: product 4005's code row is gone, and 4006's code becomes
        // text that is no number.
        m_db->execAsAnotherProgram(QStringLiteral("vanto_ven"),
                                   QStringLiteral("delete from produto_agregar where id_produto_agregar = 2;"
                                                  "update produto_agregar set codigo_agregar = '12A'"
                                                  " where id_produto_agregar = 3"));
        openWindow();
        fillMarch();
        // kSemCodigo up to its last \r keeps its two paragraphs and the blank line; the new
        // paragraph and the final question follow. Result: "...produtos!\r\rO
        // \"Código...número:\r4006 - ALCATRA: \"12A\"\r\rDeseja configurar os produtos agora?".
        const QString question = kSemCodigo.left(kSemCodigo.lastIndexOf(u'\r') + 1)
            + QStringLiteral("O \"Código do AGREGAR\" destes produtos não é um número:\r"
                             "4006 - ALCATRA: \"12A\"\r\rDeseja configurar os produtos agora?");
        m_dialogs.expectConfirmation(kConfirm, true).expectConfirmation(question, true).expectInformation(kAcione);

        QStringList listed;
        ModalDriver driver;
        driver.expect(QStringLiteral("Configuração Produtos AGREGAR-RS"), [&](QWidget *dialog) {
            auto *mapping = qobject_cast<TF_ProdutoAgregar *>(dialog);
            QApplication::setActiveWindow(dialog);
            M *model = mapping->produtos();
            for (int row = 0; row < model->rowCount(); ++row) {
                listed << model->index(row, M::CodigoProduto).data().toString() + u'|'
                        + model->index(row, M::CodigoAgregar).data().toString();
                const QModelIndex cell = model->index(row, M::CodigoAgregar);
                mapping->grd_Produtos()->setFocus();
                mapping->grd_Produtos()->setCurrentIndex(cell);
                mapping->grd_Produtos()->edit(cell);
                auto *editor = mapping->grd_Produtos()->findChild<QLineEdit *>(
                    QStringLiteral("view_ProdutosCODIGO_AGREGAREditor"));
                QVERIFY(editor);
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("101"));
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_COMPARE(model->index(row, M::IdProdutoAgregar).data().toInt(), 1);
            }
            ModalDriver::close(dialog);
        });
        const QString problems = driver.run([&] { clickExportar(); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(filesIn(m_dir->path()), QStringList{});
        // 4005 shows no code, its row being gone; 4006 shows the text it holds.
        QCOMPARE(listed, (QStringList{"4005|", "4006|12A"}));

        m_dialogs.expectConfirmation(kConfirm, true).expectInformation(kSucesso);
        clickExportar();
        QCOMPARE(filesIn(m_dir->path()), kSixFiles);
    }

    // A real message box over the mapping window of the hand-off is painted: grabbed,
    // it shows its window colour and its text, not a black or empty square.
    void boxOverTheHandOffsMappingWindowIsPainted()
    {
        // One sold product without a code is enough to start the hand-off.
        D::insert(QStringLiteral("vanto_ven.parametros"), {{"codigo_empresa", 1}});
        D::product(5, QStringLiteral("4005"), QStringLiteral("MÚSCULO"), QVariant());
        D::sale({.item = 1, .numero = "2001", .produto = 5});
        openWindow();
        fillMarch();
        m_dialogs.expectConfirmation(kConfirm, true).expectConfirmation(kSemCodigo, true).expectInformation(kAcione);

        MessageBoxDialogs boxes;
        std::unique_ptr<ScopedDialogBackend> realBoxes;
        QImage grabbed;
        QColor background;
        ModalDriver driver;
        const QString mappingCaption = QStringLiteral("Configuração Produtos AGREGAR-RS");
        driver.expect(mappingCaption, [&](QWidget *dialog) {
            auto *mapping = qobject_cast<TF_ProdutoAgregar *>(dialog);
            QApplication::setActiveWindow(dialog);
            // Waits so the box later opens over a mapping window already on screen.
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // A period the wrong way round: the mapping window's own box, a real one.
            mapping->cxDataInicial()->setValue(QDate(2024, 4, 1));
            // Real boxes only from here, so the export window's earlier question stays scripted.
            realBoxes = std::make_unique<ScopedDialogBackend>(&boxes);
            auto *localiza = mapping->findChild<QToolButton *>(QStringLiteral("B_Localiza"));
            // The click is posted, so this handler returns first and the driver can meet the box
            // the click opens.
            QTimer::singleShot(0, localiza, [localiza] { QTest::mouseClick(localiza, Qt::LeftButton); });
        });
        // The second modal window the driver meets, expected with an empty caption.
        driver.expect(QString(), [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Data final não pode ser menor que a data inicial!"));
            QVERIFY(QTest::qWaitForWindowExposed(box));
            grabbed = box->grab().toImage();
            background = box->palette().color(QPalette::Window);
            box->accept();
        });
        // The mapping window again after the box; the real boxes go before it closes, so the end
        // message reaches the scripted backend.
        driver.expect(mappingCaption, [&](QWidget *dialog) {
            realBoxes.reset();
            ModalDriver::close(dialog);
        });
        const QString problems = driver.run([&] { clickExportar(); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        QVERIFY(!grabbed.isNull());
        // Counts pixels exactly in the window colour and the distinct colours of the grabbed box.
        qsizetype windowColoured = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < grabbed.height(); ++y) {
            for (int x = 0; x < grabbed.width(); ++x) {
                const QRgb pixel = grabbed.pixel(x, y);
                colours.insert(pixel);
                windowColoured += pixel == background.rgb();
            }
        }
        // Mostly the window colour, with the text and the button drawn over it.
        QVERIFY2(windowColoured * 2 > qsizetype(grabbed.width()) * grabbed.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels in the window colour")
                                .arg(windowColoured)
                                .arg(grabbed.width() * grabbed.height())));
        // More than eight colours: text and button drawn, not a blank square.
        QVERIFY2(colours.size() > 8, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
    }
};

// A full QApplication is created, as the tests show windows, grab them and move focus.
QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
