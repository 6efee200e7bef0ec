// Plain 2D view areas through the default camera: a repeated area (a cached
// camera copied) against an area that is new every time (matrices rebuilt
// and inverted). No device: only the camera work is measured.
#include <benchmark/benchmark.h>

#include "engine/resources/room_draw/camera.h"

namespace {

void Setup() {
  kv::Camera_ClearPool();
  kv::Camera_ArchiveLoaded();
}

void BM_CameraViewAreaRepeated(benchmark::State& state) {
  Setup();
  for (auto _ : state) kv::Camera_SetViewArea(0, 0, 640, 480, 0);
  kv::Camera_Manager().Reset();
}
BENCHMARK(BM_CameraViewAreaRepeated);

void BM_CameraViewAreaNewEachTime(benchmark::State& state) {
  Setup();
  float x = 0;
  for (auto _ : state) {
    kv::Camera_SetViewArea(x, 0, 640, 480, 0);
    x += 1;
  }
  kv::Camera_Manager().Reset();
}
BENCHMARK(BM_CameraViewAreaNewEachTime);

}  // namespace
