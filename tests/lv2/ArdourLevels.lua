-- Run by ardour7-lua: a session on the dummy backend (a sine at every input),
-- one stereo track monitoring its input through the LV2 plug-in ORVEL_URI,
-- and the track's output level printed with the plug-in's controls named in
-- ORVEL_CONTROLS (comma-separated) at 0 dB, then at ORVEL_GAIN dB.
local uri = os.getenv("ORVEL_URI")
local gain = tonumber(os.getenv("ORVEL_GAIN"))
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "no dummy backend")
backend:set_device_name("Sine Wave")
assert(create_session(os.getenv("ORVEL_SESSION"), "lv2", 48000), "no session")

local track = Session:new_audio_track(2, 2, nil, 1, "Orvel", ARDOUR.PresentationInfo.max_order,
  ARDOUR.TrackMode.Normal, true):front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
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

local function level()
  os.execute("sleep 1.5")
  return track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak)
end
local flat = level()
for _, which in ipairs(inputs) do ARDOUR.LuaAPI.set_processor_param(proc, which, gain) end
local lowered = level()
print(string.format("levels %.3f %.3f", flat, lowered))
close_session()
