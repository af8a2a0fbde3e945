// Draws the example of a code table file as a spreadsheet shows it: column letters,
// row numbers, a grid, the header row and the first codes of the state's table (the
// species bought live, type E, then the cuts sold, type S). 893 x 728 pixels.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

namespace {

// The ten column widths add up to 857; with the 36-pixel row-number strip that gives exactly this
// width.
constexpr int kWidth = 893;
constexpr int kHeight = 728;
constexpr int kRowHeight = 20;
constexpr int kRowNumbers = 36; // width of the row-number strip

struct Column
{
    int width;
    // Only data cells use this; header cells stay left-aligned.
    bool number; // right-aligned, as a spreadsheet shows numbers
};

// id, codigo, descricao, especie, tipo, aliquota, sexo, pauta, then two empty columns.
const Column kColumns[] = {{48, true}, {66, true},  {214, false}, {110, false}, {52, false},
                           {72, true}, {52, false}, {66, true},   {88, false},  {89, false}};

QStringList rows()
{
    QStringList lines{QStringLiteral("id;codigo;descricao;especie;tipo;aliquota;sexo;pauta")};
    const char *live[][3] = {{"BOVINOS (MACHOS)", "BOVINOS", "M"},     {"BOVINOS (FEMEAS)", "BOVINOS", "F"},
                             {"BUBALINOS (MACHOS)", "BUBALINOS", "M"}, {"BUBALINOS (FEMEAS)", "BUBALINOS", "F"},
                             {"OVINOS (MACHOS)", "OVINOS", "M"},       {"OVINOS (FEMEAS)", "OVINOS", "F"}};
    const char *cuts[] = {
        "ACEM",       "ALCATRA",    "CAPA DE FILE", "CARCACA",          "CARNE INDUSTRIAL", "CONTRAFILE", "COSTELA",
        "COXAO DURO", "COXAO MOLE", "CUPIM",        "FIGADO",           "FILE MIGNON",      "FRALDINHA",  "LAGARTO",
        "LINGUA",     "MAMINHA",    "MIUDOS",       "MOCOTO",           "MUSCULO",          "PALETA",     "PATINHO",
        "PEITO",      "PESCOCO",    "PICANHA",      "QUARTO DIANTEIRO", "QUARTO TRASEIRO",  "RABADA",     "RECORTES",
        "SEBO"};
    // Ids equal the spreadsheet row numbers, since the header sits in row 1. Live species take
    // codes 1 to 6, and cuts start at 101: ACEM gets id 8 and code 101, ALCATRA id 9 and code 102.
    int id = 2;
    int code = 1;
    // The first two arg calls fill %1 and %2; the three-string arg then fills %3 to %5.
    for (const auto &species : live)
        lines.append(QStringLiteral("%1;%2;%3;%4;E;0;%5;0")
                         .arg(id++)
                         .arg(code++)
                         .arg(QLatin1String(species[0]), QLatin1String(species[1]), QLatin1String(species[2])));
    code = 101;
    for (const char *cut : cuts)
        lines.append(QStringLiteral("%1;%2;%3;BOVINOS;S;0;;0").arg(id++).arg(code++).arg(QLatin1String(cut)));
    return lines;
}

QImage draw()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);

    const QColor headerFill(0xEF, 0xEF, 0xEF);
    const QColor grid(0xD4, 0xD4, 0xD4);
    const QColor headerText(0x44, 0x44, 0x44);
    // Both header strips are filled before any grid line or text, so nothing drawn later is
    // covered.
    painter.fillRect(0, 0, kWidth, kRowHeight, headerFill);
    painter.fillRect(0, 0, kRowNumbers, kHeight, headerFill);

    // Column letters and the vertical grid.
    int x = kRowNumbers;
    // Letters run from A to J, one for each of the ten columns.
    char letter = 'A';
    for (const Column &column : kColumns) {
        painter.setPen(headerText);
        painter.drawText(QRect(x, 0, column.width, kRowHeight), Qt::AlignCenter, QString(QLatin1Char(letter++)));
        x += column.width;
        painter.setPen(grid);
        // Each vertical line sits on the last pixel of its column, at x - 1.
        painter.drawLine(x - 1, 0, x - 1, kHeight);
    }
    // Left edge of the column area, at the inner side of the row-number strip.
    painter.drawLine(kRowNumbers - 1, 0, kRowNumbers - 1, kHeight);

    const QStringList lines = rows();
    // Row r is drawn from y = (r + 1) * 20, below the letter strip. Rows go on while their top is
    // inside the image: 36 rows, matching the header plus 6 live and 29 cut lines.
    for (int row = 0; (row + 1) * kRowHeight < kHeight; ++row) {
        const int top = (row + 1) * kRowHeight;
        painter.setPen(headerText);
        painter.drawText(QRect(0, top, kRowNumbers - 1, kRowHeight), Qt::AlignCenter, QString::number(row + 1));
        painter.setPen(grid);
        painter.drawLine(0, top + kRowHeight - 1, kWidth, top + kRowHeight - 1);
        // A row without data keeps only its number and grid line.
        if (row >= lines.size())
            continue;
        const QStringList cells = lines[row].split(u';');
        painter.setPen(Qt::black);
        x = kRowNumbers;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const Column &column = kColumns[c];
            // The header row is text; only the values below it are numbers.
            const Qt::Alignment align = column.number && row > 0 ? Qt::AlignRight : Qt::AlignLeft;
            // A 4-pixel margin on each side, and one pixel less in height, keep the text off the
            // grid lines.
            painter.drawText(QRect(x + 4, top, column.width - 8, kRowHeight - 1), align | Qt::AlignVCenter, cells[c]);
            x += column.width;
        }
    }
    painter.setPen(grid);
    // The row loop draws its first horizontal line at y = 39, so the lower edge of the letter
    // strip is drawn here.
    painter.drawLine(0, kRowHeight - 1, kWidth, kRowHeight - 1);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the tool still runs on the offscreen platform, unless the caller chose
    // another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument check comes after QGuiApplication because it removes the Qt options it knows
    // from argc and argv.
    if (argc != 2) {
        QTextStream(stderr) << "usage: layout_example_png OUT.png\n";
        return 2;
    }
    // A failed write exits with 1, and wrong usage exits with 2.
    if (!draw().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QTextStream(stderr) << "layout_example_png: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
