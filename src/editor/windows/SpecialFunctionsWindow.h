#pragma once

class SpecialFunctions;

/// The choice of the tool, and that tool's slider. Drawn while `*open`, which the close button clears.
void ShowSpecialFunctionsWindow(bool* open, SpecialFunctions& functions);
