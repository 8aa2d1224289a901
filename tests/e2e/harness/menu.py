"""Reaches the items of the main menu with the mouse, in English at the default font size."""

from harness.display import WIDTH

CHARACTER_WIDTH = 8.2
BAR_HEIGHT, ITEM_HEIGHT, FIELD_HEIGHT, SEPARATOR_HEIGHT, PADDING = 24, 22, 28, 4, 8

# In a menu "-" is a separator and a name in brackets a row of fields. Lists that vary are reached by position.
MENUS = {
    "File": ["Open...", "Close project", "-", "Recent files", "-", "Save project", "Export...", "-", "Auto Backup",
             "Open backup directory"],
    "Project": ["Configure", "-", "Pick different media", "Add...", "Remove"],
    "Edit": ["Save frame as image", "Open screenshot directory", "-", "[size]", "Save heatmap",
             "Save heatmap with chapters", "-", "Undo", "Redo", "-", "Cut", "Copy", "Paste"],
    "Select": ["Select all", "Deselect all", "Special", "-", "Top points only", "Mid points only",
               "Bottom points only", "-", "Equalize", "Invert", "Isolate"],
    "View": ["Statistics", "Undo/Redo history", "Simulator", "Metadata", "Action editor", "Special functions",
             "Websocket API", "Chapters", "-", "Draw video", "Reset video position", "[Video mode]", "-", "Debug"],
    "Options": ["Keys", "Fullscreen", "Preferences", "Controller"],
    "Extensions": ["Developer mode", "Show logs", "Extension directory", "-"],
    "?": [],
}
SUBMENUS = {
    "Export...": ["Quick export", "Quick export (2.0)", "Quick export (1.1)", "Export active script", "Export all"],
    "Add...": ["Shortcuts", "Add new", "Add existing"],
    "Shortcuts": ["surge", "sway", "suck", "twist", "roll", "pitch", "vib", "pump", "raw"],
    "Special": ["Select all left", "Select all right", "-", "Set selection start", "Set selection end"],
    "Debug": ["Metrics", "Log output"],
}
EXTENSION_MENU = ["Enabled", "Show window", "Open directory"]


def _offset(rows, item):
    """How far below the first row an item lies. A number counts the rows that follow the known ones."""
    above = rows + [""] * item if isinstance(item, int) else rows[:rows.index(item)]
    return sum(SEPARATOR_HEIGHT if row == "-" else FIELD_HEIGHT if row.startswith("[") else ITEM_HEIGHT for row in above)


def _end_of_highlight(display, x, y):
    above_the_text = y - ITEM_HEIGHT // 2 + 1
    highlight = display.pixel(x, above_the_text)
    return next(end for end in range(x, WIDTH) if display.pixel(end, above_the_text) != highlight)


def choose(editor, menu, *path):
    """Clicks a menu's title and then each item of the path."""
    titles_before = list(MENUS)[:list(MENUS).index(menu)]
    x = 2 * PADDING + round(sum(len(title) * CHARACTER_WIDTH + 2 * PADDING for title in titles_before))
    editor.click(x, BAR_HEIGHT // 2)

    rows, y = MENUS[menu], BAR_HEIGHT + PADDING + 9
    for depth, item in enumerate(path):
        if depth > 0:
            x = _end_of_highlight(editor.display, x, y) + 3 * PADDING
            editor.move(x, y)
        y += _offset(rows, item)
        editor.click(x, y)
        rows = EXTENSION_MENU if menu == "Extensions" else SUBMENUS.get(item, [])
