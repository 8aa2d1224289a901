/*
 * Draws chapters as boxes and bookmarks as diamonds along a time axis, and handles the mouse on
 * them. Draw reserves the area as a single ImGui item, records its size and hover state in a
 * Layout, and passes that to DrawChapter and DrawBookmark for each entry. Hits on the entries are
 * worked out by hand from the mouse position, since they are not ImGui items of their own. Both
 * report whether their menu is open, so that the strip's general menu opens only where no entry
 * has claimed the right click.
 */
#include "media/controls/ChapterStrip.h"

#include "media/player/VideoPlayer.h"

#include <imgui_internal.h>

#include <cmath>
#include <cstring>

struct ChapterStrip::Layout
{
    ImRect frame;
    float duration;
    std::optional<float> currentTime;
    /// Also the height that the chapters leave free below them.
    float bookmarkRadius;
    bool hovered;
    /// Also while a menu is open or a colour is being dragged.
    bool underMouse;
    /// The mouse has rested on the strip for long enough to show a tooltip.
    bool rested;

    // With a frame that starts at 100 and is 800 wide, and a duration of 200 s, the time 50 s lies
    // at 100 + 50 / 200 * 800 = 300.
    float X(float time) const { return frame.Min.x + time / duration * frame.GetWidth(); }
};

namespace {

constexpr float Rounding = 10.f;
constexpr float OutlineWidth = 3.f;
constexpr ImU32 BackgroundColor = IM_COL32(50, 50, 50, 255);
constexpr ImU32 OutlineColor = IM_COL32(255, 255, 255, 200);
constexpr ImU32 HoveredBookmarkColor = IM_COL32(0, 255, 255, 255);
/// A click on a chapter from this near its start goes to its end.
constexpr float AtStartTolerance = 0.01f;

constexpr const char* StripMenu = "ChapterBookmarkContextMenu";
constexpr const char* ChapterMenu = "ChapterContextMenu";
constexpr const char* BookmarkMenu = "BookmarkContextMenu";

// The top corners are always round. At the bottom, the first chapter is round on the left and the
// last of several on the right, to follow the ends of the strip: of three, the middle one is
// square at the bottom.
ImDrawFlags CornersOf(size_t index, size_t count)
{
    if (index == 0) {
        return ImDrawFlags_RoundCornersTop | ImDrawFlags_RoundCornersBottomLeft;
    }
    return ImDrawFlags_RoundCornersTop | (index + 1 == count ? ImDrawFlags_RoundCornersBottomRight : 0);
}

ImColor Highlighted(ImColor color)
{
    // Bright channels get darker and dark ones brighter, so the change shows on light and dark
    // colours alike: 0.9 becomes 0.65, and 0.2 becomes 0.45. Alpha is not passed on, which makes
    // the result opaque.
    const auto shift = [](float channel) { return ImSaturate(channel > 0.5f ? channel - 0.25f : channel + 0.25f); };
    return {shift(color.Value.x), shift(color.Value.y), shift(color.Value.z)};
}

/// False when the name is too long for the box.
bool DrawName(const std::string& name, const ImRect& box)
{
    const ImVec2 size = ImGui::CalcTextSize(name.c_str());
    if (size.x > box.GetWidth()) {
        return false;
    }
    ImGui::GetWindowDrawList()->AddText(box.GetCenter() - size / 2.f, ImGui::GetColorU32(ImGuiCol_Text), name.c_str());
    return true;
}

void AcceptDroppedColor(const ImRect& box, ImColor& color)
{
    // The chapter's box is not an ImGui item, so the target needs a rectangle and an id of its
    // own. The id differs between chapters because Draw has pushed a number for each.
    if (!ImGui::BeginDragDropTargetCustom(box, ImGui::GetID("ChapterColor"))) {
        return;
    }
    for (const char* type : {IMGUI_PAYLOAD_TYPE_COLOR_3F, IMGUI_PAYLOAD_TYPE_COLOR_4F}) {
        if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(type)) {
            // A payload of three floats replaces red, green and blue and leaves alpha alone; one
            // of four replaces alpha too.
            std::memcpy(&color.Value.x, payload->Data, static_cast<size_t>(payload->DataSize));
        }
    }
    ImGui::EndDragDropTarget();
}

/// Opens the menu on a right click while `hovered`, and tells whether it is open.
template <typename Contents>
bool ContextMenu(const char* id, bool hovered, Contents drawContents)
{
    // OpenPopup and BeginPopup have to run under the same pushed ids. That is also why one menu
    // name can serve all the entries: each popup belongs to the entry whose number is on the id
    // stack.
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        ImGui::OpenPopup(id);
    }
    // Already true in the frame of the right click, so Draw learns of the new menu in time to hold
    // back the strip's own.
    if (!ImGui::BeginPopup(id)) {
        return false;
    }
    drawContents();
    ImGui::EndPopup();
    return true;
}

} // namespace

// The member takes a copy of `project` before the parameter is moved into `menus`, because members
// are initialised in the order of their declaration.
ChapterStrip::ChapterStrip(VideoPlayer& player, ProjectLookup project)
    : player(player), project(project), menus(player, std::move(project))
{}

