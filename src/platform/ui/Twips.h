#pragma once

// Window layouts are given in twips (1/1440 inch). Qt lays windows out in device-independent
// pixels of 1/96 inch and scales those to the screen itself, so on every screen a pixel of the
// layout is 15 twips. This is the one conversion: to the nearest pixel (a whole number of twips
// never falls halfway between two pixels, 15 being odd), the same on both sides of zero.

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace ui
