#pragma once

#include "report/ConfigurationReport.h"
#include "report/gui/ReportDocument.h"

#include <QString>

// The pictures of a report's process-data maps, drawn as the variable
// editor draws its map.
namespace cfq {

// Lines of a map in one picture: a picture fits a page with room to spare.
inline constexpr int kLinesPerPicture = 40;
// The width of a map picture, in pixels.
inline constexpr int kMapPictureWidth = 480;

// Both directions' maps, condensed for paper (a long variable keeps its first
// and last byte's line) and cut into pictures of at most kLinesPerPicture
// lines, each with the bit numbers on top. byteAndBitLabel heads the byte
// column.
MapImages reportMapImages(const ConfigurationReport& report, const QString& byteAndBitLabel);

} // namespace cfq
