#include "support/FakePrograms.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

FakePrograms::FakePrograms() : realPath(std::getenv("PATH"))
{
    setenv("PATH", (folder.Path().string() + ':' + realPath).c_str(), 1);
}

FakePrograms::~FakePrograms()
{
    setenv("PATH", realPath.c_str(), 1);
}

void FakePrograms::Install(const std::string& name, const std::string& script)
{
    // A record is the number of arguments and then each of them, all ended by a zero byte. The file is replaced, not
    // rewritten, because a shell may still be reading the old one.
    const fs::path program = folder.Path() / name;
    const fs::path staged = folder.Path() / "staged";
    std::ofstream(staged) << "#!/bin/sh\nPATH=" << Quote(realPath) << "\nprintf '%s\\0' $# \"$@\" >>"
                          << Quote(program.string() + ".calls") << '\n'
                          << script << '\n';
    fs::permissions(staged, fs::perms::owner_all);
    fs::rename(staged, program);
}

void FakePrograms::HideRealPrograms()
{
    setenv("PATH", folder.Path().c_str(), 1);
}

std::vector<FakePrograms::Arguments> FakePrograms::Calls(const std::string& name) const
{
    std::vector<Arguments> calls;
    std::ifstream records(folder.Path() / (name + ".calls"));
    for (std::string count; std::getline(records, count, '\0');) {
        for (std::string& argument : calls.emplace_back(std::stoul(count))) {
            std::getline(records, argument, '\0');
        }
    }
    return calls;
}

std::string FakePrograms::Quote(const std::string& text)
{
    std::string word = "'";
    for (const char character : text) {
        word += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return word + '\'';
}
