// The start-up splash: "splash.png" of the program folder shown for about
// two seconds before the game prepares, letter-boxed into the window over
// black, with texture filtering on. Nothing in a headless run or when the
// image cannot be read.
#pragma once
#include <string>

namespace kv {

// The rectangle the image takes in the window: left, top, width, height.
struct SplashRect {
  float x = 0, y = 0, width = 0, height = 0;
};
SplashRect Splash_Fit(float imageWidth, float imageHeight, float windowWidth, float windowHeight);

// Five frames of the splash read from `folder` + "splash.png", each presented
// and followed by a message pump, 500 ms apart. False when nothing was shown.
bool ShowSplash(const std::string& folder, bool headless);

}  // namespace kv
