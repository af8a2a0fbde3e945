/*
 * Runs one export of the Agregar Carnes RS files: input and folder checks, a confirmation, a
 * raw-material check, a product-code check, then the files of each chosen group written into the
 * folder and committed together. run drives these steps in that order; each check records its
 * ending, focus and counter in the ExportOutcome and stops the run by returning false. Progress
 * goes to the ExportProgress given, or to a silent one, and the panel shown while checking is
 * hidden on every way out by PanelShown.
 */
#include "ExportEngine.h"

#include "AgregarCodeValue.h"
#include "ExportFileWriter.h"
#include "ExportFolder.h"
#include "ExportLayouts.h"
#include "ExportMessages.h"
#include "ExportProgress.h"
#include "ExportQueries.h"
#include "FieldRules.h"
#include "QueryCursor.h"
#include "RecordRefusal.h"
#include "TargetFolder.h"
#include "session/Dialogs.h"
#include "session/Errors.h"
#include "session/FolderCreation.h"
#include "session/PeriodCheck.h"
#include "session/Query.h"
#include "session/Rotinas7.h"
#include "session/ShownPath.h"

#include <QDir>

#include <algorithm>

namespace agregar {

namespace {

// The key of the IN-clause list that configurarProdutosSemCodigo clears, fills and hands off.
constexpr qint32 kChaveProdutos = 2;

// The files of each group, in the order of the run.
struct GroupFiles
{
    ExportGroup group;
    std::vector<ExportFile> files;
};

// The order here is the order in which files are checked and written.
const std::vector<GroupFiles> &groupFiles()
{
    static const std::vector<GroupFiles> groups{
        {ExportGroup::Empresas, {ExportFile::Empresas}},
        {ExportGroup::Produtos, {ExportFile::ProdFrig}},
        {ExportGroup::NotasProdutor, {ExportFile::NotasEnt, ExportFile::NotasEn1}},
        {ExportGroup::NotasVendas, {ExportFile::NotasSai, ExportFile::NotasSa1}},
    };
    return groups;
}

// Every query of the run binds the same three parameters; both dates are dereferenced without a
// check, so this is only reached after inputAccepted.
void openWithPeriod(Query &query, const QString &sql, const ExportInput &input)
{
    query.setSql(sql);
    query.bindFloat(QStringLiteral("CODIGO_EMPRESA"), input.codigoEmpresa);
    query.bindDate(QStringLiteral("DATA_INI"), *input.dataInicial);
    query.bindDate(QStringLiteral("DATA_FIM"), *input.dataFinal);
    query.open();
}

enum class CodeColumn { Absent, Read };

// With Absent the code column is not looked up and each product's code is a null QVariant.
QList<CheckedProduct> readProducts(Query &query, CodeColumn codeColumn)
{
    const int codigo = query.fieldIndex(QStringLiteral("codigo_produto"));
    const int descricao = query.fieldIndex(QStringLiteral("descricao_produto"));
    const int sequencial = query.fieldIndex(QStringLiteral("sequencial_produto"));
    const int codigoAgregar = codeColumn == CodeColumn::Read ? query.fieldIndex(QStringLiteral("codigo_agregar")) : -1;
    QList<CheckedProduct> products;
    for (; !query.eof(); query.next()) {
        products.append({fields::columnText(query.value(codigo)), fields::columnText(query.value(descricao)),
                         query.value(sequencial), codigoAgregar < 0 ? QVariant() : query.value(codigoAgregar)});
    }
    return products;
}

// The question's lines for the products whose code is no number at all.
QStringList notANumberLines(const QList<CheckedProduct> &products)
{
    QStringList lines;
    for (const CheckedProduct &p : products) {
        // Only codes that are text and no number get a line; null or numeric codes stay in the
        // list without being named.
        if (isNotANumber(p.codigoAgregar))
            lines.append(
                ExportMessages::codigoNaoNumerico(p.codigoProduto, p.descricaoProduto, p.codigoAgregar.toString()));
    }
    return lines;
}

// Used when no progress is given; its recordsWritten is the base class's own.
class NullProgress : public ExportProgress
{
public:
    void showPanel(const QString &) override {}
    void setPanelText(const QString &) override {}
    void hidePanel() override {}
};

ExportProgress &noProgress()
{
    // One instance shared by all engines, as it holds no state.
    static NullProgress none;
    return none;
}

// Hides the panel however the work ends.
class PanelShown
{
public:
    PanelShown(ExportProgress &progress, const QString &text) : m_progress(progress) { m_progress.showPanel(text); }
    ~PanelShown() { hide(); }
    PanelShown(const PanelShown &) = delete;
    PanelShown &operator=(const PanelShown &) = delete;

