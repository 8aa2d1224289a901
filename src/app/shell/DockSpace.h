#pragma once

/// The area of the main window into which the other windows dock.
namespace DockSpace {

/// Forgets the stored layout and docks the main windows at their default places. Call it inside a frame.
void BuildDefaultLayout();

/// Called once a frame, before any window that may be docked.
void Show();

} // namespace DockSpace