void ChapterStrip::Draw(std::optional<float> currentTime)
{
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImRect frame(cursor + padding, cursor + ImGui::GetContentRegionAvail() - padding);
    // Leaves before ItemSize, so a strip that is too low takes up no room in the window.
    if (ImGui::GetCurrentWindow()->SkipItems || frame.GetHeight() < ImGui::GetFontSize()) {
        return;
    }
    ImGui::ItemSize(frame);
    // False when the item is clipped away, in which case there is nothing to draw or to click.
    if (!ImGui::ItemAdd(frame, ImGui::GetID("ChapterWidget"))) {
        return;
    }
    // The hover questions refer to ImGui's last item. They are asked once here, before a menu or
    // its contents can become the last item.
    const Layout layout = {
        .frame = frame,
        .duration = static_cast<float>(player.Duration()),
        .currentTime = currentTime,
        .bookmarkRadius = ImGui::GetFontSize() / 3.f,
        .hovered = ImGui::IsItemHovered(),
        .underMouse = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup |
                                           ImGuiHoveredFlags_AllowWhenBlockedByActiveItem),
        .rested = ImGui::IsItemHovered(ImGuiHoveredFlags_DelayShort),
    };
    ImGui::GetWindowDrawList()->AddRectFilled(frame.Min, frame.Max, BackgroundColor, Rounding);

    ChapterState& state = project().Chapters();
    bool menuOpen = false;
    // Runs on through both loops, so no bookmark shares its number with a chapter.
    int id = 0;
    for (size_t index = 0; index < state.chapters.size(); ++index) {
        ImGui::PushID(id++);
        menuOpen |= DrawChapter(layout, state.chapters[index], CornersOf(index, state.chapters.size()));
        ImGui::PopID();
    }
    // Drawn after the chapters, so that the diamonds lie on top of their lower edge.
    for (Bookmark& bookmark : state.bookmarks) {
        ImGui::PushID(id++);
        menuOpen |= DrawBookmark(layout, bookmark);
        ImGui::PopID();
    }
    // Called with false as well, because a menu that is already open has to be drawn in each
    // frame.
    ContextMenu(StripMenu, layout.hovered && !menuOpen, [this] { menus.DrawStripMenu(); });
}

bool ChapterStrip::DrawChapter(const Layout& layout, Chapter& chapter, ImDrawFlags corners)
{
    const ImRect box(layout.X(chapter.startTime), layout.frame.Min.y, layout.X(chapter.endTime),
                     layout.frame.Max.y - layout.bookmarkRadius);
    // Leaves the lowest part of the box to the bookmarks. With the frame's bottom at 100 and a
    // radius of 6, the box ends at 94, the diamonds reach from 88 to 100, and the chapter takes
    // the mouse down to 88.
    const ImRect aboveBookmarks(box.Min, box.Max - ImVec2(0.f, layout.bookmarkRadius));
    // Uses `underMouse`, so the chapter still counts as hovered while a colour is dragged onto it,
    // when another item is active.
    const bool hovered = layout.underMouse && aboveBookmarks.Contains(ImGui::GetMousePos());

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilled(box.Min, box.Max, hovered ? Highlighted(chapter.color) : chapter.color, Rounding, corners);
    const std::optional<float> time = layout.currentTime;
    // Both ends count, so at the moment where one chapter ends and the next begins, both are
    // outlined.
    if (time && chapter.startTime <= *time && *time <= chapter.endTime) {
        drawList->AddRect(box.Min, box.Max, OutlineColor, Rounding, corners, OutlineWidth);
    }
    // DrawName draws the name as a side effect, so it has to stand before the hover tests. Behind
    // them, names would appear only under the mouse.
    if (!chapter.name.empty() && !DrawName(chapter.name, box) && hovered && layout.rested) {
        ImGui::SetTooltip("%s", chapter.name.c_str());
    }

    if (hovered) {
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            // For a chapter from 12 to 30 s, a click seeks to 30 if the current time is 12.005,
            // and to 12 if it is 20 or not given.
            const bool atStart = time && std::abs(*time - chapter.startTime) <= AtStartTolerance;
            player.SetPositionExact(atStart ? chapter.endTime : chapter.startTime);
        }
        AcceptDroppedColor(box, chapter.color);
    }
    return ContextMenu(ChapterMenu, hovered, [&] { menus.DrawChapterMenu(chapter); });
}

bool ChapterStrip::DrawBookmark(const Layout& layout, Bookmark& bookmark)
{
    constexpr int DiamondCorners = 4;
    const float radius = layout.bookmarkRadius;
    const ImVec2 centre(layout.X(bookmark.time), layout.frame.Max.y - radius);
    const ImVec2 reach(radius, radius);
    // The hit area is the square around the diamond, so its corners react too.
    const bool hovered = layout.hovered && ImRect(centre - reach, centre + reach).Contains(ImGui::GetMousePos());

    // A circle of four segments comes out as a diamond.
    ImGui::GetWindowDrawList()->AddCircleFilled(centre, radius, hovered ? HoveredBookmarkColor : IM_COL32_WHITE,
                                                DiamondCorners);
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        player.SetPositionExact(bookmark.time);
    }
    if (hovered && layout.rested && !bookmark.name.empty()) {
        ImGui::SetTooltip("%s", bookmark.name.c_str());
    }
    return ContextMenu(BookmarkMenu, hovered, [&] { menus.DrawBookmarkMenu(bookmark); });
}
