-- Times user-preset loads of Vrex in Ardour 7, once as VST3 and once as VST2 (Linux VST).
--
-- A manual measurement, not part of the tests. Needs Ardour 7 (`apt-get install ardour`); its
-- headless interpreter runs this script on the "None (Dummy)" backend. Start it through
-- tools/ardour/time-user-preset-loads.sh, which prepares a scratch home, has Ardour's scanners
-- index the plug-ins first (ardour7-lua reads only the plug-in cache, it never scans) and watches
-- for stalls.
--
-- For each format a track gets the plug-in, "Filter Cutoff" is set to 0.25 and saved as a user
-- preset; then, VREX_ARDOUR_LOADS times, the cutoff is moved to 0.75 and the preset loaded again.
-- Each load_preset call is timed, and the cutoff Ardour reports is read at once and 0.2 s later.
-- A VST3 plug-in hears of a value Ardour sets only in the next process cycle, and Ardour passes
-- it to the plug-in's controller only when the value is next read (in the GUI, on its idle
-- timer); so each value set here is given 0.2 s and read once before the next call, as a user's
-- click would be long before the next preset is chosen. Ardour learns a VST3 plug-in's restored
-- values from the controller's restart (kParamValuesChanged), which Vrex posts to its message
-- thread so as not to call back into a host that holds its own lock: the read at once still
-- shows the old value there, the later one the restored value. A VST2 value reads back at once.
-- Every plug-in call (instantiate, add, save, load, remove) and the session's close that takes
-- longer than 0.5 s is reported as a stall.
--
-- Environment:
--   VREX_ARDOUR_SESSION     folder of the new session (must not exist yet)
--   VREX_ARDOUR_LOADS       preset loads per format (default 25)
--   VREX_ARDOUR_PHASE_FILE  optional: "<pid> <call>" of the call that runs ("idle" between calls),
--                           rewritten at each call, for a watchdog that takes a stack of a stall

local parameter_name = "Filter Cutoff"
local saved_value = 0.25
local moved_value = 0.75
local tolerance = 0.001
local stall_ms = 500
local settle_seconds = 0.2
local track_settle_seconds = 1

local session_dir = assert (os.getenv ("VREX_ARDOUR_SESSION"), "VREX_ARDOUR_SESSION is not set")
local loads = tonumber (os.getenv ("VREX_ARDOUR_LOADS") or "25")
local phase_file = os.getenv ("VREX_ARDOUR_PHASE_FILE")
local own_pid = io.open ("/proc/self/stat"):read ("*l"):match ("^(%d+)")
local stalls = 0

local function now_ms ()
    return ARDOUR.LuaAPI.monotonic_time () / 1000.0
end

local function mark_phase (name)
    if not phase_file then return end
    local f = assert (io.open (phase_file, "w"))
    f:write (own_pid .. " " .. name .. "\n")
    f:close ()
end

-- Runs one call and returns its result and the time it took in ms; reports a stall.
local function timed (name, call)
    mark_phase (name)
    local t0 = now_ms ()
    local result = call ()
    local elapsed = now_ms () - t0
    mark_phase ("idle")
    if elapsed > stall_ms then
        stalls = stalls + 1
        print (string.format ("STALL: %s took %.1f ms", name, elapsed))
    end
    return result, elapsed
end

-- The index among the plug-in's control inputs, as LuaAPI's set/get_processor_param count them.
local function control_input_index (plugin, label)
    for which = 0, plugin:parameter_count () do
        local port, refs = plugin:nth_parameter (which, true)
        if not refs[2] then break end
        if plugin:parameter_label (port) == label then return which end
    end
    return nil
end

local function reads (proc, which, value)
    return math.abs (ARDOUR.LuaAPI.get_processor_param (proc, which, true) - value) < tolerance
end

