// A small skeleton for the tests: bones "root" and "arm" (10 px right of
// the root, 20 long), slots "body" (an 8 x 8 square on the root) and "hand"
// (a 20 x 4 bar on the arm, 10 px along it), and with `withBounds` a third
// slot "hit" showing an 8 x 8 bounding box about the root. Animations:
// "rest" holds the arm at 0 degrees, "wave" turns it from 0 to 90 degrees
// and moves it 10 px up over one second, with events at 0.5 s and 0.75 s.
// The atlas has one 16 x 16 page "test.png": "square" at (0, 0) 8 x 8 and
// "bar" at (8, 0) 8 x 4.
#pragma once
#include <string>

namespace kv::test {

inline std::string SampleSkeletonJson(bool withBounds = false) {
  std::string slots = R"([
    {"name": "body", "bone": "root", "attachment": "square"},
    {"name": "hand", "bone": "arm", "attachment": "bar", "color": "ff8000ff"})";
  std::string skin = R"("body": {"square": {"width": 8, "height": 8}},
      "hand": {"bar": {"x": 10, "width": 20, "height": 4}})";
  if (withBounds) {
    slots += R"(,
    {"name": "hit", "bone": "root", "attachment": "box"})";
    skin += R"(,
      "hit": {"box": {"type": "boundingbox", "vertices": [-4, -4, 4, -4, 4, 4, -4, 4]}})";
  }
  return R"({
  "skeleton": {"width": 40, "height": 40},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 20, "x": 10}
  ],
  "slots": )" + slots + R"(],
  "skins": {
    "default": {)" + skin + R"(},
    "blue": {"body": {"square": {"path": "bar", "width": 8, "height": 8}}}
  },
  "events": {"step": {"int": 3, "float": 0.5, "string": "data"}},
  "animations": {
    "rest": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
    "wave": {
      "bones": {"arm": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 10}]}},
      "events": [{"time": 0.5, "name": "step"}, {"time": 0.75, "name": "step", "string": "own"}]
    }
  }
})";
}

inline std::string SampleSkeletonAtlas() {
  return "\ntest.png\nsize: 16,16\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
         "square\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n"
         "bar\n  rotate: false\n  xy: 8, 0\n  size: 8, 4\n  orig: 8, 4\n  offset: 0, 0\n  index: -1\n";
}

}  // namespace kv::test
