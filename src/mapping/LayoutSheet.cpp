#include "LayoutSheet.h"

#include "session/Clock.h"
#include "session/Errors.h"
#include "session/Rotinas7.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

// The resources of a static library are linked in only when something asks for them.
static void initMappingResources()
{
    Q_INIT_RESOURCE(mapping);
}

namespace agregar {

namespace {

constexpr qreal kMmPerInch = 25.4;
constexpr qreal kMmPerPoint = kMmPerInch / 72;

// Band heights; the footer sits at the bottom of the printable area.
constexpr qreal kHeaderHeight = 19.844;
constexpr qreal kFooterHeight = 6.085;
constexpr qreal kRuleWidth = 201.539;
constexpr qreal kRuleWeight = 0.75 * kMmPerPoint;

enum class Band { Header, Detail, Footer };

// Boxes in millimetres from the top left of their band.
constexpr QRectF kLogoBox(0.729, 1.202, 39.688, 15.875);        // ppImage1, header
constexpr qreal kHeaderRuleTop = 18.521;                        // ppLine9, header
constexpr QRectF kExampleBox(33.434, 48.082, 156.826, 177.031); // ppImage3, detail
constexpr QRectF kMakerBox(0, 0.529, 29.422, 3.598);            // ppLabel28, footer
constexpr QRectF kUserBox(78.392, 0.794, 11.896, 3.598);        // ppLabel1, footer
constexpr QRectF kEmissaoBox(161.501, 0.529, 14.023, 3.969);    // ppLabel29, footer
constexpr QRectF kPrintedBox(176.847, 0.529, 24.638, 3.598);    // ppSystemVariable5, footer
constexpr qreal kFooterPoints = 9;
// The user label grows to the right to hold the whole name, as far as this gap before
// "Emissão:".
constexpr qreal kUserLabelGap = 1.0;

// A fixed text in its box.
struct Label
{
    Band band;
    QRectF box;
    const char *text; // UTF-8
    qreal points;
    bool bold;
    Qt::Alignment alignment;
};

const Label kLabels[] = {
    // ppLabel2
    {Band::Detail,
     {33.338, 3.175, 135.731, 6.350},
     "Layout Importação Produtos AGREGAR Carnes RS",
     16,
     true,
     Qt::AlignHCenter},
    // ppLabel6
    {Band::Detail,
     {33.338, 20.373, 85.725, 4.233},
     "Informações gerais sobre a planilha de importação",
     10,
     true,
     Qt::AlignLeft},
    // ppLabel4
    {Band::Detail,
     {33.338, 27.781, 99.483, 4.234},
     "Formato: Arquivo de extensão CSV com colunas separadas por ;",
     10,
     false,
     Qt::AlignLeft},
    // ppLabel3
    {Band::Detail,
     {33.338, 34.925, 108.479, 4.233},
     "Colunas: ID, Código, Descrição, Espécie, Tipo, Alíquota, Sexo e Pauta",
     10,
     false,
     Qt::AlignLeft},
    // ppLabel5
    {Band::Detail, {33.338, 42.068, 14.552, 4.234}, "Exemplo:", 10, false, Qt::AlignLeft},
    // ppLabel29
    {Band::Footer, kEmissaoBox, "Emissão:", kFooterPoints, false, Qt::AlignLeft},
};

// fontconfig gives Arial's metric twin (Liberation Sans) where Arial is not installed,
// so the texts take the widths they were laid out for.
QFont arial(qreal points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

qreal pixelsPerMm(const QPainter &painter)
{
    return painter.device()->logicalDpiX() / kMmPerInch;
}

// Draws text from the top of box (millimetres) on one line, never clipped. The font is
// sized in the device's own pixels: under the millimetre scale a point size would be
// scaled twice.
void drawText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, Qt::Alignment alignment)
{
    const qreal scale = pixelsPerMm(painter);
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(1 / scale, 1 / scale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, box.width() * scale, box.height() * scale),
                     static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
    painter.restore();
}

// A rule along the top of its box.
void drawRule(QPainter &painter, qreal top)
{
    painter.save();
    painter.setPen(QPen(Qt::black, kRuleWeight, Qt::SolidLine, Qt::FlatCap));
    const qreal y = top + kRuleWeight / 2;
    painter.drawLine(QPointF(0, y), QPointF(kRuleWidth, y));
    painter.restore();
}

// "Usuário: NAME" as wide as it needs up to the label after it; a name too long even
// for that ends in an ellipsis rather than print over "Emissão:".
QString fittedUserLabel(const QPainter &painter, const QString &text, const QFont &font)
{
    const qreal room = (kEmissaoBox.left() - kUserLabelGap - kUserBox.left()) * pixelsPerMm(painter);
    return QFontMetricsF(font, painter.device()).elidedText(text, Qt::ElideRight, room);
}

} // namespace

LayoutSheet::LayoutSheet() : m_userLabel(QStringLiteral("Usuário:"))
{
    static const bool initialised = (initMappingResources(), true);
    Q_UNUSED(initialised);
    if (!m_example.load(QStringLiteral(":/agregar/mapping/resources/layout-example.png")))
        throw Error(QStringLiteral("Falta no programa a figura de exemplo do layout da planilha."));
}

// The sheet's own title names the print job and the PDF, and is the file name the
// print dialog proposes.
QString LayoutSheet::documentName() const
{
    return QStringLiteral("Layout Importação Produtos AGREGAR Carnes RS");
}

QPageLayout LayoutSheet::pageLayout() const
{
    const QPageSize letter(QPageSize::sizePoints(QPageSize::Letter), QStringLiteral("Carta"), QPageSize::ExactMatch);
    return QPageLayout(letter, QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
}

QString LayoutSheet::makerName()
{
    return QStringLiteral("agregar");
}

void LayoutSheet::beforePrint()
{
    if (m_logoTag == 0) {
        // Tried once: a missing or unreadable logo leaves the box empty for good.
        m_logoTag = 1;
        try {
            m_logo = LogotipoEmpresa();
        } catch (...) {
            m_logo.reset();
        }
    }
    m_userLabel = QStringLiteral("Usuário: ") + UsuarioBanco();
}

void LayoutSheet::generate(QPagedPaintDevice &device)
{
    beforePrint();
    const QString printed = Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("O relatório \"%1\" não pode ser desenhado neste dispositivo.").arg(documentName()));
    // The example is a screenshot of a grid: JPEG would blur its text.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    // Millimetres from the top left of the printable area, on any device.
    painter.scale(device.logicalDpiX() / kMmPerInch, device.logicalDpiY() / kMmPerInch);
    paint(painter, device.pageLayout().paintRect(QPageLayout::Millimeter).height(), printed);
    painter.end();
}

void LayoutSheet::paint(QPainter &painter, qreal printableHeight, const QString &printed) const
{
    const QPointF header(0, 0);
    const QPointF detail(0, kHeaderHeight);
    const QPointF footer(0, printableHeight - kFooterHeight);
    const auto bandTop = [&](Band band) {
        return band == Band::Header ? header : band == Band::Detail ? detail : footer;
    };

    if (m_logo && !m_logo->isNull()) {
        const QSizeF fitted = QSizeF(m_logo->size()).scaled(kLogoBox.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(kLogoBox.topLeft() + header, fitted), *m_logo);
    }
    drawRule(painter, header.y() + kHeaderRuleTop);

    for (const Label &label : kLabels)
        drawText(painter, label.box.translated(bandTop(label.band)), QString::fromUtf8(label.text),
                 arial(label.points, label.bold), label.alignment);
    painter.drawImage(kExampleBox.translated(detail), m_example);

    drawRule(painter, footer.y());
    const QFont footerFont = arial(kFooterPoints, false);
    drawText(painter, kMakerBox.translated(footer), makerName(), footerFont, Qt::AlignLeft);
    drawText(painter, kUserBox.translated(footer), fittedUserLabel(painter, m_userLabel, footerFont), footerFont,
             Qt::AlignLeft);
    drawText(painter, kPrintedBox.translated(footer), printed, footerFont, Qt::AlignLeft);
}

} // namespace agregar
