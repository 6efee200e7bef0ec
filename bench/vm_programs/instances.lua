-- the same updates over a table of 1000 instance records
local objects = {}
for k = 1, 1000 do objects[k] = { hp = 0 } end
local function run(passes)
  for _ = 1, passes do
    for k = 1, #objects do
      local o = objects[k]
      o.hp = o.hp + 1
    end
  end
end
return run
