#pragma once

class Funscript;

/// The figures of the movement that is under way at `time`; empty without a script. Drawn while `*open`, which the
/// close button clears.
void ShowStatisticsWindow(bool* open, const Funscript* script, float time);
