/*
 * Converts colours between RGB and an integer HLS on a 0 to 240 scale, and derives a tint by
 * replacing only the luminance. rgbToHls finds luminance, saturation and hue with rounded integer
 * division. hlsToRgb rebuilds the colour from two intermediate levels, sampling hueToRgb a third
 * of the hue circle apart for each channel. tintWithLuminance goes through both in turn.
 */
#include "HlsColor.h"

#include <algorithm>

namespace agregar {

namespace {
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// Integer arithmetic throughout, rounded as the platform's conversion rounds.
int hueToRgb(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    // The hue circle is split into sixths of 40 units, and adding kHlsMax / 12 (20) before
    // dividing by 40 rounds to the nearest value.
    if (hue < kHlsMax / 6)
        return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}
} // namespace

Hls rgbToHls(const QColor &color)
{
    const int r = color.red();
    const int g = color.green();
    const int b = color.blue();
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    Hls hls;
    // Pure red (255, 0, 0) gives (510 × 240 / 2 + 255) / 510 = 61455 / 510 = 120 here, then
    // saturation 61327 / 255 = 240 and hue 40 − 40 = 0.
    hls.luminance = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin) {
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int sum = cMax + cMin;
    const int delta = cMax - cMin;
    // Darker colours divide delta by the sum; lighter ones divide by the sum's complement to 510,
    // and half the divisor is added first so the result rounds.
    if (hls.luminance <= kHlsMax / 2)
        hls.saturation = (delta * kHlsMax + sum / 2) / sum;
    else
        hls.saturation = (delta * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    const int rDelta = ((cMax - r) * (kHlsMax / 6) + delta / 2) / delta;
    const int gDelta = ((cMax - g) * (kHlsMax / 6) + delta / 2) / delta;
    const int bDelta = ((cMax - b) * (kHlsMax / 6) + delta / 2) / delta;
    if (r == cMax)
        hls.hue = bDelta - gDelta;
    else if (g == cMax)
        hls.hue = kHlsMax / 3 + rDelta - bDelta;
    else
        hls.hue = kHlsMax * 2 / 3 + gDelta - rDelta;
    // Wraps the hue into 0..240; a colour whose red leads and whose blue exceeds its green comes
    // out negative first.
    if (hls.hue < 0)
        hls.hue += kHlsMax;
    if (hls.hue > kHlsMax)
        hls.hue -= kHlsMax;
    return hls;
}

QColor hlsToRgb(const Hls &hls)
{
    const int lum = std::clamp(hls.luminance, 0, kHlsMax);
    const int sat = std::clamp(hls.saturation, 0, kHlsMax);
    // Zero saturation gives a grey whatever the hue; lum × 255 / 240 is truncated, not rounded.
    if (sat == 0) {
        const int grey = lum * kRgbMax / kHlsMax;
        return QColor(grey, grey, grey);
    }
    const int magic2 = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                          : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
    const int magic1 = 2 * lum - magic2;
    const auto channel = [&](int hue) {
        return std::clamp((hueToRgb(magic1, magic2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
    };
    return QColor(channel(hls.hue + kHlsMax / 3), channel(hls.hue), channel(hls.hue - kHlsMax / 3));
}

QColor tintWithLuminance(const QColor &header, int percent)
{
    Hls hls = rgbToHls(header);
    // Luminance becomes percent of 255, not of 240: 50 gives 127, and 100 gives 255, which
    // hlsToRgb clamps to 240, white.
    hls.luminance = std::clamp(percent, 0, 100) * 255 / 100;
    return hlsToRgb(hls);
}

} // namespace agregar
