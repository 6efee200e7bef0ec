local function run(n)
  local a = {}
  for i = 0, n - 1 do a[i + 1] = i end
  local sum = 0
  for i = 1, n do sum = sum + a[i] end
  return sum
end
return run
