-- Run by ardour7-lua: a session on the dummy backend (a sine at every input),
-- one stereo track monitoring its input through the VST 3 plug-in whose class ID is ORVEL_URI,
-- and two exports of the session's output into ORVEL_OUT: flat.wav with the
-- plug-in as it loads, lowered.wav with its controls named in ORVEL_CONTROLS
-- (comma-separated) at ORVEL_GAIN dB.
local uri = os.getenv("ORVEL_URI")
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "no dummy backend")
backend:set_device_name("Sine Wave")
assert(create_session(os.getenv("ORVEL_SESSION"), "vst3", 48000), "no session")

local track = Session:new_audio_track(2, 2, nil, 1, "Orvel", ARDOUR.PresentationInfo.max_order,
  ARDOUR.TrackMode.Normal, true):front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "Ardour does not load " .. uri)
assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "the plug-in was not inserted")
track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)

-- The control-input numbers of the named ports.
local plugin = proc:to_insert():plugin(0)
local wanted, inputs = {}, {}
for name in string.gmatch(os.getenv("ORVEL_CONTROLS"), "[^,]+") do wanted[name] = true end
local n = 0
for i = 0, plugin:parameter_count() - 1 do
  if plugin:parameter_is_control(i) and plugin:parameter_is_input(i) then
    if wanted[plugin:parameter_label(i)] then table.insert(inputs, n) end
    n = n + 1
  end
end
assert(#inputs > 0, "no control named " .. os.getenv("ORVEL_CONTROLS"))

-- Two seconds of the session's output as a WAV file at the session's rate.
local function render(name)
  local export = Session:simple_export()
  export:set_name(name)
  export:set_folder(os.getenv("ORVEL_OUT"))
  export:set_range(0, 96000)
  assert(export:set_preset("75969a1c-3133-4694-864b-a1fa50e43348"), "no WAV export preset")
  assert(export:check_outputs() and export:run_export(), "the export of " .. name .. " failed")
end
os.execute("sleep 0.5")  -- the plug-in's output fades in once, when first switched on
render("flat")
for _, which in ipairs(inputs) do ARDOUR.LuaAPI.set_processor_param(proc, which, tonumber(os.getenv("ORVEL_GAIN"))) end
os.execute("sleep 0.5")
render("lowered")

-- Every control input but the output gain and the bypass set to a value of its
-- own, the session saved, closed and loaded again: each value comes back exactly
-- (printed as "restored N of N"), and a third export, reloaded.wav, follows.
local function values(processor)
  local v = {}
  for i = 0, n - 1 do v[i] = ARDOUR.LuaAPI.get_processor_param(processor, i) end
  return v
end
local k = 0
for i = 0, plugin:parameter_count() - 1 do
  if plugin:parameter_is_control(i) and plugin:parameter_is_input(i) then
    local _, pd = plugin:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
    local lower, upper = pd[2].lower, pd[2].upper
    if not wanted[plugin:parameter_label(i)] and plugin:parameter_label(i) ~= "Bypass" then
      ARDOUR.LuaAPI.set_processor_param(proc, k, lower + (upper - lower) * ((k * 37) % 100) / 100)
    end
    k = k + 1
  end
end
os.execute("sleep 0.2")
local before = values(proc)
Session:save_state("", false, false, false, false, false)
local folder, name = os.getenv("ORVEL_SESSION"), "vst3"
close_session()
assert(load_session(folder, name), "the saved session does not load")
local route = Session:route_by_name("Orvel")
assert(not route:isnil(), "no track in the loaded session")
local loaded = route:nth_plugin(0)
assert(not loaded:isnil(), "no plug-in in the loaded session")
local after = values(loaded)
local same = 0
for i = 0, n - 1 do
  if before[i] == after[i] then same = same + 1 else print("changed", i, before[i], after[i]) end
end
print("restored " .. same .. " of " .. n)
os.execute("sleep 0.5")
render("reloaded")
print("rendered")
close_session()
