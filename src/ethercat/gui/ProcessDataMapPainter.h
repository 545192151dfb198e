#pragma once

#include "ethercat/ProcessDataMap.h"

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace cfq {

// Draws a direction's process-data map one byte per line: a header with the
// bit numbers, then per line the byte number and its bits 0 to 7 from left to
// right. A Bool fills its bit's cell, any other variable its whole lines; each
// carries its name (elided) and the colour of its group. The variable editor's
// map paints the lines in its view with it, the report paints whole maps into
// pictures.
class ProcessDataMapPainter
{
  public:
    static constexpr int kLineHeight = 18;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kBitsPerByte = 8;

    // A bit of the image: line (byte), and bit 0 to 7.
    struct Cell
    {
        std::int64_t byte;
        int bit;
        bool operator==(const Cell&) const = default;
    };

    // What is drawn where: the area's size, the line at its top, the look.
    struct View
    {
        int width = 0;
        int height = 0;
        std::int64_t firstLine = 0;
    };

    // lineLabels, when given, are what the byte column shows for each line
    // (a condensed map's byte numbers); else each line shows its number.
    ProcessDataMapPainter(const ProcessDataMap& map, const QString& byteAndBitLabel, const QFont& font,
                          const QPalette& palette, View view,
                          const std::vector<std::string>* lineLabels = nullptr);

    // The same map, look and width over other lines: what the report cuts a
    // map into pictures with, without measuring its labels for each.
    ProcessDataMapPainter showingLines(std::int64_t firstLine, int height) const;

    std::int64_t lineCount() const;
    int wholeLinesInView() const;
    int byteColumnWidth() const;
    int cellWidth() const;
    // Top of a line, with lines far out of view clamped just outside it.
    int lineTop(std::int64_t line) const;
    QRect cellRect(Cell cell) const;
    QRect variableRect(const MappedVariable& variable) const;
    std::optional<Cell> hitTest(QPoint point) const;

    // Paints the header and the lines in view, with `current` outlined.
    void paint(QPainter& painter, const MappedVariable* current) const;

  private:
    int measureByteColumnWidth() const;
    QString lineLabel(std::int64_t line) const;
    void paintHeader(QPainter& painter) const;
    void paintLines(QPainter& painter, const MappedVariable* current) const;
    void paintVariable(QPainter& painter, const MappedVariable& variable) const;

    const ProcessDataMap& m_map;
    QString m_byteAndBitLabel;
    QFont m_font;
    QPalette m_palette;
    View m_view;
    const std::vector<std::string>* m_lineLabels;
    // Measured once: every cell and variable is placed by them, and the
    // byte column measures every line's label.
    int m_byteColumnWidth;
    int m_cellWidth;
};

} // namespace cfq
