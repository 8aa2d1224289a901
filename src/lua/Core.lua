-- Core: the extension that comes with Quorvex, and an example of how to write one.
--
-- This file is written anew at every start. To make it your own, copy its folder under another name.

-- The window's settings. They start from these values whenever the extension is loaded.
Jitter = {
    TimeMs = 10,
    Position = 15,
}
Random = {
    MinStrokeLen = 30,
    MaxStrokeLen = 100,
    MinStrokeDuration = 150,
    MaxStrokeDuration = 600,
}
Spline = {
    PointEveryMs = 100,
}

-- A copy of the active script, or nil in a project without scripts.
-- Changes to the copy reach the project with commit(), as one undo step.
local function active_script()
    return qvx.Script(qvx.ActiveIdx())
end

local function round(number)
    return math.floor(number + 0.5)
end

-- The number fields give fractions, and math.random takes only whole numbers.
local function random_between(low, high)
    return math.random(round(low), round(high))
end

local function catmull_rom(p1, p2, p3, p4, s)
    local s2 = s * s
    local s3 = s2 * s
    local f1 = -s3 + 2 * s2 - s
    local f2 = 3 * s3 - 5 * s2 + 2
    local f3 = -3 * s3 + 4 * s2 + s
    local f4 = s3 - s2
    return (f1 * p1 + f2 * p2 + f3 * p3 + f4 * p4) / 2
end

local function set_all_selected(selected)
    local script = active_script()
    if not script then
        return
    end
    for _, action in ipairs(script.actions) do
        action.selected = selected
    end
    script:commit()
end

function select_all()
    set_all_selected(true)
end

function select_none()
    set_all_selected(false)
end

-- Each function in the table `binding` can be given a key, in the group "Dynamic" of the key bindings.

-- Shifts every selected action by a random time and distance.
function binding.jitter()
    local script = active_script()
    if not script or not script:hasSelection() then
        return
    end

    -- A funscript file holds one action a millisecond, so an action that would land on another keeps its time.
    local taken = {}
    for _, action in ipairs(script.actions) do
        taken[round(action.at * 1000)] = true
    end

    for _, action in ipairs(script.actions) do
        if action.selected then
            local old_time = action.at
            action.at = old_time + random_between(-Jitter.TimeMs, Jitter.TimeMs) / 1000
            local millisecond = round(action.at * 1000)
            if taken[millisecond] then
                action.at = old_time
            end
            taken[millisecond] = true
            action.pos = action.pos + random_between(-Jitter.Position, Jitter.Position)
        end
    end
    script:commit()
end

-- Replaces the script by random strokes, from the start of the media to its end.
function binding.random_noise()
    local script = active_script()
    if not script then
        return
    end
    local actions = script.actions
    actions:clear()

    local total_ms = player.Duration() * 1000
    local time_ms, position, direction = 0, 0, 1
    while time_ms < total_ms do
        actions:add(Action.new(time_ms / 1000, position))
        position = clamp(position + direction * random_between(Random.MinStrokeLen, Random.MaxStrokeLen), 0, 100)
        direction = -direction
        time_ms = time_ms + math.max(1, random_between(Random.MinStrokeDuration, Random.MaxStrokeDuration))
    end
    script:commit()
end

-- Puts points on a smooth curve between each two neighbouring actions that are both selected.
function binding.spline_smooth()
    local script = active_script()
    if not script or not script:hasSelection() then
        return
    end
    local actions = script.actions
    local step = math.max(1, Spline.PointEveryMs) / 1000

    -- New points go to the end of the list, behind these; commit() sorts them in.
    local count = #actions
    local function action_at(index)
        return actions[clamp(index, 1, count)]
    end

    for k = 1, count do
        local before, from, to, after = action_at(k - 1), action_at(k), action_at(k + 1), action_at(k + 2)
        if from.selected and to.selected then
            local duration = to.at - from.at
            for i = 1, duration / step - 1 do
                local position = catmull_rom(before.pos, from.pos, to.pos, after.pos, i * step / duration)
                actions:add(Action.new(from.at + i * step, position))
            end
        end
    end
    script:commit()
end

-- A widget takes the current value, and returns the new one and whether the user has just changed it.

local function jitter_settings()
    qvx.Text("Jitter settings")
    local time_changed, position_changed
    Jitter.TimeMs, time_changed = qvx.Drag("Time ms", Jitter.TimeMs)
    Jitter.Position, position_changed = qvx.Drag("Position", Jitter.Position)
    Jitter.TimeMs = math.max(0, Jitter.TimeMs)
    Jitter.Position = math.max(0, Jitter.Position)

    if qvx.Button("Apply jitter") or time_changed or position_changed then
        -- Takes back the previous try, so that a whole drag is one undo step. The user's own edits are never undone.
        qvx.Undo()
        binding.jitter()
    end
end

local function noise_settings()
    qvx.Text("Random noise")
    Random.MinStrokeLen = qvx.Input("Min length", Random.MinStrokeLen)
    Random.MaxStrokeLen = qvx.Input("Max length", Random.MaxStrokeLen)
    Random.MinStrokeDuration = qvx.Input("Min duration", Random.MinStrokeDuration)
    Random.MaxStrokeDuration = qvx.Input("Max duration", Random.MaxStrokeDuration)

    if qvx.Button("Add random noise") then
        binding.random_noise()
    end
    if qvx.Button("Select all") then
        select_all()
    end
    if qvx.Button("Select none") then
        select_none()
    end
end

local function spline_settings()
    qvx.Text("Spline smooth")
    local changed
    Spline.PointEveryMs, changed = qvx.Slider("Point per ms", Spline.PointEveryMs, 20, 500)
    if changed then
        qvx.Undo()
        binding.spline_smooth()
    end
end

-- Called once, when the extension has been loaded.
function init()
    print("initialized")
end

-- Called every frame, with the seconds since the last one.
function update(delta)
end

-- Called every frame while the extension's window is open.
function gui()
    jitter_settings()
    qvx.Separator()
    noise_settings()
    qvx.Separator()
    spline_settings()
end