    // Hiding happens once: run hides early, before its closing dialogs, and the destructor then
    // does nothing; on an exception the destructor is what hides the panel.
    void hide()
    {
        if (m_shown) {
            m_shown = false;
            m_progress.hidePanel();
        }
    }

private:
    ExportProgress &m_progress;
    bool m_shown = true;
};

} // namespace

// A null progress becomes the shared silent one, so m_progress is never null.
ExportEngine::ExportEngine(ExportProgress *progress) : m_progress(progress ? progress : &noProgress())
{
}

ExportOutcome ExportEngine::run(const ExportInput &input)
{
    ExportOutcome outcome;
    // A code page setting that is no single-byte page stops the run before anything else.
    if (!m_codePage)
        m_codePage = CodePage::installation();

    // The input check runs first, so a folder is never created for input that is refused; the
    // folder check only runs when m_folderCheck is set.
    if (!inputAccepted(input, outcome) || (m_folderCheck && !folderAccepted(input, outcome)))
        return outcome;
    // Declining returns before counter is set and shows no closing message.
    if (!Dialogs::confirm(ExportMessages::confirmarGeracao())) {
        outcome.ending = ExportOutcome::Ending::NotConfirmed;
        return outcome;
    }

    // From here counter holds the number of files written, 0 for none, or -1 after a hand-off; the
    // closing message depends on it.
    outcome.counter = 0;
    PanelShown panel(*m_progress, ExportMessages::painelValidando());
    // A raw-material stop shows only its own warning, naming the first product the query returned,
    // and skips the closing messages.
    if (!rawMaterialsPass(input, outcome)) {
        panel.hide();
        Dialogs::warning(ExportMessages::materialNaoHabilitado(outcome.rawMaterials.first().codigoProduto,
                                                               outcome.rawMaterials.first().descricaoProduto));
        return outcome;
    }
    // When codesPass returns false, ending and counter are its own: -1 with HandedOff, or 0 with
    // CodesMissing.
    if (codesPass(input, outcome)) {
        m_progress->setPanelText(ExportMessages::painelIniciando());
        writeFiles(input, outcome);
        outcome.ending = outcome.counter > 0 ? ExportOutcome::Ending::FilesWritten : ExportOutcome::Ending::NoFiles;
    }
    panel.hide();

    // Example: a hand-off leaves -1 and asks for a new run; a refused hand-off or all sources
    // empty leave 0 and report no files; three files written leave 3 and report them generated.
    if (outcome.counter < 0)
        Dialogs::information(ExportMessages::acioneNovamente());
    else if (outcome.counter == 0)
        Dialogs::information(ExportMessages::nenhumArquivoGerado());
    else
        Dialogs::information(ExportMessages::arquivosGerados());
    return outcome;
}

bool ExportEngine::inputAccepted(const ExportInput &input, ExportOutcome &outcome) const
{
    // Set first, so every refusal below leaves InputRefused; on success the later steps overwrite
    // it.
    outcome.ending = ExportOutcome::Ending::InputRefused;
    if (const std::optional<QString> refusal =
            periodRefusal(input.dataInicial.value_or(QDate()), input.dataFinal.value_or(QDate()))) {
        outcome.focus = ExportControl::DataInicial;
        Dialogs::warning(*refusal);
        return false;
    }
    if (input.pasta.isEmpty()) {
        outcome.focus = ExportControl::Pasta;
        Dialogs::warning(ExportMessages::diretorioNaoInformado());
        return false;
    }
    // With no group checked the input is refused without moving the focus.
    if (std::none_of(input.grupos.begin(), input.grupos.end(), [](bool checked) { return checked; })) {
        Dialogs::warning(ExportMessages::nenhumArquivoMarcado());
        return false;
    }
    return true;
}

bool ExportEngine::folderAccepted(const ExportInput &input, ExportOutcome &outcome) const
{
    outcome.ending = ExportOutcome::Ending::InputRefused;
    outcome.focus = ExportControl::Pasta;
    // The native form is only used in the messages.
    const QString shown = QDir::toNativeSeparators(input.pasta);
    switch (targetFolder(input.pasta)) {
    case TargetFolder::Ready:
        return true;
    case TargetFolder::Missing:
        // A missing folder is created only when the user agrees; declining refuses the input.
        if (!Dialogs::confirm(FolderCreation::question(input.pasta)))
            return false;
        try {
            FolderCreation::create(input.pasta);
        } catch (const FileError &error) {
            Dialogs::warning(error.message());
            return false;
        }
        // Created, it may still take no files (a folder above that gives them no rights).
        if (targetFolder(input.pasta) == TargetFolder::Ready)
            return true;
        Dialogs::warning(ExportMessages::pastaSemGravacao(shown));
        return false;
    case TargetFolder::NotAFolder:
        Dialogs::warning(ExportMessages::naoEPasta(shown));
        return false;
    case TargetFolder::NotWritable:
        Dialogs::warning(ExportMessages::pastaSemGravacao(shown));
        return false;
    }
    return true;
}

bool ExportEngine::rawMaterialsPass(const ExportInput &input, ExportOutcome &outcome)
{
    Query query;
    openWithPeriod(query, ExportQueries::Q_ValidaProdutosMateriaPrima(), input);
    // No rows means no raw material in the period, and the run goes on.
    if (query.eof())
        return true;
    outcome.rawMaterials = readProducts(query, CodeColumn::Absent);
    outcome.counter = 0;
    outcome.ending = ExportOutcome::Ending::RawMaterialStop;
    return false;
}

bool ExportEngine::codesPass(const ExportInput &input, ExportOutcome &outcome)
{
    // Every row returned is a product the run cannot write; when there are none the pass succeeds.
    outcome.productsWithoutCode = productsWithoutCode(input);
    if (outcome.productsWithoutCode.isEmpty())
        return true;
    // Confirming hands the products off for their codes instead of writing files; declining just
    // stops the run.
    if (Dialogs::confirm(ExportMessages::produtosSemCodigo(notANumberLines(outcome.productsWithoutCode)))) {
        outcome.counter = -1;
        outcome.ending = ExportOutcome::Ending::HandedOff;
        configurarProdutosSemCodigo(input, outcome);
    } else {
        outcome.counter = 0;
        outcome.ending = ExportOutcome::Ending::CodesMissing;
    }
    return false;
}

QList<CheckedProduct> ExportEngine::productsWithoutCode(const ExportInput &input)
{
    Query query;
    openWithPeriod(query, ExportQueries::Q_ValidaProdutosAgregar(), input);
    return readProducts(query, CodeColumn::Read);
}

void ExportEngine::configurarProdutosSemCodigo(const ExportInput &input, const ExportOutcome &outcome)
{
    m_progress->setPanelText(ExportMessages::painelAguarde());
    // The list is cleared before it is refilled, so sequences from an earlier hand-off do not
    // remain.
    LimpaClausulaIn(kChaveProdutos);
    if (outcome.productsWithoutCode.isEmpty())
        return;
    for (const CheckedProduct &product : outcome.productsWithoutCode)
        InsereClausulaIn(kChaveProdutos, fields::columnFloat(product.sequencialProduto));
    // The hand-off is optional; without m_handOff the list is filled but nothing is called.
    if (m_handOff)
        m_handOff({input.codigoEmpresa, *input.dataInicial, *input.dataFinal, kChaveProdutos});
}

void ExportEngine::writeFiles(const ExportInput &input, ExportOutcome &outcome)
{
    // Files are gathered in groupFiles order; a group with two files adds both.
    std::vector<ExportFile> files;
    for (const GroupFiles &group : groupFiles()) {
        if (input.group(group.group))
            files.insert(files.end(), group.files.begin(), group.files.end());
    }

    // Before any query: a folder in use or a name that is no regular file stops the
    // run with the folder as it was.
    ExportFolder folder(input.pasta);
    // When the folder reports a completed run, the user is told how many files it moved in and
    // removed before this run goes on.
    if (const std::optional<ExportFolder::CompletedRun> &completed = folder.completedRun()) {
        Dialogs::information(
            ExportMessages::trocaCompletada(shownPath(input.pasta), completed->movedIn, completed->removed));
    }
    for (const ExportFile file : files)
        folder.requireReplaceable(exportLayout(file).fileName);

    // The name of each file is checked as replaceable above before any of them is written here.
    for (const ExportFile file : files) {
        const RecordLayout &layout = exportLayout(file);
        m_progress->setPanelText(ExportMessages::painelGerando(layout.fileName));

        Query query;
        try {
            openWithPeriod(query, ExportQueries::source(file), input);
        } catch (const DatabaseError &error) {
            // A value the database could not convert, say: name the file it belongs to.
            throw DatabaseError(QStringLiteral("%1: %2").arg(layout.fileName, error.message()));
        }
        if (query.eof()) {
            // Nothing written; an earlier file of that name is not this run's and goes.
            folder.leaveOut(layout.fileName);
            continue;
        }

        // Each file gets its own writer on the run's code page; its count callback forwards to the
        // progress under the file's name, and layout is captured by reference, which holds because
        // both live only within this iteration.
        ExportFileWriter writer(layout, *m_codePage);
        writer.setRecordsWritten(
            [this, &layout](qint64 records) { m_progress->recordsWritten(layout.fileName, records); });
        QueryCursor rows(query);
        try {
            outcome.files.append(writer.writeInto(rows, folder));
        } catch (const RecordRefused &refusal) {
            // The run's files replace the folder's only at commit, which is not reached.
            throw RecordRefused(refusal.message() + QStringLiteral(" Nenhum arquivo da pasta foi alterado."));
        }
        // Only files actually written are counted, so a period with empty sources can end with
        // counter 0.
        ++outcome.counter;
    }
    // Reached only when every chosen file was written; the list of files the commit removed goes
    // into the outcome.
    outcome.removedFiles = folder.commit();
}

} // namespace agregar
