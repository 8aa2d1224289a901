#pragma once

#include "core/state/StateManager.h"
#include "editor/metadata/FunscriptMetadataState.h"
#include "editor/metadata/NameListEditor.h"

#include <cstddef>

/// The modal popup in which the project's metadata is edited, and the template for new projects that it can save.
class MetadataEditor
{
public:
    /// Drawn while `*open`, which the close button clears. True when the user changed something in this frame.
    [[nodiscard]] bool ShowMetadataEditor(bool* open, FunscriptMetadata& metadata);

    const FunscriptMetadata& Template() const { return stateHandle.Get().defaultMetadata; }

private:
    bool DrawLicense(std::string& license);
    void DrawSaveTemplate(const FunscriptMetadata& metadata);

    QVX_AppStateHandle<FunscriptMetadataState> stateHandle = QVX_AppStateHandle<FunscriptMetadataState>::Register();
    NameListEditor tags{"##Tag", "ADD_TAG"};
    NameListEditor performers{"##Performer", "ADD_PERFORMER"};
    /// The user's last choice in this run. A file's licence can be any text, and is shown beside it.
    size_t licenseChoice = 0;
};
