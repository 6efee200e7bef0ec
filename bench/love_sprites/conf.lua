-- The sprite benchmark's LÖVE side (run by bench/gfx_batch_bench.cpp): a
-- small hidden-size window without vsync; drawing goes into a canvas.
function love.conf(t)
  t.window.width = 64
  t.window.height = 64
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
