#pragma once

class QVX_LuaExtensions;

/// Draws the items of the open "Extensions" menu, and looks for new extensions in the frame in which it opens.
void ShowExtensionsMenuItems(QVX_LuaExtensions& extensions);