-- Sets the value, gives it time to reach the plug-in and tells whether Ardour reads it back.
local function set_and_settle (proc, which, value)
    assert (ARDOUR.LuaAPI.set_processor_param (proc, which, value), "cannot set " .. parameter_name)
    sleep (settle_seconds)
    return reads (proc, which, value)
end

local function measure (session, type, format)
    local tracks = session:new_audio_track (2, 2, nil, 1, "Vrex " .. format, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    local track = tracks:front ()
    -- Ardour 7.3 connects a new track's ports on a thread of its own, which can crash when the
    -- track's ports change meanwhile (a plug-in with MIDI ports added to it changes them).
    sleep (track_settle_seconds)

    local proc, instantiate_ms = timed (format .. " instantiate", function ()
        return ARDOUR.LuaAPI.new_plugin (session, "Vrex", type, "")
    end)
    if proc:isnil () then
        print (format .. ": Ardour knows no Vrex of this format (is it in Ardour's plug-in cache?)")
        return false
    end
    local _, add_ms = timed (format .. " add to track", function ()
        return track:add_processor_by_index (proc, 0, nil, true)
    end)
    local plugin = proc:to_insert ():plugin (0)
    print (string.format ("%s: instantiate %.1f ms, add to track %.1f ms", format, instantiate_ms, add_ms))

    local which = assert (control_input_index (plugin, parameter_name), format .. ": no parameter \"" .. parameter_name .. "\"")

    local preset_name = "Preset load timing " .. format
    assert (set_and_settle (proc, which, saved_value), format .. ": the value to save does not read back")
    local _, save_ms = timed (format .. " save preset", function () return plugin:save_preset (preset_name) end)
    local preset = assert (plugin:preset_by_label (preset_name), format .. ": the saved preset is not listed")
    print (string.format ("%s: saved user preset \"%s\" in %.1f ms", format, preset.label, save_ms))

    local times = {}
    local moved, loaded, at_once, later = 0, 0, 0, 0
    for i = 1, loads do
        if set_and_settle (proc, which, moved_value) then moved = moved + 1 end
        local ok, elapsed = timed (format .. " load preset " .. i, function () return plugin:load_preset (preset) end)
        times[#times + 1] = elapsed
        if ok then loaded = loaded + 1 end
        if reads (proc, which, saved_value) then at_once = at_once + 1 end
        sleep (settle_seconds)
        if reads (proc, which, saved_value) then later = later + 1 end
    end

    table.sort (times)
    local median = (times[math.floor ((loads + 1) / 2)] + times[math.floor (loads / 2) + 1]) / 2
    print (string.format ("RESULT %s: %d user-preset loads: min %.1f ms, median %.1f ms, max %.1f ms; load_preset succeeded %d/%d;"
        .. " %s read back the saved value at once %d/%d, %.1f s later %d/%d (the moved value was in place before %d/%d)",
        format, loads, times[1], median, times[loads], loaded, loads,
        parameter_name, at_once, loads, settle_seconds, later, loads, moved, loads))

    local _, remove_ms = timed (format .. " remove plug-in", function ()
        track:remove_processor (proc, nil, true)
        proc, plugin = nil, nil
        collectgarbage ()
    end)
    print (string.format ("%s: remove plug-in %.1f ms", format, remove_ms))
    return true
end

AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:start (false)
local session = create_session (session_dir, "preset-load-timing", 48000)
assert (session, "cannot create a session in " .. session_dir)

local all_found = true
for _, kind in ipairs ({ { ARDOUR.PluginType.VST3, "VST3" }, { ARDOUR.PluginType.LXVST, "VST2" } }) do
    all_found = measure (session, kind[1], kind[2]) and all_found
end

-- Ardour fades the engine out for half a second before a session goes, with or without plug-ins.
local _, close_ms = timed ("close session", function () return close_session () end)
print (string.format ("close session %.1f ms; %d stall(s) over %d ms", close_ms, stalls, stall_ms))
mark_phase ("process exit")
assert (all_found, "a plug-in format was not found")
