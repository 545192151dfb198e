/*
 * Draws each direction's process-data map for the report. The map is condensed first, then painted
 * by one ProcessDataMapPainter into RGB32 images of at most kLinesPerPicture lines each. A fixed
 * light palette and font keep the pictures the same whatever the desktop's theme.
 */
#include "report/gui/ReportMaps.h"

#include "ethercat/CondensedMap.h"
#include "ethercat/gui/ProcessDataMapPainter.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace cfq {
namespace {

// The same look on every desktop: paper is light.
QPalette paperPalette()
{
    // Starts from the button and window colours, then overrides the base, window and text colours.
    QPalette palette(QColor(232, 232, 232), QColor(Qt::white));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, QColor(244, 244, 244));
    palette.setColor(QPalette::WindowText, QColor(32, 32, 32));
    palette.setColor(QPalette::ButtonText, QColor(32, 32, 32));
    return palette;
}

QFont paperFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the text the same size in every picture, whatever the screen's DPI.
    font.setPixelSize(11);
    return font;
}

std::vector<QImage> picturesOf(const ProcessDataMap& map, const QString& byteAndBitLabel)
{
    const CondensedMap condensed = condenseMap(map);
    // The painter points at condensed.lineLabels, which outlives every picture painted below.
    const ProcessDataMapPainter mapPainter(condensed.map, byteAndBitLabel, paperFont(), paperPalette(),
                                           {kMapPictureWidth, 0, 0}, &condensed.lineLabels);
    std::vector<QImage> pictures;
    const std::int64_t lines = condensed.map.byteCount();
    // The check first == 0 makes an empty map still give one picture holding only the header; a
    // map of 95 lines gives pictures starting at 0, 40 and 80 with 40, 40 and 15 lines.
    for (std::int64_t first = 0; first == 0 || first < lines; first += kLinesPerPicture) {
        const int shown = static_cast<int>(std::min<std::int64_t>(kLinesPerPicture, lines - first));
        // With 15 lines the height is kHeaderHeight + 15 * kLineHeight.
        const int height = ProcessDataMapPainter::kHeaderHeight + shown * ProcessDataMapPainter::kLineHeight;
        QImage picture(kMapPictureWidth, height, QImage::Format_RGB32);
        QPainter painter(&picture);
        mapPainter.showingLines(first, height).paint(painter, nullptr);
        // Painting is ended before the image is moved into the list.
        painter.end();
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace

MapImages reportMapImages(const ConfigurationReport& report, const QString& byteAndBitLabel)
{
    // Group_StoM goes with the slave-to-master variables and Group_MtoS with the master-to-slave
    // ones.
    const GroupSnapshot groups = toGroupSnapshot(report.groups);
    return {picturesOf(mapProcessData(report.slaveToMaster, groups.Group_StoM), byteAndBitLabel),
            picturesOf(mapProcessData(report.masterToSlave, groups.Group_MtoS), byteAndBitLabel)};
}

} // namespace cfq
