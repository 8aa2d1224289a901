/*
 * Drives the metadata window by clicks and typed text, and checks the fields that result from it.
 * The fixture draws the editor in each frame and adds up the changes that it reports, so a test
 * can tell an edit that is reported once from one that is reported again in later frames.
 */
#include "editor/metadata/MetadataEditor.h"

#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MetadataEditorTest : public testing::Test
{
protected:
    void Draw() { changes += editor.ShowMetadataEditor(&open, metadata); }

    MetadataEditor editor;
    FunscriptMetadata metadata;
    bool open = true;
    int changes = 0;
    // Declared last and so destroyed first, before the members that its draw function uses.
    HeadlessUi ui{[this] { Draw(); }};
};

TEST_F(MetadataEditorTest, AddsTrimmedEntriesOneAfterAnother)
{
    ui.Click("##Tag");
    // The field is clicked only once, so it must take the focus back after each Enter. The entry
    // of spaces alone must add nothing.
    for (const char* typed : {"  slow ", "   ", "fast"}) {
        ui.Type(typed);
        ui.PressKey(ImGuiKey_Enter);
        ui.Frames(2);
    }
    ui.Click("##Performer");
    ui.Type("Someone");
    ui.Click("###ADD_PERFORMER");
    ui.Frames(3);
    ui.Type("Else");
    ui.PressKey(ImGuiKey_Enter);

    EXPECT_THAT(metadata.tags, ElementsAre("slow", "fast"));
    EXPECT_THAT(metadata.performers, ElementsAre("Someone", "Else"));
    EXPECT_EQ(changes, 5);
}

TEST_F(MetadataEditorTest, AnyTextCanBeAnEntryAndAClickRemovesJustThatOne)
{
    // ImGui hides what follows ## in a label and takes the ID from ### onwards, so entries used as
    // plain labels would be cut short or clash with other widgets. Equal texts would share an ID
    // as well.
    metadata.tags = {"same", "a##b", "same", "###ADD_TAG"};
    metadata.performers = {"same"};
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("a##b"));
    EXPECT_THAT(ui.LabelsWithSharedIds(), IsEmpty());

    // Occurrences count from 0, so this is the second "same" among the tags.
    ui.Click("##Name", 2);
    EXPECT_THAT(metadata.tags, ElementsAre("same", "a##b", "###ADD_TAG"));
    EXPECT_THAT(metadata.performers, ElementsAre("same"));
    EXPECT_EQ(changes, 1);
}

TEST_F(MetadataEditorTest, AWideEntryAfterANarrowOneGoesToTheNextRow)
{
    // The last entry must wrap because of its own width, not that of the narrow one before it.
    metadata.tags = {std::string(30, 'a'), "b", std::string(50, 'c')};
    ui.Frames(3);
    EXPECT_EQ(ui.Find("##Name", 1).value().min.y, ui.Find("##Name", 0).value().min.y);
    EXPECT_EQ(ui.Find("##Name", 2).value().min.x, ui.Find("##Name", 0).value().min.x);
}

TEST_F(MetadataEditorTest, ShowsALoadedLicenceUntilAnotherIsChosen)
{
    metadata.license = "Paid";
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), testing::AllOf(HasSubstr("None"), HasSubstr("-> \"Paid\"")));

    for (const auto& [choice, stored] : {std::pair("Free", "Free"), std::pair("None", "")}) {
        ui.Click("###LICENSE");
        ui.Click(choice);
        EXPECT_EQ(metadata.license, stored);
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(MetadataEditorTest, TheTemplateTakesEveryField)
{
    metadata.duration = 3725.9;
    // The test types nothing into this field, but the template must hold it too.
    metadata.topic_url = "not shown";
    ui.Click("Creator");
    ui.Type("Me");
    EXPECT_THAT(ui.DrawnText(), HasSubstr("01:02:05"));

    ui.Click("###SAVE_TEMPLATE");
    EXPECT_EQ(metadata.creator, "Me");
    EXPECT_EQ(editor.Template(), metadata);
    EXPECT_EQ(changes, 1);
}

TEST_F(MetadataEditorTest, WaitsForAnotherModalPopupToClose)
{
    bool otherOpen = true;
    ui.draw = [&] {
        if (otherOpen) {
            // Asked for in every frame until the button is clicked, so the editor, which is drawn
            // throughout, can open its own popup only afterwards.
            ImGui::OpenPopup("Other");
        }
        if (ImGui::BeginPopupModal("Other")) {
            if (ImGui::Button("Done")) {
                otherOpen = false;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
        Draw();
    };
    ui.Click("Done");
    ui.Click("Title");
    ui.Type("x");
    EXPECT_EQ(metadata.title, "x");
}

} // namespace
