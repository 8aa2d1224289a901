/*
 * Sets up what the project tests share: the registered state types, a temporary folder and a
 * project that a test can replace with Fresh or OpenMedia.
 */
#pragma once

#include "core/state/StateMetadataOf.h"
#include "funscript/project/Project.h"
#include "support/Actions.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

/// A new project, and a folder that holds the media file "scene.mp4".
class ProjectFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QVX_StateRegistry::Add(StateMetadataOf<ProjectState>());
        QVX_StateRegistry::Add(StateMetadataOf<ChapterState>());
    }

    /// A document with one action, at one second.
    static std::string ScriptText(int position)
    {
        return R"({"actions":[{"at":1000,"pos":)" + std::to_string(position) + "}]}";
    }

    // Destroys the previous project first, so a reference taken from Script before this call must
    // not be used afterwards.
    Project& Fresh() { return project.emplace(); }
    void OpenMedia() { ASSERT_TRUE(Fresh().ImportFromMedia(media)) << project->ErrorText(); }
    Funscript& Script(size_t index) const { return *project->Funscripts().at(index); }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& script : project->Funscripts()) {
            titles.push_back(script->Title());
        }
        return titles;
    }

    // Declared before media, whose initializer writes into it.
    TempFolder folder;
    std::filesystem::path media = folder.Write("scene.mp4");
    std::optional<Project> project{std::in_place};
};
