/*
 * Draws the program's pictures with QPainter at run time instead of loading image files. icon()
 * makes a transparent square pixmap, scales the painter so every drawing routine works on a 32 by
 * 32 grid, and hands it to drawPicture, which picks one or two shape routines for the requested
 * Picture. The routines share the painter's pen, brush and transform, so each sets the pen and
 * brush it needs before drawing, and a later routine in the same picture paints over an earlier
 * one.
 */
#include "widgets/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cfq::icons {
namespace {

// Shared palette; a change here recolours every picture drawn in that colour.
const QColor kBlue(38, 98, 168);
const QColor kGreen(46, 140, 70);
const QColor kOrange(222, 128, 32);
const QColor kRed(196, 48, 48);
const QColor kGrey(90, 90, 90);

// A page outline with its top-right corner cut from (19,3) to (25,9); the two lines after the path
// draw the inner edges of the fold. The white fill keeps anything drawn afterwards, such as the
// plus or text lines, readable.
void drawDocument(QPainter& p, const QColor& colour)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(25, 9);
    page.lineTo(25, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(19, 3), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(25, 9));
}

void drawFolder(QPainter& p)
{
    // darker(130) gives an outline a little darker than the orange fill, so the folder's edge
    // shows against its own hue.
    p.setPen(QPen(kOrange.darker(130), 1.4));
    p.setBrush(kOrange);
    QPainterPath folder;
    folder.moveTo(3, 8);
    folder.lineTo(12, 8);
    folder.lineTo(14, 11);
    folder.lineTo(29, 11);
    folder.lineTo(29, 27);
    folder.lineTo(3, 27);
    folder.closeSubpath();
    p.drawPath(folder);
}

void drawGear(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    // Eight teeth, one every 45 degrees: each pass moves the origin to the centre (16,16), turns
    // it and draws a radial stroke from radius 9 to 13; save/restore undoes the turn so every
    // tooth starts from the unrotated grid.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -9), QPointF(0, -13));
        p.restore();
    }
    // The ring's outer edge, radius 8 plus half the 3-wide pen, reaches 9.5, past where each tooth
    // begins at 9, so teeth and ring join without a gap.
    p.setPen(QPen(colour, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 8, 8);
    p.setBrush(colour);
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
}

void drawTable(QPainter& p, const QColor& colour, bool grouped)
{
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 5, 24, 22));
    // Row lines fall at y = 10.5, 16 and 21.5, splitting the 22-high frame into four rows of 5.5;
    // the vertical line at x = 12 marks a narrow first column.
    for (int row = 1; row < 4; ++row)
        p.drawLine(QPointF(4, 5 + row * 5.5), QPointF(28, 5 + row * 5.5));
    p.drawLine(QPointF(12, 5), QPointF(12, 27));
    if (grouped) {
        p.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 90));
        p.setPen(Qt::NoPen);
        // The translucent block (alpha 90 of 255) sits just inside the first column over its top
        // two rows, from y 5.8 to 16.
        p.drawRect(QRectF(4.8, 5.8, 6.4, 10.2));
    }
}

void drawArrowIntoChip(QPainter& p)
{
    p.setPen(QPen(kGrey, 1.5));
    p.setBrush(QColor(60, 60, 60));
    // The chip body spans y 16 to 28, with three pins above and below at x = 11, 16 and 21; the
    // grey pen keeps outline and pins visible against the near-black fill.
    p.drawRect(QRectF(9, 16, 14, 12));
    for (int pin = 0; pin < 3; ++pin) {
        p.drawLine(QPointF(11 + pin * 5, 28), QPointF(11 + pin * 5, 31));
        p.drawLine(QPointF(11 + pin * 5, 16), QPointF(11 + pin * 5, 13));
    }
    // A green arrow pointing down into the chip: the shaft ends at y 10 and both head strokes meet
    // at (16,10.5), just above the upper pins.
    p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(16, 1.5), QPointF(16, 10));
    p.drawLine(QPointF(12, 6.5), QPointF(16, 10.5));
    p.drawLine(QPointF(20, 6.5), QPointF(16, 10.5));
}

