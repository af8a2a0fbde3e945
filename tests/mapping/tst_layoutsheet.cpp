// The import layout sheet, written as PDF and read back with poppler's tools: its texts
// and where they stand, the page, the logo and what each generation fills in.
#include "mapping/LayoutSheet.h"
#include "preview/PdfReport.h"
#include "session/Clock.h"
#include "session/ConnectionBlock.h"
#include "session/Errors.h"
#include "session/Global_Library.h"
#include "session/Query.h"
#include "standin/tools/StandinTools.h"
#include "support/BuildMachineTool.h"
#include "support/StandinFixture.h"
#include "support/SystemTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace agregar;
using agregar::test::BuildMachineTool;
using agregar::test::missingFolderText;
using agregar::test::StandinFixture;

namespace {

constexpr qreal kPointsPerMm = 72 / 25.4;
constexpr qreal kMargin = 6.35;
// Top of each band on the page, in millimetres: the header under the top margin, the
// detail under the header, the footer at the bottom of the printable area.
constexpr qreal kHeaderTop = kMargin;
constexpr qreal kDetailTop = kMargin + 19.844;
constexpr qreal kFooterTop = 279.4 - kMargin - 6.085;

// What a poppler tool prints; throws (the test fails) when it fails.
QString tool(const QString &program, const QStringList &arguments)
{
    const BuildMachineTool run = BuildMachineTool::run(program, arguments);
    if (run.exitCode != 0)
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(run.err)).toStdString());
    return QString::fromUtf8(run.out);
}

QString pageText(const QString &pdf)
{
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The line of the page's text that starts with "agregar", the footer.
QString footerLine(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(LayoutSheet::makerName()))
            return line;
    }
    return {};
}

// Each image as "WIDTHxHEIGHT@XPPI/YPPI", in the order painted.
QStringList images(const QString &pdf)
{
    QStringList found;
    const QStringList lines = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString &line : lines) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() > 13 && f[2] == u"image")
            found.append(QStringLiteral("%1x%2@%3/%4").arg(f[3], f[4], f[12], f[13]));
    }
    return found;
}

struct Word
{
    QString text;
    QRectF box; // points
};

