#pragma once

#include <QColor>

namespace agregar {

// Hue, luminance and saturation on the 0 to 240 scale of the host platform's colour
// conversion (hue 160 stands for "undefined" on greys).
struct Hls
{
    int hue = 0;
    int luminance = 0;
    int saturation = 0;
    bool operator==(const Hls &) const = default;
};

Hls rgbToHls(const QColor &color);
QColor hlsToRgb(const Hls &hls);

// The code cells' tint: the header colour with its luminance replaced by
// Trunc(percent × 255 / 100), percent clamped to 0..100, hue and saturation kept.
QColor tintWithLuminance(const QColor &header, int percent);

} // namespace agregar
