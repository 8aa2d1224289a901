/*
 * Fills the context menus for the chapter strip and applies what the user picks to the open
 * project. Most edits happen at once and queue a ChapterStateChanged event through AnnounceIf.
 * Removal waits for the answer to a dialog, and the export of a clip is passed on as an event that
 * carries its own copy of the chapter. The project is looked up anew for each action, since
 * another one may have been opened in between.
 */
#include "media/controls/ChapterMenus.h"

#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/ui/Widgets.h"
#include "core/util/Format.h"
#include "media/chapters/ExportClipForChapter.h"
#include "media/player/VideoPlayer.h"

#include <algorithm>

namespace {

void AnnounceIf(bool changed)
{
    if (changed) {
        QVX_EventBus::Enqueue<ChapterStateChanged>();
    }
}

/// A line of times, and a field of the same width under it.
void DrawHeading(const std::string& times, const char* fieldId, std::string& name)
{
    ImGui::TextUnformatted(times.c_str());
    // The text above is still ImGui's last item here, so its width can be taken over.
    ImGui::SetNextItemWidth(ImGui::GetItemRectSize().x);
    AnnounceIf(QVX_Widgets::InputTextWithHint(fieldId, TrText(Tr::NAME), name));
}

/// By the time of the answer the list may have changed, or another project may be open.
template <typename Entry>
void AskToRemove(const ProjectLookup& project, std::vector<Entry> ChapterState::*list, const Entry& entry, Tr title,
                 Tr question)
{
    // The lambda holds a copy of the entry, even though `entry` is a reference here. A pointer
    // into the list could dangle by the time the user answers.
    const auto remove = [project, id = project().Id(), list, entry](Util::YesNoCancel answer) {
        if (answer != Util::YesNoCancel::Yes || project().Id() != id) {
            return;
        }
        std::vector<Entry>& entries = project().Chapters().*list;
        // Looks for an equal entry, not for a place in the list. If the entry was edited or
        // removed in the meantime, nothing is erased; of several equal ones, the first goes.
        if (const auto found = std::ranges::find(entries, entry); found != entries.end()) {
            entries.erase(found);
            QVX_EventBus::Enqueue<ChapterStateChanged>();
        }
    };
    Util::YesNoCancelDialog(TrText(title), Util::Format("%s\n[%s]", TrText(question), entry.name.c_str()), remove);
}

} // namespace

void ChapterMenus::DrawStripMenu() const
{
    if (ImGui::MenuItem(TrText(Tr::ADD_NEW_CHAPTER))) {
        // A null result means that no chapter was added, and then no event is sent.
        AnnounceIf(project().Chapters().AddChapter(CurrentTime(), static_cast<float>(player.Duration())) != nullptr);
    }
    DrawAddBookmarkItem();
}

void ChapterMenus::DrawChapterMenu(Chapter& chapter) const
{
    DrawHeading(chapter.StartTimeToString() + " - " + chapter.EndTimeToString(), "##ChapterName", chapter.name);
    ImGui::Separator();
    if (ImGui::MenuItem(TrText(Tr::SET_CHAPTER_SIZE))) {
        AnnounceIf(project().Chapters().SetChapterTime(chapter, CurrentTime()));
    }
    // Adds to the bookmarks while the strip is walking through the chapters, so the reference to
    // this chapter stays valid. The bookmark menu has no such item, as it would grow the very list
    // being walked.
    DrawAddBookmarkItem();
    if (ImGui::MenuItem(TrText(Tr::EXPORT_CLIP))) {
        QVX_EventBus::Enqueue<ExportClipForChapter>(chapter);
    }
    ImGui::ColorEdit3(TrText(Tr::COLOR), &chapter.color.Value.x, ImGuiColorEditFlags_NoInputs);
    if (ImGui::MenuItem(TrText(Tr::REMOVE))) {
        AskToRemove(project, &ChapterState::chapters, chapter, Tr::REMOVE_CHAPTER, Tr::REMOVE_CHAPTER_MSG);
    }
}

void ChapterMenus::DrawBookmarkMenu(Bookmark& bookmark) const
{
    DrawHeading(bookmark.TimeToString(), "##bookmarkName", bookmark.name);
    if (ImGui::MenuItem(TrText(Tr::REMOVE))) {
        // Just opens the question. The bookmark is still in its list when this returns, as the
        // strip's loop requires.
        AskToRemove(project, &ChapterState::bookmarks, bookmark, Tr::REMOVE_BOOKMARK, Tr::REMOVE_BOOKMARK_MSG);
    }
}

void ChapterMenus::DrawAddBookmarkItem() const
{
    if (ImGui::MenuItem(TrText(Tr::ADD_NEW_BOOKMARK))) {
        AnnounceIf(project().Chapters().AddBookmark(CurrentTime()) != nullptr);
    }
}

float ChapterMenus::CurrentTime() const
{
    return static_cast<float>(player.CurrentTime());
}
