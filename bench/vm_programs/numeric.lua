local function run(n)
  local sum = 0
  for i = 0, n - 1 do sum = sum + i * 0.5 end
  return sum
end
return run
