local function run(n)
  local s = ""
  for _ = 1, n do s = s .. "x" end
  return s
end
return run
