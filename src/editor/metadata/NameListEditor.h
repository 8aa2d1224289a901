#pragma once

#include <string>
#include <vector>

/// Edits a list of tags or performers: a field that adds an entry, and each entry as a button that removes it.
class NameListEditor
{
public:
    /// The ids must be unique in the window, and outlive the editor.
    NameListEditor(const char* fieldId, const char* addButtonId) : fieldId(fieldId), addButtonId(addButtonId) {}

    /// True when an entry was removed or the field was submitted, even a blank one.
    bool Draw(const char* heading, std::vector<std::string>& names);

private:
    bool DrawField(std::vector<std::string>& names);

    const char* fieldId;
    const char* addButtonId;
    std::string input;
    bool focusField = false;
};
