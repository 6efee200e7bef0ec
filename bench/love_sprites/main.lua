-- love <this folder> SPRITES FRAMES: draws SPRITES blended 32 x 32 sprites a
-- frame into a 1280 x 720 canvas (the same image and scatter as the engine's
-- side of the benchmark), reads one pixel back, and prints for each of
-- FRAMES frames (after ten unmeasured ones) "frame <wall ms> <thread CPU ms>".
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } kv_timespec;
int clock_gettime(int clock, kv_timespec* t);
]]
local now = ffi.new("kv_timespec")
local function threadMs()
  ffi.C.clock_gettime(3, now) -- CLOCK_THREAD_CPUTIME_ID
  return tonumber(now.tv_sec) * 1e3 + tonumber(now.tv_nsec) * 1e-6
end

local W, H, SIZE = 1280, 720, 32

local function spriteImage()
  local data = love.image.newImageData(SIZE, SIZE)
  for y = 0, SIZE - 1 do
    for x = 0, SIZE - 1 do
      local dx, dy = x - 16, y - 16
      local a = (dx * dx + dy * dy < 225) and 200 / 255 or 0
      data:setPixel(x, y, 0xFF / 255, 0x80 / 255, 0x40 / 255, a)
    end
  end
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")
  return image
end

local function positions(count)
  local xs, ys, s = {}, {}, 12345
  for i = 1, count do
    s = (s * 1664525 + 1013904223) % 4294967296
    xs[i] = s % (W - SIZE)
    s = (s * 1664525 + 1013904223) % 4294967296
    ys[i] = s % (H - SIZE)
  end
  return xs, ys
end

function love.run()
  local sprites = tonumber(arg[2]) or 10000
  local frames = tonumber(arg[3]) or 30
  local image = spriteImage()
  local canvas = love.graphics.newCanvas(W, H)
  local xs, ys = positions(sprites)
  local draw = love.graphics.draw
  return function()
    for frame = -9, frames do
      local t0, c0 = love.timer.getTime(), threadMs()
      love.graphics.setCanvas(canvas)
      love.graphics.clear(0x10 / 255, 0x20 / 255, 0x40 / 255, 1)
      love.graphics.setBlendMode("alpha")
      for i = 1, sprites do draw(image, xs[i], ys[i]) end
      love.graphics.setCanvas()
      local one = canvas:newImageData(1, 1, 0, 0, 1, 1)
      one:release()
      local wall, cpu = (love.timer.getTime() - t0) * 1e3, threadMs() - c0
      if frame > 0 then print(string.format("frame %.4f %.4f", wall, cpu)) end
    end
    io.stdout:flush()
    return 0
  end
end