void drawLetter(QPainter& p, const QColor& colour, const QString& letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The circle fills the grid bar a 2-unit margin, and the letter is centred in the same
    // rectangle; its 20-pixel size is in grid units and scales with the painter.
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, letter);
}

// A turning arrow: back to the left (undo) or, mirrored, on to the right.
void drawTurnArrow(QPainter& p, bool forward)
{
    // Mirroring maps each x to 32 - x, so the head at (3,8) lands at (29,8) and the curve turns
    // the other way; the transform stays set, and nothing else is drawn after it in the Undo or
    // Redo case.
    if (forward) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(8, 14);
    // Two cubic segments sweep from (8,14) over the top, round the right side and down to (15,27),
    // drawn unfilled with round caps.
    path.cubicTo(14, 6, 26, 8, 26, 18);
    path.cubicTo(26, 24, 21, 27, 15, 27);
    p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The filled triangle at the path's starting end is the arrow head.
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(13, 9), QPointF(7, 18)}));
}

void drawPlus(QPainter& p)
{
    p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
    // A plus centred at (23,22) in the lower right, drawn over the page so both stay recognisable.
    p.drawLine(QPointF(23, 15), QPointF(23, 29));
    p.drawLine(QPointF(16, 22), QPointF(30, 22));
}

void drawPicture(QPainter& p, Picture picture)
{
    // Each enumerator has a case; a value outside them draws nothing and leaves the icon
    // transparent.
    switch (picture) {
    case Picture::NewProject:
        drawDocument(p, kBlue);
        drawPlus(p);
        break;
    case Picture::OpenProject:
        drawFolder(p);
        break;
    case Picture::Communication:
        drawGear(p, kBlue);
        break;
    case Picture::Groups:
        drawTable(p, kGreen, true);
        break;
    case Picture::Variables:
        drawTable(p, kBlue, false);
        break;
    case Picture::EsiFile:
        drawDocument(p, kGreen);
        p.setPen(QPen(kGreen, 1.2));
        // Four text lines at y 14, 18, 22 and 26 inside the green page.
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(10, 14 + line * 4), QPointF(22, 14 + line * 4));
        break;
    case Picture::Report:
        // A page with a table and a strip of a map.
        drawDocument(p, kBlue);
        p.setPen(QPen(kBlue, 1.0));
        // Three rows at y 13, 17 and 21 with a column line at x 16, then an orange and a green
        // strip below from y 23 to 26.
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(10, 13 + line * 4), QPointF(22, 13 + line * 4));
        p.drawLine(QPointF(16, 11), QPointF(16, 21));
        p.fillRect(QRectF(10, 23, 5, 3), kOrange);
        p.fillRect(QRectF(15, 23, 7, 3), kGreen);
        break;
    case Picture::Undo:
        drawTurnArrow(p, false);
        break;
    case Picture::Redo:
        drawTurnArrow(p, true);
        break;
    case Picture::UpdateDevice:
        drawArrowIntoChip(p);
        break;
    case Picture::Information:
        drawLetter(p, kBlue, QStringLiteral("i"));
        break;
    case Picture::Options:
        drawGear(p, kGrey);
        break;
    case Picture::Close:
        drawLetter(p, kRed, QStringLiteral("\u00D7"));
        break;
    case Picture::Application:
        // The chip goes first and the blue gear over its middle, so the gear's white ring covers
        // part of the chip.
        drawArrowIntoChip(p);
        drawGear(p, kBlue);
        break;
    }
}

} // namespace

QIcon icon(Picture picture, int size)
{
    // A new QPixmap's content is undefined, so it is filled transparent before painting to keep
    // the corners clear.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Size 64 gives a factor of 2 and size 16 a factor of 0.5 on the 32-unit grid.
    painter.scale(size / 32.0, size / 32.0);
    drawPicture(painter, picture);
    // Painting is ended before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace cfq::icons