QList<Word> words(const QString &pdf)
{
    QList<Word> found;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString html = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QRegularExpressionMatch &m : word.globalMatch(html))
        found.append({m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return found;
}

// The ascent and descent (thousandths of the size, descent below zero) the PDF's font
// descriptor gives: a reader's word box spans them. Qt writes them from the platform's
// font engine, so they differ between Linux and Windows for the same glyphs.
QPointF fontDescriptorExtent(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the PDF cannot be read");
    const QString bytes = QString::fromLatin1(file.readAll());
    static const QRegularExpression ascent(QStringLiteral(R"(/Ascent ([\d.]+))"));
    static const QRegularExpression descent(QStringLiteral(R"(/Descent (-[\d.]+))"));
    const QRegularExpressionMatch up = ascent.match(bytes);
    const QRegularExpressionMatch down = descent.match(bytes);
    if (!up.hasMatch() || !down.hasMatch())
        throw std::runtime_error("the PDF has no font descriptor");
    return {up.captured(1).toDouble(), down.captured(1).toDouble()};
}

// Where the words follow each other in all, or -1.
qsizetype indexOfWords(const QList<Word> &all, const QStringList &sought)
{
    for (qsizetype i = 0; i + sought.size() <= all.size(); ++i) {
        bool same = true;
        for (qsizetype j = 0; j < sought.size() && same; ++j)
            same = all[i + j].text == sought[j];
        if (same)
            return i;
    }
    return -1;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage solid(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestLayoutSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString user() const
    {
        return ConnectionBlock::parse(m_db->blockText()).value(QStringLiteral("USER NAME")).toUpper();
    }

    // Company 1, the block's company; logo null for none.
    void setCompany(const QByteArray &logo)
    {
        m_db->exec(QStringLiteral("delete from vanto_fis.empresa"));
        Query insert;
        insert.setSql(QStringLiteral(
            "insert into vanto_fis.empresa (codigo_empresa, razao_social, logotipo) values (1, 'FRIGORIFICO TESTE', :logo)"));
        if (logo.isNull())
            insert.bindNull(QStringLiteral("logo"));
        else
            insert.bindBlob(QStringLiteral("logo"), logo);
        insert.execSql();
    }

    // Reconnects as a new login of that name.
    void connectAs(const QString &name)
    {
        standin::addLogin(m_db->databasePath(), name, QStringLiteral("Senha-1"));
        m_db->connect(
            m_db->blockWith(QStringLiteral("USER NAME"), name)
                .replace(QRegularExpression(QStringLiteral("PASSWORD=[^\r]*")), QStringLiteral("PASSWORD=Senha-1")));
    }

    QString write(LayoutSheet &sheet, const QString &name = QStringLiteral("sheet.pdf"))
    {
        const QString path = m_dir->filePath(name);
        writeReportPdf(sheet, path);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<StandinFixture>();
        m_db->connect();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        m_db.reset();
        m_dir.reset();
    }

    void onePageLetter()
    {
        LayoutSheet sheet;
        const QPageLayout layout = sheet.pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::Letter);
        QCOMPARE(layout.pageSize().name(), QStringLiteral("Carta"));
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(6.35, 6.35, 6.35, 6.35));

        const QString info = tool(QStringLiteral("pdfinfo"), {write(sheet)});
        QVERIFY2(info.contains(QStringLiteral("Pages:           1\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Page size:       612 x 792 pts")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Title:           Layout Importação Produtos AGREGAR Carnes RS\n")),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Creator:         agregar\n")), qPrintable(info));
    }

    // Arial, in both weights: Windows' own, and on Linux its metric twin.
    void fonts()
    {
        LayoutSheet sheet;
        const QString list = tool(QStringLiteral("pdffonts"), {write(sheet)});
        QStringList names;
        for (const QString &line : list.split(u'\n').mid(2, -1)) {
            if (!line.isEmpty())
                names.append(line.section(u' ', 0, 0));
        }
        names.sort();
#if defined(Q_OS_WIN)
        QCOMPARE(names, (QStringList{QStringLiteral("ArialBold"), QStringLiteral("ArialRegular")}));
#else
        QCOMPARE(names, (QStringList{QStringLiteral("LiberationSans"), QStringLiteral("LiberationSans-Bold")}));
#endif
    }

    // Each text once, at its place (left edge, or centre for the title; top) and size.
    void texts_data()
    {
        QTest::addColumn<QString>("text"); // "@" stands for the fixture's user
        QTest::addColumn<qreal>("bandTop");
        QTest::addColumn<qreal>("left");  // mm from the printable area's left
        QTest::addColumn<qreal>("width"); // 0: left-aligned, else the box centred in
        QTest::addColumn<qreal>("top");   // mm from the band's top
        QTest::addColumn<qreal>("points");
        QTest::newRow("title") << QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS") << kDetailTop << 33.338
                               << 135.731 << 3.175 << 16.0;
        QTest::newRow("general") << QStringLiteral("Informações gerais sobre a planilha de importação") << kDetailTop
                                 << 33.338 << 0.0 << 20.373 << 10.0;
        QTest::newRow("format") << QStringLiteral("Formato: Arquivo de extensão CSV com colunas separadas por ;")
                                << kDetailTop << 33.338 << 0.0 << 27.781 << 10.0;
        QTest::newRow("columns") << QStringLiteral(
            "Colunas: ID, Código, Descrição, Espécie, Tipo, Alíquota, Sexo e Pauta")
                                 << kDetailTop << 33.338 << 0.0 << 34.925 << 10.0;
        QTest::newRow("example") << QStringLiteral("Exemplo:") << kDetailTop << 33.338 << 0.0 << 42.068 << 10.0;
        QTest::newRow("maker") << LayoutSheet::makerName() << kFooterTop << 0.0 << 0.0 << 0.529 << 9.0;
        QTest::newRow("user") << QStringLiteral("Usuário: @") << kFooterTop << 78.392 << 0.0 << 0.794 << 9.0;
        QTest::newRow("emission") << QStringLiteral("Emissão:") << kFooterTop << 161.501 << 0.0 << 0.529 << 9.0;
        QTest::newRow("print time") << Clock::now().toString(QStringLiteral("dd/MM/yyyy")) << kFooterTop << 176.847
                                    << 0.0 << 0.529 << 9.0;
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(qreal, bandTop);
        QFETCH(qreal, left);
        QFETCH(qreal, width);
        QFETCH(qreal, top);
        QFETCH(qreal, points);
        text.replace(u'@', user());
        LayoutSheet sheet;
        const QString pdf = write(sheet);
        QCOMPARE(pageText(pdf).count(text), 1);

        const QStringList expected = text.split(u' ');
        const QList<Word> all = words(pdf);
        const qsizetype first = indexOfWords(all, expected);
        QVERIFY2(first >= 0, "the words are not in a row");
        const QRectF firstBox = all[first].box;
        const QRectF lastBox = all[first + expected.size() - 1].box;
        const qreal tolerance = 0.3; // points
        if (width == 0) {
            QVERIFY2(qAbs(firstBox.left() - (kMargin + left) * kPointsPerMm) < tolerance,
                     qPrintable(QString::number(firstBox.left() / kPointsPerMm - kMargin)));
        } else {
            const qreal centre = (firstBox.left() + lastBox.right()) / 2;
            QVERIFY2(qAbs(centre - (kMargin + left + width / 2) * kPointsPerMm) < tolerance,
                     qPrintable(QString::number(centre / kPointsPerMm - kMargin)));
        }
        // The baseline lies Arial's ascent (0.905 of the size) below the box's top, and the
        // text has its size: both read back through the descriptor the reader's box spans.
        const QPointF extent = fontDescriptorExtent(pdf);
        const qreal drawnPoints = firstBox.height() * 1000 / (extent.x() - extent.y());
        const qreal baseline = firstBox.top() + drawnPoints * extent.x() / 1000;
        QVERIFY2(qAbs(baseline - ((bandTop + top) * kPointsPerMm + points * 0.905)) < tolerance,
                 qPrintable(QString::number(baseline / kPointsPerMm - bandTop)));
        QVERIFY2(qAbs(drawnPoints - points) < tolerance, qPrintable(QString::number(drawnPoints)));
    }

    // The logo fills its box as far as its shape allows, from the box's top left; the
    // example fills its own box whatever its shape.
    void logo_data()
    {
        QTest::addColumn<QByteArray>("logo");
        QTest::addColumn<QStringList>("expected"); // WIDTHxHEIGHT@XPPI/YPPI
        QTest::addColumn<QRectF>("drawn");         // mm from the header's top left
        const QString example = QStringLiteral("893x728@145/104");
        QTest::newRow("wide bitmap") << encoded(solid({80, 20}, Qt::red), "BMP")
                                     << QStringList{QStringLiteral("80x20@51/51"), example}
                                     << QRectF(0.729, 1.202, 39.688, 9.922);
        QTest::newRow("tall bitmap") << encoded(solid({20, 40}, Qt::red), "BMP")
                                     << QStringList{QStringLiteral("20x40@64/64"), example}
                                     << QRectF(0.729, 1.202, 7.9375, 15.875);
        QTest::newRow("no logo") << QByteArray() << QStringList{example} << QRectF();
        QTest::newRow("not a bitmap") << encoded(solid({80, 20}, Qt::red), "PNG") << QStringList{example} << QRectF();
        QTest::newRow("not a picture") << QByteArray("BM garbage") << QStringList{example} << QRectF();
    }
    void logo()
    {
        QFETCH(QByteArray, logo);
        QFETCH(QStringList, expected);
        QFETCH(QRectF, drawn);
        setCompany(logo);
        LayoutSheet sheet;
        const QString pdf = write(sheet);
        QCOMPARE(images(pdf), expected);
        // Everything else in place.
        QCOMPARE(pageText(pdf).count(QStringLiteral("Exemplo:")), 1);

        // The header at 10 pixels a millimetre.
        tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-W"),
              QStringLiteral("600"), QStringLiteral("-H"), QStringLiteral("260"), QStringLiteral("-singlefile"), pdf,
              m_dir->filePath(QStringLiteral("header"))});
        const QImage header(m_dir->filePath(QStringLiteral("header.png")));
        QVERIFY(!header.isNull());
        const auto pixel = [&](qreal x, qreal y) {
            return header.pixelColor(qRound((kMargin + x) * 10), qRound((kHeaderTop + y) * 10));
        };
        const auto isRed = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const auto isWhite = [](const QColor &c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
        if (drawn.isNull()) {
            QVERIFY(isWhite(pixel(0.729 + 0.5, 1.202 + 0.5)));
            return;
        }
        QVERIFY(isRed(pixel(drawn.left() + 0.5, drawn.top() + 0.5)));
        QVERIFY(isRed(pixel(drawn.right() - 0.5, drawn.bottom() - 0.5)));
        QVERIFY(isWhite(pixel(drawn.right() + 0.5, drawn.top() + 0.5)));
        QVERIFY(isWhite(pixel(drawn.left() + 0.5, drawn.bottom() + 0.5)));
    }

    // The logo is read on a sheet's first generation only, whatever it found; the user
    // label is set again each time, never added to.
    void generatedTwice_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // the company's logo between the generations
        QTest::addColumn<int>("kept");         // images on both generations
        QTest::addColumn<int>("fresh");        // images on a new sheet
        const QByteArray bitmap = encoded(solid({40, 16}, Qt::red), "BMP");
        QTest::newRow("logo removed") << bitmap << QByteArray() << 2 << 1;
        QTest::newRow("logo added") << QByteArray() << bitmap << 1 << 2;
        QTest::newRow("broken logo mended") << QByteArray("BM garbage") << bitmap << 1 << 2;
    }
    void generatedTwice()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, kept);
        QFETCH(int, fresh);
        setCompany(before);
        LayoutSheet sheet;
        QCOMPARE(images(write(sheet, QStringLiteral("first.pdf"))).size(), kept);
        setCompany(after);
        const QString second = write(sheet, QStringLiteral("second.pdf"));
        QCOMPARE(images(second).size(), kept);
        const QString footer = footerLine(pageText(second));
        QCOMPARE(footer.count(QStringLiteral("Usuário:")), 1);
        QCOMPARE(footer.count(user()), 1);
        QVERIFY2(footer.contains(QStringLiteral("Usuário: ") + user() + QStringLiteral("  ")), qPrintable(footer));

        LayoutSheet newSheet;
        QCOMPARE(images(write(newSheet, QStringLiteral("new.pdf"))).size(), fresh);
    }

    void userOfEachGeneration()
    {
        LayoutSheet sheet;
        QVERIFY(footerLine(pageText(write(sheet))).contains(QStringLiteral("Usuário: ") + user() + u' '));
        connectAs(QStringLiteral("ana"));
        const QString footer = footerLine(pageText(write(sheet)));
        QVERIFY2(footer.contains(QStringLiteral("Usuário: ANA ")), qPrintable(footer));
        QVERIFY2(!footer.contains(user()), qPrintable(footer));
    }

    // The label grows to the right to show the whole name, as far as "Emissão:"; a name
    // longer than that ends in an ellipsis instead of printing over it.
    void longUserName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << QStringLiteral("ANA") << true;
        QTest::newRow("wider than the box") << QStringLiteral("SUPERVISOR_FATURAMENTO_02") << true;
        QTest::newRow("wider than the room")
            << QStringLiteral("OPERADOR_DO_SETOR_DE_FATURAMENTO_DA_UNIDADE_DE_SAO_GABRIEL_TURNO_NOITE") << false;
    }
    void longUserName()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        connectAs(name);
        LayoutSheet sheet;
        const QList<Word> all = words(write(sheet));
        const qsizetype label = indexOfWords(all, {QStringLiteral("Usuário:")});
        const qsizetype emission = indexOfWords(all, {QStringLiteral("Emissão:")});
        QCOMPARE(emission, label + 2);
        const Word shown = all[label + 1];
        QVERIFY2(shown.box.right() < all[emission].box.left(), qPrintable(shown.text));
        if (whole) {
            QCOMPARE(shown.text, name);
        } else {
            QVERIFY2(shown.text.endsWith(QStringLiteral("…")), qPrintable(shown.text));
            QVERIFY2(shown.text.size() > 20 && name.startsWith(shown.text.chopped(1)), qPrintable(shown.text));
        }
    }

    // The print time comes from the workstation's clock.
    void printTime()
    {
        const ScopedClockShift shift(-400 * 86400 + 5 * 3600);
        const QString format = QStringLiteral("dd/MM/yyyy hh:mm");
        const QString before = Clock::now().toString(format);
        LayoutSheet sheet;
        const QString footer = footerLine(pageText(write(sheet)));
        const QString after = Clock::now().toString(format);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral(R"(Emissão: +(\d\d/\d\d/\d{4} \d\d:\d\d)$)")).match(footer);
        QVERIFY2(match.hasMatch(), qPrintable(footer));
        QVERIFY2(match.captured(1) == before || match.captured(1) == after, qPrintable(match.captured(1)));
    }

    // Nothing is written when the sheet cannot be made: the earlier file stays as it was.
    void userQueryFails()
    {
        const QString path = m_dir->filePath(QStringLiteral("sheet.pdf"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        LayoutSheet sheet;
        Global_Library->close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, writeReportPdf(sheet, path));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
    }

    void fileCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // after the path
        QTest::newRow("no such folder") << QStringLiteral("nao/existe.pdf")
                                        << QStringLiteral(": ") + missingFolderText();
        QTest::newRow("a folder") << QStringLiteral(
            "pasta") << QStringLiteral(" é uma pasta; um relatório só substitui arquivos comuns e não gravou nada.");
    }
    void fileCannotBeWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("pasta")));
        const QString path = m_dir->filePath(name);
        LayoutSheet sheet;
        try {
            writeReportPdf(sheet, path);
            QFAIL("written");
        } catch (const FileError &error) {
            QCOMPARE(error.message(), path + message);
        }
    }
};

QTEST_MAIN(TestLayoutSheet)
#include "tst_layoutsheet.moc"
