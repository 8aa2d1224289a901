#pragma once

/// The version, the build and a link to the latest release. Drawn while `*open`, which the close button clears.
void ShowAboutWindow(bool* open);
