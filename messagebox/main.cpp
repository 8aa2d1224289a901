// quorvex-messagebox --info|--question TITLE MESSAGE
//
// Shows the editor's alerts and questions where zenity is missing. SDL's message box belongs on the main thread, blocks
// it and cannot be closed by the program, so it gets a process of its own.
//
// It answers as zenity does: exit code 0 for OK or Yes, 1 for anything else, and "No" is printed for No.

#include <SDL.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

enum Button
{
    Accept,
    No,
    Cancel,
};

constexpr int AcceptedCode = 0;
constexpr int DismissedCode = 1;
constexpr int FailedCode = 2;

/// The labels are not translated: the fonts of the box may lack all but Latin letters.
std::vector<SDL_MessageBoxButtonData> Buttons(std::string_view kind)
{
    if (kind == "--info") {
        return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Accept, "OK"}};
    }
    if (kind == "--question") {
        return {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Accept, "Yes"},
                {0, No, "No"},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Cancel, "Cancel"}};
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<SDL_MessageBoxButtonData> buttons = Buttons(argc == 4 ? argv[1] : "");
    if (buttons.empty()) {
        std::fputs("Usage: quorvex-messagebox --info|--question TITLE MESSAGE\n", stderr);
        return FailedCode;
    }
    const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 .window = nullptr,
                                 .title = argv[2],
                                 .message = argv[3],
                                 .numbuttons = static_cast<int>(buttons.size()),
                                 .buttons = buttons.data(),
                                 .colorScheme = nullptr};
    int pressed = Cancel;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return FailedCode;
    }
    if (pressed == No) {
        std::puts("No");
    }
    return pressed == Accept ? AcceptedCode : DismissedCode;
}
